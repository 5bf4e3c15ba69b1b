/*
 * Strokes a line once or as shifted copies side by side, leaving its pen and empty brush set on
 * the painter.
 */
#include "WideLine.h"

#include <QPainter>

void DrawWideLine(QPainter& painter, int x1, int y1, int x2, int y2, QPen pen, int width,
                  bool patterned) {
  painter.setBrush(Qt::NoBrush);
  if (width == 1 || !patterned) {
    pen.setWidth(width);
    painter.setPen(pen);
    painter.drawLine(x1, y1, x2, y2);
    return;
  }
  pen.setWidth(1);
  painter.setPen(pen);
  const bool horizontal = y1 == y2;
  auto stroke = [&](int offset) {
    if (horizontal) painter.drawLine(x1, y1 + offset, x2, y2 + offset);
    else painter.drawLine(x1 + offset, y1, x2 + offset, y2);
  };
  // Width 5 gives offsets 0 and 1 here, then -1, -2 and -3 below.
  for (int i = 0; i < width / 2; ++i) stroke(i);
  for (int i = 1; i <= width / 2 + width % 2; ++i) stroke(-i);
}
