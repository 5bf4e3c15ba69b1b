// Locations as line of sight uses them: references on and off the map, keypad steps on the
// three grids and the bearing helpers.
#include "HexRefs.h"
#include "LosTestSupport.h"

namespace {

class HexRefsTest : public LosTest {};

TEST_F(HexRefsTest, ReferencesOnAndOffTheMap) {
  // 10 x 8 map.
  const hex_ref_struct beyondRow = HexRefFromColRow(10, 0);
  EXPECT_FALSE(beyondRow.onMap);
  EXPECT_EQ(beyondRow.hexIndex, 10);
  const hex_ref_struct ten = HexRefFromIndex(10);
  EXPECT_TRUE(ten.onMap);
  EXPECT_EQ(ten.col, 0);
  EXPECT_EQ(ten.row, 1);
  EXPECT_TRUE(HexRefDiffers(beyondRow, ten));

  const hex_ref_struct minusOne = HexRefFromIndex(-1);
  EXPECT_FALSE(minusOne.onMap);
  EXPECT_EQ(minusOne.col, -1);
  EXPECT_EQ(minusOne.row, 0);

  // Off-map references compare by column and row, whatever their index holds.
  hex_ref_struct a = HexRefFromColRow(-2, 3), b = a;
  b.hexIndex = 12345;
  EXPECT_TRUE(HexRefEquals(a, b));
  // One on and one off the map are never equal, even with the same fields.
  hex_ref_struct on = HexRefFromColRow(2, 3), off = on;
  off.onMap = false;
  EXPECT_FALSE(HexRefEquals(on, off));
  EXPECT_TRUE(HexRefDiffers(on, off));
}

TEST_F(HexRefsTest, NoReferenceIsValidBeforeTheGameArraysAreBuilt) {
  const hex_ref_struct ref = HexRefFromIndex(5);
  EXPECT_FALSE(IsValidHexRef(ref));
  Build();
  EXPECT_TRUE(IsValidHexRef(ref));
  hex_ref_struct inconsistent = ref;
  inconsistent.col = 6;
  EXPECT_FALSE(IsValidHexRef(inconsistent));
  EXPECT_FALSE(IsValidHexRef(HexRefFromColRow(10, 0)));
}

TEST_F(HexRefsTest, KeypadStepsOnEachGrid) {
  struct Case {
    int grid, col, row, direction, col2, row2;
  };
  const Case cases[] = {
      // vertical hexes: odd columns sit half a hex lower
      {1, 3, 4, 1, 2, 5}, {1, 2, 4, 1, 1, 4}, {1, 3, 4, 3, 4, 5}, {1, 2, 4, 3, 3, 4}, {1, 3, 4, 7, 2, 4},
      {1, 2, 4, 7, 1, 3}, {1, 3, 4, 9, 4, 4}, {1, 2, 4, 9, 3, 3}, {1, 2, 4, 8, 2, 3}, {1, 2, 4, 2, 2, 5},
      {1, 2, 4, 4, 2, 4}, {1, 2, 4, 6, 2, 4}, {1, -1, 4, 1, -2, 5},  // a negative odd column is odd
      // horizontal hexes: odd rows sit half a hex to the right
      {2, 4, 3, 1, 4, 4}, {2, 4, 2, 1, 3, 3}, {2, 4, 3, 3, 5, 4}, {2, 4, 2, 3, 4, 3}, {2, 4, 3, 7, 4, 2},
      {2, 4, 2, 7, 3, 1}, {2, 4, 3, 9, 5, 2}, {2, 4, 2, 9, 4, 1}, {2, 4, 2, 4, 3, 2}, {2, 4, 2, 6, 5, 2},
      {2, 4, 2, 8, 4, 2}, {2, 4, 2, 2, 4, 2},
      // squares
      {3, 4, 4, 1, 3, 5}, {3, 4, 4, 2, 4, 5}, {3, 4, 4, 3, 5, 5}, {3, 4, 4, 4, 3, 4}, {3, 4, 4, 6, 5, 4},
      {3, 4, 4, 7, 3, 3}, {3, 4, 4, 8, 4, 3}, {3, 4, 4, 9, 5, 3}, {3, 4, 4, 5, 4, 4}, {3, 4, 4, 12, 4, 4},
  };
  for (const Case& c : cases) {
    int col = c.col, row = c.row;
    KeypadStepOn(c.grid, col, row, c.direction);
    EXPECT_EQ(col, c.col2) << "grid " << c.grid << " from " << c.col << "," << c.row << " dir " << c.direction;
    EXPECT_EQ(row, c.row2) << "grid " << c.grid << " from " << c.col << "," << c.row << " dir " << c.direction;
  }
}

TEST_F(HexRefsTest, KeypadNeighbourOffTheTopEdge) {
  const hex_ref_struct corner = HexRefFromIndex(0);
  const hex_ref_struct up = KeypadNeighbourRef(corner, 9);
  EXPECT_FALSE(up.onMap);
  EXPECT_EQ(up.col, 1);
  EXPECT_EQ(up.row, -1);
  EXPECT_EQ(up.hexIndex, MapData.HexCount);
  const hex_ref_struct down = KeypadNeighbourRef(corner, 3);
  EXPECT_TRUE(down.onMap);
  EXPECT_EQ(down.col, 1);
  EXPECT_EQ(down.row, 0);
  EXPECT_EQ(down.hexIndex, 1);
}

TEST_F(HexRefsTest, Bearings) {
  EXPECT_FLOAT_EQ(AngleBetweenPoints(0, 0, 10, -10), 45);
  EXPECT_FLOAT_EQ(AngleBetweenPoints(0, 0, 0, 10), 270);
  EXPECT_FLOAT_EQ(AngleBetweenPoints(0, 0, -5, 0), 180);
  EXPECT_FLOAT_EQ(AngleBetweenPoints(3, 4, 3, 4), 0);
  EXPECT_FLOAT_EQ(ReverseAngle(180), 0);
  EXPECT_FLOAT_EQ(ReverseAngle(90.5f), 270.5f);
  EXPECT_EQ(ReverseAngleInt(179), 359);
  EXPECT_EQ(ReverseAngleInt(180), 0);
  float x, y;
  PointAtAngle(0, 0, 90, 10, true, x, y);
  EXPECT_NEAR(x, 0, 1e-5);
  EXPECT_FLOAT_EQ(y, -10);
  PointAtAngle(0, 0, 90, 10, false, x, y);
  EXPECT_NEAR(x, 0, 1e-5);
  EXPECT_FLOAT_EQ(y, 10);
  PointAtAngle(5, 5, 180, 2, true, x, y);
  EXPECT_FLOAT_EQ(x, 3);
  EXPECT_NEAR(y, 5, 1e-5);
}
}  // namespace
