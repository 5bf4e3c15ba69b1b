#pragma once
// Edits of the layer table made from the layer dialogs: adding a layer of a kind with the name
// the dialogs give it, and moving a layer up or down in the draw order.

// How a new layer is named: the layer manager leaves hex-line and hex-side layers unnumbered,
// the quick layer box numbers them like the others.
enum class LayerNaming { Manager, QuickBox };

// Adds a layer of the kind on top of the draw order: symbols "Symbols", hex lines "Hex Lines",
// hex sides "Hex Sides", texts "Text", followed by " " and the number of layers of the kind
// when there is more than one (hex lines and sides only with QuickBox); pictures "Image Layer"
// numbered the same way (Manager) or a hidden "Image" pinned at the current zoom (QuickBox);
// objects as AllocObjectLayer names them, pinned at `objectLevel`. Answers the slot, -1 for a
// kind that cannot be added or (after ReportLayerLimit) a map that holds all the layers it can.
int AddLayerOfKind(int kind, LayerNaming naming, int objectLevel);

// Swaps the layer with its neighbour in the draw order: direction +1 with the one above it
// (drawn later), -1 with the one below. False when there is no such neighbour.
bool MoveLayerInDrawOrder(int slot, int direction);
