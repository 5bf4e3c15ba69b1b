// Wide map lines: patterned ones as parallel one-pixel strokes keeping a fine pattern, plain
// ones as a single full-width stroke.
#include "WideLine.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
// Rows of a horizontal line from x = 2 to 17 at y = 10 that hold any black pixel.
QList<int> InkedRows(const QImage& image) {
  QList<int> rows;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == qRgb(0, 0, 0)) {
        rows.append(y);
        break;
      }
  return rows;
}

QImage Draw(Qt::PenStyle style, int width, bool patterned) {
  QImage image(24, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QPen pen(Qt::black);
  pen.setStyle(style);
  pen.setCapStyle(Qt::FlatCap);
  DrawWideLine(painter, 2, 10, 17, 10, pen, width, patterned);
  return image;
}

int InkAlongRow(const QImage& image, int y) {
  int count = 0;
  for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == qRgb(0, 0, 0);
  return count;
}
}  // namespace

TEST(WideLine, APatternedLineIsLaidAsStrokesAcrossItsWidth) {
  // Width 4: offsets -2 .. 1; width 3: offsets -2 .. 0.
  EXPECT_EQ(InkedRows(Draw(Qt::DotLine, 4, true)), (QList<int>{8, 9, 10, 11}));
  EXPECT_EQ(InkedRows(Draw(Qt::DotLine, 3, true)), (QList<int>{8, 9, 10}));
}

TEST(WideLine, APatternedLineKeepsTheOnePixelPattern) {
  const QImage image = Draw(Qt::DotLine, 4, true);
  // Dots one pixel long with gaps: ink on at most half of the 16 pixels, and more than one dot.
  const int ink = InkAlongRow(image, 10);
  EXPECT_GT(ink, 1);
  EXPECT_LE(ink, 8);
}

TEST(WideLine, APlainLineIsOneFullWidthStroke) {
  const QImage image = Draw(Qt::SolidLine, 4, false);
  EXPECT_EQ(InkedRows(image).size(), 4);
  EXPECT_EQ(InkAlongRow(image, 10), 15);
}
