/*
 * Runs a game action as one sequence: snapshot, change, replay entry, stack pictures, redraw. An
 * action started from inside another's change runs the same sequence without a snapshot, and
 * reports its change outward through the file's shared depth and flag. When a wanted snapshot
 * fails, the whole undo list is dropped and the user is told at once or later.
 */
#include "GameAction.h"

#include "DialogSeam.h"
#include "GameRecords.h"
#include "GameUndo.h"
#include "GameViewLink.h"
#include "LayerAccess.h"
#include "MapGlobals.h"
#include "MapUndo.h"

#include <algorithm>
#include <utility>

namespace {
bool playViewOn = false;
// Actions run inside another action's change (an editor run as one step) belong to its step.
int actionDepth = 0;
bool nestedChanged = false;

// Gives each running change its own nestedChanged, starting false, and puts the enclosing action's
// value back on every way out, so an inner action that changes nothing cannot erase what an
// earlier sibling reported.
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

QString heldNotice;

// The action is done without its snapshot. An older step would now take it back as well,
// unasked: those go too, and Undo starts after this action.
void SayActionCannotBeUndone(const QString& caption, bool hold) {
  const bool earlier = !GameVals.undoList.empty();
  while (!GameVals.undoList.empty()) DropLastGameUndo();
  QString text = QLatin1Char('"') + caption +
                 QStringLiteral("\" was done, but it cannot be undone: the copy of the game that "
                                "Undo needs could not be written (the disk may be full).");
  if (earlier) text += QStringLiteral(" The actions before it cannot be undone either.");
  if (hold) heldNotice = text;
  else Dialogs().systemBox(QStringLiteral("Undo"), text);
}
}  // namespace

void SetGamePlayViewOn(bool on) { playViewOn = on; }
bool GamePlayViewOn() { return playViewOn; }
bool ReplayRecordingOn() { return playViewOn && !GameVals.replayRunning; }

bool PerformGameAction(game_action_struct action) {
  const bool nested = actionDepth > 0;
  const bool wanted = !nested && !action.caption.isEmpty() && !GameVals.replayRunning;
  bool snapshot = false;
  if (wanted) {
    // PendingUndo is filled between preparing and taking the snapshot, so the step already holds
    // its lists when it is taken.
    PrepareGameUndo(action.undoCode, action.caption);
    PendingUndo.FirstList = action.undoListA;
    PendingUndo.SecondList = action.undoListB;
    PendingUndo.PutBackFirst = action.undoPutsBack;
    snapshot = TakeGameUndoSnapshot();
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
  // Inner actions have already recorded theirs by now, so their entries precede the outer one.
  if (action.record && ReplayRecordingOn()) action.record();
  if (action.allHexes) {
    RebuildAllStackImages();
  } else {
    // Sorted so that unique drops every repeat: 7, 3, 7 becomes 3, 7, and each stack is rebuilt
    // once.
    std::sort(hexes.begin(), hexes.end());
    hexes.erase(std::unique(hexes.begin(), hexes.end()), hexes.end());
    for (int hex : hexes)
      if (HexOnMap(hex)) RebuildStackImage(hex);
  }
  RedrawGameMap();
  if (wanted && !snapshot) SayActionCannotBeUndone(action.caption, action.holdUndoNotice);
  return true;
}

void TellHeldUndoNotice(bool tell) {
  // Emptied before the box opens, so one notice is never shown twice.
  const QString text = std::exchange(heldNotice, QString());
  if (tell && !text.isEmpty()) Dialogs().systemBox(QStringLiteral("Undo"), text);
}
