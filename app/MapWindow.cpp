#include "MapWindow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

MapPanel::MapPanel(QWidget* parent) : QWidget(parent) {}

void MapPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (QObject* child : children()) {
    if (auto* window = qobject_cast<MapWindow*>(child)) window->setGeometry(rect());
  }
  if (onResize) onResize();
}

MapWindow::MapWindow(QWidget* parent) : MouseForwardingWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::OpenHandCursor);
  // A click gives the map the keyboard, so the design mode sees the keys typed over it.
  setFocusPolicy(Qt::ClickFocus);
}

void MapWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // An opaque picture hides what is under it, so only the rest of the window is blackened;
  // this runs on every scroll and redraw.
  const bool shown = picture_ && !picture_->isNull();
  QRegion black(rect());
  if (shown && !picture_->hasAlphaChannel()) black -= QRect(QPoint(0, 0), picture_->size());
  for (const QRect& part : black) painter.fillRect(part, Qt::black);
  if (shown) painter.drawImage(0, 0, *picture_);
  if (overlay) overlay(painter);
  painter.end();
  if (!painted_) {
    painted_ = true;
    if (onFirstPaint) onFirstPaint();
  }
}

void MapWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  if (onDoubleClick) onDoubleClick(event);
}
void MapWindow::wheelEvent(QWheelEvent* event) {
  if (onWheel) onWheel(event);
  else QWidget::wheelEvent(event);
}
