/*
 * Holds the one program-wide copy of the symbol editor's state and puts it back to its start
 * values; the reset repeats those values by hand, so a changed start value has to be changed in
 * both places.
 */
#include "SymbolEditorState.h"

int SymEdSetKind = 0;
int SymEdLevel = 0;
DynamicArray<QImage> SymEdUndoStack;
int SymEdPixelScale = 0;
QImage SymEdZoomImage;
QImage SymEdGridLines;
int SymEdDrawMode = 0;
int SymEdPrevDrawMode = 0;
TColor SymEdPenColor = 5;
int SymEdAnchorX = 0;
int SymEdAnchorY = 0;
int SymEdTextX = 0;
int SymEdTextY = 0;

void ResetSymbolEditorState() {
  SymEdSetKind = 0;
  SymEdLevel = 0;
  SymEdUndoStack.clear();
  SymEdPixelScale = 0;
  SymEdZoomImage = QImage();
  SymEdGridLines = QImage();
  SymEdDrawMode = 0;
  SymEdPrevDrawMode = 0;
  SymEdPenColor = 5;
  SymEdAnchorX = SymEdAnchorY = 0;
  SymEdTextX = SymEdTextY = 0;
}
