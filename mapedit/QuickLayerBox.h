#pragma once
// The one quick layer box of the run and how the main window shows it.
class TMAPQuickLayer;
class TMainForm;

// Creates the box for the main window (once; later calls keep it).
TMAPQuickLayer* CreateQuickLayerBox(TMainForm& form);
// The box, null before it is created.
TMAPQuickLayer* QuickLayerBox();
// 1 show (making the box for the newest main window the first time), or hide when shown;
// 2 refresh when shown; 3 hide when shown. Nothing while the map has no layers in its draw
// order.
void ShowQuickLayers(int how);
// Connects the box, made the first time it is shown, to the main window: the "Toggle Layer Selection Box" button,
// a refresh when a design mode starts or an undo changes the layers, hidden when the mode is
// reset.
void InstallQuickLayerBox(TMainForm& form);
