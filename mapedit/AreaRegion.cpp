/*
 * Flood fill on a row-major index grid, with an explicit stack so that a large area cannot exhaust
 * the call stack. A hex is marked as seen before `inside` is asked about it, so the predicate runs
 * at most once per hex and no hex enters the region twice.
 */
#include "AreaRegion.h"

#include <algorithm>
#include <cstdint>

DynamicArray<int> CollectRegion(int columns, int rows, int start,
                                const std::function<bool(int hex)>& inside) {
  DynamicArray<int> region;
  if (columns <= 0 || rows <= 0 || start < 0 || start >= columns * rows || !inside(start))
    return region;
  const int count = columns * rows;
  DynamicArray<uint8_t> seen(size_t(count), 0);
  DynamicArray<int> stack{start};
  seen[size_t(start)] = 1;
  while (!stack.empty()) {
    const int hex = stack.back();
    stack.pop_back();
    region.push_back(hex);
    const int column = hex % columns;
    const int row = hex / columns;
    const int next[4][2] = {{column - 1, row}, {column + 1, row}, {column, row - 1}, {column, row + 1}};
    for (const auto& n : next) {
      // Tested as column and row because the index alone would wrap: with 10 columns, hex 9 plus 1
      // is hex 10, which lies at the start of the next row.
      if (n[0] < 0 || n[0] >= columns || n[1] < 0 || n[1] >= rows) continue;
      const int neighbour = n[1] * columns + n[0];
      if (seen[size_t(neighbour)]) continue;
      seen[size_t(neighbour)] = 1;
      if (inside(neighbour)) stack.push_back(neighbour);
    }
  }
  std::sort(region.begin(), region.end());
  return region;
}
