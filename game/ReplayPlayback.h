#pragma once
// Playing the replay log back: the game is put back to the turn start, every entry is applied
// again in order while its text account is written line by line, and the game is then returned
// exactly to what it was before (state, undo steps, replay log and on-map draw order).
//
// Entries come from game files a user can be handed, so nothing in them is trusted: an index
// outside its list names "-" and its change is skipped. The account names only the pieces the
// logged-on player may see (Visibility.h).
#include "GameRecords.h"

#include <QString>
#include <functional>

// A unit-adding entry may not make the unit list longer than this: the index comes from the
// file, and growing to it must not become a huge allocation. What is made in play keeps to it
// too, or its entry would not replay.
constexpr int MaxReplayUnits = 131072;

struct replay_output_struct {
  // Each line of the account, in order. The window lets pending events run here.
  std::function<void(const QString& line)> line;
  // The map should show the change just applied (empty: the map view is redrawn at once).
  std::function<void()> redraw;
  // Asked after each entry: true ends the run early; the game is restored all the same.
  std::function<bool()> stop;
  // Asked before each line of the account: true ends the run there, within a long entry too
  // (the rest of its account is not written); once true it is not asked again.
  std::function<bool()> interrupt;
};

// Writes the account of entry `index` and applies its change to the game as it stands.
void PlayReplayEntry(int index, const replay_struct& entry, const replay_output_struct& out);

// One whole run. False, and nothing done, when a run is already going (a second Start click
// during a run must not interleave over the same undo step), or after a box when the snapshot
// that puts the game back afterwards cannot be written.
bool RunReplay(const replay_output_struct& out);
// Whether a run is going.
bool ReplayRunActive();
