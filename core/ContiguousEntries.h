#pragma once
// What a vector-like container whose entries lie in one run offers on top of its own data()
// and size(): the standard type names, indexing, the ends, iterators, comparison with its own
// kind and with std::vector, and conversion to std::vector. The per-hex list kinds (SmallArray,
// SlimVector) and the per-hex arrays (HexLists) differ only in how they hold their entries.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

template <class Container, class T>
class ContiguousEntries {
 public:
  using value_type = T;
  using size_type = size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using pointer = T*;
  using const_pointer = const T*;
  using iterator = T*;
  using const_iterator = const T*;
  using reverse_iterator = std::reverse_iterator<iterator>;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  bool empty() const noexcept { return self().size() == 0; }
  T& operator[](size_t i) noexcept { return self().data()[i]; }
  const T& operator[](size_t i) const noexcept { return self().data()[i]; }
  T& front() noexcept { return self().data()[0]; }
  const T& front() const noexcept { return self().data()[0]; }
  T& back() noexcept { return self().data()[self().size() - 1]; }
  const T& back() const noexcept { return self().data()[self().size() - 1]; }

  iterator begin() noexcept { return self().data(); }
  iterator end() noexcept { return self().data() + self().size(); }
  const_iterator begin() const noexcept { return self().data(); }
  const_iterator end() const noexcept { return self().data() + self().size(); }
  const_iterator cbegin() const noexcept { return begin(); }
  const_iterator cend() const noexcept { return end(); }
  reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
  reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

  operator std::vector<T>() const { return std::vector<T>(begin(), end()); }

  friend bool operator==(const Container& a, const Container& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator==(const Container& a, const std::vector<T>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  Container& self() noexcept { return static_cast<Container&>(*this); }
  const Container& self() const noexcept { return static_cast<const Container&>(*this); }
};
