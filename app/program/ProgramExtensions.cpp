/*
 * Passes the address of each installer to AddMainFormInstaller, map editing first and game editing
 * last, calling none itself.
 */
#include "ProgramExtensions.h"

#include "GameEditInstall.h"
#include "MainFormExtensions.h"
#include "MapEditInstall.h"
#include "PlayInstall.h"
#include "SymbolEditorInstall.h"

void RegisterProgramExtensions() {
  AddMainFormInstaller(&InstallMapEditing);
  AddMainFormInstaller(&InstallSymbolEditor);
  AddMainFormInstaller(&InstallGamePlay);
  AddMainFormInstaller(&InstallGameEditing);
}
