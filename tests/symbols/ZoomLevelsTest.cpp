/*
 * Checks how the zoom code derives pitches, line end points, outlines and one extra display level
 * from the stored cell sizes. The zoom tests build a set, run SetUpZoomGeometry over its levels,
 * then call BuildScaledZoomLevel, which puts its result in the slot after the last level, so three
 * levels give display slot 3. Sheets, masks, unit sets, line widths, texts, pictures and objects
 * get their display values in that same call. The fixture clears the zoom globals before each test
 * and puts the preferences back after it.
 */
#include "DisplayLevel.h"
#include "MapViewState.h"
#include "Preferences.h"
#include "SheetPixels.h"
#include "SymbolEdits.h"
#include "SymbolTestSets.h"
#include "ZoomGeometry.h"

#include <set>

namespace {
// Reads the display slot, whose index equals LevelCount because the stored levels end at
// LevelCount - 1. Right is the last pixel inside the cell, hence the + 1.
int DisplayCellWidth(const symbol_data& set, int symbol) {
  const symbol_data_struct& s = set.Symbols[symbol];
  const int L = set.LevelCount;
  return s.Right[L] - s.Left[L] + 1;
}

// A picture layer placed at `pin` % with one picture of the given size at `at`.
layer_struct PictureLayer(int pin, QPoint at, QSize size) {
  layer_struct pictures;
  pictures.Kind = LayerImage;
  pictures.PinLevel = pin;
  map_image_struct picture;
  // Slot 0 holds the picture as placed. The build adds the display version as slot 1, however many
  // levels the terrain has.
  picture.Position = {at};
  picture.Pictures = {std::make_shared<QImage>(NewSheetImage(size.width(), size.height(), 0x123456))};
  pictures.Images = {picture};
  return pictures;
}

class ZoomLevels : public SymbolTest {
 protected:
  void SetUp() override {
    SymbolTest::SetUp();
    // ResetSymbolGlobals leaves Prefs and the zoom globals alone, so the fixture has to look after
    // them itself.
    saved_ = Prefs;
    ZoomPercent = 0;
    ZoomLevel = 0;
    DrawLevel = 0;
  }
  void TearDown() override {
    Prefs = saved_;
    SymbolTest::TearDown();
  }
  // A square terrain set of levels 20, 40, 80 with `count` symbols and its geometry.
  symbol_data& Levels20To80(int count) {
    // The set must exist first, since the geometry is worked out from its cell sizes.
    symbol_data& set = MakeTerrainSet(3, {20, 40, 80}, count);
    SetUpZoomGeometry(3);
    return set;
  }

 private:
  game_prefs_struct saved_;
};
}  // namespace

// For grid 1 a cell of 37 gives 29 and 36: four fifths of 37 is 29.6, cut to 29, and the other
// pitch is one pixel less than the cell. The trim shortens pitches on the two hex grids but leaves
// square cells at 100 by 100.
TEST_F(ZoomLevels, PitchesForEachGridType) {
  struct Case { int grid; int cell; int trim; int pitchX, pitchY; };
  for (const Case& c : {Case{1, 100, 0, 80, 99}, Case{1, 100, 1, 79, 98}, Case{2, 100, 0, 100, 79},
                        Case{2, 100, 1, 98, 79}, Case{3, 100, 0, 100, 100}, Case{3, 100, 1, 100, 100},
                        Case{1, 37, 0, 29, 36}}) {
    MakeTerrainSet(c.grid, {c.cell}, 1);
    // The trim is an input of the geometry, so it is set before the call.
    PitchTrim = uint8_t(c.trim);
    SetUpZoomGeometry(1);
    EXPECT_EQ(HexPitchX[0], c.pitchX) << c.grid << " " << c.cell << " " << c.trim;
    EXPECT_EQ(HexPitchY[0], c.pitchY) << c.grid << " " << c.cell << " " << c.trim;
    EXPECT_EQ(TerrainSymbolSets[0].CellSizes[0], c.cell);
  }
}

TEST_F(ZoomLevels, NoLevelsIsReportedAndChangesNothing) {
  MakeTerrainSet(3, {20}, 1);
  SetUpZoomGeometry(1);
  // The note has to be announced before the call that raises it. The one pitch left by the earlier
  // call shows that the refused call did not clear the arrays.
  dialogs().expectNote();
  SetUpZoomGeometry(0);
  EXPECT_EQ(dialogs().asked().back().text, QStringLiteral("QOR3: Zoom Max has not been set."));
  EXPECT_EQ(HexPitchX.size(), 1u);
}

TEST_F(ZoomLevels, VerticalHexLineEndPointsAtCell100) {
  MakeTerrainSet(1, {100}, 1);
  SetUpZoomGeometry(1);
  const int expected[12][2] = {{85, 12}, {90, 25}, {95, 37}, {95, 62}, {90, 75}, {85, 87},
                               {15, 87}, {10, 75}, {5, 62},  {5, 37},  {10, 25}, {15, 12}};
  ASSERT_EQ(LineEndpoints[0].Valid, 1);
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(LineEndpoints[0].P[k].x, expected[k][0]) << "P" << k + 1;
    EXPECT_EQ(LineEndpoints[0].P[k].y, expected[k][1]) << "P" << k + 1;
  }
}

TEST_F(ZoomLevels, SquareAndHorizontalEndPoints) {
  MakeTerrainSet(3, {20, 40, 60, 80, 100}, 1);
  SetUpZoomGeometry(5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(LineEndpoints[i].Valid, 1) << i;
  // On square cells the first point lies three quarters along the side: 75 of 100 at the last of
  // the five levels.
  EXPECT_EQ(LineEndpoints[4].P[0].x, 75);
  EXPECT_EQ(LineEndpoints[4].P[2].y, 25);
  MakeTerrainSet(2, {100}, 1);
  SetUpZoomGeometry(1);
  EXPECT_EQ(LineEndpoints[0].P[0].x, 65);  // trunc(50 + 15)
  EXPECT_EQ(LineEndpoints[0].P[0].y, 5);
  EXPECT_EQ(LineEndpoints[0].P[4].y, 90);
}

TEST_F(ZoomLevels, CellOutlines) {
  // Outlines run between pixel indexes 0 and 39 for a cell of 40. The top edge is inset by a fifth
  // of the cell on both sides: it starts at 8 and ends at 39 - 8 = 31.
  BuildHexOutline(40, 1);
  ASSERT_EQ(HexOutline.Count, 6);
  const outline_segment top = HexOutline.Segments[0];
  EXPECT_EQ((std::array<int, 4>{top.x1, top.y1, top.x2, top.y2}), (std::array<int, 4>{8, 0, 31, 0}));
  const outline_segment lowerRight = HexOutline.Segments[3];
  EXPECT_EQ((std::array<int, 4>{lowerRight.x1, lowerRight.y1, lowerRight.x2, lowerRight.y2}),
            (std::array<int, 4>{31, 39, 39, 20}));
  // An even and an odd cell pin down the rounding of the middle: 9 / 2 gives 4 and 10 / 2 gives 5,
  // so the last pixel index is halved, not the cell size.
  BuildHexOutline(10, 2);
  EXPECT_EQ(HexOutline.Segments[3].x1, 4);
  BuildHexOutline(11, 2);
  EXPECT_EQ(HexOutline.Segments[3].x1, 5);
  BuildHexOutline(40, 3);
  EXPECT_EQ(HexOutline.Count, 4);
  // A cell of no size yields an empty outline instead of segments with negative ends.
  BuildHexOutline(0, 1);
  EXPECT_EQ(HexOutline.Count, 0);
}

TEST_F(ZoomLevels, GridOverlayImagesAndStamp) {
  MakeTerrainSet(1, {40}, 1);
  SetUpZoomGeometry(1);
  BuildGridOverlayImages(1);
  const QImage& shape = GridOverlayImages[0];
  ASSERT_EQ(shape.size(), QSize(40, 40));
  // The mask drops the alpha byte before comparing. White marks the hex and black the corners
  // outside it; (0, 0) is outside because the top edge only starts at x = 8.
  EXPECT_EQ(shape.pixel(20, 20) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(shape.pixel(0, 0) & 0xFFFFFF, 0u);
  EXPECT_EQ(shape.pixel(0, 20) & 0xFFFFFF, 0xFFFFFFu);  // the outline is part of the shape

  // The colour argument keeps red in its low byte while a pixel has red in the high one, so
  // 0x0000FF is read back as 0xFF0000.
  BuildGridOverlayStamp(0, 0x0000FF);
  const QImage& stamp = GridOverlayImage;
  ASSERT_EQ(stamp.size(), QSize(40, 40));
  EXPECT_EQ(stamp.pixel(8, 0) & 0xFFFFFF, 0xFF0000u);   // top edge starts at (8, 0) in red
  EXPECT_EQ(stamp.pixel(31, 0) & 0xFFFFFF, 0u);         // its end point is left out
  EXPECT_EQ(stamp.pixel(30, 0) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(stamp.pixel(20, 39) & 0xFFFFFF, 0u);        // the bottom is the neighbour's
  EXPECT_EQ(stamp.pixel(20, 20) & 0xFFFFFF, 0u);

  // A square fills its whole cell, so even the corner pixels are white.
  MakeTerrainSet(3, {30}, 1);
  SetUpZoomGeometry(1);
  BuildGridOverlayImages(1);
  for (QPoint p : {QPoint(0, 0), QPoint(29, 29), QPoint(15, 15)})
    EXPECT_EQ(GridOverlayImages[0].pixel(p) & 0xFFFFFF, 0xFFFFFFu);
}

// The wanted size is the percentage of the largest cell, cut down to a multiple of 5: 35 % of 80
// is 28, giving 25, and 59 % is 47.2, giving 45. The source is the smallest level at least that
// large, so 25 comes from 40 and 45 from 80; above 80 the largest level has to serve.
TEST_F(ZoomLevels, DisplayCellSizesForZooms) {
  struct Case { int percent; int cell; int source; };
  symbol_data& set = Levels20To80(3);
  for (const Case& c : {Case{25, 20, 0}, Case{50, 40, 1}, Case{100, 80, 2}, Case{150, 120, 2},
                        Case{400, 320, 2}, Case{35, 25, 1}, Case{59, 45, 2}, Case{10, 5, 0}}) {
    BuildScaledZoomLevel(c.percent, -1);
    EXPECT_EQ(DisplayCellWidth(set, 0), c.cell) << c.percent;
    EXPECT_EQ(set.CellSizes[3], c.cell) << c.percent;
    EXPECT_EQ(ZoomLevel, c.source) << c.percent;
    EXPECT_EQ(ZoomPercent, c.percent);
    EXPECT_EQ(DrawLevel, 3);
    EXPECT_EQ(HexPitchX[3], c.cell) << c.percent;
    // The display sheet keeps the source's grid of cells.
    EXPECT_EQ(set.LevelImages[3].Sheet.width(), c.cell * 3) << c.percent;
    // Drawing needs a mask value for each display pixel, so the mask must be resized along with
    // the sheet.
    EXPECT_EQ(LevelMask(set.LevelImages[3]).size(), set.LevelImages[3].Sheet.size());
  }
}

// Three levels and one display slot make 4 entries in each array, however often the build runs.
// LevelCount stays at 3: were the display slot counted, the next build would treat it as a source
// and append another.
TEST_F(ZoomLevels, BuildingTwiceKeepsOneDisplaySlot) {
  symbol_data& set = Levels20To80(2);
  LineDefinitions.resize(1);
  LineDefinitions[0].Widths = {1, 2, 4};
  BuildScaledZoomLevel(100, -1);
  BuildScaledZoomLevel(35, -1);
  BuildScaledZoomLevel(35, -1);
  EXPECT_EQ(set.LevelImages.size(), 4u);
  EXPECT_EQ(set.CellSizes.size(), 4u);
  EXPECT_EQ(set.Symbols[1].Left.size(), 4u);
  EXPECT_EQ(HexPitchX.size(), 4u);
  EXPECT_EQ(GridOverlayImages.size(), 4u);
  EXPECT_EQ(LineDefinitions[0].Widths.size(), 4u);
  EXPECT_EQ(set.LevelCount, 3);
}

TEST_F(ZoomLevels, ReferenceLevelAsksForThatLevel) {
  symbol_data& set = Levels20To80(2);
  // With reference level 0 the 100 % refers to the 20 px cell instead of the largest. The size
  // matches a stored level, so the display cell must equal its source pixel for pixel.
  BuildScaledZoomLevel(100, 0);
  EXPECT_EQ(ZoomLevel, 0);
  EXPECT_EQ(DisplayCellWidth(set, 0), 20);
  EXPECT_EQ(CellPicture(set, 1, 3), CellPicture(set, 1, 0));
}

TEST_F(ZoomLevels, SymbolCellsLandOnTheGridOfDisplayCells) {
  symbol_data& set = Levels20To80(0);
  for (int i = 0; i < 53; ++i) AddSymbol(1, QStringLiteral("s"), {}, {}, false);
  // Symbol 52 is in the third column of the second row.
  BuildScaledZoomLevel(35, -1);
  // A row holds 50 cells, so symbol 52 sits at column 2, row 1. 35 % gives cells of 25: left 50,
  // top 25 and last column 74.
  const symbol_data_struct& s = set.Symbols[52];
  EXPECT_EQ(s.Left[3], 2 * 25);
  EXPECT_EQ(s.Top[3], 1 * 25);
  EXPECT_EQ(s.Right[3], 2 * 25 + 24);
}

TEST_F(ZoomLevels, ScalingNeverBlendsColoursAndBlackStaysExact) {
  symbol_data& set = Levels20To80(3);
  // Stripes of pure black and near-black, the colours a blending scaler would mix.
  QImage& sheet = set.LevelImages[2].Sheet;
  for (int y = 0; y < sheet.height(); ++y)
    for (int x = 0; x < sheet.width(); ++x)
      sheet.setPixel(x, y, (x + y) % 3 == 0 ? qRgb(0, 0, 0) : (x % 2 ? qRgb(0, 0, 1) : qRgb(250, 10, 10)));
  // Collecting the colours from the sheet itself lets the test accept whichever source pixel the
  // scaler picks, but no mixed colour.
  std::set<QRgb> source;
  for (int y = 0; y < sheet.height(); ++y)
    for (int x = 0; x < sheet.width(); ++x) source.insert(sheet.pixel(x, y) & 0xFFFFFF);
  // All three zooms exceed the largest level, so they read the striped sheet: 133 % of 80 is
  // 106.4, giving a cell of 105, which does not divide evenly.
  for (int percent : {150, 133, 400}) {
    BuildScaledZoomLevel(percent, -1);
    ASSERT_EQ(ZoomLevel, 2);
    const QImage& display = set.LevelImages[3].Sheet;
    const QImage& mask = LevelMask(set.LevelImages[3]);
    int black = 0;
    for (int y = 0; y < display.height(); ++y)
      for (int x = 0; x < display.width(); ++x) {
        const QRgb p = display.pixel(x, y) & 0xFFFFFF;
        ASSERT_TRUE(source.count(p)) << percent << ": " << std::hex << p;
        ASSERT_EQ(mask.constScanLine(y)[x], p == 0 ? 255 : 0);
        black += p == 0;
      }
    // Without a black pixel in the result, the check for mask value 255 would never have been put
    // to use.
    EXPECT_GT(black, 0);
  }
}

TEST_F(ZoomLevels, MapDataIsScaledToTheDisplayLevel) {
  Levels20To80(1);
  LineDefinitions.resize(1);
  LineDefinitions[0].Widths = {1, 2, 4};
  layer_struct text;
  text.Kind = LayerText;
  text.Texts.resize(1);
  text_struct item;
  item.Sizes = {6, 8, 10};
  item.Positions = {1, 2, 3};
  text.Texts[0] = {item};
  const layer_struct pictures = PictureLayer(100, QPoint(10, 20), QSize(30, 10));
  layer_struct objects;
  objects.Kind = LayerObjects;
  vectortype_struct object;
  object.Kind = ObjectText;
  // Objects carry two values, the placed one and a display slot, here already present and filled
  // with 0. Texts and line widths have one value per level and gain a fourth.
  object.X1 = {10, 0}; object.Y1 = {11, 0}; object.X2 = {12, 0}; object.Y2 = {13, 0};
  object.PenWidth = {3, 0};
  object.FontSize = {9, 0};
  objects.Objects = {object};
  MapLayers = {text, pictures, objects};
  LayerDrawOrder = {0, 1, 2};

  BuildScaledZoomLevel(150, -1);  // 120 px from the 80 px level: factor 1.5

  EXPECT_EQ(LineDefinitions[0].Widths, (DynamicArray<int32_t>{1, 2, 4, 6}));
  const text_struct& t = MapLayers[0].Texts[0][0];
  // Text sizes are scaled from the source level, 10 x 1.5 = 15, while the position entry is
  // carried over as 3.
  EXPECT_EQ(t.Sizes, (DynamicArray<int32_t>{6, 8, 10, 15}));
  EXPECT_EQ(t.Positions, (DynamicArray<int32_t>{1, 2, 3, 3}));
  const map_image_struct& p = MapLayers[1].Images[0];
  ASSERT_EQ(p.Pictures.size(), 2u);
  EXPECT_EQ(p.Pictures[1]->size(), QSize(45, 15));
  EXPECT_EQ(p.Position[1], QPoint(15, 30));
  const vectortype_struct& o = MapLayers[2].Objects[0];
  EXPECT_EQ(o.X1[1], 15);
  // Halves are rounded up, not cut: 13 x 1.5 = 19.5 gives 20, pen width 4.5 gives 5 and font size
  // 13.5 gives 14.
  EXPECT_EQ(o.Y2[1], 20);
  EXPECT_EQ(o.PenWidth[1], 5);
  EXPECT_EQ(o.FontSize[1], 14);

  // A snapped build copies the values through unchanged.
  BuildScaledZoomLevel(50, -1);
  // 50 % is the 40 px level, so slot 3 now repeats entry 1 and the values of the previous build
  // are overwritten.
  EXPECT_EQ(LineDefinitions[0].Widths, (DynamicArray<int32_t>{1, 2, 4, 2}));
  EXPECT_EQ(MapLayers[0].Texts[0][0].Sizes[3], 8);
}

TEST_F(ZoomLevels, PicturesFollowTheDisplayCellAtEveryZoom) {
  MakeTerrainSet(3, {50, 70, 100}, 1);
  SetUpZoomGeometry(3);
  MapLayers = {PictureLayer(100, QPoint(640, 500), QSize(120, 120))};
  LayerDrawOrder = {0};
  struct Case {
    int percent, referenceLevel;
    QPoint at;
    int side;
  };
  // 70 % and 50 % snap to the 70 and 50 px levels; 35 % is made from the 50 px level; the
  // reference level asks for the 50 px level itself.
  for (const Case& c : {Case{100, -1, {640, 500}, 120}, Case{70, -1, {448, 350}, 84},
                        Case{50, -1, {320, 250}, 60}, Case{35, -1, {224, 175}, 42},
                        Case{100, 0, {320, 250}, 60}}) {
    // The builds follow one another on the same layer, so each must start from the placed picture
    // in slot 0. At 35 % that gives 640 x 0.35 = 224 and 120 x 0.35 = 42; starting from the last
    // display picture would shrink it again and again.
    BuildScaledZoomLevel(c.percent, c.referenceLevel);
    const map_image_struct& p = MapLayers[0].Images[0];
    EXPECT_EQ(p.Position[1], c.at) << c.percent << " " << c.referenceLevel;
    EXPECT_EQ(p.Pictures[1]->size(), QSize(c.side, c.side)) << c.percent << " " << c.referenceLevel;
  }
}

TEST_F(ZoomLevels, PictureLayerWithoutPlacingLevelCountsAsFullSize) {
  Levels20To80(1);
  MapLayers = {PictureLayer(-1, QPoint(4, 4), QSize(8, 8))};
  LayerDrawOrder = {0};
  BuildScaledZoomLevel(150, -1);
  // A pin of -1 is treated like 100, so 8 x 1.5 = 12.
  EXPECT_EQ(MapLayers[0].Images[0].Pictures[1]->size(), QSize(12, 12));
}

TEST_F(ZoomLevels, PictureWithADisplayPictureButOnePositionGetsItsDisplayPosition) {
  Levels20To80(1);
  layer_struct pictures = PictureLayer(100, QPoint(10, 20), QSize(30, 10));
  // The picture list now has two entries and the position list one, so the build must check the
  // length of each list by itself.
  pictures.Images[0].Pictures.push_back(nullptr);
  MapLayers = {pictures};
  LayerDrawOrder = {0};
  BuildScaledZoomLevel(150, -1);
  const map_image_struct& p = MapLayers[0].Images[0];
  ASSERT_EQ(p.Position.size(), 2u);
  EXPECT_EQ(p.Position[1], QPoint(15, 30));
  EXPECT_EQ(p.Pictures[1]->size(), QSize(45, 15));
}

// Units of kind 2 use unitScalePct and cards of kind 3 use cardScalePct. The larger side of a cell
// decides the factor: 50 x 23 / 49 is cut to 23 and 40 x 23 / 49 to 18, while a card's height of
// 60 x 39 / 59 becomes 39.
TEST_F(ZoomLevels, UnitSetsScaleToAShareOfTheTerrainCell) {
  Levels20To80(1);
  Prefs.unitScaling = 1;
  Prefs.unitScalePct = 60;
  Prefs.cardScalePct = 100;
  MakeUnitSet({25, 50}, {20, 40}, 2).UnitSetKind = 2;  // extents 49 x 39 at level 1
  MakeUnitSet({20, 40}, {30, 60}, 1).UnitSetKind = 3;
  // Taken only now: adding the second set may move the first.
  const symbol_data& units = UnitSymbolSets[UnitSymbolSets.size() - 2];
  const symbol_data& cards = UnitSymbolSets.back();
  CurrentUnitSet = 1;
  BuildScaledZoomLevel(50, -1);  // terrain display cell 40: E = 39
  // U = trunc(39 x 0.6) = 23, G = 23 / 49.
  const symbol_data_struct& u = units.Symbols[1];
  EXPECT_EQ(u.Left[2], int(50 * 23.0 / 49));
  EXPECT_EQ(u.Right[2] - u.Left[2] + 1, int(50 * 23.0 / 49));
  EXPECT_EQ(u.Bottom[2] - u.Top[2] + 1, int(40 * 23.0 / 49));
  // Cards: U = 39, extents 39 x 59 -> G = 39 / 59.
  const symbol_data_struct& c = cards.Symbols[0];
  EXPECT_EQ(c.Bottom[2] - c.Top[2] + 1, int(60 * 39.0 / 59));
  // The build scales both sets but must leave the user's current one selected.
  EXPECT_EQ(CurrentUnitSet, 1);
  EXPECT_EQ(units.LevelImages.size(), 3u);
  EXPECT_EQ(LevelMask(UnitSymbolSets[UnitSymbolSets.size() - 2].LevelImages[2]).size(), units.LevelImages[2].Sheet.size());
}

TEST_F(ZoomLevels, UnitSetsFollowTheTerrainWhenUnitScalingIsOff) {
  Levels20To80(1);
  Prefs.unitScaling = 0;
  symbol_data& units = MakeUnitSet({10, 20, 40}, {10, 20, 40}, 2);
  units.UnitSetKind = 2;
  BuildScaledZoomLevel(50, -1);  // snapped onto terrain level 1
  // With scaling off the units use the level of the same index as the terrain, so slot 3 is an
  // exact copy of level 1.
  EXPECT_EQ(CellPicture(units, 1, 3), CellPicture(units, 1, 1));
}

TEST_F(ZoomLevels, UnitSetWithoutSymbolsIsPassedOver) {
  Levels20To80(1);
  Prefs.unitScaling = 1;
  Prefs.unitScalePct = 60;
  // A set whose symbols were all deleted keeps its sheet but has no cell to scale units to:
  // its display sheet takes the terrain's factor, a display cell of 25 for the largest 80.
  symbol_data& empty = MakeUnitSet({16}, {16}, 1);
  empty.Symbols = DynamicArray<symbol_data_struct>();  // its storage goes too
  const QSize sheet = empty.LevelImages[0].Sheet.size();
  ASSERT_FALSE(sheet.isEmpty());
  BuildScaledZoomLevel(35, -1);
  ASSERT_EQ(DisplayCellWidth(TerrainSymbolSets[0], 0), 25);
  ASSERT_EQ(empty.LevelImages.size(), 2u);
  // Multiplying before dividing matters in whole numbers, as 25 / 80 alone would be 0.
  EXPECT_EQ(empty.LevelImages[1].Sheet.size(), QSize(sheet.width() * 25 / 80, sheet.height() * 25 / 80));
}

TEST_F(ZoomLevels, LevelsBySizeAndTheMapsGridColour) {
  MakeTerrainSet(3, {60, 20, 40}, 1);
  DynamicArray<int> levels;
  ListLevelsBySize(1, 0, levels);
  EXPECT_EQ(levels, (DynamicArray<int>{1, 2, 0}));
  MakeUnitSet({30, 10}, {30, 10}, 1);
  ListLevelsBySize(2, 0, levels);
  EXPECT_EQ(levels, (DynamicArray<int>{0, 1}));
  // The set index plays no part for terrain, so 7 still finds three levels; for units it names a
  // set that does not exist and the count is 0.
  EXPECT_EQ(GetZoomLevelCount(1, 7), 3);
  EXPECT_EQ(GetZoomLevelCount(2, 7), 0);
  int h = 0, w = 0;
  GetTerrainCellSize(2, h, w);
  EXPECT_EQ(w, 40);
  // Level 5 is past the end and is answered with -1 instead of a size.
  GetTerrainCellSize(5, h, w);
  EXPECT_EQ(w, -1);

  EXPECT_EQ(MapGridColour(), 0x808080);  // no grid layer: grey, and none is made
  EXPECT_TRUE(MapLayers.empty());
  layer_struct grid;
  grid.Kind = LayerGrid;
  grid.GridColour = 0x00FF00;
  MapLayers = {grid};
  EXPECT_EQ(MapGridColour(), 0x00FF00);
}
