/*
 * Ties default action values to the undo step count at which they were made, so that Perform can
 * put them into the next step while they are still waiting.
 */
#include "SeededActionValues.h"

#include "GameRecords.h"
#include "PlayersAndValues.h"

#include <utility>

void SeededActionValues::SeedWhenNone() {
  if (!ActionValues.empty()) return;
  SetDefaultActionValues();
  seededAt_ = int(GameVals.undoList.size());
}

bool SeededActionValues::Waiting() const {
  // Seeded at 4 steps, the defaults stop waiting once the count is 5: 4 no longer matches.
  return seededAt_ >= 0 && seededAt_ == int(GameVals.undoList.size()) && HasDefaultActionValues();
}

void SeededActionValues::TakeOver(SeededActionValues& other) { seededAt_ = std::exchange(other.seededAt_, -1); }

bool SeededActionValues::Perform(game_action_struct action) {
  const bool waiting = Waiting();
  seededAt_ = -1;
  if (!waiting) return PerformGameAction(std::move(action));
  ActionValues.clear();
  const int seededAt = int(GameVals.undoList.size());
  auto change = std::move(action.change);
  // Holds a reference to a local, so the change must not run after Perform returns.
  action.change = [&change](DynamicArray<int>& hexes) {
    SetDefaultActionValues();
    return change ? change(hexes) : false;
  };
  const bool changed = PerformGameAction(std::move(action));
  // Nothing changed: the defaults are back (the change made them) and wait for the next step.
  if (!changed) seededAt_ = seededAt;
  return changed;
}
