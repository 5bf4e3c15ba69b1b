#pragma once
// The default action value definitions an editor makes for a game that has none, so that there
// is something to show and pick. They are not a step of their own: they go into the first undo
// step the editor's use takes (undoing that use takes them away again), and a use that changes
// nothing leaves them without a step.
#include "GameAction.h"

class SeededActionValues {
 public:
  // When the game has no definitions: the defaults, waiting for the next step.
  void SeedWhenNone();
  // They were made here and are in no step yet: no step was taken since and they are still the
  // defaults.
  bool Waiting() const;
  // Takes over what `other` seeded and left waiting (an editor opened from this one).
  void TakeOver(SeededActionValues& other);
  void Forget() { seededAt_ = -1; }
  // PerformGameAction; with defaults waiting, its snapshot is taken without them and its change
  // makes them again first. Unchanged, they wait on.
  bool Perform(game_action_struct action);

 private:
  int seededAt_ = -1;  // the undo step count when they were made, -1 none waiting
};
