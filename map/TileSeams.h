#pragma once
// Joining hex lines and hex sides across the seams of tiles placed side by side (GeoTiles):
// a road or river that leaves one tile is carried on to its continuation on the neighbouring
// tile when the two do not line up exactly. Lines follow a straight walk of cells, sides a
// chain of sides along the straight segment between the nearest corners.
#include "MapGlobals.h"

// The index of the last tile of GeoTiles whose placed rectangle (clipped to the map) holds
// the hex; 0 when none does (`first` is then -1, else the same index).
int FindTileAtHex(int hex, int& first);
inline int FindTileAtHex(int hex) {
  int first;
  return FindTileAtHex(hex, first);
}

// Joins the lines of one hex-line layer along every tile's left and top seam. Every hex of a
// drawn walk is appended to `visited`. Returns 0.
int ConnectTileSeamLines(int layer, DynamicArray<int>& visited);
void JoinSeamLinesAtHex(int layer, int hex, DynamicArray<int>& visited);
// True when the two neighbouring hexes hold both halves of a line of the type's family between
// them; also true when they are not neighbours.
bool HexLineJoinsHexes(int a, int b, int type, int layer);
// The shortest walk from `hex` to a hex of another tile within 4 holding a line of the type's
// family (a later walk of equal length wins); its length, 0 for none.
int FindSeamLineRun(int hex, int type, int layer, DynamicArray<int>& path);

// The same for one hex-side layer; every owner of an added chain goes to `visited`.
void ConnectTileSeamSides(int layer, DynamicArray<int>& visited);
// Extends each unjoined side of the hex to the nearest side of its family on another tile; the
// number of side entries of the hex afterwards, 0 off the map.
int ExtendHexsidesInHex(int hex, int layer, DynamicArray<int>& visited);
// Horizontal-hex grids: the corner junctions between sides of the type's family around the hex
// and sides on hexes of other tiles.
int CountSideJoinsAcrossSeam(int hex, int type, int layer);
// Ten keypad flags of the sides of the type (family when `family` is 1) around a horizontal hex.
void DescribeHexSideNeighbours(int hex, int type, int layer, int flags[10], int family);
// The shortest walk to a hex of another tile within 4 holding a side of the type's family (the
// first of equal length wins); the type of that side, -1 for none. Type 2 is never extended.
int FindSeamSideRun(int hex, int type, int layer, DynamicArray<int>& path);
