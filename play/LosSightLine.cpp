#include "LosSightLine.h"

#include "MainForm.h"
#include "MapGlobals.h"
#include "MapRenderer.h"
#include "MapWindow.h"
#include "ui_TMainForm.h"

#include <QPainter>

void DrawLosSightLine(QPainter& painter) {
  if (!LosLineShown || !MapData.Loaded) return;
  if (LosLineFrom < 0 || LosLineFrom >= MapData.HexCount || LosLineTo < 0 || LosLineTo >= MapData.HexCount) return;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  HexToViewPixel(LosLineFrom, x1, y1, true);
  HexToViewPixel(LosLineTo, x2, y2, true);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(Qt::white, 3));
  painter.drawLine(x1, y1, x2, y2);
  painter.setPen(QPen(QColor(255, 0, 0), 1));
  painter.drawLine(x1, y1, x2, y2);
  painter.restore();
}

void InstallLosSightLine(TMainForm& form) {
  MapWindow* map = form.form()->MapWin;
  auto earlier = map->overlay;
  map->overlay = [earlier](QPainter& painter) {
    if (earlier) earlier(painter);
    DrawLosSightLine(painter);
  };
}
