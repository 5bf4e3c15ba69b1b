// The replay account of a turn played at one machine by two players in turn: each logs on,
// places and moves pieces in the Game Play view; the replay then tells every action of both.
#include "DragMove.h"
#include "GameFileCommands.h"
#include "GameWindowFixture.h"
#include "LocationLists.h"
#include "MapDragInstall.h"
#include "MapRenderer.h"
#include "ReplayRecording.h"
#include "TDsnPnl_PlaceUnits.h"
#include "CombatInstall.h"
#include "TDsnPnl_Combat.h"
#include "TGMEDice.h"
#include "TGMEReplay.h"
#include "TGMESelectCombatUnits.h"
#include "TGMESelectForcePool.h"
#include "UnitRecords.h"
#include "ui_TDsnPnl_Combat.h"
#include "ui_TDsnPnl_PlaceUnits.h"
#include "ui_TGMESelectCombatUnits.h"
#include "ui_TGMESelectForcePool.h"
#include "ui_TGMEReplay.h"

#include <QApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTableWidget>
#include <QTest>
#include <algorithm>

namespace {
constexpr int BluePool = 1;
constexpr int RedPool = 2;

// Each run of lines appears in the account whole, one after another in this order (other lines
// may come between them).
template <size_t N>
void ExpectRunsInOrder(const QStringList& account, const QStringList (&expected)[N]) {
  qsizetype from = 0;
  for (const QStringList& lines : expected) {
    qsizetype at = -1;
    for (qsizetype i = from; i + lines.size() <= account.size() && at < 0; ++i)
      if (account.mid(i, lines.size()) == lines) at = i;
    EXPECT_GE(at, 0) << "missing, in this order: " << lines.join(" | ").toStdString() << "\nin\n"
                     << account.join('\n').toStdString();
    if (at >= 0) from = at + lines.size();
  }
}

class ReplayAccount : public GameWindowTest {
 protected:
  // A combat as players fight one: Begin Combat on `from`, the pieces on `to` (just `defender`)
  // as defenders, the dice rolled and the defender removed.
  void FightOut(int from, int to, int defender) {
    ClickHex(from);
    ui()->SB_Combat->click();
    ASSERT_EQ(DesignMode, 35);
    TDsnPnl_Combat* combat = ::CombatPanel(*form);
    combat->picker()->form()->btnClose->click();
    ClickHex(to);
    combat->picker()->form()->btnClose->click();
    ASSERT_EQ(GameVals.defenders, DynamicArray<int>({defender}));
    combat->form()->btnDice->click();
    ClickCell(combat->form()->gridDef, 0, 0);
    combat->form()->btnDefRem->click();
    ASSERT_EQ(LocationOf(defender), -1);
  }
  // A combat's boxes: the dice roll once when shown, and a removal goes into the first group.
  void RollDiceAndRemoveIntoTheFirstGroup() {
    otherModal = [](QDialog& dialog) -> int {
      if (auto* dice = qobject_cast<TGMEDice*>(&dialog)) {
        dice->btnRollClick();
        return 1;
      }
      if (auto* chooser = dynamic_cast<TGMESelectForcePool*>(&dialog)) {
        chooser->form()->fpLst->setCurrentRow(0);
        chooser->form()->btnOk->click();
        return 1;
      }
      return 0;
    };
  }
  // Players 0 game master, 1 Blue, 2 Red, playing without fog of war as new players do; Blue's
  // pool holds B0..B2, Red's R3..R4. Turn 0: the set-up.
  // With `redOnMap`, Red's R3 stands on redHex from the start.
  QString WriteSetUpGame(bool redOnMap = false) {
    BeginSampleGame({"GameMaster", "Blue", "Red"});
    GameVals.alliances.resize(Players.size());
    GameVals.forcePools = {PoolRecord("Not in Play", DefaultPoolKind, AllPlayersOwner),
                           PoolRecord("Blue Reserves", UnitPoolKind, 1),
                           PoolRecord("Red Reserves", UnitPoolKind, 2)};
    for (int i = 0; i < 5; ++i) {
      units_struct unit;
      // Symbol 0 is see-through at its centre, where the drag takes hold.
      unit.symbol = i + 1;
      unit.owner = i < 3 ? 1 : 2;
      unit.pool = i < 3 ? BluePool : RedPool;
      unit.id = QStringLiteral("%1%2").arg(i < 3 ? "B" : "R").arg(i);
      unit.typeName = QStringLiteral("Infantry");
      unit.visibleTo = {1, 1, 1};
      if (redOnMap && i == 3) {
        unit.pool = -1;
        unit.location = redHex;
      } else {
        GameVals.forcePools[size_t(unit.pool)].members.push_back(i);
      }
      Units.push_back(unit);
    }
    return SaveSampleGame(QStringLiteral("SetUp.gme"));
  }
  // Blue places B0 and B1 in the Game Play view of the set-up and saves: the saved game's path,
  // "" when anything of it failed.
  QString SaveBlueSetUp() {
    const QString path = WriteSetUpGame();
    if (path.isEmpty()) return {};
    LogOnAs(1, {QString()});
    if (form->openGameFile(path) != 1) return {};
    form->SetViewMode(3);
    Place(BluePool, {0}, blueHex);
    Place(BluePool, {0}, blueHex2);
    form->ResetDesignMode();
    if (ReplayLog.size() != 2u || SaveGame(*form) != 1) return {};
    return path;
  }
  void ClickCell(QTableWidget* grid, int row, int column) {
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    ASSERT_TRUE(cell.isValid()) << row << "," << column;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  }
  QPoint Centre(int hex) const {
    int x = 0, y = 0;
    HexToViewPixel(hex, x, y, true);
    return {x, y};
  }
  void ClickHex(int hex) {
    QTest::mouseMove(ui()->MapWin, Centre(hex));
    QTest::mouseClick(ui()->MapWin, Qt::LeftButton, {}, Centre(hex));
  }
  // Places the units of the pool's grid cells given (row 0) on the hex.
  void Place(int pool, DynamicArray<int> cells, int hex) {
    ui()->MM_PlaceUnits->trigger();
    ASSERT_EQ(DesignMode, 30);
    Ui::TDsnPnl_PlaceUnits* panel = DsnPnl_PlaceUnits->form();
    const DynamicArray<int>& pools = DsnPnl_PlaceUnits->VisiblePools();
    const auto at = std::find(pools.begin(), pools.end(), pool);
    ASSERT_NE(at, pools.end());
    ClickCell(panel->DrawGrid, int(at - pools.begin()), 1);
    // The row's click picked the whole pool; "Select All" keeps it so, pressed again it clears.
    QTest::mouseClick(panel->btnSelAll, Qt::LeftButton);
    QTest::mouseClick(panel->btnSelAll, Qt::LeftButton);
    ASSERT_TRUE(GameVals.panelSelection.empty());
    for (int cell : cells) ClickCell(panel->gridPlc, 0, cell);
    ClickHex(hex);
  }
  // Drags the piece at `from` over the hexes `via` to `to`, as the hand passes them.
  void Drag(int from, int to, const DynamicArray<int>& via = {}) {
    MapDragHandling* drag = ::MapDrag(*form);
    ASSERT_NE(drag, nullptr);
    drag->dragDropTimer.setInterval(60 * 60 * 1000);
    QTest::mouseMove(ui()->MapWin, Centre(from));
    QTest::mousePress(ui()->MapWin, Qt::LeftButton, {}, Centre(from));
    ASSERT_TRUE(drag->dragDropTimer.isActive());
    drag->dragDropTimer.stop();
    drag->dragDropTimerTimer();
    for (int hex : via) QTest::mouseMove(ui()->MapWin, Centre(hex));
    QTest::mouseMove(ui()->MapWin, Centre(to));
    QTest::mouseRelease(ui()->MapWin, Qt::LeftButton, {}, Centre(to));
  }
  QString RunViewer() {
    ui()->sbGmeReplay->click();
    EXPECT_TRUE(GMEReplay && GMEReplay->isVisible());
    GMEReplay->form()->btnReplay->click();
    return GMEReplay->form()->rptMemo->toPlainText();
  }

  const int blueHex = 3 * 30 + 4;
  const int blueHex2 = 4 * 30 + 4;
  const int dragTo = 5 * 30 + 8;
  const int dragTo2 = 5 * 30 + 12;
  const int redHex = 6 * 30 + 12;
};

// Blue sets up in the Game Play view, Red logs on at the same machine and plays, attacking one
// of Blue's pieces and removing it; the account Red then reads tells all of it.
TEST_F(ReplayAccount, TellsBluesSetUpAndRedsTurnAfterRedLogsOn) {
  const QString path = WriteSetUpGame();
  ASSERT_FALSE(path.isEmpty());
  LogOnAs(1, {QString()});
  ASSERT_EQ(form->openGameFile(path), 1);
  ASSERT_EQ(GameVals.turn, 0);
  form->SetViewMode(3);
  Place(BluePool, {0}, blueHex);
  Place(BluePool, {0}, blueHex2);
  form->ResetDesignMode();
  Drag(blueHex, dragTo);
  ASSERT_EQ(LocationOf(0), dragTo);

  LogOnAs(2, {QString()});
  ui()->MM_SwitchPlr->trigger();
  ASSERT_EQ(GameVals.loggedOnPlayer, 2);
  Place(RedPool, {0}, redHex);
  ASSERT_EQ(LocationOf(3), redHex);
  form->ResetDesignMode();
  // Red's piece attacks Blue's second one, which then goes into Blue's group.
  RollDiceAndRemoveIntoTheFirstGroup();
  FightOut(redHex, blueHex2, 1);
  if (HasFatalFailure()) return;

  const QStringList account = RunViewer().split(QLatin1Char('\n'));
  const QStringList expected[] = {
      {"Player Blue adding units to loc 94...", "B0 Infantry"},
      {"Player Blue adding units to loc 124...", "B1 Infantry"},
      {"Player Blue moving units to loc 158...", "B0 Infantry"},
      {"Player Red adding units to loc 192...", "R3 Infantry"},
      {"Player Red starting combat.", "", "Attackers:", "R3 Infantry", "", "Defenders:", "B1 Infantry"},
      {"Player Red force pool modification(s):", "Moved 1 units(s) to the Blue Reserves force pool.", "",
       "B1 Infantry"},
  };
  ExpectRunsInOrder(account, expected);
}
// A player places two pieces, drags one of them twice and begins a combat, ends it with the
// play toolbar's "Done" instead of the picker's, begins again and fights it out: the account
// tells the whole turn, in order, from the first placement on, and when the run ends it is
// shown from its first line (the memo followed the newest lines while the run went).
TEST_F(ReplayAccount, ACombatLeftByTheToolbarsDoneIsToldWithTheWholeTurnFromItsStart) {
  const QString path = WriteSetUpGame(true);
  ASSERT_FALSE(path.isEmpty());
  LogOnAs(1, {QString()});
  ASSERT_EQ(form->openGameFile(path), 1);
  form->SetViewMode(3);
  Place(BluePool, {0}, blueHex);
  Place(BluePool, {0}, blueHex2);
  form->ResetDesignMode();
  // Each hex the hand passes is one step of the move.
  Drag(blueHex, dragTo, {blueHex + 1, blueHex + 2, blueHex + 32, blueHex + 33});
  Drag(dragTo, dragTo2, {dragTo + 1, dragTo + 2, dragTo + 3});
  ASSERT_EQ(LocationOf(0), dragTo2);
  ASSERT_EQ(ReplayLog.size(), 11u);

  RollDiceAndRemoveIntoTheFirstGroup();
  ClickHex(blueHex2);
  ui()->SB_Combat->click();
  ASSERT_EQ(DesignMode, 35);
  ui()->SpeedButton14->click();  // the toolbar's "Done", not the picker's
  ASSERT_EQ(DesignMode, 0);

  FightOut(blueHex2, redHex, 3);
  if (HasFatalFailure()) return;

  const QStringList account = RunViewer().split(QLatin1Char('\n'));
  const QStringList expected[] = {
      {"$$ Game Start Point Restored"},
      {"Player Blue adding units to loc 94...", "B0 Infantry"},
      {"Player Blue adding units to loc 124...", "B1 Infantry"},
      {"Player Blue moving units to loc 95...", "B0 Infantry"},
      {"Player Blue moving units to loc 158...", "B0 Infantry"},
      {"Player Blue moving units to loc 159...", "B0 Infantry"},
      {"Player Blue moving units to loc 162...", "B0 Infantry"},
      {"Player Blue starting combat.", "", "Attackers:", "B1 Infantry", "", "Defenders:", "R3 Infantry"},
      {"Player Blue force pool modification(s):", "Moved 1 units(s) to the Red Reserves force pool.", "",
       "R3 Infantry"},
  };
  ExpectRunsInOrder(account, expected);
  // The account is longer than the memo shows at once; the memo opens on its first line.
  QPlainTextEdit* memo = GMEReplay->form()->rptMemo;
  ASSERT_GT(memo->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
  EXPECT_EQ(memo->cursorForPosition(QPoint(2, 2)).block().text(), QStringLiteral("$$ Game Start Point Restored"));
}

// Blue attacks Red's piece, rolls, and takes the combat's entry back with Undo; the Remove of the
// combat that no longer is cannot be pressed. What both players then read tells the roll that
// was made, and neither the combat nor a removal from it.
TEST_F(ReplayAccount, ACombatWhoseEntryIsUndoneIsToldByNeitherPlayerOnlyItsRoll) {
  const QString path = WriteSetUpGame(true);
  ASSERT_FALSE(path.isEmpty());
  LogOnAs(1, {QString()});
  ASSERT_EQ(form->openGameFile(path), 1);
  form->SetViewMode(3);
  Place(BluePool, {0}, blueHex);
  form->ResetDesignMode();
  RollDiceAndRemoveIntoTheFirstGroup();
  ClickHex(blueHex);
  ui()->SB_Combat->click();
  ASSERT_EQ(DesignMode, 35);
  TDsnPnl_Combat* combat = ::CombatPanel(*form);
  combat->picker()->form()->btnClose->click();
  ClickHex(redHex);
  combat->picker()->form()->btnClose->click();
  ASSERT_EQ(GameVals.defenders, DynamicArray<int>({3}));
  combat->form()->btnDice->click();
  ASSERT_EQ(ui()->UnDoIt->toolTip(), QStringLiteral("Enter Combat"));
  ui()->UnDoIt->click();
  ClickCell(combat->form()->gridDef, 0, 0);
  QTest::mouseClick(combat->form()->btnDefRem, Qt::LeftButton);
  EXPECT_EQ(LocationOf(3), redHex);
  ui()->SpeedButton14->click();  // Done
  ASSERT_EQ(DesignMode, 0);

  for (int player : {1, 2}) {
    SCOPED_TRACE(player);
    if (player == 2) {
      LogOnAs(2, {QString()});
      ui()->MM_SwitchPlr->trigger();
      ASSERT_EQ(GameVals.loggedOnPlayer, 2);
    }
    const QString account = RunViewer();
    const QStringList told[] = {{"Player Blue adding units to loc 94...", "B0 Infantry"},
                                {"Player Blue has rolled 1 6 sided dice.", "", "Results were: "},
                                {"End of game replay."}};
    ExpectRunsInOrder(account.split(QLatin1Char('\n')), told);
    for (const char* untold : {"starting combat", "After Combat Action", "removed from game", "force pool"})
      EXPECT_FALSE(account.contains(QLatin1String(untold))) << untold << "\n" << account.toStdString();
  }
}

// Blue sets up and saves in the set-up turn; Red opens the saved game, in a session of its
// own, and the account tells Blue's placements on the set-up they were made on.
TEST_F(ReplayAccount, ASetUpSavedAndReopenedReplaysItsPlacementsOntoTheSetUp) {
  const QString path = SaveBlueSetUp();
  ASSERT_FALSE(path.isEmpty());

  ShowFreshMainWindow();  // a new session: its own turn start file, none yet
  ASSERT_FALSE(QFileInfo::exists(ReplayStartFile()));
  LogOnAs(2, {QString()});
  ASSERT_EQ(form->openGameFile(path), 1);
  ASSERT_EQ(GameVals.turn, 0);
  ASSERT_EQ(ReplayLog.size(), 2u);
  form->SetViewMode(3);
  const QStringList account = RunViewer().split(QLatin1Char('\n'));
  const QStringList expected[] = {
      {"$$ Game Start Point Restored"},
      {"Player Blue adding units to loc 94...", "B0 Infantry"},
      {"Player Blue adding units to loc 124...", "B1 Infantry"},
      {"End of game replay."},
  };
  ExpectRunsInOrder(account, expected);
  EXPECT_EQ(LocationOf(0), blueHex) << "the game is as saved after the run";
  EXPECT_EQ(LocationOf(1), blueHex2);
}

// Blue sets up in the Game Play view and saves; the game master opens the saved set-up, which
// opens in the Game Creation view, and ends the set-up with the log kept, there or in the Game
// Play view; then moves a piece in turn 1. Either way the log records the set-up's end as one
// entry, and the account tells it between the placements and the move.
TEST_F(ReplayAccount, TheSetUpsEndIsToldWhicheverViewItWasMadeIn) {
  for (const int view : {2, 3}) {
    SCOPED_TRACE(view == 2 ? "Game Creation" : "Game Play");
    ShowFreshMainWindow();
    const QString path = SaveBlueSetUp();
    ASSERT_FALSE(path.isEmpty());

    ShowFreshMainWindow();
    LogOnAs(0, {QString()});
    ASSERT_EQ(form->openGameFile(path), 1);
    ASSERT_EQ(GameVals.loggedOnPlayer, 0);
    ASSERT_EQ(ViewMode, 2) << "a set-up opens for its game master in the Game Creation view";
    ASSERT_EQ(ReplayLog.size(), 2u);
    form->SetViewMode(view);
    AnswerAdvanceTurn({});
    ui()->MM_AdvanceTurn->trigger();
    otherModal = {};
    ASSERT_EQ(GameVals.turn, 1);
    ASSERT_EQ(ReplayLog.size(), 3u) << "the set-up's end is not in the log";
    const replay_struct& end = ReplayLog.back();
    EXPECT_EQ(end.EntryType, ReplayAdvanceTurn);
    EXPECT_EQ(end.Player, 0);
    EXPECT_EQ(end.Params[AdvanceParamAdvanced], 1);
    EXPECT_EQ(end.Params[AdvanceParamTurn], 1);
    EXPECT_EQ(end.Params[AdvanceParamRecomputed], 1);
    EXPECT_EQ(end.Params[AdvanceParamMovesCleared], 1);
    EXPECT_EQ(end.Params[AdvanceParamCombatCleared], 1);

    form->SetViewMode(3);
    Drag(blueHex, dragTo);
    ASSERT_EQ(LocationOf(0), dragTo);
    const QStringList account = RunViewer().split(QLatin1Char('\n'));
    const QStringList expected[] = {
        {"$$ Game Start Point Restored"},
        {"Player Blue adding units to loc 94...", "B0 Infantry"},
        {"Player Blue adding units to loc 124...", "B1 Infantry"},
        {"", "Player GameMaster used Advance Turn.", "Current Turn: 1 ", "Initalize Known/Unknown Units",
         "Clear Move Flag (All Pieces)", "Clear Combat Flags (Attack/Defend)", ""},
        {"Player GameMaster moving units to loc 158...", "B0 Infantry"},
        {"End of game replay."},
    };
    ExpectRunsInOrder(account, expected);
    GMEReplay->hide();
  }
}

// What is recorded replays from the start it was recorded on: coming back to the Game Play view
// (or logging on) writes no new start over it.
TEST_F(ReplayAccount, ComingBackToPlayKeepsTheStartOfWhatIsRecorded) {
  const QString path = WriteSetUpGame();
  ASSERT_FALSE(path.isEmpty());
  LogOnAs(1, {QString()});
  ASSERT_EQ(form->openGameFile(path), 1);
  form->SetViewMode(3);
  const QByteArray start = ReadAllBytes(ReplayStartFile());
  ASSERT_FALSE(start.isEmpty());
  Place(BluePool, {0}, blueHex);
  ASSERT_EQ(ReplayLog.size(), 1u);
  form->SetViewMode(2);
  form->SetViewMode(3);
  LogOnAs(2, {QString()});
  ui()->MM_SwitchPlr->trigger();
  EXPECT_EQ(ReadAllBytes(ReplayStartFile()), start);
}

// In the shipped sample game the game master attacks one of Red's pieces with one of Blue's and
// removes it: it goes into "Red Reinforcements", and the account says so, not that it left the
// game.
TEST_F(ReplayAccount, APieceRemovedIntoAGroupIsToldAsMovedIntoThatGroup) {
  CopyShippedData(folder.path(), {QStringLiteral("Games"), QStringLiteral("sys images")});
  const QString game = folder.path() + QStringLiteral("Games/Sample Game.gme");
  ASSERT_TRUE(QFileInfo::exists(game)) << "no sample game shipped";
  LogOnAs(0, {QString()});
  ASSERT_EQ(form->openGameFile(game), 1);
  form->SetViewMode(3);
  int blue = -1, red = -1;
  for (int unit = 0; unit < int(Units.size()); ++unit) {
    const units_struct& u = Units[size_t(unit)];
    if (u.kind != 1 || u.location < 0) continue;
    DynamicArray<int> there;
    UnitsAtLocationOfKind(u.location, 1, there);
    if (there.size() != 1) continue;  // alone on its hex: the one defender there
    if (u.owner == 1 && blue < 0) blue = unit;
    if (u.owner == 2 && red < 0) red = unit;
  }
  ASSERT_GE(blue, 0);
  ASSERT_GE(red, 0);
  form->ShowMapFromItsCorner();
  form->SetZoom(40, -1, true);  // both pieces in the window
  RollDiceAndRemoveIntoTheFirstGroup();
  FightOut(LocationOf(blue), LocationOf(red), red);
  if (HasFatalFailure()) return;
  int reinforcements = -1;
  for (int pool = 0; pool < int(GameVals.forcePools.size()); ++pool)
    if (GameVals.forcePools[size_t(pool)].name == QStringLiteral("Red Reinforcements")) reinforcements = pool;
  ASSERT_EQ(Units[size_t(red)].pool, reinforcements);

  const QStringList account = RunViewer().split(QLatin1Char('\n'));
  const QString piece = DescribeUnit(red, false, false);
  const QStringList expected[] = {
      {"Player GameMaster force pool modification(s):",
       "Moved 1 units(s) to the Red Reinforcements force pool.", "", piece},
  };
  ExpectRunsInOrder(account, expected);
  EXPECT_FALSE(account.contains(QStringLiteral("Defenders removed from game:"))) << account.join('\n').toStdString();
}
}  // namespace
