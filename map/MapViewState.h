#pragma once
// View and mode values that the map model reads or sets (the map file restores the view, the
// layer operations look at the design mode and the zoom level). They live here, below the
// main window, so that model code can reach them; the main window uses these same globals.
#include <QPoint>
#include <cstdint>

// The hex at the view's top-left; its column and row are kept even on hex grids.
extern int32_t ViewTopLeftHex;
// x = column, y = row of ViewTopLeftHex (the scroll bars' positions).
extern QPoint ScrollPosition;
// The current zoom, 10 to 200 per cent (0 until a map opens).
extern int32_t ZoomPercent;
// The terrain set's own level the zoom is built from.
extern int32_t ZoomLevel;
// Zoom steps through the set's own levels; layer zoom ranges are then ignored.
extern bool ZoomByLevels;
// What a click on the map does.
extern int32_t DesignMode;
// The elevation layer is shown.
extern int32_t ElevationDisplay;
