#include "SampleGame.h"

#include "SampleCards.h"

#include "Cards.h"
#include "Folders.h"
#include "GameFile.h"
#include "GameRecords.h"
#include "GameReset.h"
#include "GameTurns.h"
#include "GameUndo.h"
#include "MapGlobals.h"
#include "PlayersAndValues.h"
#include "ProgramRandom.h"
#include "SymbolSetModel.h"
#include "TerrainEffectsChart.h"
#include "UnitPlacement.h"
#include "UnitRecords.h"
#include "Visibility.h"

#include <QColor>

namespace {

constexpr int kColumns = 30;
int Hex(int column, int row) { return row * kColumns + column; }

// Player 0 is the game master.
constexpr int Blue = 1;
constexpr int Red = 2;

// Action values of the default definitions: Attack, Defend, Movement.
constexpr int AttackValue = 0;
constexpr int DefendValue = 1;
constexpr int MovementValue = 2;

struct Piece {
  int owner;
  const char* id;
  const char* type;
  int symbol;  // in the shipped unit set
  int attack, defend, movement;
  int column, row;  // -1: in the side's reinforcement pool
};

// Blue holds Ashford in the west, Red Eastwatch in the east; both far apart, so neither sees
// the other at the start.
const Piece kPieces[] = {
    {Blue, "Blue HQ", "HQ", 4, 1, 2, 5, 4, 4},
    {Blue, "1st Bn", "Infantry", 1, 4, 4, 4, 4, 4},
    {Blue, "2nd Bn", "Infantry", 1, 4, 4, 4, 5, 5},
    {Blue, "1st Tank", "Armour", 2, 6, 3, 6, 6, 4},
    {Blue, "1st Gun", "Artillery", 3, 5, 2, 3, 3, 4},
    {Blue, "3rd Bn", "Infantry", 1, 4, 4, 4, -1, -1},
    {Blue, "2nd Tank", "Armour", 2, 6, 3, 6, -1, -1},
    {Red, "Red HQ", "HQ", 8, 1, 2, 5, 26, 16},
    {Red, "1st Rgt", "Infantry", 5, 4, 4, 4, 26, 16},
    {Red, "2nd Rgt", "Infantry", 5, 4, 4, 4, 25, 15},
    {Red, "1st Horse", "Cavalry", 7, 3, 3, 8, 24, 16},
    {Red, "1st Armd", "Armour", 6, 6, 3, 6, 26, 14},
    {Red, "3rd Rgt", "Infantry", 5, 4, 4, 4, -1, -1},
    {Red, "2nd Horse", "Cavalry", 7, 3, 3, 8, -1, -1},
};

force_pool_struct Pool(const QString& name, int kind, int owner, const QString& icon) {
  force_pool_struct pool;
  pool.name = name;
  pool.poolKind = kind;
  pool.poolOwner = owner;
  pool.poolValue = -1;
  pool.iconFile = icon;
  return pool;
}

int AddPool(const force_pool_struct& pool) {
  GameVals.forcePools.push_back(pool);
  return int(GameVals.forcePools.size()) - 1;
}

// How each terrain blocks the view: forest and town block, hills and mountains stand high.
void SetTerrainEffects() {
  GrowTerrainEffects(int(TerrainSymbolSets[0].Symbols.size()), int(LineDefinitions.size()));
  struct Effect {
    const char* name;
    int blocking, height;
    QColor colour;
  } const effects[] = {
      {"OPEN", 0, 0, QColor(172, 200, 112)},   {"Forest", 40, 15, QColor(44, 112, 44)},
      {"Hills", 0, 0, QColor(196, 184, 124)},  {"Mountains", 0, 0, QColor(168, 156, 136)},
      {"Water", 0, 0, QColor(72, 130, 210)},   {"Swamp", 10, 2, QColor(118, 148, 104)},
      {"Town", 60, 10, QColor(180, 60, 50)},
  };
  const symbol_data& set = TerrainSymbolSets[0];
  for (size_t symbol = 0; symbol < set.Symbols.size() && symbol < TerrainEffects.size(); ++symbol)
    for (const Effect& effect : effects)
      if (set.Symbols[symbol].Name == QLatin1String(effect.name)) {
        los_ter_struct& entry = TerrainEffects[symbol];
        entry.blockingPoints = effect.blocking;
        entry.heightAGL = effect.height;
        entry.red = uint8_t(effect.colour.red());
        entry.green = uint8_t(effect.colour.green());
        entry.blue = uint8_t(effect.colour.blue());
      }
}

void AddOrdersPage() {
  infoPage_struct page;
  page.pageKind = 1;
  page.title = QStringLiteral("Orders");
  page.lines = {QStringLiteral("Blue holds Ashford in the west, Red holds Eastwatch in the east."),
                QStringLiteral("Millbrook, the town in the middle, is the prize: whoever holds it"),
                QStringLiteral("at the end of turn 6 wins."),
                QStringLiteral("Reinforcements wait in each side's pool; each side holds three"),
                QStringLiteral("event cards and draws more from the Events deck.")};
  GameVals.infoPages.push_back(page);
}

}  // namespace

bool MakeSampleGame(const QString& path, const QString& mapName, const QString& unitSetName,
                    const QString& cardSetName, const QString& scratch) {
  if (UnitSymbolSets.size() < 2 || TerrainSymbolSets.empty() || MapData.HexCount <= 0) return false;
  ClearGameRecords(false, false);
  GameVals = game_vals_struct{};
  MapPath = mapName;
  UnitSymbolSets[0].Path = unitSetName;
  UnitSymbolSets[0].UnitSetKind = 2;
  UnitSymbolSets[1].Path = cardSetName;
  UnitSymbolSets[1].UnitSetKind = 3;

  // The players, as the player editor makes them; the two sides play with fog of war and line
  // of sight, and none has a password.
  AddGameMaster();
  for (const int side : {Blue, Red}) {
    const int player = AddPlayer();
    Players[size_t(player)].name = QString::fromLatin1(SampleGamePlayers[side]);
    Players[size_t(player)].fogOfWar = 1;
    Players[size_t(player)].useLos = 1;
  }
  GameVals.alliances.assign(Players.size(), alliance_struct{});
  SetDefaultActionValues();
  CreateDefaultPools();
  int reinforcements[3] = {-1, -1, -1};
  for (const int side : {Blue, Red})
    reinforcements[side] = AddPool(Pool(QString::fromLatin1(SampleGamePlayers[side]) +
                                            QStringLiteral(" Reinforcements"),
                                        UnitPoolKind, side, QStringLiteral("forcepool.bmp")));

  for (const Piece& piece : kPieces) {
    const int unit = NewUnitRecord(1);
    units_struct& u = Units[size_t(unit)];
    u.id = QString::fromLatin1(piece.id);
    u.typeName = QString::fromLatin1(piece.type);
    u.symbol = piece.symbol;
    u.symbolSet = 0;
    u.owner = piece.owner;
    InitUnitVisibility(unit);
    SetUnitActionValue(unit, AttackValue, 1, piece.attack, {});
    SetUnitActionValue(unit, DefendValue, 1, piece.defend, {});
    SetUnitActionValue(unit, MovementValue, 1, piece.movement, {});
    if (piece.column < 0) {
      const int pool = reinforcements[piece.owner];
      Units[size_t(unit)].pool = pool;
      GameVals.forcePools[size_t(pool)].members.push_back(unit);
    } else {
      PutUnitAtLocation(unit, Hex(piece.column, piece.row), true);
    }
  }

  // The cards: a deck of two of each event, shuffled, and a hand of three for each side that
  // only its own player (and the game master) may look into.
  const int deck = AddPool(Pool(QStringLiteral("Events"), CardDeckKind, AllPlayersOwner, QString()));
  DynamicArray<int> hands;
  for (const int side : {Blue, Red}) {
    force_pool_struct hand = Pool(QString::fromLatin1(SampleGamePlayers[side]) + QStringLiteral(" Hand"),
                                  CardHandKind, side, QString());
    hand.assignedPlayers = {side};
    hand.lockedToPlayers = 1;
    hands.push_back(AddPool(hand));
  }
  DynamicArray<int> wanted(std::size(SampleCardNames) + 1, 2);
  wanted[0] = 0;
  if (SetDeckComposition(deck, 1, wanted) <= 0) return false;
  // The same shuffle every time the sample data is made.
  SeedProgramRandom(1861);
  ShuffleContainer(deck, false);
  DynamicArray<DynamicArray<int>> dealt;
  DealCards(deck, hands, int(hands.size()) * 3, dealt);
  // A player sees the faces of the cards in the hand; the deck stays face down.
  for (const DynamicArray<int>& hand : dealt) FlipCards(hand);

  SetTerrainEffects();
  EnsureSetUpTurnName();
  while (GameVals.turnNames.size() <= 6) AddTurnName();
  AddOrdersPage();

  // The set-up ends: the game starts at turn 1 with its turn start file, which the run folder
  // holds until the save carries it.
  const QString programFolder = ProgramFolder;
  ProgramFolder = scratch;
  AdvanceTurnSteps start;
  start.clearReplay = true;
  start.recomputeKnown = true;
  AdvanceGameTurn(start);
  const bool written = SaveGameFile(path, 0);
  RemoveGameRunFolder();
  ProgramFolder = programFolder;
  return written && GameVals.turn == 1;
}
