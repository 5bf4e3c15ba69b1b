#include "LineStamps.h"

#include "LayerDrawing.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace {
// Far more than the segments of every line kind at one zoom; a bound only against a map that
// keeps changing its definitions.
constexpr size_t kMostStamps = 4096;
}  // namespace

const LineStamps::Stamp& LineStamps::StampFor(int dx, int dy, int colour, int code, int width) {
  const Key key{dx, dy, colour, code, width};
  auto it = stamps_.find(key);
  if (it != stamps_.end()) return it->second;
  if (stamps_.size() >= kMostStamps) stamps_.clear();
  return stamps_.emplace(key, Build(key)).first->second;
}

LineStamps::Stamp LineStamps::Build(const Key& key) {
  Stamp stamp;
  // Room around the segment for the widest pen, so the painter clips nothing here either.
  const int pad = key.width + 4;
  const int left = std::min(0, key.dx) - pad;
  const int top = std::min(0, key.dy) - pad;
  const int w = std::abs(key.dx) + 2 * pad + 1;
  const int h = std::abs(key.dy) + 2 * pad + 1;
  if (w > INT16_MAX || h > INT16_MAX) {
    stamp.usable = false;
    return stamp;
  }
  QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
  picture.fill(0);
  {
    QPainter painter(&picture);
    DrawStyledLine(painter, -left, -top, key.dx - left, key.dy - top, key.colour, key.code, key.width);
  }
  QRect painted;
  bool first = true;
  for (int y = 0; y < h; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    int x = 0;
    while (x < w) {
      while (x < w && line[x] == 0) ++x;
      const int start = x;
      while (x < w && line[x] != 0) {
        if (first) {
          stamp.colour = line[x];
          first = false;
        } else if (line[x] != stamp.colour) {
          stamp.usable = false;
        }
        ++x;
      }
      if (x > start) {
        stamp.runs.push_back({int16_t(start + left), int16_t(y + top), x - start});
        painted |= QRect(start + left, y + top, x - start, 1);
      }
    }
  }
  // An opaque pen leaves opaque pixels; anything else would not be a plain copy.
  if (!stamp.runs.empty() && qAlpha(stamp.colour) != 255) stamp.usable = false;
  const int room = key.width + 2;
  stamp.reach = painted | QRect(QPoint(std::min(0, key.dx) - room, std::min(0, key.dy) - room),
                                QPoint(std::max(0, key.dx) + room, std::max(0, key.dy) + room));
  return stamp;
}

LineStamps& SegmentStamps() {
  static LineStamps stamps;
  return stamps;
}
