/*
 * Turns a pointer position inside a hex's box into the one hex and bit that store the side pointed
 * at, and turns such a bit back into a highlight rectangle. Each side is stored once, so a hit on
 * the bottom or right edge is handed to the neighbour that keeps it as its own top or left side.
 * Both functions work from integer fractions of the pitches and keep no state.
 */
#include "HexSidePick.h"

HexSidePick PickHexSide(int gridType, int columns, int rows, int h, int dx, int dy, int pX,
                        int pY) {
  HexSidePick pick;
  if (dx < 0 || dy < 0) {
    pick.changedAllowed = false;
    return pick;
  }
  if (columns <= 0 || rows <= 0) return pick;
  const int hexCount = columns * rows;
  const int column = h % columns;
  const int row = h / columns;
  const bool top = dy <= pY / 3;
  const bool bottom = dy >= 2 * pY / 3;
  const bool left = dx <= pX / 3;
  const bool right = dx >= 2 * pX / 3;
  int owner = -1;
  int bit = 0;
  switch (gridType) {
    case 1:
      // With pX = 50 and pY = 60 the slanted sides take dx up to 11; beyond that, dy from 21 to 39
      // picks nothing.
      if ((top || bottom) && dx > pX / 5 + 1) {
        bit = 4;
        owner = top ? h : h + columns;
      } else if (dx <= pX / 5 + 1) {
        bit = dy < pY / 2 ? 2 : 1;
        owner = h;
      }
      break;
    case 2:
      if ((left || right) && dy > pY / 5 + 1) {
        bit = 16;
        // In the last column h + 1 is the next row's first hex, which the final range check would
        // accept.
        owner = left ? h : (column + 1 < columns ? h + 1 : -1);
      } else if (dy <= pY / 5 + 1) {
        if (dx < pX / 2) {
          bit = 32;
          owner = h;
        } else {
          // With 10 columns, hex 23 (row 2) gives 13, but hex 33 (odd row) gives 24.
          bit = 8;
          // The lower-left side of the hex above and to the right.
          if (row == 0) owner = -1;
          else if (row % 2 != 0) owner = column + 1 < columns ? h - columns + 1 : -1;
          else owner = h - columns;
        }
      }
      break;
    case 3:
      if ((top || bottom) && dx >= pX / 6 && dx < 5 * pX / 6) {
        bit = 128;
        owner = top ? h : h + columns;
      } else if (dy < pY && dx <= pX / 6) {
        bit = 64;
        owner = h;
      } else if (dy < pY && dx >= 5 * pX / 6) {
        bit = 64;
        owner = column + 1 < columns ? h + 1 : -1;
      }
      break;
    default:
      break;
  }
  if (owner < 0 || owner >= hexCount) return pick;
  pick.owner = owner;
  pick.bit = bit;
  return pick;
}

QRect HexSideStrip(int bit, int x0, int y0, int pX, int pY) {
  switch (bit) {
    case 1: return QRect(x0 - 2, y0 + pY / 2, pX / 5 + 4, pY / 2);
    case 2: return QRect(x0 - 2, y0, pX / 5 + 4, pY / 2);
    case 4: return QRect(x0 + pX / 5, y0 - pY / 4, 4 * pY / 5, pY / 2);
    case 8: return QRect(x0, y0 + pY - pY / 4, pX / 2, pY / 2);
    case 16: return QRect(x0 - pX / 4, y0 + pY / 5, pX / 2, 4 * pY / 5);
    case 32: return QRect(x0, y0 - 2, pX / 2, pY / 5 + 4);
    case 64: return QRect(x0 - pX / 6 - 2, y0, pX / 3 + 4, pY);
    case 128: return QRect(x0, y0 - pY / 6 - 2, pX, pY / 3 + 4);
    default: return QRect();
  }
}
