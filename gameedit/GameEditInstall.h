#pragma once
// Adds the game-creation editors' commands to a main window.
class TMainForm;
class TGMEUnits;
void InstallGameEditing(TMainForm& form);

// The editors as the commands open them: modal, made for the one use.
void OpenPlayerEditor(TMainForm& form);
void OpenAlliancesEditor(TMainForm& form);
// Refused with a box once the game has started.
void OpenTerrainEffectsEditor(TMainForm& form);
void OpenInfoPages(TMainForm& form);
// The unit editor for the whole game.
void OpenUnitEditor(TMainForm& form, TGMEUnits& editor);
// The unit editor on the pieces of one hex (the pop-up's "Create in Loc", the create-units
// click); nothing for a visitor or without a unit set the user agrees to load.
void EditUnitsAtLocation(TMainForm& form, TGMEUnits& editor, int location);
