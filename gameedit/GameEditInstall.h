#pragma once
// Adds the game-creation editors' commands to a main window.
class TMainForm;
void InstallGameEditing(TMainForm& form);

// The editors as the commands open them: modal, made for the one use.
void OpenPlayerEditor(TMainForm& form);
void OpenAlliancesEditor(TMainForm& form);
// Refused with a box once the game has started.
void OpenTerrainEffectsEditor(TMainForm& form);
void OpenInfoPages(TMainForm& form);
