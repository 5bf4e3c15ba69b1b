#pragma once
// Program-wide state of the symbol editor that the main window and the editor's dialogs read:
// which set and symbol it edits, at which level, its undo images and its drawing mode. The
// settings stored with the preferences are in the core (SymbolEditorSettings.h).
#include "ArrayHelpers.h"
#include "ColorHelpers.h"

#include <QImage>

extern int SymEdSetKind;          // 1 terrain set, 2 current unit or card set, 0 not chosen
extern int SymEdLevel;            // the own level being edited
extern DynamicArray<QImage> SymEdUndoStack;  // newest last
extern int SymEdPixelScale;       // screen pixels per symbol pixel in the drawing grid
extern QImage SymEdZoomImage;     // the drawing grid's picture
extern QImage SymEdGridLines;     // the grid-line overlay (one bit per pixel)
extern int SymEdDrawMode;         // see TDsnPnl_Symbols::SetDrawMode; 0 none
extern int SymEdPrevDrawMode;
extern TColor SymEdPenColor;      // the pixel set at a line's end and by the airbrush
extern int SymEdAnchorX;
extern int SymEdAnchorY;
extern int SymEdTextX;
extern int SymEdTextY;

// Undo images kept at most; the oldest go first. Each is one symbol at one level.
constexpr int SymEdUndoLimit = 200;

// Back to the start values (tests and a fresh program).
void ResetSymbolEditorState();
