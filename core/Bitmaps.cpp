/*
 * Creates, scales and recolours QImage pictures, derives masks from them, and records a marked
 * hex. Scaling runs from FittedSize, which picks the dimensions, through StretchBitmap, which
 * makes a black 32-bit target, to StretchDraw, which copies pixels by nearest neighbour without
 * blending. StretchDraw paints into a target that must already exist, while the creating functions
 * replace what their slot held. Pure black is the key colour: ColorSilhouette and
 * BuildMaskFromBitmap both take the black pixels as the shape. Nothing is kept between calls.
 */
#include "Bitmaps.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {
// The mask drops the alpha byte, so 0xFF000000 and 0x00000000 both count as black, while
// 0xFF000001 does not.
bool IsPureBlack(QRgb pixel) { return (pixel & 0x00FFFFFF) == 0; }

// Callers read rows as QRgb, which needs 32-bit pixels. An image already in that format is
// returned sharing its data, without a copy.
QImage AsRgb32(const QImage& image) {
  return image.format() == QImage::Format_RGB32 ? image
                                                : image.convertToFormat(QImage::Format_RGB32);
}
}  // namespace

// Negative sizes become 0, and a zero width or height leaves a null image. Pixels are
// uninitialised, so callers must fill or overwrite them. Depths other than 1 and 8, such as the 24
// CreateBlackBitmap passes, give 32-bit pixels.
void CreateBitmap(QImage& slot, int width, int height, int depth) {
  const int w = std::max(width, 0);
  const int h = std::max(height, 0);
  if (depth == 1) {
    slot = QImage(w, h, QImage::Format_Mono);
    slot.setColorCount(2);
    slot.setColor(0, qRgb(0, 0, 0));
    slot.setColor(1, qRgb(255, 255, 255));
  } else if (depth == 8) {
    slot = QImage(w, h, QImage::Format_Grayscale8);
  } else {
    slot = QImage(w, h, QImage::Format_RGB32);
  }
}

void FreeBitmapSlot(QImage& slot) { slot = QImage(); }

void CreateBlackBitmap(QImage& slot, int width, int height) {
  CreateBitmap(slot, width, height, 24);
  slot.fill(qRgb(0, 0, 0));
}

// The larger of the two scale factors wins, so both sides fit: 200x100 into 50x50 has factors 4
// and 2, giving 50x25. Flooring can bring a side to 0: 1000x1 into 100x100 gives 100x0.
QSize FittedSize(const QSize& source, int width, int height) {
  if (width <= 0 || height <= 0 || source.isEmpty()) return QSize(std::max(width, 0), std::max(height, 0));
  // The scale factors are single precision, the divisions double, as the sizes were always made.
  const float sx = static_cast<float>(source.width()) / static_cast<float>(width);
  const float sy = static_cast<float>(source.height()) / static_cast<float>(height);
  const double s = sy > sx ? sy : sx;
  return QSize(static_cast<int>(std::floor(source.width() / s)),
               static_cast<int>(std::floor(source.height() / s)));
}

namespace {
// One row of a nearest-neighbour stretch: target pixel k takes source pixel columns[k].
template <class Pixel>
void StretchRow(const uchar* sourceLine, uchar* targetLine, const std::vector<int>& targetColumns,
                const std::vector<int>& sourceColumns) {
  const auto* in = reinterpret_cast<const Pixel*>(sourceLine);
  auto* out = reinterpret_cast<Pixel*>(targetLine);
  const size_t n = targetColumns.size();
  const int* tx = targetColumns.data();
  const int* sx = sourceColumns.data();
  for (size_t k = 0; k < n; ++k) out[tx[k]] = in[sx[k]];
}
}  // namespace

// Parts of either rectangle outside its picture are skipped, leaving those target pixels as they
// were.
void StretchDraw(const QImage& source, const QRect& from, QImage& target, const QRect& to) {
  if (source.isNull() || target.isNull() || from.isEmpty() || to.isEmpty()) return;
  const bool sameBytes = source.format() == target.format() &&
                         (source.depth() == 32 || source.depth() == 8);
  // This also holds a reference to the source pixels: if target shares them, its first write
  // detaches it, and the rows read here stay unchanged.
  const QImage converted = sameBytes ? source : source.convertToFormat(QImage::Format_RGB32);
  // Which source column each target column takes depends on the column alone: worked out
  // once, not per pixel. Columns outside either picture are left out.
  std::vector<int> targetColumns;
  std::vector<int> sourceColumns;
  targetColumns.reserve(size_t(to.width()));
  sourceColumns.reserve(size_t(to.width()));
  for (int dx = 0; dx < to.width(); ++dx) {
    const int tx = to.left() + dx;
    if (tx < 0 || tx >= target.width()) continue;
    // Multiplying before dividing spreads the columns evenly, in 64 bits so the product cannot
    // overflow: 2 columns onto 4 take 0, 0, 1, 1, and 4 onto 2 take 0, 2.
    const int sx = from.left() + static_cast<int>(static_cast<int64_t>(dx) * from.width() / to.width());
    if (sx < 0 || sx >= converted.width()) continue;
    targetColumns.push_back(tx);
    sourceColumns.push_back(sx);
  }
  if (targetColumns.empty()) return;
  // This is 0 for a 1-bit source, but such a source takes the setPixel path below, which uses
  // neither this nor the span.
  const int bytes = source.depth() / 8;
  const size_t span = size_t(targetColumns.back() - targetColumns.front() + 1) * size_t(bytes);
  // The same size both ways: each row is one plain copy.
  const bool straight = targetColumns.size() * size_t(bytes) == span &&
                        sourceColumns.back() - sourceColumns.front() + 1 == int(sourceColumns.size());
  // Source rows are never negative here, so -1 matches none and the first row drawn is always
  // built from the source.
  int lastSourceRow = -1;
  int lastTargetRow = -1;
  for (int dy = 0; dy < to.height(); ++dy) {
    const int ty = to.top() + dy;
    if (ty < 0 || ty >= target.height()) continue;
    const int sy = from.top() + static_cast<int>(static_cast<int64_t>(dy) * from.height() / to.height());
    if (sy < 0 || sy >= converted.height()) continue;
    const uchar* sourceLine = converted.constScanLine(sy);
    if (!sameBytes) {
      for (size_t k = 0; k < targetColumns.size(); ++k)
        target.setPixel(targetColumns[k], ty, reinterpret_cast<const QRgb*>(sourceLine)[sourceColumns[k]]);
      continue;
    }
    uchar* targetLine = target.scanLine(ty);
    const size_t first = size_t(targetColumns.front()) * size_t(bytes);
    if (straight) {
      std::memcpy(targetLine + first, sourceLine + size_t(sourceColumns.front()) * size_t(bytes), span);
    } else if (sy == lastSourceRow) {
      // A row that repeats the last one (an enlargement) is a copy of it; the columns between
      // the first and the last are all written, so the span holds nothing else.
      if (targetColumns.size() * size_t(bytes) == span)
        std::memcpy(targetLine + first, target.constScanLine(lastTargetRow) + first, span);
      else if (bytes == 4)
        StretchRow<quint32>(sourceLine, targetLine, targetColumns, sourceColumns);
      else
        StretchRow<uchar>(sourceLine, targetLine, targetColumns, sourceColumns);
    } else if (bytes == 4) {
      StretchRow<quint32>(sourceLine, targetLine, targetColumns, sourceColumns);
    } else {
      StretchRow<uchar>(sourceLine, targetLine, targetColumns, sourceColumns);
    }
    lastSourceRow = sy;
    lastTargetRow = ty;
  }
}

// The target is replaced before the source is read, so the two must not be the same image object.
void StretchBitmap(const QImage& source, QImage& target, int width, int height,
                   bool keepProportions) {
  const QSize size = keepProportions ? FittedSize(source.size(), width, height)
                                     : QSize(std::max(width, 0), std::max(height, 0));
  CreateBlackBitmap(target, size.width(), size.height());
  StretchDraw(source, source.rect(), target, target.rect());
}

QImage CreateFittedBitmap(const QImage& source, int width, int height) {
  QImage fitted;
  StretchBitmap(source, fitted, width, height, true);
  return fitted;
}

// A null slot ends as a plain black picture of the requested size.
void FitBitmapCentered(QImage& slot, int width, int height) {
  // The scaled copy must be made first, since the next call overwrites the slot it is read from.
  const QImage fitted = CreateFittedBitmap(slot, width, height);
  CreateBlackBitmap(slot, width, height);
  // Integer halving puts an odd spare pixel at the bottom or right: a 50x25 picture in 50x50
  // starts at row 12, leaving 13 black rows below.
  const QRect to((width - fitted.width()) / 2, (height - fitted.height()) / 2, fitted.width(),
                 fitted.height());
  StretchDraw(fitted, fitted.rect(), slot, to);
}

// Black pixels take the colour and all others turn black, so a second call swaps shape and
// background again.
void ColorSilhouette(QImage& slot, TColor colour) {
  if (slot.isNull()) return;
  slot = AsRgb32(slot);
  const QRgb paint = TColorToRgb(colour);
  for (int y = 0; y < slot.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(slot.scanLine(y));
    for (int x = 0; x < slot.width(); ++x)
      line[x] = IsPureBlack(line[x]) ? paint : qRgb(0, 0, 0);
  }
}

void BuildMaskFromBitmap(const QImage& image, QImage& mask) {
  // A mask of the right size and format is reused without clearing, which works because the loop
  // writes every pixel.
  if (mask.size() != image.size() || mask.format() != QImage::Format_Grayscale8)
    CreateBitmap(mask, image.width(), image.height(), 8);
  const QImage pixels = AsRgb32(image);
  const int width = pixels.width(), height = pixels.height();
  const uchar* inBits = pixels.constBits();
  const qsizetype inStride = pixels.bytesPerLine();
  uchar* outBits = mask.bits();
  const qsizetype outStride = mask.bytesPerLine();
  for (int y = 0; y < height; ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(inBits + y * inStride);
    uchar* out = outBits + y * outStride;
    for (int x = 0; x < width; ++x) out[x] = IsPureBlack(in[x]) ? 255 : 0;
  }
}

void SetHighlightHex(int hex, int colour, DynamicArray<int>& markedHexes,
                     DynamicArray<int>& markedColours) {
  // Hex 0 is a valid mark; a negative one empties only the hex list, so the colour list's size
  // does not tell whether anything is marked.
  if (hex < 0) {
    markedHexes.clear();
    return;
  }
  markedHexes.assign(1, hex);
  markedColours.assign(1, colour);
}
