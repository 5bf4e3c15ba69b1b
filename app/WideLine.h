#pragma once
// The one way map lines of any width are stroked, for layer lines and drawn objects alike.
#include <QPen>

class QPainter;

// Draws from (x1, y1) to (x2, y2) `width` pixels wide in `pen`'s colour, style and cap. A
// patterned line wider than one pixel is laid as parallel one-pixel strokes (offsets
// -(width/2 + width%2) .. width/2 - 1 across the line), because a wide pen would scale its
// dash pattern with its width; otherwise it is one stroke of the full width.
void DrawWideLine(QPainter& painter, int x1, int y1, int x2, int y2, QPen pen, int width,
                  bool patterned);
