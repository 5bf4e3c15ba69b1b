#pragma once
// The main window's layer commands: "View/Edit Layers", "Merge Layers" and "Move Layer Items".
class TMainForm;
// Runs the layer manager; after "Done" the layer it showed last becomes the active layer
// when it suits the design mode.
void MM_ViewEditLayersClick(TMainForm& form);
void RunLayerManager(TMainForm& form);
void MM_MergeLayersClick(TMainForm& form);
void MM_MoveLayerItemsClick(TMainForm& form);
