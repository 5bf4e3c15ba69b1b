/*
 * Moves the picked group step by step while keeping StructuredMove, the path and the first marked
 * hex in agreement. BeginStructuredMove sets the starting point, each StructuredMoveClick extends
 * the path only after a move has gone through, and EndStructuredMove drops the pick.
 * MoveSelectionToPool uses the same pick but leaves the movement's state alone.
 */
#include "StructuredMovement.h"

#include "ForcePools.h"
#include "GameAction.h"
#include "GameRecords.h"
#include "HexGeometry.h"
#include "LayerAccess.h"
#include "MapGlobals.h"
#include "ReplayRecording.h"
#include "UnitPlacement.h"
#include "UnitRecords.h"
#include "Visibility.h"

namespace {
constexpr int PoolMoveUndoCode = 200;

// Only the first marked hex is replaced; any others stay marked.
void MarkCurrentLocation(int hex) {
  if (MapData.MarkedHexes.empty()) MapData.MarkedHexes.push_back(hex);
  else MapData.MarkedHexes[0] = hex;
}
}  // namespace

void ListMovableUnitsAt(int location, DynamicArray<int>& out) {
  out.clear();
  for (int unit : MapUnitIndex.onMap) {
    if (!IsValidUnit(unit)) continue;
    const units_struct& u = Units[size_t(unit)];
    // A negative location matches every hex, so the list then covers the whole map.
    if (u.kind == 2 || (location >= 0 && u.location != location)) continue;
    if (IsUnitVisible(unit)) out.push_back(unit);
  }
}

void BeginStructuredMove(int location) {
  StructuredMove.active = 1;
  StructuredMove.currentLocation = location;
  StructuredMove.path = {location};
  MarkCurrentLocation(location);
}

StructuredStep StructuredMoveClick(int hex) {
  // Tested before the pick, so a click on the group's own hex answers CurrentLocation even with
  // nothing picked.
  if (hex == StructuredMove.currentLocation) return StructuredStep::CurrentLocation;
  const DynamicArray<int> units = GameVals.panelSelection;
  if (!HexOnMap(hex)) return StructuredStep::Ignored;
  if (units.empty()) return StructuredStep::NothingPicked;
  int position = -1;
  if (StructuredMove.adjacentOnly &&
      !FindNeighbourPosition(StructuredMove.currentLocation, hex, position))
    return StructuredStep::Ignored;
  // MoveUnitsWithUndo returns nothing, so the growth of the undo list is what shows that the group
  // moved.
  const size_t steps = GameVals.undoList.size();
  MoveUnitsWithUndo(hex, units, MoveUnitsMode, [&units, hex] { RecordUnitsMoved(units, hex); });
  // A group that could not be placed took no step; the path must then not grow either, or an
  // undo would step back a move that never happened.
  if (GameVals.undoList.size() == steps && !GameVals.replayRunning) return StructuredStep::Ignored;
  StructuredMove.currentLocation = hex;
  StructuredMove.path.push_back(hex);
  MarkCurrentLocation(hex);
  return StructuredStep::Moved;
}

bool MoveSelectionToPool(int pool) {
  const DynamicArray<int> units = GameVals.panelSelection;
  if (units.empty() || pool < 0 || pool >= int(GameVals.forcePools.size())) return false;
  game_action_struct action;
  action.caption = QStringLiteral("UnitMovement");
  action.undoCode = PoolMoveUndoCode;
  // The hexes are gathered before the change runs, while the pieces still have their map
  // locations. Pieces not on the map add none.
  for (int unit : units)
    if (IsValidUnit(unit) && HexOnMap(Units[size_t(unit)].location))
      action.hexes.push_back(Units[size_t(unit)].location);
  action.change = [pool, units](DynamicArray<int>&) { return MoveUnitsToPool(pool, units) == 1; };
  action.record = [pool, units] {
    DynamicArray<int> pieces;
    FilterGamePieces(units, pieces);
    RecordUnitsMovedToPool(pool, pieces);
  };
  return PerformGameAction(std::move(action));
}

void EndStructuredMove() {
  StructuredMove.active = 0;
  GameVals.panelSelection.clear();
}
