#pragma once
// The renderer: draws the loaded map into MapBuffer (one hex pitch larger than the window each
// way) and converts between hexes and buffer or view pixels. Nothing here touches the window;
// callers copy the buffer afterwards.
#include "ViewGeometry.h"

// The view as the globals describe it now (draw level pitches, window size, top-left hex).
ViewGeometry CurrentViewGeometry();

// Renders every visible hex of every shown layer; false with no map or no hexes.
bool DrawMapView();
void DrawVisibleLayers(int first, int rows, int columns);
bool IsLayerShownAtZoom(int slot);
int HexToBufferPixel(int hex, bool noStagger, int& x, int& y);
void HexToViewPixel(int hex, int& x, int& y, bool centre);
void GetViewOriginPixel(int& x, int& y);
int GetViewBufferMargins();

bool ScrollViewRight(int n);
bool ScrollViewLeft(int n);
bool ScrollViewUp(int n);
bool ScrollViewDown(int n);
void ScrollHexIntoView(int hex);
// Puts the hex in the middle of the view (a hex off the map: hex 0) and redraws the buffer.
void CenterViewOnHex(int hex);

// Cached pixel of each hex drawn by the last render (buffer coordinates).
bool CachedHexPixel(int hex, int& x, int& y);

// Sizes MapBuffer and its companions to the window plus one hex pitch; false after a warning
// box when a bitmap could not be made.
bool AllocViewBuffers();
