#pragma once
// The region an area fill reaches: from a start hex over the index grid's edge neighbours
// (same row, column +-1; same column, row +-1; never diagonally, whatever the grid type),
// through every hex for which `inside` holds.
#include "ArrayHelpers.h"

#include <functional>

// The region's hexes in index order; empty when the start is off the grid or not inside.
DynamicArray<int> CollectRegion(int columns, int rows, int start,
                                const std::function<bool(int hex)>& inside);
