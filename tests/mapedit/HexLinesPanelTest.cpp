// The hex line and hex side panel in the real main window, on a small map of each grid type:
// the Ln and Sd buttons and the HexLines / HexSides menu items start their modes, line
// definitions are made, edited, reordered and deleted through the panel, and hex lines and
// sides are drawn and erased by mouse with the bits the map model stores, each change one
// undo step.
#include "Edition.h"
#include "HexGeometry.h"
#include "HexLinesSides.h"
#include "LayerAccess.h"
#include "LineTextPanelsInstall.h"
#include "MainState.h"
#include "MapFile.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "MapRenderer.h"
#include "MouseEditFixture.h"
#include "TDsnPnl_Lines.h"
#include "TerrainSetLink.h"
#include "ThreeLevelSet.h"
#include "ZoomGeometry.h"
#include "ui_TDsnPnl_Lines.h"
#include "ui_TMainForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

namespace {
const QStringList Names = {QStringLiteral("Clear"), QStringLiteral("Woods")};
constexpr int Columns = 8;
constexpr int Rows = 6;
constexpr TColor Red = 0x0000FF;  // colour values are stored blue-green-red

class HexLinesPanel : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    f = std::make_unique<MouseEditFixture>(GetParam(), Columns, Rows, Names);
    savedEdition = Edition;
  }
  void TearDown() override {
    Edition = savedEdition;
    f.reset();
    LineDefinitions.clear();
    MapKind = 1;
  }
  Ui::TDsnPnl_Lines* panel() { return DsnPnl_Lines->form(); }
  QString undoCaption() { return f->ui()->UnDoIt->toolTip(); }
  void undo() { f->ui()->UnDoIt->click(); }
  // Lines with the Ln button and `count` new definitions.
  void startLines(int count) {
    f->ui()->Quick_Lines->click();
    for (int i = 0; i < count; ++i) panel()->NewBtn->click();
  }
  layer_struct& active() { return MapLayers[size_t(ActiveLayer)]; }
  // The bits the map model gives a line from `a` to its neighbour `b`, for a's and b's entries.
  void expectedBits(int a, int b, hxline_struct& inA, hxline_struct& inB, uint8_t type) {
    int position = -1;
    ASSERT_TRUE(FindNeighbourPosition(a, b, position));
    uint8_t b1, b2, n1, n2;
    GetHexLineBits(TerrainGridType(), TerrainHexFlag(), position, b1, b2, n1, n2);
    inA = {type, b1, b2};
    inB = {type, n1, n2};
    ASSERT_NE(b1 + b2 + n1 + n2, 0);
  }
  // Whether a pixel of the colour lies within `radius` of the point of the window's picture.
  bool colourNear(QPoint at, TColor colour, int radius = 3) {
    const QRgb want = TColorToRgb(colour) & 0xFFFFFF;
    for (int y = at.y() - radius; y <= at.y() + radius; ++y)
      for (int x = at.x() - radius; x <= at.x() + radius; ++x)
        if (ViewImage.rect().contains(x, y) && (ViewImage.pixel(x, y) & 0xFFFFFF) == want) return true;
    return false;
  }
  // A point on the side that the owner hex keeps with `bit` (as the hover pick finds it).
  QPoint sidePoint(int hex) {
    int x0 = 0, y0 = 0;
    HexToBufferPixel(hex, false, x0, y0);
    return GetParam() == 2 ? QPoint(x0 + 8, y0 + 2) : QPoint(x0 + 2, y0 + 8);
  }
  int sideBit() const { return GetParam() == 1 ? SideVertNW : GetParam() == 2 ? SideHorzNW : SideSquareW; }
  void clickAt(QPoint at) {
    QTest::mouseMove(f->map(), at);
    QTest::mouseClick(f->map(), Qt::LeftButton, {}, at);
  }

  std::unique_ptr<MouseEditFixture> f;
  int savedEdition = 0;
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(GridTypes, HexLinesPanel, ::testing::Values(1, 2, 3), GridTypeTestName);

TEST_P(HexLinesPanel, ButtonsAndMenuItemsStartTheLineAndSideModes) {
  f->ui()->Quick_Lines->click();
  EXPECT_EQ(DesignMode, 7);
  EXPECT_TRUE(DsnPnl_Lines->isVisible());
  EXPECT_EQ(DsnPnl_Lines->parentWidget(), f->ui()->DockPanel);
  ASSERT_NE(LayerAt(ActiveLayer), nullptr);
  EXPECT_EQ(active().Kind, LayerHexLines);
  EXPECT_EQ(panel()->lblHotLayer->text(), QStringLiteral("Layer: Hex Lines"));
  EXPECT_EQ(panel()->DsnLbl->text(), QStringLiteral("Design: Lines"));
  // No definitions yet: the status names none.
  EXPECT_EQ(f->form().StatusText(), QStringLiteral(" Hex Lines: Select Source Hex for ?"));
  f->ui()->Quick_Sides->click();
  EXPECT_EQ(DesignMode, 8);
  EXPECT_EQ(active().Kind, LayerHexSides);
  EXPECT_EQ(panel()->DsnLbl->text(), QStringLiteral("Design: Sides"));
  EXPECT_EQ(f->form().StatusText(), QStringLiteral(" Hex Sides: Select Hex to Add/Modify HexSides ?"));
  f->ui()->Quick_XMode->click();
  f->ui()->MM_PlaceHexLines->trigger();
  EXPECT_EQ(DesignMode, 7);
  f->ui()->MM_PlaceHexSides->trigger();
  EXPECT_EQ(DesignMode, 8);
  EXPECT_TRUE(f->ui()->MM_PlaceHexLines->isEnabled());
  EXPECT_TRUE(f->ui()->Quick_Sides->isEnabled());
}

TEST_P(HexLinesPanel, DefinitionsAreMadeNamedStyledColouredAndSizedAsUndoSteps) {
  startLines(2);
  ASSERT_EQ(LineDefinitions.size(), 2u);
  EXPECT_EQ(LineDefinitions[0].Name, QByteArray("Line 2"));
  EXPECT_EQ(LineDefinitions[1].Name, QByteArray("Line 3"));
  EXPECT_EQ(CurrentLineType, 1);
  EXPECT_EQ(panel()->LinLst->currentRow(), 1);
  EXPECT_EQ(undoCaption(), QStringLiteral("New Line Definition"));
  EXPECT_EQ(MapChanged, 1);
  const QByteArray twoDefinitions = f->savedBytes();
  const size_t steps = MapData.UndoList.size();

  // Typing a name is one undo step, however many keys.
  panel()->LNam->selectAll();
  QTest::keyClicks(panel()->LNam, QStringLiteral("Road"));
  EXPECT_EQ(LineDefinitions[1].Name, QByteArray("Road"));
  EXPECT_EQ(panel()->LinLst->item(1)->text(), QStringLiteral("Road"));
  EXPECT_EQ(MapData.UndoList.size(), steps + 1);
  EXPECT_EQ(undoCaption(), QStringLiteral("Line Definition Change"));

  panel()->LinCombo->setCurrentIndex(3);
  EXPECT_EQ(LineDefinitions[1].PenStyle, LinePenDashed);
  f->dialogs().answerColor(Red);
  panel()->imgLnClr->click();
  EXPECT_EQ(LineDefinitions[1].Colour, Red);
  f->dialogs().answerColor(std::nullopt);  // a cancelled colour box changes nothing
  panel()->imgLnClr->click();
  EXPECT_EQ(LineDefinitions[1].Colour, Red);

  // The width arrows step the edited level (the current zoom level) and the drawn width.
  const int level = DsnPnl_Lines->EditedLevel();
  ASSERT_EQ(level, ZoomLevel);
  const int width = LineDefinitions[1].Widths[level];
  panel()->LnSzeUD->stepUp();
  panel()->LnSzeUD->stepUp();
  panel()->LnSzeUD->stepDown();
  EXPECT_EQ(LineDefinitions[1].Widths[level], width + 1);
  EXPECT_EQ(LineDefinitions[1].Widths[DrawLevel], width + 1);
  EXPECT_EQ(panel()->LinGrd->item(1, level)->text(), QString::number(width + 1));
  EXPECT_EQ(MapData.UndoList.size(), steps + 4);  // name, style, colour, width

  for (int i = 0; i < 4; ++i) undo();
  EXPECT_EQ(LineDefinitions[1].Name, QByteArray("Line 3"));
  EXPECT_EQ(panel()->LinLst->item(1)->text(), QStringLiteral("Line 3"));
  EXPECT_EQ(LineDefinitions[1].PenStyle, LinePenSolid);
  EXPECT_EQ(f->firstDifference(f->savedBytes(), twoDefinitions), -1);
}

TEST_P(HexLinesPanel, LinesAreDrawnFromHexToHexWithTheModelsBitsAndErased) {
  startLines(1);
  LineDefinitions[0].Colour = Red;
  LineDefinitions[0].Widths = {3, 3};
  MapChanged = 0;
  const QByteArray before = f->savedBytes();
  const int a = Columns + 2;
  const int b = a + 1;        // the neighbour to the right
  const int c = b + Columns;  // below that one
  f->click(a);
  EXPECT_EQ(LineClickStage, 2);
  EXPECT_TRUE(f->form().StatusText().startsWith(QStringLiteral(" Hex Lines: Select connecting Hex for ")));
  EXPECT_EQ(MapData.MarkedHexes.size() > 0 ? MapData.MarkedHexes[0] : -1, a);
  EXPECT_EQ(MapChanged, 0);  // choosing the source changes nothing
  f->click(b);
  f->click(c);
  hxline_struct ab, ba, bc, cb;
  expectedBits(a, b, ab, ba, 0);
  expectedBits(b, c, bc, cb, 0);
  EXPECT_EQ(active().HexLines[a], map_hexline_type_struct({ab}));
  EXPECT_EQ(active().HexLines[b], map_hexline_type_struct({ba, bc}));
  EXPECT_EQ(active().HexLines[c], map_hexline_type_struct({cb}));
  EXPECT_EQ(undoCaption(), QStringLiteral("Map lines change"));
  EXPECT_EQ(MapChanged, 1);
  // The line is drawn: its colour lies halfway between the two centres.
  EXPECT_TRUE(colourNear((f->centreOf(a) + f->centreOf(b)) / 2, Red));
  // A click on a hex that is no neighbour draws nothing but moves the source there.
  const size_t steps = MapData.UndoList.size();
  const int far = Columns * (Rows - 1) + Columns - 1;
  f->click(far);
  EXPECT_TRUE(active().HexLines[far].empty());
  EXPECT_EQ(MapData.UndoList.size(), steps);
  EXPECT_EQ(StagedHexLine[0].Hex, far);

  // Erase takes the lines of the clicked hex.
  panel()->EraseCB->setChecked(true);
  f->click(a);
  EXPECT_TRUE(active().HexLines[a].empty());
  EXPECT_EQ(undoCaption(), QStringLiteral("Map lines change"));
  EXPECT_FALSE(colourNear(f->centreOf(a), Red, 1));
  undo();
  EXPECT_EQ(active().HexLines[a], map_hexline_type_struct({ab}));
  undo();
  undo();
  EXPECT_EQ(f->firstDifference(f->savedBytes(), before), -1);
}

TEST_P(HexLinesPanel, SidesAreToggledAtThePointerAndErased) {
  f->ui()->Quick_Sides->click();
  panel()->NewBtn->click();
  panel()->NewBtn->click();
  LineDefinitions[1].Colour = Red;
  const QByteArray before = f->savedBytes();
  const int hex = Columns + 2;
  const QPoint at = sidePoint(hex);
  // Moving over the side shows it inverted and keeps it for the press.
  const QImage plain = ViewImage.copy();
  QTest::mouseMove(f->map(), at);
  EXPECT_EQ(HoverSideHex, hex);
  EXPECT_EQ(HoverSideBit, sideBit());
  EXPECT_NE(ViewImage, plain);
  QTest::mouseClick(f->map(), Qt::LeftButton, {}, at);
  EXPECT_EQ(active().HexSides[hex], map_hexside_type_struct({{1, uint8_t(sideBit())}}));
  EXPECT_EQ(undoCaption(), QStringLiteral("Map side lines change"));
  EXPECT_EQ(MapChanged, 1);
  // A side of another type on the same edge goes beside it; the same type again takes it off.
  panel()->LinLst->setCurrentRow(0);
  EXPECT_EQ(CurrentLineType, 0);
  clickAt(at + QPoint(1, 1));
  EXPECT_EQ(active().HexSides[hex].size(), 2u);
  clickAt(at);
  EXPECT_EQ(active().HexSides[hex], map_hexside_type_struct({{1, uint8_t(sideBit())}}));
  // Erase removes every side on the edge.
  panel()->EraseCB->setChecked(true);
  clickAt(at);
  EXPECT_TRUE(active().HexSides[hex].empty());
  const size_t steps = MapData.UndoList.size();
  clickAt(at);  // nothing left to erase: no undo step
  EXPECT_EQ(MapData.UndoList.size(), steps);
  for (int i = 0; i < 4; ++i) undo();
  EXPECT_EQ(f->firstDifference(f->savedBytes(), before), -1);
}

TEST_P(HexLinesPanel, ReorderAndDeleteRenumberTheLinesAndSidesOnTheMap) {
  Edition = 1;
  startLines(3);
  const TColor colours[] = {Red, 0x00FF00, 0xFF0000};
  for (int type = 0; type < 3; ++type) {
    LineDefinitions[type].Colour = colours[type];
    LineDefinitions[type].Widths = {2 * type + 1, 2 * type + 1};
  }
  // A line of type t from the hex in column 2 of row t + 1 to its right-hand neighbour, and a
  // side of type 2 on the first of them.
  auto from = [](int type) { return (type + 1) * Columns + 2; };
  for (int type = 0; type < 3; ++type) {
    panel()->LinLst->setCurrentRow(type);
    ASSERT_EQ(CurrentLineType, type);
    f->click(from(type));
    f->click(from(type) + 1);
  }
  const int sideLayer = AllocHexSideLayer();
  LayerDrawOrder.push_back(sideLayer);
  MapLayers[sideLayer].HexSides[from(0)].push_back({2, uint8_t(sideBit())});
  const int lineLayer = ActiveLayer;
  auto types = [&](int hex) {
    DynamicArray<int> list;
    for (const hxline_struct& e : MapLayers[lineLayer].HexLines[hex]) list.push_back(e.Type);
    return list;
  };
  for (int type = 0; type < 3; ++type) ASSERT_EQ(types(from(type)), DynamicArray<int>({type}));
  f->form().RedrawMap();
  const QImage drawn = ViewImage.copy();

  // Moving definition 2 up: the lines keep their definitions, the drawing is unchanged, and
  // the moved definition stays selected as the current line type.
  panel()->LinLst->setCurrentRow(2);
  panel()->MoveUp->click();
  EXPECT_EQ(LineDefinitions[1].Name, QByteArray("Line 4"));
  EXPECT_EQ(LineDefinitions[2].Name, QByteArray("Line 3"));
  EXPECT_EQ(types(from(1)), DynamicArray<int>({2}));
  EXPECT_EQ(types(from(2)), DynamicArray<int>({1}));
  EXPECT_EQ(types(from(2) + 1), DynamicArray<int>({1}));
  EXPECT_EQ(MapLayers[sideLayer].HexSides[from(0)][0].Type, 1);
  EXPECT_EQ(panel()->LinLst->currentRow(), 1);
  EXPECT_EQ(CurrentLineType, 1);
  EXPECT_EQ(LineClickStage, 1);
  EXPECT_EQ(ViewImage, drawn);
  EXPECT_EQ(undoCaption(), QStringLiteral("Move Line Definition"));
  // The first up and the last down do nothing.
  const size_t steps = MapData.UndoList.size();
  panel()->LinLst->setCurrentRow(0);
  panel()->MoveUp->click();
  panel()->LinLst->setCurrentRow(2);
  panel()->MoveDown->click();
  EXPECT_EQ(MapData.UndoList.size(), steps);
  EXPECT_EQ(types(from(1)), DynamicArray<int>({2}));

  // Deleting asks; Cancel keeps everything.
  panel()->LinLst->setCurrentRow(1);  // "Line 4", drawn as type 1
  ASSERT_TRUE(panel()->DelLine->isVisible());
  f->dialogs().answerButton(2);
  panel()->DelLine->click();
  EXPECT_EQ(LineDefinitions.size(), 3u);
  ASSERT_FALSE(f->dialogs().asked().empty());
  EXPECT_TRUE(f->dialogs().asked().back().text.startsWith(QStringLiteral("Are you sure you want to delete: Line 4?")));
  f->dialogs().answerButton(1);
  panel()->DelLine->click();
  ASSERT_EQ(LineDefinitions.size(), 2u);
  EXPECT_EQ(LineDefinitions[1].Name, QByteArray("Line 3"));
  EXPECT_EQ(types(from(0)), DynamicArray<int>({0}));
  EXPECT_EQ(types(from(1)), DynamicArray<int>({1}));
  EXPECT_EQ(types(from(1) + 1), DynamicArray<int>({1}));
  EXPECT_TRUE(types(from(2)).empty());
  EXPECT_TRUE(types(from(2) + 1).empty());
  EXPECT_TRUE(MapLayers[sideLayer].HexSides[from(0)].empty());
  EXPECT_EQ(panel()->LinLst->currentRow(), 0);
  EXPECT_EQ(CurrentLineType, 0);
  EXPECT_EQ(undoCaption(), QStringLiteral("Delete Line Definition"));
  undo();
  EXPECT_EQ(LineDefinitions.size(), 3u);
  EXPECT_EQ(panel()->LinLst->count(), 3);
  EXPECT_EQ(types(from(2)), DynamicArray<int>({1}));
}

TEST_P(HexLinesPanel, TilesLetDefinitionsBeChosenNotChangedAndTheVantrelEditionHasNoDelete) {
  Edition = 2;
  startLines(2);
  EXPECT_FALSE(panel()->DelLine->isVisibleTo(DsnPnl_Lines));
  MapKind = 3;
  f->ui()->Quick_Lines->click();
  EXPECT_FALSE(panel()->NewBtn->isEnabled());
  EXPECT_FALSE(panel()->grpName->isEnabled());
  EXPECT_FALSE(panel()->grpColour->isEnabled());
  EXPECT_FALSE(panel()->grpWidth->isEnabled());
  panel()->LinLst->setCurrentRow(1);
  EXPECT_EQ(CurrentLineType, 1);
}

TEST_P(HexLinesPanel, SavedMapReadsBackWithTheSameDefinitionsLinesAndSides) {
  startLines(2);
  panel()->LNam->selectAll();
  QTest::keyClicks(panel()->LNam, QStringLiteral("River"));
  panel()->LinCombo->setCurrentIndex(2);
  const int a = Columns + 2;
  f->click(a);
  f->click(a + 1);
  f->ui()->Quick_Sides->click();
  clickAt(sidePoint(a));
  const auto definitions = LineDefinitions;
  const auto layers = MapLayers;
  const QString path = QDir(QFileInfo(MapPath).absolutePath()).filePath(QStringLiteral("round.qm3"));
  ASSERT_EQ(WriteMapFileCopy(path), 1);
  LineDefinitions.clear();
  for (layer_struct& layer : MapLayers) {
    for (auto& hex : layer.HexLines) hex.clear();
    for (auto& hex : layer.HexSides) hex.clear();
  }
  ASSERT_EQ(ReadMapFile(path, QString(), 'U'), 1);
  ASSERT_EQ(LineDefinitions.size(), definitions.size());
  for (size_t i = 0; i < definitions.size(); ++i) {
    EXPECT_EQ(LineDefinitions[i].Name, definitions[i].Name);
    EXPECT_EQ(LineDefinitions[i].PenStyle, definitions[i].PenStyle);
    EXPECT_EQ(LineDefinitions[i].Colour, definitions[i].Colour);
    EXPECT_EQ(LineDefinitions[i].Widths, definitions[i].Widths);
  }
  ASSERT_EQ(MapLayers.size(), layers.size());
  bool sawLine = false, sawSide = false;
  for (size_t i = 0; i < layers.size(); ++i) {
    EXPECT_EQ(MapLayers[i].HexLines, layers[i].HexLines) << "layer " << i;
    EXPECT_EQ(MapLayers[i].HexSides, layers[i].HexSides) << "layer " << i;
    for (const auto& hex : layers[i].HexLines) sawLine |= !hex.empty();
    for (const auto& hex : layers[i].HexSides) sawSide |= !hex.empty();
  }
  EXPECT_TRUE(sawLine);
  EXPECT_TRUE(sawSide);
}

TEST_P(HexLinesPanel, WidthsPerLevelFollowTheZoomAndTheLineIsDrawnAtEveryLevel) {
  UseThreeLevels();
  f->form().SetMapOpenState(true);
  ASSERT_EQ(ZoomLevel, 2);
  startLines(1);
  EXPECT_EQ(LineDefinitions[0].Widths, DynamicArray<int32_t>({1, 2, 3, 3}));
  f->dialogs().answerColor(Red);
  panel()->imgLnClr->click();
  const int a = Columns + 2;
  const int b = a + 1;
  f->click(a);
  f->click(b);
  // Level 0 is widened after zooming to it from its grid column.
  emit panel()->LinGrd->cellClicked(1, 0);
  EXPECT_EQ(ZoomLevel, 0);
  EXPECT_EQ(DsnPnl_Lines->EditedLevel(), 0);
  EXPECT_EQ(LineDefinitions[0].Widths[3], 1);  // the drawn width is now level 0's
  panel()->LnSzeUD->stepUp();
  panel()->LnSzeUD->stepUp();
  EXPECT_EQ(LineDefinitions[0].Widths, DynamicArray<int32_t>({3, 2, 3, 3}));
  EXPECT_EQ(panel()->LinGrd->item(1, 0)->text(), QStringLiteral("3"));
  for (int level : {0, 1, 2}) {
    SCOPED_TRACE(level);
    emit panel()->LinGrd->cellClicked(1, level);
    EXPECT_EQ(ZoomLevel, level);
    EXPECT_EQ(LineDefinitions[0].Widths[3], LineDefinitions[0].Widths[level]);
    EXPECT_TRUE(colourNear((f->centreOf(a) + f->centreOf(b)) / 2, Red));
  }
  // A width changed at another level than the shown one leaves the drawing as it is.
  const QImage drawn = ViewImage.copy();
  DsnPnl_Lines->ChooseLevel(1);
  f->form().ZoomToSymbolLevel(2);
  const QImage atTwo = ViewImage.copy();
  panel()->LnSzeUD->stepUp();
  EXPECT_EQ(LineDefinitions[0].Widths, DynamicArray<int32_t>({3, 3, 3, 3}));
  EXPECT_EQ(ViewImage, atTwo);
  EXPECT_EQ(drawn, atTwo);
}
