#include "LegacyGameImport.h"

#include "BinaryIO.h"
#include "DialogSeam.h"
#include "FileCopy.h"
#include "FileLimits.h"
#include "GameFile.h"
#include "GameUndo.h"
#include "InfoPages.h"
#include "LegacyMapFile.h"
#include "LegacySetImport.h"
#include "MapFile.h"
#include "MapGlobals.h"
#include "Paths.h"
#include "Pictures.h"
#include "PlayersAndValues.h"
#include "ResetData.h"
#include "SymbolSetModel.h"
#include "SymbolSetOpening.h"
#include "UnitRecords.h"
#include "Visibility.h"

#include <QFileInfo>
#include <algorithm>
#include <set>
#include <vector>

namespace {

void ErrorBox(const QString& text) { Dialogs().systemBox(QStringLiteral("Error"), text); }

bool IsClass(int c) { return c >= 0 && c < int(LegacyUnitClasses.size()); }
bool IsPool(int p) { return p >= 0 && p < int(GameVals.forcePools.size()); }
bool IsPlayerIndex(int p) { return p >= 0 && p < int(Players.size()); }
bool IsCardClass(int c) { return IsClass(c) && LegacyUnitClasses[size_t(c)].classRow[0] == 10; }
int CardSetNumber(int c) { return LegacyUnitClasses[size_t(c)].classRow[1] + 1; }

// The units of each class, in index order: the conversions act class by class, and a saved game
// may hold tens of thousands of both.
std::vector<std::vector<int>> UnitsByClass() {
  std::vector<std::vector<int>> byClass(LegacyUnitClasses.size());
  for (int u = 0; u < int(Units.size()); ++u)
    if (IsClass(Units[size_t(u)].legacyClass)) byClass[size_t(Units[size_t(u)].legacyClass)].push_back(u);
  return byClass;
}

}  // namespace

void TakeInLegacyGame(legacy_game_struct& g) {
  GameVals.legacyValues1 = g.values1;
  GameVals.turn = g.turn;
  LegacyUnitClasses = std::move(g.classes);
  GameVals.legacyValueNames = g.valueNames;
  Units = std::move(g.units);
  GameVals.legacyMatrix = g.matrix;
  Players = std::move(g.players);
  GameVals.legacyHistory = std::move(g.history);
  GameVals.forcePools = std::move(g.pools);
  GameVals.autoFlips = std::move(g.autoFlips);
  GameVals.statusDots = std::move(g.statusDots);
  GameVals.legacySettingsA = g.settingsA;
  GameVals.turnNames = std::move(g.turnNames);
  LegacySettings = g.settings;
  // A file that ends before its chart has none: nothing of the game open before survives.
  TerrainEffects = std::move(g.terrainEffects);
  LineEffects.clear();
  GameVals.legacyValues2 = g.values2;
  GameVals.legacyPageFile = g.pageFile;
  GameVals.alliances = std::move(g.alliances);
}

namespace {

QString ValueName(const std::array<uint8_t, 16>& slot) {
  QByteArray name;
  for (uint8_t c : slot) {
    if (c == 0) break;
    name.append(char(c));
  }
  return QString::fromLatin1(name.left(15));
}

template <class T>
QByteArray GroupText(const std::array<T, 4>& group) {
  QByteArray text;
  for (int v : group) {
    if (v == 0) break;
    text.append(char(v));
  }
  return text;
}

// Page lines arrive with their line ends; the page keeps the text, without empty lines.
// Line by line: what is held is what the page keeps, not every line the file has.
PageLines TextPageLines(const QString& file) {
  PageLines lines;
  ForEachTextLine(file, [&lines](QString line) {
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.isEmpty()) return;
    FitPageText(line);
    lines.append(line);
  });
  lines.squeeze();
  return lines;
}

// A file the import is about to write over is copied into the preserve folder first; `kept`
// gets "<file> (kept as <copy>)". False after a box when no copy could be kept: the file stays.
bool KeepBeforeReplacing(const QString& file, QStringList& kept) {
  QString copy;
  if (!PreserveBeforeReplacing(file, &copy)) {
    ErrorBox(QStringLiteral("The import would replace ") + file +
             QStringLiteral(", and no copy of it could be kept: it is left as it is."));
    return false;
  }
  if (!copy.isEmpty()) kept.push_back(file + QStringLiteral(" (kept as ") + copy + QLatin1Char(')'));
  return true;
}

}  // namespace

QString ImportedGamePath(const QString& opsPath) { return ChangeFileExt(opsPath, QStringLiteral(".gme")); }

int FindLegacyCardSet(const QString& cardSetName, int number) {
  const QString wanted = (ChangeFileExt(ExtractFileName(LocalPath(cardSetName)), QString()) +
                          QStringLiteral("-C%1").arg(number))
                             .toUpper();
  for (int s = 0; s < int(UnitSymbolSets.size()); ++s) {
    const QString name = ChangeFileExt(ExtractFileName(LocalPath(UnitSymbolSets[size_t(s)].Path)), QString());
    if (name.toUpper() == wanted) return s;
  }
  return -1;
}

void ConvertLegacyCards(const QString& cardSetName, const QString& folder) {
  if (cardSetName.isEmpty()) return;
  for (int i = 0; i < int(GameVals.forcePools.size()); ++i) {
    force_pool_struct& pool = GameVals.forcePools[size_t(i)];
    if (pool.poolKind != 2 && pool.poolKind != 3) continue;
    const bool hand = pool.poolKind == 2;
    if (pool.name.isEmpty())
      pool.name = (hand ? QStringLiteral("Card Hand ") : QStringLiteral("Card Deck ")) + QString::number(i);
    pool.lockedToPlayers = 0;
    pool.assignedPlayers.clear();
    if (IsPlayerIndex(pool.poolOwner)) {
      pool.assignedPlayers = {pool.poolOwner};
      pool.lockedToPlayers = 1;
    } else {
      for (int p = 0; p < int(Players.size()); ++p) pool.assignedPlayers.push_back(p);
    }
    pool.members.clear();
    pool.poolKind = hand ? CardHandKind : CardDeckKind;
  }

  // The card sets lie beside the game, looked up by the bare name alone.
  const QString bare = StoredBareName(cardSetName);
  if (!bare.isEmpty()) {
    std::set<int> handled;
    for (int c = 0; c < int(LegacyUnitClasses.size()); ++c) {
      if (!IsCardClass(c) || !handled.insert(CardSetNumber(c)).second) continue;
      ImportLegacyCardSet(WithTrailingSlash(folder) + bare, folder, CardSetNumber(c));
    }
  }

  std::vector<int> setOfClass(LegacyUnitClasses.size(), -1);
  for (int c = 0; c < int(LegacyUnitClasses.size()); ++c)
    if (IsCardClass(c)) setOfClass[size_t(c)] = FindLegacyCardSet(cardSetName, CardSetNumber(c));
  for (int u = 0; u < int(Units.size()); ++u) {
    units_struct& unit = Units[size_t(u)];
    if (unit.typeName.toUpper() == QLatin1String("CARD FRONT")) unit.kind = 2;
    if (unit.legacyRow[0] != 10) continue;
    unit.kind = 2;
    unit.pool = -1;
    unit.faceUp = 0;
    if (IsCardClass(unit.legacyClass)) unit.symbolSet = setOfClass[size_t(unit.legacyClass)];
    if ((unit.legacyRef & 8) && IsPool(unit.location)) {
      force_pool_struct& pool = GameVals.forcePools[size_t(unit.location)];
      if (pool.poolKind == CardDeckKind || pool.poolKind == CardHandKind) {
        unit.pool = unit.location;
        pool.members.push_back(u);
        unit.location = -1;
        unit.legacyRef &= ~8;
      }
    }
  }
}

void ImportLegacyInfoPages(const QString& folder, QStringList& preserve, QStringList* kept) {
  GameVals.infoPages.clear();
  const QString base = StoredBareName(GameVals.legacyPageFile);
  if (base.isEmpty()) return;
  const QString where = WithTrailingSlash(folder);
  const QString index = FindPathNoCase(where + base + QStringLiteral(".IPX"));
  if (index.isEmpty() || !QFileInfo(index).isFile()) return;
  FILE* stream = OpenFileStream(index, "rb");
  if (!stream) {
    ErrorBox(QStringLiteral("Error: Could not open QOR2 IPX File."));
    return;
  }
  const QString stem = ChangeFileExt(base, QString());
  int64_t pixelsLeft = MaxGamePagePicturePixels;
  // A page number names one page's files: a number that comes again adds no page, so however
  // long the index is, at most one page per number is made and each file is read once.
  std::set<int> numbers;
  const FolderListingCache listings;
  for (int c = ReadByte(stream); c >= 0; c = ReadByte(stream)) {
    if (c != ';') continue;
    const int n = ReadByte(stream);
    const int length = ReadByte(stream);
    if (n < 0 || length < 0) break;
    bool whole = true;
    for (int i = 0; i < 8 && whole; ++i) whole = ReadByte(stream) >= 0;
    QByteArray title;
    for (int i = 0; i < length && whole; ++i) {
      const int t = ReadByte(stream);
      whole = t >= 0;
      if (whole) title.append(char(t));
    }
    if (!whole) break;
    if (!numbers.insert(n).second) continue;
    infoPage_struct page;
    page.title = QString::fromLatin1(title);
    FitPageText(page.title);
    const QString number = QString::number(n);
    const QString picture = FindPathNoCase(where + base + QStringLiteral(".B") + number);
    const QString text = FindPathNoCase(where + stem + QStringLiteral(".T") + number);
    if (!picture.isEmpty() && QFileInfo(picture).isFile()) {
      const QString copy = where + base + QStringLiteral("I") + number + QStringLiteral(".bmp");
      QStringList keptHere;
      if (!KeepBeforeReplacing(copy, keptHere) || CopyFileBytes(picture, copy) != 1) continue;
      if (kept) *kept += keptHere;
      page.pageKind = 2;
      page.imageFile = ExtractFileName(copy);
      DecodePictureWithinBudget(copy, pixelsLeft, page.image);
      preserve.push_back(picture);
    } else if (!text.isEmpty() && QFileInfo(text).isFile()) {
      page.pageKind = 1;
      page.lines = TextPageLines(text);
      preserve.push_back(text);
    } else {
      continue;
    }
    GameVals.infoPages.push_back(std::move(page));
  }
  std::fclose(stream);
  preserve.push_back(index);
}

void BuildLegacyTemplates() {
  for (units_struct& unit : Units) {
    unit.unitType = -1;
    unit.flipTo = -1;
  }
  // The first unit of each class, in index order, gives the class its template.
  std::vector<int> templateOf(LegacyUnitClasses.size(), -1);
  std::vector<int> sources;
  for (int u = 0; u < int(Units.size()); ++u) {
    const units_struct& unit = Units[size_t(u)];
    if (unit.kind == 2 || unit.kind == 4 || !IsClass(unit.legacyClass)) continue;
    if (templateOf[size_t(unit.legacyClass)] >= 0) continue;
    templateOf[size_t(unit.legacyClass)] = int(Units.size() + sources.size());
    sources.push_back(u);
  }
  // The copies' records are made at once: one new record at a time costs a walk over every
  // unit each, and a saved game can hold as many classes as units.
  const size_t first = Units.size();
  Units.resize(first + sources.size());
  for (size_t i = 0; i < sources.size(); ++i) {
    const int made = CopyUnit(sources[i], int(first + i));
    units_struct& copy = Units[size_t(made)];
    copy.kind = 4;
    copy.unitType = made;
    // A template is a pattern, not a piece: it lies on no hex and in no pool.
    copy.location = -1;
    copy.pool = -1;
  }
  for (units_struct& unit : Units)
    if (IsClass(unit.legacyClass) && templateOf[size_t(unit.legacyClass)] >= 0)
      unit.unitType = templateOf[size_t(unit.legacyClass)];
  for (const auto_flip_struct& flip : GameVals.autoFlips) {
    if (!IsClass(flip.first) || !IsClass(flip.second)) continue;
    const int from = templateOf[size_t(flip.first)];
    const int to = templateOf[size_t(flip.second)];
    if (from >= 0 && to >= 0) Units[size_t(from)].flipTo = to;
  }
  for (units_struct& unit : Units)
    if (unit.kind != 4 && unit.unitType >= 0 && unit.unitType < int(Units.size()))
      unit.flipTo = Units[size_t(unit.unitType)].flipTo;
}

void ConvertLegacyStacks(DynamicArray<force_stack_struct>& stacks) {
  if (stacks.empty()) return;
  const std::vector<std::vector<int>> byClass = UnitsByClass();
  // Each unit of the class adds its type and the symbol; a pair a player already has adds
  // nothing more, so the lists stay as long as the distinct pairs however many units there are.
  std::vector<std::set<std::pair<int, int>>> given(Players.size());
  for (force_stack_struct& stack : stacks) {
    if (IsPlayerIndex(stack.stackPlayer) && IsClass(stack.stackClass)) {
      players_struct& player = Players[size_t(stack.stackPlayer)];
      for (int u : byClass[size_t(stack.stackClass)]) {
        const int type = Units[size_t(u)].unitType;
        if (type < 0) continue;
        if (!given[size_t(stack.stackPlayer)].insert({type, stack.stackSymbol}).second) continue;
        player.stackTypes.push_back(type);
        player.stackSymbols.push_back(stack.stackSymbol);
        player.stackSymbolSets.push_back(0);
      }
    }
    stack.stackBytes.clear();
  }
  stacks.clear();
}

void ConvertLegacyValues() {
  for (units_struct& unit : Units) unit.actionValues.clear();
  ActionValues.assign(8, action_vals_struct{});
  for (int j = 0; j < 8; ++j) {
    ActionValues[size_t(j)].name = ValueName(GameVals.legacyValueNames[size_t(j)]);
    ActionValues[size_t(j)].valueType = -1;
    ActionValues[size_t(j)].legacyNumber = -1;
  }
  const auto valueOf = [](int t, const auto& group, int& number, QByteArray& text) {
    number = t == 1 ? group[2] * 250 + group[3] : -1;
    text = t == 1 ? QByteArray() : GroupText(group);
  };
  // As SetClassActionValue, from one walk over the units rather than one per class and value.
  const std::vector<std::vector<int>> byClass = UnitsByClass();
  for (int c = 0; c < int(LegacyUnitClasses.size()); ++c) {
    const qor2_unit_class_struct& cls = LegacyUnitClasses[size_t(c)];
    if (cls.classRow[0] == 10) continue;
    for (int j = 0; j < 8; ++j) {
      const int t = cls.classRow[size_t(j)];
      if (t <= 0) continue;
      if (ActionValues[size_t(j)].valueType < 0) {
        ActionValues[size_t(j)].valueType = t;
        ActionValues[size_t(j)].legacyNumber = 0;
      }
      if (t < 1 || t > 3) continue;
      int number = 0;
      QByteArray text;
      valueOf(t, cls.classGrid[size_t(j)], number, text);
      for (int u : byClass[size_t(c)]) SetUnitActionValue(u, j, t, number, text);
    }
  }
  for (int u = 0; u < int(Units.size()); ++u) {
    const units_struct& unit = Units[size_t(u)];
    if (unit.legacyRow[0] == 10) continue;
    for (int j = 0; j < 8; ++j) {
      const int t = unit.legacyRow[size_t(j)];
      if (t < 1 || t > 3) continue;
      int number = 0;
      QByteArray text;
      valueOf(t, unit.legacyGrid[size_t(j)], number, text);
      SetUnitActionValue(u, j, t, number, text);
    }
  }
  for (int i = 0; i < int(ActionValues.size());) {
    if (!ActionValues[size_t(i)].name.isEmpty()) {
      ++i;
      continue;
    }
    if (IsActionValueUsed(i)) {
      ActionValues[size_t(i)].name = QStringLiteral("Unknown");
      ++i;
      continue;
    }
    ActionValues.erase(ActionValues.begin() + i);
    for (units_struct& unit : Units)
      for (unit_action_vals_struct& value : unit.actionValues)
        if (value.id > i) --value.id;
  }
}

void ConvertLegacyPools() {
  for (int u = 0; u < int(Units.size()); ++u) {
    units_struct& unit = Units[size_t(u)];
    if (unit.kind != 1) continue;
    unit.pool = -1;
    if ((unit.legacyRef & 8) && IsPool(unit.location)) {
      force_pool_struct& pool = GameVals.forcePools[size_t(unit.location)];
      unit.pool = unit.location;
      unit.location = -1;
      pool.poolKind = UnitPoolKind;
      pool.members.push_back(u);
    }
  }
  bool onlyOldKinds = true;
  for (force_pool_struct& pool : GameVals.forcePools) {
    pool.piecesHidden = IsPlayerIndex(pool.poolOwner) && Players[size_t(pool.poolOwner)].legacyFlag ? 1 : 0;
    if (pool.poolKind < 1 || pool.poolKind > 3) onlyOldKinds = false;
  }
  if (onlyOldKinds) CreateDefaultPools();
}

void FinishLegacyUnits() {
  for (int u = 0; u < int(Units.size()); ++u) {
    units_struct& unit = Units[size_t(u)];
    if (unit.kind != 1 && unit.kind != 2 && unit.kind != 4) unit.kind = 1;
    if (unit.kind != 1) continue;
    InitUnitVisibility(u);
    Units[size_t(u)].searchRange = 0;
  }
}

void SetUnitSetKindsFromUnits() {
  std::vector<int> kinds(UnitSymbolSets.size(), -1);
  for (const units_struct& unit : Units) {
    if (unit.kind == 4 || unit.symbolSet < 0 || unit.symbolSet >= int(kinds.size())) continue;
    int& kind = kinds[size_t(unit.symbolSet)];
    if (kind < 0) kind = unit.kind == 2 ? 3 : 2;
  }
  for (size_t s = 0; s < kinds.size(); ++s) UnitSymbolSets[s].UnitSetKind = kinds[s] < 0 ? 2 : kinds[s];
}

int ImportLegacyGame(const QString& path) {
  const QString found = FindPathNoCase(LocalPath(path));
  FILE* stream = found.isEmpty() || !QFileInfo(found).isFile() ? nullptr : OpenFileStream(found, "rb");
  if (!stream) {
    ErrorBox(QStringLiteral("Error: Could not open QOR2 game file for reading."));
    return 0;
  }
  legacy_game_struct game;
  QString refusal;
  const int read = ParseLegacyGameStream(stream, game, refusal);
  std::fclose(stream);
  if (!read) {
    ErrorBox(refusal);
    return 0;
  }
  Dialogs().showMessage(QStringLiteral("$$ QOR2 OpsFile Read"));

  // The map is looked for only beside the game, by its bare name.
  const QString folder = ExtractFilePath(found);
  const QString mapName = StoredBareName(game.mapName);
  const QString mapPath = folder + ChangeFileExt(mapName, QStringLiteral(".map"));
  Dialogs().showMessage(QStringLiteral("$$ Loading Map ") + mapPath + QStringLiteral(" ") + folder);
  const QString converted = mapName.isEmpty() ? QString() : FindPathNoCase(ChangeFileExt(mapPath, QStringLiteral(".qm3")));
  const QString old = mapName.isEmpty() ? QString() : FindPathNoCase(mapPath);
  if (converted.isEmpty() && (old.isEmpty() || !QFileInfo(old).isFile())) {
    // Nothing has changed yet: the open game stays.
    Dialogs().systemBox(QStringLiteral("Error"), QStringLiteral("Could not locate map ") + mapPath);
    return 0;
  }

  ResetAllData();
  MapData.Loaded = false;
  TakeInLegacyGame(game);
  if (!Players.empty() && Players.back().name.isEmpty()) Players.pop_back();

  MapPath = old.isEmpty() ? mapPath : old;
  if (OpenLegacyMap(MapPath, folder) != 1) {
    Dialogs().systemBox(QStringLiteral("Error"), QStringLiteral("Could not locate map ") + mapPath);
    return 0;
  }
  const QString mapRead = MapPath;
  const bool readConverted = ExtractFileExt(mapRead).toUpper() == QLatin1String(".QM3");
  ConvertLegacyMapToLayers();
  if (OpenMapSymbolSets(MapSymbolSetFile, true, true) != 1) {
    Dialogs().systemBox(QStringLiteral("Error"), QStringLiteral("Could not locate symbol set ") + MapSymbolSetFile);
    return 0;
  }
  MapPath = ChangeFileExt(mapRead, QStringLiteral(".qm3"));
  // A converted map found beside the game is written again in place: its bytes as they were go
  // into the preserve folder first, as the old version's map does once the import is done. A
  // map of that name the game was not read from is the user's own, kept and told of as such.
  QStringList kept;
  if (readConverted) {
    // The map the game was read with is kept as the conversion keeps it, not told of.
    QStringList asConverted;
    if (!KeepBeforeReplacing(MapPath, asConverted)) return 0;
  } else if (!KeepBeforeReplacing(MapPath, kept)) {
    return 0;
  }
  if (WriteMapFile(MapPath) != 1) return 0;
  MapData.Loaded = true;

  QStringList preserve;
  ConvertLegacyCards(game.cardSetName, folder);
  ImportLegacyInfoPages(folder, preserve, &kept);
  BuildLegacyTemplates();
  ConvertLegacyStacks(game.stacks);
  ConvertLegacyValues();
  ConvertLegacyPools();
  LineEffects.assign(LineDefinitions.size(), los_ter_struct{});
  for (int i = 0; i < int(LineEffects.size()); ++i) ResetTerrainEffect(i, true);

  GameVals.gameFile = ImportedGamePath(found);
  FinishLegacyUnits();
  SetUnitSetKindsFromUnits();
  if (GameVals.turn > 0) RestartReplayLog();
  if (!KeepBeforeReplacing(GameVals.gameFile, kept)) return 0;
  if (!SaveGameFile(GameVals.gameFile, 0)) return 0;

  // Saved: only now do the old files leave their places.
  MoveToAutoPreserve(found);
  if (!readConverted) PreserveLegacyMapFile(mapRead);
  for (const QString& file : preserve) MoveToAutoPreserve(file);

  if (!kept.isEmpty())
    Dialogs().systemBox(QStringLiteral("Import"),
                        QStringLiteral("Files of the same names were already there and have been "
                                       "replaced by the import; each is kept in the \"QOR3 Auto "
                                       "Preserve\" folder beside it:\n") +
                            kept.join(QLatin1Char('\n')));
  if (game.storedPasswords)
    Dialogs().systemBox(QStringLiteral("Import"),
                        QStringLiteral("The players' passwords of the saved game cannot be read by this "
                                       "program: every player now has no password. Set new passwords "
                                       "in the player editor."));
  return 1;
}
