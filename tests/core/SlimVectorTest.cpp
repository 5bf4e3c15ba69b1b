// A hex's texts in one pointer: the same answers as std::vector step by step, entries that own
// memory made and let go exactly once through growth, erasing and copies, sources that lie
// inside the vector itself, and an empty one that is all zero bytes.
#include "SlimVector.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
using Slim = SlimVector<std::string>;
using Strings = std::vector<std::string>;

// Longer than any short-string room, so each entry owns a heap block of its own.
std::string Long(int i) { return "a text long enough to live on the heap, number " + std::to_string(i); }

// Every operation on both types, step by step: they must agree after each.
TEST(SlimVector, BehavesAsAVector) {
  Slim slim;
  Strings vector;
  auto agree = [&](const char* step) {
    ASSERT_EQ(slim.size(), vector.size()) << step;
    EXPECT_TRUE(slim == vector) << step;
    EXPECT_EQ(Strings(slim), vector) << step;
    EXPECT_GE(slim.capacity(), slim.size()) << step;
  };
  agree("empty");
  for (int i = 0; i < 9; ++i) {
    slim.push_back(Long(i));
    vector.push_back(Long(i));
    agree("push_back");
  }
  slim.emplace_back(3, 'x');
  vector.emplace_back(3, 'x');
  agree("emplace_back");
  slim.insert(slim.begin() + 1, Long(42));
  vector.insert(vector.begin() + 1, Long(42));
  agree("insert");
  const Strings more{Long(100), Long(101), Long(102)};
  slim.insert(slim.begin() + 4, more.begin(), more.end());
  vector.insert(vector.begin() + 4, more.begin(), more.end());
  agree("insert a range");
  slim.erase(slim.begin() + 2, slim.begin() + 5);
  vector.erase(vector.begin() + 2, vector.begin() + 5);
  agree("erase a range");
  slim.erase(slim.begin());
  vector.erase(vector.begin());
  agree("erase one");
  slim.erase(std::remove(slim.begin(), slim.end(), Long(5)), slim.end());
  vector.erase(std::remove(vector.begin(), vector.end(), Long(5)), vector.end());
  agree("remove");
  slim.pop_back();
  vector.pop_back();
  agree("pop_back");
  slim.resize(15, Long(7));
  vector.resize(15, Long(7));
  agree("resize up with a value");
  slim.resize(17);
  vector.resize(17);
  agree("resize up");
  slim.resize(2);
  vector.resize(2);
  agree("resize down");
  slim = {Long(1), Long(2)};
  vector = {Long(1), Long(2)};
  agree("assign a list");
  slim.clear();
  vector.clear();
  agree("clear");
  EXPECT_TRUE(slim.empty());
}

// An entry that counts the entries alive, to show each made one let go exactly once.
struct Counted {
  static inline int alive = 0;
  std::string text;
  explicit Counted(std::string t = {}) : text(std::move(t)) { ++alive; }
  Counted(const Counted& other) : text(other.text) { ++alive; }
  Counted(Counted&& other) noexcept : text(std::move(other.text)) { ++alive; }
  Counted& operator=(const Counted&) = default;
  Counted& operator=(Counted&&) noexcept = default;
  ~Counted() { --alive; }
  bool operator==(const Counted& other) const { return text == other.text; }
};

TEST(SlimVector, EveryEntryMadeIsLetGoOnce) {
  Counted::alive = 0;
  {
    SlimVector<Counted> slim;
    for (int i = 0; i < 20; ++i) slim.emplace_back(Long(i));  // grows and moves five times
    EXPECT_EQ(Counted::alive, 20);
    slim.erase(slim.begin() + 3, slim.begin() + 8);
    EXPECT_EQ(Counted::alive, 15);
    slim.insert(slim.begin(), Counted(Long(99)));
    EXPECT_EQ(Counted::alive, 16);
    SlimVector<Counted> copy = slim;
    EXPECT_EQ(Counted::alive, 32);
    SlimVector<Counted> moved = std::move(copy);
    EXPECT_EQ(Counted::alive, 32) << "a move takes the block, not the entries";
    moved.resize(3);
    EXPECT_EQ(Counted::alive, 19);
    moved = slim;
    EXPECT_EQ(Counted::alive, 32);
    slim.clear();
    EXPECT_EQ(Counted::alive, 16);
    EXPECT_EQ(moved[0].text, Long(99));
  }
  EXPECT_EQ(Counted::alive, 0);
}

TEST(SlimVector, CopiesOwnTheirEntriesAndMovesEmptyTheSource) {
  Slim a{Long(1), Long(2)};
  Slim copy = a;
  copy[0] = "changed";
  EXPECT_EQ(a[0], Long(1));
  Slim moved = std::move(a);
  EXPECT_TRUE(a.empty());  // NOLINT: a moved-from vector is empty and usable
  a.push_back(Long(3));
  EXPECT_TRUE(a == Strings{Long(3)});
  EXPECT_TRUE(moved == (Strings{Long(1), Long(2)}));
  moved = std::move(copy);
  EXPECT_EQ(moved[0], "changed");
  std::vector<Slim> hexes(3, Slim{Long(8)});
  hexes.resize(100);  // relocates the vectors
  EXPECT_TRUE(hexes[2] == Strings{Long(8)});
  EXPECT_TRUE(hexes[99].empty());
}

// Growing while the new entry is one of the vector's own must not read a moved or freed entry.
TEST(SlimVector, OwnEntriesAsSourcesSurviveGrowth) {
  Slim a{Long(1), Long(2)};
  ASSERT_EQ(a.size(), a.capacity());
  a.push_back(a[0]);
  a.emplace_back(a[1]);
  a.insert(a.begin(), a.back());
  EXPECT_TRUE(a == (Strings{Long(2), Long(1), Long(2), Long(1), Long(2)}));
  a.insert(a.begin() + 1, a.begin(), a.begin() + 2);
  EXPECT_TRUE(a == (Strings{Long(2), Long(2), Long(1), Long(1), Long(2), Long(1), Long(2)}));
  a.resize(40, a[2]);
  EXPECT_EQ(a[39], Long(1));
}

// A per-hex array relies on an empty vector being all zero bytes and one pointer long.
TEST(SlimVector, AnEmptyOneIsOneNullPointer) {
  static_assert(sizeof(Slim) == sizeof(void*));
  const Slim empty;
  unsigned char bytes[sizeof(Slim)];
  std::memcpy(bytes, static_cast<const void*>(&empty), sizeof bytes);
  EXPECT_TRUE(std::all_of(std::begin(bytes), std::end(bytes), [](unsigned char b) { return b == 0; }));
  EXPECT_EQ(empty.capacity(), 0u);
  EXPECT_EQ(empty.begin(), empty.end());
  Slim held{Long(1)};
  held.clear();
  EXPECT_TRUE(held.empty());
  EXPECT_GE(held.capacity(), 1u) << "cleared keeps its block, as std::vector does";
}
}  // namespace
