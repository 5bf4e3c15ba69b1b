#pragma once
// The main window's commands for line overlay links, generated line and side symbols,
// elevation shading and printing.
class TMainForm;

void InstallLinkAndPrintCommands(TMainForm& form);
void MM_PrintMapClick(TMainForm& form);
// "View/Edit/Set Line Overlay Symbols".
void MM_OverlaySymsClick(TMainForm& form);
// "Generate Line Symbols" (mode 1) and "Generate Side Symbols" (mode 2).
void GenerateLineSideSymbols(TMainForm& form, int mode);
// "Auto Set Elevation Shading".
void MM_AutoSetElevationShadingClick(TMainForm& form);
