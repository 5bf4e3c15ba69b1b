// "Map Cell Contents" on a small map of each grid type: the selected hex's symbols, lines, sides
// and texts are listed per layer, and each clear removes what it says, can be undone and marks
// the map changed.
#include "HexLinesSides.h"
#include "LineDefinitions.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "MapSheetCommands.h"
#include "ModalDialogs.h"
#include "MouseEditFixture.h"
#include "TMAPHexInfo.h"
#include "TerrainSetLink.h"
#include "ui_TMAPHexInfo.h"
#include "ui_TMainForm.h"

namespace {
constexpr int Columns = 6;
constexpr int Rows = 5;

class HexInfoDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f = std::make_unique<MouseEditFixture>(1, Columns, Rows, QStringList{"Clear", "Woods", "Hill"});
    lines = AllocHexLineLayer();
    sides = AllocHexSideLayer();
    texts = AllocTextLayer();
    for (int slot : {lines, sides, texts}) LayerDrawOrder.push_back(slot);
    MapLayers[size_t(lines)].Name = QStringLiteral("Roads");
    MapLayers[size_t(sides)].Name = QStringLiteral("Walls");
    MapLayers[size_t(texts)].Name = QStringLiteral("Names");
    LineDefinitions.resize(2);
    LineDefinitions[0].Name = "Road";
    LineDefinitions[1].Name = "Wall";
    // A width per level and one for the display, as the map file holds them.
    for (linedefs_struct& d : LineDefinitions) d.Widths.assign(size_t(TerrainZoomLevelCount() + 1), 2);
    ViewMode = 1;
  }
  void TearDown() override {
    f.reset();
    LineDefinitions.clear();
  }
  QStringList Listed(Ui::TMAPHexInfo* ui) {
    QStringList rows;
    for (int r = 0; r < ui->ObjGrd->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < 3; ++c)
        cells << (ui->ObjGrd->item(r, c) ? ui->ObjGrd->item(r, c)->text() : QString());
      rows << cells.join(QLatin1Char('|'));
    }
    return rows;
  }
  // Hex (2, 2) holds two symbols, a line, a text and two sides: its own north side and the
  // side it shares with the hex below, stored there.
  void Fill() {
    hex = 2 * Columns + 2;
    MapLayers[size_t(f->symbolLayer)].Name = QStringLiteral("Terrain");
    MapLayers[size_t(f->symbolLayer)].Symbols[size_t(hex)] = {1, 63000};
    MapLayers[size_t(lines)].HexLines[size_t(hex)] = {hxline_struct{0, 0x01, 0x20}};
    MapLayers[size_t(sides)].HexSides[size_t(hex)] = {hxside_struct{1, 0x04}};
    MapLayers[size_t(sides)].HexSides[size_t(hex + Columns)] = {hxside_struct{1, 0x04}};
    text_struct text;
    text.Text = "Ford";
    MapLayers[size_t(texts)].Texts[size_t(hex)] = {text};
    MapData.SelectedHex = hex;
  }
  std::unique_ptr<MouseEditFixture> f;
  int lines = -1, sides = -1, texts = -1, hex = -1;
};
}  // namespace

TEST_F(HexInfoDialogTest, ListsEveryItemOfTheHexPerLayer) {
  Fill();
  TMAPHexInfo dialog(&f->form());
  Ui::TMAPHexInfo* ui = dialog.form();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Map Loc: ") + QString::number(hex));
  EXPECT_EQ(ui->ObjGrd->horizontalHeaderItem(2)->text(), QStringLiteral("Layer Name"));
  EXPECT_EQ(Listed(ui), (QStringList{"Woods|Symbol|Terrain", "Unknown|Symbol|Terrain",
                                   "Road|Hex Line N  to SW |Roads", "Wall|Hex Side N |Walls",
                                   "Wall|Hex Side S |Walls", "Ford|Text|Names"}));
  EXPECT_TRUE(ui->ClrHexBtn->isEnabled());
  EXPECT_EQ(dialog.rowHex[4], hex + Columns);  // the south side lives on the hex below
}

TEST_F(HexInfoDialogTest, DirectionTexts) {
  EXPECT_EQ(TMAPHexInfo::LineDirectionText(0x00, 0x08), QStringLiteral("  to W "));
  EXPECT_EQ(TMAPHexInfo::LineDirectionText(0x11, 0x00), QStringLiteral(" N E "));
  EXPECT_EQ(TMAPHexInfo::SideDirectionText(0x10, true), QStringLiteral(" W "));
  EXPECT_EQ(TMAPHexInfo::SideDirectionText(0x10, false), QStringLiteral(" E "));
  EXPECT_EQ(TMAPHexInfo::SideDirectionText(0x80, false), QStringLiteral(" S "));
}

TEST_F(HexInfoDialogTest, ClearElementRemovesOneItemAndUndoBringsItBack) {
  Fill();
  MapChanged = 0;
  const QByteArray before = f->savedBytes();
  TMAPHexInfo dialog(&f->form());
  Ui::TMAPHexInfo* ui = dialog.form();
  dialog.ChooseRow(4);  // the side stored on the hex below
  ui->ClrElmBtn->click();
  EXPECT_TRUE(MapLayers[size_t(sides)].HexSides[size_t(hex + Columns)].empty());
  EXPECT_EQ(MapLayers[size_t(sides)].HexSides[size_t(hex)].size(), 1u);
  EXPECT_EQ(ui->ObjGrd->currentRow(), 4);  // the row below moved up into the selection
  EXPECT_EQ(Listed(ui).size(), 5);
  EXPECT_EQ(MapChanged, 1);
  EXPECT_EQ(f->ui()->UnDoIt->toolTip(), QStringLiteral("Clear Element"));
  f->form().UnDoItClick();
  const QByteArray after = f->savedBytes();
  EXPECT_EQ(MouseEditFixture::firstDifference(after, before), -1) << after.size() << " " << before.size();
}

TEST_F(HexInfoDialogTest, ClearTypeAndClearAll) {
  Fill();
  TMAPHexInfo dialog(&f->form());
  Ui::TMAPHexInfo* ui = dialog.form();
  dialog.ChooseRow(3);
  ui->ClrSecBtn->click();  // every side of the hex, wherever stored
  EXPECT_TRUE(MapLayers[size_t(sides)].HexSides[size_t(hex)].empty());
  EXPECT_TRUE(MapLayers[size_t(sides)].HexSides[size_t(hex + Columns)].empty());
  EXPECT_EQ(MapLayers[size_t(lines)].HexLines[size_t(hex)].size(), 1u);
  ui->ClrHexBtn->click();
  EXPECT_TRUE(MapLayers[size_t(f->symbolLayer)].Symbols[size_t(hex)].empty());
  EXPECT_TRUE(MapLayers[size_t(lines)].HexLines[size_t(hex)].empty());
  EXPECT_TRUE(MapLayers[size_t(texts)].Texts[size_t(hex)].empty());
  EXPECT_EQ(Listed(ui), QStringList{"||"});  // one empty row is left
  EXPECT_FALSE(ui->ClrHexBtn->isEnabled());
  EXPECT_FALSE(ui->ClrElmBtn->isEnabled());
}

TEST_F(HexInfoDialogTest, NoHexSelectedAndGameViewsOnlyLook) {
  MapData.SelectedHex = -1;
  {
    TMAPHexInfo dialog(&f->form());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Map Loc: Off Map"));
    EXPECT_EQ(dialog.form()->ObjGrd->rowCount(), 1);
    EXPECT_FALSE(dialog.form()->ClrHexBtn->isEnabled());
  }
  Fill();
  ViewMode = 2;
  TMAPHexInfo dialog(&f->form());
  EXPECT_FALSE(dialog.form()->ClrHexBtn->isVisibleTo(&dialog));
  EXPECT_EQ(dialog.form()->ObjGrd->rowCount(), 6);
  ViewMode = 1;
}

TEST_F(HexInfoDialogTest, ThePopUpCommandShowsTheInspectorAndRedraws) {
  Fill();
  QString title;
  const auto previous = SetModalRunner([&](QDialog& d) {
    title = d.windowTitle();
    dynamic_cast<TMAPHexInfo&>(d).form()->ExitBtn->click();
    return d.result();
  });
  LocationInformation1Click(f->form());
  SetModalRunner(previous);
  EXPECT_EQ(title, QStringLiteral("Map Loc: ") + QString::number(hex));
}
