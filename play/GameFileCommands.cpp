#include "GameFileCommands.h"

#include "DialogSeam.h"
#include "EditionTexts.h"
#include "FileDialogs.h"
#include "GameFile.h"
#include "GameLogOn.h"
#include "GameRecords.h"
#include "LegacyGameImport.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "MapUndo.h"
#include "MapViewState.h"
#include "Paths.h"

namespace {
// After a game that did not open: the readers refuse a damaged file before they change anything,
// so what was open stays open; only a game whose map or sets failed to load has cleared the old
// one on its way. Answers 0, the open's result.
int ShowWhatStillStands(TMainForm& form) {
  if (!MapData.Loaded) {
    GameVals.gameLoaded = false;
    form.SetMapOpenState(false);
  } else {
    form.RedrawMap();
  }
  return 0;
}
}  // namespace

void OpenGame(TMainForm& form) {
  if (Edition == 2 || Edition == 3) return;
  form.ResetDesignMode();
  if (form.AskToSaveChanges() < 0) return;
  const QString path = ShowOpenDialog(8);
  if (path.isEmpty()) return;
  form.repaint();
  if (OpenGameFile(form, path) == 1) form.AddRecentMap(GameVals.gameFile);
}

int OpenGameFile(TMainForm& form, const QString& path) {
  // Editions without the game side open no game, whatever the recent list or command line says.
  if (Edition == 2 || Edition == 3) return 0;
  if (UpperExtension(path) == QLatin1String(".OPS")) {
    // A previous version's saved game is converted and saved as a game file beside it; the
    // game goes on under that file, since the old one has been moved into the preserve folder.
    if (ImportLegacyGame(path) == 1) {
      const QString imported = GameVals.gameFile;
      FinishGameOpen(form, imported);
      return 1;
    }
    return ShowWhatStillStands(form);
  }
  if (LoadGameFile(path, false, false, false)) {
    // Found under another letter case, the game goes on under the name of the file it came
    // from: saved in place, it replaces that file and makes no second one.
    const QString found = FindPathNoCase(LocalPath(path));
    FinishGameOpen(form, found.isEmpty() || found == LocalPath(path) ? path : found);
    return 1;
  }
  return ShowWhatStillStands(form);
}

void FinishGameOpen(TMainForm& form, const QString& path) {
  ForgetGameSaved();
  // The game came with its own map: snapshots of the map open before (a resize of it, say)
  // must never be restored under the game's pieces.
  DiscardMapUndo();
  // The map too is as the game's file found it, whatever was left unsaved in the one before.
  MapChanged = 0;
  DesignMode = 0;
  GameVals.gameLoaded = true;
  GameVals.gameFile = path;
  GameVals.replayRunning = false;
  form.SetMapOpenState(true);
  form.SetViewMode(GameVals.turn > 0 ? 3 : 2);
  if (!Players.empty()) {
    // The map behind the log-on shows no pieces: they depend on who logs on.
    GameVals.drawStacks = false;
    form.RedrawMap();
    LogOnPlayer(form);
    GameVals.drawStacks = true;
  } else {
    ShowPlayerLabel(form);
  }
  form.RedrawMap();
  // The game as opened is what its file holds: closing it unchanged since (a replay watched,
  // nothing done) asks no save question.
  MarkGameOpened(GameVals.gameFile);
}

namespace {
bool HasOwnGameName(const QString& path) {
  const QString extension = UpperExtension(path);
  return !extension.isEmpty() && extension != QLatin1String(".OPS");
}

// The user sees that the game went to its file, and is not asked to save it again unchanged.
void NoteGameSaved(TMainForm& form) {
  MarkGameSaved();
  form.SetStatusText(QStringLiteral("Game Saved: ") + ExtractFileName(GameVals.gameFile));
}

// Every save command comes through here first (Save Game, Save Game As..., the save buttons,
// Advance Turn's "Save Game", the question to save the open game).
bool GameMayBeSaved() { return GameHasPlayerToSave(QStringLiteral("Save Game"), QStringLiteral("save the game again.")); }
}  // namespace

int SaveGame(TMainForm& form) {
  if (!GameMayBeSaved()) return 0;
  if (!HasOwnGameName(GameVals.gameFile)) return SaveGameAs(form) == 1 ? 1 : 0;
  if (!SaveGameFile(GameVals.gameFile, 0)) return 0;
  NoteGameSaved(form);
  return 1;
}

int SaveGameAs(TMainForm& form) {
  if (!GameMayBeSaved()) return -1;
  QString proposed = ExtractFileName(GameVals.gameFile);
  if (UpperExtension(proposed) == QLatin1String(".OPS"))
    proposed = ChangeFileExt(proposed, QStringLiteral(".GME"));
  // A game already there is replaced only when the user says so.
  const QString chosen = ShowSaveDialogAskingOverwrite(8, proposed, ExtractFilePath(GameVals.gameFile),
                                                       QStringLiteral("Save Game"));
  if (chosen.isEmpty()) return 0;
  if (!SaveGameFile(chosen, 0)) return -1;
  GameVals.gameFile = chosen;
  form.UpdateCaption();
  NoteGameSaved(form);
  return 1;
}
