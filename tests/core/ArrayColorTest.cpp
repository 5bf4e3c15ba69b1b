/*
 * Checks the array helpers, which search, edit and sort arrays in place, and the colour helpers,
 * which pack, split and darken colour numbers and place a pop-up. The array cases turn on
 * duplicates, missing values and companion arrays that must follow their keys. Each test builds
 * its own data, so their order is free.
 */
#include "ArrayHelpers.h"
#include "ColorHelpers.h"

#include <gtest/gtest.h>

TEST(ArrayHelpers, AppendReturnsTheNewElement) {
  DynamicArray<int> a;
  AppendToArray(a, 4) += 1;
  EXPECT_EQ(a, (DynamicArray<int>{5}));
  DynamicArray<QString> s{QStringLiteral("x")};
  // Source and target are the same array, so the helper must cope with it growing under its own
  // read: one text becomes two.
  AppendAllStrings(s, s);
  EXPECT_EQ(s.size(), 2u);
}

TEST(ArrayHelpers, FindAndRemove) {
  // Starting at 7 shows that a failed search writes -1 instead of leaving the old value.
  int index = 7;
  EXPECT_TRUE(FindIntIndex(3, {1, 3, 3}, index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(FindIntIndex(9, {1, 3}, index));
  EXPECT_EQ(index, -1);
  const DynamicArray<QString> list{QStringLiteral("x"), QStringLiteral("ABC")};
  EXPECT_TRUE(FindStringIndexNoCase(QStringLiteral("abc"), list, false, index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(FindStringIndexNoCase(QStringLiteral("abc"), list, true, index));
  EXPECT_EQ(index, -1);
  EXPECT_FALSE(ContainsString(QStringLiteral("abc"), list));

  DynamicArray<int> d{4, 1, 4, 2, 1};
  // The first of equal values stays in its place: 4, 1, 4, 2, 1 becomes 4, 1, 2.
  RemoveDuplicateInts(d);
  EXPECT_EQ(d, (DynamicArray<int>{4, 1, 2}));
  RemoveIntAt(0, d);
  EXPECT_EQ(d, (DynamicArray<int>{1, 2}));
  EXPECT_THROW(RemoveIntAt(2, d), std::out_of_range);
}

TEST(ArrayHelpers, SortsAreStableAndCarryTheirCompanions) {
  DynamicArray<int> keys{3, 5, 3, 1}, companion{10, 20, 30, 40};
  SortDescendingWithInts(keys, companion);
  EXPECT_EQ(keys, (DynamicArray<int>{5, 3, 3, 1}));
  EXPECT_EQ(companion, (DynamicArray<int>{20, 10, 30, 40}));

  DynamicArray<int> k2{2, 1, 2}, none;
  SortAscendingWithInts(k2, none);
  EXPECT_EQ(k2, (DynamicArray<int>{1, 2, 2}));
  EXPECT_TRUE(none.empty());

  // The third key has no companion: 7 follows the first 2 and 8 follows the 1, giving 8, 7.
  DynamicArray<int> k3{2, 1, 2}, shortCompanion{7, 8};
  SortAscendingWithInts(k3, shortCompanion);
  EXPECT_EQ(shortCompanion, (DynamicArray<int>{8, 7}));

  DynamicArray<int> empty;
  SortDescending(empty);
  EXPECT_TRUE(empty.empty());

  DynamicArray<int> k4{1, 4, 4, 2}, c4{1, 2, 3, 4};
  DynamicArray<bool> f4{false, true, false, true};
  SortDescendingWithIntsAndBools(k4, c4, f4);
  EXPECT_EQ(k4, (DynamicArray<int>{4, 4, 2, 1}));
  EXPECT_EQ(c4, (DynamicArray<int>{2, 3, 4, 1}));
  EXPECT_EQ(f4, (DynamicArray<bool>{true, false, true, false}));
}

TEST(ColorHelpers, ComposeSplitDarken) {
  EXPECT_EQ(MakeColor(255, 0, 0), 255);
  EXPECT_EQ(MakeColor(0, 0, 255), 16711680);
  // Each channel stops at 0 by itself: 20 - 30 must not borrow from its neighbour.
  EXPECT_EQ(DarkenColor(MakeColor(30, 20, 10), 30), 0);
  EXPECT_EQ(DarkenColor(MakeColor(100, 50, 40), 30), MakeColor(70, 20, 10));
  int r, g, b;
  // The sign is dropped before the split, so -197121 yields 1, 2, 3.
  SplitColor(-MakeColor(1, 2, 3), r, g, b);
  EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{1, 2, 3}));
  EXPECT_EQ(TColorToRgb(MakeColor(1, 2, 3)), qRgb(1, 2, 3));
  EXPECT_EQ(RgbToTColor(qRgb(1, 2, 3)), MakeColor(1, 2, 3));
}

TEST(ColorHelpers, PopupPlacement) {
  struct Case { int x, y; QPoint expected; };
  // Pop-up 100 x 50, margin 5, map control 400 x 300.
  for (const Case& c : {Case{200, 100, {95, 75}},   // left of the point
                        Case{10, 100, {15, 75}},    // no room left: right of it
                        Case{200, 10, {95, 2}},     // top raised to 2
                        Case{350, 100, {245, 75}},
                        Case{50, 100, {2, 45}},     // neither side fits in a narrow control: above
                        }) {
    const int width = c.x == 50 ? 100 : 100;
    // On the right the pop-up would end at 50 + 5 + 100 = 155, past 150.
    const int control = c.x == 50 ? 150 : 400;
    EXPECT_EQ(PlacePopupNearPoint(c.x, c.y, width, 50, 5, control, 300), c.expected)
        << c.x << "," << c.y;
  }
  // Neither side nor above: below, else 2.
  EXPECT_EQ(PlacePopupNearPoint(50, 20, 100, 50, 5, 150, 300), QPoint(2, 25));
  // Below, it would end at 25 + 50 = 75, past the height of 60.
  EXPECT_EQ(PlacePopupNearPoint(50, 20, 100, 50, 5, 150, 60), QPoint(2, 2));
}
