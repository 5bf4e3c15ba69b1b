#pragma once
// The game file (".gme", version 303): the map's path, the unit and card symbol sets, every
// unit record, the action value definitions, the players, information pages, pools, turn
// names, alliances, the terrain effects chart, a copy of the preferences and the replay log.
// The same writer and reader serve saving and opening, the game undo snapshots, the turn
// start file and the replay viewer.
//
// Reading is all or nothing: the file is parsed apart and swapped into the globals only when
// every section read cleanly, so a damaged, cut-off or newer file leaves the open game as it was.
#include "GameRecords.h"
#include "ReplaceFile.h"

#include <QString>
#include <QByteArray>
#include <cstdio>

constexpr int32_t GameFileVersion = 303;
// Versions that added fields: the game-master flag, the preferences record, the set kinds.
constexpr int32_t GameVersionGameMaster = 301;
constexpr int32_t GameVersionPreferences = 302;
constexpr int32_t GameVersionSetKinds = 303;

// Section markers, written between sections.
constexpr int32_t GameMarkerActionValues = 64000;
constexpr int32_t GameMarkerPages = 64001;
constexpr int32_t GameMarkerTurnNames = 33000;
constexpr int32_t GameMarkerAlliances = 33001;
constexpr int32_t GameMarkerLegacySettings = 32769;
constexpr int32_t GameMarkerTerrainEffects = 32770;
constexpr int32_t GameMarkerPreferences = 32771;

// Writes the game to `path` (through a temporary file, so a failed save keeps the previous
// file). Mode 0 saves (and, once the game has started or something is recorded in its set-up,
// appends the turn start file); mode 1 writes an undo snapshot (the body, then the on-map list
// in draw order). On failure a system box that says the file could not be written and why, and
// false; when the turn start the game carries could not go with it, a box saying so instead
// (the previous file stays: a game file without its turn start would replay the turn onto
// nothing). A file changed on disk since this program opened or saved it is replaced only when
// the user says so; answered No, nothing is written, and false without a further box.
//
// A game whose map or unit set has a file name the file's 8-bit text cannot hold (a character
// beyond U+00FF: that name would come back garbled, and the file would never be found again) is
// not written: a box names the name and the characters, and false.
bool SaveGameFile(const QString& path, int mode);
// The path of the game's map or of a unit set whose file name the game file cannot keep (see
// SaveGameFile); empty when it can keep them all. A folder it garbles is searched for again
// when the game opens; a garbled file name is never found.
QString NameTheGameFileCannotKeep();
// A game without players is refused before it is saved or created: nobody could log on to it
// once it opens again. Says so in a warning box under `caption`, the text ending with what the
// user does next (`thenWhat`, e.g. "click [OK] again."), and answers false; true when the game
// has a player.
bool GameHasPlayerToSave(const QString& caption, const QString& thenWhat);
// The same without the box, for writers that say themselves what failed (an undo snapshot is
// no file of the user's). `turnStartFailed`, when given, tells whether the turn start was what
// failed. A save (mode 0) notes the file it wrote, so that its next save notices when someone
// else changed it.
SaveOutcome WriteGameFile(const QString& path, int mode, bool* turnStartFailed = nullptr);
// Writes the game body (everything but the undo snapshot's list and the turn start bytes).
// False on a write error.
bool WriteGameBody(FILE* stream);
// The game body's bytes as a save would write them; empty when they cannot be made.
QByteArray GameBodyBytes();
// Remembers the game as just saved; GameChangedSinceSave then tells whether it differs from
// what was saved (true after ForgetGameSaved).
void MarkGameSaved();
// Remembers the game as just opened from `path`, unchanged: GameChangedSinceSave then compares
// it with what that file holds.
void MarkGameOpened(const QString& path);
void ForgetGameSaved();
bool GameChangedSinceSave();
void WriteUnitRecord(const units_struct& unit, FILE* stream);
// Fills `unit` from the stream; false (the record half read) when the stream ends first.
bool ReadUnitRecord(units_struct& unit, FILE* stream);

// Reads a game file. skipMapAndSets: leave the map and symbol sets as they are; stateOnly:
// stop after the preferences, keeping the replay log; undoSnapshot: the file is an undo
// snapshot (its on-map list is read and kept). Opening a game passes all false, which resets
// every program datum and loads the map and sets the game names.
// False without a message for a missing file; false after a box for a file that cannot be
// opened, is damaged or cut off, or is newer than this program reads - the open game, map and
// preferences then stay as they were; so too, after the box "Could not locate map " and the
// map's path, for a game whose map is found nowhere. False also when the map found or a set
// cannot be loaded (the open game is gone by then).
bool LoadGameFile(const QString& path, bool skipMapAndSets, bool stateOnly, bool undoSnapshot);

// Files before version 303: the kind of a unit set from the first unit that uses it (3 for a
// card, else 2); 0 when no unit uses it.
int SymbolSetKindFromUnits(int set);

// Whether the path names a game file (extension ".gme" in any case).
bool IsGameFileName(const QString& path);
