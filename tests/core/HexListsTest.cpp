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
#include <sys/mman.h>
#include <vector>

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
  EXPECT_TRUE(AllZeroBytes(SlimVector<QByteArray>()));
  SlimVector<QByteArray> texts{QByteArray("Hill")};
  SlimVector<QByteArray> textTaker(std::move(texts));
  EXPECT_TRUE(AllZeroBytes(texts)) << "texts moved from";
  static_assert(kZeroBytesAreEmptyList<SlimVector<QByteArray>>);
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
// every byte of the mapping, to its rounded-up end, goes back when the layer is emptied and the
// storage kept for the next layers is given back.
TEST(HexLists, ALargeLayerLiesOnLargePagesAndGoesBackWhole) {
  GiveBackKeptHexStorage();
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
    GiveBackKeptHexStorage();
    EXPECT_LT(ResidentBytes() - before, 1e6) << "part of the layer's mapping stayed";
  }
}

bool Mapped(const void* at) {
  unsigned char in = 0;
  const auto page = reinterpret_cast<uintptr_t>(at) / 4096 * 4096;
  return mincore(reinterpret_cast<void*>(page), 1, &in) == 0;  // ENOMEM: not mapped
}

// A large layer emptied leaves its storage zeroed for the next layer of its mapped length, as
// when a map of that size is read again: every list of the new layer is an empty list of zero
// bytes, whatever the old held (entries in their own room, entries on the heap, a list emptied
// in place, which keeps its old bytes), up to the new layer's last hex even where it reaches
// past the old one's. A layer longer than that mapping gets storage of its own.
TEST(HexLists, AnEmptiedLargeLayerLeavesZeroedStorageForTheNextOfItsLength) {
  using Texts = HexLists<SlimVector<QByteArray>>;  // as a text layer holds them
  GiveBackKeptHexStorage();
  const size_t hexes = 250000;  // 3 MB of lists, mapped as 4 MB
  const void* storage = nullptr;
  {
    Lists lists(hexes);
    storage = lists.data();
    for (size_t i = 0; i < hexes; i += 3) lists[i] = {int32_t(i) | 1, -1};
    for (size_t i = 1; i < hexes; i += 7) lists[i] = {1, 2, 3, 4, 5, int32_t(i)};
    for (size_t i = 0; i < hexes; i += 11) lists[i].clear();
    lists[hexes - 1] = {9};
  }
  const size_t longer = (size_t(4) << 20) / sizeof(Small);  // the whole mapping
  Lists again(longer);
  EXPECT_EQ(again.data(), storage) << "the kept storage was not taken";
  for (size_t i = 0; i < longer; ++i) ASSERT_TRUE(AllZeroBytes(again[i])) << i;
  again[longer - 1] = {4, 5, 6};
  EXPECT_EQ(again[longer - 1], (Small{4, 5, 6}));

  // Texts, on the heap, the same way; their storage is not that of the lists above.
  {
    Texts texts(hexes);
    for (size_t i = 0; i < hexes; i += 20) texts[i] = {QByteArray("Village"), QByteArray(40, 'x')};
  }
  Texts more(hexes);
  for (size_t i = 0; i < hexes; ++i) ASSERT_TRUE(AllZeroBytes(more[i])) << i;

  // One past the mapping: storage of its own, written through to its end.
  again.clear();
  Lists past(longer + 1);
  EXPECT_NE(past.data(), storage);
  past[longer] = {7};
  EXPECT_EQ(past[longer], Small{7});
  GiveBackKeptHexStorage();
}

// Storage is kept for at most 16 layers: past them the oldest goes back to the system, and all
// goes back when asked. A layer larger than all that may be kept goes back at once.
TEST(HexLists, KeptStorageIsBoundedAndGoesBackOldestFirst) {
  GiveBackKeptHexStorage();
  const size_t hexes = (size_t(1) << 20) / sizeof(Small) + 1;
  std::vector<const void*> storage;
  {
    std::vector<Lists> layers;
    for (int i = 0; i < 17; ++i) {
      layers.emplace_back(hexes);
      layers.back()[hexes / 2] = {i};
      storage.push_back(layers.back().data());
    }
  }  // emptied first to last
  EXPECT_FALSE(Mapped(storage[0])) << "the oldest was kept past the bound";
  for (int i = 1; i < 17; ++i) EXPECT_TRUE(Mapped(storage[size_t(i)])) << i;
  GiveBackKeptHexStorage();
  for (int i = 1; i < 17; ++i) EXPECT_FALSE(Mapped(storage[size_t(i)])) << i;

  const void* huge = nullptr;
  {
    Lists lists((size_t(256) << 20) / sizeof(Small) + 1);  // never written, so it costs no memory
    huge = lists.data();
  }
  EXPECT_FALSE(Mapped(huge));
}

}  // namespace
