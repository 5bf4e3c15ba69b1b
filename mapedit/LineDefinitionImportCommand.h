#pragma once
// "Load HexLine Definitions From Map": the line definitions of another map (of either version)
// are taken into the open map.
class TMainForm;

void InstallLineDefinitionImport(TMainForm& form);
void MM_ImportLineDefsFromMapClick(TMainForm& form);
