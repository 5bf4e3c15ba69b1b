// The renderer: layers in draw order with the active one again on top, zoom ranges, buffer
// margins, transparency of pure black, the drawing of each layer kind, object picking.
#include "InMemoryMap.h"
#include "LayerDrawing.h"
#include "MainState.h"
#include "MapRenderer.h"
#include "ObjectDrawing.h"
#include "Preferences.h"
#include "RenderFixture.h"
#include "SymbolSetModel.h"
#include "ZoomGeometry.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {
constexpr QRgb White = 0xFFFFFFFF;

void Fill(int slot, int symbol) {
  for (auto& hex : MapLayers[slot].Symbols) hex = {symbol};
}

int CountColour(const QImage& image, const QRect& area, QRgb colour) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if ((image.pixel(x, y) | 0xFF000000) == (colour | 0xFF000000)) ++n;
  return n;
}
}  // namespace

TEST(Renderer, NothingWithoutAMap) {
  RenderFixture map(6, 4, 40, 30);
  MapData.Loaded = false;
  EXPECT_FALSE(DrawMapView());
  MapData.Loaded = true;
  MapData.HexCount = 0;
  EXPECT_FALSE(DrawMapView());
}

TEST(Renderer, TableUnderTheMapAndSymbolsInTheirCells) {
  RenderFixture map(3, 2, 40, 30);  // map 30 x 20 pixels, buffer 50 x 40
  const int slot = map.addLayer(LayerSymbols);
  Fill(slot, 0);
  ASSERT_TRUE(DrawMapView());
  EXPECT_EQ(map.bufferPixel(0, 0), Red);
  EXPECT_EQ(map.bufferPixel(29, 19), Red);
  EXPECT_EQ(map.bufferPixel(35, 5), TableBlue);   // right of the map
  EXPECT_EQ(map.bufferPixel(5, 25), TableBlue);   // below it
}

TEST(Renderer, TablePictureReplacesThePreviousRenderEvenWhereItIsClear) {
  RenderFixture map(3, 2, 40, 30);
  const int slot = map.addLayer(LayerSymbols);
  Fill(slot, 0);
  QImage table(2, 2, QImage::Format_ARGB32);
  table.fill(Qt::transparent);
  table.setPixel(0, 1, qRgba(255, 255, 255, 255));  // bottom left
  Prefs.tableImage = table;
  MapBuffer.fill(Green);  // what an earlier render left
  ASSERT_TRUE(DrawMapView());
  Prefs.tableImage = QImage();
  EXPECT_EQ(map.bufferPixel(5, 5), Red);
  EXPECT_EQ(map.bufferPixel(40, 35), qRgb(0, 0, 0));  // the picture's clear corner, stretched
  EXPECT_EQ(map.bufferPixel(5, 25), White);            // its white corner
}

TEST(Renderer, PureBlackInASymbolShowsWhatIsBelow) {
  RenderFixture map(3, 2, 40, 30);
  const int bottom = map.addLayer(LayerSymbols);
  const int top = map.addLayer(LayerSymbols);
  Fill(bottom, 0);
  MapLayers[top].Symbols[4] = {1};  // column 1, row 1
  ASSERT_TRUE(DrawMapView());
  EXPECT_EQ(map.bufferPixel(10 + 5, 10 + 5), Red);  // the transparent centre
  EXPECT_EQ(map.bufferPixel(10 + 1, 10 + 1), Green);
  EXPECT_EQ(map.bufferPixel(1, 1), Red);
}

// What the renderer keeps of a sheet between frames follows every change of the sheet: an
// edit of its pixels, a new sheet, a symbol whose cell moved.
TEST(Renderer, SymbolEditsShowOnTheNextFrame) {
  RenderFixture map(3, 2, 40, 30);
  const int slot = map.addLayer(LayerSymbols);
  Fill(slot, 1);
  ASSERT_TRUE(DrawMapView());
  ASSERT_EQ(map.bufferPixel(5, 5), TableBlue);  // the green symbol's transparent centre
  QImage& sheet = TerrainSymbolSets[0].LevelImages[DrawLevel].Sheet;
  sheet.setPixel(10 + 5, 5, qRgb(9, 9, 9));
  sheet.setPixel(10 + 2, 3, qRgb(0, 0, 0));
  ASSERT_TRUE(DrawMapView());
  EXPECT_EQ(map.bufferPixel(5, 5), qRgb(9, 9, 9));
  EXPECT_EQ(map.bufferPixel(2, 3), TableBlue);
  EXPECT_EQ(map.bufferPixel(12, 3), TableBlue);  // every hex of the symbol, not one

  QImage other = sheet.copy();
  other.fill(qRgb(7, 7, 7));
  sheet = other;
  ASSERT_TRUE(DrawMapView());
  EXPECT_EQ(map.bufferPixel(5, 5), qRgb(7, 7, 7));

  sheet.fill(Red);
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y) sheet.setPixel(x, y, Green);
  ASSERT_TRUE(DrawMapView());
  ASSERT_EQ(map.bufferPixel(5, 5), Red);  // symbol 1 sits in the right-hand cell
  TerrainSymbolSets[0].Symbols[1].Left[DrawLevel] = 0;
  ASSERT_TRUE(DrawMapView());
  EXPECT_EQ(map.bufferPixel(5, 5), Green);
}

TEST(Renderer, SymbolsOfOneHexDrawFirstToLast) {
  RenderFixture map(3, 2, 40, 30);
  const int slot = map.addLayer(LayerSymbols);
  MapLayers[slot].Symbols[0] = {1, 0};
  ASSERT_TRUE(DrawMapView());
  EXPECT_EQ(map.bufferPixel(5, 5), Red);
}

TEST(Renderer, ActiveLayerIsDrawnAgainOnTopUnlessTheOrderIsKept) {
  RenderFixture map(3, 2, 40, 30);
  const int green = map.addLayer(LayerSymbols);
  const int red = map.addLayer(LayerSymbols);
  Fill(green, 1);
  Fill(red, 0);
  LayerDrawOrder = {red, green};  // green lies above red
  ActiveLayer = red;
  KeepLayerOrder = false;
  ASSERT_TRUE(DrawMapView());
  EXPECT_EQ(map.bufferPixel(1, 1), Red);
  KeepLayerOrder = true;
  ASSERT_TRUE(DrawMapView());
  EXPECT_EQ(map.bufferPixel(1, 1), Green);
}

TEST(Renderer, HiddenActiveLayerIsNotDrawn) {
  RenderFixture map(3, 2, 40, 30);
  const int slot = map.addLayer(LayerSymbols);
  Fill(slot, 0);
  MapLayers[slot].On = 0;
  ActiveLayer = slot;
  ASSERT_TRUE(DrawMapView());
  EXPECT_EQ(map.bufferPixel(1, 1), TableBlue);
}

TEST(Renderer, LayerZoomRangeIsInclusiveAndIgnoredInLevelMode) {
  RenderFixture map(3, 2, 40, 30);
  const int slot = map.addLayer(LayerSymbols);
  Fill(slot, 0);
  MapLayers[slot].ZoomFrom = 50;
  MapLayers[slot].ZoomTo = 100;
  struct Case {
    int percent;
    bool levels;
    bool shown;
  };
  for (const Case& c : {Case{110, false, false}, Case{100, false, true}, Case{50, false, true},
                        Case{40, false, false}, Case{110, true, true}}) {
    ZoomPercent = c.percent;
    ZoomByLevels = c.levels;
    EXPECT_EQ(IsLayerShownAtZoom(slot), c.shown) << c.percent;
  }
}

TEST(Renderer, BufferStartsOneColumnAndRowBeforeAViewInsideTheMap) {
  RenderFixture map(8, 8, 40, 30);
  const int slot = map.addLayer(LayerSymbols);
  Fill(slot, 0);
  MapLayers[slot].Symbols[0] = {1};   // column 0, row 0
  MapLayers[slot].Symbols[11] = {1};  // column 3, row 1
  ViewTopLeftHex = 1;  // squares: one column right of the left edge
  ASSERT_TRUE(DrawMapView());
  EXPECT_EQ(ViewTopLeftHex, 1);  // restored after the render
  EXPECT_EQ(ViewBufferOffsetX, 10);
  EXPECT_EQ(ViewBufferOffsetY, 0);
  EXPECT_EQ(map.bufferPixel(1, 1), Green);  // the margin column holds column 0
  ViewTopLeftHex = 8 + 2;                   // row 1, column 2
  ASSERT_TRUE(DrawMapView());
  EXPECT_EQ(ViewBufferOffsetX, 10);
  EXPECT_EQ(ViewBufferOffsetY, 10);
  // Column 3, row 1 lands one column right of the window's start, in the second buffer row.
  EXPECT_EQ(map.bufferPixel(10 + 10 + 1, 10 + 1), Green);
}

TEST(Renderer, ScrollingAHexIntoViewMovesBothWaysAndRedraws) {
  RenderFixture map(20, 20, 40, 30);  // four columns and three rows in view
  const int slot = map.addLayer(LayerSymbols);
  Fill(slot, 0);
  MapLayers[slot].Symbols[3 * 20 + 5] = {1};  // column 5, row 3
  ViewTopLeftHex = 0;
  ASSERT_TRUE(DrawMapView());
  ASSERT_EQ(map.bufferPixel(31, 21), Red);
  ScrollHexIntoView(3 * 20 + 5);
  EXPECT_EQ(ViewTopLeftHex, 2 * 20 + 3);  // three columns right, two rows down
  // The buffer starts a column and a row before the view: column 5 is its third, row 3 its
  // third.
  EXPECT_EQ(map.bufferPixel(30 + 1, 20 + 1), Green);
  ScrollHexIntoView(2 * 20 + 3);  // already in view: nothing moves
  EXPECT_EQ(ViewTopLeftHex, 2 * 20 + 3);
}

TEST(Renderer, CenteringOnAHexSetsTheViewAndRedraws) {
  RenderFixture map(20, 20, 40, 30);  // four columns and three rows in view
  const int slot = map.addLayer(LayerSymbols);
  Fill(slot, 0);
  MapLayers[slot].Symbols[0] = {1};
  MapLayers[slot].Symbols[10 * 20 + 10] = {1};  // column 10, row 10
  ViewTopLeftHex = 0;
  ASSERT_TRUE(DrawMapView());
  CenterViewOnHex(10 * 20 + 10);
  EXPECT_EQ(ViewTopLeftHex, 10 * 20 + 8);  // column 8, row 9 raised to 10
  EXPECT_EQ(map.bufferPixel(30 + 1, 1 + 10 + 1), Green);  // drawn from the new top-left
  CenterViewOnHex(20 * 20);  // past the last hex: the first one
  EXPECT_EQ(ViewTopLeftHex, 0);
  EXPECT_EQ(map.bufferPixel(1, 1), Green);  // no margin before the first column and row
}

TEST(Renderer, CachedHexPixelsBelongToTheMapLastDrawn) {
  {
    RenderFixture big(8, 8, 40, 30);
    ASSERT_TRUE(DrawMapView());
    int x = -1;
    int y = -1;
    ASSERT_TRUE(CachedHexPixel(8 + 2, x, y));  // column 2, row 1
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 10);
  }
  RenderFixture small(3, 2, 40, 30);
  ASSERT_TRUE(DrawMapView());
  int x = -1;
  int y = -1;
  EXPECT_FALSE(CachedHexPixel(10, x, y));  // past the six hexes of this map
  EXPECT_FALSE(CachedHexPixel(-1, x, y));
  ASSERT_TRUE(CachedHexPixel(5, x, y));
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 10);
}

TEST(Renderer, StaggeredColumnsOnVerticalHexGrids) {
  RenderFixture map(4, 3, 60, 40, 10, 1);  // pitch 8 x 10
  const int slot = map.addLayer(LayerSymbols);
  MapLayers[slot].Symbols[1] = {0};  // odd column: half a row lower
  ASSERT_TRUE(DrawMapView());
  EXPECT_EQ(map.bufferPixel(8 + 1, 5 + 1), Red);
  EXPECT_EQ(map.bufferPixel(8 + 1, 5 - 1), TableBlue);
}

TEST(Renderer, HexLineNorthAndSouthDrawAVerticalLineThroughTheCell) {
  RenderFixture map(3, 2, 40, 30, 20);
  LineDefinitions = {LineLook(MakeColor(255, 255, 255), {1, 1}, 1)};
  const int slot = map.addLayer(LayerHexLines);
  MapLayers[slot].HexLines[0] = {hxline_struct{0, 1, 128}};
  ASSERT_TRUE(DrawMapView());
  for (int y = 1; y < 19; ++y) EXPECT_EQ(map.bufferPixel(10, y), White) << y;
  EXPECT_EQ(map.bufferPixel(5, 5), TableBlue);
}

TEST(Renderer, LineTypeBeyondTheDefinitionsAndZeroWidthDrawNothing) {
  RenderFixture map(3, 2, 40, 30, 20);
  // Width 0 at the draw level.
  LineDefinitions = {LineLook(MakeColor(255, 255, 255), {1, 0}, 1)};
  const int slot = map.addLayer(LayerHexLines);
  MapLayers[slot].HexLines[0] = {hxline_struct{0, 1, 128}, hxline_struct{5, 1, 128}};
  ASSERT_TRUE(DrawMapView());
  EXPECT_EQ(CountColour(MapBuffer, QRect(0, 0, 20, 20), White), 0);
}

TEST(Renderer, SquareHexSidesFollowTheirBits) {
  RenderFixture map(3, 2, 40, 30, 20);
  LineDefinitions = {LineLook(MakeColor(255, 255, 255), {1, 1}, 1)};
  const int slot = map.addLayer(LayerHexSides);
  MapLayers[slot].HexSides[4] = {hxside_struct{0, 64}};  // left side of column 1, row 1
  ASSERT_TRUE(DrawMapView());
  for (int y = 21; y < 39; ++y) EXPECT_EQ(map.bufferPixel(20, y), White) << y;
  EXPECT_EQ(map.bufferPixel(30, 20), TableBlue);
}

TEST(Renderer, ElevationNumbersOnlyFromTwentyPixelCells) {
  for (int cell : {19, 20}) {
    RenderFixture map(2, 2, 60, 60, cell);
    Prefs.elevationTextColor = MakeColor(255, 255, 255);
    const int slot = map.addLayer(LayerElevations);
    MapLayers[slot].Elevations[0] = 88;
    ASSERT_TRUE(DrawMapView());
    const int white = CountColour(MapBuffer, QRect(0, 0, cell, cell), White);
    if (cell < 20) EXPECT_EQ(white, 0);
    else EXPECT_GT(white, 0);
  }
}

TEST(Renderer, TextItemsBelowSizeSixAreSkippedAndCentreLeftEndsAtTheCellEdge) {
  RenderFixture map(3, 3, 90, 90, 30);
  const int slot = map.addLayer(LayerText);
  text_struct label;
  label.FontName = "DejaVu Sans";
  label.Text = "XX";
  label.Colour = MakeColor(255, 255, 255);
  label.Sizes = {10, 10};
  label.Positions = {6, 6};  // "Center Left"
  MapLayers[slot].Texts[4] = {label};  // the middle cell, x 30..59
  ASSERT_TRUE(DrawMapView());
  EXPECT_GT(CountColour(MapBuffer, QRect(0, 30, 30, 30), White), 0);
  EXPECT_EQ(CountColour(MapBuffer, QRect(30, 30, 30, 30), White), 0);
  MapLayers[slot].Texts[4][0].Sizes = {5, 5};
  ASSERT_TRUE(DrawMapView());
  EXPECT_EQ(CountColour(MapBuffer, QRect(0, 0, 90, 90), White), 0);
}

TEST(Renderer, TransparentPictureIsClippedAndShowsTheMapThroughBlack) {
  RenderFixture map(4, 4, 40, 40);
  const int symbols = map.addLayer(LayerSymbols);
  Fill(symbols, 0);
  const int pictures = map.addLayer(LayerImage);
  map_image_struct image;
  image.Transparent = 1;
  auto picture = std::make_shared<QImage>(20, 20, QImage::Format_RGB32);
  picture->fill(Qt::white);
  picture->setPixel(5, 5, qRgb(0, 0, 0));
  image.Position = {QPoint(30, 30), QPoint(30, 30)};
  image.Pictures = {picture, picture};
  MapLayers[pictures].Images = {image};
  ASSERT_TRUE(DrawMapView());
  EXPECT_EQ(map.bufferPixel(31, 31), White);
  EXPECT_EQ(map.bufferPixel(35, 35), Red);  // its black pixel
  EXPECT_EQ(map.bufferPixel(29, 29), Red);
}

TEST(Renderer, MarkedHexIsRinged) {
  RenderFixture map(5, 5, 50, 50, 20);
  MapData.MarkedHexes = {6};
  MapData.MarkedHexColours = {MakeColor(255, 255, 0)};
  ASSERT_TRUE(DrawMapView());
  EXPECT_GT(CountColour(MapBuffer, QRect(0, 0, 70, 70), qRgb(255, 255, 0)), 20);
}

TEST(StyledLine, WideDashedLinesAreParallelStrokesAtTheGivenOffsets) {
  struct Case {
    int width;
    bool horizontal;
    std::vector<int> offsets;
  };
  const Case cases[] = {{3, false, {0, -1, -2}}, {4, false, {0, 1, -1, -2}}, {3, true, {0, -1, -2}}};
  for (const Case& c : cases) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    if (c.horizontal) DrawStyledLine(painter, 2, 20, 38, 20, MakeColor(255, 255, 255), 4, c.width);
    else DrawStyledLine(painter, 20, 2, 20, 38, MakeColor(255, 255, 255), 4, c.width);
    painter.end();
    for (int offset = -4; offset <= 4; ++offset) {
      const QRect strip = c.horizontal ? QRect(0, 20 + offset, 40, 1) : QRect(20 + offset, 0, 1, 40);
      const bool expected =
          std::find(c.offsets.begin(), c.offsets.end(), offset) != c.offsets.end();
      EXPECT_EQ(CountColour(image, strip, White) > 0, expected)
          << "width " << c.width << " offset " << offset;
    }
  }
}

TEST(StyledLine, CodeZeroOrWidthZeroDrawsNothing) {
  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  DrawStyledLine(painter, 0, 10, 19, 10, MakeColor(255, 255, 255), 0, 3);
  DrawStyledLine(painter, 0, 10, 19, 10, MakeColor(255, 255, 255), 1, 0);
  painter.end();
  EXPECT_EQ(CountColour(image, image.rect(), White), 0);
}

TEST(ObjectLayer, SolidRectanglePicksOverItsAreaAClearOneOnlyOnItsOutline) {
  RenderFixture map(10, 10, 100, 100);
  const int slot = map.addLayer(LayerObjects);
  auto rectangle = [](int brush) {
    vectortype_struct o;
    o.Kind = 1;
    o.X1 = {10, 10};
    o.Y1 = {10, 10};
    o.X2 = {40, 40};
    o.Y2 = {40, 40};
    o.PenWidth = {1, 1};
    o.BrushStyle = brush;
    o.BrushColour = MakeColor(255, 255, 255);
    return o;
  };
  MapLayers[slot].Objects = {rectangle(1), rectangle(0)};
  MapLayers[slot].Objects[1].X1 = {50, 50};
  MapLayers[slot].Objects[1].X2 = {80, 80};
  ASSERT_TRUE(DrawMapView());
  auto pickAt = [](int x, int y) { return RgbToTColor(ObjectPickMap.pixel(x, y)); };
  EXPECT_EQ(pickAt(10, 20), ObjectPickBase + 0);  // outline of the clear one
  EXPECT_EQ(pickAt(25, 25), 0);                   // its inside picks nothing
  EXPECT_EQ(pickAt(65, 25), ObjectPickBase + 1);  // the solid one over its area
}

// The pick maps are not cleared on every frame; whatever was drawn into one must still be gone
// on the next frame that draws nothing there, whoever drew it.
TEST(ObjectLayer, PickMapsForgetWhatTheLastFrameDrewIntoThem) {
  RenderFixture map(10, 10, 100, 100);
  const int slot = map.addLayer(LayerObjects);
  vectortype_struct box;
  box.Kind = 1;
  box.X1 = {10, 10};
  box.Y1 = {10, 10};
  box.X2 = {40, 40};
  box.Y2 = {40, 40};
  box.PenWidth = {1, 1};
  box.BrushStyle = 0;  // solid: picks over its whole area
  MapLayers[slot].Objects = {box};
  ASSERT_TRUE(DrawMapView());
  ASSERT_EQ(RgbToTColor(ObjectPickMap.pixel(25, 25)), ObjectPickBase + 0);
  MapLayers[slot].Objects.clear();
  ASSERT_TRUE(DrawMapView());
  EXPECT_EQ(RgbToTColor(ObjectPickMap.pixel(25, 25)), 0);
  for (QImage* pick : {&UnitSpareMap, &UnitSelectionMap}) {
    ASSERT_FALSE(pick->isNull());
    ASSERT_TRUE(DrawMapView());
    pick->setPixel(7, 8, qRgb(1, 2, 3));  // as a piece drawn there would
    ASSERT_TRUE(DrawMapView());
    EXPECT_EQ(pick->pixel(7, 8) & 0xFFFFFF, 0u);
  }
}

TEST(ObjectLayer, DeletedObjectsAreSkippedAndBoundsOfBadIndicesAreMinusOne) {
  RenderFixture map(10, 10, 100, 100);
  const int slot = map.addLayer(LayerObjects);
  vectortype_struct gone;
  gone.Kind = -1;
  gone.X1 = {0, 0};
  gone.Y1 = {0, 0};
  gone.X2 = {90, 90};
  gone.Y2 = {90, 90};
  gone.PenWidth = {1, 1};
  MapLayers[slot].Objects = {gone};
  ASSERT_TRUE(DrawMapView());
  EXPECT_EQ(CountColour(ObjectPickMap, ObjectPickMap.rect(), qRgb(0, 0, 0)),
            ObjectPickMap.width() * ObjectPickMap.height());
  int x1, y1, x2, y2;
  GetObjectBounds(slot, 3, x1, y1, x2, y2);
  EXPECT_EQ(x1, -1);
  EXPECT_EQ(y2, -1);
}

TEST(ObjectLayer, TextBoundsAreAtLeastTenPixels) {
  RenderFixture map(10, 10, 100, 100);
  const int slot = map.addLayer(LayerObjects);
  vectortype_struct text;
  text.Kind = 3;
  text.X1 = {20, 20};
  text.Y1 = {30, 30};
  text.X2 = {0, 0};
  text.Y2 = {0, 0};
  text.FontSize = {6, 6};
  MapLayers[slot].Objects = {text};
  int x1, y1, x2, y2;
  GetObjectBounds(slot, 0, x1, y1, x2, y2);
  EXPECT_EQ(x1, 20);
  EXPECT_EQ(y1, 30);
  EXPECT_EQ(x2, 30);
  EXPECT_EQ(y2, 40);
}

TEST(ObjectLines, DefaultArrowheadSizes) {
  // 30 pixels long: at a 40-pixel cell the head is 15 long and (arrow objects) 20 wide as
  // half the cell; the default width rule gives max(min(len/2, 4w), w + 2).
  EXPECT_EQ(DefaultArrowheadLength(QPoint(0, 0), QPoint(30, 0), 40), 15);
  EXPECT_EQ(DefaultArrowheadLength(QPoint(0, 0), QPoint(30, 0), 16), 10);
  EXPECT_EQ(DefaultArrowheadWidth(2, -1, QPoint(0, 0), QPoint(30, 0), 16), 5);
  EXPECT_EQ(DefaultArrowheadWidth(1, 10, QPoint(0, 0), QPoint(30, 0), 16), 4);
}

TEST(HexSides, SegmentsOfHexShapedAndSquareCells) {
  struct Case {
    int grid;  // 1: hex-shaped vertical cells (pitch 16 x 20), 3: squares; cell 20
    int bit;
    QPoint from, to;
    uint8_t gridSides = 0;  // a converted set's grid-sides flag
  };
  const Case cases[] = {
      {1, 1, {0, 11}, {4, 20}},   {1, 2, {0, 10}, {4, 0}},   {1, 4, {4, 0}, {16, 0}},
      {1, 8, {0, 16}, {8, 20}},   {1, 16, {0, 4}, {0, 16}},  {1, 32, {0, 4}, {8, 0}},
      {1, 64, {0, 0}, {0, 20}},   {1, 128, {0, 0}, {20, 0}}, {3, 1, {0, 10}, {0, 20}},
      {3, 2, {0, 10}, {0, 0}},    {3, 4, {0, 0}, {20, 0}},   {3, 8, {0, 20}, {10, 20}},
      {3, 16, {0, 0}, {0, 20}},   {3, 32, {0, 0}, {10, 0}},
      // Square cells with the grid-sides flag draw hex-shaped sides; the top one runs to the
      // cell's right edge.
      {3, 1, {0, 11}, {4, 20}, 1},  {3, 4, {4, 0}, {20, 0}, 1},  {3, 16, {0, 4}, {0, 16}, 1},
  };
  for (const Case& c : cases) {
    RenderFixture map(3, 3, 60, 60, 20, c.grid);
    LineDefinitions = {LineLook(MakeColor(255, 255, 255), {1, 1}, 1)};
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::black);
    GridSidesFlag = c.gridSides;
    {
      LayerPainter painter(image, CurrentViewGeometry());
      painter.DrawHexSidesAt(10, 10, 0, c.bit);
    }
    GridSidesFlag = 0;
    const QPoint origin(10, 10);
    // Drawn from one end toward the other (the far end pixel may be left out).
    const bool fromLit = (image.pixel(origin + c.from) | 0xFF000000) == White;
    const bool toLit = (image.pixel(origin + c.to) | 0xFF000000) == White;
    EXPECT_TRUE(fromLit || toLit) << c.grid << " bit " << c.bit << " sides " << int(c.gridSides);
    // Every white pixel lies within the segment's box.
    const QRect box = QRect(origin + c.from, origin + c.to).normalized().adjusted(-1, -1, 1, 1);
    int outside = 0;
    int inside = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x)
        if ((image.pixel(x, y) | 0xFF000000) == White) (box.contains(x, y) ? inside : outside)++;
    EXPECT_EQ(outside, 0) << c.grid << " bit " << c.bit;
    EXPECT_GE(inside, 4) << c.grid << " bit " << c.bit;
  }
}

TEST(GridOverlay, StampedOnEveryHexUnlessSwitchedOff) {
  RenderFixture map(2, 2, 40, 40);
  GridOverlayImage = QImage(10, 10, QImage::Format_RGB32);
  GridOverlayImage.fill(Qt::black);
  GridOverlayImage.setPixel(0, 0, qRgb(255, 255, 255));
  map.addLayer(LayerGrid);
  NoGridOverlay = 0;
  ASSERT_TRUE(DrawMapView());
  EXPECT_EQ(map.bufferPixel(10, 10), White);
  EXPECT_EQ(map.bufferPixel(5, 5), TableBlue);  // black in the stamp is transparent
  NoGridOverlay = 1;
  ASSERT_TRUE(DrawMapView());
  EXPECT_EQ(map.bufferPixel(10, 10), TableBlue);
  GridOverlayImage = QImage();
}

TEST(HexLines, EveryDirectionEndsAtItsPointOrTheLevelsRecordedPoint) {
  RenderFixture map(3, 3, 60, 60, 20, 1);
  LineDefinitions = {LineLook(MakeColor(255, 255, 255), {1, 1}, 1)};
  // Each recorded point of level 1 lies somewhere of its own on the cell's border (cell 20).
  const QPoint recorded[12] = {{14, 0}, {20, 0}, {20, 6},  {20, 14}, {20, 20}, {14, 20},
                               {6, 20}, {0, 20}, {0, 14},  {0, 6},   {0, 0},   {6, 0}};
  LineEndpoints.assign(2, hexline_endpoints());
  LineEndpoints[1].Valid = 1;
  for (int i = 0; i < 12; ++i) LineEndpoints[1].P[i] = hexline_point{recorded[i].x(), recorded[i].y()};
  struct Case {
    const char* name;
    int bits1, bits2;
    QPoint end;  // relative to the cell's top-left; the centre is (10, 10)
  };
  const Case cases[] = {
      {"N", 1, 0, {10, 0}},          {"NNE", 2, 0, recorded[0]},   {"NE", 4, 0, recorded[1]},
      {"ENE", 8, 0, recorded[2]},    {"E", 16, 0, {20, 10}},       {"ESE", 32, 0, recorded[3]},
      {"SE", 64, 0, recorded[4]},    {"SSE", 128, 0, recorded[5]}, {"S", 0, 128, {10, 20}},
      {"NNW", 0, 1, recorded[11]},   {"NW", 0, 2, recorded[10]},   {"WNW", 0, 4, recorded[9]},
      {"W", 0, 8, {0, 10}},          {"WSW", 0, 16, recorded[8]},  {"SW", 0, 32, recorded[7]},
      {"SSW", 0, 64, recorded[6]},
  };
  const QPoint origin(10, 10);
  auto draw = [&](int bits1, int bits2) {
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::black);
    LayerPainter painter(image, CurrentViewGeometry());
    painter.DrawHexLinesAt(origin.x(), origin.y(), 0, bits1, bits2);
    painter.end();
    return image;
  };
  for (const Case& c : cases) {
    const QImage image = draw(c.bits1, c.bits2);
    const QPoint centre = origin + QPoint(10, 10);
    const QPoint end = origin + c.end;
    // Both ends are reached (a line may leave out one end pixel).
    EXPECT_GT(CountColour(image, QRect(centre - QPoint(1, 1), QSize(3, 3)), White), 0) << c.name;
    // The stroke reaches its end point's neighbourhood and stays within the segment's box.
    const QRect box = QRect(centre, end).normalized().adjusted(-1, -1, 1, 1);
    const int all = CountColour(image, image.rect(), White);
    EXPECT_EQ(CountColour(image, box, White), all) << c.name;
    EXPECT_GT(CountColour(image, QRect(end - QPoint(1, 1), QSize(3, 3)), White), 0) << c.name;
    EXPECT_GE(all, 8) << c.name;
  }
  LineEndpoints[1].Valid = 0;  // no record for the level: only the four straight directions
  QImage image = draw(0xFF, 0xFF);
  const int straight = CountColour(image, image.rect(), White);
  EXPECT_EQ(straight, CountColour(image, QRect(origin, QSize(21, 21)), White));
  EXPECT_EQ(CountColour(image, QRect(origin + QPoint(15, 2), QSize(5, 5)), White), 0);
  image = draw(2 | 4 | 8 | 32 | 64 | 128, 1 | 2 | 4 | 16 | 32 | 64);
  EXPECT_EQ(CountColour(image, image.rect(), White), 0);
  LineEndpoints.clear();
}
