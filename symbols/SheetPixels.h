#pragma once
// Pixel work on sheet bitmaps. Colours are never blended: copies and stretches move whole
// pixels (nearest neighbour), so pure black, the transparent colour, stays exact.
#include "ColorHelpers.h"

#include <QImage>
#include <QRect>

inline bool IsPureBlack(QRgb pixel) { return (pixel & 0x00FFFFFF) == 0; }

// A new sheet-format bitmap of w x h filled with `fill` (pure black unless told otherwise).
QImage NewSheetImage(int width, int height, TColor fill = 0);
// Copies `source` (clipped to both bitmaps) to `target` with its top-left at `at`.
void CopyPixels(const QImage& source, const QRect& sourceRect, QImage& target, QPoint at);
void FillPixels(QImage& target, const QRect& rect, TColor colour);
// The part `sourceRect` of `source` resampled to width x height by dropping or repeating
// rows and columns. An empty size gives a null image.
QImage StretchNearest(const QImage& source, const QRect& sourceRect, int width, int height);
inline QImage StretchNearest(const QImage& source, int width, int height) {
  return StretchNearest(source, source.rect(), width, height);
}
// Every pixel equal to `from` (RGB only) becomes `to`, inside `rect`.
void ReplacePixels(QImage& target, const QRect& rect, TColor from, TColor to);
// Reverses the rows (flip) or the columns (mirror) of `rect`.
void FlipPixels(QImage& target, const QRect& rect);
void MirrorPixels(QImage& target, const QRect& rect);

void FlipBitmapVertically(QImage& bitmap);
void MirrorBitmapHorizontally(QImage& bitmap);
// Every pure black pixel becomes NearBlack.
void ReplaceBlackWithNearBlack(QImage& bitmap);
// Every pure black pixel becomes pure white and every other pixel pure black.
void InvertBlackWhite(QImage& bitmap);
