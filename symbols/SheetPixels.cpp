/*
 * Row-by-row pixel operations on bitmaps: create, copy, fill, stretch, recolour, flip and mirror.
 * Functions that change an image in place leave a null one alone and convert it to SheetFormat
 * first, so that a scan line can be used as an array of QRgb. Rectangles are then clipped to the
 * image, which keeps writes inside the row buffers. Colours come in as TColor and are written with
 * full alpha, while colour comparisons leave the alpha out.
 */
#include "SheetPixels.h"

#include "Bitmaps.h"

#include "SymbolSetModel.h"

#include <algorithm>
#include <utility>

namespace {
QRgb Opaque(TColor colour) { return TColorToRgb(colour) | 0xFF000000u; }

// Sheets are worked on as 32-bit pixels; anything else is converted first.
void EnsureSheetFormat(QImage& image) {
  if (!image.isNull() && image.format() != SheetFormat) image.convertTo(SheetFormat);
}
}  // namespace

// An empty or negative size gives a null image, which the functions below accept as "nothing to
// do".
QImage NewSheetImage(int width, int height, TColor fill) {
  if (width <= 0 || height <= 0) return QImage();
  QImage image(width, height, SheetFormat);
  image.fill(Opaque(fill));
  return image;
}

void CopyPixels(const QImage& source, const QRect& sourceRect, QImage& target, QPoint at) {
  if (source.isNull() || target.isNull()) return;
  EnsureSheetFormat(target);
  // `src` shares or converts the pixels of `source`. When source and target are the same image,
  // the first scanLine() detaches the target, so the loop still reads the old pixels even where
  // the areas overlap.
  const QImage src = source.format() == SheetFormat ? source : source.convertToFormat(SheetFormat);
  QRect from = sourceRect.intersected(src.rect());
  // Keep the offset of a clipped source corner.
  at += from.topLeft() - sourceRect.topLeft();
  // Example: a source rectangle starting at x = -2 is cut to start at 0, so `at` moves from x = 10
  // to 12. If the target then cuts 3 more columns off the left, `from` moves 3 to the right as
  // well.
  QRect to(at, from.size());
  const QRect clipped = to.intersected(target.rect());
  if (clipped.isEmpty()) return;
  from.translate(clipped.topLeft() - to.topLeft());
  for (int y = 0; y < clipped.height(); ++y) {
    const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(from.top() + y)) + from.left();
    QRgb* out = reinterpret_cast<QRgb*>(target.scanLine(clipped.top() + y)) + clipped.left();
    std::copy(in, in + clipped.width(), out);
  }
}

void FillPixels(QImage& target, const QRect& rect, TColor colour) {
  if (target.isNull()) return;
  EnsureSheetFormat(target);
  const QRect r = rect.intersected(target.rect());
  const QRgb value = Opaque(colour);
  for (int y = r.top(); y <= r.bottom() && !r.isEmpty(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(target.scanLine(y));
    std::fill(line + r.left(), line + r.left() + r.width(), value);
  }
}

QImage StretchNearest(const QImage& source, const QRect& sourceRect, int width, int height) {
  if (width <= 0 || height <= 0 || source.isNull()) return QImage();
  // The whole picture at its own size is the picture: it shares the pixels until either is
  // written to, as every QImage copy does.
  if (sourceRect == source.rect() && source.size() == QSize(width, height) && source.format() == SheetFormat)
    return source;
  // A part that lies inside the picture gives every target pixel a source pixel, so the target
  // needs no fill first; a part reaching outside leaves black where it has none.
  QImage out = source.rect().contains(sourceRect) && !sourceRect.isEmpty()
                   ? QImage(width, height, SheetFormat)
                   : NewSheetImage(width, height);
  StretchDraw(source.format() == SheetFormat ? source : source.convertToFormat(SheetFormat),
              sourceRect, out, out.rect());
  return out;
}

void ReplacePixels(QImage& target, const QRect& rect, TColor from, TColor to) {
  if (target.isNull()) return;
  EnsureSheetFormat(target);
  const QRect r = rect.intersected(target.rect());
  // The comparison drops the alpha byte, so a pixel matches by its RGB alone; the replacement is
  // written opaque.
  const QRgb match = TColorToRgb(from) & 0x00FFFFFF;
  const QRgb value = Opaque(to);
  for (int y = r.top(); y <= r.bottom() && !r.isEmpty(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(target.scanLine(y));
    for (int x = r.left(); x <= r.right(); ++x)
      if ((line[x] & 0x00FFFFFF) == match) line[x] = value;
  }
}

void FlipPixels(QImage& target, const QRect& rect) {
  if (target.isNull()) return;
  EnsureSheetFormat(target);
  const QRect r = rect.intersected(target.rect());
  if (r.isEmpty()) return;
  // The two rows move towards each other and stop when they meet, so the middle row of an odd
  // height stays in place.
  for (int a = r.top(), b = r.bottom(); a < b; ++a, --b) {
    QRgb* la = reinterpret_cast<QRgb*>(target.scanLine(a)) + r.left();
    QRgb* lb = reinterpret_cast<QRgb*>(target.scanLine(b)) + r.left();
    std::swap_ranges(la, la + r.width(), lb);
  }
}

void MirrorPixels(QImage& target, const QRect& rect) {
  if (target.isNull()) return;
  EnsureSheetFormat(target);
  const QRect r = rect.intersected(target.rect());
  if (r.isEmpty()) return;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(target.scanLine(y));
    std::reverse(line + r.left(), line + r.left() + r.width());
  }
}

void FlipBitmapVertically(QImage& bitmap) { FlipPixels(bitmap, bitmap.rect()); }
void MirrorBitmapHorizontally(QImage& bitmap) { MirrorPixels(bitmap, bitmap.rect()); }

void ReplaceBlackWithNearBlack(QImage& bitmap) {
  ReplacePixels(bitmap, bitmap.rect(), 0, NearBlack);
}

void InvertBlackWhite(QImage& bitmap) {
  if (bitmap.isNull()) return;
  EnsureSheetFormat(bitmap);
  const int width = bitmap.width(), height = bitmap.height();
  for (int y = 0; y < height; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
    // Near-black counts as "not black" here: 0x010101 turns into pure black and only 0x000000
    // turns white.
    for (int x = 0; x < width; ++x) line[x] = IsPureBlack(line[x]) ? 0xFFFFFFFFu : 0xFF000000u;
  }
}
