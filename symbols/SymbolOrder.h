#pragma once
// The order in which lists show a set's symbols, the test that tells the user's symbols from
// the system's own, and look-ups of terrain symbols by name. Set type 1 is the terrain set,
// any other the current unit set.
#include "SymbolSetModel.h"

// Both order lists back to set order; mode 1 then sorts the display order by name.
void SortSymbolOrder(int mode, int setType);
void SwapSymbolOrder(int setType, int i, int j);
// Terrain: filter -1 every symbol, 1 user symbols only, other values none. Unit sets: all.
void ListSymbolsInDisplayOrder(int setType, int filter, DynamicArray<int>& list);
bool IsUserSymbol(int setType, int symbol);
// First terrain symbol named exactly "Grid Overlay" (flag set) or "OPEN" in upper case; 0 if none.
int FindDefaultTerrainSymbol(bool gridOverlay);
// 1..15 for the base terrain names, 0 otherwise.
int BaseTerrainCodeOfSymbol(int symbol);
