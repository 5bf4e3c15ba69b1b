/*
 * Cuts the per-level lists of a set back to LevelCount entries. Lists are only ever shortened, so
 * one that is already short stays as it is.
 */
#include "SymbolCells.h"

#include "ZoomGeometry.h"

#include <algorithm>

void DropDisplayLevel(int setType) {
  if (setType != 1 && setType != 2) return;
  symbol_data* set = SymbolSetFor(setType, -1);
  if (!set) return;
  const int L = std::max(0, set->LevelCount);
  if (int(set->LevelImages.size()) > L) set->LevelImages.resize(L);
  for (symbol_data_struct& s : set->Symbols)
    for (DynamicArray<int>* list : {&s.Left, &s.Right, &s.Top, &s.Bottom})
      if (int(list->size()) > L) list->resize(L);
  // The lists below belong to the terrain set alone, so a unit set is finished here.
  if (setType != 1) return;
  if (int(set->CellSizes.size()) > L) set->CellSizes.resize(L);
  if (int(HexPitchX.size()) > L) HexPitchX.resize(L);
  if (int(HexPitchY.size()) > L) HexPitchY.resize(L);
  if (int(GridOverlayImages.size()) > L) GridOverlayImages.resize(L);
}
