#include "ForcePools.h"

#include "GameRecords.h"
#include "LocationLists.h"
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

void ListVisibleUnitPools(int player, DynamicArray<int>& out) {
  out.clear();
  for (int pool = 0; pool < int(GameVals.forcePools.size()); ++pool)
    if (GameVals.forcePools[size_t(pool)].poolKind == UnitPoolKind && IsPoolVisibleToPlayer(player, pool))
      out.push_back(pool);
}
