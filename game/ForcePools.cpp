#include "ForcePools.h"

#include "GameRecords.h"
#include "LocationLists.h"
#include "MapGlobals.h"
#include "UnitPlacement.h"
#include "UnitRecords.h"
#include "Visibility.h"

int MoveUnitsToPool(int pool, const DynamicArray<int>& units) {
  if (pool < 0 || pool >= int(GameVals.forcePools.size())) return -1;
  DynamicArray<int> pieces;
  if (FilterGamePieces(units, pieces) == 0) return 0;
  TakeUnitsOffMap(pieces);
  for (int unit : pieces) {
    TakeUnitOutOfPool(unit);
    Units[size_t(unit)].pool = pool;
    GameVals.forcePools[size_t(pool)].members.push_back(unit);
  }
  return 1;
}

void ListPoolUnits(int pool, DynamicArray<int>& out) {
  out.clear();
  if (pool < 0 || pool >= int(GameVals.forcePools.size())) return;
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
