#include "LinkAndPrintCommands.h"

#include "MainForm.h"
#include "MapEditSupport.h"
#include "ModalDialogs.h"
#include "TPrintMap.h"

void MM_PrintMapClick(TMainForm& form) {
  {
    TPrintMap dialog(&form);
    RunModal(dialog);
  }
  // Printing drew through the renderer; the view is drawn again from its own state.
  form.RedrawMap();
}

void InstallLinkAndPrintCommands(TMainForm& form) {
  BindMapEditCommand(form, "MM_PrintMap", [&form] { MM_PrintMapClick(form); });
}
