#pragma once
// What a force pool shows: the pieces waiting in it, and the unit pools a player may pick from.
#include "ArrayHelpers.h"

// The units the pool shows, in unit index order: those of the pool that are off the map, and
// for a default pool also every off-map game piece that belongs to no pool. Empty for a pool
// index outside the list.
void ListPoolUnits(int pool, DynamicArray<int>& out);
// The unit pools (default pools, decks and hands left out) that the player may see, in pool
// order.
void ListVisibleUnitPools(int player, DynamicArray<int>& out);
