/*
 * Packs and splits colours and finds a pop-up's corner by plain arithmetic, with no shared state.
 * DarkenColor goes through SplitColor and MakeColor, so bits above blue are lost.
 */
#include "ColorHelpers.h"

#include <cstdlib>

// The parts must be 0 to 255, as nothing is masked: a red of 256 comes out as green 1.
TColor MakeColor(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

void SplitColor(TColor colour, int& red, int& green, int& blue) {
  // A negative colour is split by its magnitude, so -1 gives red 1; the 64-bit step keeps the
  // lowest int32_t from overflowing.
  const uint32_t v = static_cast<uint32_t>(std::abs(static_cast<int64_t>(colour)));
  red = static_cast<int>(v & 0xFF);
  green = static_cast<int>((v >> 8) & 0xFF);
  blue = static_cast<int>((v >> 16) & 0xFF);
}

void SplitColorBytes(TColor colour, uint8_t& red, uint8_t& green, uint8_t& blue) {
  int r, g, b;
  SplitColor(colour, r, g, b);
  red = static_cast<uint8_t>(r);
  green = static_cast<uint8_t>(g);
  blue = static_cast<uint8_t>(b);
}

TColor DarkenColor(TColor colour, int amount) {
  int r, g, b;
  SplitColor(colour, r, g, b);
  auto lower = [amount](int v) { return v - amount < 0 ? 0 : v - amount; };
  return MakeColor(lower(r), lower(g), lower(b));
}

QPoint PlacePopupNearPoint(int x, int y, int width, int height, int margin, int controlWidth,
                           int controlHeight) {
  int left = x - margin - width;
  bool placed = left >= 2;
  if (!placed && x + margin + width < controlWidth) {
    left = x + margin;
    placed = true;
  }
  if (placed) {
    int top = y - height / 2;
    if (top < 2) top = 2;
    return {left, top};
  }
  left = 2;
  int top = y - margin - height;
  // No room above: below is taken if the pop-up ends inside the control, else the top edge.
  if (top < 2) top = y + margin + height < controlHeight ? y + margin : 2;
  return {left, top};
}
