// The quick layer box on the sample map: showing and captions, picking the active layer among
// its kind, On/Off, active-only and restore, priority, renaming, adding and deleting layers.
#include "DesignPanelsInstall.h"
#include "HexEdits.h"
#include "MapEditFixture.h"
#include "ModalDialogs.h"
#include "MapLayers.h"
#include "MapUndo.h"
#include "MapViewState.h"
#include "QuickLayerBox.h"
#include "TDsnPnl_PlaceSyms.h"
#include "TerrainCombinations.h"
#include "TMAPQuickLayer.h"
#include "ui_TMAPQuickLayer.h"
#include "ui_TMainForm.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <vector>

namespace {
class QuickLayerBoxTest : public MapEditFixture {
 protected:
  // The sample map reduced to A (symbols, bottom), B (hex lines, Off), C (symbols, top, active).
  std::unique_ptr<TMainForm> Open() {
    auto form = make();
    EXPECT_EQ(form->OpenMap(sample, false), 1);
    while (!LayerDrawOrder.empty()) FreeLayerAndRebuildDrawOrder(LayerDrawOrder.back());
    a = AllocSymbolLayer();
    b = AllocHexLineLayer();
    c = AllocSymbolLayer();
    LayerDrawOrder = {a, b, c};
    MapLayers[size_t(a)].Name = QStringLiteral("A");
    MapLayers[size_t(b)].Name = QStringLiteral("B");
    MapLayers[size_t(b)].On = 0;
    MapLayers[size_t(c)].Name = QStringLiteral("C");
    ActiveLayer = c;
    return form;
  }
  void TearDown() override {
    ActiveLayer = -1;
    MapEditFixture::TearDown();
  }
  int a = -1, b = -1, c = -1;
};
}  // namespace

TEST_F(QuickLayerBoxTest, TheButtonTogglesTheBoxWhichFollowsTheActiveKind) {
  auto form = Open();
  EXPECT_TRUE(form->form()->sbQuickLayers->isEnabled());
  TMAPQuickLayer* box = CreateQuickLayerBox(*form);
  ASSERT_TRUE(box);
  form->form()->sbQuickLayers->click();
  ASSERT_TRUE(box->isVisible());
  EXPECT_EQ(box->windowTitle(), QStringLiteral("Symbol Layers"));
  EXPECT_EQ(box->rowLayers, (DynamicArray<int>{c, b, a}));
  EXPECT_EQ(box->selectedRow, 1);
  EXPECT_EQ(box->form()->LyrNam->text(), QStringLiteral("C"));
  EXPECT_EQ(box->form()->InfGrd->item(1, 0)->text(), QStringLiteral("-"));
  EXPECT_EQ(box->form()->InfGrd->item(1, 2)->text(), QStringLiteral("LINES"));
  EXPECT_EQ(box->form()->InfGrd->item(0, 1)->text(), QStringLiteral("C"));
  form->form()->sbQuickLayers->click();
  EXPECT_FALSE(box->isVisible());
}

TEST_F(QuickLayerBoxTest, TheSymbolTextLineSideAndObjectCommandsShowOrHideTheBoxTheElevationOneLeavesIt) {
  auto form = Open();
  // Made by the first command that shows it.
  EXPECT_EQ(QuickLayerBox(), nullptr);
  Ui_TMainForm& ui = *form->form();
  const struct {
    const char* command;
    QAbstractButton* button;
    const char* caption;
  } cases[] = {
      {"symbols", ui.Quick_Syms, "Symbol Layers"},
      {"text", ui.Quick_Txt, "Text Layers"},
      {"lines", ui.Quick_Lines, "HexLine Layers"},
      {"sides", ui.Quick_Sides, "HexSide Layers"},
      {"objects", ui.Quick_Sketch, "Object Layers"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    c.button->click();
    TMAPQuickLayer* box = QuickLayerBox();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->windowTitle(), QLatin1String(c.caption));
    if (c.button == ui.Quick_Syms) {
      // Put where it first shows, it keeps off the panel of the mode it came with.
      ASSERT_TRUE(ui.VPanel->isVisible());
      const QRect panel(ui.VPanel->mapToGlobal(QPoint(0, 0)), ui.VPanel->size());
      EXPECT_FALSE(box->frameGeometry().intersects(panel)) << box->frameGeometry().x() << "," << box->frameGeometry().width() << " panel " << panel.x() << "," << panel.width();
    }
    // The same command again, with the box shown, puts it away.
    c.button->click();
    EXPECT_FALSE(box->isVisible());
  }
  ui.Quick_Elv->click();
  EXPECT_FALSE(QuickLayerBox()->isVisible());
  ui.Quick_Syms->click();
  ASSERT_TRUE(QuickLayerBox()->isVisible());
  ui.Quick_Elv->click();
  EXPECT_TRUE(QuickLayerBox()->isVisible()) << "refreshed for the elevation layers, not hidden";
  form->close();
}

TEST_F(QuickLayerBoxTest, EveryLayerKindReadsWholeInItsColumn) {
  auto form = Open();
  const int objects = AllocObjectLayer(0);
  ASSERT_GE(objects, 0);
  LayerDrawOrder.push_back(objects);
  form->form()->sbQuickLayers->click();
  TMAPQuickLayer* box = QuickLayerBox();
  ASSERT_TRUE(box && box->isVisible());
  QTableWidget* grid = box->form()->InfGrd;
  QCoreApplication::processEvents();
  ASSERT_EQ(grid->rowCount(), 4);
  for (int row = 0; row < grid->rowCount(); ++row) {
    QTableWidgetItem* kind = grid->item(row, 2);
    ASSERT_TRUE(kind);
    SCOPED_TRACE(kind->text().toStdString());
    // The view elides a text that does not fit between the margins it keeps on both sides.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const QRect cell = grid->visualItemRect(kind);
    EXPECT_LE(grid->fontMetrics().horizontalAdvance(kind->text()) + 2 * margin, cell.width());
  }
  form->close();
}

TEST_F(QuickLayerBoxTest, OnlyLayersOfTheActiveKindCanBecomeActive) {
  auto form = Open();
  ShowQuickLayers(1);
  TMAPQuickLayer* box = QuickLayerBox();
  box->InfGrdMouseDown(2, 1, Qt::LeftButton);  // B: hex lines
  EXPECT_EQ(ActiveLayer, c);
  EXPECT_EQ(box->selectedRow, 2);
  EXPECT_EQ(box->form()->LyrNam->text(), QStringLiteral("B"));
  MapLayers[size_t(a)].On = 0;
  box->InfGrdMouseDown(3, 1, Qt::LeftButton);  // A: symbols
  EXPECT_EQ(ActiveLayer, a);
  EXPECT_EQ(MapLayers[size_t(a)].On, 1);
  box->InfGrdMouseDown(3, 0, Qt::LeftButton);  // the active layer stays On
  EXPECT_EQ(MapLayers[size_t(a)].On, 1);
  box->InfGrdMouseDown(2, 0, Qt::LeftButton);  // B switched On, undoably
  EXPECT_EQ(MapLayers[size_t(b)].On, 1);
  EXPECT_EQ(MapChanged, 1);
  EXPECT_EQ(form->form()->UnDoIt->toolTip(), QStringLiteral("Layer On/Off"));
  box->InfGrdMouseDown(1, 0, Qt::RightButton);  // only selects
  EXPECT_EQ(box->selectedRow, 1);
  EXPECT_EQ(MapLayers[size_t(c)].On, 1);
}

TEST_F(QuickLayerBoxTest, ActiveLayerOnlyAndRestore) {
  auto form = Open();
  ShowQuickLayers(1);
  TMAPQuickLayer* box = QuickLayerBox();
  box->form()->Button1->click();
  EXPECT_EQ(box->form()->Button1->text(), QStringLiteral("RESTORE"));
  EXPECT_EQ(MapLayers[size_t(a)].On, 0);
  EXPECT_EQ(MapLayers[size_t(c)].On, 1);
  box->form()->Button1->click();
  EXPECT_EQ(box->form()->Button1->text(), QStringLiteral("ACTIVE LAYER ONLY"));
  EXPECT_EQ(MapLayers[size_t(a)].On, 1);
  EXPECT_EQ(MapLayers[size_t(b)].On, 0);
}

TEST_F(QuickLayerBoxTest, PriorityRenameAndUndo) {
  auto form = Open();
  ShowQuickLayers(1);
  TMAPQuickLayer* box = QuickLayerBox();
  box->InfGrdMouseDown(1, 1, Qt::RightButton);
  box->form()->MoveUp->click();  // first row: nothing
  EXPECT_EQ(LayerDrawOrder, (DynamicArray<int32_t>{a, b, c}));
  box->form()->MoveDown->click();
  EXPECT_EQ(LayerDrawOrder, (DynamicArray<int32_t>{a, c, b}));
  EXPECT_EQ(box->selectedRow, 2);
  box->InfGrdMouseDown(3, 1, Qt::RightButton);
  box->form()->MoveDown->click();  // last row: nothing
  EXPECT_EQ(LayerDrawOrder, (DynamicArray<int32_t>{a, c, b}));
  box->form()->LyrNam->setFocus();
  box->form()->LyrNam->selectAll();
  QTest::keyClicks(box->form()->LyrNam, QStringLiteral("Base"));
  EXPECT_EQ(MapLayers[size_t(a)].Name, QStringLiteral("Base"));
  EXPECT_EQ(box->form()->InfGrd->item(2, 1)->text(), QStringLiteral("BASE"));
  // Typing the name was one step; undo gives back "A" and the box shows it.
  form->UnDoItClick();
  form->form()->UnDoIt->click();
  QStringList names;
  for (int slot : LayerDrawOrder) names << MapLayers[size_t(slot)].Name;
  EXPECT_EQ(names, (QStringList{"A", "B", "C"}));
  EXPECT_EQ(box->form()->InfGrd->item(0, 1)->text(), QStringLiteral("C"));
}

TEST_F(QuickLayerBoxTest, AddingAndDeletingLayers) {
  auto form = Open();
  ShowQuickLayers(1);
  TMAPQuickLayer* box = QuickLayerBox();
  box->AddLayerClick(LayerHexLines);
  EXPECT_EQ(MapLayers[size_t(LayerDrawOrder.back())].Name, QStringLiteral("Hex Lines 2"));
  box->AddLayerClick(LayerImage);
  EXPECT_EQ(MapLayers[size_t(LayerDrawOrder.back())].Name, QStringLiteral("Image"));
  EXPECT_EQ(MapLayers[size_t(LayerDrawOrder.back())].On, 0);
  const size_t count = LayerDrawOrder.size();
  bool asked = false;
  const auto previous = SetModalRunner([&](QDialog& d) {
    asked = d.windowTitle() == QStringLiteral("Pin To Level");
    return -1;  // the pin level is cancelled
  });
  box->AddLayerClick(LayerObjects);
  SetModalRunner(previous);
  EXPECT_TRUE(asked);
  EXPECT_EQ(LayerDrawOrder.size(), count);
  EXPECT_EQ(box->rowLayers.size(), count);
  // The active layer is never deleted.
  ASSERT_EQ(box->rowLayers[box->rowLayers.size() - 3], c);
  box->InfGrdMouseDown(int(box->rowLayers.size()) - 2, 1, Qt::RightButton);
  dialogs.answerButton(1);
  box->DeleteSelectedLayer1Click();
  EXPECT_EQ(dialogs.asked().back().caption, QStringLiteral("Active Layer Removal"));
  EXPECT_EQ(LayerDrawOrder.size(), count);
  box->InfGrdMouseDown(int(box->rowLayers.size()), 1, Qt::RightButton);  // A, the last row
  dialogs.answerButton(1);
  box->DeleteSelectedLayer1Click();
  EXPECT_EQ(dialogs.asked().back().text, QStringLiteral("Delete layer A ?"));
  EXPECT_EQ(LayerDrawOrder.size(), count - 1);
  EXPECT_EQ(box->selectedRow, int(box->rowLayers.size()));
}

// A layer picked in the box becomes active the way a design mode makes it active: the docked
// panel's layer label names it and the hex terrain combinations are those of the new layer.
TEST_F(QuickLayerBoxTest, APickedLayerIsMadeActiveAsTheModesDo) {
  auto form = Open();
  form->form()->Quick_Syms->click();
  ASSERT_EQ(ActiveLayer, c);
  QLabel* label = DsnPnl_PlaceSyms->findChild<QLabel*>(QStringLiteral("lblHotLayer"));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), QStringLiteral("Layer: C"));
  // A, hidden, holds a symbol no shown layer has: once A is active (and so shown) hex 0 is a
  // combination of its own.
  MapLayers[size_t(a)].Symbols[0] = {1};
  MapLayers[size_t(a)].On = 0;
  MapLayers[size_t(c)].Symbols.assign(size_t(MapData.HexCount), {});
  NumberHexTerrainCombinations();
  const DynamicArray<int> onC = HexTerrainIds;
  ShowQuickLayers(1);
  QuickLayerBox()->InfGrdMouseDown(3, 1, Qt::LeftButton);  // A
  EXPECT_EQ(ActiveLayer, a);
  EXPECT_EQ(label->text(), QStringLiteral("Layer: A"));
  EXPECT_NE(HexTerrainIds, onC);
}

// File > Close takes the map's mode away with it: its docked panel and the layer box do not
// stay beside the start screen.
TEST_F(QuickLayerBoxTest, ClosingTheMapTakesItsPanelAndTheLayerBoxAway) {
  auto form = make();
  Ui_TMainForm& ui = *form->form();
  const struct {
    const char* mode;
    std::vector<QAbstractButton*> buttons;  // clicked in turn
  } cases[] = {
      {"symbols", {ui.Quick_Syms}},
      {"text", {ui.Quick_Txt}},
      {"hex lines", {ui.Quick_Lines}},
      {"elevations, the box shown before", {ui.Quick_Syms, ui.Quick_Elv}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_EQ(form->OpenMap(sample, false), 1);
    for (QAbstractButton* button : c.buttons) button->click();
    QCoreApplication::processEvents();
    ASSERT_NE(DesignMode, 0);
    ASSERT_TRUE(ui.VPanel->isVisible());
    ASSERT_TRUE(QuickLayerBox() && QuickLayerBox()->isVisible());
    if (MapChanged) dialogs.answerButton(2);  // No, should the mode have changed the map
    ui.MM_CloseMap->trigger();
    QCoreApplication::processEvents();
    ASSERT_FALSE(MapData.Loaded);
    EXPECT_EQ(DesignMode, 0);
    EXPECT_FALSE(ui.VPanel->isVisible()) << "the docked panel";
    EXPECT_FALSE(QuickLayerBox()->isVisible()) << "the layer box";
  }
}

// Whatever shows the elevation numbers again, the layer box marks their layer as it now is.
TEST_F(QuickLayerBoxTest, TheBoxMarksTheElevationLayerAsTheUndoOrTheMenuItemLeftIt) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  Ui_TMainForm& ui = *form->form();
  ui.Quick_Elv->click();  // shows the elevation numbers
  ASSERT_EQ(ElevationDisplay, 1);
  const int elevations = ActiveLayer;
  ui.Quick_Syms->click();
  TMAPQuickLayer* box = QuickLayerBox();
  ASSERT_TRUE(box && box->isVisible());
  int row = 0;
  for (size_t i = 0; i < box->rowLayers.size(); ++i)
    if (box->rowLayers[i] == elevations) row = int(i) + 1;
  ASSERT_GT(row, 0);
  const auto marked = [&] { return box->form()->InfGrd->item(row - 1, 0)->text(); };
  const struct {
    const char* what;
    std::function<void()> showAgain;
  } cases[] = {
      {"Undo", [&] { ui.UnDoIt->click(); }},
      {"the elevation menu item", [&] { ui.MM_MapElvDisp->trigger(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    box->InfGrdMouseDown(row, 0, Qt::LeftButton);  // the elevations Off, undoably
    ASSERT_EQ(MapLayers[size_t(elevations)].On, 0);
    ASSERT_EQ(marked(), QStringLiteral("-"));
    c.showAgain();
    ASSERT_EQ(MapLayers[size_t(elevations)].On, 1);
    EXPECT_EQ(marked(), QStringLiteral("X"));
  }
  // The menu item switching them off again is marked too.
  ui.MM_MapElvDisp->trigger();
  ASSERT_EQ(MapLayers[size_t(elevations)].On, 0);
  EXPECT_EQ(marked(), QStringLiteral("-"));
  ElevationDisplay = 0;
}

TEST_F(QuickLayerBoxTest, ANameTypedOnAfterAnotherStepIsAStepOfItsOwn) {
  auto form = Open();
  ShowQuickLayers(1);
  TMAPQuickLayer* box = QuickLayerBox();
  // An undo reads the layers back in drawing order: they are told by their names.
  auto names = [] {
    QStringList list;
    for (int slot : LayerDrawOrder) list << MapLayers[size_t(slot)].Name;
    return list;
  };
  box->InfGrdMouseDown(3, 1, Qt::RightButton);  // A, at the bottom
  QLineEdit* name = box->form()->LyrNam;
  name->setFocus();
  name->selectAll();
  QTest::keyClicks(name, QStringLiteral("Base"));
  box->form()->MoveUp->click();
  name->end(false);
  QTest::keyClicks(name, QStringLiteral("X"));
  ASSERT_EQ(names(), (QStringList{"B", "BaseX", "C"}));
  EXPECT_EQ(form->form()->UnDoIt->toolTip(), QStringLiteral("Rename Layer"));
  form->UnDoItClick();
  EXPECT_EQ(names(), (QStringList{"B", "Base", "C"}));  // the move stays
  EXPECT_EQ(form->form()->UnDoIt->toolTip(), QStringLiteral("Layer Draw Priority"));
  form->UnDoItClick();
  EXPECT_EQ(names(), (QStringList{"Base", "B", "C"}));
  form->UnDoItClick();
  EXPECT_EQ(names(), (QStringList{"A", "B", "C"}));
}

TEST_F(QuickLayerBoxTest, AfterAnUndoWithoutAnActiveLayerTheNameBoxNamesNoLayer) {
  auto form = Open();
  ActiveLayer = -1;
  form->SetViewMode(1);
  ShowQuickLayers(1);
  TMAPQuickLayer* box = QuickLayerBox();
  box->InfGrdMouseDown(3, 1, Qt::RightButton);  // A
  QLineEdit* name = box->form()->LyrNam;
  name->setFocus();
  name->selectAll();
  QTest::keyClicks(name, QStringLiteral("Base"));
  form->form()->UnDoIt->click();
  EXPECT_EQ(MapLayers[size_t(LayerDrawOrder.front())].Name, QStringLiteral("A"));
  EXPECT_EQ(name->text(), QString());  // not "Base", a name no layer has
}
