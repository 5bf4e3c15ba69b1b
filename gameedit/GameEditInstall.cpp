#include "GameEditInstall.h"

#include "GameRecords.h"
#include "MainForm.h"
#include "ModalDialogs.h"
#include "TGMEAlliances.h"
#include "TGme_EditPlayerForm.h"

void OpenPlayerEditor(TMainForm& form) {
  TGme_EditPlayerForm editor(&form);
  RunModal(editor);
  form.RedrawMap();
}

void OpenAlliancesEditor(TMainForm& form) {
  TGMEAlliances editor(&form, GameVals.loggedOnPlayer);
  RunModal(editor);
}

void InstallGameEditing(TMainForm& form) {
  form.BindCommand({"MM_Players", "SB_EditPlayers"}, [&form] { OpenPlayerEditor(form); });
  form.BindCommand("MM_Alliances", [&form] { OpenAlliancesEditor(form); });
}
