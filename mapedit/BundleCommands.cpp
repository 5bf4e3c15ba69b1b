/*
 * Binds two commands that each run a dialog modally; the handlers keep a reference to `form`,
 * which must outlive them.
 */
#include "BundleCommands.h"

#include "MainForm.h"
#include "MapEditSupport.h"
#include "ModalDialogs.h"
#include "TQORCreateWad.h"
#include "TUtilities.h"

void InstallBundleCommands(TMainForm& form) {
  BindMapEditCommand(form, "MM_CreateMapWAD", [&form] {
    TQORCreateWad dialog(&form);
    RunModal(dialog);
  });
  BindMapEditCommand(form, "MM_OpenMapWAD", [&form] {
    TUtilities dialog(&form);
    RunModal(dialog);
  });
}
