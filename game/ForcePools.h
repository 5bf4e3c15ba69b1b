#pragma once
// What force pools hold and who sees them: the pieces waiting in a pool, moving pieces into
// pools, and the unit pools a player may see.
#include "ArrayHelpers.h"

// Moves the listed game pieces (cards and templates are skipped) off the map and out of their
// pools into the pool, each to the end of its members. 1 done, 0 the list holds no game piece,
// -1 the pool index is outside the pool list. Records nothing: the callers do.
int MoveUnitsToPool(int pool, const DynamicArray<int>& units);
// The units the pool shows, in unit index order: those of the pool that are off the map, and
// for a default pool also every off-map game piece that belongs to no pool. Empty for a pool
// index outside the list.
void ListPoolUnits(int pool, DynamicArray<int>& out);
// The unit pools (kind 1; default pools, decks and hands left out) the player may see, in pool
// order.
void ListVisibleUnitPools(int player, DynamicArray<int>& out);
