#include "MapEditInstall.h"

void InstallMapEditing(TMainForm&) {}
