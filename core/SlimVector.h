#pragma once
// A vector held by one pointer: its size and capacity live in its heap block, ahead of the
// entries. An empty one is a null pointer, all of its bytes zero, and owns nothing; so a per-hex
// array of them (a text layer, where a few hexes among many have texts) costs a pointer a hex,
// not a std::vector's three, to hold, to read and to let go.
#include "ContiguousEntries.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

template <class T>
class SlimVector : public ContiguousEntries<SlimVector<T>, T> {
  // Moving entries to a new block cannot fail half way.
  static_assert(std::is_nothrow_move_constructible_v<T>);
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "blocks come from plain operator new");
  using Entries = ContiguousEntries<SlimVector<T>, T>;

 public:
  using typename Entries::const_iterator;
  using typename Entries::iterator;
  using Entries::begin;
  using Entries::end;

  SlimVector() noexcept = default;
  explicit SlimVector(size_t count) { resize(count); }
  SlimVector(size_t count, const T& value) { resize(count, value); }
  SlimVector(std::initializer_list<T> values) { append(values.begin(), values.end()); }
  template <class It, class = typename std::iterator_traits<It>::iterator_category>
  SlimVector(It first, It last) {
    append(first, last);
  }
  SlimVector(const std::vector<T>& values) { append(values.begin(), values.end()); }
  SlimVector(const SlimVector& other) { append(other.begin(), other.end()); }
  SlimVector(SlimVector&& other) noexcept : items_(std::exchange(other.items_, nullptr)) {}
  ~SlimVector() { release(); }

  SlimVector& operator=(const SlimVector& other) {
    if (this != &other) {
      SlimVector copy(other);
      swap(copy);
    }
    return *this;
  }
  SlimVector& operator=(SlimVector&& other) noexcept {
    if (this != &other) {
      release();
      items_ = std::exchange(other.items_, nullptr);
    }
    return *this;
  }
  SlimVector& operator=(std::initializer_list<T> values) {
    SlimVector copy(values);
    swap(copy);
    return *this;
  }

  size_t size() const noexcept { return items_ ? header()->size : 0; }
  size_t capacity() const noexcept { return items_ ? header()->capacity : 0; }
  size_t max_size() const noexcept { return UINT32_MAX; }
  T* data() noexcept { return items_; }
  const T* data() const noexcept { return items_; }

  void reserve(size_t wanted) {
    if (wanted > capacity()) moveTo(wanted);
  }
  void clear() noexcept { shrinkTo(0); }
  void resize(size_t count) {
    if (count <= size()) return shrinkTo(count);
    reserve(count);
    for (size_t i = size(); i < count; ++i) {
      new (items_ + i) T();
      ++header()->size;
    }
  }
  void resize(size_t count, const T& value) {
    if (count <= size()) return shrinkTo(count);
    const T copy = value;  // `value` may be an entry of this vector
    reserve(count);
    for (size_t i = size(); i < count; ++i) {
      new (items_ + i) T(copy);
      ++header()->size;
    }
  }

  void push_back(const T& value) { emplace_back(value); }
  void push_back(T&& value) { emplace_back(std::move(value)); }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (size() == capacity()) {
      // The new entry is made before the entries move: it may be made from one of them.
      T made(std::forward<Args>(args)...);
      moveTo(Grown(size() + 1));
      return *new (items_ + appendSlot()) T(std::move(made));
    }
    return *new (items_ + appendSlot()) T(std::forward<Args>(args)...);
  }
  void pop_back() noexcept { shrinkTo(size() - 1); }

  iterator insert(const_iterator at, const T& value) {
    const size_t index = size_t(at - begin());
    emplace_back(value);
    std::rotate(begin() + index, end() - 1, end());
    return begin() + index;
  }
  iterator insert(const_iterator at, T&& value) {
    const size_t index = size_t(at - begin());
    emplace_back(std::move(value));
    std::rotate(begin() + index, end() - 1, end());
    return begin() + index;
  }
  template <class It, class = typename std::iterator_traits<It>::iterator_category>
  iterator insert(const_iterator at, It first, It last) {
    const size_t index = size_t(at - begin());
    const size_t old = size();
    const std::vector<T> copy(first, last);  // the source may lie inside this vector
    append(copy.begin(), copy.end());
    std::rotate(begin() + index, begin() + old, end());
    return begin() + index;
  }

  iterator erase(const_iterator at) { return erase(at, at + 1); }
  iterator erase(const_iterator first, const_iterator last) {
    const size_t from = size_t(first - begin());
    const size_t to = size_t(last - begin());
    std::move(begin() + to, end(), begin() + from);
    shrinkTo(size() - (to - from));
    return begin() + from;
  }

  void swap(SlimVector& other) noexcept { std::swap(items_, other.items_); }

 private:
  // Ahead of the entries in their block, padded so that the entries are aligned for T.
  struct alignas(std::max(alignof(T), alignof(uint32_t))) Header {
    uint32_t size;
    uint32_t capacity;
  };
  static constexpr size_t kHeaderBytes = sizeof(Header);

  Header* header() const noexcept {
    return reinterpret_cast<Header*>(reinterpret_cast<unsigned char*>(items_) - kHeaderBytes);
  }
  size_t Grown(size_t wanted) const { return std::max(wanted, capacity() * 2); }

  // One more entry's place, counted as made: the caller makes it there at once, with nothing
  // that can fail in between.
  size_t appendSlot() noexcept { return header()->size++; }

  template <class It>
  void append(It first, It last) {
    for (; first != last; ++first) emplace_back(*first);
  }

  // The entries moved to a new block of `wanted` entries' room (at least their number).
  void moveTo(size_t wanted) {
    if (wanted > max_size() || wanted > (SIZE_MAX - kHeaderBytes) / sizeof(T)) throw std::bad_alloc();
    auto* block = static_cast<unsigned char*>(::operator new(kHeaderBytes + wanted * sizeof(T)));
    const size_t count = size();
    new (block) Header{uint32_t(count), uint32_t(wanted)};
    T* items = reinterpret_cast<T*>(block + kHeaderBytes);
    for (size_t i = 0; i < count; ++i) {
      new (items + i) T(std::move(items_[i]));
      items_[i].~T();
    }
    if (items_) FreeBlock(items_);
    items_ = items;
  }
  void shrinkTo(size_t count) noexcept {
    for (size_t i = count, n = size(); i < n; ++i) items_[i].~T();
    if (items_) header()->size = uint32_t(count);
  }
  static void FreeBlock(T* items) noexcept {
    ::operator delete(reinterpret_cast<unsigned char*>(items) - kHeaderBytes);
  }
  void release() noexcept {
    if (!items_) return;
    shrinkTo(0);
    FreeBlock(std::exchange(items_, nullptr));
  }

  T* items_ = nullptr;
};
