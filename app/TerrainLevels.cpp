/*
 * Each size goes through one bounds-checked lookup, so negative or too large levels give 0 instead
 * of reading outside the list.
 */
#include "TerrainLevels.h"

#include "ZoomGeometry.h"

namespace {
int EntryOrZero(const DynamicArray<int>& list, int index) {
  return index >= 0 && index < int(list.size()) ? list[index] : 0;
}
}  // namespace

const symbol_data* MapTerrainSet() {
  return TerrainSymbolSets.empty() ? nullptr : &TerrainSymbolSets[0];
}

int TerrainCellSizeAt(int level) {
  const symbol_data* set = MapTerrainSet();
  // No set gives 0 without touching CellSizes.
  return set ? EntryOrZero(set->CellSizes, level) : 0;
}

int HexPitchXAt(int level) { return EntryOrZero(HexPitchX, level); }
int HexPitchYAt(int level) { return EntryOrZero(HexPitchY, level); }
