// Editing a map by mouse in the real main window, on a small map of each grid type: the tool
// buttons and menu items start their modes, clicks place, fill, clear and paint, and undo
// brings the map back byte for byte.
#include "DesignPanelsInstall.h"
#include "HexEditActions.h"
#include "MainState.h"
#include "MouseEditFixture.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "MapRenderer.h"
#include "ProgramRandom.h"
#include "TDsnPnl_Elevation.h"
#include "TDsnPnl_PlaceSyms.h"
#include "TDsnPnl_RndTer.h"
#include "TDsnPnl_XItems.h"
#include "TerrainCombinations.h"
#include "ui_TDsnPnl_Elevation.h"
#include "ui_TDsnPnl_PlaceSyms.h"
#include "ui_TDsnPnl_RndTer.h"
#include "ui_TDsnPnl_XItems.h"
#include "ui_TMainForm.h"

#include <QCoreApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

// The map as saved now equals `before`, byte for byte.
#define EXPECT_SAME_MAP(before)                                                    \
  do {                                                                             \
    const QByteArray now = f->savedBytes();                                        \
    EXPECT_EQ(MouseEditFixture::firstDifference(now, before), -1) << "sizes " << now.size() \
                                                                << " and " << before.size() << "\n" \
        << now.mid(std::max(0, MouseEditFixture::firstDifference(now, before) - 16), 40).toHex(' ').toStdString() << "\n" \
        << before.mid(std::max(0, MouseEditFixture::firstDifference(now, before) - 16), 40).toHex(' ').toStdString(); \
  } while (0)

namespace {
// A symbol's number is its place in this list, and the constants below repeat those places, so
// both must change together. "Woods" stands twice on purpose: filling and randomizing are tested
// on two symbols with one name, while the three hills give the cycling test a family of different
// names.
const QStringList Names = {QStringLiteral("Clear"), QStringLiteral("Woods"),
                           QStringLiteral("Woods"), QStringLiteral("Hill1"),
                           QStringLiteral("Hill2"), QStringLiteral("Hill3")};
constexpr int Clear = 0;
constexpr int Woods = 1;
constexpr int WoodsB = 2;
constexpr int Hill1 = 3;
constexpr int Hill2 = 4;
constexpr int Hill3 = 5;
// Hexes are numbered row by row, so hex = row * Columns + column; the map has 48 hexes, and
// Columns + 2 is hex 10, column 2 of row 1.
constexpr int Columns = 8;
constexpr int Rows = 6;

// Runs each test once for each grid type, on a new window and small map. Tests set up terrain by
// writing straight into the layers, then act through buttons, menu items and mouse events, and
// compare saved bytes to prove that undo restores everything.
class MapEditing : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    f = std::make_unique<MouseEditFixture>(GetParam(), Columns, Rows, Names);
    MouseEditFixture::UsePlainPlacing();
  }
  void TearDown() override { f.reset(); }
  // Gives the live stack of a hex, bottom symbol first and top symbol last. Writing through it
  // bypasses the commands, so it leaves no undo step; tests that count steps rely on that.
  map_ter_sym_struct& symbols(int hex) { return MapLayers[size_t(f->symbolLayer)].Symbols[size_t(hex)]; }
  int32_t& elevation(int hex) { return MapLayers[size_t(f->elevationLayer)].Elevations[size_t(hex)]; }
  // Goes through the handler of the Undo button, one step for each call, so the caller must know
  // how many steps its commands left.
  void undo(int times = 1) {
    for (int i = 0; i < times; ++i) f->form().UnDoItClick();
  }
  // The button's tool tip carries the name of the step that the next undo would take back.
  QString undoCaption() { return f->ui()->UnDoIt->toolTip(); }
  // Starts symbol placing with the given symbol current.
  void startPlacing(int symbol) {
    // The button comes first because it starts the mode and brings up the panel; choosing a grid
    // row then sets the current symbol, as row numbers equal symbol numbers. The ASSERT at the end
    // leaves only this helper, so after a failure the calling test still runs on.
    f->ui()->Quick_Syms->click();
    Ui::TDsnPnl_PlaceSyms* panel = DsnPnl_PlaceSyms->form();
    panel->SymGrid->setCurrentCell(symbol, 0);
    ASSERT_EQ(CurrentMapSymbol, symbol);
  }
  std::unique_ptr<MouseEditFixture> f;
};
}  // namespace

// Type 1 has vertical hexes, type 2 horizontal hexes and type 3 squares. Expectations that differ
// by type ask GetParam(); the others must hold for all three.
INSTANTIATE_TEST_SUITE_P(GridTypes, MapEditing, ::testing::Values(1, 2, 3), GridTypeTestName);

TEST_P(MapEditing, SymbolsButtonStartsPlacingOnTheSymbolLayer) {
  // Starts from the wrong kind of layer, so the test shows that the button itself moves the active
  // layer to the symbols.
  ActiveLayer = f->elevationLayer;
  f->ui()->Quick_Syms->click();
  EXPECT_EQ(DesignMode, 1);
  EXPECT_EQ(ActiveLayer, f->symbolLayer);
  EXPECT_TRUE(DsnPnl_PlaceSyms->isVisible());
  EXPECT_EQ(DsnPnl_PlaceSyms->parentWidget(), f->ui()->DockPanel);
  EXPECT_TRUE(f->ui()->VPanel->isVisible());
  EXPECT_EQ(DsnPnl_PlaceSyms->form()->lblHotLayer->text(), QStringLiteral("Layer: Symbols"));
  EXPECT_TRUE(f->form().StatusText().startsWith(QStringLiteral("Place Symbols: Click Hex to Place Terrain ")));
  // The menu item does the same; "X" ends any mode.
  f->ui()->Quick_XMode->click();
  EXPECT_EQ(DesignMode, 0);
  EXPECT_FALSE(DsnPnl_PlaceSyms->isVisible());
  f->ui()->MM_PlaceSyms->trigger();
  EXPECT_EQ(DesignMode, 1);
}

TEST_P(MapEditing, PlacingAddsReplacesRefusesDuplicatesAndUndoesByteForByte) {
  const QByteArray original = f->savedBytes();
  startPlacing(Woods);
  const int hex = Columns + 2;
  f->click(hex);
  EXPECT_EQ(symbols(hex), map_ter_sym_struct({Woods}));
  EXPECT_EQ(MapChanged, 1);
  EXPECT_EQ(undoCaption(), QStringLiteral("Terrain Change"));
  f->click(hex);  // a duplicate is refused
  EXPECT_EQ(symbols(hex), map_ter_sym_struct({Woods}));
  DsnPnl_PlaceSyms->form()->SymGrid->setCurrentCell(Hill1, 0);
  f->click(hex);
  EXPECT_EQ(symbols(hex), map_ter_sym_struct({Woods, Hill1}));
  // With this box off, a click replaces the top symbol instead of adding one. Clear is symbol 0, a
  // real entry in the stack, and not the same as an empty hex.
  DsnPnl_PlaceSyms->form()->AddSyms->setChecked(false);
  DsnPnl_PlaceSyms->form()->SymGrid->setCurrentCell(Clear, 0);
  f->click(hex);
  EXPECT_EQ(symbols(hex), map_ter_sym_struct({Woods, Clear}));  // the top is replaced
  // One undo for each of the four clicks, the refused duplicate included. The disabled button
  // afterwards shows that no step is left over.
  undo(4);
  EXPECT_TRUE(symbols(hex).empty());
  EXPECT_SAME_MAP(original);
  EXPECT_FALSE(f->ui()->UnDoIt->isEnabled());
}

TEST_P(MapEditing, EraseRemovesTheTopSymbolOfTheTopmostShownLayer) {
  const int hex = 3;
  // Written directly, so the three steps counted at the end come from the three clicks alone:
  // Hill1 goes first, then Woods, then nothing is left to erase.
  symbols(hex) = {Woods, Hill1};
  startPlacing(Clear);
  DsnPnl_PlaceSyms->form()->EraseCB->setChecked(true);
  f->click(hex);
  EXPECT_EQ(symbols(hex), map_ter_sym_struct({Woods}));
  f->click(hex);
  f->click(hex);  // nothing left: still a snapshot, no change
  EXPECT_TRUE(symbols(hex).empty());
  EXPECT_EQ(MapData.UndoList.size(), 3u);
}

TEST_P(MapEditing, CyclingStepsThroughTheFamilyOnOneHex) {
  startPlacing(Hill1);
  // The click goes through the box's handler, which sets CycleVariants; the ASSERT stops the test
  // here if cycling did not start, as the later clicks would mean something else.
  DsnPnl_PlaceSyms->form()->CvrTerCB->click();
  ASSERT_TRUE(CycleVariants);
  const int hex = 2 * Columns + 3;
  f->click(hex);
  EXPECT_EQ(symbols(hex), map_ter_sym_struct({Hill1}));
  f->click(hex);
  EXPECT_EQ(symbols(hex), map_ter_sym_struct({Hill2}));
  f->click(hex);
  EXPECT_EQ(symbols(hex), map_ter_sym_struct({Hill3}));
  f->click(hex);
  EXPECT_EQ(symbols(hex), map_ter_sym_struct({Hill1}));
  // A new hex starts with the chosen symbol. Had the cycle carried on from the hex before, this
  // one would get Hill2.
  f->click(hex + 1);
  EXPECT_EQ(symbols(hex + 1), map_ter_sym_struct({Hill1}));
  // Switches cycling off again, so that the shared CycleVariants flag is not left on for a later
  // test.
  DsnPnl_PlaceSyms->form()->CvrTerCB->click();
}

TEST_P(MapEditing, FillStopsAtOtherTerrainAndUndoesInOneStep) {
  // A wall of woods down column 3 splits the map.
  for (int row = 0; row < Rows; ++row) symbols(row * Columns + 3) = {Woods};
  // Taken with the wall already in place, since undoing the fill must bring back the wall and not
  // an empty map.
  const QByteArray before = f->savedBytes();
  startPlacing(Clear);
  DsnPnl_PlaceSyms->form()->SymFillCB->click();
  EXPECT_EQ(DesignMode, 3);
  EXPECT_EQ(f->form().StatusText(), QStringLiteral("Fill Terrain:  Clear"));
  // Hex 9 lies in column 1, left of the wall. The fill should take the 18 empty hexes of columns 0
  // to 2 and leave the 24 empty ones of columns 4 to 7, which it could reach only through the
  // woods.
  f->click(Columns + 1);
  for (int hex = 0; hex < Columns * Rows; ++hex) {
    const int column = hex % Columns;
    SCOPED_TRACE(hex);
    if (column < 3) EXPECT_EQ(symbols(hex), map_ter_sym_struct({Clear}));
    else if (column == 3) EXPECT_EQ(symbols(hex), map_ter_sym_struct({Woods}));
    else EXPECT_TRUE(symbols(hex).empty());
  }
  EXPECT_EQ(undoCaption(), QStringLiteral("Map Fill"));
  undo();
  EXPECT_SAME_MAP(before);
}

TEST_P(MapEditing, FillDoesNotCrossADiagonalOfTheIndexGrid) {
  // Woods everywhere except hexes 0 and 9 leave no way between the two but the diagonal step. A
  // fill that took all eight surrounding index cells as neighbours would wrongly reach hex 9.
  for (int hex = 0; hex < Columns * Rows; ++hex) symbols(hex) = {Woods};
  symbols(0).clear();
  symbols(Columns + 1).clear();  // touches hex 0 only at a corner of the index grid
  startPlacing(Hill1);
  DsnPnl_PlaceSyms->form()->SymFillCB->click();
  f->click(0);
  EXPECT_EQ(symbols(0), map_ter_sym_struct({Hill1}));
  EXPECT_TRUE(symbols(Columns + 1).empty());
}

TEST_P(MapEditing, VariantsOfOneTerrainFillAsOneRegion) {
  // Hexes 0 and 1 hold different symbols with the same name, so they form one region. Hex 2 holds
  // another terrain and ends it, even though the fill symbol is also a hill.
  symbols(0) = {Woods};
  symbols(1) = {WoodsB};
  symbols(2) = {Hill1};
  startPlacing(Hill3);
  DsnPnl_PlaceSyms->form()->SymFillCB->click();
  f->click(0);
  // The fill puts its symbol on top of what is there, and each hex keeps its own variant of the
  // woods underneath.
  EXPECT_EQ(symbols(0), map_ter_sym_struct({Woods, Hill3}));
  EXPECT_EQ(symbols(1), map_ter_sym_struct({WoodsB, Hill3}));
  EXPECT_EQ(symbols(2), map_ter_sym_struct({Hill1}));
}

TEST_P(MapEditing, RemoveSymbolsClearsTheChosenLayers) {
  // A second symbol layer, hidden, above the first.
  const int hidden = AllocSymbolLayer();
  // The new slot has to enter the draw order as well; the end of the list is the top of the map.
  LayerDrawOrder.push_back(hidden);
  MapLayers[size_t(hidden)].On = 0;
  const int hex = 4;
  symbols(hex) = {Woods};
  MapLayers[size_t(hidden)].Symbols[size_t(hex)] = {Hill1};
  symbols(hex + 1) = {Woods};
  MapLayers[size_t(hidden)].Symbols[size_t(hex + 1)] = {Hill1};
  const QByteArray before = f->savedBytes();
  ActiveLayer = f->symbolLayer;  // the command keeps an active layer of its kind
  f->ui()->MM_XBoardSyms->trigger();
  EXPECT_EQ(DesignMode, 101);
  EXPECT_EQ(ActiveLayer, f->symbolLayer);
  EXPECT_EQ(f->form().StatusText(), QStringLiteral("Click Hex to Remove Terrain Symbols"));
  Ui::TDsnPnl_XItems* panel = DsnPnl_XItems->form();
  EXPECT_EQ(panel->XSymRB2->text(), QStringLiteral("Visible Symbol Layers"));
  // The hidden layer is neither shown nor active, so the click must take Woods from the first
  // layer and leave Hill1 in the second.
  panel->XSymRB2->setChecked(true);  // shown layers and the active one
  f->click(hex);
  EXPECT_TRUE(symbols(hex).empty());
  EXPECT_EQ(MapLayers[size_t(hidden)].Symbols[size_t(hex)], map_ter_sym_struct({Hill1}));
  EXPECT_EQ(undoCaption(), QStringLiteral("Location Clear"));
  // Now being hidden no longer protects a layer: the neighbouring hex loses its symbols in both.
  panel->XSymRB3->setChecked(true);  // every symbol layer
  f->click(hex + 1);
  EXPECT_TRUE(symbols(hex + 1).empty());
  EXPECT_TRUE(MapLayers[size_t(hidden)].Symbols[size_t(hex + 1)].empty());
  // Each click is a step of its own, and the second one covers two layers at once.
  undo(2);
  EXPECT_SAME_MAP(before);
}

TEST_P(MapEditing, ClearAllAsksFirstAndIsOneUndoStep) {
  for (int hex = 0; hex < Columns * Rows; hex += 3) symbols(hex) = {Woods, Hill2};
  const QByteArray before = f->savedBytes();
  f->ui()->MM_XBoardSyms->trigger();
  // The answer must be queued before the click, because the question is asked and answered while
  // the click is still being handled.
  f->dialogs().answerStandard(StandardButton::Cancel);
  DsnPnl_XItems->form()->MM_XALL->click();
  EXPECT_SAME_MAP(before);  // abort changes nothing
  // The step may be recorded only after the question is confirmed; otherwise a cancelled command
  // would leave an undo that does nothing.
  EXPECT_TRUE(MapData.UndoList.empty());
  f->dialogs().answerStandard(StandardButton::Ok);
  DsnPnl_XItems->form()->MM_XALL->click();
  ASSERT_FALSE(f->dialogs().asked().empty());
  EXPECT_EQ(f->dialogs().asked().back().text,
            QStringLiteral("This will globally clear all symbols in the current layer. \n\rContinue?"));
  for (int hex = 0; hex < Columns * Rows; ++hex) EXPECT_TRUE(symbols(hex).empty());
  // Sixteen hexes (0, 3, up to 45) held two symbols each, yet clearing them counts as one step.
  EXPECT_EQ(MapData.UndoList.size(), 1u);
  EXPECT_EQ(f->form().StatusText(), QString());
  undo();
  EXPECT_SAME_MAP(before);
}

TEST_P(MapEditing, ElevationPaintingCoversTheStrokeWithOneUndoStep) {
  f->ui()->Quick_Elv->click();
  EXPECT_EQ(MapLayers[size_t(f->elevationLayer)].On, 1);  // shown while it is edited
  // Taken after the button was clicked, because starting the mode also shows the layer, and
  // undoing the stroke is not expected to hide it again.
  const QByteArray before = f->savedBytes();
  EXPECT_EQ(DesignMode, 10);
  EXPECT_EQ(ActiveLayer, f->elevationLayer);
  EXPECT_TRUE(DsnPnl_Elevation->isVisible());
  EXPECT_EQ(f->form().StatusText(), QStringLiteral("Set Hex Elevation"));
  // Changing the text is enough to set the current elevation; no key or button has to confirm it.
  DsnPnl_Elevation->form()->Edit1->setText(QStringLiteral("7"));
  EXPECT_EQ(CurrentElevation, 7);
  const int a = Columns + 1;
  const int b = Columns + 2;
  const int c = Columns + 3;
  QTest::mouseMove(f->map(), f->centreOf(a));
  QTest::mousePress(f->map(), Qt::LeftButton, {}, f->centreOf(a));
  // The second hex comes twice, as when the pointer moves on within one hex; the repeat must not
  // add another undo step.
  for (int hex : {b, b, c}) {
    // A move has no button of its own, hence NoButton, but the held buttons must include the left
    // one for it to count as part of the stroke. sendEvent returns only after the event is
    // handled, so the hexes are painted in this order.
    QMouseEvent move(QEvent::MouseMove, QPointF(f->centreOf(hex)),
                     QPointF(f->map()->mapToGlobal(f->centreOf(hex))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f->map(), &move);
  }
  QTest::mouseRelease(f->map(), Qt::LeftButton, {}, f->centreOf(c));
  EXPECT_EQ(elevation(a), 7);
  EXPECT_EQ(elevation(b), 7);
  EXPECT_EQ(elevation(c), 7);
  EXPECT_EQ(elevation(c + 1), 0);
  // The press, three moves and the release together leave one step, so a single undo takes back
  // the whole stroke.
  EXPECT_EQ(MapData.UndoList.size(), 1u);
  EXPECT_EQ(undoCaption(), QStringLiteral("Map elevation change"));
  // Keys "2" and "1" step the elevation in this mode.
  QTest::keyClick(f->map(), Qt::Key_2);
  EXPECT_EQ(CurrentElevation, 8);
  EXPECT_EQ(DsnPnl_Elevation->form()->Edit1->text(), QStringLiteral("8"));
  QTest::keyClick(f->map(), Qt::Key_1);
  QTest::keyClick(f->map(), Qt::Key_1);
  EXPECT_EQ(CurrentElevation, 6);
  // One undo is enough although keys were pressed since: they changed the elevation to paint with,
  // from 7 to 8 and down to 6, and not the map.
  undo();
  EXPECT_SAME_MAP(before);
}

TEST_P(MapEditing, ElevationFillStopsAtOtherElevations) {
  // Column 4 at height 5 divides a map that is otherwise at 0, so a fill from hex 0 may change
  // columns 0 to 3 only.
  for (int row = 0; row < Rows; ++row) elevation(row * Columns + 4) = 5;
  f->ui()->Quick_Elv->click();
  DsnPnl_Elevation->form()->FillMode->click();
  EXPECT_EQ(DesignMode, 11);
  EXPECT_EQ(f->form().StatusText(), QStringLiteral("Fill Map Elevations"));
  DsnPnl_Elevation->form()->Edit1->setText(QStringLiteral("3"));
  f->click(0);
  for (int hex = 0; hex < Columns * Rows; ++hex) {
    const int column = hex % Columns;
    SCOPED_TRACE(hex);
    EXPECT_EQ(elevation(hex), column < 4 ? 3 : column == 4 ? 5 : 0);
  }
  EXPECT_EQ(undoCaption(), QStringLiteral("Elevation Fill"));
  // One elevation everywhere: everything takes the new one.
  for (int hex = 0; hex < Columns * Rows; ++hex) elevation(hex) = 2;
  // Starts from the last hex, number 47, so the fill has to spread back towards lower numbers; the
  // elevation to fill with is still 3 from the panel.
  f->click(Columns * Rows - 1);
  for (int hex = 0; hex < Columns * Rows; ++hex) EXPECT_EQ(elevation(hex), 3);
}

TEST_P(MapEditing, PopUpClearsTheHexInAllLayersAfterAsking) {
  const int hex = 2 * Columns + 5;
  symbols(hex) = {Woods};
  const QByteArray before = f->savedBytes();
  f->ui()->Quick_Syms->click();
  // The right click does two things: it stores the hex in MapData.SelectedHex and opens the menu.
  // The menu commands work on the stored hex, which is why the menu can be hidden before they are
  // triggered.
  f->click(hex, Qt::RightButton);
  EXPECT_EQ(MapData.SelectedHex, hex);
  EXPECT_TRUE(f->ui()->ClearLastEntered1->isVisible());
  EXPECT_TRUE(f->ui()->ClearHexInLayer1->isEnabled());
  f->form().mapPopupMenu()->hide();
  // Buttons are answered by number here, 2 for No and 1 for Yes. After No the stack must be
  // untouched.
  f->dialogs().answerButton(2);  // No
  f->ui()->ClearLocation1->trigger();
  EXPECT_EQ(symbols(hex), map_ter_sym_struct({Woods}));
  f->dialogs().answerButton(1);  // Yes
  f->ui()->ClearLocation1->trigger();
  EXPECT_TRUE(symbols(hex).empty());
  EXPECT_EQ(MapChanged, 1);
  undo();
  EXPECT_SAME_MAP(before);
}

TEST_P(MapEditing, PopUpSymbolCommandsActOnTheRightClickedHex) {
  const int hex = 7;
  symbols(hex) = {Woods, Hill1, Hill2};
  startPlacing(Woods);
  f->click(hex, Qt::RightButton);
  f->form().mapPopupMenu()->hide();
  f->ui()->PushSymbolDown1->trigger();
  // The top symbol moves to the bottom and the others move up one place, keeping their order.
  EXPECT_EQ(symbols(hex), map_ter_sym_struct({Hill2, Woods, Hill1}));
  f->ui()->CopySymbolFromMap1->trigger();
  // The copied symbol is the bottom one, Hill2, and not the top one, Hill1, which the next command
  // removes. The row in the panel follows the copied symbol.
  EXPECT_EQ(CurrentMapSymbol, Hill2);
  EXPECT_EQ(DsnPnl_PlaceSyms->form()->SymGrid->currentRow(), Hill2);
  f->ui()->ClearLastEntered1->trigger();
  EXPECT_EQ(symbols(hex), map_ter_sym_struct({Hill2, Woods}));
  f->ui()->ClearHexInLayer1->trigger();
  EXPECT_TRUE(symbols(hex).empty());
}

TEST_P(MapEditing, ClearHexInCurrentLayerIsOffForAnElevationLayer) {
  // With an elevation layer active there are no symbols to act on, so one command is disabled and
  // the other is hidden.
  f->ui()->Quick_Elv->click();
  f->click(3, Qt::RightButton);
  f->form().mapPopupMenu()->hide();
  EXPECT_FALSE(f->ui()->ClearHexInLayer1->isEnabled());
  EXPECT_FALSE(f->ui()->ClearLastEntered1->isVisible());
}

TEST_P(MapEditing, RandomTerrainSwapsSymbolsForVariantsOfTheSameName) {
  for (int hex = 0; hex < Columns * Rows; ++hex) symbols(hex) = {Woods, Hill1};
  f->ui()->MM_RndMapSyms->trigger();
  EXPECT_EQ(DesignMode, 20);
  // No symbol is chosen when the mode starts. A first click on a hex picks its bottom symbol, and
  // another click on the same hex picks the next one up.
  EXPECT_EQ(CurrentMapSymbol, -1);
  f->click(5);
  EXPECT_EQ(CurrentMapSymbol, Woods);
  EXPECT_EQ(DsnPnl_RndTer->form()->RndSymRB->text(), QStringLiteral("Woods"));
  f->click(5);
  EXPECT_EQ(CurrentMapSymbol, Hill1);
  // A fixed seed makes the draw repeatable, so the check that both woods turn up among the 48
  // hexes cannot fail by chance.
  SeedProgramRandom(7);
  // Hill1 is the symbol picked last, yet the woods are swapped too: this button is not limited to
  // the picked symbol.
  DsnPnl_RndTer->form()->RndmMap->click();
  std::set<int> woods;
  for (int hex = 0; hex < Columns * Rows; ++hex) {
    // Must be an ASSERT, since the lines below index both entries. It also shows that a swap keeps
    // the height of the stack.
    ASSERT_EQ(symbols(hex).size(), 2u);
    woods.insert(symbols(hex)[0]);
    EXPECT_EQ(symbols(hex)[1], Hill1);  // no other symbol of its name
  }
  // Equality with the full set proves two things: both variants were used, and nothing but woods
  // took their place.
  EXPECT_EQ(woods, std::set<int>({Woods, WoodsB}));
  EXPECT_EQ(undoCaption(), QStringLiteral("Randomize terrain symbols"));
}

TEST_P(MapEditing, HoverReadOutNamesTheHexAndWhatIsInIt) {
  const int hex = Columns + 4;
  symbols(hex) = {Woods};
  elevation(hex) = 12;
  // Kept in a variable because the read-out also shows the pointer position, which must match the
  // point the mouse was moved to.
  const QPoint at = f->centreOf(hex);
  QTest::mouseMove(f->map(), at);
  const QString location = f->ui()->MHI_Hex->text();
  EXPECT_TRUE(location.startsWith(QStringLiteral("LOC: (") + QString::number(hex) + QStringLiteral(") ")))
      << location.toStdString();
  // Hex 12 is shown as column 4, row 1, with the column first, followed by the pixel under the
  // pointer.
  EXPECT_TRUE(location.contains(QStringLiteral("  (4,1)     (") + QString::number(at.x()) +
                                QLatin1Char(',') + QString::number(at.y()) + QLatin1Char(')')))
      << location.toStdString();
  EXPECT_EQ(f->ui()->MapElv->text(), QStringLiteral("ELEV: 12"));
  const QString memo = f->ui()->TerMemo->toPlainText();
  EXPECT_TRUE(memo.startsWith(QStringLiteral("SYMS: "))) << memo.toStdString();
  EXPECT_TRUE(memo.contains(QStringLiteral("Woods"))) << memo.toStdString();
  // Parts for which the hex has nothing are left out of the text altogether, heading included.
  EXPECT_FALSE(memo.contains(QStringLiteral("LINES: ")));
  EXPECT_FALSE(memo.contains(QStringLiteral("TEXT: ")));
}

TEST_P(MapEditing, HoverReadOutShowsThePrintedLabelOfTheSheet) {
  map_sheet_type_struct sheet;
  sheet.Name = QStringLiteral("North");
  sheet.LastColumn = Columns - 1;
  sheet.LastRow = Rows - 1;
  // The first hex lies where every column (row) of this grid starts at the sheet's edge.
  sheet.Flags = 0x3F | (GetParam() == 2 ? 0 : SheetFirstHexDown);
  // Printed numbers count from these starts, padded to the widths below: column 4 becomes 05 and
  // row 1 becomes 02, giving the label 0502.
  sheet.ColumnStart = 1;
  sheet.RowStart = 1;
  sheet.ColumnChars = 2;
  sheet.RowChars = 2;
  MapSheets = {sheet};
  const int hex = Columns + 4;
  QTest::mouseMove(f->map(), f->centreOf(hex));
  const QString location = f->ui()->MHI_Hex->text();
  EXPECT_TRUE(location.startsWith(QStringLiteral("LOC: (") + QString::number(hex) +
                                  QStringLiteral(") North 0502  (4,1)")))
      << location.toStdString();
  // The sheets are shared state. Only EXPECT checks stand above, and these let the test run on
  // after a failure, so this line is still reached.
  MapSheets.clear();
}

TEST_P(MapEditing, TheHexSideUnderThePointerIsShownInvertedAndRemoved) {
  const int hex = Columns + 2;  // a hex of an even column and row: no stagger
  int x0 = 0;
  int y0 = 0;
  HexToBufferPixel(hex, false, x0, y0);
  // A deep copy of the view before any side is highlighted; later drawing into ViewImage cannot
  // alter it.
  const QImage plain = ViewImage.copy();
  // The left edge, upper half (vertical hexes), top edge left half (horizontal), left
  // sixth (squares).
  const int px = GetParam() == 2 ? x0 + 8 : x0 + 2;
  const int py = GetParam() == 2 ? y0 + 2 : y0 + 8;
  // Each grid type has its own bit for the side that the chosen point falls on: 2, 32 and 64 for
  // types 1, 2 and 3.
  const int bit = GetParam() == 1 ? 2 : GetParam() == 2 ? 32 : 64;
  // The call returns the hex when the pointer reaches a new side, and -1 when there is nothing new
  // to show.
  EXPECT_EQ(f->form().PickHexSideAtPointer(px, py), hex);
  EXPECT_EQ(HoverSideHex, hex);
  EXPECT_EQ(HoverSideBit, bit);
  EXPECT_NE(ViewImage, plain);
  // An inverted pixel has every colour bit flipped, so white 0xFFFFFF would become 0x000000. The
  // mask drops the alpha byte, which is not part of the check.
  EXPECT_EQ(ViewImage.pixel(x0 + 1, y0 + 1) & 0xFFFFFF, ~plain.pixel(x0 + 1, y0 + 1) & 0xFFFFFF);
  // The same side again changes nothing.
  EXPECT_EQ(f->form().PickHexSideAtPointer(px + 1, py + 1), -1);
  // The middle of the hex picks no side: the inversion is taken back exactly.
  f->form().PickHexSideAtPointer(x0 + 20, y0 + 20);
  EXPECT_EQ(HoverSideHex, -1);
  // Inverting the same pixels twice gives back the first colours. Comparing the whole image shows
  // that no part of the highlight stays behind.
  EXPECT_EQ(ViewImage, plain);
}
