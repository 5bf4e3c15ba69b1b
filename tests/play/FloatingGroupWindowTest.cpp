// The floating group windows as a player uses them: pool windows opened from the play panel,
// a stack's window, selecting rows with the mouse, and where dragged pieces end up (another
// window, the map, or nowhere), each move one undo step with its replay entry, and never a piece
// the player may not see.
#include "DragMove.h"
#include "ForcePools.h"
#include "GameAction.h"
#include "FloatingWindows.h"
#include "GameUndo.h"
#include "GameViewLink.h"
#include "GroupItemGrid.h"
#include "GameWindowFixture.h"
#include "LocationLists.h"
#include "MapDragInstall.h"
#include "MapUtilities.h"
#include "MapRenderer.h"
#include "PieceDrag.h"
#include "PiecePictures.h"
#include "ReplayRecording.h"
#include "TGMEMoveCards.h"
#include "TGmeGroupDisplay.h"
#include "UnitPlacement.h"
#include "UnitRecords.h"
#include "ui_TGMEMoveCards.h"
#include "ui_TGmeGroupDisplay.h"

#include <QDrag>
#include <QMenu>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {
class FloatingGroupWindows : public GameWindowTest {
 protected:
  // Turn 1, Anna (player 1) logged on in the Game Play view. On `stack`: Anna's pieces 0 to 2,
  // Bert's piece 3 (hidden from her) and a card 4. Pools: 0 the default pool, 1 "Anna Reserves"
  // with Anna's pieces 5 and 6, 2 "Anna Spare" (empty), 3 "Bert Reserves" with Bert's piece 7
  // (Bert plays with fog and is not her ally), 4 the deck "Draw Deck" with cards 9 (face down)
  // and 10 (face up), 5 the hand "Anna Hand" (empty). Unit 8 is a template piece 0 flips to.
  void OpenGame() {
    BeginSampleGame({"GameMaster", "Anna", "Bert"});
    Players[2].fogOfWar = 1;
    auto piece = [](int owner, int location, int pool, int symbol) {
      units_struct unit;
      unit.kind = 1;
      unit.owner = owner;
      unit.location = location;
      unit.pool = pool;
      unit.symbol = symbol;
      unit.id = QStringLiteral("P%1").arg(Units.size());
      unit.typeName = QStringLiteral("Infantry");
      unit.visibleTo = {1, owner == 2 ? 0 : 1, 1};
      Units.push_back(unit);
    };
    for (int i = 0; i < 3; ++i) piece(1, stack, -1, i);
    piece(2, stack, -1, 3);
    units_struct card;
    card.kind = 2;
    card.location = stack;
    card.id = QStringLiteral("C4");
    Units.push_back(card);
    piece(1, -1, 1, 4);
    piece(1, -1, 1, 5);
    piece(2, -1, 3, 6);
    units_struct flipped;
    flipped.kind = 0;
    flipped.symbol = 7;
    flipped.location = -1;
    flipped.pool = -1;
    flipped.typeName = QStringLiteral("Depleted");
    Units.push_back(flipped);
    Units[0].flipTo = 8;
    for (int i = 0; i < 2; ++i) {  // cards 9 and 10, face down in the deck
      units_struct deckCard;
      deckCard.kind = 2;
      deckCard.location = -1;
      deckCard.pool = 4;
      deckCard.faceUp = i;
      deckCard.id = QStringLiteral("C%1").arg(Units.size());
      Units.push_back(deckCard);
    }
    GameVals.forcePools = {PoolRecord("Not in Play", 4, 200, {}), PoolRecord("Anna Reserves", 1, 1, {5, 6}),
                           PoolRecord("Anna Spare", 1, 1, {}), PoolRecord("Bert Reserves", 1, 2, {7}),
                           PoolRecord("Draw Deck", 'D', 200, {9, 10}), PoolRecord("Anna Hand", 'H', 1, {})};
    GameVals.alliances.resize(Players.size());
    GameVals.turn = 1;
    PlaySampleGameAs(QStringLiteral("Windows.gme"), 1);
    if (HasFatalFailure()) return;
  }

  // The open window showing the pool, or null.
  TGmeGroupDisplay* PoolWindow(int pool) const {
    for (int i = 0; i < GroupWindowCount(); ++i)
      if (TGmeGroupDisplay* w = GroupWindow(i); w && w->WindowKind() == 'U' && w->Container() == pool)
        return w;
    return nullptr;
  }
  TGmeGroupDisplay* OpenStackWindow() {
    ShowLocationWindow(stack, {0, 1, 2});
    for (int i = 0; i < GroupWindowCount(); ++i)
      if (TGmeGroupDisplay* w = GroupWindow(i); w && w->WindowKind() == 'L') return w;
    return nullptr;
  }
  // Delivers a drop as a drag does: entering at the point, then the drop where it entered.
  // Whether the widget took the drag in.
  static bool DeliverDrop(QWidget* under, const QPoint& at, const QMimeData* data) {
    QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(under, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(under, &drop);
    return true;
  }
  // The game open, the pool windows shown and the stack's window open: the window of pool 1
  // and the stack's. Whether both are there.
  bool OpenReservesAndStackWindows(TGmeGroupDisplay*& reserves, TGmeGroupDisplay*& window) {
    OpenGame();
    ShowPoolWindows('U', true);
    reserves = PoolWindow(1);
    window = OpenStackWindow();
    return reserves && window;
  }
  QPoint MapPoint(int hex) const {
    int x = 0, y = 0;
    HexToViewPixel(hex, x, y, true);
    return QPoint(x, y);
  }
  QPoint GlobalOfHex(int hex) const { return ui()->MapWin->mapToGlobal(MapPoint(hex)); }
  // Puts the window's top-left corner on the map over the hex.
  void PlaceOver(TGmeGroupDisplay* window, int hex) {
    window->move(GlobalOfHex(hex) - QPoint(10, 10));
    QCoreApplication::processEvents();
  }
  // What a drag of the window's selection carries.
  std::unique_ptr<QMimeData> DragOf(TGmeGroupDisplay* window, DynamicArray<int> selection) {
    window->selection = std::move(selection);
    return std::unique_ptr<QMimeData>(NewPieceDragMime(window->SelectionDrag()));
  }
  void ClickRow(TGmeGroupDisplay* window, int row, Qt::KeyboardModifiers modifiers = {}) {
    GroupItemGrid* grid = window->form()->DrawGrid;
    grid->ScrollToRow(row);
    const QPoint at = grid->RowRect(row).center();
    QTest::mousePress(grid->viewport(), Qt::LeftButton, modifiers, at);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, modifiers, at);
  }

  const int stack = 2 * 30 + 3;
  const int target = 6 * 30 + 10;
};

TEST_F(FloatingGroupWindows, PoolWindowsOpenOnlyForThePoolsThePlayerMaySeeAndToggle) {
  OpenGame();
  QToolButton* toggle = ui()->SB_ToggleForcePools;
  ASSERT_TRUE(toggle->isEnabled());
  toggle->click();
  // Anna's two unit pools; neither the default pool nor Bert's.
  ASSERT_EQ(GroupWindowCount(), 2);
  TGmeGroupDisplay* reserves = PoolWindow(1);
  ASSERT_NE(reserves, nullptr);
  ASSERT_NE(PoolWindow(2), nullptr);
  EXPECT_EQ(PoolWindow(3), nullptr);
  EXPECT_TRUE(reserves->isVisible());
  EXPECT_EQ(reserves->windowTitle(), QStringLiteral("Anna Reserves"));
  EXPECT_EQ(reserves->Items(), DynamicArray<int>({5, 6}));
  EXPECT_EQ(reserves->AlphaValue(), 225);
  EXPECT_TRUE(toggle->isChecked());
  EXPECT_TRUE(ui()->SB_EditForcePools->isChecked());
  toggle->click();
  EXPECT_FALSE(HasVisibleGroupWindow('U'));
  EXPECT_FALSE(toggle->isChecked());
  toggle->click();
  EXPECT_EQ(GroupWindowCount(), 2);  // the same windows again
  EXPECT_TRUE(reserves->isVisible());
}

TEST_F(FloatingGroupWindows, AStackWindowListsWhatThePlayerSeesAndSelectsWithTheMouse) {
  OpenGame();
  TGmeGroupDisplay* window = OpenStackWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Loc: %1").arg(stack));
  // Bert's hidden piece is never listed, whatever the caller passed.
  EXPECT_EQ(window->Items(), DynamicArray<int>({0, 1, 2, 4}));
  ClickRow(window, 0);
  EXPECT_EQ(window->selection, DynamicArray<int>({0}));
  ClickRow(window, 2, Qt::ShiftModifier);
  EXPECT_EQ(window->selection, DynamicArray<int>({0, 1, 2}));
  ClickRow(window, 1, Qt::ControlModifier);
  EXPECT_EQ(window->selection, DynamicArray<int>({0, 2}));
  ClickRow(window, 3);
  EXPECT_EQ(window->selection, DynamicArray<int>({4}));
  window->form()->btnSel->click();
  EXPECT_TRUE(window->selection.empty());
  window->form()->btnSel->click();
  EXPECT_EQ(window->selection, window->Items());
  // Rows moved within the window become the hex's draw order.
  window->selection = {0};
  window->MoveSelectionToRow(3);
  EXPECT_EQ(window->Items(), DynamicArray<int>({1, 2, 4, 0}));
  DynamicArray<int> drawn;
  ListVisibleUnitsAt(stack, drawn);
  EXPECT_EQ(drawn, DynamicArray<int>({1, 2, 4, 0}));
  // An empty pool's window: a press does nothing.
  ShowPoolWindows('U', true);
  TGmeGroupDisplay* spare = PoolWindow(2);
  ASSERT_NE(spare, nullptr);
  ClickRow(spare, 0);
  EXPECT_TRUE(spare->selection.empty());
  EXPECT_FALSE(spare->buttonDown);
}

// The map's own click and drag reach the windows: a quick click on a stack opens its window,
// and a map drag released over a pool window puts the pieces into that pool.
TEST_F(FloatingGroupWindows, AClickOnAStackOpensItsWindowAndAMapDragDropsIntoAPoolWindow) {
  OpenGame();
  MapDragHandling* drag = MapDrag(*form);
  ASSERT_NE(drag, nullptr);
  const QPoint at = MapPoint(stack);
  QTest::mouseMove(ui()->MapWin, at);
  QTest::mousePress(ui()->MapWin, Qt::LeftButton, {}, at);
  QTest::mouseRelease(ui()->MapWin, Qt::LeftButton, {}, at);
  ASSERT_TRUE(drag->dragDropTimer.isActive());
  drag->dragDropTimer.stop();
  drag->dragDropTimerTimer();
  TGmeGroupDisplay* window = nullptr;
  for (int i = 0; i < GroupWindowCount(); ++i)
    if (TGmeGroupDisplay* w = GroupWindow(i); w && w->WindowKind() == 'L') window = w;
  ASSERT_NE(window, nullptr) << "the click opened no stack window";
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->Items(), DynamicArray<int>({0, 1, 2, 4})) << "Bert's hidden piece is not listed";
  window->hide();

  // The card goes elsewhere: a drag of pieces and a card together is never taken by a window.
  MoveUnits({4}, stack + 1, true);
  ShowPoolWindows('U', true);
  TGmeGroupDisplay* spare = PoolWindow(2);
  ASSERT_NE(spare, nullptr);
  const int target = stack + 3;
  PlaceOver(spare, target);
  const size_t steps = GameVals.undoList.size();
  QTest::mousePress(ui()->MapWin, Qt::LeftButton, {}, at);
  drag->dragDropTimer.stop();
  drag->dragDropTimerTimer();
  ASSERT_TRUE(DragDrop.dragging);
  const QPoint over = ui()->MapWin->mapFromGlobal(spare->mapToGlobal(QPoint(20, 20)));
  QTest::mouseMove(ui()->MapWin, over);
  QTest::mouseRelease(ui()->MapWin, Qt::LeftButton, {}, over);
  EXPECT_FALSE(DragDrop.dragging);
  for (int unit : {0, 1, 2}) {
    EXPECT_EQ(Units[size_t(unit)].pool, 2) << "the drop went into the pool window under the pointer";
    EXPECT_EQ(Units[size_t(unit)].location, -1);
  }
  EXPECT_EQ(Units[3].location, stack) << "Bert's hidden piece stays";
  EXPECT_EQ(GameVals.undoList.size(), steps + 1);
}

// The stack window a player opened closes when another logs on; opened by the next player it
// lists what that player may see.
TEST_F(FloatingGroupWindows, TheStackWindowClosesAtAHandOverAndShowsTheNextPlayerOnlyHisView) {
  OpenGame();
  TGmeGroupDisplay* window = OpenStackWindow();
  ASSERT_NE(window, nullptr);
  LogOnAs(2, {QString()});
  ui()->MM_SwitchPlr->trigger();
  ASSERT_EQ(GameVals.loggedOnPlayer, 2);
  EXPECT_FALSE(window->isVisible());
  ASSERT_EQ(OpenStackWindow(), window);
  EXPECT_EQ(window->Items(), DynamicArray<int>({0, 1, 2, 3, 4}));
  // Back to Anna: Bert's window goes, and hers never lists Bert's piece.
  LogOnAs(1, {QString()});
  ui()->MM_SwitchPlr->trigger();
  ASSERT_EQ(GameVals.loggedOnPlayer, 1);
  EXPECT_FALSE(window->isVisible());
  ASSERT_EQ(OpenStackWindow(), window);
  EXPECT_EQ(window->Items(), DynamicArray<int>({0, 1, 2, 4}));
}

TEST_F(FloatingGroupWindows, DropsGoToTheTopmostWindowOfTheirKindOrTheMapAndEndingNowhereMovesNothing) {
  OpenGame();
  ShowPoolWindows('U', true);
  TGmeGroupDisplay* reserves = PoolWindow(1);
  TGmeGroupDisplay* spare = PoolWindow(2);
  ASSERT_TRUE(reserves && spare);
  TGmeGroupDisplay* window = OpenStackWindow();
  ASSERT_NE(window, nullptr);
  window->move(ui()->MapWin->mapToGlobal(QPoint(0, 0)) + QPoint(ui()->MapWin->width() - 140, 0));
  PlaceOver(reserves, target);
  PlaceOver(spare, target);
  // Both windows lie under the point; the one activated last is on top and takes the drop.
  NoteGroupWindowActivated(spare->Index());
  const QPoint over = GlobalOfHex(target);
  EXPECT_EQ(FindGroupWindowAt('U', -1, over), spare->Index());
  NoteGroupWindowActivated(reserves->Index());
  EXPECT_EQ(FindGroupWindowAt('U', -1, over), reserves->Index());

  // Pieces from the stack window onto the pool window: one undo step, one pool entry.
  const size_t steps = GameVals.undoList.size();
  const size_t entries = ReplayLog.size();
  auto drag = DragOf(window, {1, 3});  // 3 is Bert's hidden piece: it never moves
  EXPECT_EQ(RoutePieceDrop(drag.get(), over), reserves->Index());
  EXPECT_EQ(Units[1].pool, 1);
  EXPECT_EQ(LocationOf(1), -1);
  EXPECT_EQ(LocationOf(3), stack);
  EXPECT_EQ(reserves->Items(), DynamicArray<int>({5, 6, 1}));
  EXPECT_EQ(window->Items(), DynamicArray<int>({0, 2, 4}));
  ASSERT_EQ(GameVals.undoList.size(), steps + 1);
  ASSERT_EQ(ReplayLog.size(), entries + 1);
  EXPECT_EQ(ReplayLog.back().EntryType, ReplayPoolChanges);

  // The same drag again: its pieces have left the stack, so nothing moves.
  EXPECT_EQ(RoutePieceDrop(drag.get(), over), -1);
  EXPECT_EQ(GameVals.undoList.size(), steps + 1);

  // Onto the map where no window covers it: the pieces move there as one step and one entry.
  const int free = target + 4;
  drag = DragOf(window, {0, 2});
  EXPECT_EQ(RoutePieceDrop(drag.get(), GlobalOfHex(free)), DroppedOnMap);
  EXPECT_EQ(LocationOf(0), free);
  EXPECT_EQ(LocationOf(2), free);
  EXPECT_EQ(GameVals.undoList.size(), steps + 2);
  ASSERT_EQ(ReplayLog.size(), entries + 2);
  EXPECT_EQ(ReplayLog.back().EntryType, ReplayMoveUnits);
  EXPECT_EQ(window->Items(), DynamicArray<int>({4}));

  // Dropped nowhere (off the map, under no window): nothing moves, no step, no entry.
  drag = DragOf(reserves, {5});
  const QPoint nowhere = ui()->MapWin->mapToGlobal(QPoint(-200, -200));
  EXPECT_EQ(RoutePieceDrop(drag.get(), nowhere), -1);
  EXPECT_EQ(Units[5].pool, 1);
  EXPECT_EQ(GameVals.undoList.size(), steps + 2);
  // Over a window that takes no pieces (the stack window): not onto the map below it either.
  PlaceOver(window, free);
  window->show();  // activating a pool window hides the stack's
  ASSERT_TRUE(window->isVisible());
  EXPECT_EQ(RoutePieceDrop(drag.get(), GlobalOfHex(free)), -1);
  EXPECT_EQ(Units[5].pool, 1);
  EXPECT_EQ(ReplayLog.size(), entries + 2);

  // A pool's piece onto the map is placed there, recorded as a placement.
  window->hide();
  EXPECT_EQ(RoutePieceDrop(drag.get(), GlobalOfHex(free)), DroppedOnMap);
  EXPECT_EQ(LocationOf(5), free);
  EXPECT_EQ(Units[5].pool, -1);
  EXPECT_EQ(ReplayLog.back().EntryType, ReplayPlaceUnits);
  EXPECT_EQ(reserves->Items(), DynamicArray<int>({6, 1}));
  // Undone, the piece is back in its pool and its window shows it again.
  form->UnDoItClick();
  EXPECT_EQ(Units[5].pool, 1);
  EXPECT_EQ(LocationOf(5), -1);
  EXPECT_EQ(reserves->Items(), DynamicArray<int>({6, 1, 5}));
}

TEST_F(FloatingGroupWindows, DropEventsOnAWindowAndOnTheMapReachTheRouting) {
  TGmeGroupDisplay *reserves = nullptr, *window = nullptr;
  ASSERT_TRUE(OpenReservesAndStackWindows(reserves, window));
  auto dropOn = [](QWidget* widget, const QPoint& at, TGmeGroupDisplay* from, DynamicArray<int> units) {
    from->selection = std::move(units);
    std::unique_ptr<QMimeData> data(NewPieceDragMime(from->SelectionDrag()));
    ASSERT_TRUE(DeliverDrop(widget, at, data.get()));
  };
  // Within the stack's own window: a new order, the dropped row's place.
  window->form()->DrawGrid->ScrollToRow(0);
  dropOn(window->form()->DrawGrid->viewport(), window->form()->DrawGrid->RowRect(0).center(), window, {2});
  EXPECT_EQ(window->Items(), DynamicArray<int>({2, 0, 1, 4}));
  // Onto the pool's window.
  dropOn(reserves->form()->DrawGrid->viewport(), QPoint(10, 10), window, {1});
  EXPECT_EQ(Units[1].pool, 1);
  EXPECT_EQ(reserves->Items(), DynamicArray<int>({5, 6, 1}));
  // Onto the map, away from the windows.
  window->hide();
  reserves->hide();
  const int free = target + 4;
  dropOn(ui()->MapWin, MapPoint(free), window, {0});
  EXPECT_EQ(LocationOf(0), free);
}

// A drag starts with a press, as in desktop lists: a press on an item not yet selected selects
// it (Ctrl adds it to the selection) and the drag carries it; a press on a selected item keeps
// the selection and the drag carries all of it. The drag ends on the map or on a pool window.
struct PressAndDragCase {
  const char* what;
  DynamicArray<int> clickedFirst;  // rows clicked before (the second with Ctrl)
  int pressed;                     // the row pressed and dragged from
  Qt::KeyboardModifiers modifiers;
  bool ontoPool;  // else onto a free hex of the map
  DynamicArray<int> carried;
};
void PrintTo(const PressAndDragCase& c, std::ostream* out) { *out << c.what; }

class FloatingGroupWindowDrags : public FloatingGroupWindows,
                                 public ::testing::WithParamInterface<PressAndDragCase> {
 protected:
  void TearDown() override {
    TGmeGroupDisplay::runDrag = nullptr;
    FloatingGroupWindows::TearDown();
  }
};

TEST_P(FloatingGroupWindowDrags, APressAndDragCarriesThePressedItemOrTheSelectionItBelongsTo) {
  const PressAndDragCase& c = GetParam();
  TGmeGroupDisplay *reserves = nullptr, *window = nullptr;
  ASSERT_TRUE(OpenReservesAndStackWindows(reserves, window));
  for (size_t i = 0; i < c.clickedFirst.size(); ++i)
    ClickRow(window, c.clickedFirst[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier);
  const int free = target + 4;
  // Where the drag ends.
  int drags = 0;
  TGmeGroupDisplay::runDrag = [&](QDrag& drag) {
    ++drags;
    window->hide();
    if (!c.ontoPool) reserves->hide();
    QWidget* under = c.ontoPool ? reserves->form()->DrawGrid->viewport() : ui()->MapWin;
    EXPECT_TRUE(DeliverDrop(under, c.ontoPool ? QPoint(10, 10) : MapPoint(free), drag.mimeData()));
  };
  GroupItemGrid* grid = window->form()->DrawGrid;
  grid->ScrollToRow(c.pressed);
  const QPoint at = grid->RowRect(c.pressed).center();
  const QPoint outside(at.x(), -10);
  QTest::mousePress(grid->viewport(), Qt::LeftButton, c.modifiers, at);
  QTest::mouseMove(grid->viewport(), outside);
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, c.modifiers, outside);
  EXPECT_EQ(drags, 1);
  for (int unit : {0, 1, 2}) {
    SCOPED_TRACE(unit);
    if (FindIntInArray(unit, c.carried) < 0) EXPECT_EQ(LocationOf(unit), stack);
    else if (c.ontoPool) EXPECT_EQ(Units[size_t(unit)].pool, 1);
    else EXPECT_EQ(LocationOf(unit), free);
  }
}

INSTANTIATE_TEST_SUITE_P(
    PressedRows, FloatingGroupWindowDrags,
    ::testing::Values(PressAndDragCase{"NothingSelected", {}, 1, Qt::NoModifier, false, {1}},
                      PressAndDragCase{"AnotherSelected", {0}, 2, Qt::NoModifier, true, {2}},
                      PressAndDragCase{"AnotherSelectedCtrl", {0}, 2, Qt::ControlModifier, false, {0, 2}},
                      PressAndDragCase{"OneOfTwoSelected", {0, 2}, 0, Qt::NoModifier, true, {0, 2}}),
    [](const ::testing::TestParamInfo<PressAndDragCase>& info) { return std::string(info.param.what); });

TEST_F(FloatingGroupWindows, APlayerMovesOnlyHisOwnPiecesOutOfAPoolHeMaySee) {
  OpenGame();
  // Anna plays without fog of war, so Bert sees her pool, but its pieces are not his to move.
  LogOnAs(2, {QString()});
  ui()->MM_SwitchPlr->trigger();
  ASSERT_EQ(GameVals.loggedOnPlayer, 2);
  ShowPoolWindows('U', true);
  TGmeGroupDisplay* reserves = PoolWindow(1);
  ASSERT_NE(reserves, nullptr);
  EXPECT_EQ(reserves->Items(), DynamicArray<int>({5, 6}));
  const size_t steps = GameVals.undoList.size();
  auto drag = DragOf(reserves, {5});
  EXPECT_EQ(RoutePieceDrop(drag.get(), GlobalOfHex(target)), -1);
  reserves->selection = {5, 6};
  reserves->MoveSelectionToPool(3);
  EXPECT_EQ(Units[5].pool, 1);
  EXPECT_EQ(Units[6].pool, 1);
  EXPECT_EQ(GameVals.undoList.size(), steps);
}

TEST_F(FloatingGroupWindows, AMapDragIsShadedOverAWindowTakenByItAndNeverWhenMixed) {
  OpenGame();
  ShowPoolWindows('U', true);
  TGmeGroupDisplay* reserves = PoolWindow(1);
  TGmeGroupDisplay* spare = PoolWindow(2);
  ASSERT_TRUE(reserves && spare);
  PlaceOver(reserves, target);
  const QPoint at = MapPoint(target);
  const size_t steps = GameVals.undoList.size();
  const size_t entries = ReplayLog.size();

  // Pieces and a card together: no window takes them; the map puts them back.
  CurrentSelection.units.clear();
  BeginDragMove({0, 4}, at.x(), at.y());
  ASSERT_TRUE(DragDrop.dragging);
  ASSERT_EQ(DragDrop.kind, 'M');
  EXPECT_EQ(DropOnGroupWindow(at.x(), at.y()), -1);
  DropDragMove(-1);
  EXPECT_EQ(LocationOf(0), stack);
  EXPECT_EQ(LocationOf(4), stack);
  EXPECT_EQ(GameVals.undoList.size(), steps);

  // Pieces only: the window under the pointer is opaque, the others faint, then all opaque.
  BeginDragMove({1}, at.x(), at.y());
  ASSERT_EQ(DragDrop.kind, 'U');
  ShadeGroupWindowsAt(at.x(), at.y());
  EXPECT_EQ(reserves->AlphaValue(), 255);
  EXPECT_EQ(spare->AlphaValue(), 100);
  EXPECT_EQ(DropOnGroupWindow(at.x(), at.y()), reserves->Index());
  EXPECT_FALSE(DragDrop.dragging);
  EXPECT_EQ(reserves->AlphaValue(), 255);
  EXPECT_EQ(spare->AlphaValue(), 255);
  EXPECT_EQ(Units[1].pool, 1);
  EXPECT_EQ(reserves->Items(), DynamicArray<int>({5, 6, 1}));
  // The drag's own step is the one step; the move into the pool its one entry.
  EXPECT_EQ(GameVals.undoList.size(), steps + 1);
  ASSERT_EQ(ReplayLog.size(), entries + 1);
  EXPECT_EQ(ReplayLog.back().EntryType, ReplayPoolChanges);
  form->UnDoItClick();
  EXPECT_EQ(LocationOf(1), stack);
  EXPECT_EQ(reserves->Items(), DynamicArray<int>({5, 6}));
}

TEST_F(FloatingGroupWindows, TheMenuFlipsAndSendsToPoolsAsUndoableRecordedSteps) {
  OpenGame();
  TGmeGroupDisplay* window = OpenStackWindow();
  ASSERT_NE(window, nullptr);
  QMenu* menu = window->PreparePopup();
  auto action = [menu](const char* name) { return menu->findChild<QAction*>(QString::fromLatin1(name)); };
  EXPECT_TRUE(action("popFlipCard")->isEnabled());
  EXPECT_TRUE(action("popMoveUnits")->isEnabled());
  EXPECT_TRUE(action("popMoveCards")->isEnabled());
  EXPECT_EQ(action("popMoveCards")->menu()->actions().size(), 2);
  EXPECT_FALSE(action("popCrdShuffle")->isVisible());
  // The pools offered are those Anna may see.
  QStringList offered;
  for (QAction* entry : action("popMoveUnits")->menu()->actions()) offered << entry->text();
  EXPECT_EQ(offered, QStringList({QStringLiteral("Anna Reserves"), QStringLiteral("Anna Spare")}));

  const size_t steps = GameVals.undoList.size();
  const size_t entries = ReplayLog.size();
  window->selection = {0, 4};
  window->popFlipCardClick();
  EXPECT_EQ(Units[0].symbol, 7);
  EXPECT_EQ(Units[4].faceUp, 1);
  EXPECT_EQ(LocationOf(0), stack);
  EXPECT_EQ(GameVals.undoList.size(), steps + 1);
  ASSERT_EQ(ReplayLog.size(), entries + 2);
  EXPECT_EQ(ReplayLog[entries].EntryType, ReplayFlipCards);
  EXPECT_EQ(ReplayLog[entries + 1].EntryType, ReplayFlipUnits);

  window->selection = {1, 2};
  window->MoveSelectionToPool(2);
  EXPECT_EQ(GameVals.forcePools[2].members, DynamicArray<int>({1, 2}));
  EXPECT_EQ(window->Items(), DynamicArray<int>({0, 4}));
  EXPECT_TRUE(window->selection.empty());
  EXPECT_EQ(GameVals.undoList.size(), steps + 2);
  EXPECT_EQ(ReplayLog.back().EntryType, ReplayPoolChanges);
  form->UnDoItClick();
  EXPECT_EQ(LocationOf(1), stack);
  EXPECT_EQ(window->Items(), DynamicArray<int>({0, 1, 2, 4}));
  form->UnDoItClick();
  EXPECT_EQ(Units[0].symbol, 0);
}

TEST_F(FloatingGroupWindows, PoolWindowsFollowARenameADeletionAndCloseWithTheirPool) {
  OpenGame();
  ShowPoolWindows('U', true);
  TGmeGroupDisplay* reserves = PoolWindow(1);
  TGmeGroupDisplay* spare = PoolWindow(2);
  ASSERT_TRUE(reserves && spare);
  GameVals.forcePools[2].name = QStringLiteral("Anna Later");
  RedrawGameMap();
  EXPECT_EQ(spare->windowTitle(), QStringLiteral("Anna Later"));
  // Pool 1 removed as one undo step: the later pools move down one place, their windows too.
  game_action_struct removal;
  removal.caption = QStringLiteral("Remove pool");
  removal.change = [](DynamicArray<int>&) {
    DeletePool(1);
    return true;
  };
  ASSERT_TRUE(PerformGameAction(std::move(removal)));
  EXPECT_FALSE(reserves->isVisible());
  EXPECT_EQ(spare->Container(), 1);
  EXPECT_TRUE(spare->isVisible());
  EXPECT_EQ(spare->windowTitle(), QStringLiteral("Anna Later"));
  // Bert's pool now sits at index 2: the window of index 2 did not become his.
  EXPECT_EQ(PoolWindow(2), nullptr);
  // Undone, the pool is back at 1 and the window of "Anna Later" back at 2.
  form->UnDoItClick();
  EXPECT_EQ(spare->Container(), 2);
  EXPECT_EQ(spare->windowTitle(), QStringLiteral("Anna Later"));
  EXPECT_EQ(spare->Items(), DynamicArray<int>());
  GameVals.forcePools[2].name = QStringLiteral("Anna Spare");
  // A pool Anna may no longer see closes its window.
  GameVals.forcePools[2].poolOwner = 2;
  FollowGroupWindows();
  EXPECT_FALSE(spare->isVisible());
}
TEST_F(FloatingGroupWindows, CardWindowsOpenSideBySideOverTheMapShowingAWholeCardAndTheirName) {
  OpenGame();
  // A card with its face up in the deck and in the hand, whose name is long.
  Units[9].symbol = 3;
  Units[9].faceUp = 1;
  Units[10].symbol = 4;
  GameVals.forcePools[4].members = {9};
  GameVals.forcePools[5].members = {10};
  Units[10].pool = 5;
  GameVals.forcePools[5].name = QStringLiteral("Anna's Hand Of Cards For The Whole Campaign");
  ui()->SB_ToggleCardHands->click();
  DynamicArray<TGmeGroupDisplay*> windows;
  for (int i = 0; i < GroupWindowCount(); ++i)
    if (TGmeGroupDisplay* w = GroupWindow(i); w && w->WindowKind() == 'C') windows.push_back(w);
  ASSERT_EQ(windows.size(), 2u);
  QImage card;
  DrawCardImage(9, -1, false, -1, -1, card);
  ASSERT_FALSE(card.isNull());
  const QRect map(ui()->MapWin->mapToGlobal(QPoint(0, 0)), ui()->MapWin->size());
  for (TGmeGroupDisplay* window : windows) {
    SCOPED_TRACE(window->windowTitle().toStdString());
    QCoreApplication::processEvents();
    // The first row holds the whole card, as large as it is (or as the tallest row allows).
    GroupItemGrid* grid = window->form()->DrawGrid;
    const QRect cell = grid->RowRect(0);
    EXPECT_TRUE(grid->viewport()->rect().contains(cell));
    const double scale = std::min(double(cell.width() - 4) / card.width(), double(cell.height() - 4) / card.height());
    EXPECT_GE(scale * card.height(), std::min(card.height(), 96) - 1);
    // Wide enough for its name beside the title bar's buttons.
    EXPECT_GE(window->width(), window->fontMetrics().horizontalAdvance(window->windowTitle()));
    // Over the map, below the tool bars.
    EXPECT_GE(window->geometry().top(), map.top());
    EXPECT_TRUE(map.contains(window->geometry().topLeft()));
  }
  EXPECT_FALSE(windows[0]->frameGeometry().intersects(windows[1]->frameGeometry())) << "side by side, not piled";
  EXPECT_EQ(windows[0]->geometry().top(), windows[1]->geometry().top());
}

TEST_F(FloatingGroupWindows, AHandShownFaceUpToItsOwnerShowsHerTheFacesOfItsFaceDownCards) {
  OpenGame();
  // Card 9 lies face down in Anna's hand, whose cards are shown face up to her.
  Units[9].symbol = 3;
  GameVals.forcePools[4].members = {10};
  GameVals.forcePools[5].members = {9};
  GameVals.forcePools[5].assignedPlayers = {1};
  Units[9].pool = 5;
  ui()->SB_ToggleCardHands->click();
  TGmeGroupDisplay* hand = nullptr;
  for (int i = 0; i < GroupWindowCount(); ++i)
    if (TGmeGroupDisplay* w = GroupWindow(i); w && w->WindowKind() == 'C' && w->Container() == 5) hand = w;
  ASSERT_NE(hand, nullptr);
  auto row = [hand] {
    hand->ReloadItems();
    GroupItemGrid* grid = hand->form()->DrawGrid;
    return grid->viewport()->grab().toImage().copy(grid->RowRect(0));
  };
  const QImage shownToAnna = row();
  Units[9].faceUp = 1;
  const QImage face = row();
  EXPECT_EQ(shownToAnna, face) << "Anna sees the face of her face-down card";
  // To anyone else the card, face down, shows its back.
  Units[9].faceUp = 0;
  GameVals.loggedOnPlayer = 2;
  EXPECT_NE(row(), face);
  EXPECT_EQ(CardName(9), QStringLiteral("Card (?)")) << "its name is not told to everyone";
}

TEST_F(FloatingGroupWindows, CardWindowsTakeDropsAtTheBottomAsTheyLieAndPlayCardsToTheMap) {
  OpenGame();
  ui()->SB_ToggleCardHands->click();
  TGmeGroupDisplay* deck = nullptr;
  TGmeGroupDisplay* hand = nullptr;
  for (int i = 0; i < GroupWindowCount(); ++i) {
    TGmeGroupDisplay* w = GroupWindow(i);
    if (w && w->WindowKind() == 'C' && w->Container() == 4) deck = w;
    if (w && w->WindowKind() == 'C' && w->Container() == 5) hand = w;
  }
  ASSERT_TRUE(deck && hand);
  EXPECT_EQ(deck->windowTitle(), QStringLiteral("Draw Deck"));
  EXPECT_EQ(deck->Items(), DynamicArray<int>({9, 10}));
  PlaceOver(hand, target);
  const size_t entries = ReplayLog.size();
  auto drag = DragOf(deck, {9, 10});
  EXPECT_EQ(RoutePieceDrop(drag.get(), GlobalOfHex(target)), hand->Index());
  EXPECT_EQ(GameVals.forcePools[5].members, DynamicArray<int>({9, 10}));
  EXPECT_EQ(Units[9].faceUp, 0);  // faces as they were
  EXPECT_EQ(Units[10].faceUp, 1);
  ASSERT_EQ(ReplayLog.size(), entries + 1);
  EXPECT_EQ(ReplayLog.back().EntryType, ReplayMoveCardsToContainer);
  EXPECT_TRUE(deck->Items().empty());
  EXPECT_EQ(hand->Items(), DynamicArray<int>({9, 10}));
  // A card played from the hand onto a free hex of the map.
  const int free = target + 4;
  drag = DragOf(hand, {10});
  EXPECT_EQ(RoutePieceDrop(drag.get(), GlobalOfHex(free)), DroppedOnMap);
  EXPECT_EQ(LocationOf(10), free);
  EXPECT_EQ(Units[10].pool, -1);
  EXPECT_EQ(ReplayLog.back().EntryType, ReplayPlayCards);
  // From the stack's window, the card lying there goes into the deck, face down.
  TGmeGroupDisplay* window = OpenStackWindow();
  ASSERT_NE(window, nullptr);
  Units[4].faceUp = 1;
  window->selection = {0, 4};
  window->MoveSelectionToContainer(4);
  EXPECT_EQ(LocationOf(4), -1);
  EXPECT_EQ(Units[4].pool, 4);
  EXPECT_EQ(Units[4].faceUp, 0);
  EXPECT_EQ(LocationOf(0), stack);
  EXPECT_EQ(window->Items(), DynamicArray<int>({0, 1, 2}));
  EXPECT_EQ(ReplayLog.back().EntryType, ReplayPickUpCards);
  // "Pickup Cards from board" in the hand's window: the card left on the map goes on top of the
  // hand, face down, as the dialog is answered; cancelled, nothing moves.
  int asked = 0;
  bool cancel = true;
  otherModal = [&asked, &cancel](QDialog& dialog) -> int {
    auto* choice = qobject_cast<TGMEMoveCards*>(&dialog);
    if (!choice) return 0;
    ++asked;
    EXPECT_EQ(choice->windowTitle(), QStringLiteral("Pickup Cards"));
    EXPECT_EQ(choice->form()->btnMove->text(), QStringLiteral("Pickup"));
    if (cancel) return QDialog::Rejected;
    choice->form()->rbTop->setChecked(true);
    choice->form()->rbFaceDown->setChecked(true);
    return QDialog::Accepted;
  };
  hand->popPickUpCardsClick();
  EXPECT_EQ(LocationOf(10), free);
  cancel = false;
  hand->popPickUpCardsClick();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(GameVals.forcePools[5].members, DynamicArray<int>({10, 9}));
  EXPECT_EQ(Units[10].faceUp, 0);
  EXPECT_EQ(hand->Items(), DynamicArray<int>({10, 9}));
  // Shuffled: recorded, and the window shows the hand's new order.
  hand->popCrdShuffleClick();
  EXPECT_EQ(ReplayLog.back().EntryType, ReplayShuffle);
  EXPECT_EQ(hand->Items(), GameVals.forcePools[5].members);
}
}  // namespace

namespace {
// Drag data may come from anywhere: only whole, well-formed data of ours is read.
TEST(PieceDragData, RoundTripsAndRefusesTruncatedOrForgedBytes) {
  piece_drag_struct drag;
  drag.sourceWindow = 3;
  drag.sourceKind = 'U';
  drag.container = 2;
  drag.location = -1;
  drag.units = {7, 1, 5};
  const QByteArray bytes = EncodePieceDrag(drag);
  piece_drag_struct read;
  ASSERT_TRUE(DecodePieceDrag(bytes, read));
  EXPECT_EQ(read.sourceWindow, 3);
  EXPECT_EQ(read.sourceKind, 'U');
  EXPECT_EQ(read.container, 2);
  EXPECT_EQ(read.units, DynamicArray<int>({7, 1, 5}));

  QByteArray huge = bytes;
  huge[21] = char(0x7F);  // the unit count's high byte: far more units than bytes left
  QByteArray badKind = bytes;
  badKind[12] = 'X';
  const QByteArray cases[] = {QByteArray(), bytes.left(bytes.size() - 1), bytes + QByteArray(4, 0),
                              huge, badKind, QByteArray(bytes.size(), 'a')};
  for (const QByteArray& forged : cases) {
    piece_drag_struct untouched;
    untouched.sourceWindow = 99;
    EXPECT_FALSE(DecodePieceDrag(forged, untouched));
    EXPECT_EQ(untouched.sourceWindow, 99);
  }
}
}  // namespace
