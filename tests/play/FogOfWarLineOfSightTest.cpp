// Fog of war with line of sight in the running program: the program's start puts line of sight
// behind fog of war, so a player who plays with it sees an enemy only where the line from the
// piece is not fully blocked, while a player without it sees by search range alone. Pieces
// move with the game's own move and a turn's recompute, on a small map made in memory.
#include "GameWindowFixture.h"
#include "InMemoryMap.h"
#include "UnitPlacement.h"
#include "Visibility.h"

#include <QImage>

namespace {

// The map's terrain symbols and their chart entries {points, base, height}: along a line of
// five hexes from the spotters, woods in the middle hex block 75 % and dense woods 100 %.
enum Terrain { Open, Woods, Dense };
const los_ter_struct Chart[] = {{0, 0, 0}, {100, 0, 10}, {400, 0, 10}};

// Player 0 owns the viewed pieces; player 1 plays with line of sight, player 2 without. All
// three play with fog and search 4 hexes.
constexpr int Enemy = 0, Sighted = 1, Ranged = 2;
constexpr int SearchRange = 4;

class FogOfWarLineOfSight : public GameWindowTest {
 protected:
  // An opened 10 x 8 vertical-hex map with a symbol layer and an elevation layer, hex
  // (column, row) = row * 10 + column, and a started game of the three players on it.
  void OpenSmallGame() {
    StartEmptyMap(10, 8);  // as opening a map leaves it: line of sight's arrays not built
    TerrainSymbolSets = {SheetTerrainSet(1, {"Open", "Woods", "Dense"}, {QImage(48, 16, QImage::Format_RGB32)})};
    TerrainEffects.assign(std::begin(Chart), std::end(Chart));
    for (uint8_t kind : {LayerSymbols, LayerElevations}) {
      layer_struct layer;
      layer.Kind = kind;
      layer.On = 1;
      layer.Symbols.resize(kind == LayerSymbols ? 80 : 0);
      layer.Elevations.assign(kind == LayerElevations ? 80 : 0, 0);
      MapLayers.push_back(layer);
      LayerDrawOrder.push_back(int(MapLayers.size()) - 1);
    }
    ClearGameRecords(false, false);
    GameVals = game_vals_struct{};
    for (const char* name : {"Enemy", "Sighted", "Ranged"}) {
      players_struct player;
      player.name = QString::fromLatin1(name);
      player.fogOfWar = 1;
      player.searchRange = SearchRange;
      Players.push_back(player);
    }
    Players[Sighted].useLos = 1;
    GameVals.turn = 1;
  }
  layer_struct& Symbols() { return MapLayers[0]; }
  layer_struct& Elevations() { return MapLayers[1]; }

  // A new game piece of the player, off the map in no pool.
  static int NewPiece(int owner) {
    units_struct unit;
    unit.kind = 1;
    unit.owner = owner;
    unit.location = -1;
    Units.push_back(unit);
    const int u = int(Units.size()) - 1;
    InitUnitVisibility(u);
    return u;
  }
  int NoteCount() const {
    int notes = 0;
    for (const auto& asked : dialogs->asked())
      if (asked.kind == ScriptedDialogs::Kind::Note) {
        EXPECT_EQ(asked.text, QStringLiteral("Init Game Arrays Res: 1"));
        ++notes;
      }
    return notes;
  }
};

TEST_F(FogOfWarLineOfSight, APlayerWithLineOfSightSeesOnlyWhatItReachesAndOneWithoutByRange) {
  struct Case {
    const char* what;
    int targetRow;
    int middleSymbol;  // the terrain of row 2, between the spotters and a target at row 4
    int middleHill;    // metres
    bool seenWithLos, seenByRange;
  };
  const Case cases[] = {
      {"in the open within range", 4, Open, 0, true, true},
      {"behind a hill", 4, Open, 30, false, true},
      {"behind dense woods", 4, Dense, 0, false, true},
      {"behind woods that block 75 %", 4, Woods, 0, true, true},
      {"in the open beyond the range", 5, Open, 0, false, false},
  };
  const auto column0 = [](int row) { return row * 10; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenSmallGame();
    Symbols().Symbols[size_t(column0(2))] = {c.middleSymbol};
    Elevations().Elevations[size_t(column0(2))] = c.middleHill;
    const size_t askedBefore = dialogs->asked().size();
    dialogs->expectNote();  // the first line-of-sight use after the opening builds the arrays

    // Each searching player's piece at row 0.
    MoveUnitsWithUndo(column0(0), {NewPiece(Sighted), NewPiece(Ranged)}, PlaceUnitsMode);
    // One enemy moves in from off the map: whoever it comes into sight of sees it now.
    const int arriving = NewPiece(Enemy);
    MoveUnitsWithUndo(column0(c.targetRow), {arriving}, MoveUnitsMode);
    EXPECT_EQ(IsUnitVisibleToPlayer(arriving, Sighted), c.seenWithLos);
    EXPECT_EQ(IsUnitVisibleToPlayer(arriving, Ranged), c.seenByRange);
    EXPECT_EQ(Units[size_t(arriving)].visibleTo[Sighted], c.seenWithLos ? 1 : 0);
    EXPECT_EQ(Units[size_t(arriving)].visibleTo[Ranged], c.seenByRange ? 1 : 0);

    // Another was seen next to them and then moved on there: a move never hides, the next
    // turn's recompute does.
    const int leaving = NewPiece(Enemy);
    MoveUnitsWithUndo(column0(1), {leaving}, MoveUnitsMode);
    MoveUnitsWithUndo(column0(c.targetRow), {leaving}, MoveUnitsMode);
    EXPECT_EQ(Units[size_t(leaving)].visibleTo[Sighted], 1);
    EXPECT_EQ(Units[size_t(leaving)].visibleTo[Ranged], 1);
    RecomputeVisibility();
    for (int enemy : {arriving, leaving}) {
      EXPECT_EQ(Units[size_t(enemy)].visibleTo[Sighted], c.seenWithLos ? 1 : 0) << "piece " << enemy;
      EXPECT_EQ(Units[size_t(enemy)].visibleTo[Ranged], c.seenByRange ? 1 : 0) << "piece " << enemy;
    }
    EXPECT_EQ(dialogs->asked().size(), askedBefore + 1);
  }
  EXPECT_EQ(NoteCount(), int(std::size(cases)));
}

TEST_F(FogOfWarLineOfSight, ARecomputeOverManyPiecesAnnouncesTheArraysBuildOnce) {
  OpenSmallGame();
  // Twenty pieces of each side, the enemy's in every column of rows 4 and 5, the searchers' in
  // rows 0 to 1 facing them: well over a hundred pairs in range to ask line of sight of.
  for (int i = 0; i < 20; ++i) {
    const int searcher = NewPiece(Sighted), enemy = NewPiece(Enemy);
    Units[size_t(searcher)].location = (i / 10) * 10 + i % 10;
    Units[size_t(enemy)].location = (4 + i / 10) * 10 + i % 10;
  }
  dialogs->expectNote();
  RecomputeVisibility();
  EXPECT_EQ(NoteCount(), 1);
  RecomputeVisibility();  // the next turn: the arrays stand
  EXPECT_EQ(NoteCount(), 1);
  // All in the open and within range of the searcher straight ahead.
  for (int u = 0; u < int(Units.size()); ++u) EXPECT_EQ(Units[size_t(u)].visibleTo[Sighted], 1) << "piece " << u;
}
}  // namespace
