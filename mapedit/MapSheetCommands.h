#pragma once
// The main window's commands for map sheets, the hex inspector, the map description, resizing,
// cropping and the elevation check.
class TMainForm;

void InstallMapSheetCommands(TMainForm& form);

// "Add/Modify Hex Numbering": the sheet editor, modally.
void MM_AddEditHexNumberingClick(TMainForm& form);
// "Add Map/Tile Description": the description dialog, modally.
void MM_AddMapDescrClick(TMainForm& form);
// "Map Cell Contents": the inspector of the selected hex; the map is redrawn when it closes.
void LocationInformation1Click(TMainForm& form);
// "Resize Map": tiles keep their size; a map gets the resize dialog.
void ResizeMapClick(TMainForm& form);
