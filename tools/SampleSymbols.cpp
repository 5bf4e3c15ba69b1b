/*
 * Paints the terrain and unit symbols in code and saves them as two symbol sets. Both builders
 * take the same path: create an empty set, add the named symbols, paint each symbol's cell at each
 * zoom level, build the masks, then write the set to disk. Terrain cells are cut to the hex shape
 * as they are stamped on the sheet, while unit counters keep their full square. The drawing
 * helpers place things by shares of the cell size, so one routine serves the different zoom
 * levels. The sets live in the program's global set lists, which the builders change directly.
 */
#include "SampleSymbols.h"

#include "SamplePainting.h"

#include "NewSymbolSets.h"
#include "SheetPixels.h"
#include "SymbolEdits.h"
#include "SymbolSetFile.h"
#include "SymbolSetModel.h"
#include "ZoomGeometry.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

// The trunk runs 1.2 r down from the crown's centre and is painted first, so the crown of radius r
// hides all but the last 0.2 r. At s = 64, r is about 7 pixels and some 1.4 pixels of trunk show.
void Trees(QPainter& p, int s, const QColor& crown) {
  const double r = s * 0.11;
  const double spots[][2] = {{0.30, 0.35}, {0.62, 0.30}, {0.45, 0.58}, {0.72, 0.62}, {0.25, 0.68}};
  for (const auto& spot : spots) {
    const QPointF c(spot[0] * s, spot[1] * s);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 60, 30));
    p.drawRect(QRectF(c.x() - r * 0.2, c.y(), r * 0.4, r * 1.2));
    p.setBrush(crown);
    p.drawEllipse(c, r, r);
  }
}

// Qt counts arc angles in sixteenths of a degree, so 180 * 16 draws the upper half of the ellipse
// in the box. The visible hill is therefore half of `height`: 0.28 gives a rise of 0.14 of the
// cell.
void Arcs(QPainter& p, int s, const QColor& colour, double height) {
  p.setPen(QPen(colour, std::max(1.0, s / 24.0)));
  p.setBrush(Qt::NoBrush);
  const double spots[][2] = {{0.22, 0.55}, {0.50, 0.35}, {0.55, 0.70}};
  for (const auto& spot : spots) {
    const QRectF box(spot[0] * s, spot[1] * s, s * 0.30, s * height);
    p.drawArc(box, 0, 180 * 16);
  }
}

// The peaks are listed back to front by overlap, the last one being painted over the others.
void Peaks(QPainter& p, int s) {
  const double spots[][2] = {{0.30, 0.68}, {0.62, 0.62}, {0.46, 0.45}};
  for (const auto& spot : spots) {
    const QPointF base(spot[0] * s, spot[1] * s);
    const double w = s * 0.22, h = s * 0.30;
    QPainterPath peak;
    peak.moveTo(base.x() - w, base.y());
    peak.lineTo(base.x(), base.y() - h);
    peak.lineTo(base.x() + w, base.y());
    peak.closeSubpath();
    p.setPen(QPen(QColor(90, 80, 70), std::max(1.0, s / 32.0)));
    p.setBrush(QColor(130, 115, 100));
    p.drawPath(peak);
    // At 65% of the height the peak's half-width has shrunk to 35% of w, so the lower corners of
    // the snow lie exactly on the slopes. Change both factors together, keeping their sum at 1.
    QPainterPath snow;
    snow.moveTo(base.x() - w * 0.35, base.y() - h * 0.65);
    snow.lineTo(base.x(), base.y() - h);
    snow.lineTo(base.x() + w * 0.35, base.y() - h * 0.65);
    snow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 245, 245));
    p.drawPath(snow);
  }
}

// Lines are 0.18 of the cell apart and `to` is only an upper limit: 0.35 to 0.75 gives lines at
// 0.35, 0.53 and 0.71. When `from` is above `to`, nothing is drawn.
void Waves(QPainter& p, int s, const QColor& colour, double from, double to) {
  p.setPen(QPen(colour, std::max(1.0, s / 28.0)));
  p.setBrush(Qt::NoBrush);
  for (double y = from; y <= to; y += 0.18) {
    QPainterPath wave;
    wave.moveTo(0.18 * s, y * s);
    for (double x = 0.18; x < 0.82; x += 0.16)
      wave.quadTo((x + 0.04) * s, (y - 0.05) * s, (x + 0.08) * s, y * s);
    p.drawPath(wave);
  }
}

void Tufts(QPainter& p, int s) {
  p.setPen(QPen(QColor(50, 90, 45), std::max(1.0, s / 32.0)));
  const double spots[][2] = {{0.30, 0.40}, {0.62, 0.36}, {0.42, 0.70}, {0.70, 0.66}};
  for (const auto& spot : spots) {
    const QPointF c(spot[0] * s, spot[1] * s);
    // Three blades fan out from one root: left, upright and right.
    for (int k = -1; k <= 1; ++k) p.drawLine(c, c + QPointF(k * s * 0.05, -s * 0.10));
  }
}

void Houses(QPainter& p, int s) {
  const double spots[][2] = {{0.28, 0.34}, {0.55, 0.30}, {0.40, 0.58}, {0.64, 0.60}};
  for (const auto& spot : spots) {
    const QRectF wall(spot[0] * s, spot[1] * s, s * 0.16, s * 0.13);
    p.setPen(QPen(QColor(90, 70, 60), std::max(1.0, s / 40.0)));
    p.setBrush(QColor(215, 205, 185));
    p.drawRect(wall);
    // The roof overhangs the wall by 0.02 of the cell on both sides and keeps the wall's pen for
    // its outline.
    QPainterPath roof;
    roof.moveTo(wall.left() - s * 0.02, wall.top());
    roof.lineTo(wall.center().x(), wall.top() - s * 0.09);
    roof.lineTo(wall.right() + s * 0.02, wall.top());
    roof.closeSubpath();
    p.setBrush(QColor(180, 60, 50));
    p.drawPath(roof);
  }
}

namespace {

// Pure black is transparent on a sheet; dark strokes use this instead.
const QColor kInk(24, 24, 24);

// The full square cell of one terrain kind; the hex shape is cut out afterwards.
QImage PaintTerrainCell(const QString& name, int s) {
  struct Look {
    const char* name;
    QColor base;
  } const looks[] = {
      {"OPEN", QColor(172, 200, 112)},     {"Forest", QColor(120, 168, 84)},
      {"Hills", QColor(196, 184, 124)},    {"Mountains", QColor(168, 156, 136)},
      {"Water", QColor(72, 130, 210)},     {"Swamp", QColor(118, 148, 104)},
      {"Town", QColor(172, 200, 112)},
  };
  // A name missing from the table keeps this grey and gets no drawing. The comparison is
  // case-sensitive, so the names must match SampleTerrainNames exactly.
  QColor base(200, 200, 200);
  for (const Look& look : looks)
    if (name == QLatin1String(look.name)) base = look.base;
  QImage cell(s, s, SheetFormat);
  cell.fill(base);
  QPainter p(&cell);
  // Smoothing is off for the 16 pixel cells and on from 32 pixels up.
  p.setRenderHint(QPainter::Antialiasing, s >= 32);
  if (name == QLatin1String("Forest")) Trees(p, s, QColor(44, 112, 44));
  if (name == QLatin1String("Hills")) Arcs(p, s, QColor(140, 120, 70), 0.28);
  if (name == QLatin1String("Mountains")) Peaks(p, s);
  if (name == QLatin1String("Water")) Waves(p, s, QColor(160, 196, 240), 0.35, 0.75);
  if (name == QLatin1String("Swamp")) {
    // The range is narrower than the line spacing, so exactly one wave is drawn, with the grass
    // over it.
    Waves(p, s, QColor(90, 140, 170), 0.52, 0.56);
    Tufts(p, s);
  }
  if (name == QLatin1String("Town")) Houses(p, s);
  p.end();
  return cell;
}

// Copies `cell` onto the sheet at (left, top) inside the hex shape only; outside stays black.
void StampInsideHex(QImage& sheet, const QImage& cell, int left, int top) {
  const int s = cell.width();
  QImage shape = NewSheetImage(s, s);
  DrawHexMask(s, SampleGridType, shape);
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      // The mask is black inside the hex. Masking out the alpha byte compares the colour alone.
      const bool inside = (shape.pixel(x, y) & 0xFFFFFF) == 0;
      QRgb colour = inside ? cell.pixel(x, y) : qRgb(0, 0, 0);
      // Black within the hex would read as transparent, so it is shifted to a nearly black red.
      if (inside && (colour & 0xFFFFFF) == 0) colour = qRgb(5, 0, 0);
      sheet.setPixel(left + x, top + y, colour);
    }
}

// A counter: side colour, the unit-type box in the middle with its sign.
QImage PaintPiece(const QString& type, const QColor& side, int s) {
  QImage cell(s, s, SheetFormat);
  cell.fill(side);
  QPainter p(&cell);
  p.setRenderHint(QPainter::Antialiasing, s >= 24);
  const double pen = std::max(1.0, s / 24.0);
  p.setPen(QPen(kInk, pen));
  p.setBrush(Qt::NoBrush);
  // Insetting by half the pen keeps the whole stroke in the cell: at s = 48 the pen is 2 wide and
  // the frame runs from 1 to 47.
  p.drawRect(QRectF(pen / 2, pen / 2, s - pen, s - pen));
  const QRectF box(s * 0.22, s * 0.28, s * 0.56, s * 0.38);
  p.setBrush(side.lighter(125));
  p.drawRect(box);
  // An unknown type leaves the box empty. HQ is marked by a staff hanging from the box's lower
  // left corner.
  if (type == QLatin1String("Infantry")) {
    p.drawLine(box.topLeft(), box.bottomRight());
    p.drawLine(box.bottomLeft(), box.topRight());
  } else if (type == QLatin1String("Armour")) {
    p.drawRoundedRect(box.adjusted(box.width() * 0.18, box.height() * 0.25, -box.width() * 0.18,
                                   -box.height() * 0.25),
                      s * 0.08, s * 0.08);
  } else if (type == QLatin1String("Artillery")) {
    p.setBrush(kInk);
    p.drawEllipse(box.center(), s * 0.06, s * 0.06);
  } else if (type == QLatin1String("Cavalry")) {
    p.drawLine(box.bottomLeft(), box.topRight());
  } else if (type == QLatin1String("HQ")) {
    p.drawLine(box.bottomLeft(), box.bottomLeft() + QPointF(0, s * 0.18));
  }
  // Strength pips along the bottom edge.
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  for (int k = 0; k < 3; ++k)
    p.drawEllipse(QPointF(s * (0.35 + 0.15 * k), s * 0.82), s * 0.035, s * 0.035);
  p.end();
  return cell;
}

// `folder` must end in a slash, since names are appended to it directly. Subfolders are not
// searched.
void RemoveCreationFiles(const QString& folder, const QString& pattern) {
  for (const QString& name : QDir(folder).entryList({pattern}, QDir::Files)) QFile::remove(folder + name);
}

}  // namespace

bool MakeSampleTerrainSet(const QString& path) {
  DynamicArray<int> sizes(std::begin(SampleTerrainSizes), std::end(SampleTerrainSizes));
  CreateTerrainSet(path, SampleGridType, sizes);
  for (const char* name : SampleTerrainNames)
    if (AddSymbol(1, QString::fromLatin1(name), {}, {}, false) < 0) return false;
  symbol_data& set = TerrainSymbolSets[0];
  for (int level = 0; level < set.LevelCount; ++level) {
    // Symbol 0 is the "Grid" symbol the set starts with, so painting begins at 1.
    for (size_t symbol = 1; symbol < set.Symbols.size(); ++symbol) {
      int left, right, top, bottom;
      GetSymbolCellRect(1, level, int(symbol), left, right, top, bottom);
      // The cell bounds are inclusive, hence the + 1 for the size.
      const QImage cell = PaintTerrainCell(set.Symbols[symbol].Name, right - left + 1);
      StampInsideHex(set.LevelImages[size_t(level)].Sheet, cell, left, top);
    }
  }
  BuildSymbolMasks(1, 0);
  return WriteSymbolSetFile(path, 1, 0, true) == 1;
}

bool MakeSampleUnitSet(const QString& path) {
  DynamicArray<int> sizes(std::begin(SampleUnitSizes), std::end(SampleUnitSizes));
  CreateUnitSet(sizes, sizes);
  // CreateUnitSet makes the new set current, so the slot is read only after that call.
  const int slot = CurrentUnitSet;
  symbol_data& set = UnitSymbolSets[size_t(slot)];
  // The folder has to be taken before Path is overwritten, because the cleanup at the end needs
  // the place where the set was first created.
  const QString creationFolder = QFileInfo(set.Path).absolutePath() + QLatin1Char('/');
  set.Path = path;
  UnitSymbolSetFile = path;
  struct Piece {
    const char* name;
    const char* type;
    QColor side;
  } const pieces[] = {
      {"Blue Infantry", "Infantry", QColor(120, 160, 220)}, {"Blue Armour", "Armour", QColor(120, 160, 220)},
      {"Blue Artillery", "Artillery", QColor(120, 160, 220)}, {"Blue HQ", "HQ", QColor(120, 160, 220)},
      {"Red Infantry", "Infantry", QColor(220, 120, 104)},   {"Red Armour", "Armour", QColor(220, 120, 104)},
      {"Red Cavalry", "Cavalry", QColor(220, 120, 104)},     {"Red HQ", "HQ", QColor(220, 120, 104)},
  };
  // Symbols are added in table order, which the painting loop relies on to find each piece again.
  for (const Piece& piece : pieces)
    if (AddSymbol(2, QString::fromLatin1(piece.name), sizes, sizes, false) < 0) return false;
  for (int level = 0; level < set.LevelCount; ++level) {
    for (size_t symbol = 1; symbol < set.Symbols.size(); ++symbol) {
      int left, right, top, bottom;
      GetSymbolCellRect(2, level, int(symbol), left, right, top, bottom);
      // Symbol 0 has no entry in the table, so symbol 1 is pieces[0], Blue Infantry, and symbol 8
      // is pieces[7], Red HQ.
      const Piece& piece = pieces[symbol - 1];
      const QImage cell = PaintPiece(QString::fromLatin1(piece.type), piece.side, right - left + 1);
      // The temporary painter ends with this statement, releasing the sheet before the next cell
      // or the masks are handled.
      QPainter(&set.LevelImages[size_t(level)].Sheet).drawImage(left, top, cell);
    }
  }
  BuildSymbolMasks(2, slot);
  // The result is kept so that the cleanup runs whether or not the write succeeded.
  const bool written = WriteSymbolSetFile(path, 2, slot, true) == 1;
  // The new-set routine saved a first copy under its own name; only the named set ships.
  RemoveCreationFiles(creationFolder, QStringLiteral("NewSet*"));
  return written;
}
