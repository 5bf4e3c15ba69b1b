/*
 * Checks the arithmetic that links cell indices, neighbours, keypad directions, angles and map
 * points on three grids: 1 for vertical hexes, 2 for horizontal hexes and 3 for squares. Cells are
 * numbered row by row, so index = row * columns + column, and the parity of a column or row
 * decides how hex neighbours are offset. The functions read the shared map size and grid, so
 * SetMapSize must come before any call that depends on them. Many tests run tables of cases, and
 * others check that two functions undo each other on every cell. Grid 0 stands for no known grid
 * and has results of its own.
 */
#include "HexGeometry.h"
#include "MapModelFixture.h"

#include <algorithm>
#include <limits>
#include <numbers>
#include <vector>

namespace {
using Ints = std::vector<int>;

// Starts from an empty list on purpose: with grid 0 the entries already in the list affect the
// result, as the last test shows.
Ints Neighbours(int hex) {
  DynamicArray<int> list;
  GetHexNeighbours(hex, list);
  return list;
}

class HexGeometryTest : public MapModelTest {};
}  // namespace

TEST_F(HexGeometryTest, NeighboursOfCornerAndEdgeCells) {
  struct Case {
    int grid, columns, rows, hex;
    // One entry per direction in a fixed order, six for hexes and eight for squares. A missing
    // neighbour keeps its place as -1, so a position always means the same direction.
    Ints expected;
  };
  // Indices that follow each other need not touch: on the 10-wide vertical grid the north-east
  // step from 9 would be 10, the first cell of the next row, and must come out as -1.
  const std::vector<Case> cases = {
      // Vertical hexes: N NE SE S SW NW.
      {1, 10, 10, 0, {-1, -1, 1, 10, -1, -1}},
      {1, 10, 10, 1, {-1, 2, 12, 11, 10, 0}},
      {1, 10, 10, 9, {-1, -1, -1, 19, 18, 8}},
      {1, 10, 10, 90, {80, 81, 91, -1, -1, -1}},  // south would be 100 = hex count
      {1, 10, 10, 98, {88, 89, 99, -1, 97, 87}},
      {1, 10, 10, 99, {89, -1, -1, -1, -1, 98}},
      {1, 10, 10, 55, {45, 56, 66, 65, 64, 54}},
      {1, 3, 2, 2, {-1, -1, -1, 5, 1, -1}},
      // Horizontal hexes: NE E SE SW W NW.
      {2, 10, 10, 0, {-1, 1, 10, -1, -1, -1}},
      {2, 10, 10, 9, {-1, -1, 19, 18, 8, -1}},
      {2, 10, 10, 19, {-1, -1, -1, 29, 18, 9}},
      {2, 10, 10, 90, {81, 91, -1, -1, -1, 80}},
      {2, 10, 10, 99, {-1, -1, -1, -1, 98, 89}},
      {2, 10, 10, 44, {34, 45, 54, 53, 43, 33}},
      // Squares: N NE E SE S SW W NW.
      {3, 10, 10, 0, {-1, -1, 1, 11, 10, -1, -1, -1}},
      {3, 10, 10, 9, {-1, -1, -1, -1, 19, 18, 8, -1}},
      {3, 10, 10, 99, {89, -1, -1, -1, -1, -1, 98, 88}},
      {3, 10, 10, 55, {45, 46, 56, 66, 65, 64, 54, 44}},
  };
  for (const Case& c : cases) {
    SetMapSize(c.grid, c.columns, c.rows);
    EXPECT_EQ(Neighbours(c.hex), c.expected) << "grid " << c.grid << " hex " << c.hex;
  }
}

TEST_F(HexGeometryTest, NeighbourListsAreSymmetricAndMatchDirections) {
  // On every cell of a small odd-sized map: b neighbours a exactly when a neighbours b, and
  // the direction between them steps from one to the other.
  for (int grid = 1; grid <= 3; ++grid) {
    // Small enough to try every cell, and 7 columns by 5 rows end on an even column and row,
    // unlike the 10 by 10 maps elsewhere.
    SetMapSize(grid, 7, 5);
    for (int a = 0; a < MapData.HexCount; ++a) {
      for (int b : Neighbours(a)) {
        if (b < 0) continue;
        const Ints back = Neighbours(b);
        EXPECT_NE(std::find(back.begin(), back.end(), a), back.end()) << grid << ": " << a << "-" << b;
        const int d = GetDirectionBetweenHexes(a, b);
        // Must be above 0, since 0 means the same cell and -1 means the cells do not touch.
        EXPECT_GT(d, 0) << grid << ": " << a << "-" << b;
        EXPECT_EQ(GetNeighbourInDirection(a, d), b) << grid << ": " << a << " dir " << d;
        int position = -2;
        EXPECT_TRUE(FindNeighbourPosition(a, b, position));
        EXPECT_EQ(Neighbours(a)[size_t(position)], b);
      }
    }
  }
}

TEST_F(HexGeometryTest, FindNeighbourPositionRejectsNonNeighbours) {
  SetMapSize(1, 10, 10);
  // Starts at a valid position, so the -1 expected next proves that a failed search overwrites it.
  int position = 5;
  EXPECT_FALSE(FindNeighbourPosition(0, 2, position));
  EXPECT_EQ(position, -1);
  EXPECT_FALSE(FindNeighbourPosition(0, -1, position));  // a missing neighbour is not a match
  EXPECT_TRUE(FindNeighbourPosition(1, 0, position));
  // Cell 0 lies north-west of cell 1, the last of the six places.
  EXPECT_EQ(position, 5);
}

// Directions follow the number keypad: 8 is up, 2 down, 4 left, 6 right, and the odd corners are
// diagonals. A direction the grid lacks returns the cell itself, such as 6 on vertical hexes. The
// step does not look at map edges, so a caller has to check for itself that the result is in range
// and did not wrap into another row.
TEST_F(HexGeometryTest, StepInKeypadDirections) {
  struct Case {
    int grid, hex, direction, expected;
  };
  const std::vector<Case> cases = {
      // Vertical, odd column 1 row 1 (hex 11) and even column 2 row 1 (hex 12).
      {1, 11, 8, 1}, {1, 11, 9, 12}, {1, 11, 3, 22}, {1, 11, 2, 21}, {1, 11, 1, 20}, {1, 11, 7, 10},
      {1, 11, 6, 11}, {1, 11, 4, 11}, {1, 11, 5, 11}, {1, 11, 0, 11},
      {1, 12, 9, 3}, {1, 12, 3, 13}, {1, 12, 1, 11}, {1, 12, 7, 1},
      // Horizontal, odd row 1 (hex 11) and even row 2 (hex 21).
      {2, 11, 9, 2}, {2, 11, 6, 12}, {2, 11, 3, 22}, {2, 11, 1, 21}, {2, 11, 4, 10}, {2, 11, 7, 1},
      {2, 11, 8, 11}, {2, 11, 2, 11},
      {2, 21, 9, 11}, {2, 21, 3, 31}, {2, 21, 1, 30}, {2, 21, 7, 10},
      // Squares, including the unchecked steps off the edges.
      {3, 55, 8, 45}, {3, 55, 9, 46}, {3, 55, 6, 56}, {3, 55, 3, 66}, {3, 55, 2, 65},
      {3, 55, 1, 64}, {3, 55, 4, 54}, {3, 55, 7, 44},
      {3, 10, 4, 9},   // west from column 0: the last cell of the row above
      {3, 3, 8, -7},   // north from row 0: a negative index
      {3, 55, 10, -1}, {3, 55, -1, -1},
  };
  for (const Case& c : cases) {
    SetMapSize(c.grid, 10, 10);
    EXPECT_EQ(GetNeighbourInDirection(c.hex, c.direction), c.expected)
        << "grid " << c.grid << " hex " << c.hex << " dir " << c.direction;
  }
}

TEST_F(HexGeometryTest, DirectionBetweenHexes) {
  SetMapSize(1, 10, 10);
  EXPECT_EQ(GetDirectionBetweenHexes(11, 11), 0);
  EXPECT_EQ(GetDirectionBetweenHexes(11, 12), 9);
  // Opposite keypad directions add up to 10, so the way back from 9 is 1.
  EXPECT_EQ(GetDirectionBetweenHexes(12, 11), 1);
  EXPECT_EQ(GetDirectionBetweenHexes(11, 13), -1);
  SetMapSize(2, 10, 10);
  EXPECT_EQ(GetDirectionBetweenHexes(21, 10), 7);
  EXPECT_EQ(GetDirectionBetweenHexes(21, 22), 6);
  SetMapSize(0, 10, 10);
  EXPECT_EQ(GetDirectionBetweenHexes(11, 12), -1);
}

// Vertical columns are 80 apart and rows 100, with odd columns 50 lower. Hex 11 is column 1, row
// 1: x = 40 + 80 = 120 and y = 50 + 100 + 50 = 200. Horizontal hexes swap the two axes.
TEST_F(HexGeometryTest, CentresInMapUnits) {
  struct Case {
    int grid, hex;
    float x, y;
  };
  const std::vector<Case> cases = {
      {1, 0, 40, 50},  {1, 11, 120, 200}, {1, 12, 200, 150},
      {2, 0, 50, 40},  {2, 11, 200, 120}, {2, 22, 250, 200},
      {3, 0, 50, 50},  {3, 11, 150, 150}, {0, 11, 0, 0},
  };
  for (const Case& c : cases) {
    SetMapSize(c.grid, 10, 10);
    // Starting at -1 shows that both outputs are written even for grid 0, where the centre is (0,
    // 0).
    float x = -1, y = -1;
    GetHexCentre(c.hex, x, y);
    EXPECT_FLOAT_EQ(x, c.x) << c.grid << "/" << c.hex;
    EXPECT_FLOAT_EQ(y, c.y) << c.grid << "/" << c.hex;
    int ix = -1, iy = -1;
    GetHexCentrePoint(c.hex, ix, iy);
    EXPECT_EQ(ix, int(c.x));
    EXPECT_EQ(iy, int(c.y));
  }
}

// Angles run anticlockwise from east, while y grows downwards: a point with smaller y lies at 90
// degrees. Two equal points give 0.
TEST_F(HexGeometryTest, BearingsAndAngles) {
  EXPECT_FLOAT_EQ(GetBearingBetweenPoints(0, 0, 0, 0), 0);
  EXPECT_FLOAT_EQ(GetBearingBetweenPoints(0, 0, 10, 0), 0);
  EXPECT_FLOAT_EQ(GetBearingBetweenPoints(0, 0, 0, -10), 90);
  EXPECT_FLOAT_EQ(GetBearingBetweenPoints(0, 0, -10, 0), 180);
  EXPECT_FLOAT_EQ(GetBearingBetweenPoints(0, 0, 0, 10), 270);
  EXPECT_NEAR(GetBearingBetweenPoints(0, 0, 10, -10), 45, 1e-4);
  EXPECT_NEAR(GetBearingBetweenPoints(0, 0, 10, 10), 315, 1e-4);
  EXPECT_NEAR(GetBearingBetweenPoints(0, 0, -10, 10), 225, 1e-4);
  // The true angle is about 0.00000006 degrees below a full turn, which a float rounds to 360. The
  // result must still stay in the range from 0 up to but not including 360.
  const float tiny = GetBearingBetweenPoints(0, 0, 1e6f, 1e-3f);
  EXPECT_GE(tiny, 0);
  EXPECT_LT(tiny, 360);
  // The y argument comes first. Plain atan2 gives -pi/2 here, and a full turn is added to make it
  // positive.
  EXPECT_NEAR(NormalisedAtan2(-1, 0), 3 * std::numbers::pi / 2, 1e-12);

  SetMapSize(1, 10, 10);
  EXPECT_FLOAT_EQ(GetAngleBetweenHexes(11, 1), 90);
  EXPECT_FLOAT_EQ(GetAngleBetweenHexes(11, 11), 0);
  EXPECT_FLOAT_EQ(GetAngleBetweenHexes(11, 12), 32);  // (80, -50): 32.005 degrees, truncated
  EXPECT_EQ(AngleToDirection(11, 12), 9);
  EXPECT_EQ(AngleToDirection(11, 21), 2);
}

// On vertical hexes the sectors are 60 degrees wide and start at 0. On horizontal hexes and
// squares direction 6 is centred on 0 and wraps round, so 331 and 29 both give 6 on grid 2. There
// the border angles 330 and, for squares, 338 still belong to direction 3.
TEST_F(HexGeometryTest, AngleSectorsAtTheirBorders) {
  struct Case {
    int grid, angle, direction;
  };
  const std::vector<Case> cases = {
      {1, 0, 9},   {1, 59, 9},  {1, 60, 8},  {1, 119, 8}, {1, 120, 7}, {1, 180, 1},
      {1, 239, 1}, {1, 240, 2}, {1, 299, 2}, {1, 300, 3}, {1, 359, 3},
      {2, 29, 6},  {2, 30, 9},  {2, 89, 9},  {2, 90, 7},  {2, 150, 4}, {2, 210, 1},
      {2, 270, 3}, {2, 330, 3}, {2, 331, 6},
      {3, 22, 6},  {3, 23, 9},  {3, 68, 8},  {3, 113, 7}, {3, 158, 4}, {3, 203, 1},
      {3, 248, 2}, {3, 293, 3}, {3, 338, 3}, {3, 339, 6},
      {0, 45, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DirectionForAngle(c.grid, c.angle), c.direction) << c.grid << " at " << c.angle;
}

TEST_F(HexGeometryTest, StraightWalkStopsPastEightCells) {
  SetMapSize(1, 10, 10);
  DynamicArray<int> path;
  // The path includes both the start and the target, so eight cells is the longest walk. Going on
  // to 82 would need a ninth: the result is 0 and the list left from this call is emptied.
  EXPECT_EQ(StepPathTowardHex(2, 72, path), 8);
  EXPECT_EQ(path, (Ints{2, 12, 22, 32, 42, 52, 62, 72}));
  EXPECT_EQ(StepPathTowardHex(2, 82, path), 0);
  EXPECT_TRUE(path.empty());
  SetMapSize(3, 10, 10);
  EXPECT_EQ(StepPathTowardHex(0, 33, path), 4);
  EXPECT_EQ(path, (Ints{0, 11, 22, 33}));
}

// Each cell counts as a rectangle with its lower borders inside and its upper ones outside. For
// {1, 80, 150}, x / 80 gives column 1, which is odd, so y loses 50 and 100 / 100 gives row 1: cell
// 11. At (85, 40) y becomes -10, off the map. Small negatives such as -0.1 must not be cut to row
// 0, and huge or non-number values need rejecting before conversion, as casting them to int is
// undefined.
TEST_F(HexGeometryTest, PointToCellOnBordersAndEdges) {
  struct Case {
    int grid;
    float x, y;
    int expected;  // 100 = off the 10 x 10 map
  };
  const std::vector<Case> cases = {
      // Vertical hexes: columns 80 wide, odd columns 50 lower.
      {1, 0, 0, 0}, {1, 79.9f, 99.9f, 0}, {1, 0, 100, 10}, {1, 80, 50, 1}, {1, 80, 149.9f, 1},
      {1, 80, 150, 11}, {1, 85, 40, 100}, {1, 80, 0, 100}, {1, -10, 20, 100}, {1, 0, -0.1f, 100},
      {1, 799.9f, 1049.9f, 99}, {1, 799.9f, 1050, 100}, {1, 719.9f, 999.9f, 98},
      {1, 800, 10, 100}, {1, 0, 1000, 100},
      // Horizontal hexes: rows 80 tall, odd rows 50 to the right.
      {2, 0, 0, 0}, {2, 99.9f, 79.9f, 0}, {2, 100, 0, 1}, {2, 0, 80, 100}, {2, 50, 80, 10},
      {2, 149.9f, 80, 10}, {2, 150, 80, 11}, {2, 1049.9f, 80, 19}, {2, 1050, 80, 100},
      {2, 999.9f, 0, 9}, {2, 0, 799.9f, 100}, {2, 50, 799.9f, 90}, {2, 0, 800, 100},
      // Squares.
      {3, 0, 0, 0}, {3, 99.99f, 99.99f, 0}, {3, 100, 100, 11}, {3, 999.9f, 999.9f, 99},
      {3, 1000, 0, 100}, {3, 0, 1000, 100}, {3, -0.01f, 50, 100}, {3, 50, -0.01f, 100},
      // No grid: always off the map.
      {0, 50, 50, 100},
      // Coordinates far beyond any map, or not numbers at all.
      {1, 3e30f, 50, 100}, {2, -3e30f, 50, 100}, {3, 50, 3e30f, 100},
      {1, std::numeric_limits<float>::quiet_NaN(), 50, 100},
      {3, 50, std::numeric_limits<float>::infinity(), 100},
  };
  for (const Case& c : cases) {
    SetMapSize(c.grid, 10, 10);
    EXPECT_EQ(PointToHex(c.x, c.y), c.expected) << "grid " << c.grid << " (" << c.x << ", " << c.y << ")";
  }
}

// Centre and lookup must be inverses on every cell, for odd and even columns and rows alike.
TEST_F(HexGeometryTest, PointToCellFindsEveryCentre) {
  for (int grid = 1; grid <= 3; ++grid) {
    SetMapSize(grid, 9, 7);
    for (int hex = 0; hex < MapData.HexCount; ++hex) {
      float x, y;
      GetHexCentre(hex, x, y);
      EXPECT_EQ(PointToHex(x, y), hex) << grid;
    }
  }
}

TEST_F(HexGeometryTest, DistancesAndOffsets) {
  EXPECT_FLOAT_EQ(GetPointDistance(0, 0, 3, 4), 5);
  EXPECT_FLOAT_EQ(GetPointDistance(0, 0, 0, -7), 7);
  EXPECT_FLOAT_EQ(GetPointDistance(-2, 5, 4, 5), 6);

  SetMapSize(3, 10, 10);
  EXPECT_EQ(GetHexGridDistance(11, 11), 0);
  EXPECT_EQ(GetHexGridDistance(0, 11), 2);  // one column and one row apart
  EXPECT_EQ(GetHexGridDistance(0, 2), 2);
  // Neither the sum, 7, nor the larger part, 4.
  EXPECT_EQ(GetHexGridDistance(0, 34), 5);  // 4 columns and 3 rows
  EXPECT_EQ(GetHexGridDistance(34, 0), 5);

  struct Case {
    float angle;
    int px, py;
  };
  // The result is rounded to the nearest unit: at 45 degrees the shift is 7.07, so y = 92.93
  // becomes 93.
  for (const Case& c : {Case{0, 110, 100}, Case{90, 100, 90}, Case{180, 90, 100},
                        Case{270, 100, 110}, Case{45, 107, 93}, Case{315, 107, 107}}) {
    int px = 0, py = 0;
    OffsetPointByAngle(100, 100, c.angle, 10, px, py);
    EXPECT_EQ(px, c.px) << c.angle;
    EXPECT_EQ(py, c.py) << c.angle;
  }
}

// The point is written only when the segments meet. Parallel segments count as not meeting, even
// when they overlap, while touching at an end point counts.
TEST_F(HexGeometryTest, SegmentCrossings) {
  QPoint p(-1, -1);
  EXPECT_TRUE(SegmentsIntersect(0, 0, 10, 10, 0, 10, 10, 0, p));
  EXPECT_EQ(p, QPoint(5, 5));
  p = QPoint(-1, -1);
  EXPECT_FALSE(SegmentsIntersect(0, 0, 10, 0, 5, 0, 15, 0, p));  // collinear and overlapping
  EXPECT_EQ(p, QPoint(-1, -1));
  EXPECT_FALSE(SegmentsIntersect(0, 0, 0, 10, 5, 0, 5, 10, p));  // two vertical segments
  EXPECT_EQ(p, QPoint(-1, -1));
  // A vertical segment has no finite slope, so it is tried as the first and as the second
  // argument.
  EXPECT_TRUE(SegmentsIntersect(5, 0, 5, 10, 0, 0, 10, 10, p));
  EXPECT_EQ(p, QPoint(5, 5));
  EXPECT_TRUE(SegmentsIntersect(0, 0, 10, 10, 5, 0, 5, 10, p));
  EXPECT_EQ(p, QPoint(5, 5));
  EXPECT_FALSE(SegmentsIntersect(0, 0, 1, 1, 0, 10, 10, 0, p));  // lines meet outside
  EXPECT_EQ(p, QPoint(5, 5));
  EXPECT_TRUE(SegmentsIntersect(0, 0, 10, 0, 10, -5, 10, 5, p));  // touching an end point
  EXPECT_EQ(p, QPoint(10, 0));
}

TEST_F(HexGeometryTest, Rounding) {
  EXPECT_EQ(RoundHalfUp(2.5f), 3);
  EXPECT_EQ(RoundHalfUp(2.49f), 2);
  EXPECT_EQ(RoundHalfUp(-2.5f), -2);
  // Negative values are drawn towards zero: -2.7 gives -2, not -3.
  EXPECT_EQ(RoundHalfUp(-2.7f), -2);
  // The second argument is the fraction from which a value goes up: 0.3 reaches 0.25, 0.2 does
  // not.
  EXPECT_FLOAT_EQ(RoundAtFraction(1.3f, 0.25f), 2);
  EXPECT_FLOAT_EQ(RoundAtFraction(1.2f, 0.25f), 1);
}

// The letters have no zero digit, so after Z (25) comes AA (26). Two letters end at 26 + 26 * 26 -
// 1 = 701, and 702 is AAA. The empty string and -1 map to each other.
TEST_F(HexGeometryTest, ColumnLetters) {
  struct Case {
    int index;
    const char* letters;
  };
  for (const Case& c : {Case{0, "A"}, Case{25, "Z"}, Case{26, "AA"}, Case{51, "AZ"}, Case{52, "BA"},
                        Case{701, "ZZ"}, Case{702, "AAA"}, Case{-1, ""}}) {
    EXPECT_EQ(ColumnIndexToLetters(c.index), QString::fromLatin1(c.letters));
    EXPECT_EQ(ColumnLettersToIndex(QString::fromLatin1(c.letters)), c.index);
  }
  // Four letters begin at 18278, so the range covers names of one to four letters.
  for (int i = 0; i < 20000; ++i) ASSERT_EQ(ColumnLettersToIndex(ColumnIndexToLetters(i)), i);
  char buffer[8];
  ColumnIndexToLetters(702, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "AAA");
  // Two bytes leave room for one letter and the closing zero, and it is the leading letter that is
  // kept.
  ColumnIndexToLetters(702, buffer, 2);
  EXPECT_STREQ(buffer, "A");  // never past the buffer
  EXPECT_EQ(ColumnLettersToIndex(QStringLiteral("ZZZZZZZZZZZZ")), -1);  // too long to be a column
}

TEST_F(HexGeometryTest, ScrollPositionFollowsTopLeftHex) {
  SetMapSize(1, 10, 10);
  ViewTopLeftHex = 23;
  SyncScrollFromTopLeftHex();
  // Column 23 % 10 and row 23 / 10, in cells rather than map units.
  EXPECT_EQ(ScrollPosition, QPoint(3, 2));
}

// Unequal sides show that the row comes from dividing by the 50 columns, not by the 2 rows.
TEST_F(HexGeometryTest, IndexRowsAndColumns) {
  SetMapSize(3, 50, 2);
  float x, y;
  GetHexCentre(50, x, y);  // the 51st cell starts row 1
  EXPECT_FLOAT_EQ(x, 50);
  EXPECT_FLOAT_EQ(y, 150);
  EXPECT_EQ(PointToHex(49 * 100 + 1, 99), 49);
  EXPECT_EQ(PointToHex(1, 100), 50);
}

TEST_F(HexGeometryTest, UnknownGridOnlyChecksTheRange) {
  SetMapSize(0, 10, 10);
  // With grid 0 the list is neither cleared nor refilled: its entries are only filtered, and its
  // length stays 5. Here -3 and 100 fall outside cells 0 to 99, and 12 is the one entry that
  // survives.
  DynamicArray<int> list{5, -3, 100, 9, 12};
  GetHexNeighbours(11, list);
  EXPECT_EQ(list, (Ints{-1, -1, -1, -1, 12}));  // 5 and 9 lie more than one column away
  int position = 0;
  EXPECT_FALSE(FindNeighbourPosition(11, 12, position));
  // Both centres are (0, 0) on this grid, so the angle is 0, and grid 0 gives direction 0.
  EXPECT_EQ(AngleToDirection(11, 12), 0);
}
