// Which hex side the pointer picks inside a hex's box, on each grid type, near corners and
// edges, and at the map's borders where the owner would lie off the map.
#include "HexSidePick.h"

#include <gtest/gtest.h>

namespace {
struct PickCase {
  const char* what;
  int gridType;
  int h;
  int dx;
  int dy;
  int owner;
  int bit;
};

// A 10 x 8 map, pitches 40 x 40 (so the bands are: top dy <= 13, bottom dy >= 26, left
// dx <= 13, right dx >= 26; the hex edge strip is dx <= 9 (vertical) / dy <= 9 (horizontal);
// squares' sixth is 6).
constexpr int Columns = 10;
constexpr int Rows = 8;
constexpr int P = 40;

const PickCase Cases[] = {
    // Vertical hexes.
    {"vertical: top third away from the left edge", 1, 23, 20, 5, 23, 4},
    {"vertical: bottom third gives the hex below's north side", 1, 23, 20, 30, 33, 4},
    {"vertical: left edge upper half", 1, 23, 3, 10, 23, 2},
    {"vertical: left edge lower half", 1, 23, 3, 25, 23, 1},
    {"vertical: left edge right at the top corner", 1, 23, 9, 0, 23, 2},
    {"vertical: just right of the edge strip in the top band", 1, 23, 10, 0, 23, 4},
    {"vertical: the middle picks nothing", 1, 23, 20, 20, -1, 0},
    {"vertical: bottom band of the last row has no owner", 1, 75, 20, 30, -1, 0},
    // Horizontal hexes.
    {"horizontal: top edge left half", 2, 23, 10, 3, 23, 32},
    {"horizontal: top edge right half on an odd row", 2, 13, 30, 3, 4, 8},
    {"horizontal: top edge right half on an even row", 2, 23, 30, 3, 13, 8},
    {"horizontal: left third below the top strip", 2, 23, 5, 20, 23, 16},
    {"horizontal: right third below the top strip", 2, 23, 30, 20, 24, 16},
    {"horizontal: right third in the last column has no owner", 2, 29, 30, 20, -1, 0},
    {"horizontal: upper right of the top row has no owner", 2, 3, 30, 3, -1, 0},
    {"horizontal: upper right of an odd row's last hex has no owner", 2, 19, 30, 3, -1, 0},
    {"horizontal: the middle picks nothing", 2, 23, 20, 20, -1, 0},
    // Squares.
    {"squares: top third centred", 3, 23, 20, 5, 23, 128},
    {"squares: bottom third centred gives the cell below", 3, 23, 20, 30, 33, 128},
    {"squares: left sixth", 3, 23, 3, 20, 23, 64},
    {"squares: right sixth gives the cell to the right", 3, 23, 36, 20, 24, 64},
    {"squares: top-left corner belongs to the west side", 3, 23, 2, 2, 23, 64},
    {"squares: right sixth of the last column has no owner", 3, 29, 36, 20, -1, 0},
    {"squares: bottom of the last row has no owner", 3, 75, 20, 30, -1, 0},
    {"squares: the middle picks nothing", 3, 23, 20, 20, -1, 0},
};
}  // namespace

TEST(HexSidePick, PointerRegionsPickTheirSide) {
  for (const PickCase& c : Cases) {
    SCOPED_TRACE(c.what);
    const HexSidePick pick = PickHexSide(c.gridType, Columns, Rows, c.h, c.dx, c.dy, P, P);
    EXPECT_TRUE(pick.changedAllowed);
    EXPECT_EQ(pick.owner, c.owner);
    EXPECT_EQ(pick.bit, c.bit);
  }
}

TEST(HexSidePick, APointerBeforeTheBoxChangesNothing) {
  EXPECT_FALSE(PickHexSide(1, Columns, Rows, 23, -1, 5, P, P).changedAllowed);
  EXPECT_FALSE(PickHexSide(3, Columns, Rows, 23, 5, -1, P, P).changedAllowed);
}

TEST(HexSidePick, StripsFollowTheSideBit) {
  EXPECT_EQ(HexSideStrip(2, 100, 50, 40, 40), QRect(98, 50, 12, 20));
  EXPECT_EQ(HexSideStrip(1, 100, 50, 40, 40), QRect(98, 70, 12, 20));
  EXPECT_EQ(HexSideStrip(128, 100, 50, 40, 40), QRect(100, 42, 40, 17));
  EXPECT_EQ(HexSideStrip(64, 100, 50, 40, 40), QRect(92, 50, 17, 40));
  EXPECT_TRUE(HexSideStrip(3, 100, 50, 40, 40).isNull());
}
