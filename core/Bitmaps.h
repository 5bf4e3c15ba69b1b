#pragma once
// Bitmap helpers on QImage. A "slot" is a QImage that may be null (no bitmap). Pure black
// (0,0,0) is the transparent colour of symbol pictures. Scaling never blends colours: rows and
// columns are dropped or repeated, so pure black stays exact.
#include "ArrayHelpers.h"
#include "ColorHelpers.h"

#include <QImage>
#include <QRect>
#include <QSize>

// depth 1: monochrome; 8: one byte per pixel; other depths of 0 or more and negative ones:
// 24-bit colour (RGB32). The new bitmap's content is undefined.
void CreateBitmap(QImage& slot, int width, int height, int depth);
void FreeBitmapSlot(QImage& slot);
void CreateBlackBitmap(QImage& slot, int width, int height);

// The largest size of the source's proportions that fits width x height (enlarging as well).
QSize FittedSize(const QSize& source, int width, int height);
// Copies `from` of the source onto `to` of the target, nearest pixel, no blending.
void StretchDraw(const QImage& source, const QRect& from, QImage& target, const QRect& to);
// Sizes the target (fitted with keepProportions, else width x height) and stretches the source
// onto all of it.
void StretchBitmap(const QImage& source, QImage& target, int width, int height,
                   bool keepProportions);
QImage CreateFittedBitmap(const QImage& source, int width, int height);
// The slot becomes a black width x height bitmap holding its old picture fitted and centred.
void FitBitmapCentered(QImage& slot, int width, int height);

// Every pixel that is not pure black becomes pure black; every pure black one the colour.
void ColorSilhouette(QImage& slot, TColor colour);
// An 8-bit mask of the image's size: 255 where the image is pure black, 0 elsewhere. The mask
// is (re)made to the image's size when it is not already an 8-bit bitmap of that size.
void BuildMaskFromBitmap(const QImage& image, QImage& mask);

// Marks one hex for the map view to ring (negative hex: marks none, colours kept).
void SetHighlightHex(int hex, int colour, DynamicArray<int>& markedHexes,
                     DynamicArray<int>& markedColours);

