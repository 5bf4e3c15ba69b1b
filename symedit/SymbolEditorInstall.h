#pragma once
// Adds the symbol editor and the symbol-set commands to a main window.
class TMainForm;
class TDsnPnl_Symbols;
void InstallSymbolEditor(TMainForm& form);
// The main window's symbol editor, made now when it is not made yet (it is made the first time
// something needs it, then lives as long as the main window).
TDsnPnl_Symbols* SymbolEditorWindow(TMainForm& form);
