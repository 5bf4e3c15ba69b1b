// Structured movement in the main window as a player uses it: a location picked on the map,
// "Structured Unit Movement" pressed, pieces picked in the panel and moved hex by hex with
// clicks on the map, each step undone on its own; the adjacent-only option; sending the group
// to a force pool; and nothing listed that the player may not see.
#include "MapUtilities.h"
#include "GameFile.h"
#include "HelpViewer.h"
#include "GameUndo.h"
#include "GameWindowFixture.h"
#include "HexGeometry.h"
#include "LocationLists.h"
#include "MapRenderer.h"
#include "ReplayRecording.h"
#include "StructuredMovementInstall.h"
#include "SymbolSetModel.h"
#include "TDsnPnl_MoveUnits.h"
#include "TGMELocSelUnits.h"
#include "ui_TDsnPnl_MoveUnits.h"
#include "ui_TGMELocSelUnits.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {
class StructuredMovement : public GameWindowTest {
 protected:
  // Turn 1. Anna (player 1) has three pieces on `start`; Bert's piece there is hidden from her,
  // and a card lies there too.
  // Pools: a default pool, Anna's reserves, and Bert's reserves (Bert plays with fog of war
  // and is not Anna's ally, so she may not see them).
  void OpenMovementGame() {
    StructuredMove = move_unit_struct{};  // as in a new run
    BeginSampleGame({"GameMaster", "Anna", "Bert"});
    Players[2].fogOfWar = 1;
    for (int i = 0; i < 4; ++i) {
      units_struct unit;
      unit.symbol = i;
      unit.owner = i < 3 ? 1 : 2;
      unit.location = start;
      unit.id = QStringLiteral("U%1").arg(i);
      unit.typeName = QStringLiteral("Infantry");
      unit.visibleTo = {1, i < 3 ? 1 : 0, 1};
      Units.push_back(unit);
    }
    units_struct card;  // a card lying on the same hex: never a piece that moves
    card.kind = 2;
    card.owner = 1;
    card.location = start;
    card.id = QStringLiteral("C4");
    Units.push_back(card);
    GameVals.forcePools = {PoolRecord("Not in Play", 4, 200), PoolRecord("Anna Reserves", 1, 1),
                           PoolRecord("Bert Reserves", 1, 2)};
    GameVals.alliances.resize(Players.size());
    GameVals.turn = 1;
    PlaySampleGameAs(QStringLiteral("Movement.gme"), 1);
    if (HasFatalFailure()) return;
  }

  void ClickHex(int hex) {
    int x = 0, y = 0;
    HexToViewPixel(hex, x, y, true);
    QTest::mouseClick(ui()->MapWin, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
  }
  // Picks the start hex on the map and presses the movement button, as a player does.
  void StartMovementAt(int hex) {
    ClickHex(hex);
    ui()->SB_UnitMovement->click();
    ASSERT_EQ(DesignMode, 34);
    QCoreApplication::processEvents();
  }
  Ui::TDsnPnl_MoveUnits* panel() const { return DsnPnl_MoveUnits->form(); }
  void PressCell(QTableWidget* grid, int row, int column) {
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    ASSERT_TRUE(cell.isValid());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  }
  // A double click as the window system delivers it: a press and a release, then the second
  // press as a double click and its release; some systems also send the second press itself.
  static void DoubleClickCell(QTableWidget* grid, int row, int column, bool secondPress) {
    const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
    QWidget* viewport = grid->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    if (secondPress) QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &twice);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
  }
  DynamicArray<int> LocationsOf(std::initializer_list<int> units) const {
    DynamicArray<int> out;
    for (int unit : units) out.push_back(Units[size_t(unit)].location);
    return out;
  }
  // Pure red pixels of the map window's picture: the movement path is drawn in red.
  static int RedPixels() {
    int count = 0;
    for (int y = 0; y < ViewImage.height(); ++y)
      for (int x = 0; x < ViewImage.width(); ++x)
        if ((ViewImage.pixel(x, y) & 0xFFFFFF) == 0xFF0000) ++count;
    return count;
  }
  QString UndoCaption() const {
    return GameVals.undoList.empty() ? QString() : GameVals.undoList.back().Caption;
  }
  // A neighbour of `hex` that is neither `away` nor next to it.
  int NeighbourAwayFrom(int hex, int away) const {
    DynamicArray<int> list;
    GetHexNeighbours(hex, list);
    int position = -1;
    for (int n : list)
      if (n >= 0 && n != away && !FindNeighbourPosition(away, n, position)) return n;
    return -1;
  }

  const int start = 2 * 30 + 3;
};

TEST_F(StructuredMovement, TwoStepsMoveThePickedPiecesHexByHexAndUndoStepsBackOne) {
  OpenMovementGame();
  StartMovementAt(start);
  // Bert's hidden piece and the card on the same hex are neither listed nor picked.
  ASSERT_GE(FindUnitInLocation(3, start), 0);
  ASSERT_GE(FindUnitInLocation(4, start), 0);
  EXPECT_EQ(DsnPnl_MoveUnits->moveUnits, (DynamicArray<int>{0, 1, 2}));
  EXPECT_EQ(GameVals.panelSelection, (DynamicArray<int>{0, 1, 2}));
  EXPECT_EQ(panel()->lblHex->text(), QStringLiteral("Loc: %1").arg(start));
  EXPECT_EQ(MapData.MarkedHexes, (DynamicArray<int>{start}));
  EXPECT_EQ(MapData.MarkedHexColours, (DynamicArray<int>{0x00FF00}));
  // U2 is left behind.
  PressCell(panel()->gridMve, 0, 2);
  EXPECT_EQ(GameVals.panelSelection, (DynamicArray<int>{0, 1}));

  DynamicArray<int> near;
  GetHexNeighbours(start, near);
  const int first = near[2];
  const int second = NeighbourAwayFrom(first, start);
  ASSERT_GE(second, 0);
  const size_t entries = ReplayLog.size();
  ClickHex(first);
  EXPECT_EQ(LocationsOf({0, 1, 2, 3}), (DynamicArray<int>{first, first, start, start}));
  // The panel names where the group now stands.
  EXPECT_EQ(panel()->lblHex->text().toStdString(), QStringLiteral("Loc: %1").arg(first).toStdString());
  EXPECT_EQ(UndoCaption(), QStringLiteral("Unit Movement"));
  EXPECT_EQ(ui()->UnDoIt->toolTip(), QStringLiteral("Unit Movement"));
  EXPECT_EQ(Units[0].moved, 1);
  EXPECT_EQ(Units[2].moved, 0);
  ClickHex(second);
  EXPECT_EQ(LocationsOf({0, 1, 2}), (DynamicArray<int>{second, second, start}));
  EXPECT_EQ(StructuredMove.path, (DynamicArray<int>{start, first, second}));
  EXPECT_EQ(MapData.MarkedHexes[0], second);
  EXPECT_EQ(panel()->lblHex->text().toStdString(), QStringLiteral("Loc: %1").arg(second).toStdString());
  ASSERT_EQ(GameVals.undoList.size(), 2u);
  // One move entry per step, naming the hex and the pieces moved.
  ASSERT_EQ(ReplayLog.size(), entries + 2);
  EXPECT_EQ(ReplayLog[entries].EntryType, ReplayMoveUnits);
  EXPECT_EQ(ReplayLog[entries + 1].Location, second);

  ui()->UnDoIt->click();
  EXPECT_EQ(LocationsOf({0, 1, 2}), (DynamicArray<int>{first, first, start}));
  EXPECT_EQ(StructuredMove.path, (DynamicArray<int>{start, first}));
  EXPECT_EQ(StructuredMove.currentLocation, first);
  EXPECT_EQ(MapData.MarkedHexes[0], first);
  EXPECT_EQ(panel()->lblHex->text().toStdString(), QStringLiteral("Loc: %1").arg(first).toStdString())
      << "back a step with the group";
  EXPECT_EQ(ReplayLog.size(), entries + 1);
  EXPECT_EQ(DesignMode, 34) << "the movement goes on after an undo";
  // The group moves on from where the undo left it.
  ClickHex(second);
  EXPECT_EQ(LocationsOf({0, 1}), (DynamicArray<int>{second, second}));
  EXPECT_EQ(StructuredMove.path, (DynamicArray<int>{start, first, second}));
}

TEST_F(StructuredMovement, AClickOnTheCurrentLocationOpensItsPiecesAndMovesNothing) {
  OpenMovementGame();
  StartMovementAt(start);
  ClickHex(start);
  TGMELocSelUnits* popup = DsnPnl_MoveUnits->locationPopup();
  EXPECT_TRUE(popup->isVisible());
  EXPECT_EQ(popup->locationUnits, (DynamicArray<int>{0, 1, 2})) << "no hidden piece, no card";
  EXPECT_TRUE(GameVals.undoList.empty());
  // Unpicking there keeps U0 back at the next step, and the step closes the window.
  PressCell(popup->form()->DrawGrid, 0, 0);
  EXPECT_EQ(GameVals.panelSelection, (DynamicArray<int>{1, 2}));
  DynamicArray<int> near;
  GetHexNeighbours(start, near);
  ClickHex(near[0]);
  EXPECT_EQ(LocationsOf({0, 1, 2}), (DynamicArray<int>{start, near[0], near[0]}));
  EXPECT_FALSE(popup->isVisible());
}

// A double click on a piece, in the panel or in the location's window, leaves it picked, whether
// it was picked before or not: its second click does not take the pick back. The group it
// belongs to then takes the next step.
TEST_F(StructuredMovement, ADoubleClickOnAPieceLeavesItPickedInThePanelAndInTheLocationsWindow) {
  struct Case {
    const char* how;
    bool inPopup;
    bool pickedBefore;
    bool secondPress;
  } const cases[] = {{"panel, picked", false, true, false},     {"panel, not picked", false, false, false},
                     {"panel, second press sent", false, false, true},
                     {"window, picked", true, true, false},     {"window, not picked", true, false, false},
                     {"window, second press sent", true, false, true}};
  OpenMovementGame();
  int at = start;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    StartMovementAt(at);
    if (HasFatalFailure()) return;
    // The piece in the first cell, the bottom one of the stack.
    const int piece = DsnPnl_MoveUnits->moveUnits[0];
    if (!c.pickedBefore) PressCell(panel()->gridMve, 0, 0);
    ASSERT_EQ(FindIntInArray(piece, GameVals.panelSelection) >= 0, c.pickedBefore);
    QTableWidget* grid = panel()->gridMve;
    if (c.inPopup) {
      ClickHex(at);
      grid = DsnPnl_MoveUnits->locationPopup()->form()->DrawGrid;
      ASSERT_TRUE(grid->isVisible());
    }
    DoubleClickCell(grid, 0, 0, c.secondPress);
    EXPECT_EQ(GameVals.panelSelection.size(), 3u);
    EXPECT_GE(FindIntInArray(piece, GameVals.panelSelection), 0) << "the piece is not picked";
    const int target = at + 1;
    ClickHex(target);
    EXPECT_EQ(LocationsOf({0, 1, 2}), DynamicArray<int>(3, target));
    ui()->SpeedButton14->click();  // "Done"
    at = target;
  }
}

// The status line speaks for the movement while it runs: not what the tool before it said last
// (a combat that ended), and it says why a click moved nothing when nothing is picked.
TEST_F(StructuredMovement, TheStatusLineSpeaksForTheMovementNotForTheCombatBeforeIt) {
  OpenMovementGame();
  ClickHex(start);
  ui()->SB_Combat->click();
  ui()->SpeedButton14->click();  // "Done" ends the combat
  ASSERT_TRUE(form->StatusText().contains(QStringLiteral("Combat ended")));
  StartMovementAt(start);
  const QString prompt = QStringLiteral("Structured Unit Movement: Click a location to move the picked units there");
  EXPECT_EQ(form->StatusText(), prompt);
  panel()->btnSelAll->click();
  panel()->btnSelAll->click();
  ASSERT_TRUE(GameVals.panelSelection.empty());
  ClickHex(start + 1);
  EXPECT_EQ(LocationsOf({0, 1, 2}), DynamicArray<int>(3, start));
  EXPECT_EQ(form->StatusText(),
            QStringLiteral("Structured Unit Movement: Nothing is picked to move. Pick units in the panel first"));
  panel()->btnSelAll->click();
  ClickHex(start + 1);
  EXPECT_EQ(LocationsOf({0, 1, 2}), DynamicArray<int>(3, start + 1));
  EXPECT_EQ(form->StatusText(), prompt);
}

// "Select All" picks the whole group listed, however the pick came to be what it is: all of it
// as the panel opens or after a step that followed a "Select All", part of it after a piece was
// unpicked in the panel or in the location's window. Pressed again right after, it clears the pick; the whole group then
// takes the next step.
TEST_F(StructuredMovement, SelectAllPicksTheWholeGroupHoweverThePickCameAboutAndPressedAgainClears) {
  enum class Before { Opened, Stepped, UnpickedInPanel, UnpickedInPopup };
  struct Case {
    const char* how;
    Before before;
    DynamicArray<int> pick;  // before "Select All"
  } const cases[] = {{"the panel opened, all picked", Before::Opened, {0, 1, 2}},
                     {"a step taken after \"Select All\"", Before::Stepped, {0, 1, 2}},
                     {"U1 unpicked in the panel", Before::UnpickedInPanel, {0, 2}},
                     {"U0 unpicked in the location's window", Before::UnpickedInPopup, {1, 2}}};
  const DynamicArray<int> group{0, 1, 2};
  OpenMovementGame();
  int at = start;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    StartMovementAt(at);
    if (HasFatalFailure()) return;
    ASSERT_EQ(DsnPnl_MoveUnits->moveUnits, group);
    switch (c.before) {
      case Before::Opened: break;
      case Before::Stepped: {
        panel()->btnSelAll->click();
        DynamicArray<int> near;
        GetHexNeighbours(at, near);
        at = near[0];
        ClickHex(at);
        ASSERT_EQ(LocationsOf({0, 1, 2}), DynamicArray<int>(3, at));
        break;
      }
      case Before::UnpickedInPanel: PressCell(panel()->gridMve, 0, 1); break;
      case Before::UnpickedInPopup:
        ClickHex(at);
        PressCell(DsnPnl_MoveUnits->locationPopup()->form()->DrawGrid, 0, 0);
        break;
    }
    ASSERT_EQ(GameVals.panelSelection, c.pick);
    panel()->btnSelAll->click();
    EXPECT_EQ(GameVals.panelSelection, group);
    panel()->btnSelAll->click();
    EXPECT_TRUE(GameVals.panelSelection.empty()) << "pressed again right after";
    panel()->btnSelAll->click();
    EXPECT_EQ(GameVals.panelSelection, group);
    const int target = at + 1;  // the next column
    ClickHex(target);
    EXPECT_EQ(LocationsOf({0, 1, 2}), DynamicArray<int>(3, target));
    ui()->SpeedButton14->click();  // "Done"
    at = Units[0].location;  // the next movement starts where the group stands
  }
}

TEST_F(StructuredMovement, AdjacentOnlyRefusesAJumpAndTakesANeighbourAndIsKeptForTheNextMovement) {
  OpenMovementGame();
  StartMovementAt(start);
  // A new run starts without the limit, whatever the form's own default.
  EXPECT_FALSE(panel()->cbCellByCell->isChecked());
  const int jump = start + 2;  // two columns to the right
  int position = -1;
  ASSERT_FALSE(FindNeighbourPosition(start, jump, position));
  QTest::mouseClick(panel()->cbCellByCell, Qt::LeftButton);
  ASSERT_EQ(StructuredMove.adjacentOnly, 1);

  ClickHex(jump);
  EXPECT_EQ(LocationsOf({0, 1, 2}), (DynamicArray<int>{start, start, start}));
  EXPECT_TRUE(GameVals.undoList.empty());
  EXPECT_EQ(StructuredMove.path, (DynamicArray<int>{start}));
  DynamicArray<int> near;
  GetHexNeighbours(start, near);
  ClickHex(near[1]);
  EXPECT_EQ(LocationsOf({0, 1, 2}), (DynamicArray<int>{near[1], near[1], near[1]}));
  EXPECT_EQ(StructuredMove.currentLocation, near[1]);

  // Without the limit the same jump is taken.
  ui()->SpeedButton14->click();  // "Done"
  StartMovementAt(near[1]);
  EXPECT_TRUE(panel()->cbCellByCell->isChecked()) << "the choice is kept for the run";
  QTest::mouseClick(panel()->cbCellByCell, Qt::LeftButton);
  ASSERT_EQ(StructuredMove.adjacentOnly, 0);
  ClickHex(near[1] + 2);
  EXPECT_EQ(Units[0].location, near[1] + 2);
}

TEST_F(StructuredMovement, APoolClickSendsThePickedPiecesToThePoolAsOneStepAndEndsTheMovement) {
  OpenMovementGame();
  StartMovementAt(start);
  // Only Anna's own unit pool: not the default pool, not Bert's.
  EXPECT_EQ(DsnPnl_MoveUnits->visiblePools, (DynamicArray<int>{1}));
  ASSERT_EQ(panel()->DrawGrid->rowCount(), 1);
  EXPECT_EQ(panel()->DrawGrid->item(0, 1)->text(), QStringLiteral("Anna Reserves"));
  // Nothing picked: the click does nothing and the panel stays. ("Select All" keeps the group
  // the panel opened with picked; pressed again right after, it clears the pick.)
  panel()->btnSelAll->click();
  panel()->btnSelAll->click();
  ASSERT_TRUE(GameVals.panelSelection.empty());
  PressCell(panel()->DrawGrid, 0, 1);
  EXPECT_TRUE(GameVals.undoList.empty());
  EXPECT_EQ(DesignMode, 34);
  panel()->btnSelAll->click();
  PressCell(panel()->gridMve, 0, 0);  // U0 stays on the map
  const size_t entries = ReplayLog.size();
  PressCell(panel()->DrawGrid, 0, 1);
  EXPECT_EQ(LocationsOf({0, 1, 2}), (DynamicArray<int>{start, -1, -1}));
  EXPECT_EQ(Units[1].pool, 1);
  EXPECT_EQ(GameVals.forcePools[1].members, (DynamicArray<int>{1, 2}));
  EXPECT_EQ(UndoCaption(), QStringLiteral("UnitMovement"));
  ASSERT_EQ(GameVals.undoList.size(), 1u);
  EXPECT_EQ(GameVals.undoList.back().Code, 200);
  ASSERT_EQ(ReplayLog.size(), entries + 1);
  EXPECT_EQ(ReplayLog[entries].EntryType, ReplayPoolChanges);
  // The panel closed, and with it the movement.
  EXPECT_TRUE(DsnPnl_MoveUnits->isHidden());
  EXPECT_EQ(DesignMode, 0);
  EXPECT_FALSE(StructuredMove.active);
  EXPECT_TRUE(GameVals.panelSelection.empty());

  ui()->UnDoIt->click();
  EXPECT_EQ(LocationsOf({0, 1, 2}), (DynamicArray<int>{start, start, start}));
  EXPECT_TRUE(GameVals.forcePools[1].members.empty());
}

TEST_F(StructuredMovement, TheButtonSaysWhatIsMissingInsteadOfStarting) {
  OpenMovementGame();
  // A hex where Anna sees nothing: no movement starts.
  ClickHex(start + 10);
  ui()->SB_UnitMovement->click();
  EXPECT_EQ(DesignMode, 0);
  EXPECT_FALSE(StructuredMove.active);
  EXPECT_EQ(form->StatusText(),
            QStringLiteral("Structured Unit Movement: Click a location with units first"));
  // Closing the panel with its close box ends the movement and takes its drawing away; the
  // path stays as it was.
  StartMovementAt(start);
  DynamicArray<int> near;
  GetHexNeighbours(start, near);
  const int before = RedPixels();
  ClickHex(near[0]);
  // The path is drawn while the movement is active: a red line from hex centre to centre.
  const int drawn = RedPixels();
  EXPECT_GT(drawn, before);
  form->findChild<QToolButton*>(QStringLiteral("DockCloseButton"))->click();
  EXPECT_LT(RedPixels(), drawn);
  EXPECT_EQ(DesignMode, 0);
  EXPECT_FALSE(StructuredMove.active);
  EXPECT_TRUE(GameVals.panelSelection.empty());
  EXPECT_EQ(StructuredMove.path, (DynamicArray<int>{start, near[0]}));
}
TEST_F(StructuredMovement, TheGamePopupStartsAMovementOnTheHexRightClicked) {
  OpenMovementGame();
  ClickHex(start + 10);  // the left-click selection is elsewhere
  int x = 0, y = 0;
  HexToViewPixel(start, x, y, true);
  QTest::mouseClick(ui()->MapWin, Qt::RightButton, Qt::NoModifier, QPoint(x, y));
  auto* menu = form->findChild<QMenu*>(QStringLiteral("gmeMainPop"));
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  menu->hide();
  form->findChild<QAction*>(QStringLiteral("gmePopMoveUnits"))->trigger();
  EXPECT_EQ(DesignMode, 34);
  EXPECT_EQ(StructuredMove.path, (DynamicArray<int>{start}));
  EXPECT_EQ(DsnPnl_MoveUnits->moveUnits, (DynamicArray<int>{0, 1, 2}));
  // While a tool runs the right click opens no game pop-up.
  QTest::mouseClick(ui()->MapWin, Qt::RightButton, Qt::NoModifier, QPoint(x, y));
  EXPECT_FALSE(menu->isVisible());
}
TEST_F(StructuredMovement, HelpShowsTheMovementPage) {
  QDir().mkpath(folder.path() + QStringLiteral("Help Files"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(QOR3_DATA "/Help Files/QOR3 Unit Movement.rtf"),
                          folder.path() + QStringLiteral("Help Files/QOR3 Unit Movement.rtf")));
  OpenMovementGame();
  StartMovementAt(start);
  panel()->btnHelp->click();
  TGenericHelpForm* help = nullptr;
  for (auto* window : form->findChildren<TGenericHelpForm*>())
    if (window->isVisible()) help = window;
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->pages(), QStringList{QStringLiteral("QOR3 Unit Movement.rtf")});
  EXPECT_EQ(help->windowTitle(), QStringLiteral("Info:  QOR3 UNIT MOVEMENT"));
}
}  // namespace
