#pragma once
// A chain of hex sides between the sides of two hexes, following the straight segment between
// their two nearest corners. Corners are those of the 100 x 100 box of map units around each
// cell's centre; with the grid pitches, the corners of neighbouring cells coincide.
#include "MapGlobals.h"

#include <QPoint>

struct side_key_struct {
  int Owner = -1;
  int Bit = 0;
  bool operator==(const side_key_struct&) const = default;
};

// The two ends of a side (owner, owned bit), first end then second; (-1, -1) for both for a bit
// the grid does not own.
void GetSideEndpoints(int owner, int bit, QPoint& first, QPoint& second);
// The sides of a cell in keypad directions 1 to 9 (owners off the map left out).
DynamicArray<side_key_struct> ListHexSides(int hex);
// The sides meeting a side at each of its two ends.
void GetSidesAtSideEnds(int owner, int bit, DynamicArray<side_key_struct>& first,
                        DynamicArray<side_key_struct>& second);
// Adds `type` sides between the side of `a` of exactly `type` and the side of `b` of the type's
// family, along the segment between their nearest ends; the owners of the added sides (and of
// sides that were there already) go to `visited`.
void BuildHexsidePath(int a, int b, int type, int layer, DynamicArray<int>& visited);
