// A saved game of the previous version (".ops"): parsed while a game is open, which a refused
// file must leave exactly as it was; a file that is read is then taken in and converted as the
// import does (templates, cards, stacks, values, pools, units), whatever indices it holds.
#include "../tests/support/LegacyOpsBytes.h"
#include "FuzzSupport.h"
#include "GameRecords.h"
#include "LegacyGameFile.h"
#include "LegacyGameImport.h"

#include <QFile>

namespace {

void Save(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

OpsGame SeedGame(int version, OpsEnd end) {
  OpsGame g;
  g.version = version;
  g.end = end;
  OpsClass infantry;
  infantry.row[2] = 1;
  infantry.grid[2] = {0, 0, 1, 200};
  OpsClass cards;
  cards.row[0] = 10;
  g.classes = {infantry, cards};
  OpsUnit piece;
  piece.location = 4;
  OpsUnit card;
  card.unitClass = 1;
  card.row[0] = 10;
  card.location = 1;
  card.ref = 8;
  g.units = {piece, piece, card};
  g.players = {OpsPlayer{}, OpsPlayer{"Bert", QByteArray(20, '\0'), 3, 3, 1}};
  g.pools = {{"Reserve", 1, 0}, {"", 3, 0}};
  g.poolOwners = {0};
  g.stacks = {{9, 0, 1}};
  g.flips = {{0, 1}};
  g.history = {1, 2, 3};
  g.cardSet = "Deck";
  g.pageFile = "Pages";
  g.alliances = {{1, 0, 1}, {1, 1, 0}};
  return g;
}

// What a refused file must not touch.
QByteArray OpenGameSnapshot() {
  QByteArray s;
  s += QByteArray::number(qsizetype(Units.size())) + ' ' + QByteArray::number(qsizetype(Players.size())) + ' ';
  for (const units_struct& u : Units) s += u.typeName.toLatin1() + ' ' + QByteArray::number(u.location) + ' ';
  s += QByteArray::number(qsizetype(TerrainEffects.size())) + ' ' + QByteArray::number(GameVals.turn) + ' ';
  s += QByteArray::number(LegacySettings.legacyNumberB);
  return s;
}

void OpenSomeGame() {
  units_struct unit;
  unit.typeName = QStringLiteral("Open");
  unit.location = 2;
  Units = {unit};
  Players.assign(1, players_struct{});
  GameVals.turn = 3;
  TerrainEffects.assign(2, los_ter_struct{});
  LegacySettings.legacyNumberB = 5;
}

}  // namespace

void WriteFuzzSeeds(const QString& folder) {
  Save(folder + QStringLiteral("v203.ops"), OpsFileBytes(SeedGame(203, OpsEnd::TurnNames)));
  Save(folder + QStringLiteral("v207.ops"), OpsFileBytes(SeedGame(207, OpsEnd::CardSet)));
  Save(folder + QStringLiteral("v208.ops"), OpsFileBytes(SeedGame(208, OpsEnd::Whole)));
  Save(folder + QStringLiteral("v209.ops"), OpsFileBytes(SeedGame(209, OpsEnd::Whole)));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OpenSomeGame();
  const QByteArray before = OpenGameSnapshot();
  legacy_game_struct game;
  QString message;
  int read = 0;
  {
    FuzzStream stream = FuzzInputStream(data, size);
    if (!stream) return 0;
    read = ParseLegacyGameStream(stream.get(), game, message);
  }
  const QByteArray after = OpenGameSnapshot();
  if (before != after) {
    std::fprintf(stderr, "parsing a saved game changed the open game\n");
    std::abort();
  }
  if (read != 1) return 0;
  Units.clear();
  Players.clear();
  GameVals = game_vals_struct{};
  LegacyUnitClasses.clear();
  TakeInLegacyGame(game);
  // The card sets and pages are looked up beside the input, where there are none.
  ConvertLegacyCards(game.cardSetName, FuzzFolder());
  QStringList preserve;
  ImportLegacyInfoPages(FuzzFolder(), preserve);
  BuildLegacyTemplates();
  ConvertLegacyStacks(game.stacks);
  ConvertLegacyValues();
  ConvertLegacyPools();
  FinishLegacyUnits();
  SetUnitSetKindsFromUnits();
  return 0;
}
