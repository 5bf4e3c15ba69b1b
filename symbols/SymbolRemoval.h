#pragma once
// Deleting several symbols of a set at once (type 1 the terrain set, 2 the current unit set).
// They go highest index first, so each deletion leaves the indices still to go unchanged;
// every reference follows each deletion. The terrain set always keeps at least one symbol.
#include "ArrayHelpers.h"

// Deletes the listed symbols (repeats and indices outside the set are passed over). When the
// list would empty the terrain set, its lowest listed symbol stays. The number deleted.
int RemoveSymbols(int setType, DynamicArray<int> symbols);
// Deletes every symbol; the terrain set keeps symbol 0 and loses its rotation twins. The
// number deleted.
int RemoveAllSymbols(int setType);
