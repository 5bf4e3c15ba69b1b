#pragma once
// The hex line / hex side panel and the map text panel: made when first needed,
// registered for design modes 7, 8 and 4, and the commands that start those modes bound.
class TMainForm;
class TDsnPnl_Lines;
class TDsnPnl_Text;

// The panels of the newest main window (null until made).
extern TDsnPnl_Lines* DsnPnl_Lines;
extern TDsnPnl_Text* DsnPnl_Text;

void InstallLineAndTextPanels(TMainForm& form);

// The window's panels, made now when not made yet.
TDsnPnl_Lines* LinesPanel(TMainForm& form);
TDsnPnl_Text* TextPanel(TMainForm& form);
