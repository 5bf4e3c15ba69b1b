// What the renderer adds for object editing: the handles of the object being edited, custom
// pattern fills from the brush pictures, and pick colours that name only real objects.
#include "ColorHelpers.h"
#include "MainState.h"
#include "MapRenderer.h"
#include "ObjectBrushes.h"
#include "ObjectDrawing.h"
#include "ObjectEditState.h"
#include "RenderFixture.h"

#include <gtest/gtest.h>

namespace {
int Count(const QImage& image, const QRect& area, QRgb colour) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
  return n;
}

vectortype_struct Box(int x1, int y1, int x2, int y2, int brush) {
  vectortype_struct o;
  o.Kind = ObjectRectangle;
  o.X1 = {x1, x1};
  o.Y1 = {y1, y1};
  o.X2 = {x2, x2};
  o.Y2 = {y2, y2};
  o.PenWidth = {1, 1};
  o.BrushStyle = brush;
  o.PenColour = MakeColor(255, 255, 0);
  o.BrushColour = MakeColor(0, 0, 255);
  return o;
}

class ObjectEditDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    ObjectEdit = MapVec_struct();
    ObjectBrushImages.clear();
  }
  void TearDown() override {
    ObjectEdit = MapVec_struct();
    ObjectBrushImages.clear();
    DesignMode = 0;
  }
};
}  // namespace

TEST_F(ObjectEditDrawing, HandlesShowOnlyForTheEditedObjectWhileADrawingToolIsChosen) {
  RenderFixture map(10, 10, 100, 100);
  const int slot = map.addLayer(LayerObjects);
  const int other = map.addLayer(LayerObjects);
  MapLayers[slot].Objects = {Box(30, 30, 60, 50, 1)};
  const QRgb white = qRgb(255, 255, 255);
  // The bottom-right handle is a white square of +-8 around (60, 50).
  const QRect corner(56, 46, 9, 9);
  struct Case {
    int mode;
    int layer;
    int selected;
    bool handles;
  } cases[] = {{201, slot, 0, true},   {200, slot, 0, true},  {203, slot, 0, true},
               {205, slot, 0, false},  {204, slot, 0, false}, {0, slot, 0, false},
               {201, other, 0, false}, {201, slot, 1, false}, {201, slot, -1, false}};
  for (const Case& c : cases) {
    DesignMode = c.mode;
    ObjectEdit.Layer = c.layer;
    ObjectEdit.Selected = c.selected;
    ASSERT_TRUE(DrawMapView());
    EXPECT_EQ(Count(MapBuffer, corner, white) > 20, c.handles)
        << "mode " << c.mode << " layer " << c.layer << " object " << c.selected;
  }
  // A deleted object shows no handles.
  MapLayers[slot].Objects[0].Kind = -1;
  DesignMode = 201;
  ObjectEdit.Layer = slot;
  ObjectEdit.Selected = 0;
  ASSERT_TRUE(DrawMapView());
  EXPECT_EQ(Count(MapBuffer, corner, white), 0);
}

TEST_F(ObjectEditDrawing, LineHandlesSitAtBothEndsAndTheMiddle) {
  RenderFixture map(10, 10, 100, 100);
  const int slot = map.addLayer(LayerObjects);
  vectortype_struct line = Box(20, 20, 80, 60, 0);
  line.Kind = ObjectLine;
  MapLayers[slot].Objects = {line};
  DesignMode = 200;
  ObjectEdit.Layer = slot;
  ObjectEdit.Selected = 0;
  ObjectEdit.HandleSize = 4;
  ASSERT_TRUE(DrawMapView());
  const QRgb white = qRgb(255, 255, 255);
  for (QPoint at : {QPoint(20, 20), QPoint(80, 60), QPoint(50, 40)})
    EXPECT_GT(Count(MapBuffer, QRect(at - QPoint(2, 2), QSize(5, 5)), white), 10) << at.x();
  // Nothing at the corners a rectangle would have.
  EXPECT_EQ(Count(MapBuffer, QRect(78, 18, 5, 5), white), 0);
}

TEST_F(ObjectEditDrawing, CustomBrushFillsWithThePatternInTheObjectsColoursAndPicksOverItsArea) {
  RenderFixture map(10, 10, 100, 100);
  const int slot = map.addLayer(LayerObjects);
  QImage checker(8, 8, QImage::Format_RGB32);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) checker.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
  QImage coloured(8, 8, QImage::Format_RGB32);
  coloured.fill(qRgb(10, 200, 30));
  ObjectBrushImages = {checker, coloured};
  vectortype_struct twoColour = Box(10, 10, 40, 40, 8);
  twoColour.BrushPattern = 0;
  vectortype_struct own = Box(50, 10, 80, 40, 8);
  own.BrushPattern = 1;
  vectortype_struct missing = Box(10, 50, 40, 80, 8);
  missing.BrushPattern = 7;
  MapLayers[slot].Objects = {twoColour, own, missing};
  ASSERT_TRUE(DrawMapView());
  const QRect inside1(15, 15, 20, 20);
  // Black pattern pixels take the pen colour, white ones the brush colour.
  EXPECT_EQ(Count(MapBuffer, inside1, qRgb(255, 255, 0)) + Count(MapBuffer, inside1, qRgb(0, 0, 255)),
            400);
  EXPECT_GT(Count(MapBuffer, inside1, qRgb(255, 255, 0)), 150);
  EXPECT_EQ(Count(MapBuffer, QRect(55, 15, 20, 20), qRgb(10, 200, 30)), 400);
  // A pattern index beyond the pictures fills nothing: the table shows through.
  EXPECT_EQ(Count(MapBuffer, QRect(15, 55, 20, 20), qRgb(0, 0, 255)), 0);
  // The pick map names the object over the whole patterned area, the bad one only on its edge.
  EXPECT_EQ(Count(ObjectPickMap, inside1, TColorToRgb(ObjectPickBase + 0)), 400);
  EXPECT_EQ(ObjectAtPickPixel(60, 20, slot), 1);
  EXPECT_EQ(ObjectAtPickPixel(20, 60, slot), -1);
  EXPECT_EQ(ObjectAtPickPixel(10, 60, slot), 2);
}

// Line objects leave a grey drop shadow on the pick map as on the map; grey is no object.
TEST_F(ObjectEditDrawing, PickReadersNameOnlyObjectsOfTheLayerNotShadowsOrStrayColours) {
  RenderFixture map(10, 10, 100, 100);
  const int slot = map.addLayer(LayerObjects);
  const int symbols = map.addLayer(LayerSymbols);
  vectortype_struct line = Box(10, 50, 90, 50, 0);
  line.Kind = ObjectLine;
  line.PenWidth = {1, 1};
  MapLayers[slot].Objects = {line};
  ASSERT_TRUE(DrawMapView());
  // Outline width 1 around a 1-pixel stroke: rows 49..51, shadow one pixel lower at row 52.
  EXPECT_EQ(ObjectAtPickPixel(40, 50, slot), 0);
  ASSERT_EQ(ObjectPickMap.pixel(40, 52) & 0xFFFFFF, 0x808080u);
  EXPECT_EQ(ObjectAtPickPixel(40, 52, slot), -1);
  EXPECT_EQ(ObjectAtPickPixel(40, 20, slot), -1);      // black
  EXPECT_EQ(ObjectAtPickPixel(40, 50, symbols), -1);   // not an object layer
  EXPECT_EQ(ObjectAtPickPixel(40, 50, 99), -1);        // no such layer
  EXPECT_EQ(ObjectAtPickPixel(-1, 50, slot), -1);      // off the picture
  ObjectPickMap.setPixel(5, 5, TColorToRgb(ObjectPickBase + 5));  // beyond the layer's objects
  EXPECT_EQ(ObjectAtPickPixel(5, 5, slot), -1);
  MapLayers[slot].Objects[0].Kind = -1;
  EXPECT_EQ(ObjectAtPickPixel(40, 50, slot), -1);      // a deleted object
}
