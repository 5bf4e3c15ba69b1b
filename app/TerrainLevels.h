#pragma once
// Sizes of the map's terrain set by level, for the view: the cell size and the hex pitches,
// 0 for a level that is not there (no set loaded, or a level past the end).
#include "SymbolSetModel.h"

// The map's terrain set (set 0), null when none is loaded.
const symbol_data* MapTerrainSet();
int TerrainCellSizeAt(int level);
int HexPitchXAt(int level);
int HexPitchYAt(int level);
