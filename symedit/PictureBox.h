#pragma once
// A control that shows one picture at its own size (or stretched over the control, without
// blending) and hands its mouse input to the form that owns it. The symbol editor's drawing
// grid, preview, colour grid and colour swatches are picture boxes.
#include "MouseForwardingWidget.h"

#include <QImage>
#include <QWidget>

class PictureBox : public MouseForwardingWidget {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* parent = nullptr);

  void setPicture(const QImage& picture);
  const QImage& picture() const { return picture_; }
  QImage& picture() { return picture_; }
  // Stretch the picture over the whole control instead of showing it at its size.
  void setStretch(bool on) { stretch_ = on; }
  // Fills the whole picture (of the control's size when it has none) with one colour.
  void fill(QRgb colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  bool stretch_ = false;
};
