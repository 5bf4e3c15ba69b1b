/*
 * Draws pens, brushes, fills, spray and text straight into the pixels of a 32-bit image. Outlines
 * and dots go through Put, which drops points outside the image, so shapes may reach over the
 * edges. DashWalker decides which pixels of a one-pixel line are drawn, and BrushCovers decides
 * which pixels of an area a hatch covers. Recolouring, pasting and scaling are handed to the sheet
 * pixel functions. The hex outline goes through the shared HexOutline, which is built anew before
 * it is drawn.
 */
#include "SymbolCanvas.h"

#include "Bitmaps.h"
#include "ReadableFont.h"
#include "SheetPixels.h"
#include "SymbolSetModel.h"
#include "ZoomGeometry.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <vector>

namespace {
inline QRgb Opaque(TColor colour) { return TColorToRgb(colour) | 0xFF000000u; }

// The image must already hold 32-bit pixels, as the row is written as QRgb without a conversion.
inline void Put(QImage& image, int x, int y, QRgb rgb) {
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
  reinterpret_cast<QRgb*>(image.scanLine(y))[x] = rgb;
}

// On/off run lengths of the dashed pen styles (one-pixel pens only; wider pens draw solid).
std::vector<int> DashPattern(const canvas_pen& pen) {
  if (pen.width > 1) return {};
  switch (pen.style) {
    case 1: return {18, 6};
    case 2: return {3, 3};
    case 3: return {9, 6, 3, 6};
    default: return {};
  }
}

// Walks a pattern: true for pixels the pen draws.
class DashWalker {
 public:
  explicit DashWalker(std::vector<int> pattern) : pattern_(std::move(pattern)) {}
  // Each call moves one pixel along the pattern; even entries are drawn, odd ones are gaps. With
  // {3, 3} the calls give three times true, three times false, then start again. An empty pattern
  // is a solid line.
  bool next() {
    if (pattern_.empty()) return true;
    const bool on = index_ % 2 == 0;
    if (++run_ >= pattern_[index_]) {
      run_ = 0;
      index_ = (index_ + 1) % int(pattern_.size());
    }
    return on;
  }

 private:
  std::vector<int> pattern_;
  int index_ = 0;
  int run_ = 0;
};

// Starts on a cache line of its own: the fills that ask it for every pixel then take the same
// time whatever the size of the code before them.
[[gnu::aligned(64)]] bool BrushCovers(int style, int x, int y) {
  // The second modulo brings negative coordinates into 0..7, so -1 becomes 7. The hatch is tied to
  // image coordinates and not to the shape, so neighbouring areas filled with the same style join
  // without a break.
  const int u = ((x % 8) + 8) % 8, v = ((y % 8) + 8) % 8;
  switch (style) {
    case 1: return false;
    case 2: return (u + v) % 8 == 7;          // rising to the right
    case 3: return u == v;                    // falling to the right
    case 4: return u == 0 || v == 0;
    case 5: return (u + v) % 8 == 7 || u == v;
    case 6: return v == 0;
    case 7: return u == 0;
    default: return true;
  }
}

void Normalise(int& x1, int& y1, int& x2, int& y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
}

// Tests the centre of the pixel. In a 4 x 4 box at the origin, pixel (0,0) gives 0.75² + 0.75² =
// 1.125 and lies outside, while (1,0) gives 0.25² + 0.75² = 0.625 and lies inside. A box without
// width or height contains nothing.
bool InEllipse(int i, int j, int l, int t, int r, int b) {
  const double w = r - l, h = b - t;
  if (w <= 0 || h <= 0) return false;
  const double dx = (i + 0.5 - (l + w / 2)) / (w / 2);
  const double dy = (j + 0.5 - (t + h / 2)) / (h / 2);
  return dx * dx + dy * dy <= 1.0;
}
}  // namespace

void CanvasDot(QImage& image, int x, int y, const canvas_pen& pen) {
  if (pen.style == 4) return;
  const QRgb rgb = Opaque(pen.colour);
  const int w = std::max(1, pen.width);
  if (w == 1) {
    Put(image, x, y, rgb);
    return;
  }
  // A round dot of diameter w, centred on the pixel.
  const double r = w / 2.0;
  // The range reaches one pixel beyond the radius on both sides and the distance test picks the
  // dot. Width 3 scans -2..2 and keeps offsets with i² + j² <= 2.25, which is a 3 x 3 block.
  const int from = -(w - 1) / 2 - 1, to = w / 2 + 1;
  for (int j = from; j <= to; ++j)
    for (int i = from; i <= to; ++i)
      if ((i * i + j * j) <= r * r) Put(image, x + i, y + j, rgb);
}

void CanvasLine(QImage& image, int x1, int y1, int x2, int y2, const canvas_pen& pen) {
  if (pen.style == 4) return;
  DashWalker dashes(DashPattern(pen));
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  // Bresenham's line with dy held negative, so one error term serves all directions. From (0,0) to
  // (3,1) it starts at err = 2 and draws (0,0), (1,0) and (2,1). Equal end points draw nothing.
  int err = dx + dy;
  int x = x1, y = y1;
  while (x != x2 || y != y2) {
    if (dashes.next()) CanvasDot(image, x, y, pen);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void CanvasRectangle(QImage& image, int x1, int y1, int x2, int y2, const canvas_pen& pen,
                     const canvas_brush& brush) {
  Normalise(x1, y1, x2, y2);
  if (x2 <= x1 || y2 <= y1) return;
  // A clear pen has width 0, so the brush then reaches the edges of the rectangle.
  const int w = pen.style == 4 ? 0 : std::max(1, pen.width);
  const QRgb fill = Opaque(brush.colour);
  for (int y = std::max(0, y1 + w); y < std::min(image.height(), y2 - w); ++y)
    for (int x = std::max(0, x1 + w); x < std::min(image.width(), x2 - w); ++x)
      if (BrushCovers(brush.style, x, y)) Put(image, x, y, fill);
  if (w == 0) return;
  const QRgb rgb = Opaque(pen.colour);
  if (w == 1) {
    // The outline clockwise from the top-left, so a dashed pattern runs round the corners.
    DashWalker dashes(DashPattern(pen));
    const int r = x2 - 1, b = y2 - 1;
    auto plot = [&](int x, int y) {
      if (dashes.next()) Put(image, x, y, rgb);
    };
    for (int x = x1; x <= r; ++x) plot(x, y1);
    for (int y = y1 + 1; y <= b; ++y) plot(r, y);
    // In a rectangle one row high the bottom edge is the top edge. Walking it again would put
    // dashes into the gaps left the first time; the test on r does the same for a single column.
    if (b > y1)
      for (int x = r - 1; x >= x1; --x) plot(x, b);
    if (r > x1)
      for (int y = b - 1; y > y1; --y) plot(x1, y);
    return;
  }
  // A rectangle no wider or higher than twice the pen consists of outline only.
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x)
      if (x < x1 + w || x >= x2 - w || y < y1 + w || y >= y2 - w) Put(image, x, y, rgb);
}

void CanvasEllipse(QImage& image, int x1, int y1, int x2, int y2, const canvas_pen& pen,
                   const canvas_brush& brush) {
  Normalise(x1, y1, x2, y2);
  if (x2 <= x1 || y2 <= y1) return;
  const int w = pen.style == 4 ? 0 : std::max(1, pen.width);
  const QRgb fill = Opaque(brush.colour), line = Opaque(pen.colour);
  for (int y = std::max(0, y1); y < std::min(image.height(), y2); ++y) {
    for (int x = std::max(0, x1); x < std::min(image.width(), x2); ++x) {
      if (!InEllipse(x, y, x1, y1, x2, y2)) continue;
      // The outline is what lies in the outer ellipse but not in one shrunk by the pen width. If
      // nothing is left of the shrunk one, the whole ellipse is drawn in the pen colour; with
      // width 0 both are equal and no outline appears.
      const bool inner = InEllipse(x, y, x1 + w, y1 + w, x2 - w, y2 - w);
      if (!inner) Put(image, x, y, line);
      else if (BrushCovers(brush.style, x, y)) Put(image, x, y, fill);
    }
  }
}

// Works in horizontal runs: a point taken from the stack is widened left and right as far as the
// colour holds, then the rows above and below are searched for places to go on. The result counts
// the whole area, including pixels a hatched brush leaves untouched.
int CanvasFloodFill(QImage& image, int x, int y, const canvas_brush& brush) {
  if (!image.rect().contains(x, y) || brush.style == 1) return 0;
  const int w = image.width(), h = image.height();
  const QRgb seed = image.pixel(x, y) | 0xFF000000u;
  const auto same = [&](int px, int py) {
    return (reinterpret_cast<const QRgb*>(image.constScanLine(py))[px] | 0xFF000000u) == seed;
  };
  // The area is found first and painted afterwards, so a fill colour equal to the area's
  // colour or a hatched brush cannot make the search run on.
  std::vector<uint8_t> inArea(size_t(w) * size_t(h), 0);
  std::vector<QPoint> stack{QPoint(x, y)};
  int count = 0;
  while (!stack.empty()) {
    const QPoint p = stack.back();
    stack.pop_back();
    const int py = p.y();
    int left = p.x();
    // The same run can be put on the stack from more than one neighbouring row; this check keeps
    // it from being counted twice.
    if (inArea[size_t(py) * w + left]) continue;
    while (left > 0 && !inArea[size_t(py) * w + left - 1] && same(left - 1, py)) --left;
    int right = p.x();
    while (right + 1 < w && !inArea[size_t(py) * w + right + 1] && same(right + 1, py)) ++right;
    for (int px = left; px <= right; ++px) {
      inArea[size_t(py) * w + px] = 1;
      ++count;
    }
    for (int ny : {py - 1, py + 1}) {
      if (ny < 0 || ny >= h) continue;
      bool run = false;
      for (int px = left; px <= right; ++px) {
        const bool grows = !inArea[size_t(ny) * w + px] && same(px, ny);
        // One point is enough for each unbroken stretch of matching pixels, since it is widened
        // again when taken off the stack.
        if (grows && !run) stack.emplace_back(px, ny);
        run = grows;
      }
    }
  }
  const QRgb fill = Opaque(brush.colour);
  for (int py = 0; py < h; ++py) {
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(py));
    const uint8_t* area = &inArea[size_t(py) * w];
    for (int px = 0; px < w; ++px)
      if (area[px] && BrushCovers(brush.style, px, py)) line[px] = fill;
  }
  return count;
}

void CanvasSpray(QImage& image, int x, int y, int size, int flow, TColor colour,
                 const std::function<int()>& random) {
  // Sizes 0 and 1 give a 2 x 2 square, size 5 a 4 x 4 one. A flow of 10 accepts remainders below
  // 100 out of 500, and from 50 upwards every pixel passes.
  int r = size / 2;
  if (r == 0) r = 1;
  const QRgb rgb = Opaque(colour);
  for (int i = std::max(0, x - r); i < std::min(image.width(), x + r); ++i)
    for (int j = std::max(0, y - r); j < std::min(image.height(), y + r); ++j)
      if (random() % 500 < flow * 10) Put(image, i, j, rgb);
}

void CanvasSwitchColor(QImage& image, TColor from, TColor to) {
  ReplacePixels(image, image.rect(), from, to);
}

// Black pixels of the clip are copied like the others, so they replace what was there and do not
// let it show through.
void CanvasPaste(QImage& image, const QImage& clip, int x, int y) {
  if (clip.isNull()) return;
  CopyPixels(clip, clip.rect(), image, QPoint(x, y));
}

// A drag from (5,2) to (3,2) gives left 3, width 3, height 1; a click without movement selects one
// pixel.
QRect CanvasSelection(QPoint anchor, QPoint end) {
  const int left = std::min(anchor.x(), end.x()), top = std::min(anchor.y(), end.y());
  return QRect(left, top, std::abs(end.x() - anchor.x()) + 1, std::abs(end.y() - anchor.y()) + 1);
}

namespace {
// Measuring and drawing both take their font from here, so the measured box fits the drawn glyphs.
QFont Unsmoothed(QFont font) {
  font = ReadableFont(font);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}
QString Printed(const QString& text) { return text.isEmpty() ? QStringLiteral(" ") : text; }
}  // namespace

QSize CanvasTextSize(const QString& text, const QFont& font) {
  const QFontMetrics metrics(Unsmoothed(font));
  return QSize(std::max(1, metrics.horizontalAdvance(Printed(text))), std::max(1, metrics.height()));
}

QSize CanvasText(QImage& image, const QString& text, const QFont& font, TColor colour, int x,
                 int y) {
  const QString printed = Printed(text);
  const QSize size = CanvasTextSize(text, font);
  // Despite its name this is the font without antialiasing. Blended edge pixels would spoil the
  // AND and OR below.
  const QFont smooth = Unsmoothed(font);
  const auto render = [&](QRgb ink, QRgb paper) {
    QImage box(size, SheetFormat);
    box.fill(paper);
    QPainter painter(&box);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(smooth);
    painter.setPen(QColor::fromRgb(ink));
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignLeft | Qt::AlignTop, printed);
    return box;
  };
  // Black glyphs on white cleared into the image, then the glyphs in colour on black added.
  const QImage cut = render(0xFF000000u, 0xFFFFFFFFu);
  const QImage ink = render(Opaque(colour), 0xFF000000u);
  for (int j = 0; j < size.height(); ++j) {
    const int py = y + j;
    if (py < 0 || py >= image.height()) continue;
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(py));
    const QRgb* a = reinterpret_cast<const QRgb*>(cut.constScanLine(j));
    const QRgb* o = reinterpret_cast<const QRgb*>(ink.constScanLine(j));
    for (int i = 0; i < size.width(); ++i) {
      const int px = x + i;
      if (px < 0 || px >= image.width()) continue;
      // Outside the glyphs the pixel is ANDed with white and ORed with black, so it stays; on a
      // glyph it is cleared to 0 and takes the ink colour. The alpha is set again at the end.
      line[px] = ((line[px] & a[i]) | o[i]) | 0xFF000000u;
    }
  }
  return size;
}

void CanvasHexOutline(QImage& image, int cellSize, int gridType, TColor colour) {
  BuildHexOutline(cellSize, gridType);
  const canvas_pen pen{colour, 1, 0};
  for (int i = 0; i < HexOutline.Count; ++i) {
    const outline_segment& s = HexOutline.Segments[i];
    CanvasLine(image, s.x1, s.y1, s.x2, s.y2, pen);
    // CanvasLine leaves out the end point, so it is set here; otherwise a segment that no other
    // one continues would lack its last pixel.
    Put(image, s.x2, s.y2, Opaque(colour));
  }
}

QImage CanvasScaledCopy(const QImage& source, int width, int height, TColor fill) {
  // A null source still gives the filled image, while a size of zero or less gives a null one.
  QImage out = NewSheetImage(std::max(0, width), std::max(0, height), fill);
  if (source.isNull() || width <= 0 || height <= 0) return out;
  const QSize fitted = FittedSize(source.size(), width, height);
  if (fitted.isEmpty()) return out;
  const QImage scaled = StretchNearest(source, fitted.width(), fitted.height());
  CopyPixels(scaled, scaled.rect(), out, QPoint(0, 0));
  return out;
}
