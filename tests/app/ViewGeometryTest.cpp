// The view arithmetic: hit test per grid type, scroll steps, centring, zoom placement, margins.
#include "ViewGeometry.h"

#include <gtest/gtest.h>

namespace {
ViewGeometry Map(int columns, int rows, int grid, int pitchX, int pitchY, int cell, int width,
                 int height, int topLeft = 0) {
  ViewGeometry view;
  view.columns = columns;
  view.rows = rows;
  view.gridType = grid;
  view.pitchX = pitchX;
  view.pitchY = pitchY;
  view.cellSize = cell;
  view.viewWidth = width;
  view.viewHeight = height;
  view.topLeft = topLeft;
  return view;
}
}  // namespace

struct HitCase {
  const char* what;
  int grid;
  int topLeft;
  int x, y;
  int hex;
};

TEST(HexAtViewPixel, FollowsTheGridTypeTable) {
  // 10 x 10 map, pitch 30 x 26 on hex grids, cell 32; window 300 x 260.
  const HitCase cases[] = {
      {"vertical: first cell", 1, 0, 0, 0, 0},
      {"vertical: x moved 3 right lands in odd column 1, upper half: the row before", 1, 0, 27, 10, -1},
      {"vertical: odd column, upper half belongs to the row before", 1, 0, 40, 13, -1},
      {"vertical: odd column, lower half", 1, 0, 40, 14, 1},
      {"vertical: odd column, second row", 1, 0, 40, 13 + 26 + 1, 11},
      {"vertical: even column", 1, 0, 70, 30, 12},
      {"vertical: relative to the top-left hex", 1, 22, 0, 0, 22},
      {"horizontal: even row", 2, 0, 40, 5, 1},
      {"horizontal: odd row, left half pitch answers the previous column", 2, 0, 12, 30, -1},
      {"horizontal: odd row, just right of the half pitch", 2, 0, 13, 30, 10},
      {"horizontal: odd row, second column", 2, 0, 50, 30, 11},
      {"square: by cell size", 3, 0, 65, 65, 22},
  };
  for (const HitCase& c : cases) {
    const int pitchX = c.grid == 3 ? 32 : 30;
    const int pitchY = c.grid == 3 ? 32 : 26;
    const ViewGeometry view = Map(10, 10, c.grid, pitchX, pitchY, 32, 300, 260, c.topLeft);
    EXPECT_EQ(HexAtViewPixel(view, c.x, c.y), c.hex) << c.what;
  }
}

TEST(HexAtViewPixel, HorizontalOddRowTakesTheColumnBeforeInItsLeftHalfPitch) {
  const ViewGeometry view = Map(10, 10, 2, 30, 26, 32, 300, 260, 2);
  // Row 1 is odd: x + 3 <= 15 gives column col0 - 1 = 1.
  EXPECT_EQ(HexAtViewPixel(view, 10, 30), 11);
  // Beyond the half pitch: col0 + (x + 3 - 15) / 30 = 2.
  EXPECT_EQ(HexAtViewPixel(view, 20, 30), 12);
}

TEST(HexAtViewPixel, WindowEdgesAndNoMap) {
  const ViewGeometry view = Map(40, 40, 3, 30, 30, 30, 300, 200);
  EXPECT_EQ(HexAtViewPixel(view, 300, 10), 10);   // exactly on the right edge: tested as a hex
  EXPECT_EQ(HexAtViewPixel(view, 301, 10), -1);   // one pixel beyond
  EXPECT_EQ(HexAtViewPixel(view, 10, 201), -1);
  EXPECT_EQ(HexAtViewPixel(view, -1, 10), -1);
  ViewGeometry none = view;
  none.columns = 0;
  none.rows = 0;
  EXPECT_EQ(HexAtViewPixel(none, 10, 10), -1);
}

TEST(HexAtViewPixel, PointsPastTheMapAnswerNone) {
  const ViewGeometry view = Map(3, 3, 3, 30, 30, 30, 300, 300);
  EXPECT_EQ(HexAtViewPixel(view, 95, 10), -1);
  EXPECT_EQ(HexAtViewPixel(view, 10, 95), -1);
}

TEST(ViewScrolling, OddStepsOnHexGridsMoveOneMore) {
  const ViewGeometry hexes = Map(100, 100, 1, 30, 26, 32, 300, 260);
  EXPECT_EQ(ScrolledRight(hexes, 3), 4);
  const ViewGeometry squares = Map(100, 100, 3, 30, 30, 30, 300, 260);
  EXPECT_EQ(ScrolledRight(squares, 3), 3);
}

TEST(ViewScrolling, UpIsClampedToTheTopRowAndRefusedThere) {
  const ViewGeometry view = Map(20, 20, 1, 30, 26, 32, 300, 260, 4 * 20);
  EXPECT_EQ(ScrolledUp(view, 6), 0);
  const ViewGeometry top = Map(20, 20, 1, 30, 26, 32, 300, 260, 0);
  EXPECT_EQ(ScrolledUp(top, 6), -1);
}

TEST(ViewScrolling, RefusedAtTheEdges) {
  // 10 visible columns on a 10-column map: no scroll right; column 0: no scroll left.
  const ViewGeometry view = Map(10, 50, 3, 30, 30, 30, 300, 300);
  EXPECT_EQ(ScrolledRight(view, 1), -1);
  EXPECT_EQ(ScrolledLeft(view, 1), -1);
  const ViewGeometry bottom = Map(10, 20, 3, 30, 30, 30, 300, 300, 10 * 10);
  EXPECT_EQ(ScrolledDown(bottom, 1), -1);
}

TEST(ViewScrolling, RightAndDownNeverWrapIntoTheNextRow) {
  // Column 4 of 12 with 5 visible: a scroll by 20 stops at the last even column.
  const ViewGeometry view = Map(12, 12, 1, 30, 26, 32, 150, 130, 4);
  const int moved = ScrolledRight(view, 20);
  EXPECT_EQ(moved / 12, 0);
  EXPECT_EQ(moved % 12, 10);
  const ViewGeometry down = Map(12, 12, 1, 30, 26, 32, 150, 130, 2 * 12);
  const int lower = ScrolledDown(down, 40);
  EXPECT_EQ(lower % 12, 0);
  EXPECT_EQ(lower / 12, 10);
}

TEST(CentredTopLeft, LastHexOfATwentyByTwentyMap) {
  // A 10 x 8 hex window: column 12, row 14.
  const ViewGeometry view = Map(20, 20, 1, 30, 26, 32, 300, 8 * 26);
  EXPECT_EQ(CentredTopLeft(view, 399), 14 * 20 + 12);
}

TEST(CentredTopLeft, OddColumnsAndRowsAreRoundedUpAndNegativeClamped) {
  const ViewGeometry view = Map(40, 40, 3, 30, 30, 30, 300, 300);
  // Hex (col 16, row 16): c = 11, r = 11 -> 12, 12.
  EXPECT_EQ(CentredTopLeft(view, 16 * 40 + 16), 12 * 40 + 12);
  EXPECT_EQ(CentredTopLeft(view, 0), 0);
}

TEST(CentredTopLeft, HexesOffTheMapCentreOnTheFirstHex) {
  // 40 x 30 map, a view of 10 x 8 hexes.
  const ViewGeometry view = Map(40, 30, 1, 30, 26, 32, 300, 8 * 26);
  EXPECT_EQ(CentredTopLeft(view, 0), 0);
  EXPECT_EQ(CentredTopLeft(view, 40 * 30), 0);  // HexCount itself stands for no hex
  EXPECT_EQ(CentredTopLeft(view, 5000), 0);
  EXPECT_EQ(CentredTopLeft(view, -1), 0);
  EXPECT_EQ(CentredTopLeft(view, 15 * 40 + 20), 16 + 40 * 12);  // 15, 11 made even
  EXPECT_EQ(CentredTopLeft(view, 1199), 32 + 40 * 24);
}

TEST(StepsToShowHex, OvershootPlusOneOrCentre) {
  const ViewGeometry view = Map(100, 100, 3, 30, 30, 30, 300, 300);  // 10 x 10 visible
  // Three columns right of the view: overshoot 3, scroll by 4.
  const HexIntoViewSteps near = StepsToShowHex(view, 12);
  EXPECT_FALSE(near.centre);
  EXPECT_EQ(near.dx, 4);
  EXPECT_EQ(near.dy, 0);
  const HexIntoViewSteps inside = StepsToShowHex(view, 5 * 100 + 5);
  EXPECT_EQ(inside.dx, 0);
  EXPECT_EQ(inside.dy, 0);
  EXPECT_TRUE(StepsToShowHex(view, 50).centre);  // a whole screen away
}

TEST(ZoomedTopLeft, CentresOnTheSelectedHexAndKeepsZoomOutsInside) {
  const ViewGeometry view = Map(40, 40, 1, 30, 26, 32, 300, 260, 0);  // 10 x 10 visible
  // Selected hex 0 (the start value) moves the view to the top-left corner.
  EXPECT_EQ(ZoomedTopLeft(view, 0, true), 0);
  // Near the bottom-right corner a zoom out stays inside the map ...
  const int corner = 39 * 40 + 39;
  const int out = ZoomedTopLeft(view, corner, false);
  EXPECT_EQ(out % 40, 30);
  EXPECT_EQ(out / 40, 30);
  // ... and a zoom in may leave it partly outside.
  const int in = ZoomedTopLeft(view, corner, true);
  EXPECT_EQ(in % 40, 34);
  EXPECT_EQ(in / 40, 34);
}

TEST(ZoomedTopLeft, OffMapSelectionKeepsTheOldCentreAndEvenCorner) {
  const ViewGeometry view = Map(40, 40, 1, 30, 26, 32, 300, 260, 6 * 40 + 6);
  EXPECT_EQ(ZoomedTopLeft(view, -1, true), 6 * 40 + 6);
}

TEST(BufferMargins, NoneAtTheTopLeftCornerOneColumnInside) {
  int ox = -1;
  int oy = -1;
  EXPECT_EQ(BufferMarginsFor(Map(20, 20, 1, 30, 26, 32, 300, 260, 0), ox, oy), 0);
  EXPECT_EQ(ox, 0);
  EXPECT_EQ(oy, 0);
  EXPECT_EQ(BufferMarginsFor(Map(20, 20, 1, 30, 26, 32, 300, 260, 2), ox, oy), 2);
  EXPECT_EQ(ox, 30);
  EXPECT_EQ(oy, 0);
  EXPECT_EQ(BufferMarginsFor(Map(20, 20, 1, 30, 26, 32, 300, 260, 42), ox, oy), 3);
  EXPECT_EQ(oy, 26);
}

TEST(HexToBufferPixel, StaggerByAbsoluteColumnOrRow) {
  const ViewGeometry vertical = Map(20, 20, 1, 30, 26, 32, 300, 260, 0);
  int x = 0;
  int y = 0;
  EXPECT_EQ(HexToBufferPixelIn(vertical, 21, false, x, y), 1);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 26 + 13);
  HexToBufferPixelIn(vertical, 21, true, x, y);
  EXPECT_EQ(y, 26);
  const ViewGeometry horizontal = Map(20, 20, 2, 30, 26, 32, 300, 260, 0);
  HexToBufferPixelIn(horizontal, 20, false, x, y);
  EXPECT_EQ(x, 15);
  EXPECT_EQ(y, 26);
  HexToViewPixelIn(horizontal, 0, x, y, true);
  EXPECT_EQ(x, 16);
  EXPECT_EQ(y, 16);
  const ViewGeometry inside = Map(20, 20, 3, 30, 30, 30, 300, 260, 22);
  EXPECT_EQ(HexToBufferPixelIn(inside, 1, false, x, y), -1);
}

TEST(EdgeBandAt, BandsInOrderLeftRightTopBottom) {
  struct Case {
    int x, y;
    int band;
  };
  // Window from (100, 50) to (400, 250), band 10.
  const Case cases[] = {{100, 150, 4}, {110, 150, 4}, {111, 150, -1}, {390, 150, 6},
                        {400, 150, 6}, {401, 150, -1}, {200, 50, 8}, {200, 60, 8},
                        {200, 240, 2}, {200, 251, -1}, {105, 55, 4},  {99, 150, -1},
                        {200, 49, -1}, {250, 150, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(EdgeBandAt(100, 50, 400, 250, c.x, c.y, 10), c.band) << c.x << "," << c.y;
}
