#pragma once
// The map panel and the map window inside it. The window shows ViewImage (the visible part of
// the off-screen map buffer) and hands mouse input and its paint to the main window.
#include "MouseForwardingWidget.h"

#include <QImage>
#include <QWidget>
#include <functional>

// The panel that holds the map window; it keeps the window filling it and reports its size.
class MapPanel : public QWidget {
  Q_OBJECT
 public:
  explicit MapPanel(QWidget* parent = nullptr);
  std::function<void()> onResize;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

class MapWindow : public MouseForwardingWidget {
  Q_OBJECT
 public:
  explicit MapWindow(QWidget* parent = nullptr);

  // The picture shown; painted at the window's top-left, the rest black.
  void setPicture(const QImage* picture) { picture_ = picture; }
  // Drawn over the picture in every paint (drag overlays); may be empty.
  std::function<void(QPainter&)> overlay;
  std::function<void(QMouseEvent*)> onDoubleClick;
  std::function<void(QWheelEvent*)> onWheel;
  std::function<void()> onFirstPaint;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  const QImage* picture_ = nullptr;
  bool painted_ = false;
};
