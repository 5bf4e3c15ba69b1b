#pragma once
// The pixels of a styled line segment (DrawStyledLine), worked out once by letting the painter
// draw it into a small picture, then written straight into the map buffer wherever the same
// segment comes back. Hex lines and sides repeat the same few segments on every hex of a
// frame, and stroking each through the painter, dashes and wide pens included, cost far more
// than the symbols under them.
//
// A segment is known by its direction and length, colour, pen code and width; the painter
// rasterises a line the same way wherever it starts on whole pixels, so a stamp serves every
// position. Where the painter would have to clip (the segment reaches the picture's edge) the
// caller draws through the painter instead, so the picture is the same pixel for pixel.
//
// The stamps have one owner (SegmentStamps()) and are keyed by everything that shapes them, so
// no edit or zoom can leave a stale one; the set is emptied only when it grows past a bound.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <unordered_map>
#include <vector>

class LineStamps {
 public:
  // `length` pixels from (x, y), relative to the segment's start.
  struct Run {
    int16_t x = 0;
    int16_t y = 0;
    int32_t length = 0;
  };
  struct Stamp {
    // False when the stamp cannot stand in for the painter (more than one colour came out).
    bool usable = true;
    // Relative to the segment's start: every pixel painted and the segment itself with room for
    // its pen; a stamp placed with this inside the target needs no clipping.
    QRect reach;
    QRgb colour = 0;
    std::vector<Run> runs;
  };

  // The stamp of DrawStyledLine from (0, 0) to (dx, dy); code and width as there (both > 0).
  const Stamp& StampFor(int dx, int dy, int colour, int code, int width);
  size_t size() const { return stamps_.size(); }

 private:
  struct Key {
    int32_t dx, dy, colour, code, width;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      uint64_t h = uint32_t(k.dx) * 0x9E3779B97F4A7C15ull;
      h ^= (uint64_t(uint32_t(k.dy)) << 32 | uint32_t(k.colour)) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
      h ^= (uint64_t(uint32_t(k.code)) << 32 | uint32_t(k.width)) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
      return size_t(h);
    }
  };
  static Stamp Build(const Key& key);

  std::unordered_map<Key, Stamp, KeyHash> stamps_;
};

// The segment stamps of the map view, kept between frames.
LineStamps& SegmentStamps();

// Writes the stamp's pixels with its start at (x, y) into a 32-bit picture's pixels; the
// stamp's reach placed there must lie inside the picture.
inline void PutStamp(const LineStamps::Stamp& stamp, uchar* bits, qsizetype stride, int x, int y) {
  const QRgb colour = stamp.colour;
  for (const LineStamps::Run& run : stamp.runs) {
    QRgb* to = reinterpret_cast<QRgb*>(bits + (y + run.y) * stride) + (x + run.x);
    for (int i = 0; i < run.length; ++i) to[i] = colour;
  }
}
