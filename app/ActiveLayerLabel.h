#pragma once
// The active layer (ActiveLayer) as the design modes set and show it.
class TMainForm;

// Makes the slot the layer that edits go to and switches it on (-1 or a bad slot: none); a
// symbol layer renumbers the hex terrain combinations. Then ShowActiveLayerLabel. The one way a
// layer becomes active, from the design modes, the layer manager and the quick layer box alike;
// without a main window (null) only the label is left out.
void SetActiveLayer(TMainForm& form, int layer);
void SetActiveLayer(TMainForm* form, int layer);
// "Layer: " and the active layer's name ("Layer: -" without one) in the label lblHotLayer of
// the panel docked in the side panel; nothing without one.
void ShowActiveLayerLabel(TMainForm& form);
