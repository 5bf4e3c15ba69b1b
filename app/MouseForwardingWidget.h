#pragma once
// A control that hands its mouse presses, moves and releases to the form that owns it, through
// callbacks the form sets; a callback left empty ignores its event. The map window, the symbol
// editor's picture boxes and the builder's tile layout are such controls.
#include <QMouseEvent>
#include <QWidget>
#include <functional>

class MouseForwardingWidget : public QWidget {
 public:
  using QWidget::QWidget;

  std::function<void(QMouseEvent*)> onPress;
  std::function<void(QMouseEvent*)> onMove;
  std::function<void(QMouseEvent*)> onRelease;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (onPress) onPress(event);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (onMove) onMove(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (onRelease) onRelease(event);
  }
};
