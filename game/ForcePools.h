#pragma once
// What force pools hold and who sees them: making and removing unit pools, the pieces waiting
// in a pool, moving pieces into and out of pools, the unit pools a player may see, and who may
// change a pool and move which pieces.
#include "ArrayHelpers.h"

#include <functional>

// Appends a unit pool named "Force Pool <n>" (n the new number of pools), owned by the player
// logged on, with the standard icon; answers the new number of pools.
int NewForcePool();
// Removes the pool (nothing for an index outside the list). The pools after it move down one
// place, and so does every unit's pool index: the units of the removed pool are in no pool.
void DeletePool(int pool);
// Windows that keep pool indices follow a removal here: the listener hears the removed index
// after every unit has been renumbered; not during a replay run, whose closing restore brings
// the pool back.
using PoolDeletedListener = std::function<void(int pool)>;
void AddPoolDeletedListener(PoolDeletedListener listener);
void ClearPoolDeletedListeners();
// Moves the listed game pieces (cards and templates are skipped) off the map and out of their
// pools into the pool, each to the end of its members. 1 done, 0 the list holds no game piece,
// -1 the pool index is outside the pool list. Records nothing: the callers do.
int MoveUnitsToPool(int pool, const DynamicArray<int>& units);
// Takes each listed unit out of its pool (it is then not in play).
void TakeUnitsOutOfPools(const DynamicArray<int>& units);
// The units the pool shows, in unit index order: those of the pool that are off the map, and
// for a default pool also every off-map game piece that belongs to no pool. Empty for a pool
// index outside the list.
void ListPoolUnits(int pool, DynamicArray<int>& out);
// The unit pools (kind 1; default pools, decks and hands left out) the player may see, in pool
// order.
void ListVisibleUnitPools(int player, DynamicArray<int>& out);
// The pools pieces can be sent to from a stack: the unit pools and the default pools the player
// may see, in pool order.
void ListVisiblePiecePools(int player, DynamicArray<int>& out);

// Who may change what. Seeing a pool is not enough to rearrange it: before the game starts any
// player (not a visitor) may; afterwards a game master, or the player whose pool or piece it is.
bool MayChangePool(int player, int pool);
bool MayMovePiece(int player, int unit);
// The listed units the player may move, in list order.
DynamicArray<int> PiecesPlayerMayMove(int player, const DynamicArray<int>& units);
