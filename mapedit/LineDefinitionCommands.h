#pragma once
// The main window's line-definition items: "Load HexLine Definitions From Map" takes the line
// definitions of another map (of either version) into the open map; "Export Line/Side
// Definitions To Symbol Set" writes the open map's definitions beside its terrain set, the
// defaults of maps made with that set; "Save Layer and Line Configuration" makes the open map's
// layers and line definitions those a new map starts with.
class TMainForm;

void InstallLineDefinitionCommands(TMainForm& form);
void MM_ImportLineDefsFromMapClick(TMainForm& form);
void MM_ExportLineDefsToSymSetClick(TMainForm& form);
void MM_SaveLayerAndLineConfigClick(TMainForm& form);
