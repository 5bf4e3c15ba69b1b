#pragma once
// Helpers on the growable arrays that every list of the program is kept in.
#include <QString>
#include <vector>

template <class T>
using DynamicArray = std::vector<T>;

// Lengthens the array by one and returns the new last element, which holds `value`.
template <class T, class V>
T& AppendToArray(DynamicArray<T>& array, V&& value) {
  array.push_back(T(std::forward<V>(value)));
  return array.back();
}

void AppendAllStrings(DynamicArray<QString>& destination, const DynamicArray<QString>& source);

bool ContainsInt(int value, const DynamicArray<int>& array);
bool FindIntIndex(int value, const DynamicArray<int>& array, int& index);
bool ContainsString(const QString& text, const DynamicArray<QString>& list);
bool FindStringIndex(const QString& text, const DynamicArray<QString>& list, int& index);
// With exact false both sides are upper-cased before they are compared.
bool FindStringIndexNoCase(const QString& text, const DynamicArray<QString>& list, bool exact,
                           int& index);

void RemoveIntAt(int index, DynamicArray<int>& array);
void RemoveBoolAt(int index, DynamicArray<bool>& array);
void RemoveStringAt(int index, DynamicArray<QString>& list);
// Keeps the first occurrence of each value, in order.
void RemoveDuplicateInts(DynamicArray<int>& array);

// Stable sorts; the companion (may be empty or shorter) follows the keys' reordering.
void SortAscending(DynamicArray<int>& keys);
void SortDescending(DynamicArray<int>& keys);
void SortAscendingWithInts(DynamicArray<int>& keys, DynamicArray<int>& companion);
void SortDescendingWithInts(DynamicArray<int>& keys, DynamicArray<int>& companion);
void SortDescendingWithIntsAndBools(DynamicArray<int>& keys, DynamicArray<int>& companion,
                                    DynamicArray<bool>& flags);
