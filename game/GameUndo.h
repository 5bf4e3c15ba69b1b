#pragma once
// Game undo by whole-game snapshots, and the turn start file.
//
// Before an undoable action the caller names it (PrepareGameUndo, shared with map undo) and
// takes a snapshot (ApplyGameUndo 1): the game written as a game file with its on-map list.
// Undo reads the newest snapshot back. The turn start file holds the game as it stood when
// the current turn began; the game file carries it once the game has started.
//
// Both live in a folder of this program run only ("sys_temp/game-<process>-<random>/" below
// the program folder, or "qor3-game-<process>-<random>/" in the user's temporary folder where
// the program folder cannot take it), readable by the user alone, since they hold player
// passwords and hidden positions; the folder is removed when the program ends.
#include <QByteArray>
#include <QString>
#include <cstdio>

// Names the turn start file; made once at start from the clock (hour, minute and second run
// together, "957" for 9:05:07).
extern QByteArray SessionStamp;

// This run's private folder, ending in '/', made (mode 0700) on first use below the current
// program folder's "sys_temp/", else in the user's temporary folder; empty when neither can
// take it.
QString GameRunFolder();
// Whether the run folder has been made (below the current program folder).
bool GameRunFolderExists();
// Removes the run folder with everything in it (also done at exit).
void RemoveGameRunFolder();
// The snapshot of game undo step i: run folder + "gm_<i>.dat"; empty without a run folder.
QString GameUndoFile(int step);
// The turn start file: run folder + SessionStamp + " activeGame.rsp"; empty without a run folder.
QString ReplayStartFile();

// Takes a snapshot for PendingUndo as a new undo step; says nothing. False when it cannot be
// written (a full disk): then no step is added, since an Undo of it would restore nothing.
// While a replay runs no snapshot is taken, and that counts as done.
bool TakeGameUndoSnapshot();
// 1 takes a snapshot (TakeGameUndoSnapshot); 2 restores the newest snapshot, keeping the dice
// rolls and dice messages recorded since it was taken; 3 restores its game state but keeps the
// replay log and the on-map list (the replay viewer). Nothing happens for a restore without
// steps; a snapshot gone from the run folder uses its step up after the box "Undo" says so.
void ApplyGameUndo(int operation);
// Discards the newest snapshot without restoring it.
void DropLastGameUndo();
// Discards every step (their game is gone), making no run folder for it.
void DropAllGameUndo();

// Writes the game as it stands into the turn start file. False after the box "Error: Could
// not create active replay file." when it cannot be written.
bool WriteReplayStartFile();
// Appends the turn start file's bytes to an open stream (a game file being saved). False when
// the game has a turn start (one was written for it, or came with its file) that cannot be
// appended whole: the save must then fail rather than leave the turn's replay without its start.
// A game opened from a file that carried none, with none written since, appends nothing: true.
bool AppendReplayStartFile(FILE* stream);
// Whether the rest of an open stream is one whole game body and nothing after it, or nothing
// at all; the stream is left where it was.
bool ReplayStartBytesWhole(FILE* stream);
// Copies the rest of an open stream into the turn start file; an empty rest writes none (and the
// game then has no turn start to carry). 1.
int ExtractReplayStartFile(FILE* stream);
// Empties the replay log and the undo steps and writes the turn start file (a new turn begins,
// or an imported game starts its log).
void RestartReplayLog();
// A turn begun without a new log still needs its turn start for the save to carry: when the
// game has none, the game as it stands now is written as one (its log left out, which stays in
// memory). Whether the file exists afterwards.
bool EnsureReplayStartFile();
// Play begins with nothing recorded yet and no turn start (the set-up turn has no other):
// whatever is recorded from here on replays from the game as it stands, which is written as the
// turn start. Nothing happens when a turn start exists, while entries are recorded (they replay
// from the start they were recorded on), or without a game.
void StartReplayHereIfNothingRecorded();
// Deletes this run's turn start file (making no run folder for it); the game has none to carry.
void DeleteReplayStartFile();
