#pragma once
// Per-level geometry of the map's terrain set: cell sizes, hex pitches, hex-line end points,
// the cell outline and the grid-overlay pictures.
#include "ArrayHelpers.h"

#include <QImage>
#include <cstdint>

struct hexline_point {
  int32_t x = 0;
  int32_t y = 0;
};

// End points of hex lines in one cell of one level, relative to the cell's top-left corner:
// P1 to P12 clockwise from the top, leaving out the four edge middles.
struct hexline_endpoints {
  uint8_t Valid = 0;
  hexline_point P[12];
};

// One outline segment from (x1, y1) to (x2, y2).
struct outline_segment {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct hex_outline_struct {
  outline_segment Segments[6];
  int Count = 0;
};

extern DynamicArray<int> HexPitchX;
extern DynamicArray<int> HexPitchY;
extern DynamicArray<hexline_endpoints> LineEndpoints;
// Per terrain level, a square of the cell size: the cell's shape white, the rest black.
extern DynamicArray<QImage> GridOverlayImages;
// The grid stamp of the draw level: half of a cell's outline on black (black transparent).
extern QImage GridOverlayImage;
extern hex_outline_struct HexOutline;
// Takes one more pixel off the hex pitches (maps imported from the previous version).
extern uint8_t PitchTrim;
// While set the renderer stamps no grid. Set when a set is taken with a level left empty for a
// missing sheet (a set of the previous version being converted or imported); a set refused
// whole leaves it alone.
extern int NoGridOverlay;
// The terrain set's grid-sides flag (only sets converted from the previous version carry it):
// hex sides are drawn hex-shaped even on square cells, and the map's grid colour is the set's
// own, so "Set Map Overlay Color" stays disabled while it is set.
extern uint8_t GridSidesFlag;
// The level the renderer draws: the terrain set's display level once it is built. ZoomPercent
// and ZoomLevel are view globals of the map model (MapViewState.h).
extern int32_t DrawLevel;

// Cell sizes, pitches and line end points of the terrain set for that many levels.
void SetUpZoomGeometry(int levelCount);
void BuildLineEndpoints(int levelCount);
// Own levels of a set (the display level never counts); 0 when no set is there.
int GetZoomLevelCount(int setType, int slot);
void GetSymbolCellSize(int setType, int slot, int symbol, int level, int& width, int& height);
void GetTerrainCellSize(int level, int& height, int& width);
// Unit sets: 0 .. L-1; the terrain set: its levels by the width of symbol 0's cell, ascending.
void ListLevelsBySize(int setType, int slot, DynamicArray<int>& levels);

void BuildHexOutline(int cellSize, int gridType);
// Paints the cell shape, outline included, black on white into the top-left size x size square.
void DrawHexMask(int size, int gridType, QImage& bitmap);
void BuildGridOverlayImages(int count);
// Rebuilds GridOverlayImage for a level in the given grid colour (TColor).
void BuildGridOverlayStamp(int level, int32_t gridColour);
