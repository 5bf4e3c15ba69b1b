/*
 * Ties the main window's map sheet commands to handlers that run a modal dialog, leaves cropping
 * and the elevation check to their own installers, and keeps the form by reference in its lambdas,
 * so the form must outlive the bindings.
 */
#include "MapSheetCommands.h"

#include "MainForm.h"
#include "MapEditSupport.h"
#include "ModalDialogs.h"
#include "TMAPAddDescription.h"
#include "TMAPGridNumbering.h"
#include "TMAPHexInfo.h"
#include "TMAPReSize.h"
#include "TMAPVerifyElevations.h"
#include "CropMode.h"
#include "MapGlobals.h"
#include "MapResizeSupport.h"

void MM_AddEditHexNumberingClick(TMainForm& form) {
  TMAPGridNumbering dialog(&form);
  RunModal(dialog);
}

void MM_AddMapDescrClick(TMainForm& form) {
  TMAPAddDescription dialog(&form);
  RunModal(dialog);
}

void LocationInformation1Click(TMainForm& form) {
  TMAPHexInfo dialog(&form);
  if (RunModal(dialog) == QDialog::Accepted) form.RedrawMap();
}

void ResizeMapClick(TMainForm& form) {
  // Kind 3 goes to the form before the loaded and open-game tests, which guard just the dialog
  // path. A refusal comes before the dialog is built.
  if (MapKind == 3) {
    form.MM_ResizeMapClick();
    return;
  }
  if (!MapData.Loaded) return;
  if (RefusedWhileGameOpen(QStringLiteral("ReSize Map"), QStringLiteral("resized"))) return;
  TMAPReSize dialog(form, &form);
  RunModal(dialog);
}

void InstallMapSheetCommands(TMainForm& form) {
  BindMapEditCommand(form, "MM_ResizeMap", [&form] { ResizeMapClick(form); });
  InstallCropMode(form);
  InstallVerifyElevations(form);
  BindMapEditCommand(form, "MM_AddMapDescr", [&form] { MM_AddMapDescrClick(form); });
  BindMapEditCommand(form, "LocationInformation1", [&form] { LocationInformation1Click(form); });
  BindMapEditCommand(form, "MM_AddEditHexNumbering", [&form] { MM_AddEditHexNumberingClick(form); });
}
