#include "UnitClipboard.h"

#include "GameAction.h"
#include "GameRecords.h"
#include "LayerAccess.h"
#include "LocationLists.h"
#include "ReplayRecording.h"
#include "UnitPlacement.h"
#include "UnitRecords.h"

namespace {
// The clipboard holds the units a cut took off the map, not yet put down again.
bool holdsCutUnits = false;
}  // namespace

int CutUnitsToClipboard(int location) {
  holdsCutUnits = false;
  GameVals.unitClipboard.clear();
  DynamicArray<int> seen;
  ListVisibleUnitsAt(location, seen);
  if (seen.empty()) return 0;
  game_action_struct action;
  action.caption = QStringLiteral("Cut Units");
  action.undoCode = 100;
  action.change = [location](DynamicArray<int>& hexes) {
    if (CopyUnitsAtLocation(location, true) == 0) return false;
    hexes.push_back(location);
    return true;
  };
  if (PerformGameAction(std::move(action))) holdsCutUnits = true;
  return int(GameVals.unitClipboard.size());
}

int CopyUnitsToClipboard(int location) {
  holdsCutUnits = false;
  ListVisibleUnitsAt(location, GameVals.unitClipboard);
  return int(GameVals.unitClipboard.size());
}

bool PasteClipboardUnitsAt(int location) {
  const DynamicArray<int> clipboard = GameVals.unitClipboard;
  if (clipboard.empty() || !HexOnMap(location)) return false;
  if (holdsCutUnits && IsValidUnit(clipboard.front()) && !HexOnMap(LocationOf(clipboard.front()))) {
    holdsCutUnits = false;
    MoveUnitsWithUndo(location, clipboard, PlaceUnitsMode,
                      [&clipboard, location] { RecordUnitsPlaced(clipboard, location); });
    return LocationOf(clipboard.front()) == location;
  }
  holdsCutUnits = false;
  bool placed = false;
  PlaceNewUnitsWithUndo(location, [&clipboard, &placed] {
    DynamicArray<int> copies;
    for (int unit : clipboard) {
      // A slot deleted since the copy would come back as a piece without a kind.
      if (!IsValidUnit(unit) || Units[size_t(unit)].kind < 0) continue;
      const int copy = CopyUnit(unit, -1);
      if (copy < 0) continue;
      Units[size_t(copy)].location = -1;  // a new unit, in no hex's list yet
      copies.push_back(copy);
    }
    placed = !copies.empty();
    return copies;
  });
  return placed;
}
