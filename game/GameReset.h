#pragma once
// Emptying the game: what closing a game, opening another and reloading a snapshot clear.

// Empties the game's records: units, action values, players, pools, alliances, turn names,
// information pages and the records carried from imported games. keepReplayLog keeps the replay
// log, keepMapSelectionLists the on-map list, the per-hex lists and the stack pictures. Marks
// no game as loaded. The terrain effects chart stays. With neither switch (closing or opening a
// game) the rest of the game state also goes back to its start values - the turn, the logged-on
// player, the selections that hold unit indices, the imported game's settings, the turn start
// file, the undo steps - so nothing of the old game carries into the next, and the windows are
// told that the game went.
void ClearGameRecords(bool keepReplayLog, bool keepMapSelectionLists);

// Installs the game's and the symbol sets' clearers into the program's data reset, so that
// ResetAllData and ClearGameData reach them.
void InstallGameDataReset();
