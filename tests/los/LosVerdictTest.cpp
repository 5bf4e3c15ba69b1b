// The verdict of a check: the sight line from eye to eye and its ground test, the blocking
// points of terrain and walls along it, and the blocked percentage with its flags, on small
// maps of each grid type.
//
// Most cases look along a line of five hexes: down column 0 on vertical hexes, along row 0 on
// horizontal hexes and squares. Hex centres are 100 m apart on that line, so with the usual
// 25 m step the points from the spotter (point 40) to the target (point 56) lie 25 m apart,
// hex k holding points 40 + 4k - 2 to 40 + 4k + 1 (the spotter's hex only 40 and 41, the
// target's 54 to 56), each credited with 25 m. Blocking points count at 35 % for the first
// 50 m (points 40 to 42) and at 70 % from 50 m before the target (points 54 to 56); after
// every 100 m (points 43, 47, 51, 55) later points are weighted by the share still open.
#include "LosTestSupport.h"

#include <tuple>
#include <vector>

namespace {

// Chart entries of the test set's symbols: {points, height}.
enum Terrain { Open, Woods, Dense, Scrub };
const los_ter_struct Chart[] = {{0, 0, 0}, {100, 0, 10}, {400, 0, 10}, {100, 0, 1}};
// The one line type: a wall of 60 points, 3 m high.
const los_ter_struct Wall = {60, 0, 3};

class LosVerdictTest : public LosTest {
 protected:
  void UseLineMap(int grid) {
    UseMap(grid, 10, 8, {"Open", "Woods", "Dense", "Scrub"});
    TerrainEffects.assign(std::begin(Chart), std::end(Chart));
    UseLineDefinitions(1);
    LineEffects = {Wall};
    grid_ = grid;
  }
  // Hex k of the line.
  int LineHex(int k) const { return grid_ == 1 ? Hex(0, k) : Hex(k, 0); }
  // The side hex k shares with hex k - 1, on the hex that owns it: its top (vertical hexes),
  // its left side (horizontal hexes, squares).
  uint8_t SideTowardsPrevious() const { return grid_ == 1 ? 0x04 : grid_ == 2 ? 0x10 : 0x40; }
  // A side of hex k that the line does not cross: upper left, lower left, top.
  uint8_t SideOffTheLine() const { return grid_ == 1 ? 0x02 : grid_ == 2 ? 0x08 : 0x80; }

  int grid_ = 1;
};

struct VerdictCase {
  const char* what;
  std::vector<std::pair<int, int>> terrain;  // {line hex, symbol}
  int wallInto = -1;                         // hex whose side towards the previous hex is a wall
  bool wallOffTheLine = false;               // the wall is on another side of that hex
  int hillHex = -1, hillHeight = 0;
  int spotter = 0, target = 4;
  int spotterHeight = 1, targetHeight = 1;
  int blocked;
  uint8_t flags = 0;
};

// Expected values worked by hand from the layout above; each point counts
// points x 25 / 100 x near-end share x weight.
const VerdictCase Cases[] = {
    {"open ground", {}, -1, false, -1, 0, 0, 4, 1, 1, 0},
    // 25 + 25 = 50 by point 47, which halves the weight: + 12.5 + 12.5.
    {"woods between block partly", {{2, Woods}}, -1, false, -1, 0, 0, 4, 1, 1, 75},
    // 100 at point 46 alone.
    {"dense woods between block fully", {{2, Dense}}, -1, false, -1, 0, 0, 4, 1, 1, 100, LosBlockPointsOver100},
    // Point 42 still lies within 50 m: 8.75, then 25; at 33.75 the weight drops to 0.6625.
    {"woods next to the spotter's hex", {{1, Woods}}, -1, false, -1, 0, 0, 4, 1, 1, 66},
    {"woods in the spotter's hex at 35 %", {{0, Woods}}, -1, false, -1, 0, 0, 4, 1, 1, 17},
    // 17.5 + 17.5, then at 35 blocked the last point counts 65 %: 46.375.
    {"woods in the target's hex at 70 %", {{4, Woods}}, -1, false, -1, 0, 0, 4, 1, 1, 46},
    {"terrain behind both ends counts nothing", {{0, Dense}, {4, Dense}}, -1, false, -1, 0, 1, 3, 1, 1, 0},
    {"terrain as high as the line blocks", {{2, Scrub}}, -1, false, -1, 0, 0, 4, 1, 1, 75},
    {"terrain a metre below the line does not", {{2, Scrub}}, -1, false, -1, 0, 0, 4, 2, 2, 0},
    {"woods below eyes at their height", {{2, Woods}}, -1, false, -1, 0, 0, 4, 10, 10, 75},
    {"woods below eyes above their height", {{2, Woods}}, -1, false, -1, 0, 0, 4, 11, 11, 0},
    // Walls count their full points, wherever they stand.
    {"a wall crossed low", {}, 2, false, -1, 0, 0, 4, 1, 1, 60},
    {"a wall crossed a metre below its top", {}, 2, false, -1, 0, 0, 4, 2, 2, 60},
    {"a wall crossed at its height", {}, 2, false, -1, 0, 0, 4, 3, 3, 0},
    {"a wall crossed high", {}, 2, false, -1, 0, 0, 4, 5, 5, 0},
    {"a wall beside the spotter is not scaled", {}, 1, false, -1, 0, 0, 4, 1, 1, 60},
    {"a wall beside the target is not scaled", {}, 4, false, -1, 0, 0, 4, 1, 1, 60},
    {"a wall blocks the line both ways", {}, 2, false, -1, 0, 4, 0, 1, 1, 60},
    {"a wall on a side the line does not cross", {}, 2, true, -1, 0, 0, 4, 1, 1, 0},
    {"woods and a wall", {{2, Woods}}, 3, false, -1, 0, 0, 4, 1, 1, 100, LosBlockPointsOver100},
    // The three points within 33 m of the hill's centre stand at its full 30 m.
    {"eyes at a hill's height between them", {}, -1, false, 2, 30, 0, 4, 30, 30, 0},
    {"eyes a metre below a hill between them", {}, -1, false, 2, 30, 0, 4, 29, 29, 100, LosHitsGround},
    {"a hill beyond the target", {}, -1, false, 3, 30, 0, 2, 1, 1, 0},
    {"a hill behind the spotter", {}, -1, false, 0, 30, 1, 4, 1, 1, 0},
    // Adjacent hexes: points 40 to 44, the target's end from point 42 on.
    {"adjacent hexes in the open", {}, -1, false, -1, 0, 0, 1, 1, 1, 0},
    {"adjacent hexes, woods in the target's", {{1, Woods}}, -1, false, -1, 0, 0, 1, 1, 1, 46},
    {"adjacent hexes, woods in the spotter's", {{0, Woods}}, -1, false, -1, 0, 0, 1, 1, 1, 17},
    {"adjacent hexes across a wall", {}, 1, false, -1, 0, 0, 1, 1, 1, 60},
    {"the same hex in the open", {}, -1, false, -1, 0, 2, 2, 1, 1, 0},
};

TEST_F(LosVerdictTest, TableOfLinesOnEveryGrid) {
  for (int grid : {1, 2, 3}) {
    for (const VerdictCase& c : Cases) {
      SCOPED_TRACE(testing::Message() << "grid " << grid << ": " << c.what);
      UseLineMap(grid);
      layer_struct& symbols = AddLayer(LayerSymbols);
      for (const auto& [k, symbol] : c.terrain) symbols.Symbols[size_t(LineHex(k))] = {symbol};
      if (c.wallInto >= 0)
        AddLayer(LayerHexSides).HexSides[size_t(LineHex(c.wallInto))] = {
            {0, c.wallOffTheLine ? SideOffTheLine() : SideTowardsPrevious()}};
      if (c.hillHex >= 0) AddLayer(LayerElevations).Elevations[size_t(LineHex(c.hillHex))] = c.hillHeight;
      Build();
      const int blocked = RunLos(LineHex(c.spotter), c.spotterHeight, LineHex(c.target), c.targetHeight, false);
      EXPECT_EQ(blocked, c.blocked);
      EXPECT_EQ(LosResult.blockedPercent, c.blocked);
      EXPECT_EQ(int(LosResult.resultFlags), int(c.flags));
      EXPECT_TRUE(LosResult.complete);
      EXPECT_EQ(LosResult.offMapFlags, 0);
    }
  }
}

TEST_F(LosVerdictTest, TheSightLineRunsStraightFromEyeToEyeAndOnPastBothEnds) {
  UseLineMap(1);
  AddLayer(LayerElevations);  // level ground at 0 m
  Build();
  RunLos(LineHex(0), 10, LineHex(4), 2, false);
  const los_type_struct& r = LosResult;
  EXPECT_FLOAT_EQ(r.slope, -0.5f);  // 8 m down over 16 steps
  EXPECT_FLOAT_EQ(r.path[40].sightElev, 10.0f);
  EXPECT_FLOAT_EQ(r.path[48].sightElev, 6.0f);
  EXPECT_FLOAT_EQ(r.path[56].sightElev, 2.0f);
  EXPECT_FLOAT_EQ(r.path[38].sightElev, 11.0f);
  // Past the target the line goes below the ground: that is no ground hit.
  EXPECT_FLOAT_EQ(r.path[62].sightElev, -1.0f);
  EXPECT_EQ(r.resultFlags, 0);
  EXPECT_EQ(r.blockedPercent, 0);
}

TEST_F(LosVerdictTest, TheEarthsCurvatureHidesEyesAMetreHighFromEachOtherBeyondSevenKilometres) {
  // The ground drops with the distance from the spotter, about d^2 / 2R: the target's eye
  // 10 km away stands 7 m lower, and the line to it passes 2.5 m under the ground at 5 km,
  // which has dropped only 1 m. At 5 km the target's eye is 1 m lower and the line clears.
  UseMap(1, 1, 120);
  TerrainEffects = {Chart[Open]};
  AddLayer(LayerElevations);
  Build();
  EXPECT_EQ(RunLos(Hex(0, 0), 1, Hex(0, 100), 1, false), 100);
  EXPECT_EQ(LosResult.resultFlags, LosHitsGround);
  EXPECT_FLOAT_EQ(LosResult.path[size_t(LosResult.targetPoint)].groundElev, -7.0f);
  EXPECT_EQ(RunLos(Hex(0, 0), 1, Hex(0, 50), 1, false), 0);
  EXPECT_EQ(LosResult.resultFlags, 0);
}

TEST_F(LosVerdictTest, AFastCheckStopsAtTheFirstGroundHitOrOnceBlocked) {
  UseLineMap(1);
  AddLayer(LayerSymbols).Symbols[size_t(LineHex(1))] = {Dense};
  Build();
  EXPECT_EQ(RunLos(LineHex(0), 1, LineHex(4), 1, true), 100);
  EXPECT_FALSE(LosResult.complete) << "the sum stopped inside the line";
  EXPECT_EQ(LosResult.resultFlags, LosBlockPointsOver100);
  EXPECT_FLOAT_EQ(LosResult.path[44].blockPoints, 0.0f) << "points after the stop are not counted";
  EXPECT_EQ(RunLos(LineHex(0), 1, LineHex(4), 1, false), 100);
  EXPECT_TRUE(LosResult.complete);
  EXPECT_EQ(LosResult.resultFlags, LosBlockPointsOver100);

  UseLineMap(1);
  AddLayer(LayerElevations).Elevations[size_t(LineHex(2))] = 30;
  Build();
  EXPECT_EQ(RunLos(LineHex(0), 1, LineHex(4), 1, true), 100);
  EXPECT_EQ(LosResult.resultFlags, LosHitsGround);
  EXPECT_TRUE(LosResult.complete) << "no blocking sum was started";
}

TEST_F(LosVerdictTest, TheWeightAfterEach100MetresIsTheShareStillOpenButAtLeastATenth) {
  // Every point at full value, so only the weight changes what a point counts.
  UseLineMap(1);
  LosSettings.nearSpotterPercent = 100;
  LosSettings.nearTargetPercent = 100;
  TerrainEffects[Woods].blockingPoints = 80;   // 20 a point
  TerrainEffects[Dense].blockingPoints = 200;  // 50 a point
  layer_struct& symbols = AddLayer(LayerSymbols);
  symbols.Symbols[size_t(LineHex(1))] = {Woods};
  symbols.Symbols[size_t(LineHex(2))] = {Dense};
  Build();
  RunLos(LineHex(0), 1, LineHex(4), 1, false);
  LosSettings = los_settings_struct{};
  const los_type_struct& r = LosResult;
  // Points 42 and 43 give 40: the next ones count 60 %.
  EXPECT_NEAR(r.path[43].runningPoints, 40, 1e-4);
  EXPECT_NEAR(r.path[44].adjPoints, 12, 1e-4);
  EXPECT_NEAR(r.path[46].adjPoints, 30, 1e-4);
  EXPECT_NEAR(r.path[47].runningPoints, 124, 1e-3);
  // 124 is more than blocked: a tenth of the 50 points.
  EXPECT_NEAR(r.path[48].adjPoints, 5, 1e-4);
  EXPECT_NEAR(r.path[48].blockPoints, 50, 1e-4);
  EXPECT_EQ(r.blockedPercent, 100);
  EXPECT_EQ(r.resultFlags, LosBlockPointsOver100);
}

TEST_F(LosVerdictTest, EachPointNamesTheTerrainAndTheWallsItMeets) {
  UseLineMap(3);
  UseLineDefinitions(2);  // line type 1 has no chart entry: named, but no points
  layer_struct& symbols = AddLayer(LayerSymbols);
  symbols.Symbols[size_t(LineHex(2))] = {Woods, Scrub, Woods};
  AddLayer(LayerHexSides).HexSides[size_t(LineHex(2))] = {{0, 0x40}, {1, 0x40}};
  Build();
  RunLos(LineHex(0), 1, LineHex(4), 1, false);
  const lospath_struct& entering = LosResult.path[46];
  EXPECT_EQ(std::vector<int32_t>(entering.tecCodes.begin(), entering.tecCodes.end()),
            (std::vector<int32_t>{Woods, Scrub, TecSideMark + 0, TecSideMark + 1}));
  EXPECT_EQ(TecCodesText(entering), QStringLiteral("1, 3, 32768, 32769"));
  EXPECT_EQ(entering.terrainHeight, 10);
  EXPECT_FLOAT_EQ(entering.blockPoints, 25 + 25 + 60);
  // A hex without terrain of its own names the open ground it falls back on.
  EXPECT_EQ(std::vector<int32_t>(LosResult.path[44].tecCodes.begin(), LosResult.path[44].tecCodes.end()),
            std::vector<int32_t>{Open});
}

TEST_F(LosVerdictTest, CornerToCornerOnEveryGrid) {
  for (int grid : {1, 2, 3}) {
    UseLineMap(grid);
    Build();
    const int last = MapData.HexCount - 1;
    for (const auto& [spotter, target] : {std::pair{0, last}, {last, 0}, {Hex(9, 0), Hex(0, 7)}, {Hex(0, 7), Hex(9, 0)}}) {
      SCOPED_TRACE(testing::Message() << "grid " << grid << " from " << spotter << " to " << target);
      EXPECT_EQ(RunLos(spotter, 1, target, 1, false), 0);
      const los_type_struct& r = LosResult;
      EXPECT_EQ(r.resultFlags, 0);
      EXPECT_EQ(r.offMapFlags, 0);
      EXPECT_EQ(r.path[size_t(r.spotterPoint)].ref.hexIndex, spotter);
      EXPECT_EQ(r.path[size_t(r.targetPoint)].ref.hexIndex, target);
      for (int i = r.spotterPoint; i <= r.targetPoint; ++i) EXPECT_TRUE(r.path[size_t(i)].ref.onMap) << i;
    }
  }
}

TEST_F(LosVerdictTest, EndsOffTheMapAreMarked) {
  UseLineMap(1);
  Build();
  RunLos(-1, 1, 5, 1, false);
  EXPECT_EQ(LosResult.offMapFlags, 1);
  RunLos(5, 1, MapData.HexCount, 1, false);
  EXPECT_EQ(LosResult.offMapFlags, 2);
  RunLos(5, 1, 6, 1, false);
  EXPECT_EQ(LosResult.offMapFlags, 0);
}

TEST_F(LosVerdictTest, HeightsBelowOneMetreCountAsOne) {
  UseLineMap(1);
  AddLayer(LayerElevations).Elevations[size_t(LineHex(2))] = 1;  // a 1 m rise between them
  Build();
  EXPECT_EQ(RunLos(LineHex(0), 0, LineHex(4), -5, false), 0);
  EXPECT_EQ(LosResult.spotterHeight, 1);
  EXPECT_EQ(LosResult.targetHeight, 1);
}

TEST_F(LosVerdictTest, ADiagonalStepOverASquaresCornerMeetsAWallOnlyWhereBothItsSidesCarryIt) {
  // Squares store their left (0x40) and top (0x80) sides. From (0,1) to (1,0) the path steps
  // from (99, 101) straight into (1,0) over the upper-right corner of (0,1): its top side and
  // its right side, the left side of (1,1). From (1,1) to (0,0) it steps from (101, 101) to
  // (84, 84) over the upper-left corner of (1,1): its own left and top sides.
  struct Side {
    int column, row;
    uint8_t bit;
  };
  struct Corner {
    int from[2], to[2];
    Side first, second;
  };
  const Corner corners[] = {{{0, 1}, {1, 0}, {0, 1, 0x80}, {1, 1, 0x40}},
                            {{1, 1}, {0, 0}, {1, 1, 0x40}, {1, 1, 0x80}}};
  for (const Corner& corner : corners) {
    for (const auto& [first, second, blocked] : {std::tuple{true, true, 60}, {true, false, 0}, {false, true, 0}}) {
      SCOPED_TRACE(testing::Message() << "from " << corner.from[0] << "," << corner.from[1] << " first side "
                                      << first << " second " << second);
      UseLineMap(3);
      layer_struct& sides = AddLayer(LayerHexSides);
      for (const auto& [use, side] : {std::pair{first, corner.first}, {second, corner.second}})
        if (use) sides.HexSides[size_t(Hex(side.column, side.row))].push_back({0, side.bit});
      Build();
      EXPECT_EQ(RunLos(Hex(corner.from[0], corner.from[1]), 1, Hex(corner.to[0], corner.to[1]), 1, false), blocked);
    }
  }
}

TEST_F(LosVerdictTest, EveryHexSideIsCrossedByTheTwoStepsThroughItAndNoOther) {
  // Each hex owns three of its sides; a wall on one of them is met stepping across it either
  // way, and by no other step between neighbours.
  for (int grid : {1, 2}) {
    for (uint8_t bit : grid == 1 ? std::vector<uint8_t>{1, 2, 4} : std::vector<uint8_t>{8, 0x10, 0x20}) {
      SCOPED_TRACE(testing::Message() << "grid " << grid << " bit " << int(bit));
      UseLineMap(grid);
      const int owner = Hex(4, 3);
      AddLayer(LayerHexSides).HexSides[size_t(owner)] = {{0, bit}};
      Build();
      std::vector<std::pair<int, int>> crossings;
      for (int a = 0; a < MapData.HexCount; ++a)
        for (int d = 1; d <= 9; ++d) {
          const hex_ref_struct from = HexRefFromIndex(a);
          const hex_ref_struct to = KeypadNeighbourRef(from, d);
          if (d == 5 || !to.onMap || to.hexIndex == a) continue;
          SmallArray<int32_t, 4> codes;
          HexSideTecIndexes(from, to, d, codes);
          if (!codes.empty()) crossings.push_back({a, to.hexIndex});
        }
      ASSERT_EQ(crossings.size(), 2u);
      EXPECT_EQ(crossings[0].first, crossings[1].second);
      EXPECT_EQ(crossings[0].second, crossings[1].first);
      EXPECT_TRUE(crossings[0].first == owner || crossings[0].second == owner);
    }
  }
}

TEST_F(LosVerdictTest, WithWallsOnEverySideEachNeighbourIsSeenAcrossExactlyOne) {
  // The line from a hex to a neighbour crosses their shared side once (on squares the
  // diagonal ones through a corner whose two sides both carry the wall), whatever the
  // direction and whichever of the two hexes stores the side.
  for (int grid : {1, 2, 3}) {
    UseLineMap(grid);
    layer_struct& sides = AddLayer(LayerHexSides);
    for (int h = 0; h < MapData.HexCount; ++h) sides.HexSides[size_t(h)] = {{0, 0xFF}};
    Build();
    const hex_ref_struct centre = HexRefFromIndex(Hex(4, 3));
    int neighbours = 0;
    for (int d = 1; d <= 9; ++d) {
      const hex_ref_struct n = KeypadNeighbourRef(centre, d);
      if (d == 5 || n.hexIndex == centre.hexIndex) continue;
      SCOPED_TRACE(testing::Message() << "grid " << grid << " direction " << d);
      ++neighbours;
      EXPECT_EQ(RunLos(centre.hexIndex, 1, n.hexIndex, 1, false), 60);
      EXPECT_EQ(RunLos(n.hexIndex, 1, centre.hexIndex, 1, false), 60);
    }
    EXPECT_EQ(neighbours, grid == 3 ? 8 : 6);
  }
}

TEST_F(LosVerdictTest, TerrainPointsCountPer100MetresInsideTheHex) {
  UseLineMap(1);
  TerrainEffects[Dense] = Chart[Dense];
  AddLayer(LayerSymbols).Symbols[5] = {Dense};
  Build();
  int height = 0;
  SmallArray<int32_t, 4> codes;
  // 400 points, 25 m inside, the line at or below its 10 m: 100.
  EXPECT_FLOAT_EQ(TerrainPointsAtHex(5, 10, 25, height, codes), 100.0f);
  EXPECT_EQ(height, 10);
  EXPECT_FLOAT_EQ(TerrainPointsAtHex(5, 11, 25, height, codes), 0.0f);
  EXPECT_EQ(height, 10) << "the height is reported even where the line passes over";
  EXPECT_FLOAT_EQ(TerrainPointsAtHex(5, -3, 7.5f, height, codes), 30.0f);
  EXPECT_FLOAT_EQ(TerrainPointsAtHex(MapData.HexCount, 0, 25, height, codes), 0.0f);
  EXPECT_EQ(height, 0);
}

TEST_F(LosVerdictTest, AHexsTerrainCodesComeFromItsSymbolsOrTheOpenGround) {
  UseMap(1, 4, 4, {"Woods", "clear", "OPEN", "Hill"});
  TerrainEffects.assign(4, los_ter_struct{});
  layer_struct& symbols = AddLayer(LayerSymbols);
  symbols.Symbols[0] = {3, 0, 3, 9, 0};  // each once, in order; 9 has no entry
  symbols.Symbols[1] = {9};
  Build();
  auto codes = [](int hex) {
    const SmallArray<int32_t, 4> c = ListTecIndexesOfHex(HexRefFromIndex(hex));
    return std::vector<int32_t>(c.begin(), c.end());
  };
  EXPECT_EQ(codes(0), (std::vector<int32_t>{3, 0}));
  EXPECT_EQ(codes(1), std::vector<int32_t>{1}) << "the first open ground in any case";
  EXPECT_EQ(codes(2), std::vector<int32_t>{1});
  EXPECT_TRUE(codes(16).empty());
  EXPECT_TRUE(codes(-1).empty());

  // No symbol named for open ground: entry 0.
  UseMap(1, 4, 4, {"Woods", "Hill"});
  TerrainEffects.assign(2, los_ter_struct{});
  Build();
  EXPECT_EQ(codes(2), std::vector<int32_t>{0});
  // Open ground beyond the chart's end does not count.
  UseMap(1, 4, 4, {"Woods", "Open"});
  TerrainEffects.assign(1, los_ter_struct{});
  Build();
  EXPECT_EQ(codes(2), std::vector<int32_t>{0});
  // An empty chart has no entry to fall back on: no code, and no points.
  TerrainEffects.clear();
  EXPECT_TRUE(codes(2).empty());
}

TEST_F(LosVerdictTest, OpenGroundIsFoundByNameInARealCheck) {
  // Woods is entry 0: a hex without terrain must fall back on "Clear", not on entry 0.
  UseMap(1, 10, 8, {"Woods", "Clear"});
  TerrainEffects = {Chart[Woods], Chart[Open]};
  Build();
  EXPECT_EQ(RunLos(Hex(0, 0), 1, Hex(0, 4), 1, false), 0);
}

// Checks keep each hex's terrain from one to the next: an edit of the chart between two checks
// must be read by the second, as a check after the game arrays are built anew reads it.
TEST_F(LosVerdictTest, AChartEditBetweenChecksIsReadByTheNextCheck) {
  struct EditCase {
    const char* what;
    int symbol;  // on line hex 2
    int eyes;
    size_t chartEntries;  // of Chart, before the edit
    void (*edit)();
  };
  const EditCase cases[] = {
      {"an entry's points", Woods, 1, 4, [] { TerrainEffects[Woods].blockingPoints = 400; }},
      {"an entry's height", Scrub, 2, 4, [] { TerrainEffects[Scrub].heightAGL = 10; }},
      {"an entry for a symbol the chart lacked", Scrub, 1, 3, [] { TerrainEffects.push_back(Chart[Scrub]); }},
      {"another chart of the same length", Woods, 1, 4,
       [] { TerrainEffects = {Chart[Open], Chart[Dense], Chart[Woods], Chart[Scrub]}; }},
      {"the last entry gone", Scrub, 1, 4, [] { TerrainEffects.pop_back(); }},
  };
  for (int grid : {1, 2, 3}) {
    for (const EditCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "grid " << grid << ": " << c.what);
      UseLineMap(grid);
      TerrainEffects.resize(c.chartEntries);
      AddLayer(LayerSymbols).Symbols[size_t(LineHex(2))] = {c.symbol};
      Build();
      const int from = LineHex(0), to = LineHex(4);
      const int before = LosBlockedPercent(from, c.eyes, to, c.eyes);
      EXPECT_EQ(RunLos(from, c.eyes, to, c.eyes, false), before);
      c.edit();
      const int fog = LosBlockedPercent(from, c.eyes, to, c.eyes);
      const int full = RunLos(from, c.eyes, to, c.eyes, false);
      const DynamicArray<lospath_struct> path = LosResult.path;
      Build();
      const int built = LosBlockedPercent(from, c.eyes, to, c.eyes);
      EXPECT_NE(built, before) << "the edit changes the verdict";
      EXPECT_EQ(fog, built);
      EXPECT_EQ(full, RunLos(from, c.eyes, to, c.eyes, false));
      ASSERT_EQ(path.size(), LosResult.path.size());
      for (size_t i = 0; i < path.size(); ++i) {
        EXPECT_EQ(path[i].tecCodes, LosResult.path[i].tecCodes) << "point " << i;
        EXPECT_EQ(path[i].terrainHeight, LosResult.path[i].terrainHeight) << "point " << i;
        EXPECT_EQ(path[i].blockPoints, LosResult.path[i].blockPoints) << "point " << i;
      }
    }
  }
}

// Past the most terrain kinds the checks keep (65,535), each hex is read as it is.
TEST_F(LosVerdictTest, EveryHexReadsItsOwnTerrainOnAMapOfMoreKindsThanAreKept) {
  constexpr int Side = 300;
  QStringList names;
  for (int i = 0; i < Side; ++i) names << QStringLiteral("T%1").arg(i);
  UseMap(3, Side, Side, names);
  TerrainEffects.clear();
  for (int i = 0; i < Side; ++i) TerrainEffects.push_back(Entry(i % 3, i % 11));
  layer_struct& symbols = AddLayer(LayerSymbols);
  // 90,000 hexes, no two with the same pair of symbols.
  for (int h = 0; h < MapData.HexCount; ++h) symbols.Symbols[size_t(h)] = {h % Side, h / Side};
  Build();
  for (int row = 0; row < Side; ++row) {
    RunLos(Hex(0, row), 1, Hex(Side - 1, row), 1, false);
    for (int i = LosResult.spotterPoint; i <= LosResult.targetPoint; ++i) {
      const lospath_struct& p = LosResult.path[size_t(i)];
      const SmallArray<int32_t, 4> codes = ListTecIndexesOfHex(p.ref);
      int tallest = 0;
      for (int32_t code : codes) tallest = std::max(tallest, TerrainEffects[size_t(code)].heightAGL);
      ASSERT_EQ(p.tecCodes, codes) << "row " << row << ", point " << i;
      ASSERT_EQ(p.terrainHeight, tallest) << "row " << row << ", point " << i;
    }
  }
}

TEST_F(LosVerdictTest, TheWindowsCodeHelpers) {
  int code = TecSideMark + 3;
  bool side = false;
  EXPECT_TRUE(DecodeTecIndex(code, side));
  EXPECT_EQ(code, 3);
  EXPECT_TRUE(side);
  code = TecLineMark + 2;
  EXPECT_TRUE(DecodeTecIndex(code, side));
  EXPECT_EQ(code, 2);
  EXPECT_FALSE(side);
  code = 7;
  EXPECT_FALSE(DecodeTecIndex(code, side));
  EXPECT_EQ(code, 7);

  UseLineMap(1);
  EXPECT_EQ(TecEntryName(1, 0), QStringLiteral("Woods"));
  EXPECT_EQ(TecEntryName(0, 1), QStringLiteral("Line 0"));
  EXPECT_EQ(TecEntryName(4, 0), QStringLiteral("UnKnown Terrain"));
  EXPECT_EQ(TecEntryName(0, 2), QStringLiteral("UnKnown Terrain"));
  EXPECT_EQ(TecBlockingPoints(0, true), 60);
  EXPECT_EQ(TecBlockingPoints(2, false), 400);
  EXPECT_EQ(TecBlockingPoints(9, false), 0);
}
}  // namespace
