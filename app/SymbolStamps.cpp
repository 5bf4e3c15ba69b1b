/*
 * Turns symbols into runs of non-black pixels, each symbol built on first use. Prepare must come
 * before RunsOf: it sets the pixel pointer and row length Build reads. Offsets are relative to the
 * cell.
 */
#include "SymbolStamps.h"

void SymbolStamps::Prepare(const QImage& sheet, int cell, int symbolCount, qsizetype targetStride) {
  if (sheet.cacheKey() != sheetKey_ || cell != cell_ || targetStride != targetStride_) {
    symbols_.clear();
    sheetKey_ = sheet.cacheKey();
    cell_ = cell;
    targetStride_ = targetStride;
  }
  // Grows only, so runs already built stay.
  if (int(symbols_.size()) < symbolCount) symbols_.resize(size_t(symbolCount));
  // constBits never copies the picture, so the key and the pixels stay those checked above.
  bits_ = sheet.constBits();
  stride_ = sheet.bytesPerLine();
}

void SymbolStamps::Build(Symbol& entry, int left, int top) {
  entry.left = left;
  entry.top = top;
  entry.rowStart.assign(size_t(cell_) + 1, 0);
  entry.runs.clear();
  for (int row = 0; row < cell_; ++row) {
    entry.rowStart[size_t(row)] = uint32_t(entry.runs.size());
    const QRgb* line = reinterpret_cast<const QRgb*>(bits_ + (top + row) * stride_) + left;
    int x = 0;
    // Alpha is ignored: a row black, red, red, black gives one run, start 1, length 2.
    while (x < cell_) {
      while (x < cell_ && (line[x] & 0x00FFFFFFu) == 0) ++x;
      const int start = x;
      while (x < cell_ && (line[x] & 0x00FFFFFFu) != 0) ++x;
      if (x > start)
        entry.runs.push_back({start, x - start, row * stride_ + start * 4, row * targetStride_ + start * 4});
    }
  }
  // Closes the last row, whose end is read from rowStart[cell_].
  entry.rowStart[size_t(cell_)] = uint32_t(entry.runs.size());
}

SymbolStamps& TerrainSymbolStamps() {
  static SymbolStamps stamps;
  return stamps;
}
