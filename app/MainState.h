#pragma once
// Program-wide state of the main window and the map view: what is shown, where the view
// stands, which edition and mode run, which file is open. There is no document object; the
// main window, the renderer and the editors read and write these directly.
#include "ArrayHelpers.h"
#include "MapGlobals.h"
#include "MapViewState.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstdint>

// --- the view onto the map ---
extern int32_t ViewWidth;             // map window size in pixels
extern int32_t ViewHeight;
extern QImage MapBuffer;              // off-screen map, one hex pitch larger than the window
extern int32_t MapBufferWidth;
extern int32_t MapBufferHeight;
extern QImage ObjectPickMap;          // objects again, in colour 1000 + object index
extern QImage UnitSpareMap;           // the piece stacks' spare and pick bitmaps
extern QImage UnitSelectionMap;
extern int32_t ViewBufferOffsetX;     // where the window starts inside MapBuffer
extern int32_t ViewBufferOffsetY;
extern int32_t VisibleColumns;        // whole hexes that fit in the window
extern int32_t VisibleRows;
extern QImage ViewImage;              // the map window's picture
extern int32_t LastMouseX;            // last pointer position seen over the map window
extern int32_t LastMouseY;
extern int32_t HoverSideHex;          // hexside under the pointer; every redraw forgets it
extern uint8_t HoverSideBit;
extern bool PieceListShown;           // a list of pieces is drawn beside the pointer
extern int32_t SavedDesignMode;       // design mode saved while zoom clicks are armed
extern int32_t LastEdgeDirection;     // edge band seen by the previous edge-scroll tick
extern bool ZoomLocked;               // all zoom controls disabled
extern bool KeepLayerOrder;           // "Maintain Layer Draw Order": active layer not drawn again on top
extern bool ShowMapText;              // map texts are drawn
extern int32_t UnitDisplayMode;       // game pieces: 1 in stacks (at start), 0 flat

// Cursor numbers of the map window.
constexpr int MapCursor = 1;          // "HAND"
constexpr int ZoomCursor = 2;         // "ZOOM"

// --- edition, mode and file ---
extern uint8_t ViewMode;              // 1 Map Creation, 2 Game Creation, 3 Game Play
extern uint8_t MapMenuProfile;        // 1 full map commands, 2 tile commands
extern QString CommandLineFile;
extern int32_t OpenCommandLinePending;
extern bool StartupFailed;
extern QString HandoffPathA;
extern QString HandoffSetFile;

// --- editing variables shared by the design panels and the map clicks ---
extern int32_t CurrentMapSymbol;
extern int32_t CurrentLineType;
extern int32_t LineClickStage;
extern int32_t CurrentElevation;
extern int32_t HexLabelsOn;           // hex numbers are drawn where a map has them
extern int32_t LineOrSideMode;        // 1 while hex lines are placed, 2 while hex sides are
extern QStringList ScreenFontNames;
// The colour palette the design panels show, null until EnsurePaletteImage reads it.
extern QImage PaletteImage;
// Reads PaletteImage from the program folder's "system/xpal.bmp" unless it is read already: only
// the panels that show the palette need it, so it waits for the first of them.
const QImage& EnsurePaletteImage();

// --- file and hand-off values not held by the map library ---
extern int32_t MapUntitled;           // the map has no file name yet: Save goes to Save As
extern bool MapBuilderShown;          // the geomorphic map builder window is showing
extern int32_t HandoffCommand;        // edition 3: 0 none, 1 EDIT, 2 CREATE, 3 BUILD
