#pragma once
// Two controls of the geomorphic builder: the tile layout preview, a picture that hands its
// mouse input to the builder, and the Row/Col boxes, which tell an arrow step from typing.
#include "MouseForwardingWidget.h"

#include <QImage>
#include <QLineEdit>
#include <QSpinBox>
#include <QWidget>
#include <functional>

class TileLayoutView : public MouseForwardingWidget {
  Q_OBJECT
 public:
  explicit TileLayoutView(QWidget* parent = nullptr);

  QImage& picture() { return picture_; }
  const QImage& picture() const { return picture_; }

  std::function<void()> onResize;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QImage picture_;
};

// A spin box whose arrow steps (buttons, keys, wheel) are reported apart from typed changes.
class StepSpinBox : public QSpinBox {
  Q_OBJECT
 public:
  explicit StepSpinBox(QWidget* parent = nullptr);
  void stepBy(int steps) override;
  // The box's text field, where the user types.
  QLineEdit* editor() const { return lineEdit(); }
  std::function<void()> onStep;
};
