#pragma once
// Turning a tile's merge-source layers top to bottom (flip) or left to right (mirror) in place,
// before the tile is copied into the map built from the tile list. Each works on the layers of
// kinds 1 to 5 whose State equals `state` (the builder passes -1: the tile just read), whose
// per-hex arrays hold the tile's columns x rows hexes. Hexes move; hex-line directions and hex
// sides are rewritten so that they still point the way the turned picture shows them.
#include "MapTypes.h"

// Tile hex (r, c) goes to (rows-1-r, c). With `shiftColumns` (vertical-hex grids, where odd
// columns sit half a hex lower) every layer then also gets ShiftEvenColumnsDown.
void FlipTileLayers(int state, int columns, int rows, int shiftColumns);
// Column c of an even row goes to columns-1-c, of an odd row to columns-2-c; the last source
// column is dropped, column 0 of even rows and the last column of odd rows end empty.
void MirrorTileLayers(int state, int columns, int rows);
// Grows the layer by one row and moves the hexes of even columns one row down; row 0 of the
// even columns ends empty (elevation 0).
void ShiftEvenColumnsDown(int layer, int columns, int rows);

// The direction bytes of a hex-line entry after a flip, after a mirror.
hxline_struct FlippedHexLine(hxline_struct line);
hxline_struct MirroredHexLine(hxline_struct line);
// Where a side stored on tile hex (row, column) is stored after a flip / a mirror: its new
// owner hex (may lie outside the tile: the side is then dropped) and its new bits.
struct RehomedSide {
  int Hex = 0;
  uint8_t Bits = 0;
};
RehomedSide FlippedSide(int hex, uint8_t bits, int columns);
RehomedSide MirroredSide(int hex, uint8_t bits, int columns);
