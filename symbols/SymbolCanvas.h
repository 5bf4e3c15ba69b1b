#pragma once
// The symbol editor's drawing operations on a working image (sheet format, one symbol at one
// level, actual pixel size). Colours are never blended and nothing is antialiased, so every
// pixel the user sets keeps exactly the colour chosen; pure black stays transparent.
#include "ColorHelpers.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <functional>

// Pen style index: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 clear; other values solid.
// Brush style index: 0 solid, 1 clear, 2 "/" hatch, 3 "\" hatch, 4 cross, 5 diagonal cross,
// 6 horizontal, 7 vertical; other values solid.
struct canvas_pen {
  TColor colour = 0;
  int width = 1;
  int style = 0;
};
struct canvas_brush {
  TColor colour = 0;
  int style = 0;
};

// A dot of the pen's width centred on (x, y) (one pixel for width 1). A clear pen draws nothing.
void CanvasDot(QImage& image, int x, int y, const canvas_pen& pen);
// A line from (x1, y1) towards (x2, y2), the end point left out (as every raster line of the
// editor); a dashed style runs its pattern from the start point.
void CanvasLine(QImage& image, int x1, int y1, int x2, int y2, const canvas_pen& pen);
// The rectangle between the corners, right and bottom edges exclusive, outlined inside its
// edges with the pen and filled with the brush.
void CanvasRectangle(QImage& image, int x1, int y1, int x2, int y2, const canvas_pen& pen,
                     const canvas_brush& brush);
// The ellipse inscribed in the same rectangle, outlined and filled the same way.
void CanvasEllipse(QImage& image, int x1, int y1, int x2, int y2, const canvas_pen& pen,
                   const canvas_brush& brush);
// Fills the 4-connected area of pixels that have the colour of (x, y) with the brush. The
// number of pixels in the area (0 when (x, y) lies outside the image or the brush is clear).
int CanvasFloodFill(QImage& image, int x, int y, const canvas_brush& brush);
// Airbrush: every pixel of the square max(0, x - r) <= i < min(w, x + r) (same for j), with
// r = size / 2 (at least 1), becomes `colour` when random() % 500 < flow * 10.
void CanvasSpray(QImage& image, int x, int y, int size, int flow, TColor colour,
                 const std::function<int()>& random);
// Every pixel of colour `from` becomes `to`.
void CanvasSwitchColor(QImage& image, TColor from, TColor to);
// The whole clip picture with its top-left at (x, y), clipped to the image.
void CanvasPaste(QImage& image, const QImage& clip, int x, int y);
// The rectangle between two pixels, both included: the selection a drag from `anchor` to
// `end` makes, in either direction.
QRect CanvasSelection(QPoint anchor, QPoint end);
// Text in `colour` at (x, y) without a background box: the glyphs, rendered without
// antialiasing, are first cleared to black (AND) and then coloured (OR). The size of the text's
// box; an empty text draws one blank.
QSize CanvasText(QImage& image, const QString& text, const QFont& font, TColor colour, int x,
                 int y);
// The text's box in that font (an empty text measures one blank).
QSize CanvasTextSize(const QString& text, const QFont& font);
// The cell outline of BuildHexOutline for a cell of `cellSize` and the grid type, each segment
// drawn with a one-pixel line and its end pixel set, in `colour`.
void CanvasHexOutline(QImage& image, int cellSize, int gridType, TColor colour);
// The image scaled to the largest size of its proportions that fits width x height, placed at
// the top-left of a width x height image whose remaining pixels get `fill`.
QImage CanvasScaledCopy(const QImage& source, int width, int height, TColor fill);
