/*
 * Gives the shared view, mode and editing globals their storage and start values; its one function
 * loads the palette picture on first use.
 */
#include "MainState.h"

#include "Folders.h"

int32_t ViewWidth = 0;
int32_t ViewHeight = 0;
// DrawMapView returns false while this is null; RenderMapRegion swaps in a temporary buffer, then
// swaps this one back.
QImage MapBuffer;
int32_t MapBufferWidth = 0;
int32_t MapBufferHeight = 0;
QImage ObjectPickMap;
QImage UnitSpareMap;
QImage UnitSelectionMap;
int32_t ViewBufferOffsetX = 0;
int32_t ViewBufferOffsetY = 0;
int32_t VisibleColumns = 0;
int32_t VisibleRows = 0;
QImage ViewImage;
int32_t LastMouseX = -1;
int32_t LastMouseY = -1;
int32_t HoverSideHex = -1;
uint8_t HoverSideBit = 0;
bool PieceListShown = false;
// The renderer tests this beside DesignMode, so a saved 3 keeps the fill marks drawn.
int32_t SavedDesignMode = 0;
int32_t LastEdgeDirection = -1;
bool ZoomLocked = false;
bool KeepLayerOrder = false;
bool ShowMapText = true;
int32_t UnitDisplayMode = 1;
int32_t HexLabelsOn = 1;
int32_t LineOrSideMode = 0;

uint8_t ViewMode = 0;
uint8_t MapMenuProfile = 1;
QString CommandLineFile;
int32_t OpenCommandLinePending = 0;
bool StartupFailed = false;
QString HandoffPathA;
QString HandoffSetFile;

int32_t CurrentMapSymbol = 0;
int32_t CurrentLineType = 0;
int32_t LineClickStage = 1;
int32_t CurrentElevation = 0;
QStringList ScreenFontNames;
QImage PaletteImage;

const QImage& EnsurePaletteImage() {
  // A failed load leaves the image null, so the caller gets a null picture and the next call tries
  // the file again. The path is joined without a separator, so ProgramFolder must end in one.
  if (PaletteImage.isNull()) PaletteImage = QImage(ProgramFolder + QStringLiteral("system/xpal.bmp"));
  return PaletteImage;
}

int32_t MapUntitled = 0;
bool MapBuilderShown = false;
int32_t HandoffCommand = 0;
