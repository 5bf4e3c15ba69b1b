#pragma once
// Reading a tile's map file without disturbing the open map: its header alone, to put the tile
// on the geomorphic builder's tile list, or its layers alone, as hidden merge sources.
// Both read the file MapPath names (the builder points MapPath at each tile in turn).

// headerOnly true: appends the tile to GeoTiles (not yet placed). false: adds the tile's layers
// to the layer table, hidden, with State -1, outside the draw order. 1 read; 0 failed, with
// nothing added (a box tells why, except for a file that cannot be found).
int ReadTileMapFile(bool headerOnly);
// 1 when the header read succeeded, else -1.
int AddCurrentMapToTileList();
// 1 when the layer read succeeded, else -1.
int LoadTileLayersForMerge();
