// A layer's per-hex lists: the same answers as a std::vector of the lists through growth,
// shrinking, copies and clearing (lists past the end always come back empty), lists of the
// kinds a layer holds whose empty state is all zero bytes, and an empty array of a million
// hexes that takes no memory.
#include "HexLists.h"

#include <QByteArray>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {
using Small = SmallArray<int32_t, 2>;
using Lists = HexLists<Small>;
using Reference = std::vector<Small>;

template <class T>
bool AllZeroBytes(const T& value) {
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, static_cast<const void*>(&value), sizeof(T));
  for (unsigned char b : bytes)
    if (b != 0) return false;
  return true;
}

// Arrays are handed out zeroed and never written for an empty hex: that is sound only while a
// new empty list of each kind a layer holds is all zero bytes (and a list moved away is one).
TEST(HexLists, EmptyListsOfEveryKindAreZeroBytes) {
  EXPECT_TRUE(AllZeroBytes(Small()));
  EXPECT_TRUE(AllZeroBytes(SmallArray<uint16_t, 4>()));
  Small moved{1, 2, 3, 4, 5};  // on the heap
  Small taker(std::move(moved));
  EXPECT_TRUE(AllZeroBytes(moved)) << "moved from";
  static_assert(kZeroBytesAreEmptyList<Small>);
#if defined(__GLIBCXX__)
  EXPECT_TRUE(AllZeroBytes(std::vector<QByteArray>()));
#endif
}

// Every operation on both, step by step; hexes holding more than their inline room must keep
// their entries when the array moves to new storage.
TEST(HexLists, BehavesAsAVectorOfLists) {
  Lists lists;
  Reference reference;
  auto agree = [&](const char* step) {
    ASSERT_EQ(lists.size(), reference.size()) << step;
    EXPECT_TRUE(lists == reference) << step;
    EXPECT_EQ(Reference(lists), reference) << step;
  };
  agree("empty");
  lists.resize(5);
  reference.resize(5);
  agree("resize");
  lists[1] = {7};
  reference[1] = {7};
  lists[3] = {1, 2, 3, 4, 5};
  reference[3] = {1, 2, 3, 4, 5};
  agree("set");
  lists.resize(100000);
  reference.resize(100000);
  lists[99999].push_back(9);
  reference[99999].push_back(9);
  agree("grown into mapped storage");
  lists.resize(2);
  reference.resize(2);
  lists.resize(6);
  reference.resize(6);
  agree("shrunk and grown: the cut hexes come back empty");
  lists.push_back({4, 4, 4});
  reference.push_back({4, 4, 4});
  agree("push_back");
  Lists copy(lists);
  lists[1].clear();
  reference[1].clear();
  EXPECT_EQ(copy[1], Small{7}) << "a copy owns its lists";
  agree("copy changed apart");
  lists.assign(3, Small{2});
  reference.assign(3, Small{2});
  agree("assign");
  lists = Reference{{1}, {}, {3, 3, 3}};
  reference = Reference{{1}, {}, {3, 3, 3}};
  agree("from a vector");
  lists.clear();
  reference.clear();
  agree("clear");
  EXPECT_EQ(lists.capacity(), 0u) << "an emptied layer keeps no storage";
}

// Lists of entries that own memory of their own (a text layer's) survive growth and copies.
TEST(HexLists, ListsOfOwningEntriesSurviveGrowthAndCopies) {
  HexLists<std::vector<QByteArray>> texts(3);
  texts[2] = {QByteArray("Hill"), QByteArray(100, 'x')};
  texts.resize(50000);
  HexLists<std::vector<QByteArray>> copy = texts;
  texts[2].clear();
  texts.resize(1);
  texts.resize(3);
  EXPECT_TRUE(texts[2].empty());
  ASSERT_EQ(copy[2].size(), 2u);
  EXPECT_EQ(copy[2][0], QByteArray("Hill"));
  EXPECT_EQ(copy[2][1], QByteArray(100, 'x'));
}

double ResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) * 1024.0;
  return 0;
}

// An empty layer of a large map costs no memory per hex: making, growing and copying it write
// nothing to its hexes, and one written hex takes one page's worth, not the layer's.
TEST(HexLists, AnEmptyLayerOfAMillionHexesTakesNoMemory) {
  const double before = ResidentBytes();
  Lists lists(1000000);
  lists.resize(1200000);
  const Lists copy(lists);
  EXPECT_LT(ResidentBytes() - before, 1e6) << "16 MB of list headers were written";
  lists[600000] = {5};
  EXPECT_LT(ResidentBytes() - before, 3e6);
  EXPECT_EQ(copy[600000].size(), 0u);
  EXPECT_EQ(lists[600000], Small{5});
}

// A large layer lies on large-page boundaries, so that a system that backs memory with large
// pages unasked can do so throughout rather than in small ones at a misaligned start and end;
// every byte of the mapping, to its rounded-up end, goes back when the layer is emptied.
TEST(HexLists, ALargeLayerLiesOnLargePagesAndGoesBackWhole) {
  constexpr uintptr_t kLargePage = uintptr_t(2) << 20;
  // Just past a megabyte of lists (from where arrays are mapped), and a large map's worth.
  for (const size_t hexes : {(size_t(1) << 20) / sizeof(Small) + 1, size_t(1000000), size_t(1000003)}) {
    SCOPED_TRACE(hexes);
    const double before = ResidentBytes();
    Lists lists(hexes);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(lists.data()) % kLargePage, 0u);
    for (size_t i = 0; i < hexes; ++i) lists[i] = {int32_t(i), 1};
    EXPECT_EQ(lists.back(), (Small{int32_t(hexes - 1), 1}));
    EXPECT_EQ(lists[hexes / 2], (Small{int32_t(hexes / 2), 1}));
    lists.clear();
    EXPECT_LT(ResidentBytes() - before, 1e6) << "part of the layer's mapping stayed";
  }
}

}  // namespace
