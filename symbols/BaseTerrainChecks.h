#pragma once
// Checks of the ground terrain of every hex: hexes without a base terrain symbol ("Open",
// "Rough", ...) get one, and hexes with several keep one. Each lists what it changed in the
// "Map Information" dialog (MemoLines).
#include "MapGlobals.h"

// The number of base terrain symbols of the hex. An empty `layers` is first filled with every
// symbol layer of the draw order; each base terrain symbol found (layers in order, each hex
// list bottom first) is appended to `symbols` and its layer to `symbolLayers`.
int ListBaseTerrainInHex(int hex, DynamicArray<int>& layers, DynamicArray<int>& symbols,
                         DynamicArray<int>& symbolLayers);
// Gives every hex without a base terrain symbol `symbol`, on top of the "Surface Terrain" layer
// (else the first symbol layer); `hexes` receives those hexes. Shows the list when not empty.
void FillMissingBaseTerrain(int symbol, DynamicArray<int>& hexes);
// Keeps one base terrain symbol in every hex that has several (a non-"Open" one over "Open");
// shows what was kept, or says that nothing was found.
void ResolveMultipleBaseTerrain();
