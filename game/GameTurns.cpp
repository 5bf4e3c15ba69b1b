#include "GameTurns.h"

#include "GameRecords.h"
#include "GameUndo.h"
#include "GameViewLink.h"
#include "ReplayRecording.h"
#include "Visibility.h"

void AdvanceGameTurn(const AdvanceTurnSteps& steps) {
  if (steps.advance) ++GameVals.turn;
  const bool changes = steps.advance || steps.recomputeKnown || steps.clearMoves || steps.clearCombat;
  // The turn's end is no undo step: a snapshot from before it would take the game back into
  // the finished turn unasked, its turn, visibility and marks with it, while a file saved since
  // says otherwise. Ending a turn therefore closes the undo of the finished one.
  if (changes) DropAllGameUndo();
  // Who knows which piece is settled before a turn start is written: a replay from it must not
  // name a piece that its viewer no longer knows of once the new turn begins.
  if (steps.recomputeKnown) RecomputeVisibility();
  if (steps.clearReplay) {
    RestartReplayLog();
  } else {
    // Leaving the set-up without a new log: the first turn start of the game is made all the
    // same, so that saving the started game carries one.
    if (steps.advance && GameVals.turn > 0) EnsureReplayStartFile();
    // The log goes on across the turn's end, which it marks in whichever view the turn ends: the
    // replay ends the turn there too.
    if (changes)
      RecordAdvanceTurn(steps.advance, GameVals.turn, steps.recomputeKnown, steps.clearMoves,
                        steps.clearCombat);
  }
  ClearTurnMarks(steps.clearMoves, steps.clearCombat);
  // Who sees which piece, and the move and combat marks the stacks draw, are those of the new turn.
  ShowPiecesAnew();
}

void ClearTurnMarks(bool moves, bool combat) {
  for (units_struct& unit : Units) {
    if (moves) unit.moved = 0;
    if (combat) unit.fought = 0;
  }
}

QString TurnName(int turn) {
  if (turn < 0 || turn >= int(GameVals.turnNames.size())) return QString();
  return GameVals.turnNames[size_t(turn)].name;
}

QString CurrentTurnCaption() {
  return QStringLiteral("Current Turn: ") + QString::number(GameVals.turn) + QLatin1Char(' ') +
         TurnName(GameVals.turn);
}

void EnsureSetUpTurnName() {
  if (GameVals.turnNames.empty()) GameVals.turnNames.push_back({QStringLiteral("SetUp (Turn 0)")});
}

int AddTurnName() {
  const int index = int(GameVals.turnNames.size());
  GameVals.turnNames.push_back({QStringLiteral("Turn ") + QString::number(index)});
  return index;
}

bool RemoveTurnName(int index) {
  if (index <= 0 || index >= int(GameVals.turnNames.size())) return false;
  GameVals.turnNames.erase(GameVals.turnNames.begin() + index);
  return true;
}
