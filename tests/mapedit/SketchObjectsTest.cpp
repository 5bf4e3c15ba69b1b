// The object operations behind the object panel and the object tools: list rows, copy, swap,
// delete, bounds, handles and the rubber band's geometry.
#include "MapGlobals.h"
#include "SketchObjects.h"
#include "ZoomGeometry.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {
// Builds objects by hand, puts them on one layer of a small global map and checks the object
// operations by their effect on that layer. Each object gets two entries per coordinate, one for
// each zoom level, equal at the start so that a test can change one of them. The fixture sets up
// the layers and cell pitches that the operations read, and clears them again because they are
// shared with other tests. The handle and rubber band tests work on plain numbers and do not touch
// the layer.
vectortype_struct Object(int kind, int x1, int y1, int x2, int y2) {
  vectortype_struct o;
  o.Kind = kind;
  o.X1 = {x1, x1};
  o.Y1 = {y1, y1};
  o.X2 = {x2, x2};
  o.Y2 = {y2, y2};
  o.PenWidth = {2, 2};
  o.FontSize = {12, 12};
  return o;
}

// Layer 1 is the object layer the tests fill. Layer 2 holds symbols and serves as the wrong kind
// of layer, for which lists come back empty and queries give -1.
class SketchObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    MapLayers.resize(3);
    MapLayers[1].Kind = LayerObjects;
    MapLayers[1].PinLevel = 2;
    MapLayers[2].Kind = LayerSymbols;
    MapData = map_data_struct();
    MapData.Columns = 10;
    MapData.Rows = 8;
    // One pitch per zoom level. At level 0 the map is 10 x 20 = 200 wide and 8 x 15 = 120 high.
    HexPitchX = {20, 30};
    HexPitchY = {15, 25};
  }
  void TearDown() override {
    MapLayers.clear();
    MapData = map_data_struct();
    HexPitchX.clear();
    HexPitchY.clear();
  }
  DynamicArray<vectortype_struct>& objects() { return MapLayers[1].Objects; }
};
}  // namespace

TEST_F(SketchObjects, ListShowsTheTopmostObjectFirstWithItsStoredCorners) {
  vectortype_struct label = Object(ObjectText, 5, 5, 0, 0);
  label.Text = QStringLiteral("Ford");
  objects() = {Object(ObjectLine, 10, 20, 30, 40), Object(ObjectRectangle, 1, 2, 3, 4), label};
  // Kind -1 marks a deleted object that still holds its place in the list, so the rows must skip
  // index 1.
  objects()[1].Kind = -1;
  objects()[0].X2 = {30, 99};  // the row shows the stored entry, not the drawn one
  QStringList texts;
  DynamicArray<int32_t> rows;
  // The rows run from the last object to the first, and `rows` gives the object index behind each
  // text: 2, then 0.
  ListObjectRows(1, texts, rows);
  EXPECT_EQ(texts, QStringList({QStringLiteral("Ford (5,5)"), QStringLiteral("Line  (10,20) - (30,40)")}));
  EXPECT_EQ(rows, DynamicArray<int32_t>({2, 0}));
  EXPECT_EQ(ObjectRowText(Object(ObjectEllipse, 7, 8, 9, 10)), QStringLiteral("Ellipse  (7,8)"));
  // The same two lists are passed again while still full, so this also shows that the call empties
  // them.
  ListObjectRows(2, texts, rows);  // not an object layer
  EXPECT_TRUE(texts.isEmpty());
  EXPECT_TRUE(rows.empty());
}

TEST_F(SketchObjects, SwappingKeepsArrowHeadsAndGivesEachObjectItsOwnBrushPicture) {
  objects() = {Object(ObjectLine, 1, 1, 2, 2), Object(ObjectRectangle, 3, 3, 4, 4)};
  objects()[0].ArrowHead = 1;
  objects()[1].BrushBitmap = std::make_shared<QImage>(2, 2, QImage::Format_RGB888);
  const BitmapPtr picture = objects()[1].BrushBitmap;  // kept alive: its address stays taken
  SwapObjects(0, 1, 1);
  ASSERT_EQ(objects().size(), 2u);
  EXPECT_EQ(objects()[0].Kind, ObjectRectangle);
  EXPECT_EQ(objects()[1].Kind, ObjectLine);
  EXPECT_EQ(objects()[1].ArrowHead, 1);
  EXPECT_EQ(objects()[0].ArrowHead, 0);
  ASSERT_TRUE(objects()[0].BrushBitmap);
  // The picture must be a new one, not a second pointer to the same image.
  EXPECT_NE(objects()[0].BrushBitmap.get(), picture.get());
  EXPECT_FALSE(objects()[1].BrushBitmap);
  // Copies do not share their lists.
  CopyObject(0, 1, 1);
  // Object 0 is now the rectangle with X1 3, and object 1 its copy. Writing 77 into the copy must
  // leave the 3 alone.
  objects()[1].X1[0] = 77;
  EXPECT_EQ(objects()[0].X1[0], 3);
}

TEST_F(SketchObjects, DeletingTheOnlyObjectLeavesADeletedOneOtherwiseTheListShrinks) {
  objects() = {Object(ObjectLine, 1, 1, 2, 2), Object(ObjectRectangle, 3, 3, 4, 4),
               Object(ObjectEllipse, 5, 5, 6, 6)};
  // The arguments are object and layer. Later objects move down one place, so an index held from
  // before the call is stale.
  DeleteObject(0, 1);
  ASSERT_EQ(objects().size(), 2u);
  EXPECT_EQ(objects()[0].Kind, ObjectRectangle);
  EXPECT_EQ(objects()[1].Kind, ObjectEllipse);
  // The higher index goes first, so 0 still names the rectangle. The second call meets the last
  // object, which stays in the list with Kind -1.
  DeleteObject(1, 1);
  DeleteObject(0, 1);
  ASSERT_EQ(objects().size(), 1u);
  EXPECT_EQ(objects()[0].Kind, -1);
  QStringList texts;
  DynamicArray<int32_t> rows;
  ListObjectRows(1, texts, rows);
  EXPECT_TRUE(texts.isEmpty());
  DeleteObject(5, 1);  // beyond the layer: nothing
  EXPECT_EQ(objects().size(), 1u);
}

TEST_F(SketchObjects, BoundsAreCutToTheMapAtTheLevelAndTextsAreSquares) {
  objects() = {Object(ObjectRectangle, 0, 0, 0, 0), Object(ObjectText, 0, 0, 0, 0)};
  // Level 1: the map is 10 x 30 = 300 wide and 8 x 25 = 200 high.
  SetObjectBounds(1, 0, 1, -5, 40, 350, 260);
  EXPECT_EQ(objects()[0].X1, DynamicArray<int32_t>({0, 0}));
  EXPECT_EQ(objects()[0].Y1, DynamicArray<int32_t>({40, 40}));
  EXPECT_EQ(objects()[0].X2, DynamicArray<int32_t>({300, 300}));
  EXPECT_EQ(objects()[0].Y2, DynamicArray<int32_t>({200, 200}));
  objects()[1].FontSize = {6, 6};
  // A text ignores the second corner it is given. Its side is the font size, but at least 10: size
  // 6 gives 50 + 10 = 60 and 60 + 10 = 70, while size 30 below gives 50 + 30 = 80.
  SetObjectBounds(1, 1, 0, 50, 60, 190, 10);
  EXPECT_EQ(objects()[1].X2, DynamicArray<int32_t>({60, 60}));  // at least 10
  EXPECT_EQ(objects()[1].Y2, DynamicArray<int32_t>({70, 70}));
  objects()[1].FontSize = {30, 30};
  SetObjectBounds(1, 1, 0, 50, 60, 0, 0);
  EXPECT_EQ(objects()[1].X2[0], 80);
  EXPECT_EQ(GetPinLevel(1), 2);
  EXPECT_EQ(GetPinLevel(2), -1);
  EXPECT_EQ(GetPinLevel(9), -1);
  EXPECT_EQ(GetObjectKind(1, 1), ObjectText);
  EXPECT_EQ(GetObjectKind(1, 2), -1);
  EXPECT_EQ(GetObjectKind(2, 0), -1);
}

TEST_F(SketchObjects, HandlesAreFoundInTheirOrderTheMoveHandleLast) {
  const vectortype_struct box = Object(ObjectRectangle, 100, 100, 200, 160);
  // Handles 1 to 4 are the middles of the top, bottom, right and left sides, 5 to 8 the corners,
  // 10 the centre and 0 a miss. The reach of 8 is inclusive: (92,92) still hits the corner at
  // (100,100).
  struct Case {
    int x, y, handle;
  } cases[] = {{150, 100, 1}, {150, 160, 2}, {200, 130, 3}, {100, 130, 4}, {100, 100, 5},
               {200, 100, 6}, {100, 160, 7}, {200, 160, 8}, {150, 130, 10}, {170, 120, 0},
               {80, 80, 0},   {92, 92, 5},   {250, 130, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(HandleAtPoint(box, 100, 100, 200, 160, c.x, c.y, 8), c.handle) << c.x << "," << c.y;
  // On a small rectangle the squares overlap: the lower number wins, the move handle only
  // where nothing else holds the point.
  const vectortype_struct small = Object(ObjectRectangle, 0, 0, 10, 10);
  // The point is the exact centre, yet handle 1 at (5,0) is only 5 away and wins. One line below,
  // y 9 is beyond its reach and handle 2 at (5,10) takes it.
  EXPECT_EQ(HandleAtPoint(small, 0, 0, 10, 10, 5, 5, 8), 1);
  EXPECT_EQ(HandleAtPoint(small, 0, 0, 10, 10, 5, 9, 8), 2);
  const vectortype_struct line = Object(ObjectLine, 0, 0, 100, 50);
  EXPECT_EQ(HandleAtPoint(line, 0, 0, 100, 50, 2, 2, 8), 5);
  EXPECT_EQ(HandleAtPoint(line, 0, 0, 100, 50, 99, 48, 8), 8);
  EXPECT_EQ(HandleAtPoint(line, 0, 0, 100, 50, 50, 25, 8), 10);
  // A line has handles at its two ends and its middle only, so the free corner of its bounding box
  // gives 0.
  EXPECT_EQ(HandleAtPoint(line, 0, 0, 100, 50, 100, 0, 8), 0);
  const vectortype_struct text = Object(ObjectText, 0, 0, 20, 20);
  // A text offers the move handle here, where a rectangle would give handle 1 at (10,0).
  EXPECT_EQ(HandleAtPoint(text, 0, 0, 20, 20, 15, 5, 8), 10);
}

TEST_F(SketchObjects, RubberBandAndReleaseMoveTheCornersTheHandleNames) {
  int band[4];
  // Handle 0 draws a new object: the band runs from the pressed point (5,6) to the pointer.
  RubberBandCorners(0, 5, 6, 0, 0, 0, 0, 40, 50, band);
  EXPECT_EQ(std::vector<int>(band, band + 4), std::vector<int>({5, 6, 40, 50}));
  // Handle 6, the top right corner, changes only the right x, 50 to 60, and the top y, 10 to 5.
  RubberBandCorners(6, 0, 0, 10, 10, 50, 30, 60, 5, band);
  EXPECT_EQ(std::vector<int>(band, band + 4), std::vector<int>({10, 5, 60, 30}));
  // Moving a line that runs up to the right keeps its slope.
  RubberBandCorners(10, 0, 0, 10, 50, 50, 10, 100, 100, band);
  EXPECT_EQ(std::vector<int>(band, band + 4), std::vector<int>({80, 120, 120, 80}));
  RubberBandCorners(10, 0, 0, 10, 10, 50, 50, 100, 100, band);
  EXPECT_EQ(std::vector<int>(band, band + 4), std::vector<int>({80, 80, 120, 120}));

  int x1 = 10, y1 = 10, x2 = 50, y2 = 30;
  // The corners are changed in place. Handle 7, the bottom left, sets x1 to 0 and y2 to 99.
  MovedCorners(7, x1, y1, x2, y2, 0, 99);
  EXPECT_EQ(std::vector<int>({x1, y1, x2, y2}), std::vector<int>({0, 10, 50, 99}));
  x1 = 10, y1 = 50, x2 = 50, y2 = 10;  // a line up to the right keeps its slope when moved
  MovedCorners(10, x1, y1, x2, y2, 100, 100);
  EXPECT_EQ(std::vector<int>({x1, y1, x2, y2}), std::vector<int>({80, 120, 120, 80}));
}
