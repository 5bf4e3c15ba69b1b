/*
 * Moves the pieces a player sees on a hex into a unit pool, by filling a game action with the
 * change and its replay record and handing it to PerformGameAction.
 */
#include "HexToPool.h"

#include "ForcePools.h"
#include "GameAction.h"
#include "GameRecords.h"
#include "LocationLists.h"
#include "MapUtilities.h"
#include "ReplayRecording.h"
#include "Visibility.h"

bool MovePiecesAtHexToPool(int location, int pool) {
  DynamicArray<int> pools;
  ListVisibleUnitPools(GameVals.loggedOnPlayer, pools);
  if (FindIntInArray(pool, pools) < 0) return false;
  DynamicArray<int> pieces, seen;
  UnitsAtLocationOfKind(location, 1, pieces);
  for (int unit : pieces)
    if (IsUnitVisible(unit)) seen.push_back(unit);
  if (seen.empty()) return false;
  game_action_struct action;
  action.caption = QStringLiteral("Move objects to container");
  action.undoCode = -1;
  action.hexes.push_back(location);
  // Both lambdas hold their own copy of the list, so the change and its record name the same
  // units.
  action.change = [pool, seen](DynamicArray<int>&) { return MoveUnitsToPool(pool, seen) == 1; };
  action.record = [pool, seen] { RecordUnitsMovedToPool(pool, seen); };
  return PerformGameAction(std::move(action));
}
