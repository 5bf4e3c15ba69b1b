#pragma once
// Adds the map-editing commands, panels and design modes to a main window.
class TMainForm;
void InstallMapEditing(TMainForm& form);
