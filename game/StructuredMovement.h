#pragma once
// Structured movement: a group of pieces (GameVals.panelSelection) moved location by location,
// optionally only to neighbouring locations, each step its own undo step; the movement's state
// is StructuredMove, whose path the map view draws while the movement is active.
#include "ArrayHelpers.h"

// What a click on a hex did during a movement.
enum class StructuredStep {
  CurrentLocation,  // the hex is where the group stands: nothing moved
  Moved,            // the group stepped onto the hex
  NothingPicked,    // no piece is picked to move
  Ignored,          // a hex off the map, or not a neighbour while adjacent-only
};

// The pieces a movement starting on the location offers: the on-map units standing there, in
// draw order (bottom first), that the logged-on player may see, cards left out.
void ListMovableUnitsAt(int location, DynamicArray<int>& out);
// The movement starts on the location: active, standing there, the path holding only it, and
// the location the first marked hex.
void BeginStructuredMove(int location);
// A click on the hex: the picked units step there as one "Unit Movement" step (recorded as a
// move in the Game Play view), the hex becomes the current location, the path's last entry
// and the first marked hex. The pick is kept, so the next click moves the same group on.
StructuredStep StructuredMoveClick(int hex);
// "Move to Force Pool": the picked pieces leave the map for the pool as one "UnitMovement"
// step, recorded as units moved into the pool. False (nothing done) when nothing is picked or
// the pool index names no pool.
bool MoveSelectionToPool(int pool);
// The movement ends: no longer active, nothing picked. The path stays as it was.
void EndStructuredMove();
