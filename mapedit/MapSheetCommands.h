#pragma once
// The main window's commands for map sheets, the hex inspector, the map description, resizing,
// cropping and the elevation check.
class TMainForm;

void InstallMapSheetCommands(TMainForm& form);

// "Add/Modify Hex Numbering": the sheet editor, modally.
void MM_AddEditHexNumberingClick(TMainForm& form);
