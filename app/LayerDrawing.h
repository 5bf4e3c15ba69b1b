#pragma once
// Painting of one layer kind, or one overlay, into the map buffer at a hex's buffer pixel.
#include "SymbolStamps.h"
#include "ViewGeometry.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

struct symbol_data;
class PictureRuns;

class LayerPainter {
 public:
  // Paints into `target`; `view` gives the draw level's pitches and cell size, with its
  // top-left hex at the buffer's top-left.
  LayerPainter(QImage& target, const ViewGeometry& view);
  ~LayerPainter();
  void begin();
  void end();

  void DrawSymbolAt(int symbol, int x, int y);
  void DrawHexLineEntries(int layer, int hex, int x, int y);
  void DrawHexLinesAt(int x, int y, int type, int bits1, int bits2);
  void DrawHexSideEntries(int layer, int hex, int x, int y);
  void DrawHexSidesAt(int x, int y, int type, int bits);
  void DrawElevationNumber(int layer, int hex, int x, int y);
  void DrawHexTexts(int layer, int hex, int x, int y);
  void DrawMapTextItem(int layer, int hex, int item, int x, int y);
  void DrawGridOverlay(int x, int y);
  void DrawImageLayer(int layer, int first, int width, int height);
  void DrawFillMark(int x, int y, const QString& text);
  void DrawHexMarks();
  void DrawHexCircleLabel(int hex, int diameter, int penColour, int penWidth, int brushColour,
                          Qt::BrushStyle brushStyle, int fontColour, const QString& text);
  void DrawHexLineBetween(int from, int to, int colour);
  // A movement's path: a red dot on its first hex, then red lines from centre to centre.
  // Nothing for fewer than two hexes.
  template <typename List>
  void DrawMovePath(const List& path) {
    if (path.size() < 2) return;
    DrawHexCircleLabel(path[0], cell_ / 3, 0x0000FF, 2, 0x0000FF, Qt::SolidPattern, 0, QString());
    for (size_t i = 1; i < path.size(); ++i) DrawPathSegment(path[i - 1], path[i]);
  }

  QPainter& painter() { return painter_; }
  // Copies the pixels of a picture with alpha of half or more into the buffer at (x, y).
  void BlitOpaquePixels(const QImage& picture, int x, int y);

 private:
  // A text's opaque pixels into the target.
  void PutText(const PictureRuns& text, int x, int y);
  // DrawStyledLine into the target, from a segment stamp where the target takes one.
  void DrawSegment(int x1, int y1, int x2, int y2, int colour, int code, int width);
  // One red line of a movement path, when both hex centres lie inside the buffer.
  void DrawPathSegment(int from, int to);
  void StampSymbol(const SymbolStamps::Symbol& symbol, int left, int top, int x, int y);

  QImage& target_;
  ViewGeometry view_;
  QPainter painter_;
  int level_ = 0;
  int cell_ = 0;
  const symbol_data* set_ = nullptr;
  // Set when the target is plain 32-bit pixels that line stamps and texts are written into.
  bool directTarget_ = false;
  // Set when symbols are stamped from their runs: the draw level's sheet.
  SymbolStamps* stamps_ = nullptr;
  const uchar* sheetBits_ = nullptr;
  qsizetype sheetStride_ = 0;
  int sheetWidth_ = 0;
  int sheetHeight_ = 0;
  uchar* targetBits_ = nullptr;
  qsizetype targetStride_ = 0;
  int targetWidth_ = 0;
  int targetHeight_ = 0;
};

// One segment of a hex line, side or overlay: code 0 or width 0 draws nothing; styled lines
// wider than one pixel are drawn as parallel one-pixel strokes.
void DrawStyledLine(QPainter& painter, int x1, int y1, int x2, int y2, int colour, int code,
                    int width);

// A dot on a hex centre of a movement path (a drag's hexes, a structured movement's start), the
// one way either path marks a hex: a circle of the diameter around (cx, cy).
void DrawPathDot(QPainter& painter, int cx, int cy, int diameter, const QColor& pen, int penWidth,
                 const QBrush& brush);

// The picture with pure black made fully transparent, cached per source picture, for copying
// symbols and stamps as the mask-AND then image-OR pair would.
const QImage& TransparentBlackCopy(const QImage& source);

