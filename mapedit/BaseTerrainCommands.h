#pragma once
// The main window's base-terrain commands: fill hexes without ground terrain, and keep one
// ground symbol where a hex has several.
class TMainForm;

// Binds both commands and shows the model's information lists in the memo dialog.
void InstallBaseTerrainCommands(TMainForm& form);
void MM_FilterTerClick(TMainForm& form);
void MM_FilterDupesClick(TMainForm& form);
// The symbol the fill gives blank hexes: symbol 96 of the terrain set; in a smaller set its
// "Open" symbol, else its first base terrain symbol; -1 when it has none.
int BlankFillSymbol();
