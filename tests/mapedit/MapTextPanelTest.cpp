// The map text panel in the real main window, on a small map of each grid type whose terrain
// set has three zoom levels: texts are added at the clicked hex, edited, positioned, sized per
// zoom level, removed, drawn at every level, undone step by step and kept by the map file.
#include "Bitmaps.h"
#include "LayerAccess.h"
#include "LineTextPanelsInstall.h"
#include "MainState.h"
#include "MapFile.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "MapRenderer.h"
#include "MouseEditFixture.h"
#include "ReadableFont.h"
#include "SymbolSetModel.h"
#include "TDsnPnl_Text.h"
#include "ThreeLevelSet.h"
#include "ZoomGeometry.h"
#include "ui_TDsnPnl_Text.h"
#include "ui_TMainForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

namespace {
constexpr int Columns = 8;
constexpr int Rows = 6;
constexpr TColor Red = 0x0000FF;  // colour values are stored blue-green-red
class MapTextPanel : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    f = std::make_unique<MouseEditFixture>(GetParam(), Columns, Rows,
                                           QStringList{QStringLiteral("Clear")});
    UseThreeLevels();
    f->form().SetMapOpenState(true);
    MapChanged = 0;
    QCoreApplication::processEvents();
    ASSERT_EQ(ZoomLevel, 2);
  }
  void TearDown() override {
    f.reset();
    ZoomByLevels = false;
  }
  Ui::TDsnPnl_Text* panel() { return DsnPnl_Text->form(); }
  QString undoCaption() { return f->ui()->UnDoIt->toolTip(); }
  void undo() { f->ui()->UnDoIt->click(); }
  map_text_type_struct& texts(int hex) { return MapLayers[size_t(ActiveLayer)].Texts[size_t(hex)]; }
  // Pixels of the colour in the window's picture.
  int countColour(TColor colour) {
    const QRgb want = TColorToRgb(colour) & 0xFFFFFF;
    int n = 0;
    for (int y = 0; y < ViewImage.height(); ++y)
      for (int x = 0; x < ViewImage.width(); ++x) n += (ViewImage.pixel(x, y) & 0xFFFFFF) == want;
    return n;
  }
  std::unique_ptr<MouseEditFixture> f;
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(GridTypes, MapTextPanel, ::testing::Values(1, 2, 3), GridTypeTestName);

TEST_P(MapTextPanel, TheTextButtonAndMenuItemStartTextModeOnATextLayer) {
  f->ui()->Quick_Txt->click();
  EXPECT_EQ(DesignMode, 4);
  ASSERT_NE(LayerAt(ActiveLayer), nullptr);
  EXPECT_EQ(LayerAt(ActiveLayer)->Kind, LayerText);
  EXPECT_TRUE(DsnPnl_Text->isVisible());
  EXPECT_EQ(panel()->lblHotLayer->text(), QStringLiteral("Layer: Text"));
  EXPECT_EQ(f->form().StatusText(), QStringLiteral("Select Location to Add/Modify Map Text."));
  // No hex yet: nothing to edit.
  EXPECT_FALSE(panel()->Txt_Pnl->isEnabled());
  EXPECT_FALSE(panel()->RemveBtn->isEnabled());
  f->ui()->Quick_XMode->click();
  f->ui()->MM_PlaceText->trigger();
  EXPECT_EQ(DesignMode, 4);
}

TEST_P(MapTextPanel, AClickAddsNewTextWithItsDefaultsAndEveryControlEditsIt) {
  f->ui()->Quick_Txt->click();
  const QByteArray before = f->savedBytes();
  const int hex = Columns + 2;
  f->click(hex);
  ASSERT_EQ(texts(hex).size(), 1u);
  const text_struct& t = texts(hex)[0];
  EXPECT_EQ(t.Text, QByteArray("New Text"));
  EXPECT_EQ(t.FontName, QByteArray("Arial"));
  // Dark, to read on the light terrains maps start with, and not the transparent pure black.
  EXPECT_EQ(t.Colour, NewMapTextColour);
  EXPECT_LT(qGray(TColorToRgb(t.Colour)), 64);
  EXPECT_NE(t.Colour, 0);
  // A map font the machine lacks shows as the face the text is drawn in, not the list's first.
  EXPECT_EQ(panel()->FntCombo->currentText(), ReadableFontFamily(QStringLiteral("Arial")));
  EXPECT_EQ(t.Style, 0);
  EXPECT_EQ(t.Sizes, DynamicArray<int32_t>({8, 12, 16, 16}));
  EXPECT_EQ(t.Positions, DynamicArray<int32_t>({8, 8, 8, 8}));
  EXPECT_TRUE(panel()->Txt_Pnl->isEnabled());
  for (int level = 0; level < 3; ++level) {
    EXPECT_EQ(panel()->FntGrd->item(0, level)->text(), QStringLiteral("Zm %1").arg(level + 1));
    EXPECT_EQ(panel()->FntGrd->item(1, level)->text(), QStringLiteral("%1 HC").arg(8 + 4 * level));
  }
  EXPECT_EQ(undoCaption(), QStringLiteral("New Map Text"));
  EXPECT_EQ(MapChanged, 1);
  const size_t steps = MapData.UndoList.size();

  // Typing is one undo step.
  panel()->LocText->selectAll();
  QTest::keyClicks(panel()->LocText, QStringLiteral("Ford"));
  EXPECT_EQ(texts(hex)[0].Text, QByteArray("Ford"));
  EXPECT_EQ(MapData.UndoList.size(), steps + 1);
  EXPECT_EQ(undoCaption(), QStringLiteral("Map Text Change"));
  panel()->OriCombo->setCurrentIndex(3);  // "Upper Right" at the shown level
  EXPECT_EQ(texts(hex)[0].Positions, DynamicArray<int32_t>({8, 8, 3, 3}));
  EXPECT_EQ(panel()->FntGrd->item(1, 2)->text(), QStringLiteral("16 UR"));
  panel()->TxtBld->click();
  panel()->TxtUnd->click();
  EXPECT_EQ(texts(hex)[0].Style, TextStyleBold | TextStyleUnderline);
  panel()->TxtBld->click();
  EXPECT_EQ(texts(hex)[0].Style, TextStyleUnderline);
  f->dialogs().answerColor(Red);
  panel()->imgTClr->click();
  EXPECT_EQ(texts(hex)[0].Colour, Red);
  // The size arrows stop at 0 and 256.
  texts(hex)[0].Sizes[2] = 255;
  panel()->ZmSzeUD->stepUp();
  panel()->ZmSzeUD->stepUp();
  EXPECT_EQ(texts(hex)[0].Sizes[2], 256);
  EXPECT_EQ(texts(hex)[0].Sizes[3], 256);

  // A second click on the hex shows its last text again rather than adding one.
  f->click(hex);
  EXPECT_EQ(texts(hex).size(), 1u);
  EXPECT_EQ(panel()->LocText->text(), QStringLiteral("Ford"));

  // Every step undoes back to the map before the first click.
  while (MapData.UndoList.size() > steps - 1) undo();
  EXPECT_TRUE(texts(hex).empty());
  EXPECT_FALSE(panel()->Txt_Pnl->isEnabled());
  EXPECT_EQ(MouseEditFixture::firstDifference(f->savedBytes(), before), -1);
}

TEST_P(MapTextPanel, RemoveTakesTheShownTextAndANewTextTakesTheLastLook) {
  f->ui()->Quick_Txt->click();
  const int hex = Columns + 2;
  f->click(hex);
  texts(hex)[0].Text = "First";
  // A second text in the hex (as a map file may hold): the panel shows the last one.
  f->click(hex + 1);
  f->dialogs().answerColor(Red);
  panel()->imgTClr->click();
  panel()->TxtBld->click();
  for (int i = 0; i < 4; ++i) panel()->ZmSzeUD->stepUp();
  texts(hex).push_back(texts(hex + 1)[0]);
  texts(hex)[1].Text = "Second";
  f->click(hex);
  EXPECT_EQ(panel()->LocText->text(), QStringLiteral("Second"));
  panel()->RemveBtn->click();
  ASSERT_EQ(texts(hex).size(), 1u);
  EXPECT_EQ(texts(hex)[0].Text, QByteArray("First"));
  EXPECT_EQ(texts(hex)[0].Sizes, DynamicArray<int32_t>({8, 12, 16, 16}));
  EXPECT_FALSE(panel()->Txt_Pnl->isEnabled());
  EXPECT_FALSE(panel()->RemveBtn->isEnabled());
  EXPECT_EQ(undoCaption(), QStringLiteral("Remove Map Text"));
  EXPECT_EQ(f->form().StatusText(), QStringLiteral("Select Location to Add/Modify Map Text."));
  // Leaving for another mode and coming back adds nothing to the emptied hex.
  f->ui()->Quick_Lines->click();
  f->ui()->Quick_Txt->click();
  EXPECT_EQ(texts(hex).size(), 1u);
  EXPECT_FALSE(panel()->Txt_Pnl->isEnabled());
  EXPECT_EQ(DsnPnl_Text->PanelHex(), -1);
  // The next new text looks like the one added last: red, bold, size 20 at this level.
  const int other = 2 * Columns + 4;
  f->click(other);
  ASSERT_EQ(texts(other).size(), 1u);
  EXPECT_EQ(texts(other)[0].Colour, Red);
  EXPECT_EQ(texts(other)[0].Style, TextStyleBold);
  EXPECT_EQ(texts(other)[0].Sizes, DynamicArray<int32_t>({8, 12, 20, 20}));
  EXPECT_EQ(texts(other)[0].Text, QByteArray("New Text"));
}

TEST_P(MapTextPanel, SizesPerLevelFollowTheZoomAndTheTextIsDrawnAtEveryLevel) {
  f->ui()->Quick_Txt->click();
  const int hex = Columns + 2;
  f->click(hex);
  f->dialogs().answerColor(Red);
  panel()->imgTClr->click();
  ASSERT_GT(countColour(Red), 0);
  // Level 1's size is set after zooming to it from its grid column.
  panel()->FntGrd->setCurrentCell(1, 1);
  emit panel()->FntGrd->cellClicked(1, 1);
  EXPECT_EQ(ZoomLevel, 1);
  EXPECT_EQ(DsnPnl_Text->EditedLevel(), 1);
  EXPECT_EQ(texts(hex)[0].Sizes[3], 12);  // the drawn size is now level 1's
  panel()->ZmSzeUD->stepUp();
  panel()->ZmSzeUD->stepUp();
  EXPECT_EQ(texts(hex)[0].Sizes, DynamicArray<int32_t>({8, 14, 16, 14}));
  EXPECT_EQ(panel()->FntGrd->item(1, 1)->text(), QStringLiteral("14 HC"));
  const int atLevel1 = countColour(Red);
  EXPECT_GT(atLevel1, 0);
  // Each level draws its own size: level 0's 8 points, level 2's 16.
  emit panel()->FntGrd->cellClicked(1, 0);
  EXPECT_EQ(ZoomLevel, 0);
  EXPECT_EQ(texts(hex)[0].Sizes[3], 8);
  const int atLevel0 = countColour(Red);
  EXPECT_GT(atLevel0, 0);
  emit panel()->FntGrd->cellClicked(1, 2);
  EXPECT_EQ(ZoomLevel, 2);
  EXPECT_EQ(texts(hex)[0].Sizes[3], 16);
  EXPECT_GT(countColour(Red), atLevel0);
  // A size below 6 is kept but not drawn.
  for (int i = 0; i < 11; ++i) panel()->ZmSzeUD->stepDown();
  EXPECT_EQ(texts(hex)[0].Sizes[2], 5);
  EXPECT_EQ(countColour(Red), 0);
  // The position of a level other than the shown one changes the grid, not the drawing.
  emit panel()->FntGrd->cellClicked(1, 1);
  f->form().ZoomToSymbolLevel(2);
  const QImage drawn = ViewImage.copy();
  panel()->OriCombo->setCurrentIndex(0);
  EXPECT_EQ(texts(hex)[0].Positions[1], 0);
  EXPECT_EQ(texts(hex)[0].Positions[3], 8);
  EXPECT_EQ(panel()->FntGrd->item(1, 1)->text(), QStringLiteral("14 LC"));
  EXPECT_EQ(ViewImage, drawn);
}

TEST_P(MapTextPanel, ZoomingByLevelsFromTheGridBuildsTheChosenLevel) {
  f->ui()->Quick_Txt->click();
  f->click(Columns + 2);
  ZoomByLevels = true;
  emit panel()->FntGrd->cellClicked(1, 1);
  EXPECT_EQ(ZoomLevel, 1);
}

TEST_P(MapTextPanel, SavedMapReadsBackWithTheSameTexts) {
  f->ui()->Quick_Txt->click();
  f->click(Columns + 2);
  panel()->LocText->setText(QStringLiteral("Bridge"));
  panel()->OriCombo->setCurrentIndex(5);
  panel()->TxtItl->click();
  f->click(2 * Columns + 3);
  panel()->ZmSzeUD->stepDown();
  const auto layers = MapLayers;
  const QString path = QDir(QFileInfo(MapPath).absolutePath()).filePath(QStringLiteral("round.qm3"));
  ASSERT_EQ(WriteMapFileCopy(path), 1);
  for (layer_struct& layer : MapLayers)
    for (auto& hex : layer.Texts) hex.clear();
  ASSERT_EQ(ReadMapFile(path, QString(), 'U'), 1);
  ASSERT_EQ(MapLayers.size(), layers.size());
  int compared = 0;
  for (size_t i = 0; i < layers.size(); ++i) {
    ASSERT_EQ(MapLayers[i].Texts.size(), layers[i].Texts.size());
    for (size_t h = 0; h < layers[i].Texts.size(); ++h) {
      ASSERT_EQ(MapLayers[i].Texts[h].size(), layers[i].Texts[h].size()) << "hex " << h;
      for (size_t k = 0; k < layers[i].Texts[h].size(); ++k) {
        const text_struct& a = MapLayers[i].Texts[h][k];
        const text_struct& b = layers[i].Texts[h][k];
        EXPECT_EQ(a.Text, b.Text);
        EXPECT_EQ(a.FontName, b.FontName);
        EXPECT_EQ(a.Colour, b.Colour);
        EXPECT_EQ(a.Style, b.Style);
        // The zoom levels' entries are the map's; the drawn entry is rebuilt by the zoom.
        for (int level = 0; level < 3; ++level) {
          EXPECT_EQ(a.Sizes[level], b.Sizes[level]);
          EXPECT_EQ(a.Positions[level], b.Positions[level]);
        }
        ++compared;
      }
    }
  }
  EXPECT_EQ(compared, 2);
}
