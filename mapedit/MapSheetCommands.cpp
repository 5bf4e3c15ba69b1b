#include "MapSheetCommands.h"

#include "MainForm.h"
#include "MapEditSupport.h"
#include "ModalDialogs.h"
#include "TMAPGridNumbering.h"

void MM_AddEditHexNumberingClick(TMainForm& form) {
  TMAPGridNumbering dialog(&form);
  RunModal(dialog);
}

void InstallMapSheetCommands(TMainForm& form) {
  BindMapEditCommand(form, "MM_AddEditHexNumbering", [&form] { MM_AddEditHexNumberingClick(form); });
}
