#pragma once
// Adds the symbol editor and the symbol-set commands to a main window.
class TMainForm;
void InstallSymbolEditor(TMainForm& form);
