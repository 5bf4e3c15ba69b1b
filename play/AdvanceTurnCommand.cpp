#include "AdvanceTurnCommand.h"

#include "GameFileCommands.h"
#include "GameRecords.h"
#include "MainForm.h"
#include "MainState.h"
#include "ModalDialogs.h"
#include "ResetData.h"
#include "TGMEAdvTrn.h"
#include "ui_TMainForm.h"

void AdvanceTurn(TMainForm& form) {
  if (!GameVals.gameLoaded) return;
  int result = 0;
  {
    TGMEAdvTrn dialog(&form);
    dialog.FormActivate();
    result = RunModal(dialog);
  }
  if (!(result & TGMEAdvTrn::Advanced)) return;
  const bool saveAsked = result & TGMEAdvTrn::SaveAsked;
  const bool saved = saveAsked && SaveGameAs(form) == 1;
  if ((result & TGMEAdvTrn::ExitAsked) && (saved || !saveAsked)) {
    CloseGameToStartScreen(form);
    return;
  }
  // A save of the turn before must not pass for one of this turn: the line says where the
  // game stands instead.
  if (!saved) form.ShowLoadedStatus();
  // A started game locks the views its players may not use (the turn itself has shown the
  // pieces as the new turn lets the player see them).
  if (ViewMode >= 1 && ViewMode <= 3) form.SetViewMode(ViewMode);
  form.RedrawMap();
}

void CloseGameToStartScreen(TMainForm& form) {
  form.ResetDesignMode();
  ResetAllData();
  GameVals.gameLoaded = false;
  form.EnableLoadedCommands();
  // The game's panels, labels and windows went with its data (TMainForm::ShowGameClosed).
  form.SetMapOpenState(false);
  // As at start: nothing is open.
  form.ShowLoadedStatus();
}
