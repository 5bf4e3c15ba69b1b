/*
 * Paints an image on a black ground and reports resizes and arrow steps through optional
 * callbacks.
 */
#include "BuilderWidgets.h"

#include <QPainter>

TileLayoutView::TileLayoutView(QWidget* parent) : MouseForwardingWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TileLayoutView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Qt does not erase the background of an opaque-painting widget, so the whole area must be
  // filled here.
  painter.fillRect(rect(), Qt::black);
  if (!picture_.isNull()) painter.drawImage(0, 0, picture_);
}

void TileLayoutView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (onResize) onResize();
}

StepSpinBox::StepSpinBox(QWidget* parent) : QSpinBox(parent) {}

void StepSpinBox::stepBy(int steps) {
  // The base class steps first, so the callback already sees the new value.
  QSpinBox::stepBy(steps);
  if (onStep) onStep();
}
