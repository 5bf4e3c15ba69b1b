// Adding and trimming rows and columns, and cropping: every layer's hexes move with the map,
// every elevation layer included; sheets move or are clipped; pictures are cut and written
// under the new name.
#include "MapLayers.h"
#include "MapModelFixture.h"
#include "MapResize.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace {
class MapResizeTest : public MapModelTest {
 protected:
  // A map of every per-hex kind with two elevation layers; hex h holds symbol h, a line, a side,
  // a text and elevations h and 1000 + h, so each can be followed to its new place.
  void Build(int gridType, int columns, int rows) {
    SetMapSize(gridType, columns, rows);
    symbols = AllocSymbolLayer();
    lines = AllocHexLineLayer();
    sides = AllocHexSideLayer();
    top = AllocElevationLayer();
    lower = AllocElevationLayer();
    texts = AllocTextLayer();
    for (int slot : {symbols, lines, sides, lower, top, texts}) LayerDrawOrder.push_back(slot);
    for (int h = 0; h < columns * rows; ++h) {
      Layer(symbols).Symbols[size_t(h)] = {h};
      Layer(lines).HexLines[size_t(h)] = {hxline_struct{uint8_t(h % 200), 1, 2}};
      Layer(sides).HexSides[size_t(h)] = {hxside_struct{uint8_t(h % 200), 4}};
      Layer(top).Elevations[size_t(h)] = h;
      Layer(lower).Elevations[size_t(h)] = 1000 + h;
      text_struct text;
      text.Text = QByteArray::number(h);
      Layer(texts).Texts[size_t(h)] = {text};
    }
  }
  static layer_struct& Layer(int slot) { return MapLayers[size_t(slot)]; }
  // The old hex whose contents are now at `hex` (-1 for a new, empty hex); fails the test when
  // the layers disagree about it.
  int OriginAt(int hex) {
    const auto& s = Layer(symbols).Symbols[size_t(hex)];
    const int origin = s.empty() ? -1 : s[0];
    EXPECT_EQ(Layer(top).Elevations[size_t(hex)], origin < 0 ? 0 : origin) << hex;
    EXPECT_EQ(Layer(lower).Elevations[size_t(hex)], origin < 0 ? 0 : 1000 + origin) << hex;
    EXPECT_EQ(Layer(lines).HexLines[size_t(hex)].size(), origin < 0 ? 0u : 1u) << hex;
    EXPECT_EQ(Layer(sides).HexSides[size_t(hex)].size(), origin < 0 ? 0u : 1u) << hex;
    const auto& t = Layer(texts).Texts[size_t(hex)];
    EXPECT_EQ(t.empty() ? -1 : t[0].Text.toInt(), origin) << hex;
    return origin;
  }
  void ExpectArraysSized() {
    for (int slot : {symbols, lines, sides, top, lower, texts}) {
      const layer_struct& l = Layer(slot);
      const size_t n = size_t(MapData.HexCount);
      switch (l.Kind) {
        case LayerSymbols: EXPECT_EQ(l.Symbols.size(), n); break;
        case LayerHexLines: EXPECT_EQ(l.HexLines.size(), n); break;
        case LayerHexSides: EXPECT_EQ(l.HexSides.size(), n); break;
        case LayerElevations: EXPECT_EQ(l.Elevations.size(), n); break;
        case LayerText: EXPECT_EQ(l.Texts.size(), n); break;
        default: break;
      }
    }
  }
  static map_sheet_type_struct SheetAt(int c1, int r1, int c2, int r2) {
    map_sheet_type_struct s;
    s.FirstColumn = c1;
    s.FirstRow = r1;
    s.LastColumn = c2;
    s.LastRow = r2;
    s.Flags = 0x7F;
    return s;
  }
  int symbols = -1, lines = -1, sides = -1, top = -1, lower = -1, texts = -1;
};

struct EdgeCase {
  const char* what;
  void (*apply)();
  int columns, rows;        // after, from 10 x 8
  int oldHex, newHex;       // where one old hex lands
};

const EdgeCase kEdges[] = {
    {"2 columns added at the right", [] { AddColumnsRight(2); }, 12, 8, 15, 17},
    {"2 columns added at the left", [] { AddColumnsLeft(2); }, 12, 8, 15, 19},
    {"3 rows added at the top", [] { AddRowsTop(3); }, 10, 11, 15, 45},
    {"3 rows added at the bottom", [] { AddRowsBottom(3); }, 10, 11, 15, 15},
    {"2 columns trimmed at the left", [] { TrimColumnsLeft(2); }, 8, 8, 15, 11},
    {"2 columns trimmed at the right", [] { TrimColumnsRight(-2); }, 8, 8, 15, 13},
    {"1 row trimmed at the top", [] { TrimRowsTop(1); }, 10, 7, 15, 5},
    {"2 rows trimmed at the bottom", [] { TrimRowsBottom(2); }, 10, 6, 15, 15},
};

TEST_F(MapResizeTest, EveryLayerFollowsItsHexAtEachEdge) {
  for (const EdgeCase& c : kEdges) {
    SCOPED_TRACE(c.what);
    ResetMapModel();
    Build(3, 10, 8);
    c.apply();
    EXPECT_EQ(MapData.Columns, c.columns);
    EXPECT_EQ(MapData.Rows, c.rows);
    EXPECT_EQ(MapData.HexCount, c.columns * c.rows);
    ExpectArraysSized();
    EXPECT_EQ(OriginAt(c.newHex), c.oldHex);
    // Every hex holds either a whole old hex or nothing, and old hexes keep their order.
    int last = -1;
    int filled = 0;
    for (int h = 0; h < MapData.HexCount; ++h) {
      const int origin = OriginAt(h);
      if (origin < 0) continue;
      EXPECT_GT(origin, last);
      last = origin;
      ++filled;
    }
    EXPECT_EQ(filled, std::min(10, c.columns) * std::min(8, c.rows));
  }
}

TEST_F(MapResizeTest, SheetsMoveWithAddedEdges) {
  Build(1, 10, 8);
  MapSheets = {SheetAt(0, 0, 4, 3)};
  AddColumnsLeft(2);
  AddRowsTop(4);
  AddColumnsRight(2);
  AddRowsBottom(2);
  EXPECT_EQ(MapSheets[0].FirstColumn, 2);
  EXPECT_EQ(MapSheets[0].LastColumn, 6);
  EXPECT_EQ(MapSheets[0].FirstRow, 4);
  EXPECT_EQ(MapSheets[0].LastRow, 7);
}

TEST_F(MapResizeTest, TrimmedEdgesClipTheSheets) {
  Build(3, 10, 15);
  MapSheets = {SheetAt(4, 6, 9, 14), SheetAt(0, 12, 1, 14)};
  TrimColumnsLeft(2);
  EXPECT_EQ(MapSheets[0].FirstColumn, 2);
  EXPECT_EQ(MapSheets[0].LastColumn, 7);
  EXPECT_EQ(MapSheets[1].FirstColumn, 0);
  EXPECT_EQ(MapSheets[1].LastColumn, 0);
  TrimRowsBottom(5);  // 10 rows remain
  EXPECT_EQ(MapSheets[0].FirstRow, 6);
  EXPECT_EQ(MapSheets[0].LastRow, 9);
  EXPECT_EQ(MapSheets[1].FirstRow, 8);
  EXPECT_EQ(MapSheets[1].LastRow, 9);
  TrimColumnsRight(3);  // 5 columns remain
  EXPECT_EQ(MapSheets[0].FirstColumn, 2);
  EXPECT_EQ(MapSheets[0].LastColumn, 4);
  TrimRowsTop(7);
  EXPECT_EQ(MapSheets[0].FirstRow, 0);
  EXPECT_EQ(MapSheets[0].LastRow, 2);
}

TEST_F(MapResizeTest, CornersOfHorizontalHexMapsLieOnEvenRows) {
  SetMapSize(2, 10, 8);
  EXPECT_EQ(AlignHexToEvenRow(3 * 10 + 4), 2 * 10 + 4);
  EXPECT_EQ(AlignHexToEvenRow(10), 20);  // the first hex of row 1 goes down
  EXPECT_EQ(AlignHexToEvenRow(2 * 10 + 4), 2 * 10 + 4);
  SetMapSize(1, 10, 8);
  EXPECT_EQ(AlignHexToEvenRow(3 * 10 + 4), 3 * 10 + 4);
}

TEST_F(MapResizeTest, CropKeepsTheRectangleUpToTheLargerCorner) {
  Build(3, 10, 8);
  MapSheets = {SheetAt(3, 2, 6, 5)};
  // Bottom-right picked first: the corners are sorted.
  ASSERT_TRUE(CropMapToHexes({5 * 10 + 7, 1 * 10 + 2}, nullptr));
  EXPECT_EQ(MapData.Columns, 5);
  EXPECT_EQ(MapData.Rows, 4);
  EXPECT_EQ(OriginAt(0), 12);
  EXPECT_EQ(OriginAt(MapData.HexCount - 1), 4 * 10 + 6);
  EXPECT_EQ(MapSheets[0].FirstColumn, 1);
  EXPECT_EQ(MapSheets[0].FirstRow, 1);
  EXPECT_EQ(MapSheets[0].LastColumn, 4);
  EXPECT_EQ(MapSheets[0].LastRow, 3);
}

TEST_F(MapResizeTest, CropRefusesPicksThatLeaveNoMap) {
  Build(3, 10, 8);
  EXPECT_FALSE(CropMapToHexes({12}, nullptr));
  EXPECT_FALSE(CropMapToHexes({12, 12}, nullptr));
  EXPECT_FALSE(CropMapToHexes({12, 17}, nullptr));   // one row
  EXPECT_FALSE(CropMapToHexes({12, 52}, nullptr));   // one column
  EXPECT_EQ(MapData.HexCount, 80);
  EXPECT_EQ(OriginAt(12), 12);
}

TEST_F(MapResizeTest, HorizontalCropFromAnOddRowStartsOnTheRowAbove) {
  Build(2, 10, 8);
  // The later pick is the top-left corner on row 3: it is moved to row 2.
  ASSERT_TRUE(CropMapToHexes({6 * 10 + 8, 3 * 10 + 2}, nullptr));
  EXPECT_EQ(MapData.Rows, 4);
  EXPECT_EQ(OriginAt(0), 22);
}

class PictureTrimTest : public MapResizeTest {
 protected:
  void SetUp() override {
    MapResizeTest::SetUp();
    SetMapSize(3, 10, 8);
    MapPath = folder.file("Old.qm3");
    pictures = AllocImageLayer();
    LayerDrawOrder.push_back(pictures);
    Layer(pictures).PinLevel = 100;
    trim.newName = QStringLiteral("Cut");
    trim.folder = folder.path();
    trim.hexPitchAt = [](int percent) { return QPoint(percent / 10, percent / 5); };  // 10 x 20
  }
  void AddPicture(const char* name, int x, int y, int w, int h) {
    map_image_struct image;
    image.FileName = QString::fromLatin1(name);
    image.Position = {QPoint(x, y)};
    QImage bitmap(w, h, QImage::Format_RGB32);
    for (int i = 0; i < w; ++i)
      for (int j = 0; j < h; ++j) bitmap.setPixel(i, j, qRgb(i, j, 7));
    image.Pictures = {std::make_shared<QImage>(bitmap)};
    Layer(pictures).Images.push_back(image);
  }
  TempFolder folder;
  int pictures = -1;
  picture_trim_struct trim;
};

TEST_F(PictureTrimTest, APictureAcrossTheLeftEdgeKeepsItsRightPart) {
  AddPicture("Straddle.bmp", 15, 4, 30, 10);  // the strip is 2 x 10 = 20 pixels wide
  AddPicture("Gone.bmp", 0, 0, 12, 10);
  AddPicture("Kept.bmp", 40, 0, 10, 10);
  TrimColumnsLeft(2, &trim);
  ASSERT_EQ(Layer(pictures).Images.size(), 2u);
  const map_image_struct& cut = Layer(pictures).Images[0];
  EXPECT_EQ(cut.Position[0], QPoint(0, 4));
  ASSERT_EQ(cut.Pictures[0]->width(), 25);
  EXPECT_EQ(cut.Pictures[0]->pixel(0, 0), qRgb(5, 0, 7));  // its first five columns are gone
  EXPECT_EQ(cut.FileName, folder.file("Cut_Straddle.bmp"));
  const QImage written(folder.file("Cut_Straddle.bmp"));
  ASSERT_FALSE(written.isNull());
  EXPECT_EQ(written.width(), 25);
  EXPECT_EQ(Layer(pictures).Images[1].Position[0], QPoint(20, 0));
  EXPECT_TRUE(QFileInfo::exists(folder.file("Cut_Kept.bmp")));
  EXPECT_FALSE(QFileInfo::exists(folder.file("Cut_Gone.bmp")));
}

// The cut picture is named after the new map beside it; the map file stores that name, so a
// map named beyond Latin-1 gives it a name the file keeps.
TEST_F(PictureTrimTest, APictureCutForAMapNamedBeyondLatinOneGetsANameTheFileKeeps) {
  trim.newName = QStringLiteral("\u5730\u56F3");
  AddPicture("Straddle.bmp", 15, 4, 30, 10);
  AddPicture("U+5730U+56F3_Before.bmp", 40, 0, 10, 10);  // cut earlier under this name
  TrimColumnsLeft(2, &trim);
  ASSERT_EQ(Layer(pictures).Images.size(), 2u);
  EXPECT_EQ(Layer(pictures).Images[0].FileName, folder.file("U+5730U+56F3_Straddle.bmp"));
  EXPECT_EQ(QImage(folder.file("U+5730U+56F3_Straddle.bmp")).width(), 25);
  EXPECT_EQ(Layer(pictures).Images[1].FileName, folder.file("U+5730U+56F3_Before.bmp"));
  EXPECT_FALSE(QFileInfo::exists(folder.file("U+5730U+56F3_U+5730U+56F3_Before.bmp")));
}

TEST_F(PictureTrimTest, RightAndBottomEdgesCutAtTheNewMapEdge) {
  AddPicture("Wide.bmp", 70, 0, 30, 10);   // 8 columns remain: edge at 80
  AddPicture("Tall.bmp", 0, 130, 10, 40);  // 7 rows remain: edge at 140
  TrimColumnsRight(2, &trim);
  TrimRowsBottom(1, &trim);
  ASSERT_EQ(Layer(pictures).Images.size(), 2u);
  EXPECT_EQ(Layer(pictures).Images[0].Pictures[0]->width(), 10);
  EXPECT_EQ(Layer(pictures).Images[1].Pictures[0]->height(), 10);
}

TEST_F(PictureTrimTest, ATrimOfNothingStillWritesEveryPictureOnceUnderItsName) {
  AddPicture("Whole.bmp", 0, 0, 10, 10);
  AddPicture("Cut_Before.bmp", 10, 0, 10, 10);  // cut earlier under this name: keeps its name
  TrimRowsTop(0, &trim);
  EXPECT_TRUE(QFileInfo::exists(folder.file("Cut_Whole.bmp")));
  EXPECT_TRUE(QFileInfo::exists(folder.file("Cut_Before.bmp")));
  EXPECT_FALSE(QFileInfo::exists(folder.file("Cut_Cut_Before.bmp")));
  EXPECT_EQ(MapData.Rows, 8);
}
}  // namespace
