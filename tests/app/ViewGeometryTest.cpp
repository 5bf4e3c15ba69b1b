// The view arithmetic: hit test per grid type, scroll steps, centring, zoom placement, margins.
#include "ViewGeometry.h"
#include "ZoomGeometry.h"

#include <QImage>
#include <vector>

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

// Pitches as the zoom geometry makes them for a cell of size c (trim: maps of the previous
// version, one pixel more off).
ViewGeometry DrawnMap(int grid, int c, bool trim, int width, int height, int topLeft) {
  int pX = c, pY = c;
  if (grid == 1) {
    pX = 4 * c / 5 - (trim ? 1 : 0);
    pY = c - (trim ? 2 : 1);
  } else if (grid == 2) {
    pX = c - (trim ? 2 : 0);
    pY = 4 * c / 5 - 1;
  }
  return Map(12, 12, grid, pX, pY, c, width, height, topLeft);
}

// Which hex's drawn shape covers each window pixel: the shape of each hex stamped where the
// renderer puts its cell. Hexes of a ring off the map around it are stamped too, as -1, so that
// a pixel an off-map hex shares with an edge hex is not counted as the edge hex's alone.
struct Stamped {
  std::vector<int> owner;   // the last hex stamped there; -1 off the map or none
  std::vector<int> covers;  // how many shapes cover the pixel
};
Stamped StampHexShapes(const ViewGeometry& view) {
  const int c = view.cellSize;
  QImage shape;
  DrawHexMask(c, view.gridType, shape);
  Stamped s;
  s.owner.assign(size_t(view.viewWidth) * size_t(view.viewHeight), -1);
  s.covers.assign(s.owner.size(), 0);
  for (int r = -1; r <= view.rows; ++r) {
    for (int col = -1; col <= view.columns; ++col) {
      const bool onMap = r >= 0 && r < view.rows && col >= 0 && col < view.columns;
      int x0 = (col - view.column(view.topLeft)) * view.pitchX;
      int y0 = (r - view.row(view.topLeft)) * view.pitchY;
      if (view.gridType == 1 && col % 2 != 0) y0 += view.pitchY / 2;
      if (view.gridType == 2 && r % 2 != 0) x0 += view.pitchX / 2;
      for (int v = 0; v < c; ++v) {
        for (int u = 0; u < c; ++u) {
          const int x = x0 + u, y = y0 + v;
          if (x < 0 || y < 0 || x >= view.viewWidth || y >= view.viewHeight) continue;
          if (qRed(shape.pixel(u, v)) != 0) continue;  // white: outside the shape
          const size_t i = size_t(y) * size_t(view.viewWidth) + size_t(x);
          s.owner[i] = onMap ? r * view.columns + col : -1;
          ++s.covers[i];
        }
      }
    }
  }
  return s;
}

// Every pixel that the drawn shape of exactly one hex covers names that hex, on each grid type,
// at several cell sizes (70 is a 100-pixel set at 70 %), with the view at the map's corner and
// scrolled.
TEST(HexAtViewPixel, NamesTheHexDrawnUnderEveryPixel) {
  for (int grid : {1, 2, 3}) {
    for (int c : {70, 32, 100, 13}) {
      for (bool trim : {false, true}) {
        for (int topLeft : {0, 2 * 12 + 2}) {
          if (grid == 3 && trim) continue;
          const ViewGeometry view = DrawnMap(grid, c, trim, 5 * c, 4 * c, topLeft);
          const Stamped drawn = StampHexShapes(view);
          int wrong = 0, checked = 0;
          for (int y = 0; y < view.viewHeight; ++y) {
            for (int x = 0; x < view.viewWidth; ++x) {
              const size_t i = size_t(y) * size_t(view.viewWidth) + size_t(x);
              if (drawn.covers[i] != 1) continue;  // shared outlines belong to either hex
              ++checked;
              const int named = HexAtViewPixel(view, x, y);
              if (named != drawn.owner[i] && ++wrong <= 3)
                ADD_FAILURE() << "grid " << grid << " cell " << c << " trim " << trim
                              << " top-left " << topLeft << ": pixel (" << x << ", " << y
                              << ") names " << named << ", drawn is " << drawn.owner[i];
            }
          }
          EXPECT_EQ(wrong, 0) << "grid " << grid << " cell " << c << " trim " << trim;
          EXPECT_GT(checked, view.viewWidth * view.viewHeight / 2);
        }
      }
    }
  }
}

TEST(HexAtViewPixel, ReadsTheHexUpToItsDrawnEdge) {
  // A 100-pixel vertical-hex set at 70 %: cell 70, pitches 56 x 69. Hex 0's right corner is at
  // x 69, y 35; the band from x 56 to 69 is shared by the slanted edges.
  const ViewGeometry view = DrawnMap(1, 70, false, 400, 300, 0);
  const struct {
    const char* what;
    int x, y, hex;
  } cases[] = {
      {"hex 0 at its middle, 12 pixels before its drawn corner", 57, 35, 0},
      {"hex 0 one pixel before its corner", 68, 35, 0},
      {"beyond hex 0's upper right edge: column 1, row above the map", 66, 4, -1},
      {"beyond hex 0's lower right edge: column 1, row 0", 66, 66, 1},
      {"top-left corner of the map is outside every hex", 2, 2, -1},
      {"hex 12 (row 1) under hex 0", 30, 80, 12},
  };
  for (const auto& c : cases) EXPECT_EQ(HexAtViewPixel(view, c.x, c.y), c.hex) << c.what;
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
  // Selected hex 0 (the start value) in view at the top-left corner keeps the view there.
  EXPECT_EQ(ZoomedTopLeft(view, view, 0, true), 0);
  // Near the bottom-right corner, in view, a zoom out stays inside the map ...
  ViewGeometry atCorner = view;
  atCorner.topLeft = 30 * 40 + 30;
  const int corner = 39 * 40 + 39;
  const int out = ZoomedTopLeft(atCorner, atCorner, corner, false);
  EXPECT_EQ(out % 40, 30);
  EXPECT_EQ(out / 40, 30);
  // ... and a zoom in may leave it partly outside.
  const int in = ZoomedTopLeft(atCorner, atCorner, corner, true);
  EXPECT_EQ(in % 40, 34);
  EXPECT_EQ(in / 40, 34);
}

TEST(ZoomedTopLeft, OffMapSelectionKeepsTheOldCentreAndEvenCorner) {
  const ViewGeometry view = Map(40, 40, 1, 30, 26, 32, 300, 260, 6 * 40 + 6);
  EXPECT_EQ(ZoomedTopLeft(view, view, -1, true), 6 * 40 + 6);
}

// What the player looks at stays in the middle of the window through zooms in and out; a
// selected hex takes the middle only while the player can see it.
TEST(ZoomedTopLeft, TheViewsCentreStaysTheCentreUnlessASelectedHexInSightTakesIt) {
  // 100 x 100 map, 20 x 20 hexes in the window at the pitch of 30 x 26, top-left (40, 30): the
  // centre is (50, 40).
  const ViewGeometry before = Map(100, 100, 1, 30, 26, 32, 600, 520, 30 * 100 + 40);
  ViewGeometry zoomedIn = before;  // pitches doubled: 10 x 10 in the window
  zoomedIn.pitchX = 60;
  zoomedIn.pitchY = 52;
  ViewGeometry zoomedOut = before;  // pitches halved: 40 x 40 in the window
  zoomedOut.pitchX = 15;
  zoomedOut.pitchY = 13;
  struct Case {
    const char* what;
    const ViewGeometry& after;
    int selected;
    bool zoomIn;
    int column, row;
  } const cases[] = {
      {"zoom in, hex 0 far out of sight", zoomedIn, 0, true, 44, 34},
      {"zoom out, hex 0 far out of sight", zoomedOut, 0, false, 30, 20},
      {"zoom in, nothing selected", zoomedIn, -1, true, 44, 34},
      {"zoom in, a hex in sight selected", zoomedIn, 35 * 100 + 44, true, 38, 30},
      {"zoom out, a hex in sight selected", zoomedOut, 35 * 100 + 44, false, 24, 14},
      {"zoom in, a hex just right of the window", zoomedIn, 35 * 100 + 60, true, 44, 34},
      {"zoom in, a hex just below the window", zoomedIn, 50 * 100 + 45, true, 44, 34},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int topLeft = ZoomedTopLeft(before, c.after, c.selected, c.zoomIn);
    EXPECT_EQ(topLeft % 100, c.column);
    EXPECT_EQ(topLeft / 100, c.row);
  }
  // The middle of a map narrower than the window is the map's middle, not the window's.
  const ViewGeometry whole = Map(12, 10, 1, 30, 26, 32, 600, 520, 0);  // 20 x 20 in the window
  ViewGeometry closer = whole;
  closer.pitchX = 120;  // 5 x 5
  closer.pitchY = 104;
  const int topLeft = ZoomedTopLeft(whole, closer, -1, true);
  EXPECT_EQ(topLeft % 12, 4);  // centre (6, 5) less 2, made even
  EXPECT_EQ(topLeft / 12, 2);
}

// Zooms there and back come back to the view they started from, whatever each step rounds,
// and every step keeps the middle of the view within that rounding.
TEST(ZoomedTopLeft, ZoomsThereAndBackReturnToTheViewTheyStartedFrom) {
  constexpr int columns = 60, rows = 50;
  // The view of a 60 x 50 map at a zoom, in a window of 1486 x 666 pixels.
  const auto at = [](int percent, int column, int row) {
    return Map(columns, rows, 1, 48 * percent / 100, 42 * percent / 100, 56 * percent / 100, 1486,
               666, row * columns + column);
  };
  struct Case {
    const char* what;
    int column, row;  // the top-left the zooms start from
    std::vector<int> percents;
    int selected;
  } const cases[] = {
      {"170, 190, 150, 170", 10, 8, {170, 190, 150, 170}, -1},
      {"170 by tens up to 200, down to 100 and back", 12, 10,
       {170, 180, 190, 200, 190, 180, 170, 160, 150, 140, 130, 120, 110, 100, 110, 120, 130, 140, 150, 160, 170}, -1},
      {"100 down to 40 and back", 20, 16, {100, 80, 60, 40, 60, 80, 100}, -1},
      {"past the bottom-right corner: the zoom out is pushed back inside", 44, 40, {170, 150, 130, 150, 170}, -1},
      {"hex 0 selected, out of sight all the way", 10, 8, {170, 190, 150, 170}, 0},
      {"a selected hex that comes into sight only as the view widens", 20, 20, {170, 100, 170},
       18 * columns + 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZoomCentre centre;
    ViewGeometry view = at(c.percents.front(), c.column, c.row);
    const int middleColumn = c.column + view.visibleColumns() / 2;
    const int middleRow = c.row + view.visibleRows() / 2;
    for (size_t i = 1; i < c.percents.size(); ++i) {
      SCOPED_TRACE(c.percents[i]);
      const ViewGeometry after = at(c.percents[i], 0, 0);
      const bool zoomIn = c.percents[i] > c.percents[i - 1];
      const int topLeft = ZoomedTopLeft(view, after, c.selected, zoomIn, &centre);
      // Unless a zoom out pushed the view back inside the map, the middle stays within the
      // rounding of the corner to an even column and row.
      const int column = middleColumn - after.visibleColumns() / 2;
      const int row = middleRow - after.visibleRows() / 2;
      if (c.selected < 0 && column >= 0 && row >= 0 &&
          (zoomIn || (column + after.visibleColumns() <= columns && row + after.visibleRows() <= rows))) {
        EXPECT_EQ(after.column(topLeft), column - column % 2);
        EXPECT_EQ(after.row(topLeft), row - row % 2);
      }
      view = after;
      view.topLeft = topLeft;
    }
    EXPECT_EQ(view.column(view.topLeft), c.column);
    EXPECT_EQ(view.row(view.topLeft), c.row);
  }
}

// A zoom that brings every column (row) of the map into the window starts it at the first:
// with the scroll bar off, a map cut off before the view could never be scrolled back.
TEST(ZoomedTopLeft, AZoomThatHoldsEveryColumnOrRowStartsAtTheFirst) {
  // 40 x 30 map, 10 x 10 hexes in the window, looking at its bottom-right: the middle (35, 25).
  const ViewGeometry before = Map(40, 30, 1, 30, 26, 32, 300, 260, 20 * 40 + 30);
  struct Case {
    const char* what;
    int pitchX, pitchY;  // after the zoom
    int column, row;
  } const cases[] = {
      {"the whole map in the window", 7, 6, 0, 0},        // 42 x 43 hexes
      {"every column, not every row", 7, 26, 0, 20},      // 42 x 10
      {"every row, not every column", 30, 6, 30, 0},      // 10 x 43
      {"neither: the view stays past the edge", 15, 13, 24, 14},  // 20 x 20
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewGeometry after = before;
    after.pitchX = c.pitchX;
    after.pitchY = c.pitchY;
    // A typed or listed zoom counts as a zoom in, whichever way it goes.
    ZoomCentre centre;
    for (ZoomCentre* carried : {static_cast<ZoomCentre*>(nullptr), &centre}) {
      const int topLeft = ZoomedTopLeft(before, after, -1, true, carried);
      EXPECT_EQ(after.column(topLeft), c.column);
      EXPECT_EQ(after.row(topLeft), c.row);
    }
  }
  // A zoom step out to the whole map starts it at its corner too.
  ViewGeometry whole = before;
  whole.pitchX = 7;
  whole.pitchY = 6;
  EXPECT_EQ(ZoomedTopLeft(before, whole, -1, false), 0);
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
