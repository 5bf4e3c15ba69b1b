#pragma once
// A growable array with room for its first N entries inside itself: the per-hex lists of a
// map layer (a hex's symbols, lines, sides) hold one or two entries nearly always, and one
// heap block per hex per layer made reading a large map mostly malloc and free. Past N
// entries it moves to the heap like std::vector.
//
// It offers the std::vector operations the program uses (size, [], push_back, insert, erase,
// iterators, resize, assign, ...), compares with and converts to std::vector, and holds
// trivially copyable entries only, so it can copy them as bytes.
//
// An empty array that owns no heap block is all zero bytes, so memory handed out zeroed holds
// empty arrays already (see HexLists.h), and destroying one writes nothing.
//
// A layer holds one array per hex, so its size is kept small: the inline entries (or the heap
// pointer), then the size and whether the entries are on the heap in four bytes. A heap block
// keeps its capacity in a header of its own, ahead of the entries: 12 bytes an array rather
// than 16 for the layer lists' kinds.
#include "ContiguousEntries.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <new>
#include <type_traits>
#include <vector>

template <class T, uint32_t N>
class SmallArray : public ContiguousEntries<SmallArray<T, N>, T> {
  static_assert(std::is_trivially_copyable_v<T>, "entries are copied as bytes");
  static_assert(N > 0);
  using Entries = ContiguousEntries<SmallArray<T, N>, T>;

 public:
  using typename Entries::const_iterator;
  using typename Entries::iterator;
  using Entries::back;
  using Entries::begin;
  using Entries::end;

  SmallArray() noexcept {}
  explicit SmallArray(size_t count) { resize(count); }
  SmallArray(size_t count, const T& value) { assign(count, value); }
  SmallArray(std::initializer_list<T> values) { assign(values.begin(), values.end()); }
  template <class It, class = typename std::iterator_traits<It>::iterator_category>
  SmallArray(It first, It last) {
    assign(first, last);
  }
  SmallArray(const std::vector<T>& values) { assign(values.begin(), values.end()); }
  SmallArray(const SmallArray& other) { assign(other.begin(), other.end()); }
  SmallArray(SmallArray&& other) noexcept { take(other); }
  ~SmallArray() {
    if (onHeap()) FreeHeap(heap());
  }

  SmallArray& operator=(const SmallArray& other) {
    if (this == &other) return *this;
    if (!onHeap() && !other.onHeap()) {
      // Both inside themselves: the room for N entries copied whole, without a loop.
      std::memcpy(static_cast<void*>(&store_), &other.store_, sizeof(store_));
      word_ = other.word_;
      return *this;
    }
    assign(other.begin(), other.end());
    return *this;
  }
  SmallArray& operator=(SmallArray&& other) noexcept {
    if (this != &other) {
      release();
      take(other);
    }
    return *this;
  }
  SmallArray& operator=(std::initializer_list<T> values) {
    assign(values.begin(), values.end());
    return *this;
  }
  SmallArray& operator=(const std::vector<T>& values) {
    assign(values.begin(), values.end());
    return *this;
  }

  size_t size() const noexcept { return word_ >> 1; }
  size_t capacity() const noexcept { return onHeap() ? HeapCapacity(heap()) : N; }
  size_t max_size() const noexcept { return UINT32_MAX / 2; }
  T* data() noexcept { return onHeap() ? heap() : std::launder(reinterpret_cast<T*>(store_.local)); }
  const T* data() const noexcept {
    return onHeap() ? heap() : std::launder(reinterpret_cast<const T*>(store_.local));
  }

  void reserve(size_t wanted) {
    if (wanted > capacity()) grow(wanted);
  }
  void clear() noexcept { setSize(0); }
  void resize(size_t count) { resize(count, T()); }
  void resize(size_t count, const T& value) {
    if (count > size()) {
      const T copy = value;  // `value` may be an entry of this array
      reserve(count);
      std::fill(data() + size(), data() + count, copy);
    }
    setSize(count);
  }
  void assign(size_t count, const T& value) {
    const T copy = value;
    clear();
    resize(count, copy);
  }
  template <class It, class = typename std::iterator_traits<It>::iterator_category>
  void assign(It first, It last) {
    const size_t count = size_t(std::distance(first, last));
    if (count > capacity()) {
      // The source may lie inside this array: copy it out before the storage moves.
      std::vector<T> copy(first, last);
      clear();
      reserve(count);
      std::copy(copy.begin(), copy.end(), data());
    } else {
      T* out = data();
      for (; first != last; ++first) *out++ = *first;
    }
    setSize(count);
  }
  void assign(std::initializer_list<T> values) { assign(values.begin(), values.end()); }

  void push_back(const T& value) {
    const T copy = value;
    if (size() == capacity()) grow(capacity() * 2);
    data()[size()] = copy;
    addSize(1);
  }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    push_back(T{std::forward<Args>(args)...});
    return back();
  }
  void pop_back() noexcept { word_ -= 2; }
  // Lengthens the array by `count` entries that the caller fills in (a reader's run of
  // entries), answering the first of them.
  T* extend(size_t count) {
    reserve(size() + count);
    T* first = data() + size();
    addSize(count);
    return first;
  }

  iterator insert(const_iterator at, const T& value) { return insert(at, size_t(1), value); }
  iterator insert(const_iterator at, size_t count, const T& value) {
    const T copy = value;
    const size_t index = size_t(at - begin());
    openGap(index, count);
    std::fill(data() + index, data() + index + count, copy);
    return data() + index;
  }
  template <class It, class = typename std::iterator_traits<It>::iterator_category>
  iterator insert(const_iterator at, It first, It last) {
    const std::vector<T> copy(first, last);  // the source may lie inside this array
    const size_t index = size_t(at - begin());
    openGap(index, copy.size());
    std::copy(copy.begin(), copy.end(), data() + index);
    return data() + index;
  }
  iterator insert(const_iterator at, std::initializer_list<T> values) {
    return insert(at, values.begin(), values.end());
  }
  template <class... Args>
  iterator emplace(const_iterator at, Args&&... args) {
    return insert(at, T{std::forward<Args>(args)...});
  }

  iterator erase(const_iterator at) { return erase(at, at + 1); }
  iterator erase(const_iterator first, const_iterator last) {
    const size_t from = size_t(first - begin());
    const size_t to = size_t(last - begin());
    T* d = data();
    std::memmove(static_cast<void*>(d + from), d + to, (size() - to) * sizeof(T));
    setSize(size() - (to - from));
    return d + from;
  }

  void swap(SmallArray& other) noexcept {
    SmallArray held(std::move(other));
    other = std::move(*this);
    *this = std::move(held);
  }

 private:
  // Ahead of a heap block's entries: its capacity, padded so that the entries are aligned as
  // any allocation is.
  struct alignas(std::max_align_t) HeapHeader {
    uint32_t capacity;
  };
  static size_t HeapCapacity(const T* entries) noexcept {
    return reinterpret_cast<const HeapHeader*>(reinterpret_cast<const unsigned char*>(entries) - sizeof(HeapHeader))
        ->capacity;
  }
  static void FreeHeap(T* entries) noexcept { std::free(reinterpret_cast<unsigned char*>(entries) - sizeof(HeapHeader)); }

  bool onHeap() const noexcept { return (word_ & 1u) != 0; }
  void setSize(size_t count) noexcept { word_ = uint32_t(count) << 1 | (word_ & 1u); }
  void addSize(size_t count) noexcept { word_ += uint32_t(count) << 1; }
  // The heap pointer is kept as bytes, so that it adds no alignment of its own to the array.
  T* heap() const noexcept {
    T* entries;
    std::memcpy(&entries, store_.heap, sizeof entries);
    return entries;
  }
  void setHeap(T* entries) noexcept { std::memcpy(store_.heap, &entries, sizeof entries); }

  void grow(size_t wanted) {
    const size_t capacity = std::max<size_t>(wanted, N * 2);
    if (capacity > max_size()) throw std::bad_alloc();
    auto* block = static_cast<unsigned char*>(std::malloc(sizeof(HeapHeader) + capacity * sizeof(T)));
    if (!block) throw std::bad_alloc();
    new (block) HeapHeader{uint32_t(capacity)};
    T* entries = reinterpret_cast<T*>(block + sizeof(HeapHeader));
    if (size() > 0) std::memcpy(static_cast<void*>(entries), data(), size() * sizeof(T));
    release();
    setHeap(entries);
    word_ |= 1u;
  }
  void openGap(size_t index, size_t count) {
    if (size() + count > capacity()) grow(std::max(size() + count, capacity() * 2));
    T* d = data();
    std::memmove(static_cast<void*>(d + index + count), d + index, (size() - index) * sizeof(T));
    addSize(count);
  }
  void release() noexcept {
    if (onHeap()) FreeHeap(heap());
    word_ &= ~1u;
  }
  // Takes the other's entries, leaving it empty; this one holds nothing on the heap.
  void take(SmallArray& other) noexcept {
    word_ = other.word_;
    std::memcpy(static_cast<void*>(&store_), &other.store_, sizeof(store_));
    other.word_ = 0;
    std::memset(static_cast<void*>(&other.store_), 0, sizeof(other.store_));
  }

  // Raw bytes rather than T[N]: entries with member initialisers would make the union's
  // constructor non-trivial. The entries are created by being copied in (C++20 implicit
  // object creation in byte arrays).
  union Store {
    unsigned char heap[sizeof(T*)];
    alignas(T) unsigned char local[N * sizeof(T)];
  } store_ = {};
  // The size times two, plus one while the entries are on the heap: growing by n adds 2n.
  uint32_t word_ = 0;
};
