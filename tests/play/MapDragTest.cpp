// Pieces dragged on the map in the Game Play view as a player does it with the mouse: a press
// held past the drag-or-click timer (or moved past the drag distance) picks up the stack, the
// pieces follow the pointer, the release drops them as one "Drag Movement" undo step with its
// replay entry; a quick click moves nothing; off the map, on their own hex or with Esc they go
// back. The pop-up's Place Another places fresh copies of the player's last group.
#include "DragMove.h"
#include "StackImages.h"
#include "GameUndo.h"
#include "GameViewLink.h"
#include "GameWindowFixture.h"
#include "LastPlaced.h"
#include "LocationLists.h"
#include "MapDragInstall.h"
#include "MapGlobals.h"
#include "MapRenderer.h"
#include "ReplayRecording.h"
#include "TGMESelectObjects.h"
#include "TGMEUnits.h"
#include "ui_TGMESelectObjects.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTableWidget>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <functional>

namespace {
class MapDrag : public GameWindowTest {
 protected:
  // Turn 1 of a game on the sample map (30 columns). Anna (player 1) has U0 and U1 on `start`;
  // Bert's U2 stands there too, hidden from her; Bert's U3 stands on `elsewhere`.
  void OpenDragGame() {
    BeginSampleGame({"GameMaster", "Anna", "Bert"});
    for (players_struct& player : Players) player.fogOfWar = player.gameMaster ? 0 : 1;
    GameVals.alliances.resize(Players.size());
    const struct {
      int owner, location;
      DynamicArray<int> visibleTo;
    } pieces[] = {{1, start, {1, 1, 0}}, {1, start, {1, 1, 0}}, {2, start, {1, 0, 1}}, {2, elsewhere, {1, 0, 1}}};
    for (int i = 0; i < 4; ++i) {
      units_struct unit;
      unit.symbol = i;
      unit.owner = pieces[i].owner;
      unit.location = pieces[i].location;
      unit.visibleTo = pieces[i].visibleTo;
      unit.id = QStringLiteral("U%1").arg(i);
      unit.typeName = QStringLiteral("Infantry");
      Units.push_back(unit);
    }
    GameVals.turn = 1;
    PlaySampleGameAs(QStringLiteral("Drag.gme"), 1);
    if (HasFatalFailure()) return;
    drag = ::MapDrag(*form);
    ASSERT_NE(drag, nullptr);
    // The timer is ticked by the test, never waited for.
    drag->dragDropTimer.setInterval(60 * 60 * 1000);
  }

  QPoint Centre(int hex) const {
    int x = 0, y = 0;
    HexToViewPixel(hex, x, y, true);
    return {x, y};
  }
  void Press(QPoint at) {
    QTest::mouseMove(ui()->MapWin, at);
    QTest::mousePress(ui()->MapWin, Qt::LeftButton, {}, at);
  }
  void MoveTo(QPoint at) { QTest::mouseMove(ui()->MapWin, at); }
  void Release(QPoint at) { QTest::mouseRelease(ui()->MapWin, Qt::LeftButton, {}, at); }
  // The timer runs out.
  void Tick() {
    ASSERT_TRUE(drag->dragDropTimer.isActive()) << "the press started the timer";
    drag->dragDropTimer.stop();
    drag->dragDropTimerTimer();
  }
  DynamicArray<int> Locations() const {
    DynamicArray<int> out;
    for (const units_struct& unit : Units) out.push_back(unit.location);
    return out;
  }
  int EntriesOfType(int type) const {
    return int(std::count_if(ReplayLog.begin(), ReplayLog.end(),
                             [type](const replay_struct& e) { return e.EntryType == type; }));
  }
  QString UndoCaption() const {
    return GameVals.undoList.empty() ? QString() : GameVals.undoList.back().Caption;
  }
  // A point inside the map window where no hex lies; (-1, -1) when the map fills the window.
  QPoint OffMapPointInWindow() const {
    const QSize size = ui()->MapWin->size();
    for (int y = size.height() - 2; y > 0; y -= 7)
      for (int x = size.width() - 2; x > 0; x -= 7)
        if (form->HexAtPixel(x, y) < 0) return {x, y};
    return {-1, -1};
  }
  QAction* Item(const char* name) const { return form->findChild<QAction*>(QLatin1String(name)); }
  // Right-clicks the hex and closes the menu again, leaving it prepared for that hex.
  void RightClick(int hex) {
    QTest::mouseMove(ui()->MapWin, Centre(hex));
    QTest::mouseClick(ui()->MapWin, Qt::RightButton, {}, Centre(hex));
    auto* menu = form->findChild<QMenu*>(QStringLiteral("gmeMainPop"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
  }

  const int start = 2 * 30 + 3;
  const int target = 6 * 30 + 8;
  const int elsewhere = 3 * 30 + 10;
  MapDragHandling* drag = nullptr;
};

TEST_F(MapDrag, APressHeldPastTheTimerDragsTheStackToAnotherHexAsOneUndoStep) {
  OpenDragGame();
  const size_t steps = GameVals.undoList.size();
  const size_t entries = ReplayLog.size();
  const Qt::CursorShape cursor = ui()->MapWin->cursor().shape();

  Press(Centre(start));
  EXPECT_EQ(MapData.SelectedHex, start);
  Tick();
  // Anna's two pieces leave the map; Bert's, which she may not see, stays.
  ASSERT_TRUE(DragDrop.dragging);
  EXPECT_EQ(DragDrop.units, (DynamicArray<int>{0, 1}));
  EXPECT_EQ(DragDrop.sourceHex, start);
  EXPECT_EQ(Locations(), (DynamicArray<int>{-1, -1, start, elsewhere}));
  EXPECT_EQ(UndoCaption(), QStringLiteral("Drag Movement"));
  EXPECT_EQ(ui()->MapWin->cursor().shape(), Qt::ClosedHandCursor);
  EXPECT_TRUE(MapData.MarkedHexes.empty() || MapData.MarkedHexes[0] < 0) << "the highlight is cleared";

  // A right click meanwhile neither drops the pieces nor opens the pop-up.
  QTest::mouseClick(ui()->MapWin, Qt::RightButton, {}, Centre(elsewhere));
  EXPECT_TRUE(DragDrop.dragging);
  EXPECT_FALSE(form->findChild<QMenu*>(QStringLiteral("gmeMainPop"))->isVisible());

  // The picture follows the pointer, and the hex crossed is marked on the path.
  const QPoint over = Centre(target);
  MoveTo(over);
  EXPECT_EQ(QPoint(DragDrop.imageX, DragDrop.imageY), over);
  EXPECT_EQ(DragDrop.path, DynamicArray<int>{target});
  // The window shows the pieces' picture there, its black letting the map through.
  ASSERT_FALSE(DragDrop.image.isNull());
  const QImage shown = ui()->MapWin->grab().toImage();
  int drawn = 0, matching = 0;
  for (int y = 0; y < DragDrop.image.height(); ++y)
    for (int x = 0; x < DragDrop.image.width(); ++x) {
      const QRgb colour = DragDrop.image.pixel(x, y) & 0xFFFFFF;
      if (colour == 0 || !shown.valid(over.x() + x, over.y() + y)) continue;
      ++drawn;
      if ((shown.pixel(over.x() + x, over.y() + y) & 0xFFFFFF) == colour) ++matching;
    }
  ASSERT_GT(drawn, 0);
  EXPECT_EQ(matching, drawn);

  Release(over);
  EXPECT_FALSE(DragDrop.dragging);
  EXPECT_EQ(Locations(), (DynamicArray<int>{target, target, start, elsewhere}));
  EXPECT_EQ(Units[0].moved, 1);
  EXPECT_EQ(Units[1].moved, 1);
  EXPECT_EQ(FindUnitInLocation(0, target), 0);
  EXPECT_EQ(FindUnitInLocation(1, target), 1);
  EXPECT_FALSE(StoredStackImage(target).image.isNull());
  ASSERT_EQ(GameVals.undoList.size(), steps + 1) << "one step for the whole drag";
  EXPECT_EQ(UndoCaption(), QStringLiteral("Drag Movement"));
  EXPECT_EQ(ui()->UnDoIt->toolTip(), QStringLiteral("Drag Movement"));
  ASSERT_EQ(ReplayLog.size(), entries + 1);
  EXPECT_EQ(ReplayLog.back().EntryType, ReplayMoveUnits);
  EXPECT_EQ(ReplayLog.back().Location, target);
  EXPECT_EQ(ReplayLog.back().Items, (DynamicArray<int>{0, 1}));
  EXPECT_EQ(ui()->MapWin->cursor().shape(), cursor);

  // Undo puts the stack back as it was, unmoved, and takes its entry out of the log.
  ui()->UnDoIt->click();
  EXPECT_EQ(Locations(), (DynamicArray<int>{start, start, start, elsewhere}));
  EXPECT_EQ(Units[0].moved, 0);
  EXPECT_EQ(GameVals.undoList.size(), steps);
  EXPECT_EQ(ReplayLog.size(), entries);
}

// A full disk when the drag picks the pieces up: the drag goes on, and only once the pieces are
// down does the box say that the move cannot be undone; no step is left that would do nothing.
TEST_F(MapDrag, ADragWhoseSnapshotCannotBeWrittenSaysSoOnceThePiecesAreDown) {
  OpenDragGame();
  {
    FileSizeLimit full(16);
    Press(Centre(start));
    Tick();
  }
  ASSERT_TRUE(DragDrop.dragging);
  EXPECT_TRUE(dialogs->asked().empty()) << "no box while the pieces hang on the pointer";
  MoveTo(Centre(target));
  dialogs->expectSystemBox();
  Release(Centre(target));
  EXPECT_FALSE(DragDrop.dragging);
  EXPECT_EQ(Locations(), (DynamicArray<int>{target, target, start, elsewhere}));
  EXPECT_TRUE(GameVals.undoList.empty());
  EXPECT_FALSE(ui()->UnDoIt->isEnabled());
  ASSERT_EQ(dialogs->asked().size(), 1u);
  EXPECT_EQ(dialogs->asked()[0].caption, QStringLiteral("Undo"));
  EXPECT_TRUE(dialogs->asked()[0].text.startsWith(QStringLiteral("\"Drag Movement\" was done, but it cannot be undone")));

  // Put back where it came from, a drag has nothing to undo and says nothing.
  {
    FileSizeLimit full(16);
    Press(Centre(target));
    Tick();
  }
  ASSERT_TRUE(DragDrop.dragging);
  Release(Centre(target));
  EXPECT_EQ(dialogs->asked().size(), 1u);
}

// Every hex the pointer crosses is one move of the replay, in order, ending where the pieces
// were dropped; a move past the drag distance picks them up before the timer runs out.
TEST_F(MapDrag, AMovePastTheDragDistanceStartsTheDragAndEachHexCrossedIsRecorded) {
  OpenDragGame();
  const size_t entries = ReplayLog.size();
  const QPoint press = Centre(start);
  Press(press);
  MoveTo(press + QPoint(QApplication::startDragDistance() + 1, 0));
  ASSERT_TRUE(DragDrop.dragging);
  EXPECT_FALSE(drag->dragDropTimer.isActive()) << "the timer has nothing left to decide";
  MoveTo(Centre(elsewhere));
  MoveTo(Centre(target));
  Release(Centre(target));
  EXPECT_EQ(Locations(), (DynamicArray<int>{target, target, start, elsewhere}));
  DynamicArray<int> moves;
  for (size_t i = entries; i < ReplayLog.size(); ++i) {
    EXPECT_EQ(ReplayLog[i].EntryType, ReplayMoveUnits);
    EXPECT_EQ(ReplayLog[i].Items, (DynamicArray<int>{0, 1}));
    moves.push_back(ReplayLog[i].Location);
  }
  EXPECT_EQ(moves, (DynamicArray<int>{start, elsewhere, target}));
}

TEST_F(MapDrag, AQuickClickMovesNothingAndShowsTheStackItSees) {
  OpenDragGame();
  int shownAt = -1;
  DynamicArray<int> shown;
  drag->showLocationWindow = [&](int location, const DynamicArray<int>& units) {
    shownAt = location;
    shown = units;
  };
  const size_t steps = GameVals.undoList.size();
  const size_t entries = ReplayLog.size();
  Press(Centre(start));
  Release(Centre(start));
  Tick();
  EXPECT_FALSE(DragDrop.dragging);
  EXPECT_EQ(Locations(), (DynamicArray<int>{start, start, start, elsewhere}));
  EXPECT_EQ(GameVals.undoList.size(), steps);
  EXPECT_EQ(ReplayLog.size(), entries);
  EXPECT_EQ(shownAt, start);
  EXPECT_EQ(shown, (DynamicArray<int>{0, 1})) << "Bert's hidden piece is not shown";
  // A hex where she sees fewer than two closes the objects window instead; Bert's hidden
  // piece is nothing to her.
  shownAt = -1;
  int closed = 0;
  drag->closeObjectsWindow = [&closed] { ++closed; };
  Press(Centre(elsewhere));
  Release(Centre(elsewhere));
  Tick();
  EXPECT_EQ(shownAt, -1);
  EXPECT_EQ(closed, 1);
}

// Released off the map, on the hex it came from, cut short by another tool or cancelled with
// Esc, the drag leaves the pieces where they were, unmoved, with no undo step and nothing recorded.
TEST_F(MapDrag, ADragEndingOffTheMapOnItsOwnHexOrWithEscPutsThePiecesBack) {
  struct Case {
    const char* what;
    std::function<void()> end;
  } cases[] = {
      {"off the window", [this] {
         MoveTo(QPoint(-5, -5));
         Release(QPoint(-5, -5));
       }},
      {"a point of the window beyond the map", [this] {
         // (When the map fills the window, a point just outside it.)
         const QPoint found = OffMapPointInWindow();
         const QPoint beyond = found.x() < 0 ? QPoint(ui()->MapWin->width() + 3, 4) : found;
         MoveTo(beyond);
         Release(beyond);
       }},
      {"its own hex", [this] {
         MoveTo(Centre(target));
         MoveTo(Centre(start));
         Release(Centre(start));
       }},
      {"another tool started", [this] {
         MoveTo(Centre(target));
         ui()->MM_PlaceUnits->trigger();
         EXPECT_EQ(DesignMode, 30);
         EXPECT_FALSE(DragDrop.dragging);
         Release(Centre(target));
         form->ResetDesignMode();
       }},
      {"Esc", [this] {
         MoveTo(Centre(target));
         QTest::keyClick(form.get(), Qt::Key_Escape);
         EXPECT_FALSE(DragDrop.dragging);
         Release(Centre(target));
       }},
  };
  OpenDragGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t steps = GameVals.undoList.size();
    const size_t entries = ReplayLog.size();
    Press(Centre(start));
    Tick();
    ASSERT_TRUE(DragDrop.dragging);
    c.end();
    EXPECT_FALSE(DragDrop.dragging);
    EXPECT_EQ(Locations(), (DynamicArray<int>{start, start, start, elsewhere}));
    EXPECT_EQ(Units[0].moved, 0);
    EXPECT_EQ(FindUnitInLocation(0, start) >= 0 && FindUnitInLocation(1, start) >= 0, true);
    EXPECT_EQ(GameVals.undoList.size(), steps);
    EXPECT_EQ(ReplayLog.size(), entries);
  }
}

// Who drags what: a visitor nothing; laid out flat, only the topmost piece under the point.
TEST_F(MapDrag, AVisitorDragsNothingAndTheFlatDisplayDragsTheTopmostPieceOnly) {
  OpenDragGame();
  RightClick(elsewhere);
  QAction* display = Item("gmePopToggleDspMde");
  ASSERT_NE(display, nullptr);
  ASSERT_TRUE(display->isEnabled());
  display->trigger();
  EXPECT_EQ(UnitDisplayMode, 0);
  EXPECT_EQ(display->text(), QStringLiteral("Display Mode: Flat"));
  Press(Centre(start));
  Tick();
  ASSERT_TRUE(DragDrop.dragging);
  EXPECT_EQ(DragDrop.units.size(), 1u);
  Release(Centre(target));
  const DynamicArray<int> after = Locations();
  EXPECT_EQ(std::count(after.begin(), after.end(), target), 1);
  display->trigger();
  EXPECT_EQ(UnitDisplayMode, 1);
  EXPECT_EQ(display->text(), QStringLiteral("Display Mode: Stacks"));

  GameVals.loggedOnPlayer = -1;
  RebuildAllStackImages();
  form->RedrawMap();
  const size_t steps = GameVals.undoList.size();
  Press(Centre(target));
  Tick();
  EXPECT_FALSE(DragDrop.dragging);
  EXPECT_EQ(GameVals.undoList.size(), steps);
}

TEST_F(MapDrag, PlaceAnotherPlacesFreshCopiesOfTheLastGroupAsOneUndoStep) {
  OpenDragGame();
  // Nothing remembered yet: the item says so and is off, the five groups hidden.
  RightClick(target);
  QAction* another = Item("MM_LastPlaced");
  ASSERT_NE(another, nullptr);
  EXPECT_EQ(another->text(), QStringLiteral("Place Another: -"));
  EXPECT_FALSE(another->isEnabled());
  for (const char* name : {"MM_LastPlaced1", "MM_LastPlaced5"}) EXPECT_FALSE(Item(name)->isVisible()) << name;

  RememberLastPlaced(1, {0});
  RememberLastPlaced(1, {0, 1});
  RightClick(target);
  EXPECT_EQ(another->text(), QStringLiteral("Place Another:U0 Infantry U1 Infantry "));
  ASSERT_TRUE(another->isEnabled());
  EXPECT_TRUE(Item("MM_LastPlaced1")->isVisible());
  EXPECT_EQ(Item("MM_LastPlaced2")->text(), QStringLiteral("U0 Infantry "));
  EXPECT_TRUE(Item("MM_LastPlaced2")->isVisible());
  EXPECT_FALSE(Item("MM_LastPlaced3")->isVisible());

  const size_t units = Units.size();
  const size_t steps = GameVals.undoList.size();
  const size_t entries = ReplayLog.size();
  another->trigger();
  ASSERT_EQ(Units.size(), units + 2);
  EXPECT_EQ(Units[units].location, target);
  EXPECT_EQ(Units[units + 1].location, target);
  EXPECT_EQ(Units[units].id, QStringLiteral("U0"));
  EXPECT_EQ(Locations().size(), units + 2);
  EXPECT_EQ(Units[0].location, start) << "the originals stay where they are";
  ASSERT_EQ(GameVals.undoList.size(), steps + 1);
  EXPECT_EQ(UndoCaption(), QStringLiteral("Unit Placement"));
  // The replay makes the copies, then places them.
  ASSERT_EQ(ReplayLog.size(), entries + 3);
  EXPECT_EQ(ReplayLog[entries].EntryType, ReplayAddUnit);
  EXPECT_EQ(ReplayLog[entries + 1].EntryType, ReplayAddUnit);
  EXPECT_EQ(ReplayLog.back().EntryType, ReplayPlaceUnits);
  EXPECT_EQ(ReplayLog.back().Location, target);
  EXPECT_EQ(ReplayLog.back().Items, (DynamicArray<int>{int(units), int(units + 1)}));

  // "Last Placed" 2 places the older group.
  Item("MM_LastPlaced2")->trigger();
  EXPECT_EQ(Units.size(), units + 3);

  ui()->UnDoIt->click();
  ui()->UnDoIt->click();
  EXPECT_EQ(Units.size(), units);
  EXPECT_TRUE(MapUnitIndex.locations[size_t(target)].empty());

  // Six groups remembered: the menu shows the newest five.
  for (int i = 0; i < 4; ++i) RememberLastPlaced(1, {1});
  RightClick(target);
  for (const char* name : {"MM_LastPlaced1", "MM_LastPlaced2", "MM_LastPlaced3", "MM_LastPlaced4", "MM_LastPlaced5"})
    EXPECT_TRUE(Item(name)->isVisible()) << name;
  EXPECT_EQ(Item("MM_LastPlaced5")->text(), QStringLiteral("U0 Infantry U1 Infantry "));
  EXPECT_EQ(GameVals.undoList.size(), steps);
  EXPECT_EQ(ReplayLog.size(), entries);
}

// "From Group" starts placing from pools; the play panel's "Place Units" waits for a hex, on
// which a click opens the unit editor for that hex.
TEST_F(MapDrag, FromGroupStartsPlacingAndThePlayPanelsPlaceUnitsOpensTheEditorOnTheHexClicked) {
  OpenDragGame();
  RightClick(target);
  ASSERT_TRUE(Item("MMS_FromGroup")->isEnabled());
  Item("MMS_FromGroup")->trigger();
  EXPECT_EQ(DesignMode, 30);
  form->ResetDesignMode();

  ASSERT_TRUE(ui()->SB_PlaceUnits->isEnabled());
  ui()->SB_PlaceUnits->click();
  EXPECT_EQ(DesignMode, 32);
  EXPECT_EQ(form->StatusText(), QStringLiteral("Place New Units: Click Loc to create units in"));
  int editedAt = -2;
  otherModal = [&](QDialog& dialog) -> int {
    if (auto* editor = qobject_cast<TGMEUnits*>(&dialog)) editedAt = editor->LocationFilter;
    return 0;
  };
  QTest::mouseMove(ui()->MapWin, Centre(target));
  QTest::mouseClick(ui()->MapWin, Qt::LeftButton, {}, Centre(target));
  EXPECT_EQ(editedAt, target);
  EXPECT_EQ(DesignMode, 32) << "the tool stays on for the next hex";
  EXPECT_FALSE(DragDrop.dragging);

  // "Create in Loc" opens it on the hex right-clicked; for a visitor it opens nothing.
  form->ResetDesignMode();
  RightClick(elsewhere);
  Item("MMS_Create")->trigger();
  EXPECT_EQ(editedAt, elsewhere);
  GameVals.loggedOnPlayer = -1;
  editedAt = -2;
  Item("MMS_Create")->trigger();
  EXPECT_EQ(editedAt, -2);
}
}  // namespace

namespace {
// The pop-up offers the unit items by what the player sees under the pointer: a hex with only
// a piece hidden from her offers none; Copy there then Paste elsewhere places duplicates.
TEST_F(MapDrag, ThePopupOffersTheUnitItemsForWhatThePlayerSeesAndCopyThenPastePlacesDuplicates) {
  OpenDragGame();
  const char* pieceItems[] = {"gmePopEditUnits", "gmePopCutUnits", "gmePopCpyUnits", "gmePopMoveUnits"};
  RightClick(elsewhere);  // only Bert's hidden piece
  for (const char* name : pieceItems) EXPECT_FALSE(Item(name)->isEnabled()) << name;
  EXPECT_FALSE(Item("gmePopPasteUnits")->isEnabled()) << "nothing to paste";
  EXPECT_TRUE(CurrentSelection.rightClickUnits.empty());

  RightClick(start);
  for (const char* name : pieceItems) EXPECT_TRUE(Item(name)->isEnabled()) << name;
  EXPECT_EQ(CurrentSelection.rightClickUnits, (DynamicArray<int>{0, 1}));
  Item("gmePopCpyUnits")->trigger();
  EXPECT_TRUE(Item("gmePopPasteUnits")->isEnabled());

  RightClick(target);
  ASSERT_TRUE(Item("gmePopPasteUnits")->isEnabled());
  const size_t units = Units.size();
  Item("gmePopPasteUnits")->trigger();
  ASSERT_EQ(Units.size(), units + 2);
  EXPECT_EQ(MapUnitIndex.locations[size_t(target)], (DynamicArray<int>{int(units), int(units + 1)}));
  EXPECT_EQ(UndoCaption(), QStringLiteral("Unit Placement"));
}

// The hex decides what the pop-up offers, not the pixel: a right click inside the hex but beside
// the pieces' pictures offers the same items for the same pieces as one on them.
TEST_F(MapDrag, ThePopupOffersTheUnitItemsForTheHexRightClickedWhereverInIt) {
  OpenDragGame();
  const char* pieceItems[] = {"gmePopEditUnits", "gmePopCutUnits", "gmePopCpyUnits", "gmePopMoveUnits",
                              "gmePopStartCombat"};
  // The point of the hex farthest from its centre that shows no piece's picture.
  const auto besideThePieces = [this](int hex) {
    const QPoint centre = Centre(hex);
    QPoint best(-1, -1);
    int bestDistance = -1;
    for (int dy = -40; dy <= 40; ++dy)
      for (int dx = -40; dx <= 40; ++dx) {
        const QPoint at = centre + QPoint(dx, dy);
        if (form->HexAtPixel(at.x(), at.y()) != hex) continue;
        DynamicArray<int> units;
        int pieces = 0, cards = 0;
        if (UnitsAtPixel(-1, at.x(), at.y(), units, pieces, cards) != 0) continue;
        if (dx * dx + dy * dy > bestDistance) {
          best = at;
          bestDistance = dx * dx + dy * dy;
        }
      }
    return best;
  };
  const auto rightClickAt = [this](QPoint at) {
    QTest::mouseMove(ui()->MapWin, at);
    QTest::mouseClick(ui()->MapWin, Qt::RightButton, {}, at);
    auto* menu = form->findChild<QMenu*>(QStringLiteral("gmeMainPop"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
  };

  const QPoint beside = besideThePieces(start);
  ASSERT_NE(beside, QPoint(-1, -1)) << "the pictures fill the hex";
  rightClickAt(beside);
  EXPECT_EQ(MapData.SelectedHex, start);
  for (const char* name : pieceItems) EXPECT_TRUE(Item(name)->isEnabled()) << name;
  EXPECT_EQ(CurrentSelection.rightClickUnits, (DynamicArray<int>{0, 1})) << "Bert's hidden piece is not hers";

  // Beside a piece she may not see, as on it: nothing of hers.
  const QPoint besideHidden = besideThePieces(elsewhere);
  ASSERT_NE(besideHidden, QPoint(-1, -1));
  rightClickAt(besideHidden);
  EXPECT_EQ(MapData.SelectedHex, elsewhere);
  for (const char* name : pieceItems) EXPECT_FALSE(Item(name)->isEnabled()) << name;
  EXPECT_TRUE(CurrentSelection.rightClickUnits.empty());
}
}  // namespace

namespace {
// "Move Units To " lists the unit pools Anna may see and sends the pieces she sees on the hex
// into the one chosen, as one undo step recorded for the replay; Bert's hidden piece stays.
TEST_F(MapDrag, MoveUnitsToSendsTheSeenPiecesIntoThePoolChosen) {
  BeginSampleGame({"GameMaster", "Anna", "Bert"});
  for (players_struct& player : Players) player.fogOfWar = player.gameMaster ? 0 : 1;
  GameVals.alliances.resize(Players.size());
  for (const char* name : {"Anna Reserves", "Bert Reserves"}) {
    force_pool_struct pool;
    pool.name = QString::fromLatin1(name);
    pool.poolKind = UnitPoolKind;
    pool.poolOwner = name[0] == 'A' ? 1 : 2;
    GameVals.forcePools.push_back(pool);
  }
  for (int i = 0; i < 3; ++i) {
    units_struct unit;
    unit.symbol = i;
    unit.owner = i < 2 ? 1 : 2;
    unit.location = start;
    unit.visibleTo = i < 2 ? DynamicArray<int>{1, 1, 0} : DynamicArray<int>{1, 0, 1};
    unit.id = QStringLiteral("U%1").arg(i);
    Units.push_back(unit);
  }
  GameVals.turn = 1;
  ASSERT_TRUE(WriteReplayStartFile());
  const QString path = SaveSampleGame(QStringLiteral("Pools.gme"));
  LogOnAs(1, {QString()});
  ASSERT_EQ(form->openGameFile(path), 1);
  form->SetViewMode(3);

  RightClick(start);
  auto* pools = form->findChild<QMenu*>(QStringLiteral("gmePopSendToBox"));
  ASSERT_NE(pools, nullptr);
  ASSERT_TRUE(pools->menuAction()->isEnabled());
  ASSERT_EQ(pools->actions().size(), 1) << "Bert's pool is not Anna's to see";
  EXPECT_EQ(pools->actions()[0]->text(), QStringLiteral("Anna Reserves"));
  const size_t entries = ReplayLog.size();
  pools->actions()[0]->trigger();
  EXPECT_EQ(Units[0].pool, 0);
  EXPECT_EQ(Units[1].pool, 0);
  EXPECT_EQ(Units[0].location, -1);
  EXPECT_EQ(Units[2].location, start) << "the hidden piece stays";
  EXPECT_EQ(UndoCaption(), QStringLiteral("Move objects to container"));
  ASSERT_EQ(ReplayLog.size(), entries + 1);
  EXPECT_EQ(ReplayLog.back().Items, (DynamicArray<int>{0, 1}));
  ui()->UnDoIt->click();
  EXPECT_EQ(Units[0].location, start);
  EXPECT_EQ(Units[0].pool, -1);
}
}  // namespace

namespace {
// With the objects window open it is the pieces picked there that a drag takes; after the drop
// the window follows the stack dropped on, and closes when that holds fewer than two.
TEST_F(MapDrag, WithTheObjectsWindowOpenTheDragTakesItsPickAndTheWindowFollowsTheDrop) {
  OpenDragGame();
  ASSERT_NE(SelectObjectsWindow(*form), nullptr);
  GMESelectObjects->ShowObjects({0, 1}, start);
  GMESelectObjects->show();
  CurrentSelection.units = {1};
  Press(Centre(start));
  Tick();
  ASSERT_TRUE(DragDrop.dragging);
  EXPECT_EQ(DragDrop.units, DynamicArray<int>{1});
  MoveTo(Centre(target));
  Release(Centre(target));
  EXPECT_EQ(Locations(), (DynamicArray<int>{start, target, start, elsewhere}));
  EXPECT_FALSE(GMESelectObjects->isVisible()) << "one piece where it was dropped";

  // Dropped onto a stack of two she sees, the window shows that stack.
  GMESelectObjects->ShowObjects({0}, start);
  GMESelectObjects->show();
  CurrentSelection.units = {0};
  Press(Centre(start));
  Tick();
  MoveTo(Centre(target));
  Release(Centre(target));
  EXPECT_TRUE(GMESelectObjects->isVisible());
  EXPECT_EQ(GMESelectObjects->objectItems, (DynamicArray<int>{1, 0}));
  GMESelectObjects->close();
}
}  // namespace

namespace {
// A double click on the map moves the pieces of the last right-click there, each to the top of
// the hex's stack; with a design mode running the click is that mode's and moves nothing.
TEST_F(MapDrag, ADoubleClickMovesThePiecesOfTheLastRightClickToTheHexClicked) {
  OpenDragGame();
  if (HasFatalFailure()) return;
  RightClick(start);
  if (HasFatalFailure()) return;
  DynamicArray<int> targets = CurrentSelection.rightClickUnits;
  std::sort(targets.begin(), targets.end());
  ASSERT_EQ(targets, DynamicArray<int>({0, 1})) << "the pieces Anna sees there";
  QTest::mouseDClick(ui()->MapWin, Qt::LeftButton, {}, Centre(elsewhere));
  EXPECT_EQ(Locations(), DynamicArray<int>({elsewhere, elsewhere, start, elsewhere}));
  const DynamicArray<int>& there = MapUnitIndex.locations[size_t(elsewhere)];
  ASSERT_EQ(there.size(), 3u);
  EXPECT_EQ(there[0], 3) << "Bert's piece stays at the bottom, Anna's go on top";
  // Drawn where they now stand, and gone from where they stood.
  EXPECT_FALSE(StoredStackImage(elsewhere).image.isNull());
  EXPECT_TRUE(StoredStackImage(start).image.isNull());
  DynamicArray<int> picked;
  int pieces = 0, cards = 0;
  UnitsAtPixel(-1, Centre(elsewhere).x(), Centre(elsewhere).y(), picked, pieces, cards);
  std::sort(picked.begin(), picked.end());
  EXPECT_EQ(picked, DynamicArray<int>({0, 1, 3})) << "standing with Bert's piece, Anna's spot it";

  // In a design mode the double click belongs to the mode.
  RightClick(elsewhere);
  if (HasFatalFailure()) return;
  ASSERT_FALSE(CurrentSelection.rightClickUnits.empty());
  ui()->MM_PlaceUnits->trigger();
  ASSERT_NE(DesignMode, 0);
  QTest::mouseDClick(ui()->MapWin, Qt::LeftButton, {}, Centre(start));
  EXPECT_EQ(Locations(), DynamicArray<int>({elsewhere, elsewhere, start, elsewhere}));
}
}  // namespace

namespace {
// The objects window keeps only what the player sees as that changes (Anna's pieces leave
// Bert's stack, which no longer spots them); another player logging on closes it, since the
// stack was looked into by the player before.
TEST_F(MapDrag, TheObjectsWindowKeepsOnlyWhatThePlayerSeesAndClosesAtAHandOver) {
  OpenDragGame();
  if (HasFatalFailure()) return;
  for (int unit : {0, 1}) Units[size_t(unit)].visibleTo = {1, 1, 1};
  LogOnAs(2, {QString()});
  ui()->MM_SwitchPlr->trigger();
  ASSERT_EQ(GameVals.loggedOnPlayer, 2);
  TGMESelectObjects* window = SelectObjectsWindow(*form);
  window->ShowObjects({0, 1, 2}, start);
  window->show();
  ASSERT_EQ(window->objectItems, DynamicArray<int>({0, 1, 2})) << "Bert sees Anna's pieces";
  CurrentSelection.units = {1, 2};
  Units[1].visibleTo = {1, 1, 0};
  ShowPiecesAnew();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->objectItems, DynamicArray<int>({0, 2}));
  EXPECT_EQ(window->form()->DrawGrid->rowCount(), 2);
  EXPECT_EQ(std::count(CurrentSelection.units.begin(), CurrentSelection.units.end(), 1), 0)
      << "Anna's piece is no longer picked";

  LogOnAs(1, {QString()});
  ui()->MM_SwitchPlr->trigger();
  ASSERT_EQ(GameVals.loggedOnPlayer, 1);
  EXPECT_FALSE(window->isVisible()) << "Bert's look into the stack stays open for Anna";
  EXPECT_TRUE(window->objectItems.empty());
  EXPECT_TRUE(CurrentSelection.units.empty());
}

// The press point names a hex only in the view it was pressed in. A zoom or a scroll before the
// drag-or-click timer decides puts another hex under that point: the press is dropped, so the
// stack of that other hex is neither opened in its window nor dragged.
TEST_F(MapDrag, AZoomOrScrollBeforeTheTimerNeverOpensOrDragsTheStackOfAnotherHex) {
  const int pressed = 5 * 30 + 12;
  BeginSampleGame({"GameMaster", "Anna"});
  for (players_struct& player : Players) player.fogOfWar = player.gameMaster ? 0 : 1;
  GameVals.alliances.resize(Players.size());
  // Anna has a stack of two on every hex about the one pressed: whichever of them a view change
  // brings under the press point is a stack the timer would open or drag.
  for (int row = 2; row <= 9; ++row)
    for (int column = 8; column <= 18; ++column)
      for (int i = 0; i < 2; ++i) {
        units_struct unit;
        unit.symbol = i;
        unit.owner = 1;
        unit.location = row * 30 + column;
        unit.visibleTo = {1, 1};
        unit.id = QStringLiteral("U%1").arg(Units.size());
        unit.typeName = QStringLiteral("Infantry");
        Units.push_back(unit);
      }
  GameVals.turn = 1;
  PlaySampleGameAs(QStringLiteral("Crowd.gme"), 1);
  if (HasFatalFailure()) return;
  drag = ::MapDrag(*form);
  ASSERT_NE(drag, nullptr);
  drag->dragDropTimer.setInterval(60 * 60 * 1000);
  int shownAt = -1;
  drag->showLocationWindow = [&shownAt](int location, const DynamicArray<int>&) { shownAt = location; };
  const DynamicArray<int> locations = Locations();
  const int topLeft = ViewTopLeftHex;
  const int percent = ZoomPercent;
  const QPoint at = Centre(pressed);
  auto backToTheOpeningView = [&] {
    MapData.SelectedHex = -1;
    form->SetZoom(percent, -1, true);
    ViewTopLeftHex = topLeft;
    form->ResetMapView();
  };

  const struct {
    const char* change;
    std::function<void()> apply;
  } changes[] = {
      {"the + button", [this] { QTest::mouseClick(ui()->QZmP, Qt::LeftButton); }},
      {"the zoom box", [this] { emit ui()->zmCombo->activated(5); }},
      {"the wheel",
       [this, at] {
         QWheelEvent wheel(QPointF(at), ui()->MapWin->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, -120),
                           Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
         QCoreApplication::sendEvent(ui()->MapWin, &wheel);
       }},
  };
  enum PressKind { Click, Hold, HoldAndMove };
  for (const auto& change : changes)
    for (PressKind kind : {Click, Hold, HoldAndMove}) {
      SCOPED_TRACE(testing::Message() << change.change << ", press kind " << int(kind));
      backToTheOpeningView();
      ASSERT_EQ(form->HexAtPixel(at.x(), at.y()), pressed);
      shownAt = -1;
      Press(at);
      if (kind == Click) Release(at);
      change.apply();
      ASSERT_NE(form->HexAtPixel(at.x(), at.y()), pressed) << "the view moved under the press point";
      if (kind == HoldAndMove) MoveTo(at + QPoint(QApplication::startDragDistance() + 2, 0));
      if (drag->dragDropTimer.isActive()) {
        drag->dragDropTimer.stop();
        drag->dragDropTimerTimer();
      }
      EXPECT_EQ(shownAt, -1) << "a window opened for hex " << shownAt;
      EXPECT_FALSE(DragDrop.dragging) << "pieces of hex " << DragDrop.sourceHex << " were taken up";
      if (kind != Click) Release(at);
      EXPECT_FALSE(DragDrop.dragging);
      EXPECT_EQ(Locations(), locations);
    }
  // With the view left alone the same click opens the stack pressed.
  backToTheOpeningView();
  Press(at);
  Release(at);
  Tick();
  EXPECT_EQ(shownAt, pressed);
}
}  // namespace

namespace {
// The double-click move is a move of the game like any other: a replay shows it and Undo takes
// it back.
TEST_F(MapDrag, ADoubleClickMoveIsRecordedForTheReplayAndCanBeUndone) {
  OpenDragGame();
  if (HasFatalFailure()) return;
  RightClick(start);
  if (HasFatalFailure()) return;
  const size_t steps = GameVals.undoList.size();
  const int moves = EntriesOfType(ReplayMoveUnits);
  QTest::mouseDClick(ui()->MapWin, Qt::LeftButton, {}, Centre(elsewhere));
  ASSERT_EQ(Locations(), DynamicArray<int>({elsewhere, elsewhere, start, elsewhere}));
  ASSERT_EQ(EntriesOfType(ReplayMoveUnits), moves + 1);
  DynamicArray<int> recorded = ReplayLog.back().Items;
  std::sort(recorded.begin(), recorded.end());
  EXPECT_EQ(recorded, DynamicArray<int>({0, 1}));
  EXPECT_EQ(ReplayLog.back().Location, elsewhere);
  ASSERT_EQ(GameVals.undoList.size(), steps + 1);
  ui()->UnDoIt->click();
  EXPECT_EQ(Locations(), DynamicArray<int>({start, start, start, elsewhere}));
}
}  // namespace

namespace {
// The pieces of a right-click made before another player logged on are not that player's to
// move: a double click moves only what the player now sees.
TEST_F(MapDrag, ADoubleClickAfterALogOnMovesNoPieceTheNewPlayerCannotSee) {
  OpenDragGame();
  if (HasFatalFailure()) return;
  RightClick(start);
  if (HasFatalFailure()) return;
  ASSERT_FALSE(CurrentSelection.rightClickUnits.empty());
  LogOnAs(2, {QString()});
  ui()->MM_SwitchPlr->trigger();
  ASSERT_EQ(GameVals.loggedOnPlayer, 2);
  QTest::mouseDClick(ui()->MapWin, Qt::LeftButton, {}, Centre(elsewhere));
  EXPECT_EQ(Locations(), DynamicArray<int>({start, start, start, elsewhere}))
      << "Anna's pieces, hidden from Bert, stay where they are";
}
}  // namespace
