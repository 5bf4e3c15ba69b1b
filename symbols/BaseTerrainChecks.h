#pragma once
// Checks of the ground terrain of every hex: hexes without a base terrain symbol ("Open",
// "Rough", ...) get one, and hexes with several keep one. Each lists what it changed in the
// "Map Information" dialog (MemoLines).
#include "BaseTerrainList.h"
#include "MapGlobals.h"

// Gives every hex without a base terrain symbol `symbol`, on top of the "Surface Terrain" layer
// (else the first symbol layer); `hexes` receives those hexes. Shows the list when not empty.
void FillMissingBaseTerrain(int symbol, DynamicArray<int>& hexes);
// Keeps one base terrain symbol in every hex that has several (a non-"Open" one over "Open");
// shows what was kept, or says that nothing was found.
void ResolveMultipleBaseTerrain();
