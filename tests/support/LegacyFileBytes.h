#pragma once
// Hand-built files of the previous version: a byte builder with its encodings (base-250 numbers,
// big-endian ints, NUL-ended names) and a small legacy map laid out field by field.
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class LegacyBytes {
 public:
  LegacyBytes& byte(int v) {
    data.append(char(v & 0xFF));
    return *this;
  }
  LegacyBytes& bytes(std::initializer_list<int> list) {
    for (int v : list) byte(v);
    return *this;
  }
  // Two bytes: high * 250 + low.
  LegacyBytes& b250(int v) { return byte(v / 250).byte(v % 250); }
  // Four bytes: a * 15625000 + b * 62500 + c * 250 + d.
  LegacyBytes& b250int(int64_t v) {
    return byte(int(v / 15625000)).byte(int(v / 62500 % 250)).byte(int(v / 250 % 250)).byte(int(v % 250));
  }
  LegacyBytes& be32(int32_t v) {
    const auto u = uint32_t(v);
    return byte(int(u >> 24)).byte(int(u >> 16)).byte(int(u >> 8)).byte(int(u));
  }
  LegacyBytes& text(const char* s) {
    data.append(s);
    return byte(0);
  }
  LegacyBytes& fill(int count, int v) {
    for (int i = 0; i < count; ++i) byte(v);
    return *this;
  }
  bool save(const QString& path) const {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
  }
  QByteArray data;
};

// A 4 x 3 legacy map of the given version naming `symbolSet`. Hexes: primary symbol = hex % 3,
// secondary 5 on hex 2 only (63000 elsewhere), elevation 10 * hex, flags 0. Texts "Hill 203" on
// hex 5 and one on hex 40 (beyond the map). Sides: (hex 1, type 1, bits 4), (hex 6, type 12,
// bits 2). Line definitions: "Road" (colour 18, widths 2 3 4, pen 1), "Unused" (pen 0), "River"
// (colour 1, widths 5 6 7, pen 4). Attributes (hex 3, symbol 7), (hex 3, symbol 8). One sheet
// "Main". Lines: (hex 4, type 2, 0x01, 0x00). Tail: file flag 1, store view 1, top-left hex 6,
// elevation flag 1, sheet numbers (3, 4), overlay 9, pitch trim 0, draw sequence `sequence`,
// options 1 0 1 0 1 0 1.
inline LegacyBytes LegacyMapFixture(int version, const char* symbolSet,
                                    std::initializer_list<int> sequence = {0, 1, 2, 3, 4, 5, 6, 7}) {
  LegacyBytes b;
  b.byte(0xFD).byte(version / 256).byte(version % 256).text(symbolSet).byte(1);
  b.b250(4).b250(3).byte(0xFE);
  for (int h = 0; h < 12; ++h) b.b250(h % 3).b250(h == 2 ? 5 : 63000).b250(10 * h).byte(0);
  b.byte(0xFE);
  b.b250(2);
  b.b250(5).b250(0).text("Hill 203").byte(7).bytes({8, 10, 12}).bytes({1, 2, 3}).byte(0x10);
  b.b250(40).b250(0).text("Gone").byte(7).bytes({8, 10, 12}).bytes({1, 2, 3}).byte(0);
  b.byte(0xFE);
  b.b250(2).b250(1).byte(1).byte(4).b250(6).byte(12).byte(2).byte(0xFE);
  b.byte(3);
  b.byte(18).bytes({2, 3, 4}).text("Road").byte(1);
  b.byte(0).bytes({1, 1, 1}).text("Unused").byte(0);
  b.byte(1).bytes({5, 6, 7}).text("Ri\x01ver").byte(4);
  b.byte(0xFE);
  b.b250(2).b250(3).b250(7).b250(3).b250(8).byte(0xFE);
  b.b250(1).b250(0).b250(0).b250(3).b250(2);
  b.data.append("Main\0\0\0\0\0\0", 10);
  b.bytes({0x0C, 0, 0, 1, 2}).byte(0xFE);
  b.b250(1).b250(4).byte(2).byte(0x01).byte(0x00).byte(0xFE);
  // Tail.
  b.byte(1).fill(20, 0).byte(0).byte(1).b250(6).b250(100).byte(1);
  b.byte(0xFE).byte(0);  // end mark, unused byte
  b.byte(0xFE).be32(3).be32(4);
  if (version >= 207) b.byte(0).byte(0).byte(9);
  if (version >= 208) b.byte(0).byte(0);
  if (version >= 211) {
    b.byte(0);
    for (int v : sequence) b.byte(v);
    b.b250(0).byte(0);
  }
  if (version >= 215) b.bytes({1, 0, 1, 0, 1, 0, 1});
  return b;
}

// A previous-version symbol set. Cells per level: terrain symbols side by side in a row, the
// unit symbol alone.
constexpr int LegacySetCellSize[3] = {20, 40, 60};
using LegacyLevelSizes = std::array<int, 3>;
constexpr LegacyLevelSizes LegacySetSizes = {LegacySetCellSize[0], LegacySetCellSize[1], LegacySetCellSize[2]};

// A hand-built set: terrain "Open" and "Forest", unit "Tank". First byte `first`; for 254 and
// up the level byte and the base-250 version follow. `sizes` are the cell sizes of levels 1 to 3.
// With `unitOrder` the set holds one unit symbol per entry ("Tank", "Unit 1", "Unit 2" ..., all
// in the one unit cell) and stores that unit order block; with `impossibleLastUnit` the last unit
// symbol's first-level cell ends left of where it starts.
inline LegacyBytes LegacySetFixture(int first, int version, const LegacyLevelSizes& sizes = LegacySetSizes,
                                    const std::vector<int>& unitOrder = {0},
                                    bool impossibleLastUnit = false) {
  LegacyBytes b;
  b.byte(first).byte(2).byte(1).byte(0);
  if (first >= 254) b.byte(3).b250(version);
  const bool views = version >= 254;
  // Kind headers.
  b.b250(2);
  for (int k = 0; k < 6; ++k) b.be32(k);
  if (views) b.b250(1).text("Winter");
  b.b250(int(unitOrder.size()));
  for (int k = 0; k < 6; ++k) b.be32(k);
  if (views) b.b250(0);
  b.b250(0);
  for (int k = 0; k < 6; ++k) b.be32(k);
  auto symbol = [&](const char* name, int column, bool impossible = false) {
    b.text(name);
    if (version == 253 || version < 252) b.byte(1);
    else b.b250(1);
    for (int level = 0; level < 3; ++level) {
      const int s = sizes[size_t(level)];
      const int right = impossible && level == 0 ? column * s - 2 : column * s + s - 1;
      b.be32(column * s).be32(0).be32(right).be32(s - 1);
    }
    if (views) {
      b.b250(7).b250(1).b250(1);
      if (version >= 302) b.b250(1);
    }
  };
  symbol("Open", 0);
  symbol("Forest", 1);
  for (size_t i = 0; i < unitOrder.size(); ++i) {
    const std::string name = i == 0 ? std::string("Tank") : "Unit " + std::to_string(i);
    symbol(name.c_str(), 0, impossibleLastUnit && i + 1 == unitOrder.size());
  }
  if (version > 300) {
    b.be32(2).be32(1).be32(0).be32(64000);
    b.be32(int32_t(unitOrder.size()));
    for (int entry : unitOrder) b.be32(entry);
    b.be32(64000);
  }
  return b;
}

// Writes `set` as `base`.set with the six sheets of its cells beside it (`base`-t1.BMP ..
// `base`-u3.BMP): on each level the first terrain cell plain green and the second patterned,
// the unit cell plain brown a shade apart per level. False when a file could not be written.
inline bool WriteLegacySetFiles(const QString& base, const LegacyBytes& set,
                                const LegacyLevelSizes& sizes = LegacySetSizes) {
  bool written = set.save(base + QStringLiteral(".set"));
  for (int level = 0; level < 3; ++level) {
    const int s = sizes[size_t(level)];
    QImage terrain(2 * s, s, QImage::Format_RGB32);
    terrain.fill(qRgb(10, 200, 30));
    for (int y = 0; y < s; ++y)
      for (int x = s; x < 2 * s; ++x) terrain.setPixel(x, y, qRgb(20 + level, x % 200, y % 200));
    written = terrain.save(base + QStringLiteral("-t%1.BMP").arg(level + 1), "BMP") && written;
    QImage unit(s, s, QImage::Format_RGB32);
    unit.fill(qRgb(90, 60 + level, 40));
    written = unit.save(base + QStringLiteral("-u%1.BMP").arg(level + 1), "BMP") && written;
  }
  return written;
}
