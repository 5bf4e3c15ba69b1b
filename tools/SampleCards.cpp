/*
 * Paints a small deck of cards in code and stores it as a unit symbol set, with one cell per card
 * and zoom level. The set is created and made current first, then a symbol is added for each card
 * name, and only then are the cells painted, because their places on the sheets are looked up per
 * symbol. Symbol 0 gets the back and the others a face chosen by name. Masks are built from the
 * finished sheets before the set is written. The work goes through the global unit set list, where
 * the set stays loaded afterwards.
 */
#include "SampleCards.h"

#include "SheetPixels.h"
#include "SymbolEdits.h"
#include "SymbolSetFile.h"
#include "SymbolSetModel.h"
#include "NewSymbolSets.h"
#include "ZoomGeometry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

// Pure black is transparent on a sheet; dark strokes use this instead.
const QColor kInk(24, 24, 24);

// The card back: a dark blue card with a lighter diamond.
QImage PaintBack(int w, int h) {
  QImage cell(w, h, SheetFormat);
  cell.fill(QColor(40, 60, 120));
  QPainter p(&cell);
  p.setRenderHint(QPainter::Antialiasing, w >= 24);
  // The stroke grows with the card but never drops below one pixel: widths 12 and 24 give 1, 36
  // gives 1.5 and 48 gives 2.
  const double pen = std::max(1.0, w / 24.0);
  p.setPen(QPen(QColor(210, 200, 150), pen));
  p.setBrush(Qt::NoBrush);
  // The stroke is centred on the rectangle, so an inset of 1.5 pens leaves one pen of plain card
  // outside the frame.
  p.drawRect(QRectF(pen * 1.5, pen * 1.5, w - pen * 3, h - pen * 3));
  QPainterPath diamond;
  diamond.moveTo(w / 2.0, h * 0.25);
  diamond.lineTo(w * 0.75, h / 2.0);
  diamond.lineTo(w / 2.0, h * 0.75);
  diamond.lineTo(w * 0.25, h / 2.0);
  diamond.closeSubpath();
  p.setBrush(QColor(90, 120, 190));
  p.drawPath(diamond);
  return cell;
}

// A card face: parchment with a coloured band at the top and the card's sign below it.
QImage PaintFace(const QString& name, int w, int h) {
  QImage cell(w, h, SheetFormat);
  cell.fill(QColor(240, 232, 205));
  QPainter p(&cell);
  p.setRenderHint(QPainter::Antialiasing, w >= 24);
  const double pen = std::max(1.0, w / 24.0);
  struct Look {
    const char* name;
    QColor band;
  } const looks[] = {
      {"Reinforcements", QColor(70, 140, 70)}, {"Air Support", QColor(80, 130, 200)},
      {"Supply", QColor(170, 130, 60)},        {"Forced March", QColor(200, 150, 40)},
      {"Ambush", QColor(170, 50, 50)},         {"Rain", QColor(110, 110, 140)},
  };
  // Grey stays for a name that is not in the table. Such a card also matches no branch below and
  // gets no sign, so a new card name needs an entry in both places.
  QColor band(150, 150, 150);
  for (const Look& look : looks)
    if (name == QLatin1String(look.name)) band = look.band;
  p.setPen(Qt::NoPen);
  p.setBrush(band);
  p.drawRect(QRectF(0, 0, w, h * 0.22));
  p.setPen(QPen(kInk, pen));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(pen / 2, pen / 2, w - pen, h - pen));

  // The sign, centred in the space below the band.
  const QPointF c(w / 2.0, h * 0.6);
  // On a 48 x 64 card the band ends at about y 14, the centre is (24, 38.4) and r is 14.4, so a
  // sign reaching r upwards starts at y 24, clear of the band.
  const double r = w * 0.3;
  p.setBrush(band);
  if (name == QLatin1String("Reinforcements")) {
    p.drawRect(QRectF(c.x() - r * 0.25, c.y() - r, r * 0.5, r * 2));
    p.drawRect(QRectF(c.x() - r, c.y() - r * 0.25, r * 2, r * 0.5));
  } else if (name == QLatin1String("Air Support")) {
    QPainterPath plane;
    plane.moveTo(c.x(), c.y() - r);
    plane.lineTo(c.x() + r, c.y() + r * 0.4);
    plane.lineTo(c.x(), c.y() + r * 0.1);
    plane.lineTo(c.x() - r, c.y() + r * 0.4);
    plane.closeSubpath();
    p.drawPath(plane);
  } else if (name == QLatin1String("Supply")) {
    const QRectF crate(c.x() - r * 0.8, c.y() - r * 0.8, r * 1.6, r * 1.6);
    p.drawRect(crate);
    p.drawLine(crate.topLeft(), crate.bottomRight());
    p.drawLine(crate.bottomLeft(), crate.topRight());
  } else if (name == QLatin1String("Forced March")) {
    for (int k = 0; k < 2; ++k) {
      // The chevrons start at -0.7r and 0 from the centre. Their paths stay open, so the fill
      // covers the triangle but no ink line closes the back.
      const double x = c.x() - r * 0.7 + k * r * 0.7;
      QPainterPath chevron;
      chevron.moveTo(x, c.y() - r * 0.8);
      chevron.lineTo(x + r * 0.6, c.y());
      chevron.lineTo(x, c.y() + r * 0.8);
      p.drawPath(chevron);
    }
  } else if (name == QLatin1String("Ambush")) {
    QPainterPath star;
    for (int k = 0; k < 10; ++k) {
      // Ten points 36 degrees apart alternate between the full radius and 0.4 of it, giving five
      // tips. Starting at -90 degrees puts the first tip at the top, as y grows downwards.
      const double radius = k % 2 ? r * 0.4 : r;
      const double angle = -M_PI / 2 + k * M_PI / 5;
      const QPointF at(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
      if (k == 0) star.moveTo(at);
      else star.lineTo(at);
    }
    star.closeSubpath();
    p.drawPath(star);
  } else if (name == QLatin1String("Rain")) {
    for (int k = -1; k <= 1; ++k)
      p.drawLine(QPointF(c.x() + k * r * 0.6, c.y() - r * 0.7), QPointF(c.x() + k * r * 0.6 - r * 0.3, c.y() + r * 0.7));
  }
  return cell;
}

}  // namespace

bool MakeCardBackPicture(const QString& path) {
  const int w = SampleCardWidths[2], h = SampleCardHeights[2];
  return QDir().mkpath(QFileInfo(path).absolutePath()) && PaintBack(w, h).save(path, "BMP");
}

bool MakeSampleCardSet(const QString& path) {
  const DynamicArray<int> widths(std::begin(SampleCardWidths), std::end(SampleCardWidths));
  const DynamicArray<int> heights(std::begin(SampleCardHeights), std::end(SampleCardHeights));
  if (!CreateUnitSet(widths, heights)) return false;
  const int slot = CurrentUnitSet;
  symbol_data& set = UnitSymbolSets[size_t(slot)];
  // Taken before Path is overwritten, because the clean-up at the end still needs the folder the
  // set was created in.
  const QString creationFolder = QFileInfo(set.Path).absolutePath() + QLatin1Char('/');
  set.Path = path;
  UnitSymbolSetFile = path;
  for (const char* name : SampleCardNames)
    if (AddSymbol(2, QString::fromLatin1(name), heights, widths, false) < 0) return false;
  // The new set's first symbol becomes the card back every face-down card shows.
  set.Symbols[0].Name = QStringLiteral("Card Back");
  for (int level = 0; level < set.LevelCount; ++level) {
    for (size_t symbol = 0; symbol < set.Symbols.size(); ++symbol) {
      int left, right, top, bottom;
      GetSymbolCellRect(2, level, int(symbol), left, right, top, bottom);
      // The cell's edges are inclusive, hence the + 1: left 0 and right 11 make a 12 pixel wide
      // cell.
      const int w = right - left + 1, h = bottom - top + 1;
      const QImage cell = symbol == 0 ? PaintBack(w, h) : PaintFace(set.Symbols[symbol].Name, w, h);
      // The temporary painter ends with this statement, which releases the sheet before the next
      // cell opens another painter on it.
      QPainter(&set.LevelImages[size_t(level)].Sheet).drawImage(left, top, cell);
    }
  }
  BuildSymbolMasks(2, slot);
  // The result is kept rather than returned at once, so the first copy is cleared away even when
  // the write fails.
  const bool written = WriteSymbolSetFile(path, 2, slot, true) == 1;
  // The new-set routine saved a first copy under its own name; only the named set ships.
  for (const QString& name : QDir(creationFolder).entryList({QStringLiteral("NewSet*")}, QDir::Files))
    QFile::remove(creationFolder + name);
  return written;
}
