#pragma once
// New terrain and unit sets: one symbol each ("Grid", the bare cell shape, or "Blank"), saved
// with their sheets at once so that the set has a file from its first moment.
#include "ArrayHelpers.h"

#include <QString>

// Makes the map's terrain set new, one level per cell size (square cells). An empty path means
// SymbolSetsFolder + "NewSet.tst"; a bare name goes into SymbolSetsFolder. Levels its reader
// would refuse (SymbolSetLimits.h) make nothing: false, after one box.
bool CreateTerrainSet(const QString& path, int gridType, const DynamicArray<int>& cellSizes);
// The file every new unit set is written to: SymbolSetsFolder + "NewSet.ust".
QString NewUnitSetPath();
// Appends a new unit set with cells widths[i] x heights[i] and makes it the current unit set,
// written to NewUnitSetPath() (over a set already there: callers ask first). Levels its reader
// would refuse make nothing: false, after one box.
bool CreateUnitSet(const DynamicArray<int>& widths, const DynamicArray<int>& heights);
