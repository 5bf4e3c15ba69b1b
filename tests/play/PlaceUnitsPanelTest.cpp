// Placing units from pools as a player does it in the main window: "Place Units" docks the
// panel, the player picks a pool and units with the mouse, a click on a hex places them as one
// undo step with its replay entry; the panel offers only what the player may see.
#include "GameFile.h"
#include "StackImages.h"
#include "GameWindowFixture.h"
#include "HelpViewer.h"
#include "LocationLists.h"
#include "MapRenderer.h"
#include "ReplayRecording.h"
#include "SymbolSetModel.h"
#include "TDsnPnl_PlaceUnits.h"
#include "ui_TDsnPnl_PlaceUnits.h"

#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>

namespace {
// Pool indices of the game below.
constexpr int AnnaPool = 1;
constexpr int BertPool = 2;
constexpr int AnnaSecondPool = 3;

class PlaceUnitsPanel : public GameWindowTest {
 protected:
  // Players: 0 game master, 1 Anna, 2 Bert, 3 Carl, all but the game master with fog of war.
  // Pools: 0 a default pool; 1 Anna's with her U0..U3; 2 Bert's with his U4; 3 Anna's second,
  // holding her U5 and Bert's U6, which Anna may not see. The sample map has 30 columns.
  QString WritePoolsGame(int turn) {
    BeginSampleGame({"GameMaster", "Anna", "Bert", "Carl"});
    for (players_struct& player : Players) {
      player.fogOfWar = player.gameMaster ? 0 : 1;
      GameVals.alliances.push_back(alliance_struct{});
    }
    const struct {
      const char* name;
      int kind;
      int owner;
    } pools[] = {{"Not in Play", DefaultPoolKind, AllPlayersOwner},
                 {"Anna Reserves", UnitPoolKind, 1},
                 {"Bert Reserves", UnitPoolKind, 2},
                 {"Anna Second", UnitPoolKind, 1}};
    for (const auto& p : pools) {
      force_pool_struct pool;
      pool.name = QString::fromLatin1(p.name);
      pool.poolKind = p.kind;
      pool.poolOwner = p.owner;
      pool.iconFile = QStringLiteral("forcepool.bmp");
      GameVals.forcePools.push_back(pool);
    }
    const int poolOf[] = {AnnaPool, AnnaPool, AnnaPool, AnnaPool, BertPool, AnnaSecondPool, AnnaSecondPool};
    for (int i = 0; i < 7; ++i) {
      units_struct unit;
      unit.symbol = i;
      unit.owner = i == 4 || i == 6 ? 2 : 1;
      unit.pool = poolOf[i];
      unit.id = QStringLiteral("U%1").arg(i);
      unit.typeName = QStringLiteral("Infantry");
      // Seen by the game master and the owner only.
      unit.visibleTo = {1, unit.owner == 1, unit.owner == 2, 0};
      GameVals.forcePools[size_t(poolOf[i])].members.push_back(i);
      Units.push_back(unit);
    }
    GameVals.turn = turn;
    if (turn > 0) WriteReplayStartFile();
    return SaveSampleGame(QStringLiteral("Pools.gme"));
  }

  // Opens the game as the player and starts placing in the Game Play view.
  void OpenAndPlace(int turn, int player, int view = 3) {
    const QString path = WritePoolsGame(turn);
    ASSERT_FALSE(path.isEmpty());
    LogOnAs(player, {QString()});
    ASSERT_EQ(form->openGameFile(path), 1);
    ASSERT_EQ(GameVals.loggedOnPlayer, player);
    ASSERT_FALSE(UnitSymbolSets.empty());
    form->SetViewMode(view);
    ASSERT_TRUE(ui()->MM_PlaceUnits->isEnabled());
    ui()->MM_PlaceUnits->trigger();
    ASSERT_EQ(DesignMode, 30);
    ASSERT_NE(DsnPnl_PlaceUnits, nullptr);
    EXPECT_TRUE(DsnPnl_PlaceUnits->isVisibleTo(form.get()));
    EXPECT_EQ(ui()->StatusBar->text(), QStringLiteral("Place Units: Click Map to Place Unit "));
  }

  // A fresh window with no game, as the fixture leaves it between tests.
  void ReopenWindow() {
    form.reset();
    ResetAllData();
    ClearGameRecords(false, false);
    GameVals = game_vals_struct{};
    ForgetMainWindowMap();
    ViewMode = 0;
    DesignMode = 0;
    form = ShowMainWindow(folder.path(), 1);
  }

  Ui::TDsnPnl_PlaceUnits* panel() const { return DsnPnl_PlaceUnits->form(); }

  void ClickCell(QTableWidget* grid, int row, int column) {
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    ASSERT_TRUE(cell.isValid()) << row << "," << column;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  }
  // The row of the pool grid that shows the pool.
  int RowOfPool(int pool) const {
    const DynamicArray<int>& pools = DsnPnl_PlaceUnits->VisiblePools();
    const auto at = std::find(pools.begin(), pools.end(), pool);
    return at == pools.end() ? -1 : int(at - pools.begin());
  }
  void ClickHex(int hex) {
    int x = 0, y = 0;
    HexToViewPixel(hex, x, y, true);
    QTest::mouseMove(ui()->MapWin, QPoint(x, y));
    QTest::mouseClick(ui()->MapWin, Qt::LeftButton, {}, QPoint(x, y));
  }
  DynamicArray<int> UnitsOn(int hex) const {
    DynamicArray<int> on;
    for (int i = 0; i < int(Units.size()); ++i)
      if (Units[size_t(i)].location == hex) on.push_back(i);
    return on;
  }
  int EntriesOfType(int type) const {
    return int(std::count_if(ReplayLog.begin(), ReplayLog.end(),
                             [type](const replay_struct& e) { return e.EntryType == type; }));
  }

  const int hex = 3 * 30 + 4;
  const int otherHex = 5 * 30 + 6;
};

TEST_F(PlaceUnitsPanel, PickedUnitsGoOnTheClickedHexAsOneUndoStepAndComeBackWithUndo) {
  OpenAndPlace(1, 1);
  EXPECT_FALSE(panel()->gridPlc->isHidden());
  const int row = RowOfPool(AnnaPool);
  ASSERT_GE(row, 0);
  ClickCell(panel()->DrawGrid, row, 1);
  // Choosing the pool picks all four units; they fill a row of three and one more.
  EXPECT_EQ(DsnPnl_PlaceUnits->PoolUnits(), DynamicArray<int>({0, 1, 2, 3}));
  EXPECT_EQ(GameVals.panelSelection, DynamicArray<int>({0, 1, 2, 3}));
  EXPECT_EQ(panel()->gridPlc->rowCount(), 2);
  // A click on U1's cell (row 0, column 1) drops it from the pick.
  ClickCell(panel()->gridPlc, 0, 1);
  EXPECT_EQ(GameVals.panelSelection, DynamicArray<int>({0, 2, 3}));
  EXPECT_EQ(ui()->StatusBar->text(),
            QStringLiteral("Select units to place then click a map location to place them."));
  const size_t stepsBefore = GameVals.undoList.size();
  const int placedBefore = EntriesOfType(ReplayPlaceUnits);

  ClickHex(hex);
  EXPECT_EQ(UnitsOn(hex), DynamicArray<int>({0, 2, 3}));
  for (int unit : {0, 2, 3}) EXPECT_EQ(Units[size_t(unit)].pool, -1) << unit;
  EXPECT_EQ(GameVals.forcePools[AnnaPool].members, DynamicArray<int>({1}));
  EXPECT_FALSE(StoredStackImage(hex).image.isNull());
  // The grid shows what is left, nothing picked.
  EXPECT_EQ(DsnPnl_PlaceUnits->PoolUnits(), DynamicArray<int>({1}));
  EXPECT_EQ(panel()->gridPlc->rowCount(), 1);
  EXPECT_TRUE(GameVals.panelSelection.empty());
  ASSERT_EQ(GameVals.undoList.size(), stepsBefore + 1);
  EXPECT_EQ(GameVals.undoList.back().Caption, QStringLiteral("Unit Placement"));
  ASSERT_EQ(EntriesOfType(ReplayPlaceUnits), placedBefore + 1);
  EXPECT_EQ(ReplayLog.back().EntryType, ReplayPlaceUnits);
  EXPECT_EQ(ReplayLog.back().Location, hex);
  EXPECT_EQ(ReplayLog.back().Items, DynamicArray<int>({0, 2, 3}));
  EXPECT_EQ(ReplayLog.back().Player, 1);
  ASSERT_FALSE(Players[1].lastPlaced.empty());
  EXPECT_EQ(Players[1].lastPlaced[0].units, DynamicArray<int>({0, 2, 3}));

  // Nothing is picked now: a second click places nothing and takes no step.
  ClickHex(otherHex);
  EXPECT_TRUE(UnitsOn(otherHex).empty());
  EXPECT_EQ(GameVals.undoList.size(), stepsBefore + 1);

  // Undo puts the units back into the pool, and the grid offers them again.
  ASSERT_TRUE(ui()->UnDoIt->isEnabled());
  ui()->UnDoIt->click();
  EXPECT_TRUE(UnitsOn(hex).empty());
  for (int unit : {0, 2, 3}) EXPECT_EQ(Units[size_t(unit)].pool, AnnaPool) << unit;
  EXPECT_EQ(GameVals.undoList.size(), stepsBefore);
  EXPECT_EQ(EntriesOfType(ReplayPlaceUnits), placedBefore);
  EXPECT_EQ(DesignMode, 30);
  EXPECT_EQ(DsnPnl_PlaceUnits->PoolUnits(), DynamicArray<int>({0, 1, 2, 3}));
  EXPECT_TRUE(Players[1].lastPlaced.empty());
}

// "Select All" picks the whole pool shown, whether the panel opened on it or a click on its row
// showed it (and picked it already); the units then go on the hex clicked as one undo step.
TEST_F(PlaceUnitsPanel, SelectAllPicksThePoolShownHoweverItCameToBeShown) {
  struct Shown {
    const char* how;
    int pool;  // whose row is clicked; -1: none, the panel shows the pool it opened on
    DynamicArray<int> units;
  } const cases[] = {{"the panel opened on it", -1, {0, 1, 2, 3}},
                     {"its row clicked, the first", AnnaPool, {0, 1, 2, 3}},
                     {"its row clicked, the second", AnnaSecondPool, {5}}};
  for (const Shown& shown : cases) {
    SCOPED_TRACE(shown.how);
    OpenAndPlace(1, 1);
    if (HasFatalFailure()) return;
    if (shown.pool >= 0) {
      ASSERT_GE(RowOfPool(shown.pool), 0);
      ClickCell(panel()->DrawGrid, RowOfPool(shown.pool), 1);
    }
    ASSERT_EQ(DsnPnl_PlaceUnits->PoolUnits(), shown.units);
    QTest::mouseClick(panel()->btnSelAll, Qt::LeftButton);
    EXPECT_EQ(GameVals.panelSelection, shown.units);
    const size_t stepsBefore = GameVals.undoList.size();
    ClickHex(hex);
    EXPECT_EQ(UnitsOn(hex), shown.units);
    ASSERT_EQ(GameVals.undoList.size(), stepsBefore + 1);
    EXPECT_EQ(GameVals.undoList.back().Caption, QStringLiteral("Unit Placement"));
    EXPECT_TRUE(ui()->UnDoIt->isEnabled());
    ReopenWindow();
  }
}

TEST_F(PlaceUnitsPanel, SelectAllPressedAgainClearsAndTheChosenPoolIsKept) {
  OpenAndPlace(1, 1);
  ClickCell(panel()->DrawGrid, RowOfPool(AnnaPool), 0);
  ASSERT_EQ(GameVals.panelSelection.size(), 4u);
  // The row's click picked them all; "Select All" keeps them so, and a second press clears.
  QTest::mouseClick(panel()->btnSelAll, Qt::LeftButton);
  EXPECT_EQ(GameVals.panelSelection, DynamicArray<int>({0, 1, 2, 3}));
  QTest::mouseClick(panel()->btnSelAll, Qt::LeftButton);
  EXPECT_TRUE(GameVals.panelSelection.empty());
  QTest::mouseClick(panel()->btnSelAll, Qt::LeftButton);
  EXPECT_EQ(GameVals.panelSelection, DynamicArray<int>({0, 1, 2, 3}));
  // A unit dropped from the pick: "Select All" picks the whole pool again.
  ClickCell(panel()->gridPlc, 0, 1);
  ASSERT_EQ(GameVals.panelSelection, DynamicArray<int>({0, 2, 3}));
  QTest::mouseClick(panel()->btnSelAll, Qt::LeftButton);
  EXPECT_EQ(GameVals.panelSelection, DynamicArray<int>({0, 1, 2, 3}));
  // A right press picks nothing; a left one on the empty cells after the last unit neither.
  const QRect u0 = panel()->gridPlc->visualRect(panel()->gridPlc->model()->index(0, 0));
  QTest::mouseClick(panel()->gridPlc->viewport(), Qt::RightButton, {}, u0.center());
  EXPECT_EQ(GameVals.panelSelection.size(), 4u);
  ClickCell(panel()->gridPlc, 1, 2);
  EXPECT_EQ(GameVals.panelSelection.size(), 4u);

  // Leaving the mode and placing again reopens on Anna's second pool once it was chosen, with
  // nothing picked.
  ClickCell(panel()->DrawGrid, RowOfPool(AnnaSecondPool), 1);
  // The close box of the docked panel ends the mode.
  auto* closeBox = form->findChild<QToolButton*>(QStringLiteral("DockCloseButton"));
  ASSERT_NE(closeBox, nullptr);
  closeBox->click();
  EXPECT_EQ(DesignMode, 0);
  EXPECT_TRUE(DsnPnl_PlaceUnits->isHidden());
  ui()->MM_PlaceUnits->trigger();
  EXPECT_EQ(DsnPnl_PlaceUnits->PoolUnits(), DynamicArray<int>({5}));
  EXPECT_TRUE(GameVals.panelSelection.empty());
}

// Only the Game Play view records for the replay: placing in Game Creation is undoable all
// the same but leaves the log as it was.
TEST_F(PlaceUnitsPanel, PlacingInGameCreationRecordsNoReplayEntry) {
  OpenAndPlace(1, 1, 2);
  ClickCell(panel()->DrawGrid, RowOfPool(AnnaPool), 1);
  const size_t entries = ReplayLog.size();
  ClickHex(hex);
  EXPECT_EQ(UnitsOn(hex), DynamicArray<int>({0, 1, 2, 3}));
  ASSERT_FALSE(GameVals.undoList.empty());
  EXPECT_EQ(GameVals.undoList.back().Caption, QStringLiteral("Unit Placement"));
  EXPECT_EQ(ReplayLog.size(), entries);
}

// "?" opens the panel's help page once and shows that same window on later clicks.
TEST_F(PlaceUnitsPanel, HelpOpensThePanelsPageOnce) {
  CopyShippedData(folder.path(), {QStringLiteral("Help Files")});
  OpenAndPlace(0, 1);
  QTest::mouseClick(panel()->btnHelp, Qt::LeftButton);
  QList<TGenericHelpForm*> helps = DsnPnl_PlaceUnits->findChildren<TGenericHelpForm*>();
  ASSERT_EQ(helps.size(), 1);
  EXPECT_TRUE(helps[0]->isVisible());
  EXPECT_EQ(helps[0]->pages(), QStringList{QStringLiteral("QOR3 Place Units.rtf")});
  EXPECT_TRUE(helps[0]->textbox()->toPlainText().contains(QStringLiteral("Placing Units")));
  helps[0]->hide();
  QTest::mouseClick(panel()->btnHelp, Qt::LeftButton);
  helps = DsnPnl_PlaceUnits->findChildren<TGenericHelpForm*>();
  ASSERT_EQ(helps.size(), 1);
  EXPECT_TRUE(helps[0]->isVisible());
}

// The unit grid as the player sees it: each unit on green in its cell, a yellow frame round
// the picked ones only.
TEST_F(PlaceUnitsPanel, PickedUnitsAreFramedInYellowOnTheirGreenCells) {
  OpenAndPlace(1, 1);
  ClickCell(panel()->DrawGrid, RowOfPool(AnnaPool), 1);
  QTableWidget* grid = panel()->gridPlc;
  auto count = [grid](int row, int column, QRgb colour) {
    const QImage shown = grid->viewport()->grab().toImage();
    const QRect cell = grid->visualRect(grid->model()->index(row, column)) &
                       QRect(QPoint(0, 0), shown.size() / shown.devicePixelRatio());
    int n = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
      for (int x = cell.left(); x <= cell.right(); ++x)
        if ((shown.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
    return n;
  };
  const QRgb yellow = qRgb(255, 255, 0);
  const QRgb green = qRgb(0, 128, 0);
  EXPECT_GT(count(0, 0, green), 100);
  EXPECT_GT(count(0, 0, yellow), 20);
  EXPECT_GT(count(1, 0, yellow), 20);
  // The cells after the last unit stay empty.
  EXPECT_EQ(count(1, 1, green), 0);
  ClickCell(grid, 0, 0);
  EXPECT_EQ(count(0, 0, yellow), 0);
  EXPECT_GT(count(0, 0, green), 100);
  EXPECT_GT(count(0, 1, yellow), 20);
}

// Which pools the panel offers and which units of them, by turn and player: before the first
// turn every unit pool (never the default one), afterwards only the player's own (the game
// master all); a unit the player may not see is never listed, whatever pool holds it.
TEST_F(PlaceUnitsPanel, OffersOnlyThePoolsAndUnitsThePlayerMaySee) {
  const struct Case {
    int turn;
    int player;
    DynamicArray<int> pools;
    DynamicArray<int> secondPoolUnits;  // what Anna's second pool lists, when offered
  } cases[] = {
      {0, 3, {AnnaPool, BertPool, AnnaSecondPool}, {}},  // Carl sees neither U5 nor U6
      {1, 1, {AnnaPool, AnnaSecondPool}, {5}},
      {1, 2, {BertPool}, {}},
      {1, 3, {}, {}},
      {1, 0, {AnnaPool, BertPool, AnnaSecondPool}, {5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "turn " << c.turn << " player " << c.player);
    ReopenWindow();
    OpenAndPlace(c.turn, c.player);
    EXPECT_EQ(DsnPnl_PlaceUnits->VisiblePools(), c.pools);
    EXPECT_EQ(panel()->DrawGrid->rowCount(), int(c.pools.size()));
    EXPECT_EQ(panel()->DrawGrid->isEnabled(), !c.pools.empty());
    const int row = RowOfPool(AnnaSecondPool);
    if (row < 0) {
      // Nothing to pick: the unit grid is empty and a map click places nothing.
      if (c.pools.empty()) {
        EXPECT_TRUE(DsnPnl_PlaceUnits->PoolUnits().empty());
        EXPECT_FALSE(panel()->gridPlc->isEnabled());
        const size_t steps = GameVals.undoList.size();
        ClickHex(hex);
        EXPECT_TRUE(UnitsOn(hex).empty());
        EXPECT_EQ(GameVals.undoList.size(), steps);
      }
      continue;
    }
    ClickCell(panel()->DrawGrid, row, 1);
    EXPECT_EQ(DsnPnl_PlaceUnits->PoolUnits(), c.secondPoolUnits);
    EXPECT_EQ(GameVals.panelSelection, c.secondPoolUnits);
    EXPECT_EQ(panel()->gridPlc->isEnabled(), !c.secondPoolUnits.empty());
  }
}
}  // namespace
