#pragma once
// Moving pieces into force pools, and the unit pools a player may see.
#include "ArrayHelpers.h"

// Moves the listed game pieces (cards and templates are skipped) off the map and out of their
// pools into the pool, each to the end of its members. 1 done, 0 the list holds no game piece,
// -1 the pool index is outside the pool list. Records nothing: the callers do.
int MoveUnitsToPool(int pool, const DynamicArray<int>& units);
// The unit pools (kind 1) the player may see, in pool order.
void ListVisibleUnitPools(int player, DynamicArray<int>& out);
