/*
 * Builds the lines of a popup list and paints them into an image. PieceListEntriesAt gathers the
 * units at a pixel for kind 1, otherwise the symbols of a hex; DrawPieceList measures the lines,
 * has the box placed near the point and returns the area it painted.
 */
#include "PieceListPopup.h"

#include "ColorHelpers.h"
#include "GameRecords.h"
#include "LocationLists.h"
#include "MapLayers.h"
#include "UnitRecords.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <algorithm>

namespace {
const QColor Silver(0xC0, 0xC0, 0xC0);
const QColor BoxFill(0x2C, 0x2C, 0x2C);

QFont ListFont() {
  QFont font;
  font.setPointSize(7);
  return font;
}
}  // namespace

DynamicArray<PieceListEntry> PieceListEntriesAt(int x, int y, int hex, int kind,
                                                const QColor& selectionColour) {
  DynamicArray<PieceListEntry> entries;
  if (kind == 1) {
    DynamicArray<int> units;
    int pieces = 0;
    int cards = 0;
    UnitsAtPixel(-1, x, y, units, pieces, cards);
    const DynamicArray<int>& selection = CurrentSelection.units;
    for (int unit : units) {
      const bool selected = std::find(selection.begin(), selection.end(), unit) != selection.end();
      entries.push_back({DescribeUnit(unit, true, true), selected ? selectionColour : Silver});
    }
  } else {
    DynamicArray<int> ids;
    DynamicArray<QString> names;
    DescribeHexSymbols(-1, hex, ids, names);
    for (const QString& name : names) entries.push_back({name, Silver});
  }
  // Keeps the maximum number of entries and turns the next one into the "more" line, in that
  // entry's colour. With a maximum of 20, a list of 25 would end up with 21 lines.
  if (int(entries.size()) > PieceListMaxEntries) {
    entries.resize(size_t(PieceListMaxEntries) + 1);
    entries.back() = {QStringLiteral("* More..."), entries.back().colour};
  }
  return entries;
}

QRect DrawPieceList(QImage& canvas, int x, int y, int gap,
                    const DynamicArray<PieceListEntry>& entries) {
  // A null rectangle tells the caller that nothing was painted.
  if (entries.empty() || canvas.isNull()) return QRect();
  const QFont font = ListFont();
  const QFontMetrics metrics(font);
  int width = 0;
  // One pixel above the first line and one below the last; the text starts at box.top() + 1 to
  // match.
  int height = 2;
  for (const PieceListEntry& entry : entries) {
    // Measured with two spaces on each side but drawn with one, which leaves a margin at the
    // right.
    width = std::max(width, metrics.horizontalAdvance(QStringLiteral("  ") + entry.text +
                                                      QStringLiteral("  ")));
    height += metrics.height();
  }
  const QPoint corner = PlacePopupNearPoint(x, y, width, height, gap, canvas.width(), canvas.height());
  const QRect box(corner, QSize(width, height));
  QPainter painter(&canvas);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.setBrush(BoxFill);
  // An outer frame two pixels out, then the box itself with a black frame.
  painter.setPen(QPen(Silver, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.drawRect(box.adjusted(-2, -2, 2, 2));
  painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.drawRect(box);
  // The box replaced the pixels beneath it, while the text must blend with the fill.
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setFont(font);
  int top = box.top() + 1;
  for (const PieceListEntry& entry : entries) {
    painter.setPen(entry.colour);
    painter.drawText(QRect(box.left() + 1, top, width, metrics.height()),
                     Qt::AlignLeft | Qt::AlignTop,
                     QLatin1Char(' ') + entry.text + QLatin1Char(' '));
    top += metrics.height();
  }
  // The outer frame's line runs 2 pixels outside the box and its pen of 2 reaches one further,
  // hence 3.
  return box.adjusted(-3, -3, 3, 3);
}
