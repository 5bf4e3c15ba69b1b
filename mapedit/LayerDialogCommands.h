#pragma once
// The main window's layer commands: "Merge Layers" and "Move Layer Items".
class TMainForm;
void MM_MergeLayersClick(TMainForm& form);
void MM_MoveLayerItemsClick(TMainForm& form);
