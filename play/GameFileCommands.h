#pragma once
// The main window's game file commands: open a game (File, the recent list, the command line),
// finish the opening (view, map state, log-on), save it in place or under a new name.
#include <QString>

class TMainForm;

// "Open Game": asks to save what is open, then for a game file, and opens it.
void OpenGame(TMainForm& form);
// Opens the game at `path` (the question to save has been asked); 1 when it opened; nothing in
// the editions without the game side. A file
// that cannot be read, or whose map is nowhere to be found, leaves the open game and map as they
// were; one whose map or symbol sets cannot be loaded leaves no game and no map. A previous version's saved game (".ops") is
// imported and goes on as the ".gme" the import saved beside it.
int OpenGameFile(TMainForm& form, const QString& path);
// After a game was read or created: no design mode, the game loaded under `path`, the map shown,
// Game Play when the game has started (else Game Creation), and the log-on when it has players.
void FinishGameOpen(TMainForm& form, const QString& path);
// "Save Game": in place, unless the game has no name of its own yet (a previous version's file,
// no extension), which goes to SaveGameAs. 1 when the game was saved.
int SaveGame(TMainForm& form);
// "Save Game As...": 1 saved (the game's path becomes the chosen one), 0 cancelled, else failed.
int SaveGameAs(TMainForm& form);
