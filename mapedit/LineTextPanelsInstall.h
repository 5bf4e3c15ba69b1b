#pragma once
// The hex line / hex side panel and the map text panel: created with the main window,
// registered for design modes 7, 8 and 4, and the commands that start those modes bound.
class TMainForm;
class TDsnPnl_Lines;
class TDsnPnl_Text;

// The panels of the newest main window (null before one is built).
extern TDsnPnl_Lines* DsnPnl_Lines;
extern TDsnPnl_Text* DsnPnl_Text;

void InstallLineAndTextPanels(TMainForm& form);
