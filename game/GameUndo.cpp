#include "GameUndo.h"

#include "BinaryIO.h"
#include "DialogSeam.h"
#include "FileText.h"
#include "FileCopy.h"
#include "GameFile.h"
#include "GameFileContents.h"
#include "GameRecords.h"
#include "GameViewLink.h"
#include "LocationLists.h"
#include "MapGlobals.h"
#include "MapViewState.h"
#include "ReplaceFile.h"
#include "ReplayRecording.h"

#include <QFile>
#include <QFileInfo>
#include <utility>

namespace {
// Puts back what the undone action had open, by its undo code.
void ReopenAfterUndo(int code) {
  if (code == -1) {
    DesignMode = 0;
    EndGameDesignMode();
    return;
  }
  if (code == 1001 && RestoreObjectsWindowAfterUndo()) return;
  if (code != 1 && code != 100 && code != 200 && code != 1001) return;
  if (DesignMode == 30) ShowPlacePanelPoolUnits();
  DynamicArray<int>& path = StructuredMove.path;
  if (StructuredMove.active && path.size() > 1) {
    path.pop_back();
    StructuredMove.currentLocation = path.back();
    if (MapData.MarkedHexes.empty()) MapData.MarkedHexes.push_back(path.back());
    else MapData.MarkedHexes[0] = path.back();
  }
}

// Dice rolls and dice messages recorded after the snapshot: an undo must not take a roll back,
// or undoing an earlier action would let a player roll again unseen.
void KeepLaterDiceEntries(DynamicArray<replay_struct> before) {
  for (size_t i = ReplayLog.size(); i < before.size(); ++i)
    if (before[i].EntryType == ReplayDiceRoll || before[i].EntryType == ReplayDiceMessage)
      ReplayLog.push_back(std::move(before[i]));
}

QString NewestCaption() {
  return GameVals.undoList.empty() ? QString() : GameVals.undoList.back().Caption;
}
}  // namespace

bool TakeGameUndoSnapshot() {
  if (GameVals.replayRunning) return true;
  if (GameRunFolder().isEmpty()) return false;
  const QString file = GameUndoFile(int(GameVals.undoList.size()));
  if (!WriteGameFile(file, 1).written()) {
    // Nothing of an older run's step of that number may pass for this one.
    QFile::remove(file);
    return false;
  }
  undo_struct step;
  step.Caption = PendingUndo.Caption;
  step.Code = PendingUndo.Code;
  step.FirstList = PendingUndo.FirstList;
  step.SecondList = PendingUndo.SecondList;
  step.PutBackFirst = std::move(PendingUndo.PutBackFirst);
  GameVals.undoList.push_back(std::move(step));
  UpdateGameUndoButton(PendingUndo.Caption);
  return true;
}

void ApplyGameUndo(int operation) {
  if (operation == 1) {
    TakeGameUndoSnapshot();
    return;
  }
  if (operation < 2 || GameVals.undoList.empty()) return;
  const QString file = GameUndoFile(int(GameVals.undoList.size()) - 1);
  DynamicArray<replay_struct> logBefore = operation == 2 ? ReplayLog : DynamicArray<replay_struct>{};
  // A copy gone from the run folder cannot be read back: the step is used up, and said so (a
  // damaged one gets the reader's own box).
  if (!QFile::exists(file))
    Dialogs().systemBox(QStringLiteral("Undo"),
                        QStringLiteral("\"") + NewestCaption() +
                            QStringLiteral("\" cannot be undone: the copy of the game it needs is gone."));
  // What the snapshot's pieces refer to is there again before they are read.
  if (const std::function<void()> putBack = GameVals.undoList.back().PutBackFirst) putBack();
  const bool restored = LoadGameFile(file, true, operation == 3, true);
  if (restored && operation == 2) KeepLaterDiceEntries(std::move(logBefore));
  QFile::remove(file);
  RefreshAllLocations();
  undo_struct step = std::move(GameVals.undoList.back());
  GameVals.undoList.pop_back();
  PendingUndo.Caption = step.Caption;
  PendingUndo.Code = step.Code;
  PendingUndo.FirstList = std::move(step.FirstList);
  PendingUndo.SecondList = std::move(step.SecondList);
  // Only a game that came back takes back the rest of the step with it.
  if (restored && step.PutBackAfter) step.PutBackAfter();
  UpdateGameUndoButton(NewestCaption());
  RefreshGroupWindows();
  ReopenAfterUndo(step.Code);
}

void DropLastGameUndo() {
  if (GameVals.undoList.empty()) return;
  QFile::remove(GameUndoFile(int(GameVals.undoList.size()) - 1));
  GameVals.undoList.pop_back();
  UpdateGameUndoButton(NewestCaption());
}

void DropAllGameUndo() {
  if (GameRunFolderExists())
    for (int step = 0; step < int(GameVals.undoList.size()); ++step) QFile::remove(GameUndoFile(step));
  GameVals.undoList.clear();
  UpdateGameUndoButton(QString());
}

namespace {
// Whether the open game has a turn start its file must carry: one was written for it, or came
// with the file it was opened from. A game opened from a file that carried none has none to
// carry, and is saved as whole as it came.
bool replayStartOwed = false;
}  // namespace

bool WriteReplayStartFile() {
  replayStartOwed = true;
  const QString folder = GameRunFolder();
  RefusedTextWatch refused;
  if (!folder.isEmpty() && WriteFileReplacing(ReplayStartFile(), WriteGameBody)) return true;
  // An older turn start left in its place would pass for this turn's: the game's save then
  // says that it has none instead of carrying the wrong one.
  if (!folder.isEmpty()) QFile::remove(ReplayStartFile());
  Dialogs().systemBox(QStringLiteral("Error"),
                      QStringLiteral("Error: Could not create active replay file.") +
                          (refused.refused() ? QLatin1Char(' ') + RefusedTextNote(refused.text()) : QString()));
  return false;
}

bool AppendReplayStartFile(FILE* stream) {
  if (!GameRunFolderExists() || !QFileInfo(ReplayStartFile()).isFile()) return !replayStartOwed;
  return AppendFileToStream(ReplayStartFile(), stream) == 1;
}

bool ReplayStartBytesWhole(FILE* stream) {
  // None at all is a game saved while its turn start file could not be had.
  if (BytesLeft(stream) == 0) return true;
  const long start = std::ftell(stream);
  if (start < 0) return false;
  game_file_contents_struct scratch;
  QString error;
  const bool whole =
      ParseGameFile(stream, QString(), false, false, scratch, error) && BytesLeft(stream) == 0;
  return std::fseek(stream, start, SEEK_SET) == 0 && whole;
}

int ExtractReplayStartFile(FILE* stream) {
  // A game saved without a turn start carries none: nothing is written, so nothing stale or
  // empty is read later as one.
  replayStartOwed = BytesLeft(stream) > 0;
  if (!replayStartOwed) return 1;
  // Without a run folder it cannot be staged: the save then says so rather than drop it.
  const QString file = ReplayStartFile();
  if (!file.isEmpty()) CopyStreamToFile(stream, file);
  return 1;
}

void RestartReplayLog() {
  ReplayLog.clear();
  // Every step from before holds the old log: undoing one would put the last turn's actions
  // back into a log that now replays from the new turn start.
  while (!GameVals.undoList.empty()) DropLastGameUndo();
  WriteReplayStartFile();
}

bool EnsureReplayStartFile() {
  if (QFile::exists(ReplayStartFile())) return true;
  DynamicArray<replay_struct> log;
  std::swap(log, ReplayLog);
  const bool written = WriteReplayStartFile();
  std::swap(log, ReplayLog);
  return written;
}

void StartReplayHereIfNothingRecorded() {
  if (!GameVals.gameLoaded || GameVals.replayRunning || !ReplayLog.empty()) return;
  // A turn start there is stays: a new turn's (written as the turn ended, before its marks were
  // cleared) or the one the game was opened with.
  if (QFile::exists(ReplayStartFile())) return;
  WriteReplayStartFile();
}

void DeleteReplayStartFile() {
  replayStartOwed = false;
  if (!GameRunFolderExists()) return;
  QFile::remove(ReplayStartFile());
}
