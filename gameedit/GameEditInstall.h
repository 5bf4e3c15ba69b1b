#pragma once
// Adds the game-creation editors' commands to a main window.
class TMainForm;
class TGMEUnits;
class QWidget;
void InstallGameEditing(TMainForm& form);

// The editors as the commands open them: modal, made for the one use.
// The player editor, over `owner` when given (the dashboard), as one "Edit Players" undo step for
// its whole run (dropped again when nothing changed).
void OpenPlayerEditor(TMainForm& form, QWidget* owner = nullptr);
void OpenAlliancesEditor(TMainForm& form);
// Refused with a box once the game has started.
void OpenTerrainEffectsEditor(TMainForm& form);
// The card groups form, decks shown, as one "Edit Card Decks/Hands" undo step (dropped again
// when nothing changed). Asks for a card set first when none is loaded.
void OpenCardGroups(TMainForm& form);
// The unit editor for the whole game.
void OpenUnitEditor(TMainForm& form, TGMEUnits& editor);
// The unit editor on the pieces of one hex (the pop-up's "Create in Loc", the create-units
// click); nothing for a visitor or without a unit set the user agrees to load.
void EditUnitsAtLocation(TMainForm& form, TGMEUnits& editor, int location);
// The facing editor over `owner` (the main window for none); afterwards every stack's cached
// picture is made again, since they carry the facing marks.
void OpenFacingEditor(TMainForm& form, QWidget* owner = nullptr);
