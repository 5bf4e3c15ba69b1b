#pragma once
// One list per hex of a map layer (its symbols, lines, sides or texts), used like a
// std::vector of the lists.
//
// A large map has a million hexes, most of whose lists are empty in most layers. The lists
// live in memory handed out zeroed, in which a list's all-zero bytes are an empty list that owns
// nothing, so making the array writes nothing; large arrays are mapped straight from the
// system, whose pages take memory only once a list on them is written. An empty layer thus
// costs no memory per hex, and a layer being read is written once, by the reader. A large
// array let go is zeroed where its lists were written and kept for the next array of its
// length, so that a map read after another of its size writes into memory already in use.
#include "ContiguousEntries.h"
#include "SlimVector.h"
#include "SmallArray.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

// Whether a List whose bytes are all zero is an empty list owning nothing.
template <class List>
inline constexpr bool kZeroBytesAreEmptyList = false;
template <class T, uint32_t N>
inline constexpr bool kZeroBytesAreEmptyList<SmallArray<T, N>> = true;
template <class T>
inline constexpr bool kZeroBytesAreEmptyList<SlimVector<T>> = true;
#if defined(__GLIBCXX__)
// The library's vector is three pointers, all null while it is empty and owns nothing.
template <class T>
inline constexpr bool kZeroBytesAreEmptyList<std::vector<T>> = true;
#endif

// Zeroed memory of `bytes` bytes (large blocks are mapped from the system); throws
// std::bad_alloc when none can be had. Released with the same size.
void* AllocateZeroedHexStorage(size_t bytes);
// `zeroed`: every byte of the block is zero again, so that a large one can be kept for the next
// array of its length (a map read again takes memory that is in use already; see HexLists.cpp).
void ReleaseZeroedHexStorage(void* block, size_t bytes, bool zeroed = false) noexcept;
// Whether a block of `bytes` bytes given back zeroed may be kept.
bool KeepsZeroedHexStorage(size_t bytes) noexcept;
// Unmaps every kept block.
void GiveBackKeptHexStorage() noexcept;

template <class List>
class HexLists : public ContiguousEntries<HexLists<List>, List> {
  using Entries = ContiguousEntries<HexLists<List>, List>;

 public:
  using typename Entries::const_iterator;
  using typename Entries::iterator;
  using Entries::back;
  using Entries::begin;
  using Entries::end;

  HexLists() noexcept = default;
  explicit HexLists(size_t count) { resize(count); }
  HexLists(size_t count, const List& value) { assign(count, value); }
  HexLists(std::initializer_list<List> values) { copyFrom(values.begin(), values.size()); }
  HexLists(const std::vector<List>& values) { copyFrom(values.data(), values.size()); }
  HexLists(const HexLists& other) { copyFrom(other.data(), other.size()); }
  HexLists(HexLists&& other) noexcept { take(other); }
  ~HexLists() { release(); }

  HexLists& operator=(const HexLists& other) {
    if (this != &other) {
      HexLists copy(other);
      swap(copy);
    }
    return *this;
  }
  HexLists& operator=(HexLists&& other) noexcept {
    if (this != &other) {
      release();
      take(other);
    }
    return *this;
  }
  HexLists& operator=(const std::vector<List>& values) {
    HexLists copy(values);
    swap(copy);
    return *this;
  }
  HexLists& operator=(std::initializer_list<List> values) {
    HexLists copy(values);
    swap(copy);
    return *this;
  }

  size_t size() const noexcept { return size_; }
  size_t capacity() const noexcept { return capacity_; }
  List* data() noexcept { return lists_; }
  const List* data() const noexcept { return lists_; }

  List& at(size_t i) {
    if (i >= size_) throw std::out_of_range("hex outside the layer");
    return lists_[i];
  }
  const List& at(size_t i) const {
    if (i >= size_) throw std::out_of_range("hex outside the layer");
    return lists_[i];
  }
  // Lists past the end are always empty, so growing within the capacity writes nothing.
  void resize(size_t count) {
    if (count < size_) {
      emptyRange(count, size_);
    } else if (count > capacity_) {
      grow(std::max(count, capacity_ + capacity_ / 2));
    }
    size_ = count;
  }
  void resize(size_t count, const List& value) {
    const size_t old = size_;
    const List copy = value;  // `value` may be one of these lists
    resize(count);
    if (!copy.empty())
      for (size_t i = old; i < count; ++i) lists_[i] = copy;
  }
  // The storage is given back, not kept: an emptied layer costs nothing.
  void clear() noexcept { release(); }
  void assign(size_t count, const List& value) {
    const List copy = value;
    clear();
    resize(count, copy);
  }
  void reserve(size_t wanted) {
    if (wanted > capacity_) grow(wanted);
  }
  void push_back(const List& value) {
    const List copy = value;
    resize(size_ + 1);
    back() = copy;
  }
  void push_back(List&& value) {
    List moved = std::move(value);
    resize(size_ + 1);
    back() = std::move(moved);
  }
  void pop_back() { resize(size_ - 1); }

  // A new empty list in place of hex i's, which must hold and own nothing (as every list of a
  // new or emptied array does). The old list is not read first, so filling a new array only
  // writes to it: memory no list was written to yet is written once, not first read as zeros.
  List& replaceEmpty(size_t i) noexcept { return *new (lists_ + i) List(); }

  void swap(HexLists& other) noexcept {
    std::swap(lists_, other.lists_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }

 private:
  // A list that holds nothing and owns nothing; its bytes need not be touched.
  static bool Pristine(const List& list) noexcept { return list.empty() && list.capacity() == List().capacity(); }

  // Storage for `capacity` empty lists.
  static List* Allocate(size_t capacity) {
    if (capacity > SIZE_MAX / sizeof(List)) throw std::bad_alloc();
    List* lists = static_cast<List*>(AllocateZeroedHexStorage(capacity * sizeof(List)));
    if constexpr (!kZeroBytesAreEmptyList<List>)
      for (size_t i = 0; i < capacity; ++i) new (lists + i) List();
    return lists;
  }

  void grow(size_t capacity) {
    List* lists = Allocate(capacity);
    for (size_t i = 0; i < size_; ++i)
      if (!Pristine(lists_[i])) lists[i] = std::move(lists_[i]);
    release();
    lists_ = lists;
    capacity_ = capacity;
  }

  void emptyRange(size_t from, size_t to) noexcept {
    for (size_t i = from; i < to; ++i)
      if (!Pristine(lists_[i])) lists_[i] = List();
  }

  void copyFrom(const List* source, size_t count) {
    reserve(count);
    for (size_t i = 0; i < count; ++i)
      if (!source[i].empty()) lists_[i] = source[i];
    size_ = count;
  }

  // Whether a list's bytes are all zero, read a word at a time.
  static bool ZeroBytes(const List& list) noexcept {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&list);
    uint64_t any = 0;
    size_t k = 0;
    for (; k + 8 <= sizeof(List); k += 8) {
      uint64_t word;
      std::memcpy(&word, bytes + k, 8);
      any |= word;
    }
    for (; k + 4 <= sizeof(List); k += 4) {
      uint32_t word;
      std::memcpy(&word, bytes + k, 4);
      any |= word;
    }
    for (; k < sizeof(List); ++k) any |= bytes[k];
    return any == 0;
  }

  void release() noexcept {
    if (lists_) {
      const size_t bytes = capacity_ * sizeof(List);
      bool zeroed = false;
      if constexpr (kZeroBytesAreEmptyList<List>) {
        if (KeepsZeroedHexStorage(bytes)) {
          // Each list is emptied and its bytes zeroed, so that the block can serve the next
          // array as new. A list of zero bytes owns nothing and is left untouched: a page no
          // list was written to stays unwritten.
          List* const lists = lists_;
          const size_t capacity = capacity_;
          for (size_t i = 0; i < capacity; ++i) {
            List* const list = lists + i;
            if (ZeroBytes(*list)) continue;
            list->~List();
            std::memset(static_cast<void*>(list), 0, sizeof(List));
          }
          zeroed = true;
        }
      }
      if (!zeroed)
        for (size_t i = 0; i < capacity_; ++i) lists_[i].~List();
      ReleaseZeroedHexStorage(lists_, bytes, zeroed);
    }
    lists_ = nullptr;
    size_ = 0;
    capacity_ = 0;
  }

  void take(HexLists& other) noexcept {
    lists_ = std::exchange(other.lists_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }

  List* lists_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

// Whether a hex's entry in a per-hex array holds nothing: an empty list; a plain value (an
// elevation) always counts.
template <class List>
bool IsEmptyHex(const List& list) {
  if constexpr (std::is_arithmetic_v<List>)
    return false;
  else
    return list.empty();
}
