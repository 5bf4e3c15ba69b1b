/*
 * Creates, deletes, fills and lists the pools in GameVals.forcePools, and decides which player may
 * change a pool or move a piece. A pool is known by its index, so the units' pool fields must
 * follow when an earlier pool is erased. Moving pieces in writes both that field and the pool's
 * members, while ListPoolUnits reads only the units. The functions that change pools do not ask
 * the permission checks, so that is left to the caller.
 */
#include "ForcePools.h"

#include "GameRecords.h"
#include "LocationLists.h"
#include "MapGlobals.h"
#include "UnitPlacement.h"
#include "UnitRecords.h"
#include "Visibility.h"

namespace {
bool ValidPool(int pool) { return pool >= 0 && pool < int(GameVals.forcePools.size()); }
bool ValidPlayer(int player) { return player >= 0 && player < int(Players.size()); }
bool GameMaster(int player) { return ValidPlayer(player) && Players[size_t(player)].gameMaster; }
// A function-local static is built on first call, so listeners can be added even while other
// globals are being initialised.
DynamicArray<PoolDeletedListener>& DeletedListeners() {
  static DynamicArray<PoolDeletedListener> listeners;
  return listeners;
}
}  // namespace

// Returns the new number of pools, not an index: with three present, the new one has index 3, is
// named "Force Pool 4" and 4 is returned.
int NewForcePool() {
  force_pool_struct& pool = AppendToArray(GameVals.forcePools, force_pool_struct{});
  const int count = int(GameVals.forcePools.size());
  pool.name = QStringLiteral("Force Pool ") + QString::number(count);
  pool.poolKind = UnitPoolKind;
  pool.poolValue = -1;
  pool.poolOwner = GameVals.loggedOnPlayer;
  pool.iconFile = QStringLiteral("forcepool.bmp");
  return count;
}

void DeletePool(int pool) {
  if (!ValidPool(pool)) return;
  GameVals.forcePools.erase(GameVals.forcePools.begin() + pool);
  for (units_struct& unit : Units) {
    // Higher indices close up: after deleting pool 2, its units hold -1 and those of pool 3 hold
    // 2.
    if (unit.pool == pool) unit.pool = -1;
    else if (unit.pool > pool) --unit.pool;
  }
  // A replay's removals are taken back by its closing restore: windows keep their indices.
  if (GameVals.replayRunning) return;
  // Listeners get the index the pool had before the erase, and run after the units are renumbered.
  for (const PoolDeletedListener& listener : DeletedListeners())
    if (listener) listener(pool);
}

void AddPoolDeletedListener(PoolDeletedListener listener) {
  DeletedListeners().push_back(std::move(listener));
}
void ClearPoolDeletedListeners() { DeletedListeners().clear(); }

int MoveUnitsToPool(int pool, const DynamicArray<int>& units) {
  if (!ValidPool(pool)) return -1;
  DynamicArray<int> pieces;
  if (FilterGamePieces(units, pieces) == 0) return 0;
  TakeUnitsOffMap(pieces);
  for (int unit : pieces) {
    // The piece leaves its old pool while its pool field still names that one; only then is the
    // new index written.
    TakeUnitOutOfPool(unit);
    Units[size_t(unit)].pool = pool;
    GameVals.forcePools[size_t(pool)].members.push_back(unit);
  }
  return 1;
}

void TakeUnitsOutOfPools(const DynamicArray<int>& units) {
  for (int unit : units) TakeUnitOutOfPool(unit);
}

void ListPoolUnits(int pool, DynamicArray<int>& out) {
  out.clear();
  if (!ValidPool(pool)) return;
  const bool defaultPool = GameVals.forcePools[size_t(pool)].poolKind == DefaultPoolKind;
  for (int i = 0; i < int(Units.size()); ++i) {
    const units_struct& unit = Units[size_t(i)];
    const bool offMap = unit.location < 0 || unit.location >= MapData.HexCount;
    if ((unit.pool == pool && unit.location < 0) ||
        (defaultPool && unit.kind == 1 && offMap && unit.pool < 0))
      out.push_back(i);
  }
}

void ListVisibleUnitPools(int player, DynamicArray<int>& out) {
  out.clear();
  for (int pool = 0; pool < int(GameVals.forcePools.size()); ++pool)
    if (GameVals.forcePools[size_t(pool)].poolKind == UnitPoolKind && IsPoolVisibleToPlayer(player, pool))
      out.push_back(pool);
}

void ListVisiblePiecePools(int player, DynamicArray<int>& out) {
  out.clear();
  for (int pool = 0; pool < int(GameVals.forcePools.size()); ++pool) {
    const int kind = GameVals.forcePools[size_t(pool)].poolKind;
    if ((kind == UnitPoolKind || kind == DefaultPoolKind) && IsPoolVisibleToPlayer(player, pool))
      out.push_back(pool);
  }
}

bool MayChangePool(int player, int pool) {
  if (!ValidPlayer(player) || !ValidPool(pool)) return false;
  // Before turn 1 every valid player passes; from then on only a game master or the pool's owner.
  if (GameVals.turn < 1 || GameMaster(player)) return true;
  return GameVals.forcePools[size_t(pool)].poolOwner == player;
}

bool MayMovePiece(int player, int unit) {
  if (!ValidPlayer(player) || !IsValidUnit(unit)) return false;
  if (GameVals.turn < 1 || GameMaster(player)) return true;
  return Units[size_t(unit)].owner == player;
}

DynamicArray<int> PiecesPlayerMayMove(int player, const DynamicArray<int>& units) {
  DynamicArray<int> out;
  for (int unit : units)
    if (MayMovePiece(player, unit)) out.push_back(unit);
  return out;
}
