#pragma once
// The main window's commands for line overlay links, generated line and side symbols,
// elevation shading and printing.
class TMainForm;

void InstallLinkAndPrintCommands(TMainForm& form);
void MM_PrintMapClick(TMainForm& form);
