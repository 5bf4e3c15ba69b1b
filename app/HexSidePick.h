#pragma once
// Which hex side a pointer inside a hex's box points at, and the strip of the window that shows
// that side highlighted. Pure functions of the grid, so each rule is testable without a window.
#include <QRect>

struct HexSidePick {
  bool changedAllowed = true;  // false: the pointer lies before the box; keep what was picked
  int owner = -1;              // hex that stores the side, -1 for none
  int bit = 0;                 // side bit on the owner, 0 for none
};

// Side under a pointer at (dx, dy) inside the box of hex h (box origin at the hex's cell
// top-left), with the draw level's pitches pX, pY. Side bits as the hex sides store them:
// vertical hexes 1 lower-left, 2 upper-left, 4 north; horizontal hexes 8 lower-left, 16 west,
// 32 upper-left; squares 64 west, 128 north. A side whose owner would lie off the map (past
// the last row, beyond the right edge, above the top row) is none: it cannot be stored.
HexSidePick PickHexSide(int gridType, int columns, int rows, int h, int dx, int dy, int pX,
                        int pY);

// The window strip that shows side `bit` of the hex whose box origin is (x0, y0); empty for a
// bit that names no side.
QRect HexSideStrip(int bit, int x0, int y0, int pX, int pY);
