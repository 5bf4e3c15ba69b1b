#pragma once
// Colours as the files store them: TColor, red in bits 0..7, green 8..15, blue 16..23.
// Convert to QRgb only where pixels are touched.
#include <QPoint>
#include <QRgb>
#include <cstdint>

using TColor = int32_t;

TColor MakeColor(int red, int green, int blue);
void SplitColor(TColor colour, int& red, int& green, int& blue);
void SplitColorBytes(TColor colour, uint8_t& red, uint8_t& green, uint8_t& blue);
// Each component lowered by `amount`, not below 0.
TColor DarkenColor(TColor colour, int amount);

inline QRgb TColorToRgb(TColor c) {
  return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
inline TColor RgbToTColor(QRgb rgb) { return MakeColor(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

// Top-left corner for a pop-up of width x height beside point (x, y) of a map control of
// controlWidth x controlHeight, margin pixels away: left of it, else right, else above or below.
QPoint PlacePopupNearPoint(int x, int y, int width, int height, int margin, int controlWidth,
                           int controlHeight);
