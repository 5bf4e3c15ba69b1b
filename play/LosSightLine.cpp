/*
 * Paints the sight line over the map window's picture. Installing it wraps the window's overlay
 * callback, so each overlay call draws the earlier content first and the line on top. What is
 * drawn depends only on the shared LosLine values and the current view.
 */
#include "LosSightLine.h"

#include "MainForm.h"
#include "MapGlobals.h"
#include "MapRenderer.h"
#include "MapWindow.h"
#include "LayerDrawing.h"
#include "ui_TMainForm.h"

#include <QFont>
#include <QPainter>

namespace {
// A circle the size of a hex round the hex's centre, hatched white, its letter in the middle.
void DrawEndMark(QPainter& painter, int hex, int diameter, const QString& letter) {
  int cx = 0, cy = 0;
  HexToViewPixel(hex, cx, cy, true);
  const QColor red(255, 0, 0);
  DrawPathDot(painter, cx, cy, diameter, red, 2, QBrush(Qt::white, Qt::DiagCrossPattern));
  // At seven pixels or less the letter is left out and only the circle is drawn.
  if (diameter <= 7) return;
  const int e = diameter / 2;
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSize(8);
  painter.setFont(font);
  painter.setPen(red);
  painter.setBrush(Qt::NoBrush);
  painter.drawText(QRect(cx - e, cy - e, diameter, diameter), Qt::AlignCenter, letter);
}
}  // namespace

void DrawLosSightLine(QPainter& painter) {
  if (!LosLineShown || !MapData.Loaded) return;
  // Either end may still be -1, or lie beyond the loaded map's hexes; then nothing is drawn.
  if (LosLineFrom < 0 || LosLineFrom >= MapData.HexCount || LosLineTo < 0 || LosLineTo >= MapData.HexCount) return;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  HexToViewPixel(LosLineFrom, x1, y1, true);
  HexToViewPixel(LosLineTo, x2, y2, true);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  // The wide white stroke must come first: the one-pixel red line over it leaves a white edge on
  // both sides.
  painter.setPen(QPen(Qt::white, 3));
  painter.drawLine(x1, y1, x2, y2);
  painter.setPen(QPen(QColor(255, 0, 0), 1));
  painter.drawLine(x1, y1, x2, y2);
  const int cell = CurrentViewGeometry().cellSize;
  DrawEndMark(painter, LosLineFrom, cell, QStringLiteral("S"));
  DrawEndMark(painter, LosLineTo, cell, QStringLiteral("T"));
  painter.restore();
}

void InstallLosSightLine(TMainForm& form) {
  MapWindow* map = form.form()->MapWin;
  // Copied before the assignment below replaces it; it may be empty, hence the test inside.
  auto earlier = map->overlay;
  map->overlay = [earlier](QPainter& painter) {
    if (earlier) earlier(painter);
    DrawLosSightLine(painter);
  };
}
