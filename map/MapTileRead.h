#pragma once
// Reading a tile's map file without disturbing the open map: its header alone, to put the tile
// on the geomorphic builder's tile list, or its layers alone, as hidden merge sources.
// Both read the file MapPath names (the builder points MapPath at each tile in turn).

#include "MapTypes.h"

// headerOnly true: appends the tile to GeoTiles (not yet placed). false: adds the tile's layers
// to the layer table, hidden, with State -1, outside the draw order, and gives `size` (when
// given) the columns, rows and grid type of the file's header, which are what those layers
// hold. 1 read; 0 failed, with nothing added (a box tells why, except for a file that cannot
// be found).
int ReadTileMapFile(bool headerOnly, geo_maps_struct* size = nullptr);
// 1 when the header read succeeded, else -1.
int AddCurrentMapToTileList();
// 1 when the layer read succeeded, else -1. `tile` takes the size the file holds.
int LoadTileLayersForMerge(geo_maps_struct& tile);
