#include "UnitPlacement.h"

#include "GameAction.h"
#include "GameRecords.h"
#include "GameViewLink.h"
#include "LastPlaced.h"
#include "LayerAccess.h"
#include "LocationLists.h"
#include "MapUtilities.h"
#include "ReplayRecording.h"
#include "UnitRecords.h"
#include "Visibility.h"

#include <algorithm>

namespace {
constexpr int MoveUndoCode = 100;

QString CaptionOfMode(int mode) {
  if (mode == PlaceUnitsMode) return QStringLiteral("Unit Placement");
  if (mode == MoveUnitsMode) return QStringLiteral("Unit Movement");
  return QString();  // replay and drag ends take no step of their own
}

// Puts the unit at the hex; the draw order, its new hex's list and the pictures are left to the
// caller, who raises the whole group at once. The old hex goes to `hexes`.
void PlaceInGroup(int unit, int location, DynamicArray<int>& hexes) {
  const int from = Units[size_t(unit)].location;
  if (HexOnMap(from)) {
    TakeUnitOffMap(unit, false);
    hexes.push_back(from);
  } else {
    TakeUnitOutOfPool(unit);
  }
  Units[size_t(unit)].location = location;
}

// The group move of MoveUnitsWithUndo as one game action.
game_action_struct GroupMoveAction(int location, const DynamicArray<int>& units, int mode) {
  game_action_struct action;
  action.caption = CaptionOfMode(mode);
  action.undoCode = MoveUndoCode;
  action.change = [location, units, mode](DynamicArray<int>& hexes) {
    DynamicArray<int> placed;
    for (int unit : units) {
      if (!IsValidUnit(unit)) continue;
      PlaceInGroup(unit, location, hexes);
      if (mode == MoveUnitsMode || mode == DropDragMode) Units[size_t(unit)].moved = 1;
      placed.push_back(unit);
    }
    if (placed.empty()) return false;
    RaiseToTopAt(location, placed, false);
    hexes.push_back(location);
    // A replayed move spots as the move in play did, so the replay shows what was seen then.
    const bool spots = mode == PlaceUnitsMode || mode == MoveUnitsMode || mode == DropDragMode ||
                       mode == ReplayUnitsMode;
    if (spots && GameVals.turn > 0) UpdateVisibilityAfterMoves(units);
    return true;
  };
  return action;
}
}  // namespace

void PutUnitAtLocation(int unit, int location, bool toTop) {
  if (!IsValidUnit(unit) || !HexOnMap(location)) return;
  if (HexOnMap(Units[size_t(unit)].location)) TakeUnitOffMap(unit, true);
  else TakeUnitOutOfPool(unit);
  Units[size_t(unit)].location = location;
  if (toTop) RaiseToTopAt(location, {unit}, true);
  else MarkHexListUnsettled(location);
}

void TakeUnitsOffMap(const DynamicArray<int>& units) {
  DynamicArray<int> hexes;
  for (int unit : units) {
    const int from = IsValidUnit(unit) ? Units[size_t(unit)].location : -1;
    if (TakeUnitOffMap(unit, false) && FindIntInArray(from, hexes) < 0) hexes.push_back(from);
  }
  for (int hex : hexes) RebuildStackImage(hex);
}

void MoveUnitsWithUndo(int location, const DynamicArray<int>& units, int mode,
                       const std::function<void()>& record) {
  if (!HexOnMap(location) || units.empty()) return;
  game_action_struct action = GroupMoveAction(location, units, mode);
  action.record = record;
  PerformGameAction(std::move(action));
}

void PlaceNewUnitsWithUndo(int location, const std::function<DynamicArray<int>()>& make) {
  if (!HexOnMap(location)) return;
  game_action_struct action;
  action.caption = CaptionOfMode(PlaceUnitsMode);
  action.undoCode = MoveUndoCode;
  DynamicArray<int> made;
  action.change = [&make, &made, location](DynamicArray<int>& hexes) {
    made = make();
    return !made.empty() && GroupMoveAction(location, made, PlaceUnitsMode).change(hexes);
  };
  // A replay must make the new units before it can place them.
  action.record = [&made, location] {
    for (int unit : made) RecordUnitAdded(unit, 1);
    RecordUnitsPlaced(made, location);
  };
  PerformGameAction(std::move(action));
}

void MoveUnits(const DynamicArray<int>& units, int location, bool toTop) {
  if (!HexOnMap(location)) return;
  if (toTop) {
    // Raised as one group, so many cards played at once walk the draw order once, not per card.
    DynamicArray<int> placed, left;
    for (int unit : units) {
      if (!IsValidUnit(unit)) continue;
      PlaceInGroup(unit, location, left);
      placed.push_back(unit);
    }
    if (!placed.empty()) RaiseToTopAt(location, placed, false);
    std::sort(left.begin(), left.end());
    left.erase(std::unique(left.begin(), left.end()), left.end());
    for (int hex : left)
      if (hex != location) RebuildStackImage(hex);
  } else {
    for (int unit : units) PutUnitAtLocation(unit, location, false);
  }
  RebuildStackImage(location);
  if (GameVals.turn > 0) UpdateVisibilityAfterMoves(units);
}

bool PlacePanelSelection(int location) {
  if (GameVals.panelSelection.empty() || !HexOnMap(location)) return false;
  const DynamicArray<int> units = GameVals.panelSelection;
  const int player = GameVals.loggedOnPlayer;
  // Remembered inside the step, so that undoing the placement forgets the group too.
  game_action_struct action = GroupMoveAction(location, units, PlaceUnitsMode);
  action.change = [place = action.change, player, units](DynamicArray<int>& hexes) {
    if (!place(hexes)) return false;
    RememberLastPlaced(player, units);
    return true;
  };
  action.record = [units, location] { RecordUnitsPlaced(units, location); };
  const bool placed = PerformGameAction(std::move(action));
  GameVals.panelSelection.clear();
  return placed;
}
