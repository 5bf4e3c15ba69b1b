// The sample path of a check: where its points lie, which hex holds each, how much path each
// is credited with, and the ground under it with the earth's curvature.
#include "LosPath.h"
#include "LosTestSupport.h"

#include <cmath>
#include <set>

namespace {

class LosPathTest : public LosTest {
 protected:
  // A check between two hexes of the open map, after the arrays are built.
  const los_type_struct& Check(int spotter, int target, int spotterHeight = 1, int targetHeight = 1) {
    Build();
    RunLos(spotter, spotterHeight, target, targetHeight, false);
    return LosResult;
  }
};

// Hex centres worked from the grid's spacing: vertical hexes 80 m apart across and 100 m down,
// odd columns 50 m lower; horizontal hexes the other way round; squares 100 m apart.
void CentreOf(int grid, int column, int row, float& x, float& y) {
  if (grid == 1) x = 50.0f + 80.0f * column, y = 50.0f + 100.0f * row + (column % 2 ? 50.0f : 0.0f);
  if (grid == 2) x = 50.0f + 100.0f * column + (row % 2 ? 50.0f : 0.0f), y = 50.0f + 80.0f * row;
  if (grid == 3) x = 50.0f + 100.0f * column, y = 50.0f + 100.0f * row;
}

TEST_F(LosPathTest, AdjacentHexesOfOneColumnGiveFourStepsOf25MetresAnd40PointsBeyondEachEnd) {
  const los_type_struct& r = Check(Hex(0, 0), Hex(0, 1));
  EXPECT_EQ(r.pointCount, 84);
  EXPECT_EQ(r.spotterPoint, 40);
  EXPECT_EQ(r.targetPoint, 44);
  EXPECT_FLOAT_EQ(r.spacing, 25.0f);
  EXPECT_EQ(r.range, 100);
  ASSERT_EQ(r.path.size(), 84u);
  // Straight down the screen from (50, 50): the target point at the target's centre.
  EXPECT_EQ(r.path[44].x, 50.0f);
  EXPECT_EQ(r.path[44].y, 150.0f);
  EXPECT_TRUE(HexRefEquals(r.path[40].ref, HexRefFromIndex(Hex(0, 0))));
  EXPECT_TRUE(HexRefEquals(r.path[44].ref, HexRefFromIndex(Hex(0, 1))));
  // Behind the spotter the distance still counts up: 40 steps of 25 m.
  EXPECT_EQ(r.path[0].distance, 1000);
  EXPECT_EQ(r.path[0].y, 50.0f - 1000.0f);
  EXPECT_EQ(r.path[83].distance, 43 * 25);
  // Hex edges fall on sample points here, so every step credits its whole 25 m.
  EXPECT_EQ(r.path[0].intervalInHex, 0.0f);
  for (int j = 1; j < 84; ++j) EXPECT_FLOAT_EQ(r.path[size_t(j)].intervalInHex, 25.0f) << j;
}

TEST_F(LosPathTest, ALineLongerThanTheStepAllowsGetsACoarserStep) {
  // 300 km: at 25 m that is 11,996 steps; the step grows by 3 m a pass until the path stays
  // below 10,000 points: 31 m gives 9,675 steps.
  UseMap(1, 1, 3000);
  const los_type_struct& r = Check(Hex(0, 0), Hex(0, 2999));
  EXPECT_EQ(r.pointCount, 9675 + 80);
  EXPECT_EQ(r.targetPoint, 40 + 9675);
  EXPECT_NEAR(r.spacing, 299900.0f / 9675.0f, 1e-3);
}

TEST_F(LosPathTest, ACheckWithinOneHexLooksARandomShortWayInARandomDirection) {
  std::set<int> steps;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SeedLosRandom(seed);
    const los_type_struct& r = Check(Hex(4, 3), Hex(4, 3));
    ASSERT_GE(r.range, 10);
    ASSERT_LE(r.range, 49);
    const int n = r.targetPoint - r.spotterPoint;
    EXPECT_EQ(n, r.range <= 25 ? 1 : 2) << r.range;
    EXPECT_EQ(r.pointCount, n + 80);
    EXPECT_EQ(r.path[size_t(r.targetPoint)].distance, r.range);
    steps.insert(n);
  }
  EXPECT_EQ(steps.size(), 2u) << "both one and two steps occur";
}

TEST_F(LosPathTest, EveryHexCentreLiesInItsOwnHexOnEveryGrid) {
  for (int grid : {1, 2, 3}) {
    SCOPED_TRACE(grid);
    UseMap(grid, 6, 5);
    for (int row = 0; row < 5; ++row)
      for (int column = 0; column < 6; ++column) {
        float x, y;
        CentreOf(grid, column, row, x, y);
        const hex_ref_struct ref = PointToHexRef(x, y);
        EXPECT_TRUE(ref.onMap);
        EXPECT_EQ(ref.hexIndex, Hex(column, row)) << column << "," << row;
        int cx, cy;
        LosHexCentreInt(ref, cx, cy);
        EXPECT_EQ(float(cx), x);
        EXPECT_EQ(float(cy), y);
      }
  }
}

// A point in the box a walk keeps round its hex's centre is taken for that hex without the
// look-up, so the look-up must give every such point to the same hex: on every grid and hex
// size, at the first hexes and far out, where rounded bands drift from the centres.
TEST_F(LosPathTest, EveryPointOfTheBoxRoundAHexCentreLiesInThatHex) {
  for (int grid : {1, 2, 3}) {
    UseMap(grid, 200, 200);
    for (int scale : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 17, 19, 23, 33, 50, 55, 63, 99, 100, 101, 119, 155, 256}) {
      MapData.HexScale = scale;
      const los_map_struct map = CurrentLosMap();
      for (int hex : {Hex(0, 0), Hex(1, 0), Hex(0, 1), Hex(1, 1), Hex(199, 198), Hex(198, 199)}) {
        hex_ground_struct box;
        box.of(map, HexRefFromIndex(hex));
        int held = 0;
        for (int dy = -scale; dy <= scale; ++dy)
          for (int dx = -scale; dx <= scale; ++dx) {
            const float x = box.cx + float(dx), y = box.cy + float(dy);
            if (!box.holds(x, y)) continue;
            ++held;
            ASSERT_EQ(PointToHexRefOn(map, x, y).hexIndex, hex)
                << "grid " << grid << " scale " << scale << " offset " << dx << "," << dy;
          }
        // The box is no empty promise on the usual sizes.
        if (scale == 100) {
          EXPECT_GT(held, 1000) << grid;
        }
      }
    }
  }
}

// The ground's look-ups step to a neighbour and its centre from a table made once for each grid
// and hex size: every entry must agree with stepping the column and row and centring the hex
// reached, from hexes of both oddnesses, whichever map was read before.
TEST_F(LosPathTest, TheNeighbourStepsAgreeWithSteppingAndCentringOnEveryGridAndHexSize) {
  for (int pass = 0; pass < 2; ++pass)
    for (int grid : {0, 1, 2, 3})
      for (int scale : {1, 7, 50, 100, 101, 256}) {
        UseMap(grid, 9, 8);
        MapData.HexScale = scale;
        const los_map_struct map = CurrentLosMap();
        ASSERT_NE(map.steps, nullptr);
        for (int hex : {Hex(4, 4), Hex(5, 4), Hex(4, 3), Hex(5, 3)}) {
          const hex_ref_struct from = HexRefFromIndex(hex);
          int fx, fy;
          map.hexCentre(from, fx, fy);
          for (int direction = 1; direction <= 9; ++direction) {
            const hex_ref_struct to = map.neighbour(from, direction);
            int tx, ty;
            map.hexCentre(to, tx, ty);
            const los_map_struct::neighbour_step_struct& step = map.steps[map.oddnessOf(from)][direction];
            SCOPED_TRACE(testing::Message() << "grid " << grid << " scale " << scale << " hex " << hex << " direction "
                                            << direction);
            EXPECT_EQ(from.col + step.dc, to.col);
            EXPECT_EQ(from.row + step.dr, to.row);
            EXPECT_EQ(fx + step.dx, tx);
            EXPECT_EQ(fy + step.dy, ty);
          }
        }
      }
}

TEST_F(LosPathTest, PointsNearAHexsCornersBelongToTheNeighbourThatHoldsThem) {
  struct Case {
    int grid;
    float x, y;
    int column, row;
  };
  // Hex outlines: vertical hexes have corners at the centre +-50 m across and +-30 m across,
  // 50 m up and down; horizontal hexes the same turned a quarter.
  const Case cases[] = {
      {1, 85, 105, 1, 0},   // column 0 by x, but past (0,1)'s upper-right edge (x 82 at y 105)
      {1, 81, 145, 0, 1},   // inside that edge (x 98 at y 145)
      {1, 85, 195, 1, 1},   // past (0,1)'s lower-right edge
      {1, 95, 60, 0, 0},    // column 1 by x, but left of (1,0)'s upper-left edge (x 96 at y 60)
      {1, 97, 60, 1, 0},    // inside it: judged at the point, not where the stagger shifted it
      {2, 160, 95, 1, 0},   // row 1 by y, but above (1,1)'s upper-left edge (y 96 at x 160)
      {2, 160, 97, 1, 1},   // below it, odd row judged at the point itself
      {3, 99, 101, 0, 1},   // squares have no corners to give away
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "grid " << c.grid << " at " << c.x << "," << c.y);
    UseMap(c.grid, 6, 5);
    const hex_ref_struct ref = PointToHexRef(c.x, c.y);
    EXPECT_TRUE(ref.onMap);
    EXPECT_EQ(ref.col, c.column);
    EXPECT_EQ(ref.row, c.row);
  }
}

TEST_F(LosPathTest, PointsLeftOfTheMapAreOffItAndThoseJustAboveAVerticalHexMapCountAsTheTopRow) {
  UseMap(1, 6, 5);
  EXPECT_FALSE(PointToHexRef(-10, 50).onMap);
  EXPECT_EQ(PointToHexRef(-10, 50).col, -1);
  // The row is y / 100 truncated towards zero, so up to 100 m above the top edge is row 0.
  const hex_ref_struct above = PointToHexRef(50, -25);
  EXPECT_TRUE(above.onMap);
  EXPECT_EQ(above.hexIndex, 0);
  UseMap(3, 6, 5);
  EXPECT_FALSE(PointToHexRef(50, -25).onMap);
}

TEST_F(LosPathTest, RayLengthsToARectanglesSides) {
  constexpr float pi = 3.14159265f;
  auto rad = [&](float degrees) { return degrees * pi / 180; };
  // A 100 m square around (50, 50); bearings counter-clockwise with y down.
  EXPECT_NEAR(RectExitDistance(0, 0, 100, 100, 50, 50, rad(0)), 50, 1e-3);
  EXPECT_NEAR(RectExitDistance(0, 0, 100, 100, 50, 50, rad(90)), 50, 1e-3);   // up
  EXPECT_NEAR(RectExitDistance(0, 0, 100, 100, 50, 50, rad(270)), 50, 1e-3);  // down
  EXPECT_NEAR(RectExitDistance(0, 0, 100, 100, 20, 70, rad(270)), 30, 1e-3);
  EXPECT_NEAR(RectExitDistance(0, 0, 100, 100, 20, 70, rad(180)), 20, 1e-3);
  // 30 degrees up from the right leaves through the right side: 50 / cos 30.
  EXPECT_NEAR(RectExitDistance(0, 0, 100, 100, 50, 50, rad(30)), 57.735f, 1e-2);
  // 60 degrees through the top: 50 / sin 60.
  EXPECT_NEAR(RectExitDistance(0, 0, 100, 100, 50, 50, rad(60)), 57.735f, 1e-2);
  // 200 degrees: left side, 50 / cos 20.
  EXPECT_NEAR(RectExitDistance(0, 0, 100, 100, 50, 50, rad(200)), 53.209f, 1e-2);
  // A point on the left side is first moved 1 m in.
  EXPECT_NEAR(RectExitDistance(0, 0, 100, 100, 0, 50, rad(180)), 1, 1e-3);
}

TEST_F(LosPathTest, TheEarthsCurvatureDropsTheGroundFrom100MetresOn) {
  EXPECT_EQ(EarthCurvatureDrop(0, 99), 0);
  EXPECT_EQ(EarthCurvatureDrop(0, 100), 0);
  // R (1 - cos(d / R)) is about d^2 / 2R for R = 6,371 km.
  EXPECT_EQ(EarthCurvatureDrop(0, 3000), 0);   // 0.71 m
  EXPECT_EQ(EarthCurvatureDrop(0, 4000), 1);   // 1.26 m
  EXPECT_EQ(EarthCurvatureDrop(0, 10000), 7);  // 7.85 m
  EXPECT_EQ(EarthCurvatureDrop(0, 20000), 31); // 31.39 m
}

TEST_F(LosPathTest, WithoutAnElevationLayerTheGroundIsMinusOneLessTheCurvature) {
  UseMap(1, 1, 150);
  const los_type_struct& r = Check(Hex(0, 0), Hex(0, 120));
  ASSERT_EQ(r.spacing, 25.0f);
  EXPECT_EQ(r.path[40].groundElev, -1.0f);
  EXPECT_EQ(r.path[43].groundElev, -1.0f);  // 75 m
  // 10 km beyond the spotter, at the centre of row 100.
  const lospath_struct& far = r.path[40 + 400];
  ASSERT_EQ(far.distance, 10000);
  EXPECT_EQ(far.y, 10050.0f);
  EXPECT_EQ(far.groundElev, -1.0f - 7.0f);
  // Behind the spotter the drop is by distance too: 1 km gives none.
  EXPECT_EQ(r.path[0].groundElev, -1.0f);
}

TEST_F(LosPathTest, GroundNearTheCentreIsTheHexsAndFurtherOutLeansTowardsTwoNeighbours) {
  layer_struct& elevations = AddLayer(LayerElevations);
  elevations.Elevations[size_t(Hex(0, 0))] = 12;
  elevations.Elevations[size_t(Hex(0, 2))] = 30;
  const los_type_struct& r = Check(Hex(0, 0), Hex(0, 4));
  EXPECT_EQ(r.path[40].groundElev, 12.0f);  // the spotter point at its hex's centre
  // In hex (0,2), centre y 250: 25 m off the centre keeps the hex's ground.
  EXPECT_EQ(r.path[47].groundElev, 30.0f);
  EXPECT_EQ(r.path[48].groundElev, 30.0f);
  EXPECT_EQ(r.path[49].groundElev, 30.0f);
  // At y 200, 50 m above the centre: towards the upper neighbour (0,1) at 0 and the
  // upper-left one, off the map, which stands in with the hex's own 30 m. The line from the
  // stand-in through the point meets the centre line to (0,1) a third of the way up (20 m),
  // and the point lies midway between there and the stand-in: 25 m.
  EXPECT_NEAR(r.path[46].groundElev, 25.0f, 0.01f);
  EXPECT_EQ(HexGroundPlusHeight(HexRefFromIndex(Hex(0, 2)), 4), 34);
  EXPECT_EQ(HexGroundPlusHeight(HexRefFromIndex(MapData.HexCount), 4), 3);
}

TEST_F(LosPathTest, TheGroundComesFromTheFirstElevationLayerInDrawingOrder) {
  // The hex read-out's elevation is the highest slot's; the ground under the line is the
  // layer drawn first, as everywhere else on the map.
  AddLayer(LayerElevations).Elevations[size_t(Hex(0, 0))] = 40;
  AddLayer(LayerElevations).Elevations[size_t(Hex(0, 0))] = 70;
  const los_type_struct& r = Check(Hex(0, 0), Hex(0, 2));
  EXPECT_EQ(r.path[40].groundElev, 40.0f);
  EXPECT_EQ(GameArrays.HexTypes[size_t(Hex(0, 0))].gameElevation, 70);
  std::swap(LayerDrawOrder[0], LayerDrawOrder[1]);
  EXPECT_EQ(Check(Hex(0, 0), Hex(0, 2)).path[40].groundElev, 70.0f);
}
}  // namespace
