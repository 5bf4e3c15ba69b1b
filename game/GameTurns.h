#pragma once
// Ending a turn and naming turns. Turn 0 is the set-up; the game has started once the turn is
// above 0. Names are kept by turn order (entry n names turn n) and need not cover every turn.
#include <QString>

// What ending a turn does; each part as its own tick of the Advance Turn dialog.
struct AdvanceTurnSteps {
  bool advance = true;         // the turn goes up by one
  bool clearReplay = false;    // a new replay log and turn start file
  bool recomputeKnown = false; // every unit's per-player visibility anew
  bool clearMoves = true;      // no piece has moved
  bool clearCombat = true;     // no piece has fought
};

// Carries the steps out in their fixed order: the turn goes up and the known units are made
// anew first, so that a restarted log's turn start file holds the new turn and what the players
// know in it, but the move and combat marks the turn ended with. A turn begun without a new log
// gets a turn start file too when the game has none yet (the first turn after the set-up), so
// that saving the started game carries one, and the log it keeps records the turn's end. Any
// step that changes the game drops every undo step: none reaches back across the turn's end.
void AdvanceGameTurn(const AdvanceTurnSteps& steps);
// No piece has moved (moves) or fought (combat) any more.
void ClearTurnMarks(bool moves, bool combat);
// The name of the turn, empty when the list has none for it.
QString TurnName(int turn);
// "Current Turn: " + the turn + " " + its name (nothing for a turn without one).
QString CurrentTurnCaption();

// An empty list gains the set-up's name, "SetUp (Turn 0)".
void EnsureSetUpTurnName();
// Appends "Turn " + the new entry's index and returns that index.
int AddTurnName();
// Removes entry i and moves the later names up; the set-up's entry 0 and an index outside the
// list are refused (false).
bool RemoveTurnName(int index);
