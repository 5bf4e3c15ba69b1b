#pragma once
// Building the loaded map from the geomorphic builder's tile list (GeoTiles): the map is sized
// to the placed tiles, each tile's layers are read from its file, turned as the tile is
// flipped or mirrored, and copied into one layer per layer kind and name, later tiles over
// earlier ones. Optionally hexes without ground terrain get a neighbour's, hex lines and sides
// are joined across the seams between tiles, and line-overlay symbols are placed.
// The terrain set, line definitions and view stay those of the map open before the build.
#include <cstdint>

// Each flag acts only when exactly 1. Returns -1 when a placed tile's file cannot be read (after
// the reader's own box, when it has one, and the note "The map was not built: the tile <path>
// could not be read."; the open map, the tile list and MapPath are then as they were), when a
// layer could not be merged (after "Merge Error on Layer Type " and the kind; the map keeps
// what was merged so far) or, after a note saying why, when the placed tiles would make a map
// too large to hold, hold more hexes together than one build merges, or lie so far apart that
// the map would be mostly empty (see core/FileLimits.h; the map is then left untouched); else 1. Each tile is turned and merged
// at the size its file holds, which its entry in GeoTiles then takes. Leaves MapPath naming
// the last tile read and does not set MapData.Loaded again.
int BuildMapFromTiles(uint8_t adjustNullSymbols, uint8_t connectLines, uint8_t addLineOverlays);
// The largest first column + columns over the placed tiles; -1 when none is placed.
int GetBuiltMapColumns();
// The largest first row + rows over the placed tiles (one more for a tile flipped and not
// mirrored on a vertical-hex map); -1 when none is placed.
int GetBuiltMapRows();
// The built map's layer that a tile's merge-source layer goes into: the first live layer of
// the same kind and name, else a new one (a grid source becomes that layer itself) put on top
// of the draw order, visible, with the source's name. -1 when none could be made;
// NoRoomForLayer when the built map already holds as many layers as a map can.
constexpr int NoRoomForLayer = -2;
int FindOrCreateMergeTarget(int sourceLayer);
// Copies one merge-source layer of the tile into the built map's layer at the tile's place,
// then releases the source. Empty source hexes leave the target as it was.
void MergeTileLayer(int tileIndex, int sourceLayer, int targetLayer, int flip, int mirror);
// Gives every hex without ground terrain the ground terrain, shading and elevation of a
// neighbour picked at random; nothing unless the map has a symbol layer "Elevation Shading"
// and an elevation layer "Elevation".
void AdjustNullSymbols();
// Joins hex lines and hex sides across the tiles' seams; with addLineOverlays 1 places the
// overlay symbols of the joined hexes.
void ConnectTileSeams(uint8_t addLineOverlays);
