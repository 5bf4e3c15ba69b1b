#include "SheetPixels.h"
#include "SymbolCanvas.h"

#include <gtest/gtest.h>

#include <QFont>
#include <set>
#include <utility>

namespace {
constexpr TColor Red = 0x0000FF;
constexpr TColor Blue = 0xFF0000;
constexpr TColor White = 0xFFFFFF;
constexpr TColor Green = 0x00FF00;

TColor At(const QImage& image, int x, int y) { return RgbToTColor(image.pixel(x, y)); }

// The pixels of one colour, as (x, y) pairs.
std::set<std::pair<int, int>> PixelsOf(const QImage& image, TColor colour) {
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (At(image, x, y) == colour) out.insert({x, y});
  return out;
}

std::set<std::pair<int, int>> Box(int left, int top, int right, int bottom) {
  std::set<std::pair<int, int>> out;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) out.insert({x, y});
  return out;
}
}  // namespace

TEST(SymbolCanvas, LineLeavesOutItsEndPointAndRunsEitherWay) {
  struct Case {
    int x1, y1, x2, y2;
    std::set<std::pair<int, int>> pixels;
  };
  const Case cases[] = {
      {1, 1, 5, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {5, 1, 1, 1, {{5, 1}, {4, 1}, {3, 1}, {2, 1}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
      {2, 2, 2, 2, {}},
      {0, 0, 6, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
  };
  for (const Case& c : cases) {
    QImage image = NewSheetImage(8, 8);
    CanvasLine(image, c.x1, c.y1, c.x2, c.y2, {Red, 1, 0});
    EXPECT_EQ(PixelsOf(image, Red), c.pixels) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

TEST(SymbolCanvas, DashedAndClearPens) {
  QImage image = NewSheetImage(30, 1);
  CanvasLine(image, 0, 0, 30, 0, {Red, 1, 2});  // dot: 3 on, 3 off
  for (int x = 0; x < 30; ++x) EXPECT_EQ(At(image, x, 0) == Red, (x / 3) % 2 == 0) << x;
  QImage clear = NewSheetImage(10, 10);
  CanvasLine(clear, 0, 0, 9, 9, {Red, 1, 4});
  CanvasDot(clear, 3, 3, {Red, 1, 4});
  EXPECT_TRUE(PixelsOf(clear, Red).empty());
}

TEST(SymbolCanvas, RectangleHasExclusiveRightAndBottomEdges) {
  // A drag from (3, 4) to (10, 10) draws with corners (3, 4) and (11, 11).
  QImage image = NewSheetImage(16, 16);
  CanvasRectangle(image, 3, 4, 11, 11, {Red, 1, 0}, {Blue, 0});
  const auto red = PixelsOf(image, Red), blue = PixelsOf(image, Blue);
  auto all = red;
  all.insert(blue.begin(), blue.end());
  EXPECT_EQ(all, Box(3, 4, 10, 10));
  EXPECT_EQ(blue, Box(4, 5, 9, 9));
  // Corners given the other way round cover the same pixels.
  QImage swapped = NewSheetImage(16, 16);
  CanvasRectangle(swapped, 11, 11, 3, 4, {Red, 1, 0}, {Blue, 0});
  EXPECT_EQ(swapped, image);
}

TEST(SymbolCanvas, ClearBrushAndHatchesFillOnlyTheirPixels) {
  QImage image = NewSheetImage(10, 10, Green);
  CanvasRectangle(image, 0, 0, 10, 10, {Red, 1, 0}, {Blue, 1});
  EXPECT_TRUE(PixelsOf(image, Blue).empty());
  EXPECT_EQ(PixelsOf(image, Green), Box(1, 1, 8, 8));
  QImage hatched = NewSheetImage(16, 16);
  CanvasRectangle(hatched, 0, 0, 16, 16, {Red, 1, 4}, {Blue, 6});  // horizontal, no outline
  for (int y = 0; y < 16; ++y) EXPECT_EQ(At(hatched, 5, y) == Blue, y % 8 == 0) << y;
}

TEST(SymbolCanvas, EllipseStaysInsideItsRectangleAndIsSymmetric) {
  QImage image = NewSheetImage(12, 12);
  CanvasEllipse(image, 1, 1, 11, 9, {Red, 1, 0}, {Blue, 0});
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool drawn = At(image, x, y) != 0;
      if (x < 1 || x > 10 || y < 1 || y > 8) {
        EXPECT_FALSE(drawn) << x << "," << y;
      }
      if (x >= 1 && x <= 10) {
        EXPECT_EQ(drawn, At(image, 11 - x, y) != 0) << x << "," << y;
      }
      if (y >= 1 && y <= 8) {
        EXPECT_EQ(drawn, At(image, x, 9 - y) != 0) << x << "," << y;
      }
    }
  EXPECT_EQ(At(image, 5, 5), Blue);   // the middle is filled
  EXPECT_EQ(At(image, 1, 1), 0);      // the corners are not
  EXPECT_EQ(At(image, 5, 1), Red);    // the top edge is outline
}

TEST(SymbolCanvas, FloodFillStopsAtOtherColoursAndDiagonals) {
  // A 7 x 7 green image with a red wall in column 3; a pixel beyond the wall only touches the
  // left area at a corner.
  QImage image = NewSheetImage(7, 7, Green);
  for (int y = 0; y < 7; ++y) image.setPixel(3, y, TColorToRgb(Red) | 0xFF000000u);
  EXPECT_EQ(CanvasFloodFill(image, 0, 0, {Blue, 0}), 21);
  EXPECT_EQ(PixelsOf(image, Blue), Box(0, 0, 2, 6));
  EXPECT_EQ(PixelsOf(image, Green), Box(4, 0, 6, 6));
  // Filling with the area's own colour changes nothing and ends.
  EXPECT_EQ(CanvasFloodFill(image, 5, 5, {Green, 0}), 21);
  EXPECT_EQ(PixelsOf(image, Green), Box(4, 0, 6, 6));
  // Outside the image, or with a clear brush: nothing.
  EXPECT_EQ(CanvasFloodFill(image, 7, 0, {Blue, 0}), 0);
  EXPECT_EQ(CanvasFloodFill(image, 5, 5, {Blue, 1}), 0);
}

TEST(SymbolCanvas, FloodFillFollowsWindingPaths) {
  // A spiral-like comb: every second row open at alternating ends.
  QImage image = NewSheetImage(9, 9, White);
  for (int y = 1; y < 9; y += 2)
    for (int x = 0; x < 9; ++x)
      if (x != (y % 4 == 1 ? 8 : 0)) image.setPixel(x, y, qRgb(255, 0, 0));
  CanvasFloodFill(image, 0, 0, {Blue, 0});
  EXPECT_TRUE(PixelsOf(image, White).empty());
  EXPECT_EQ(PixelsOf(image, Blue).size(), 5u * 9u + 4u);
}

TEST(SymbolCanvas, AirbrushCoversASquareAndNeverLeavesTheImage) {
  int calls = 0;
  const auto always = [&calls] {
    ++calls;
    return 0;
  };
  QImage image = NewSheetImage(10, 10);
  CanvasSpray(image, 5, 5, 5, 5, Red, always);  // r = 2
  EXPECT_EQ(PixelsOf(image, Red), Box(3, 3, 6, 6));
  EXPECT_EQ(calls, 16);
  QImage corner = NewSheetImage(10, 10);
  CanvasSpray(corner, 0, 9, 8, 5, Red, always);  // r = 4, clipped
  EXPECT_EQ(PixelsOf(corner, Red), Box(0, 5, 3, 9));
  QImage none = NewSheetImage(10, 10);
  CanvasSpray(none, 5, 5, 5, 5, Red, [] { return 50; });  // 50 is not below flow x 10
  EXPECT_TRUE(PixelsOf(none, Red).empty());
  CanvasSpray(none, 5, 5, 1, 5, Red, [] { return 49; });  // size 1 still gives r = 1
  EXPECT_EQ(PixelsOf(none, Red), Box(4, 4, 5, 5));
}

TEST(SymbolCanvas, SelectionIncludesBothEndPixelsInEitherDirection) {
  EXPECT_EQ(CanvasSelection({10, 10}, {3, 4}), QRect(3, 4, 8, 7));
  EXPECT_EQ(CanvasSelection({3, 4}, {10, 10}), QRect(3, 4, 8, 7));
  EXPECT_EQ(CanvasSelection({2, 2}, {2, 2}), QRect(2, 2, 1, 1));
}

TEST(SymbolCanvas, PasteAndSwitchColorAndTransparentBlack) {
  QImage image = NewSheetImage(6, 6, Green);
  QImage clip = NewSheetImage(3, 3, Red);
  clip.setPixel(1, 1, qRgb(0, 0, 0));  // pure black is pasted as it is: it saves transparent
  CanvasPaste(image, clip, 4, 4);      // clipped at the edge
  EXPECT_EQ(PixelsOf(image, Red), (std::set<std::pair<int, int>>{{4, 4}, {5, 4}, {4, 5}}));
  EXPECT_EQ(At(image, 5, 5), 0);
  CanvasPaste(image, clip, 0, 0);
  EXPECT_EQ(At(image, 1, 1), 0);
  CanvasSwitchColor(image, Red, Blue);
  EXPECT_TRUE(PixelsOf(image, Red).empty());
  EXPECT_EQ(PixelsOf(image, Blue).size(), 8u + 3u);
}

TEST(SymbolCanvas, TextLandsInItsColourWithoutABox) {
  QImage image = NewSheetImage(60, 30, Green);
  QFont font(QStringLiteral("Sans"), 12);
  const QSize box = CanvasText(image, QStringLiteral("HI"), font, Red, 2, 2);
  EXPECT_GT(box.width(), 4);
  const auto red = PixelsOf(image, Red);
  EXPECT_FALSE(red.empty());
  // Every pixel is either untouched or exactly the text colour: no box, no blended edges.
  EXPECT_EQ(red.size() + PixelsOf(image, Green).size(), 60u * 30u);
  for (const auto& p : red) {
    EXPECT_GE(p.first, 2);
    EXPECT_LT(p.first, 2 + box.width());
  }
  // An empty text draws one blank: nothing visible, the size of a blank.
  QImage blank = NewSheetImage(20, 20, Green);
  EXPECT_EQ(CanvasText(blank, QString(), font, Red, 0, 0), CanvasTextSize(QStringLiteral(" "), font));
  EXPECT_EQ(PixelsOf(blank, Green).size(), 400u);
}

TEST(SymbolCanvas, HexOutlineSetsEverySegmentEnd) {
  QImage image = NewSheetImage(40, 40);
  CanvasHexOutline(image, 40, 1, Red);
  // Vertical hex of 40: d = 8, e = 31, a = 39, f = 20.
  for (auto [x, y] : {std::pair{8, 0}, {31, 0}, {39, 20}, {8, 39}, {31, 39}, {0, 20}})
    EXPECT_EQ(At(image, x, y), Red) << x << "," << y;
  EXPECT_EQ(At(image, 20, 20), 0);
  QImage square = NewSheetImage(10, 10);
  CanvasHexOutline(square, 10, 3, Red);
  auto edge = Box(0, 0, 9, 9);
  for (const auto& p : Box(1, 1, 8, 8)) edge.erase(p);
  EXPECT_EQ(PixelsOf(square, Red), edge);
}

TEST(SymbolCanvas, ScaledCopyKeepsProportionsAndPadsTheCell) {
  const QImage square = NewSheetImage(60, 60, Red);
  EXPECT_EQ(PixelsOf(CanvasScaledCopy(square, 40, 40, Green), Red).size(), 1600u);
  const QImage wide = NewSheetImage(60, 30, Red);
  const QImage scaled = CanvasScaledCopy(wide, 40, 40, Green);
  EXPECT_EQ(scaled.size(), QSize(40, 40));
  EXPECT_EQ(PixelsOf(scaled, Red), Box(0, 0, 39, 19));
  EXPECT_EQ(PixelsOf(scaled, Green), Box(0, 20, 39, 39));
}
