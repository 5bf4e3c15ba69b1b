#include "GameDashboard.h"

#include "DialogSeam.h"
#include "GameFileCommands.h"
#include "GameRecords.h"
#include "MainForm.h"
#include "ModalDialogs.h"
#include "ResetData.h"
#include "TGMECreateNew.h"
#include "UnitRecords.h"

void CreateNewGame(TMainForm& form) {
  if (HasMapOrUnitSets() &&
      ShowMessageDialog(QStringLiteral("Create New Game"), QStringLiteral("Clear active map and symbol sets?"),
                        QStringLiteral("mtConfirmation"), QStringLiteral("Yes|No")) == 1) {
    ResetAllData();
    // The window shows no map any more rather than the picture of the cleared one.
    form.ShowNoMapState();
    form.DrawStartScreen();
  }
  ClearGameData(false, false);
  form.RedrawMap();
  {
    TGMECreateNew dashboard(form, true);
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

void OpenGameDashboard(TMainForm& form) {
  TGMECreateNew dashboard(form, false);
  RunModal(dashboard);
  form.RedrawMap();
}
