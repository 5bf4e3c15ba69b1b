#pragma once
// One game action, done in the one order every action keeps: the undo snapshot (its caption
// and undo code), the change to the game's lists, the replay entry, the stack pictures of the
// hexes the change touched, the redraw. Handlers describe their action and call
// PerformGameAction; none repeats the sequence.
#include "ArrayHelpers.h"

#include <QString>
#include <functional>

struct game_action_struct {
  // The Undo button's caption; empty takes no snapshot (an action that cannot be undone). A
  // snapshot that cannot be written (a full disk) does not stop the action: it is done and the
  // box "Undo" says that it cannot be undone.
  QString caption;
  // What the undo puts back afterwards (GameUndo.h): -1 closes the open tool, 1 refreshes it.
  int undoCode = 1;
  // Makes the change. It adds every hex whose pieces it changed (where they left and where
  // they went) to `hexes`, and answers whether anything changed at all; false drops the
  // snapshot again and records nothing.
  std::function<bool(DynamicArray<int>& hexes)> change;
  // Appends the action's replay entry; called only while the Game Play view is on and no
  // replay runs. May be empty for actions the replay log does not know.
  std::function<void()> record;
  // Hexes known to be touched before the change (the pieces' old places).
  DynamicArray<int> hexes;
  // The change may touch any hex (every stack picture is rebuilt).
  bool allHexes = false;
  // What the undo step keeps for the window that restores itself after the undo (its rows and
  // selection), put into the pending step before the snapshot is taken.
  DynamicArray<int> undoListA;
  DynamicArray<int> undoListB;
  // What an Undo of the step puts back before the game is read back: what the change takes out
  // of what the snapshot does not hold (a symbol set, which lives outside the game).
  std::function<void()> undoPutsBack;
  // The box saying that the action cannot be undone waits for TellHeldUndoNotice: a drag's
  // pick-up, whose box must not come while the pieces hang on the pointer.
  bool holdUndoNotice = false;
};

// Runs the action; whether it changed the game. An action run inside another's change (an
// editor run as one undo step) takes no snapshot of its own: it is part of the outer step, and
// whatever it changes counts as the outer action's change.
bool PerformGameAction(game_action_struct action);
// Shows the box an action held back (holdUndoNotice), when `tell`; forgets it either way (a drag
// that put its pieces back where they were has nothing left to undo).
void TellHeldUndoNotice(bool tell);

// The main window says whether the Game Play view is on: replay entries are recorded only then.
void SetGamePlayViewOn(bool on);
bool GamePlayViewOn();
// Whether an action done now goes into the replay log: the Game Play view is on and no replay
// runs.
bool ReplayRecordingOn();
