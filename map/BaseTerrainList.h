#pragma once
// The ground terrain ("Open", "Rough", ...) of one hex: the base terrain symbols its symbol
// layers hold. Which symbols are ground terrain the terrain set says (TerrainBaseTerrainCode).
#include "MapGlobals.h"

// The number of base terrain symbols of the hex. An empty `layers` is first filled with every
// symbol layer of the draw order; each base terrain symbol found (layers in order, each hex
// list bottom first) is appended to `symbols` and its layer to `symbolLayers`.
int ListBaseTerrainInHex(int hex, DynamicArray<int>& layers, DynamicArray<int>& symbols,
                         DynamicArray<int>& symbolLayers);
