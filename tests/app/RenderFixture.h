#pragma once
// A tiny square-grid map with a two-symbol terrain set, drawn at 10-pixel cells, for renderer
// tests and benchmarks: symbol 0 is red, symbol 1 green with a pure black (transparent) centre.
#include "MapGlobals.h"

#include <QColor>
#include <QImage>

struct RenderFixture {
  RenderFixture(int columns, int rows, int viewWidth, int viewHeight, int cellSize = 10,
                int gridType = 3);
  ~RenderFixture();

  // Adds a layer of the kind to the table and the draw order; returns its slot.
  int addLayer(uint8_t kind);
  QRgb bufferPixel(int x, int y) const;
  int cell;
};

inline const QRgb Red = qRgb(255, 0, 0);
inline const QRgb Green = qRgb(0, 255, 0);
inline const QRgb TableBlue = qRgb(0, 0, 128);
