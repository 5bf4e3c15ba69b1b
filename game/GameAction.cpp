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
}

void SetGamePlayViewOn(bool on) { playViewOn = on; }
bool GamePlayViewOn() { return playViewOn; }
bool ReplayRecordingOn() { return playViewOn && !GameVals.replayRunning; }

bool PerformGameAction(game_action_struct action) {
  const bool snapshot = !action.caption.isEmpty() && !GameVals.replayRunning;
  if (snapshot) {
    PrepareGameUndo(action.undoCode, action.caption);
    PendingUndo.FirstList = action.undoListA;
    PendingUndo.SecondList = action.undoListB;
    ApplyGameUndo(1);
  }
  DynamicArray<int>& hexes = action.hexes;
  const bool changed = action.change ? action.change(hexes) : false;
  if (!changed) {
    if (snapshot) DropLastGameUndo();
    return false;
  }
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
