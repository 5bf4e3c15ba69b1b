// The map window's paint: its picture at the top-left and black wherever the picture does not
// reach or lets the background through.
#include "MapWindow.h"

#include <QImage>
#include <QRegion>
#include <gtest/gtest.h>

namespace {
// Rendered over white, so a part the paint leaves alone shows up.
QRgb PaintedAt(MapWindow& window, int x, int y) {
  QImage target(window.size(), QImage::Format_RGB32);
  target.fill(Qt::white);
  window.render(&target, QPoint(), QRegion(), QWidget::DrawChildren);
  return target.pixel(x, y) & 0xFFFFFF;
}
}  // namespace

TEST(MapWindow, PictureAtTheTopLeftAndBlackBeyondIt) {
  MapWindow window;
  window.resize(40, 30);
  QImage picture(20, 10, QImage::Format_RGB32);
  picture.fill(qRgb(255, 0, 0));
  window.setPicture(&picture);
  EXPECT_EQ(PaintedAt(window, 5, 5), 0xFF0000u);
  EXPECT_EQ(PaintedAt(window, 19, 9), 0xFF0000u);
  EXPECT_EQ(PaintedAt(window, 25, 5), 0u);   // right of the picture
  EXPECT_EQ(PaintedAt(window, 5, 20), 0u);   // below it
  EXPECT_EQ(PaintedAt(window, 39, 29), 0u);
}

TEST(MapWindow, ClearPartsOfAPictureShowBlack) {
  MapWindow window;
  window.resize(30, 30);
  QImage picture(30, 30, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  for (int x = 0; x < 10; ++x) picture.setPixel(x, 0, qRgba(0, 255, 0, 255));
  window.setPicture(&picture);
  EXPECT_EQ(PaintedAt(window, 5, 0), 0x00FF00u);
  EXPECT_EQ(PaintedAt(window, 20, 20), 0u);
}

TEST(MapWindow, NoPictureIsAllBlack) {
  MapWindow window;
  window.resize(20, 20);
  EXPECT_EQ(PaintedAt(window, 10, 10), 0u);
}
