// What the pointer is over: the read-out of the hex below the map, and in hex-side mode the
// hex side under the pointer, shown inverted on the map window.
#include "MainForm.h"

#include "HexLabels.h"
#include "HexSidePick.h"
#include "LayerAccess.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "MapRenderer.h"
#include "ObjectDrawing.h"
#include "TerrainCombinations.h"
#include "TerrainLevels.h"
#include "TerrainSetLink.h"
#include "ZoomGeometry.h"
#include "ui_TMainForm.h"

namespace {
// Gives an empty string when no object lies under the point, and ShowHexReadout then leaves the
// line out. An unlisted kind still gets its number, followed by a question mark.
QString VectorReadout(int x, int y) {
  // The pick works in buffer coordinates, so the window point is moved by the view's offset first.
  const int object = ObjectAtPickPixel(x + ViewBufferOffsetX, y + ViewBufferOffsetY, ActiveLayer);
  if (object < 0) return QString();
  QString kind;
  switch (MapLayers[size_t(ActiveLayer)].Objects[size_t(object)].Kind) {
    case ObjectLine: kind = QStringLiteral(" Line"); break;
    case ObjectRectangle: kind = QStringLiteral(" Rectangle"); break;
    case ObjectEllipse: kind = QStringLiteral(" Ellipse"); break;
    case ObjectText: kind = QStringLiteral(" Text"); break;
    default: kind = QStringLiteral(" ?"); break;
  }
  return QStringLiteral("Vector: ") + QString::number(object) + kind;
}
}  // namespace

// A hex off the map returns early and leaves the previous read-out standing; ClearHexReadout is
// what takes it down.
void TMainForm::ShowHexReadout(int hex, int x, int y) {
  if (hex < 0 || hex >= MapData.HexCount) return;
  // At least 1, so the remainder and division below never divide by zero. With 20 columns, hex 45
  // reads as (5,2): column first, both counted from 0.
  const int columns = std::max(MapData.Columns, 1);
  const QPoint screen = mapToGlobal(QPoint(x, y));
  QString location = QStringLiteral("LOC: (") + QString::number(hex) + QStringLiteral(") ") +
                     GetHexLabel(hex) + QStringLiteral("  (") + QString::number(hex % columns) +
                     QLatin1Char(',') + QString::number(hex / columns) + QStringLiteral(")") +
                     QStringLiteral("     (") + QString::number(x) + QLatin1Char(',') +
                     QString::number(y) + QStringLiteral(")") + QStringLiteral("     (") +
                     QString::number(screen.x()) + QLatin1Char(',') +
                     QString::number(screen.y()) + QStringLiteral(") ");
  // In fill mode the pointer names the combination the fill would flood; the ids are rebuilt
  // whenever fill mode starts, after each fill and after an undo.
  if (DesignMode == 3 && hex < int(HexTerrainIds.size()))
    location += QStringLiteral(" Sym Pattern: ") + QString::number(HexTerrainIds[size_t(hex)]);
  ui->MHI_Hex->setText(location);
  const int elevation = GetHexElevation(hex);
  // 62999 itself is still printed as a number; anything above it shows as a dash.
  ui->MapElv->setText(elevation > 62999 ? QStringLiteral("ELEV: -")
                                        : QStringLiteral("ELEV: ") + QString::number(elevation));
  DynamicArray<int> ids;
  DynamicArray<QString> names;
  // The SYMS line is there for each hex shown, the others only when they have something to say.
  QStringList lines;
  lines << QStringLiteral("SYMS: ") + DescribeHexSymbols(-1, hex, ids, names);
  const QString hexLines = DescribeHexLinesAndSides(-1, -1, hex);
  if (!hexLines.isEmpty()) lines << QStringLiteral("LINES: ") + hexLines;
  const QString texts = DescribeHexTexts(-1, hex);
  if (!texts.isEmpty()) lines << QStringLiteral("TEXT: ") + texts;
  if (DesignMode == 205) {
    const QString vector = VectorReadout(x, y);
    if (!vector.isEmpty()) lines << vector;
  }
  ui->TerMemo->setPlainText(lines.join(QLatin1Char('\n')));
}

// Returns the hex owning the newly picked side. -1 means there is nothing new to act on, which
// includes a pointer still on the same side.
int TMainForm::PickHexSideAtPointer(int x, int y) {
  // Taken before the fields change: the old side must be inverted back while HoverSideHex and
  // HoverSideBit still name it.
  const bool wasOn = HoverSideHex >= 0 && HoverSideHex < MapData.HexCount && HoverSideBit != 0;
  const int pX = HexPitchXAt(DrawLevel);
  const int pY = HexPitchYAt(DrawLevel);
  // Gives up only when both pitches are below 10; 12 by 8 still picks.
  if (pX < 10 && pY < 10) return -1;
  const int h = HexBoxAtPixel(x, y);
  int boxX = 0;
  int boxY = 0;
  if (h < 0 || h >= MapData.HexCount || HexToBufferPixel(h, false, boxX, boxY) < 0) {
    if (wasOn) ToggleHoverSideHighlight();
    HoverSideHex = -1;
    HoverSideBit = 0;
    return -1;
  }
  // The pick takes the pointer relative to the hex's box: x 130 with the box at 100 passes 30.
  const HexSidePick pick =
      PickHexSide(TerrainGridType(), MapData.Columns, MapData.Rows, h, x - boxX, y - boxY, pX, pY);
  if (!pick.changedAllowed) return -1;
  // Toggling the same side again would switch its highlight off.
  if (pick.owner == HoverSideHex && pick.bit == HoverSideBit) return -1;
  if (wasOn) ToggleHoverSideHighlight();
  HoverSideHex = pick.owner;
  HoverSideBit = uint8_t(pick.bit);
  if (HoverSideHex >= 0 && HoverSideHex < MapData.HexCount && HoverSideBit != 0)
    ToggleHoverSideHighlight();
  return pick.owner;
}

// Keeps no on or off state, so calls must pair up. RedrawMap and ShowPiecesAtPointer reset the
// hover fields after copying the buffer, because the copy has already wiped the inversion and
// another toggle would draw it again.
void TMainForm::ToggleHoverSideHighlight() {
  if (HoverSideHex < 0 || HoverSideHex >= MapData.HexCount || ViewImage.isNull()) return;
  int x0 = 0;
  int y0 = 0;
  if (HexToBufferPixel(HoverSideHex, false, x0, y0) < 0) return;
  // Clipped to the picture, so the loop below stays inside its rows and columns.
  const QRect strip = HexSideStrip(HoverSideBit, x0, y0, HexPitchXAt(DrawLevel),
                                   HexPitchYAt(DrawLevel))
                          .intersected(ViewImage.rect());
  if (strip.isEmpty()) return;
  // Exclusive-or with white: a second call gives the pixels back exactly.
  for (int row = strip.top(); row <= strip.bottom(); ++row) {
    // One QRgb per pixel fits the 32-bit format MapPnlResize gives ViewImage. The mask spares the
    // top byte: 0xFF204060 becomes 0xFFDFBF9F, and back on the next call.
    auto* line = reinterpret_cast<QRgb*>(ViewImage.scanLine(row));
    for (int column = strip.left(); column <= strip.right(); ++column) line[column] ^= 0x00FFFFFF;
  }
  ui->MapWin->update();
}

void TMainForm::ClearHexReadout() {
  // Only what shows something is touched: a widget given its own text again would still be
  // repainted.
  if (ui->MHI_Hex->text() != QLatin1String("LOC:-")) ui->MHI_Hex->setText(QStringLiteral("LOC:-"));
  if (!ui->MapElv->text().isEmpty()) ui->MapElv->clear();
  // Asking the document avoids building the whole text just to see whether there is any.
  if (!ui->TerMemo->document()->isEmpty()) ui->TerMemo->clear();
}
