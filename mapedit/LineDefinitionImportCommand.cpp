/*
 * Binds the menu command to an import that asks for a file first, where an empty path leaves the
 * definitions untouched.
 */
#include "LineDefinitionImportCommand.h"

#include "FileDialogs.h"
#include "LineDefinitionImport.h"
#include "MainForm.h"
#include "MapEditSupport.h"

void InstallLineDefinitionImport(TMainForm& form) {
  BindMapEditCommand(form, "MM_ImportLineDefsFromMap", [&form] { MM_ImportLineDefsFromMapClick(form); });
}

void MM_ImportLineDefsFromMapClick(TMainForm& /*form*/) {
  const QString path = ShowOpenDialog(1);
  if (!path.isEmpty()) ImportLineDefinitions(path);
}
