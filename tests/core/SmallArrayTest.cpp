// The per-hex list type: the same answers as std::vector across the change from inline room
// to the heap, copies that own their entries, and sources that lie inside the array itself.
#include "SmallArray.h"

#include <gtest/gtest.h>

namespace {
using Small = SmallArray<int32_t, 2>;
using Ints = std::vector<int32_t>;

struct Pair {
  uint8_t a = 0;
  uint8_t b = 0;
  bool operator==(const Pair&) const = default;
};

// Every operation on both types, step by step: the lists must agree after each.
TEST(SmallArray, BehavesAsAVectorAcrossTheInlineLimit) {
  Small small;
  Ints vector;
  auto agree = [&](const char* step) {
    ASSERT_EQ(small.size(), vector.size()) << step;
    EXPECT_TRUE(small == vector) << step;
    EXPECT_EQ(Ints(small), vector) << step;
  };
  agree("empty");
  for (int32_t v : {5, 6, 7, 8, 9}) {
    small.push_back(v);
    vector.push_back(v);
    agree("push_back");
  }
  small.insert(small.begin() + 1, 42);
  vector.insert(vector.begin() + 1, 42);
  agree("insert");
  small.insert(small.end(), {1, 2, 3});
  vector.insert(vector.end(), {1, 2, 3});
  agree("insert list");
  small.erase(small.begin() + 2, small.begin() + 5);
  vector.erase(vector.begin() + 2, vector.begin() + 5);
  agree("erase range");
  small.erase(small.begin());
  vector.erase(vector.begin());
  agree("erase one");
  small.erase(std::remove(small.begin(), small.end(), 2), small.end());
  vector.erase(std::remove(vector.begin(), vector.end(), 2), vector.end());
  agree("remove");
  small.resize(7, -1);
  vector.resize(7, -1);
  agree("resize up");
  small.resize(1);
  vector.resize(1);
  agree("resize down");
  small.assign(3, 4);
  vector.assign(3, 4);
  agree("assign");
  small.clear();
  vector.clear();
  agree("clear");
  EXPECT_TRUE(small.empty());
}

TEST(SmallArray, CopiesOwnTheirEntriesAndMovesEmptyTheSource) {
  for (const Ints& start : {Ints{1}, Ints{1, 2}, Ints{1, 2, 3, 4, 5}}) {  // inline and heap
    Small a(start);
    Small copy = a;
    copy[0] = 99;
    EXPECT_EQ(a[0], 1);
    Small assigned;
    assigned = a;
    a.push_back(7);
    EXPECT_TRUE(assigned == start);
    Small moved = std::move(a);
    EXPECT_EQ(moved.size(), start.size() + 1);
    EXPECT_TRUE(a.empty());  // NOLINT: a moved-from list is empty and usable
    a.push_back(3);
    EXPECT_TRUE(a == Ints{3});
    moved = std::move(copy);
    EXPECT_EQ(moved[0], 99);
    std::vector<Small> hexes(3, Small(start));
    hexes.resize(100);  // relocates the lists
    EXPECT_TRUE(hexes[2] == start);
    EXPECT_TRUE(hexes[99].empty());
  }
}

// Growing while the new entry is one of the array's own must not read freed storage.
TEST(SmallArray, OwnEntriesAsSourcesSurviveGrowth) {
  Small a{1, 2};
  a.push_back(a[0]);
  a.push_back(a[2]);
  EXPECT_TRUE(a == (Ints{1, 2, 1, 1}));
  a.insert(a.begin(), a.begin(), a.end());
  EXPECT_TRUE(a == (Ints{1, 2, 1, 1, 1, 2, 1, 1}));
  a.resize(20, a[1]);
  EXPECT_EQ(a[19], 2);
  a.assign(a.begin() + 1, a.begin() + 3);
  EXPECT_TRUE(a == (Ints{2, 1}));
}

TEST(SmallArray, RecordsWithMemberInitialisersAndBraces) {
  SmallArray<Pair, 4> sides = {{1, 2}, {3, 4}};
  sides.push_back({5, 6});
  EXPECT_EQ(sides.back(), (Pair{5, 6}));
  EXPECT_EQ(sides, (SmallArray<Pair, 4>{{1, 2}, {3, 4}, {5, 6}}));
  sides = {};
  EXPECT_TRUE(sides.empty());
  std::vector<SmallArray<Pair, 4>> layer(4, {{1, 1}});
  EXPECT_EQ(layer[3].size(), 1u);
}
}  // namespace

namespace {
// A layer holds one array per hex: the kinds its lists are made of take 12 bytes, not 16.
static_assert(sizeof(SmallArray<int32_t, 2>) == 12);
static_assert(sizeof(SmallArray<Pair, 4>) == 12);
static_assert(sizeof(SmallArray<int32_t, 6>) == 28);

// The capacity of entries on the heap is kept with them: it holds through growth, shrinking,
// moves and copies, and a reserve is kept to.
TEST(SmallArray, HeapCapacityTravelsWithTheEntries) {
  Small small;
  EXPECT_EQ(small.capacity(), 2u);
  small.reserve(100);
  EXPECT_GE(small.capacity(), 100u);
  EXPECT_TRUE(small.empty());
  const int32_t* before = small.data();
  for (int32_t v = 0; v < 100; ++v) small.push_back(v);
  EXPECT_EQ(small.data(), before) << "the reserved room was moved out of";
  small.resize(3);
  EXPECT_GE(small.capacity(), 100u);
  EXPECT_EQ(small, (Ints{0, 1, 2}));
  Small moved(std::move(small));
  EXPECT_GE(moved.capacity(), 100u);
  EXPECT_EQ(moved, (Ints{0, 1, 2}));
  EXPECT_EQ(small.capacity(), 2u) << "a list moved away owns nothing";
  Small copy = moved;
  EXPECT_EQ(copy, (Ints{0, 1, 2}));
  EXPECT_NE(copy.data(), moved.data());
  for (int32_t v = 3; v < 300; ++v) copy.push_back(v);
  EXPECT_GE(copy.capacity(), 300u);
  EXPECT_EQ(copy.size(), 300u);
  EXPECT_EQ(copy[299], 299);
  copy.swap(moved);
  EXPECT_EQ(moved.size(), 300u);
  EXPECT_EQ(copy, (Ints{0, 1, 2}));
}
}  // namespace
