/*
 * Both listings clear the caller's list and refill it in one pass in index order, changing no game
 * state.
 */
#include "ForcePoolLists.h"

#include "GameRecords.h"
#include "MapGlobals.h"
#include "Visibility.h"

void ListPoolUnits(int pool, DynamicArray<int>& out) {
  out.clear();
  if (pool < 0 || pool >= int(GameVals.forcePools.size())) return;
  const bool defaultPool = GameVals.forcePools[size_t(pool)].poolKind == DefaultPoolKind;
  for (int i = 0; i < int(Units.size()); ++i) {
    const units_struct& unit = Units[size_t(i)];
    const bool offMap = unit.location < 0 || unit.location >= MapData.HexCount;
    // A location at or past HexCount counts as off the map only for pieces without a pool; the
    // pool's own need a negative one.
    if ((unit.pool == pool && unit.location < 0) ||
        (defaultPool && unit.kind == 1 && offMap && unit.pool < 0))
      out.push_back(i);
  }
}

void ListVisibleUnitPools(int player, DynamicArray<int>& out) {
  out.clear();
  for (int i = 0; i < int(GameVals.forcePools.size()); ++i)
    if (GameVals.forcePools[size_t(i)].poolKind == UnitPoolKind && IsPoolVisibleToPlayer(player, i))
      out.push_back(i);
}
