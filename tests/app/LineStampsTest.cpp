// Hex lines, hex sides, elevation numbers and map texts written straight into a 32-bit buffer
// (segment stamps, picture runs) must give the very pixels the painter gives: every direction,
// pen code and width, at whole-pixel places inside the buffer and across each of its edges.
#include "InMemoryMap.h"
#include "LayerDrawing.h"
#include "LineStamps.h"
#include "MainState.h"
#include "MapRenderer.h"
#include "PictureRuns.h"
#include "Preferences.h"
#include "RenderFixture.h"
#include "ZoomGeometry.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {
// The alpha is full because pixel() returns 0xFF there for a 32-bit RGB image, which lets
// untouched pixels be compared with this value directly.
constexpr QRgb Grey = 0xFF808080;

// The first pixel where the two pictures differ, or an empty string.
std::string FirstDifference(const QImage& a, const QImage& b) {
  // The sizes are compared first, since the loops below read both pictures by the coordinates of
  // the first.
  if (a.size() != b.size()) return "sizes differ";
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if ((a.pixel(x, y) | 0xFF000000) != (b.pixel(x, y) | 0xFF000000))
        return QStringLiteral("(%1, %2)").arg(x).arg(y).toStdString();
  return {};
}

QImage GreyPicture(int w, int h, QImage::Format format) {
  QImage picture(w, h, format);
  picture.fill(Grey);
  return picture;
}
}  // namespace

// A stamp is made from the segment's direction, colour, pen code and width, without its start. One
// stamp must therefore give the painter's pixels at all three starts.
TEST(LineStamps, StampGivesThePaintersPixelsWhereverTheSegmentStarts) {
  // Besides level, upright and slanting segments the list has a one-pixel diagonal and a segment
  // of no length, {0, 0}, for which the stamp must still be usable and agree with the painter.
  const QPoint directions[] = {{20, 0}, {0, 20},  {-20, 0}, {0, -20}, {16, -10}, {-16, 10},
                               {16, 10}, {-7, -19}, {1, 1},  {3, 0},   {0, 0}};
  // PutStamp is given no picture size to clip against, so the segments have to stay well inside.
  // Their ends reach from 40 - 20 = 20 to 47 + 20 = 67 across and from 33 - 20 = 13 to 47 + 20 =
  // 67 down, in a picture of 100 x 100.
  const QPoint starts[] = {{40, 40}, {41, 47}, {47, 33}};
  LineStamps stamps;
  for (const QPoint d : directions)
    for (int code = 1; code <= 5; ++code)
      for (int width = 1; width <= 4; ++width) {
        // Each pair of code and width has its own colour, up to 40 * 5 = 200 and 30 * 4 = 120, so
        // a stamp wrongly reused from another pair would show as a difference.
        const int colour = MakeColor(200, 40 * code, 30 * width);
        const LineStamps::Stamp& stamp = stamps.StampFor(d.x(), d.y(), colour, code, width);
        ASSERT_TRUE(stamp.usable);
        for (const QPoint at : starts) {
          QImage painted = GreyPicture(100, 100, QImage::Format_RGB32);
          {
            // The inner block ends the painter before the picture is read.
            QPainter painter(&painted);
            DrawStyledLine(painter, at.x(), at.y(), at.x() + d.x(), at.y() + d.y(), colour, code, width);
          }
          QImage stamped = GreyPicture(100, 100, QImage::Format_RGB32);
          PutStamp(stamp, stamped.bits(), stamped.bytesPerLine(), at.x(), at.y());
          EXPECT_EQ(FirstDifference(painted, stamped), "")
              << "direction " << d.x() << "," << d.y() << " code " << code << " width " << width
              << " at " << at.x() << "," << at.y();
          // Every pixel painted lies within the stamp's reach.
          const QRect reach = stamp.reach.translated(at);
          for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
              if (painted.pixel(x, y) != Grey) {
                // The reach is held relative to the segment's start and moved there by
                // translated(). A reach that is too small could let a caller take a stamp for
                // lying inside the buffer when it does not.
                ASSERT_TRUE(reach.contains(x, y)) << x << "," << y;
              }
        }
      }
  // The same segment is worked out once.
  const size_t kept = stamps.size();
  // These are the values of the loop's first round: direction {20, 0}, code 1, width 1, colour
  // parts 40 * 1 and 30 * 1. The stamp count must not grow.
  stamps.StampFor(20, 0, MakeColor(200, 40, 30), 1, 1);
  EXPECT_EQ(stamps.size(), kept);
}

// The layer painter writes straight into a plain 32-bit buffer and goes through the painter
// for any other; both must agree everywhere, edges included, where stamps give way to the
// painter.
TEST(LineStamps, LinesSidesNumbersAndTextsMatchThePainterAcrossTheBuffersEdges) {
  RenderFixture map(4, 4, 80, 80, 40, 1);
  const linedefs_struct road = LineLook(MakeColor(200, 160, 60), {3, 3}, 1);
  const linedefs_struct river = LineLook(MakeColor(40, 80, 220), {2, 4}, 4);
  const linedefs_struct track = LineLook(MakeColor(250, 250, 250), {1, 1}, 2);
  LineDefinitions = {road, river, track};
  LineEndpoints.assign(2, hexline_endpoints());
  LineEndpoints[1].Valid = 1;
  // The remainders scatter the twelve points over a 40-pixel cell: i = 6 gives 42 % 40 = 2 and 78
  // % 40 = 38. Each coordinate stays within 0 to 39.
  for (int i = 0; i < 12; ++i) LineEndpoints[1].P[i] = hexline_point{(i * 7) % 40, (i * 13) % 40};
  const int elevations = map.addLayer(LayerElevations);
  MapLayers[elevations].Elevations[0] = 185;
  const int texts = map.addLayer(LayerText);
  text_struct label;
  label.FontName = "DejaVu Sans";
  label.Text = "Ford 12";
  label.Colour = MakeColor(255, 255, 255);
  label.Sizes = {10, 10};
  label.Positions = {8, 8};
  MapLayers[texts].Texts[0] = {label};
  Prefs.elevationTextColor = MakeColor(255, 255, 0);
  ShowMapText = true;

  // In a picture of 100 x 100 a 40-pixel hex at {30, 30} lies inside, ending at 70. The next four
  // cross the left, top, right and bottom edges in turn (75 + 40 = 115), and the last two cross a
  // corner.
  const QPoint places[] = {{30, 30}, {-20, 25}, {25, -20}, {75, 30}, {30, 75}, {-3, -3}, {78, 78}};
  for (const QPoint at : places) {
    auto draw = [&](QImage::Format format) {
      QImage picture = GreyPicture(100, 100, format);
      LayerPainter painter(picture, CurrentViewGeometry());
      for (int type = 0; type < 3; ++type) {
        painter.DrawHexLinesAt(at.x(), at.y(), type, 0xFF, 0xFF);
        painter.DrawHexSidesAt(at.x(), at.y(), type, 0xFF);
      }
      painter.DrawElevationNumber(elevations, 0, at.x(), at.y());
      painter.DrawMapTextItem(texts, 0, 0, at.x(), at.y());
      painter.end();
      return picture;
    };
    const QImage direct = draw(QImage::Format_RGB32);
    const QImage painted = draw(QImage::Format_ARGB32);
    EXPECT_EQ(FirstDifference(direct, painted), "") << "hex at " << at.x() << "," << at.y();
    // Two empty pictures would agree as well, so this makes sure that something was drawn at each
    // place.
    EXPECT_NE(FirstDifference(direct, GreyPicture(100, 100, QImage::Format_RGB32)), "");
  }
  // The end points are global and would otherwise be used by later tests.
  LineEndpoints.clear();
}

TEST(PictureRuns, CopiesPixelsOfHalfAlphaOrMoreAndClipsAtEachEdge) {
  QImage picture(5, 3, QImage::Format_ARGB32);
  // Row 1 stays transparent throughout, so the runs must also cope with a row that has nothing to
  // copy.
  picture.fill(Qt::transparent);
  picture.setPixel(0, 0, qRgba(10, 20, 30, 255));
  picture.setPixel(1, 0, qRgba(10, 20, 30, 127));  // under half: left out
  // Alpha 128 is the lowest that counts. Such a pixel is copied at full strength, not blended with
  // the grey below it.
  picture.setPixel(2, 0, qRgba(40, 50, 60, 128));
  for (int x = 0; x < 5; ++x) picture.setPixel(x, 2, qRgba(70, 80, 90, 255));
  const PictureRuns runs(picture);
  // The target is 8 x 7. (2, 2) fits whole, and (-2, 1) loses two columns at the left. (5, -2)
  // keeps three columns of the picture's last row. (-4, 5) leaves just transparent pixels, so
  // nothing may change. (6, 6) keeps two pixels, one of which is under half alpha.
  for (const QPoint at : {QPoint(2, 2), QPoint(-2, 1), QPoint(5, -2), QPoint(-4, 5), QPoint(6, 6)}) {
    QImage target = GreyPicture(8, 7, QImage::Format_RGB32);
    runs.Put(target.bits(), target.bytesPerLine(), target.width(), target.height(), at.x(), at.y());
    for (int y = 0; y < target.height(); ++y)
      for (int x = 0; x < target.width(); ++x) {
        // The target pixel is traced back to its place in the picture; outside the picture's
        // rectangle the grey must be untouched.
        const QPoint p(x - at.x(), y - at.y());
        QRgb want = Grey;
        if (picture.rect().contains(p) && qAlpha(picture.pixel(p)) >= 128)
          want = picture.pixel(p) | 0xFF000000;
        EXPECT_EQ(target.pixel(x, y), want) << "at " << at.x() << "," << at.y() << " pixel " << x << "," << y;
      }
  }
}
