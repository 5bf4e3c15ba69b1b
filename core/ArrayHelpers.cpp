/*
 * Searches, removals and stable sorts on the program's growable arrays. The searches give the
 * first match through an index parameter, or -1 with a false result, and the Contains functions
 * simply drop that index. Sorts with companions do not swap elements in step: they first work out
 * an order of positions from the keys, then rebuild each array from that order. Everything works
 * in place on the caller's arrays and keeps no state between calls.
 */
#include "ArrayHelpers.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace {
template <class T>
void RemoveAt(int index, DynamicArray<T>& array) {
  // Erasing outside the array is undefined in std::vector, so a negative index, or any index on an
  // empty array, throws before anything changes.
  if (index < 0 || index >= static_cast<int>(array.size()))
    throw std::out_of_range("array index out of range");
  array.erase(array.begin() + index);
}

// Positions of the keys in stable sorted order: equal keys keep the order they stood in.
std::vector<int> StableOrder(const DynamicArray<int>& keys, bool descending) {
  // Sorts positions instead of values: keys {5, 2, 5} give {1, 0, 2} ascending and {0, 2, 1}
  // descending. Descending has its own comparison because reversing the ascending result would
  // also reverse equal keys.
  std::vector<int> order(keys.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return descending ? keys[a] > keys[b] : keys[a] < keys[b];
  });
  return order;
}

// Applies the order to a parallel array; a shorter array just loses the positions it lacks.
template <class T>
void Reorder(DynamicArray<T>& array, const std::vector<int>& order) {
  // With order {2, 0, 1} and an array of two, position 2 is skipped and both elements stay. An
  // array longer than the keys would lose its tail, since no position in the order names it.
  DynamicArray<T> sorted;
  sorted.reserve(array.size());
  for (int p : order)
    if (p < static_cast<int>(array.size())) sorted.push_back(array[p]);
  array = std::move(sorted);
}

void StableSortWithCompanion(DynamicArray<int>& keys, DynamicArray<int>& companion,
                             bool descending) {
  // The order must be taken before the keys are rearranged, as its positions refer to the old
  // arrangement.
  const std::vector<int> order = StableOrder(keys, descending);
  Reorder(keys, order);
  Reorder(companion, order);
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

// Passing exact as true makes this search case-sensitive, despite the name of the function it
// calls.
bool FindStringIndex(const QString& text, const DynamicArray<QString>& list, int& index) {
  return FindStringIndexNoCase(text, list, true, index);
}

bool ContainsString(const QString& text, const DynamicArray<QString>& list) {
  int index;
  return FindStringIndex(text, list, index);
}

bool FindStringIndexNoCase(const QString& text, const DynamicArray<QString>& list, bool exact,
                           int& index) {
  // The wanted text is upper-cased once, while list entries are converted as they are compared.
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

// Each value is looked up among those already kept, so {3, 1, 3, 2, 1} becomes {3, 1, 2}. The time
// grows with the square of the distinct values in long lists.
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

// One order, taken from the untouched keys, serves all three arrays, so entries that shared a
// position still do afterwards.
void SortDescendingWithIntsAndBools(DynamicArray<int>& keys, DynamicArray<int>& companion,
                                    DynamicArray<bool>& flags) {
  const std::vector<int> order = StableOrder(keys, true);
  Reorder(keys, order);
  Reorder(companion, order);
  Reorder(flags, order);
}
