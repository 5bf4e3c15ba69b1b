#include "MapEditInstall.h"

#include "MapEditSupport.h"
#include "NewMapCommand.h"

void InstallMapEditing(TMainForm& form) {
  BindMapEditCommand(form, "CreateNewMap1", [&form] { CreateNewMap1Click(form); });
}
