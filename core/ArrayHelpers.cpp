#include "ArrayHelpers.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace {
template <class T>
void RemoveAt(int index, DynamicArray<T>& array) {
  if (index < 0 || index >= static_cast<int>(array.size()))
    throw std::out_of_range("array index out of range");
  array.erase(array.begin() + index);
}

// Stable order of positions by key; the companion follows only where it has an element for
// the position taken (a shorter companion just loses the positions it lacks).
void StableSortWithCompanion(DynamicArray<int>& keys, DynamicArray<int>& companion,
                             bool descending) {
  std::vector<int> order(keys.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return descending ? keys[a] > keys[b] : keys[a] < keys[b];
  });
  DynamicArray<int> sortedKeys;
  DynamicArray<int> sortedCompanion;
  sortedKeys.reserve(keys.size());
  for (int p : order) {
    sortedKeys.push_back(keys[p]);
    if (p < static_cast<int>(companion.size())) sortedCompanion.push_back(companion[p]);
  }
  keys = std::move(sortedKeys);
  if (!companion.empty()) companion = std::move(sortedCompanion);
}
}  // namespace

void AppendAllStrings(DynamicArray<QString>& destination, const DynamicArray<QString>& source) {
  const DynamicArray<QString> copy = source;  // the source may be the destination itself
  destination.insert(destination.end(), copy.begin(), copy.end());
}

bool FindIntIndex(int value, const DynamicArray<int>& array, int& index) {
  const auto it = std::find(array.begin(), array.end(), value);
  index = it == array.end() ? -1 : static_cast<int>(it - array.begin());
  return index >= 0;
}

bool ContainsInt(int value, const DynamicArray<int>& array) {
  int index;
  return FindIntIndex(value, array, index);
}

bool FindStringIndex(const QString& text, const DynamicArray<QString>& list, int& index) {
  return FindStringIndexNoCase(text, list, true, index);
}

bool ContainsString(const QString& text, const DynamicArray<QString>& list) {
  int index;
  return FindStringIndex(text, list, index);
}

bool FindStringIndexNoCase(const QString& text, const DynamicArray<QString>& list, bool exact,
                           int& index) {
  const QString wanted = exact ? text : text.toUpper();
  for (size_t i = 0; i < list.size(); ++i) {
    if ((exact ? list[i] : list[i].toUpper()) == wanted) {
      index = static_cast<int>(i);
      return true;
    }
  }
  index = -1;
  return false;
}

void RemoveIntAt(int index, DynamicArray<int>& array) { RemoveAt(index, array); }
void RemoveBoolAt(int index, DynamicArray<bool>& array) { RemoveAt(index, array); }
void RemoveStringAt(int index, DynamicArray<QString>& list) { RemoveAt(index, list); }

void RemoveDuplicateInts(DynamicArray<int>& array) {
  DynamicArray<int> kept;
  for (int v : array)
    if (std::find(kept.begin(), kept.end(), v) == kept.end()) kept.push_back(v);
  array = std::move(kept);
}

void SortAscending(DynamicArray<int>& keys) { std::stable_sort(keys.begin(), keys.end()); }

void SortDescending(DynamicArray<int>& keys) {
  std::stable_sort(keys.begin(), keys.end(), std::greater<int>());
}

void SortAscendingWithInts(DynamicArray<int>& keys, DynamicArray<int>& companion) {
  StableSortWithCompanion(keys, companion, false);
}

void SortDescendingWithInts(DynamicArray<int>& keys, DynamicArray<int>& companion) {
  StableSortWithCompanion(keys, companion, true);
}

void SortDescendingWithIntsAndBools(DynamicArray<int>& keys, DynamicArray<int>& companion,
                                    DynamicArray<bool>& flags) {
  std::vector<int> order(keys.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] > keys[b]; });
  DynamicArray<int> k, c;
  DynamicArray<bool> f;
  for (int p : order) {
    k.push_back(keys[p]);
    if (p < static_cast<int>(companion.size())) c.push_back(companion[p]);
    if (p < static_cast<int>(flags.size())) f.push_back(flags[p]);
  }
  keys = std::move(k);
  companion = std::move(c);
  flags = std::move(f);
}
