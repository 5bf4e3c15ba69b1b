#include "GameDashboard.h"

#include "DialogSeam.h"
#include "GameFileCommands.h"
#include "GameRecords.h"
#include "MainForm.h"
#include "ModalDialogs.h"
#include "ResetData.h"
#include "TGMECreateNew.h"
#include "UnitRecords.h"

void CreateNewGame(TMainForm& form, TGMEUnits& unitEditor) {
  // The game open now, and the map, go with the new game's start: a change to either is offered
  // for saving first, and Cancel keeps everything as it is.
  if (form.AskToSaveChanges() < 0) return;
  if (HasMapOrUnitSets() &&
      ShowMessageDialog(QStringLiteral("Create New Game"), QStringLiteral("Clear active map and symbol sets?"),
                        QStringLiteral("mtConfirmation"), QStringLiteral("Yes|No")) == 1) {
    ResetAllData();
    // The window shows no map any more rather than the picture of the cleared one.
    form.ShowNoMapState();
    form.DrawStartScreen();
  }
  ClearGameData(false, false);
  // The game that went named its turn there: the status line says what is open now, as for a
  // game begun from the map alone, or from nothing.
  form.ShowLoadedStatus();
  form.RedrawMap();
  {
    const TMainForm::UndoHold hold(form);
    TGMECreateNew dashboard(form, true, unitEditor);
    RunModal(dashboard);
  }
  if (GameVals.gameLoaded) {
    form.SetZoom(100, -1, false);
    form.SetViewMode(2);
    form.EnableLoadedCommands();
    FinishGameOpen(form, GameVals.gameFile);
  } else {
    form.SetViewMode(1);
  }
}

void OpenGameDashboard(TMainForm& form, TGMEUnits& unitEditor) {
  {
    const TMainForm::UndoHold hold(form);
    TGMECreateNew dashboard(form, false, unitEditor);
    RunModal(dashboard);
  }
  form.RedrawMap();
}
