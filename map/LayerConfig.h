#pragma once
// The default layer configuration: the layers (kind, shown, name) and line definitions a new
// map starts with, kept in "Default Layer Config.dlc" in the system folder, with a built-in
// configuration when that file is missing.
#include "ArrayHelpers.h"

#include <QString>
#include <cstdint>

constexpr int32_t LayerConfigVersion = 300;

// The configuration file's path (found without regard to letter case when it exists).
QString DefaultLayerConfigFile();

// Writes the open map's layers in draw order and its line definitions. 1 written; -1 after
// the box "Could not save Layer Configuration file." (the old file is kept).
int SaveDefaultLayerConfig();

// Fills the three lists (one entry per configured layer) and replaces LineDefinitions with the
// configured ones. Without a file: a shown symbol layer "Symbols" and a hidden elevation layer
// "Elevation", line definitions unchanged. 1, or -1 after the box "Could not access Default
// Layer Configuration." (lists unchanged) when the file cannot be opened. A damaged file, or
// one with more layers than a map can hold, is reported and gives the built-in layers with the
// line definitions unchanged (result -1).
int LoadDefaultLayerConfig(DynamicArray<uint8_t>& kinds, DynamicArray<uint8_t>& visibles,
                           DynamicArray<QString>& names);

// The layers of a new map of MapData.Columns x MapData.Rows: the configured layers, empty,
// elevation layers at `defaultElevation`, a symbol layer named "Surface Terrain" filled with
// the terrain set's default symbol.
void CreateDefaultLayers(int defaultElevation);

// The terrain symbol a new map's base layer is filled with: the first whose name in upper case
// is "OPEN", else 0.
int DefaultTerrainSymbol();
