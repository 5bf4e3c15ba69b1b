#include "SymbolEditorInstall.h"

void InstallSymbolEditor(TMainForm&) {}
