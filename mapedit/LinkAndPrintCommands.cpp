#include "LinkAndPrintCommands.h"

#include "MainForm.h"
#include "MapEditSupport.h"
#include "ModalDialogs.h"
#include "TMAPLinkSidesAndSymbols.h"
#include "TMAPLinkSymsAndElevations.h"
#include "TPrintMap.h"
#include "TQORLineSideSyms.h"

void MM_PrintMapClick(TMainForm& form) {
  {
    TPrintMap dialog(&form);
    RunModal(dialog);
  }
  // Printing drew through the renderer; the view is drawn again from its own state.
  form.RedrawMap();
}

void MM_OverlaySymsClick(TMainForm& form) {
  TMAPLinkSidesAndSymbols dialog(&form);
  // A map without hexes, line types or symbols has nothing to link: its box was shown.
  if (dialog.openFailed) return;
  RunModal(dialog);
}

void GenerateLineSideSymbols(TMainForm& form, int mode) {
  form.ResetDesignMode();
  TQORLineSideSyms dialog(&form, [&form] { form.RedrawMap(); });
  dialog.SetMode(mode);
  RunModal(dialog);
}

void MM_AutoSetElevationShadingClick(TMainForm& form) {
  {
    TMAPLinkSymsAndElevations dialog(&form, [&form] { form.RedrawMap(); });
    RunModal(dialog);
  }
  form.RedrawMap();
}

void InstallLinkAndPrintCommands(TMainForm& form) {
  BindMapEditCommand(form, "MM_PrintMap", [&form] { MM_PrintMapClick(form); });
  BindMapEditCommand(form, "MM_OverlaySyms", [&form] { MM_OverlaySymsClick(form); });
  BindMapEditCommand(form, "MM_GenLineSyms", [&form] { GenerateLineSideSymbols(form, 1); });
  BindMapEditCommand(form, "MM_GenSideSyms", [&form] { GenerateLineSideSymbols(form, 2); });
  BindMapEditCommand(form, "MM_AutoSetElevationShading",
                     [&form] { MM_AutoSetElevationShadingClick(form); });
}
