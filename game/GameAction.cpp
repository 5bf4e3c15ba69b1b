#include "GameAction.h"

#include "GameRecords.h"
#include "GameUndo.h"
#include "GameViewLink.h"
#include "LayerAccess.h"
#include "MapGlobals.h"
#include "MapUndo.h"

#include <algorithm>

namespace {
bool playViewOn = false;
// Actions run inside another action's change (an editor run as one step) belong to its step.
int actionDepth = 0;
bool nestedChanged = false;

struct NestingGuard {
  NestingGuard() : outerNestedChanged(nestedChanged) {
    ++actionDepth;
    nestedChanged = false;
  }
  ~NestingGuard() {
    --actionDepth;
    nestedChanged = outerNestedChanged;
  }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
  bool outerNestedChanged;
};
}  // namespace

void SetGamePlayViewOn(bool on) { playViewOn = on; }
bool GamePlayViewOn() { return playViewOn; }
bool ReplayRecordingOn() { return playViewOn && !GameVals.replayRunning; }

bool PerformGameAction(game_action_struct action) {
  const bool nested = actionDepth > 0;
  const bool snapshot = !nested && !action.caption.isEmpty() && !GameVals.replayRunning;
  if (snapshot) {
    PrepareGameUndo(action.undoCode, action.caption);
    PendingUndo.FirstList = action.undoListA;
    PendingUndo.SecondList = action.undoListB;
    ApplyGameUndo(1);
  }
  DynamicArray<int>& hexes = action.hexes;
  bool changed = false;
  {
    const NestingGuard guard;
    changed = action.change ? action.change(hexes) : false;
    // What the actions inside it changed, it changed.
    changed = changed || nestedChanged;
  }
  if (!changed) {
    if (snapshot) DropLastGameUndo();
    return false;
  }
  if (nested) nestedChanged = true;
  if (action.record && ReplayRecordingOn()) action.record();
  if (action.allHexes) {
    RebuildAllStackImages();
  } else {
    std::sort(hexes.begin(), hexes.end());
    hexes.erase(std::unique(hexes.begin(), hexes.end()), hexes.end());
    for (int hex : hexes)
      if (HexOnMap(hex)) RebuildStackImage(hex);
  }
  RedrawGameMap();
  return true;
}
