/*
 * Splits a picture once, in the constructor, into horizontal runs of visible pixels, so that Put
 * can copy whole stretches without testing alpha again. A run's x is a column of the picture and
 * also of its row in opaque_. A default-built object has width 0, and Put then returns before
 * touching its empty lists.
 */
#include "PictureRuns.h"

#include <algorithm>
#include <cstring>

PictureRuns::PictureRuns(const QImage& picture)
    : picture_(picture.format() == QImage::Format_ARGB32_Premultiplied ||
                       picture.format() == QImage::Format_ARGB32
                   ? picture
                   : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)) {
  const int w = picture_.width();
  const int h = picture_.height();
  opaque_.resize(size_t(w) * size_t(h));
  rowStart_.assign(size_t(h) + 1, 0);
  for (int y = 0; y < h; ++y) {
    rowStart_[size_t(y)] = uint32_t(runs_.size());
    const QRgb* line = reinterpret_cast<const QRgb*>(picture_.constScanLine(y));
    QRgb* opaque = opaque_.data() + size_t(y) * size_t(w);
    int x = 0;
    while (x < w) {
      while (x < w && qAlpha(line[x]) < 128) ++x;
      const int start = x;
      // Only pixels inside runs are filled in; the rest of opaque_ stays 0 and is not read by Put.
      for (; x < w && qAlpha(line[x]) >= 128; ++x) opaque[x] = line[x] | 0xFF000000u;
      if (x > start) runs_.push_back({start, x - start});
    }
  }
  // The extra entry gives the last row an end. Rows with 2, 0 and 1 runs store 0, 2, 2, 3, so an
  // empty row has equal start and end.
  rowStart_[size_t(h)] = uint32_t(runs_.size());
}

namespace {
// Glyph runs are mostly a few pixels long: a plain loop costs less than a library call.
inline void CopyPixels(QRgb* to, const QRgb* from, int n) {
  if (n <= 8) {
    for (int i = 0; i < n; ++i) to[i] = from[i];
  } else {
    std::memcpy(to, from, size_t(n) * sizeof(QRgb));
  }
}
}  // namespace

void PictureRuns::Put(uchar* bits, qsizetype stride, int targetWidth, int targetHeight, int x,
                      int y) const {
  const int w = picture_.width();
  const int h = picture_.height();
  const int y0 = std::max(y, 0);
  const int y1 = std::min(y + h, targetHeight);
  // Limits in picture columns: x -3, width 10 and target width 5 give 3 and 8, so columns 3 to 7
  // land on 0 to 4.
  const int clipLeft = std::max(0, -x);
  const int clipRight = std::min(w, targetWidth - x);
  if (clipLeft >= clipRight || y0 >= y1) return;
  const Run* runs = runs_.data();
  const uint32_t* rowStart = rowStart_.data();
  if (clipLeft == 0 && clipRight == w) {
    for (int ty = y0; ty < y1; ++ty) {
      const int row = ty - y;
      const QRgb* from = opaque_.data() + size_t(row) * size_t(w);
      QRgb* to = reinterpret_cast<QRgb*>(bits + ty * stride) + x;
      for (const Run *run = runs + rowStart[row], *end = runs + rowStart[row + 1]; run != end; ++run)
        CopyPixels(to + run->x, from + run->x, run->length);
    }
    return;
  }
  for (int ty = y0; ty < y1; ++ty) {
    const int row = ty - y;
    const QRgb* from = opaque_.data() + size_t(row) * size_t(w);
    QRgb* line = reinterpret_cast<QRgb*>(bits + ty * stride);
    for (const Run *run = runs + rowStart[row], *end = runs + rowStart[row + 1]; run != end; ++run) {
      const int a = std::max(run->x, clipLeft);
      const int b = std::min(run->x + run->length, clipRight);
      // Since a is at least -x, x + a cannot fall before the row's start.
      if (a < b) CopyPixels(line + (x + a), from + a, b - a);
    }
  }
}
