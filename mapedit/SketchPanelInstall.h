#pragma once
// The object panel and the object tools on the map (design modes 200 to 205): the panel is
// made when first needed, registered for its modes, and the "Object Mode" commands bound. The mouse
// part draws the rubber band, finds the handle under a press and completes a drawn, resized or
// moved object on release.
class TMainForm;
class TDsnPnl_Sketch;

// The panel of the newest main window (null until it is made).
extern TDsnPnl_Sketch* DsnPnl_Sketch;

void InstallSketchPanel(TMainForm& form);
// The window's object panel, made now when it is not made yet.
TDsnPnl_Sketch* SketchPanel(TMainForm& form);

// Enters object editing on the layer: nothing selected, the display at 100 % of the layer's
// pin level with zooming locked, the line tool, the layer's objects listed.
void StartObjectMode(TMainForm& form, int layer);
// The handle of the selected object under the map-window point: 1 to 8, 10 (move) or 0.
int HitTestObjectHandle(int x, int y);
// Shows the rubber band (x1, y1)-(x2, y2) on the map window in place of the one shown before.
void DrawRubberBand(TMainForm& form, int x1, int y1, int x2, int y2);
// The release of a drag in modes 200 to 203 at map-window point (x, y): a new object, or the
// selected one resized or moved; one undo step "Map Operation".
void CompleteObjectEdit(TMainForm& form, int x, int y);
