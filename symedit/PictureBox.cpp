/*
 * Draws one picture at the top left corner or stretched over the control; changing it through
 * setPicture or fill schedules a repaint.
 */
#include "PictureBox.h"

#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : MouseForwardingWidget(parent) { setMouseTracking(true); }

void PictureBox::setPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void PictureBox::fill(QRgb colour) {
  // At least 1 by 1, because a QImage with a zero side is null.
  if (picture_.isNull()) picture_ = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
  picture_.fill(colour);
  update();
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (picture_.isNull()) return;
  if (stretch_) painter.drawImage(rect(), picture_);
  else painter.drawImage(0, 0, picture_);
}
