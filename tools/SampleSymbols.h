#pragma once
// The shipped symbol sets: a vertical-hex terrain set with the common kinds of terrain at every
// zoom level, and a unit set with a few pieces of two sides.
#include <QString>

// Names of the terrain symbols, in set order after the "Grid" symbol every set starts with.
inline const char* const SampleTerrainNames[] = {"OPEN",  "Forest", "Hills", "Mountains",
                                                 "Water", "Swamp",  "Town"};
// Cell sizes of the terrain set's levels (pixels, smallest first) and of the unit set's.
inline constexpr int SampleTerrainSizes[] = {16, 32, 48, 64};
inline constexpr int SampleUnitSizes[] = {12, 24, 36, 48};
inline constexpr int SampleGridType = 1;  // vertical hexes

// Makes the terrain set `path` (".tst" with its sheets) and leaves it loaded as the map's set.
// False when it could not be written.
bool MakeSampleTerrainSet(const QString& path);
// Makes the unit set `path` (".ust" with its sheets). False when it could not be written.
bool MakeSampleUnitSet(const QString& path);
