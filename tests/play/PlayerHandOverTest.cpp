// Players at one machine hand over with the shipped sample game: the card windows show the
// hands of the player logged on only, the map and the windows behind the log-on box show what a
// visitor may see, and nothing of a game stays on screen once it has closed, however it closed.
#include "AdvanceTurnCommand.h"
#include "CombatInstall.h"
#include "DragMove.h"
#include "Edition.h"
#include "StackImages.h"
#include "FloatingWindows.h"
#include "GameWindowFixture.h"
#include "LosPointCommand.h"
#include "LocationLists.h"
#include "MapDragInstall.h"
#include "MapRenderer.h"
#include "MapUndo.h"
#include "PlaceCardsCommand.h"
#include "PlaceUnitsInstall.h"
#include "ReplayRecording.h"
#include "StructuredMovementInstall.h"
#include "TDsnPnl_Combat.h"
#include "TDsnPnl_MoveUnits.h"
#include "TGMELocSelUnits.h"
#include "TDsnPnl_PlaceUnits.h"
#include "TGMEAdvTrn.h"
#include "TGMEDice.h"
#include "TGMEReplay.h"
#include "TLOSForm.h"
#include "TGMESelectCombatUnits.h"
#include "TGMESelectObjects.h"
#include "TGmeGroupDisplay.h"
#include "UnitPlacement.h"
#include "Visibility.h"
#include "ui_TDsnPnl_Combat.h"
#include "ui_TGMEAdvTrn.h"
#include "ui_TGMEDice.h"
#include "ui_TGMEReplay.h"
#include "ui_TGMESelectCombatUnits.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

class PlayerHandOver : public GameWindowTest {
 protected:
  // The sample game: GameMaster (0), Blue (1) and Red (2); each side's hand is locked to it,
  // the "Events" deck is every player's. Each side has five pieces on the map, hidden from the
  // other side and from visitors.
  static constexpr int Blue = 1;
  static constexpr int Red = 2;

  void SetUp() override {
    GameWindowTest::SetUp();
    if (IsSkipped()) return;
    CopyShippedData(folder.path(), {QStringLiteral("Games"), QStringLiteral("sys images")});
  }
  QString gamePath() const { return folder.path() + QStringLiteral("Games/Sample Game.gme"); }

  void OpenAs(int player) {
    ASSERT_TRUE(QFileInfo::exists(gamePath())) << "no sample game shipped";
    LogOnAs(player, {QString()});
    ASSERT_EQ(form->openGameFile(gamePath()), 1);
    ASSERT_EQ(GameVals.loggedOnPlayer, player);
    form->SetViewMode(3);
    ASSERT_EQ(ViewMode, 3);
  }
  // "Open/Close Card Hands".
  void ToggleCardHands() { ui()->SB_ToggleCardHands->click(); }

  // The captions of the group windows on screen, sorted, joined by ", ".
  static std::string WindowsOnScreen() {
    QStringList captions;
    for (int i = 0; i < GroupWindowCount(); ++i)
      if (TGmeGroupDisplay* window = GroupWindow(i); window && window->isVisible())
        captions << window->windowTitle();
    captions.sort();
    return captions.join(QStringLiteral(", ")).toStdString();
  }
  // Every card some group window on screen lists.
  static DynamicArray<int> CardsOnScreen() {
    DynamicArray<int> cards;
    for (int i = 0; i < GroupWindowCount(); ++i)
      if (TGmeGroupDisplay* window = GroupWindow(i); window && window->isVisible())
        for (int unit : window->items)
          if (Units[size_t(unit)].kind == 2) cards.push_back(unit);
    return cards;
  }
  static int PoolNamed(const char* name) {
    for (int i = 0; i < int(GameVals.forcePools.size()); ++i)
      if (GameVals.forcePools[size_t(i)].name == QLatin1String(name)) return i;
    return -1;
  }
  // The pieces of a player on the map.
  static DynamicArray<int> PiecesOf(int player) {
    DynamicArray<int> pieces;
    for (int unit = 0; unit < int(Units.size()); ++unit)
      if (Units[size_t(unit)].kind == 1 && Units[size_t(unit)].owner == player && Units[size_t(unit)].location >= 0)
        pieces.push_back(unit);
    return pieces;
  }
  static int UnitNamed(const char* id) {
    for (int unit = 0; unit < int(Units.size()); ++unit)
      if (Units[size_t(unit)].id == QLatin1String(id)) return unit;
    return -1;
  }
  // The log-on box answered by the player given; -1 presses "Visitor".
  void HandOverTo(int player) {
    if (player < 0) {
      logOnScript = [](TPlrLogOn& dialog) { return dialog.btnVisitorClick(), 1; };
    } else {
      LogOnAs(player, {QString()});
    }
  }
  // Whether the run folder holds a snapshot of an undo step.
  static bool UndoSnapshotsOnDisk() {
    if (!GameRunFolderExists()) return false;
    return !QDir(GameRunFolder()).entryList({QStringLiteral("gm_*.dat")}, QDir::Files).isEmpty();
  }
  // Whether the map shows the piece: its stack drawn at its hex, and picked there.
  bool DrawnOnMap(int unit) const {
    const int hex = Units[size_t(unit)].location;
    int x = 0, y = 0;
    HexToViewPixel(hex, x, y, true);
    DynamicArray<int> picked;
    int pieces = 0, cards = 0;
    UnitsAtPixel(-1, x, y, picked, pieces, cards);
    return !StoredStackImage(hex).image.isNull() ||
           std::find(picked.begin(), picked.end(), unit) != picked.end();
  }
};

TEST_F(PlayerHandOver, TheCardWindowsShowTheHandsOfThePlayerLoggedOnOnly) {
  OpenAs(Red);
  if (HasFatalFailure()) return;
  ToggleCardHands();
  ASSERT_EQ(WindowsOnScreen(), "Events, Red Hand");
  const int redHand = PoolNamed("Red Hand");
  ASSERT_GE(redHand, 0);
  ASSERT_FALSE(GameVals.forcePools[size_t(redHand)].members.empty());

  // Blue takes the seat with Red's windows open: Red's hand goes from the screen, Blue's comes.
  LogOnAs(Blue, {QString()});
  ui()->MM_SwitchPlr->trigger();
  ASSERT_EQ(GameVals.loggedOnPlayer, Blue);
  EXPECT_EQ(WindowsOnScreen(), "Blue Hand, Events");
  for (int card : CardsOnScreen()) EXPECT_NE(Units[size_t(card)].pool, redHand) << card;

  // Closing and opening the card windows again brings Blue's hand, never Red's.
  ToggleCardHands();
  EXPECT_EQ(WindowsOnScreen(), "");
  ToggleCardHands();
  EXPECT_EQ(WindowsOnScreen(), "Blue Hand, Events");
  for (int card : CardsOnScreen()) EXPECT_NE(Units[size_t(card)].pool, redHand) << card;

  // The deck lies face down: Blue sees its backs, as every player does.
  for (int card : CardsOnScreen()) {
    if (Units[size_t(card)].pool == PoolNamed("Events")) {
      EXPECT_FALSE(IsCardFaceShownToViewer(card)) << card;
    }
  }
}

// The pool and hand windows a player had open with "Open/Close Groups" and "Open/Close Card
// Hands" open for the next player, for what that player may see, each button down while its
// windows are up; one press then closes them. A button whose windows the next viewer may not
// see comes up, and what was closed stays closed.
TEST_F(PlayerHandOver, TheWindowsThePlayerHadOpenOpenForTheNextAndTheButtonsAgree) {
  OpenAs(Blue);
  if (HasFatalFailure()) return;
  QToolButton* groups = ui()->SB_ToggleForcePools;
  QToolButton* hands = ui()->SB_ToggleCardHands;
  ToggleCardHands();
  groups->click();
  ASSERT_EQ(WindowsOnScreen(), "Blue Hand, Blue Reinforcements, Events");
  ASSERT_TRUE(hands->isChecked());
  ASSERT_TRUE(groups->isChecked());

  // Behind the log-on box the buttons say what a visitor has up.
  std::string windowsMeanwhile;
  bool handsMeanwhile = false, groupsMeanwhile = true;
  logOnScript = [&](TPlrLogOn& dialog) {
    windowsMeanwhile = WindowsOnScreen();
    handsMeanwhile = hands->isChecked();
    groupsMeanwhile = groups->isChecked();
    dialog.form()->cmboPlr->setCurrentIndex(Red);
    dialog.btnLogInClick();
    return 1;
  };
  ui()->MM_SwitchPlr->trigger();
  ASSERT_EQ(GameVals.loggedOnPlayer, Red);
  EXPECT_EQ(windowsMeanwhile, "Events");
  EXPECT_TRUE(handsMeanwhile);
  EXPECT_FALSE(groupsMeanwhile);
  EXPECT_EQ(WindowsOnScreen(), "Events, Red Hand, Red Reinforcements");
  EXPECT_TRUE(hands->isChecked());
  EXPECT_TRUE(groups->isChecked());
  EXPECT_TRUE(ui()->SB_EditForcePools->isChecked());
  // One press closes what Red sees.
  ToggleCardHands();
  EXPECT_EQ(WindowsOnScreen(), "Red Reinforcements");
  EXPECT_FALSE(hands->isChecked());
  groups->click();
  EXPECT_EQ(WindowsOnScreen(), "");
  EXPECT_FALSE(groups->isChecked());

  // Closed for Red, closed for Blue.
  HandOverTo(Blue);
  ui()->MM_SwitchPlr->trigger();
  EXPECT_EQ(WindowsOnScreen(), "");
  EXPECT_FALSE(hands->isChecked());
  EXPECT_FALSE(groups->isChecked());

  // A visitor gets only what every viewer may see; a button with nothing of its kind up comes up.
  ToggleCardHands();
  groups->click();
  HandOverTo(-1);
  ui()->MM_SwitchPlr->trigger();
  ASSERT_EQ(GameVals.loggedOnPlayer, -1);
  EXPECT_EQ(WindowsOnScreen(), "Events");
  EXPECT_TRUE(hands->isChecked());
  EXPECT_FALSE(groups->isChecked());
  EXPECT_FALSE(ui()->SB_EditForcePools->isChecked());
}

TEST_F(PlayerHandOver, WindowsClosedByTheirOwnCloseBoxesBringTheirButtonUpAndStayClosedForTheNext) {
  OpenAs(Blue);
  if (HasFatalFailure()) return;
  QToolButton* hands = ui()->SB_ToggleCardHands;
  ToggleCardHands();
  ASSERT_EQ(WindowsOnScreen(), "Blue Hand, Events");
  ASSERT_TRUE(hands->isChecked());
  auto closeWindowOf = [](const QString& title) {
    for (int i = 0; i < GroupWindowCount(); ++i)
      if (TGmeGroupDisplay* window = GroupWindow(i); window && window->isVisible() && window->windowTitle() == title)
        window->close();
    QCoreApplication::processEvents();
  };
  // One of two closed: the other is still up, and so is the button.
  closeWindowOf(QStringLiteral("Blue Hand"));
  EXPECT_EQ(WindowsOnScreen(), "Events");
  EXPECT_TRUE(hands->isChecked());
  closeWindowOf(QStringLiteral("Events"));
  EXPECT_EQ(WindowsOnScreen(), "");
  EXPECT_FALSE(hands->isChecked());
  // Nothing was left up for the next player to see opened.
  HandOverTo(Red);
  ui()->MM_SwitchPlr->trigger();
  ASSERT_EQ(GameVals.loggedOnPlayer, Red);
  EXPECT_EQ(WindowsOnScreen(), "");
  EXPECT_FALSE(hands->isChecked());
}

// The statistics grid names the hex the last player pointed at, which tells where that
// player's pieces stand: the next one, who may see them there too, starts with it empty. Its
// header names the names column before any piece is pointed at, and keeps none of the value
// names of the pieces the last player pointed at.
TEST_F(PlayerHandOver, TheStatisticsGridStartsEmptyForTheNext) {
  const auto header = [this] {
    QTableWidget* grid = form->UnitStatsGrid();
    QStringList texts;
    for (int column = 0; column < grid->columnCount(); ++column) {
      const QTableWidgetItem* item = grid->horizontalHeaderItem(column);
      texts << (item ? item->text() : QStringLiteral("(none)"));
    }
    return texts.join(QLatin1Char('|')).toStdString();
  };
  OpenAs(Red);
  if (HasFatalFailure()) return;
  EXPECT_EQ(header(), "Name|||") << "logged on, nothing pointed at yet";
  form->ShowUnitStats(Units[size_t(PiecesOf(Red)[0])].location);
  ASSERT_FALSE(GridNames().isEmpty());
  ASSERT_NE(header(), "Name|||") << "the sample's pieces name their values";
  HandOverTo(0);  // the game master sees every piece
  ui()->MM_SwitchPlr->trigger();
  ASSERT_EQ(GameVals.loggedOnPlayer, 0);
  EXPECT_TRUE(GridNames().isEmpty()) << GridNames().join(QLatin1Char(',')).toStdString();
  EXPECT_EQ(header(), "Name|||");
  form->RefreshUnitStats();
  EXPECT_TRUE(GridNames().isEmpty()) << "a refresh shows the last player's hex again";
}

TEST_F(PlayerHandOver, TheLogOnBoxShowsAVisitorsViewBehindIt) {
  OpenAs(Red);
  if (HasFatalFailure()) return;
  ToggleCardHands();
  const DynamicArray<int> red = PiecesOf(Red);
  ASSERT_EQ(red.size(), 5u);
  form->SetZoom(40, -1, true);  // the whole map in the window
  for (int unit : red) ASSERT_TRUE(DrawnOnMap(unit)) << Units[size_t(unit)].id.toStdString();
  form->ShowUnitStats(Units[size_t(red[0])].location);
  ASSERT_FALSE(GridNames().isEmpty());
  const QStringList redNames = GridNames();
  // Red places units: the panel offers Red's reinforcements.
  ui()->MM_PlaceUnits->trigger();
  TDsnPnl_PlaceUnits* place = PlaceUnitsPanel(*form);
  ASSERT_NE(place, nullptr);
  ASSERT_TRUE(place->isVisible());
  const auto poolNames = [place] {
    QStringList names;
    for (int pool : place->VisiblePools()) names << GameVals.forcePools[size_t(pool)].name;
    return names.join(QStringLiteral(", ")).toStdString();
  };
  ASSERT_EQ(poolNames(), "Red Reinforcements");
  ASSERT_FALSE(place->PoolUnits().empty());

  // While Blue picks a name in the box, nothing of Red's is behind it.
  int loggedOnMeanwhile = Red;
  std::string windowsMeanwhile, poolsMeanwhile;
  size_t poolUnitsMeanwhile = 1;
  QStringList gridMeanwhile;
  QString labelMeanwhile;
  DynamicArray<int> redDrawnMeanwhile;
  logOnScript = [&](TPlrLogOn& dialog) -> int {
    loggedOnMeanwhile = GameVals.loggedOnPlayer;
    windowsMeanwhile = WindowsOnScreen();
    gridMeanwhile = GridNames();
    labelMeanwhile = ui()->lblGmePlr->text();
    poolsMeanwhile = poolNames();
    poolUnitsMeanwhile = place->PoolUnits().size();
    for (int unit : red)
      if (DrawnOnMap(unit)) redDrawnMeanwhile.push_back(unit);
    dialog.form()->cmboPlr->setCurrentIndex(Blue);
    dialog.btnLogInClick();
    return 1;
  };
  ui()->MM_SwitchPlr->trigger();
  EXPECT_EQ(loggedOnMeanwhile, -1);
  EXPECT_EQ(labelMeanwhile.toStdString(), "Player: Visitor (-1)");
  EXPECT_TRUE(redDrawnMeanwhile.empty()) << "Red's pieces stay on the map behind the box";
  EXPECT_EQ(windowsMeanwhile, "Events") << "Red's hand stays open behind the box";
  for (const QString& name : gridMeanwhile) EXPECT_FALSE(redNames.contains(name)) << name.toStdString();
  EXPECT_EQ(poolsMeanwhile, "") << "the placing panel offers Red's pool behind the box";
  EXPECT_EQ(poolUnitsMeanwhile, 0u);

  // Then Blue sees her own view, and Red's pieces stay hidden.
  ASSERT_EQ(GameVals.loggedOnPlayer, Blue);
  EXPECT_EQ(ui()->lblGmePlr->text().toStdString(), "Player: Blue (1)");
  for (int unit : red) EXPECT_FALSE(DrawnOnMap(unit)) << Units[size_t(unit)].id.toStdString();
  for (int unit : PiecesOf(Blue)) EXPECT_TRUE(DrawnOnMap(unit)) << Units[size_t(unit)].id.toStdString();
  EXPECT_TRUE(ui()->MM_RollDice->isEnabled()) << "the visitor's view gave the player's commands back";
  // Red's placing ended with the hand-over; Blue placing units is offered her own.
  EXPECT_FALSE(place->isVisible());
  ui()->MM_PlaceUnits->trigger();
  EXPECT_EQ(poolNames(), "Blue Reinforcements");
  for (int unit : place->PoolUnits()) EXPECT_EQ(Units[size_t(unit)].owner, Blue) << unit;
}

// A movement under way lists its player's pieces in the docked panel and its location window:
// the hand-over ends it before the box comes up, so neither shows them to the next player.
TEST_F(PlayerHandOver, AMovementUnderWayEndsWithTheHandOver) {
  OpenAs(Red);
  if (HasFatalFailure()) return;
  const DynamicArray<int> red = PiecesOf(Red);
  ASSERT_FALSE(red.empty());
  MapData.SelectedHex = Units[size_t(red[0])].location;
  ui()->SB_UnitMovement->click();
  ASSERT_EQ(DesignMode, 34);
  ASSERT_TRUE(DsnPnl_MoveUnits->isVisible());
  int modeMeanwhile = -1;
  bool panelMeanwhile = true, popupMeanwhile = true;
  logOnScript = [&](TPlrLogOn& dialog) -> int {
    modeMeanwhile = DesignMode;
    panelMeanwhile = DsnPnl_MoveUnits->isVisible();
    popupMeanwhile = DsnPnl_MoveUnits->locationPopup()->isVisible();
    dialog.form()->cmboPlr->setCurrentIndex(Blue);
    dialog.btnLogInClick();
    return 1;
  };
  ui()->MM_SwitchPlr->trigger();
  ASSERT_EQ(GameVals.loggedOnPlayer, Blue);
  EXPECT_EQ(modeMeanwhile, 0);
  EXPECT_FALSE(panelMeanwhile) << "Red's moving pieces listed behind the box";
  EXPECT_FALSE(popupMeanwhile);
  EXPECT_TRUE(GameVals.panelSelection.empty());
}

// Blue places her two reinforcements and drags her tank; whoever sits down next is offered none
// of those steps, and cannot take them back, while the replay of Blue's turn keeps them all.
// Blue logging on again keeps her own steps.
TEST_F(PlayerHandOver, NoUndoStepOfThePreviousPlayerReachesTheNext) {
  struct Case {
    const char* who;
    int player;
    bool keepsSteps;
  };
  const Case cases[] = {
      {"Red", Red, false},
      {"a visitor", -1, false},
      {"the game master", 0, false},
      {"Blue again", Blue, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    ShowFreshMainWindow();
    OpenAs(Blue);
    if (HasFatalFailure()) return;
    const int ashford = Units[size_t(UnitNamed("Blue HQ"))].location;
    // A step of the map's own list too (the Map view's Undo offers those).
    PrepareGameUndo(-1, QStringLiteral("Paint Terrain"));
    RecordOrRestoreMapUndo(1);
    ASSERT_EQ(MapData.UndoList.size(), 1u);
    ui()->MM_PlaceUnits->trigger();
    TDsnPnl_PlaceUnits* place = PlaceUnitsPanel(*form);
    ASSERT_NE(place, nullptr);
    const DynamicArray<int> reinforcements = place->PoolUnits();
    ASSERT_EQ(reinforcements.size(), 2u);
    for (int unit : reinforcements) {
      GameVals.panelSelection = {unit};
      ASSERT_TRUE(PlacePanelSelection(ashford));
    }
    const int tank = UnitNamed("1st Tank");
    ASSERT_GE(tank, 0);
    const int tankTarget = Units[size_t(tank)].location + 1;
    BeginDragMove({tank}, 10, 10);
    ASSERT_TRUE(DragDrop.dragging);
    DragDrop.path.push_back(tankTarget);
    DropDragMove(tankTarget);
    ASSERT_EQ(Units[size_t(tank)].location, tankTarget);
    ASSERT_EQ(GameVals.undoList.size(), 3u);
    ASSERT_TRUE(ui()->UnDoIt->isEnabled());
    ASSERT_EQ(ui()->UnDoIt->toolTip().toStdString(), "Drag Movement");
    DynamicArray<int> blueWhere;
    for (int unit = 0; unit < int(Units.size()); ++unit) blueWhere.push_back(Units[size_t(unit)].location);
    DynamicArray<int> logBefore;
    for (const replay_struct& entry : ReplayLog) logBefore.push_back(entry.EntryType);
    ASSERT_FALSE(logBefore.empty());
    QByteArray turnStartBefore;
    if (QFile start(ReplayStartFile()); start.open(QIODevice::ReadOnly)) turnStartBefore = start.readAll();

    bool undoMeanwhile = true;
    QString hintMeanwhile = QStringLiteral("?");
    HandOverTo(c.player);
    const std::function<int(TPlrLogOn&)> answer = logOnScript;
    logOnScript = [&](TPlrLogOn& dialog) {
      undoMeanwhile = ui()->UnDoIt->isEnabled();
      hintMeanwhile = ui()->UnDoIt->toolTip();
      return answer(dialog);
    };
    ui()->MM_SwitchPlr->trigger();
    ASSERT_EQ(GameVals.loggedOnPlayer, c.player);
    EXPECT_FALSE(undoMeanwhile) << "Blue's steps offered behind the log-on box";
    EXPECT_EQ(hintMeanwhile.toStdString(), "");

    // The replay of Blue's turn is whole whoever sits down.
    DynamicArray<int> logAfter;
    for (const replay_struct& entry : ReplayLog) logAfter.push_back(entry.EntryType);
    EXPECT_EQ(logAfter, logBefore);
    QByteArray turnStartAfter;
    if (QFile start(ReplayStartFile()); start.open(QIODevice::ReadOnly)) turnStartAfter = start.readAll();
    EXPECT_EQ(turnStartAfter, turnStartBefore);

    if (c.keepsSteps) {
      EXPECT_TRUE(ui()->UnDoIt->isEnabled());
      EXPECT_EQ(ui()->UnDoIt->toolTip().toStdString(), "Drag Movement");
      EXPECT_EQ(GameVals.undoList.size(), 3u);
      EXPECT_EQ(MapData.UndoList.size(), 1u);
      form->UnDoItClick();
      EXPECT_EQ(Units[size_t(tank)].location, blueWhere[size_t(tank)] - 1) << "her own drag taken back";
      continue;
    }
    EXPECT_FALSE(ui()->UnDoIt->isEnabled());
    EXPECT_EQ(ui()->UnDoIt->toolTip().toStdString(), "") << "the hint names Blue's step";
    EXPECT_TRUE(GameVals.undoList.empty());
    EXPECT_TRUE(MapData.UndoList.empty());
    EXPECT_FALSE(UndoSnapshotsOnDisk());
    // Undo reached anyhow takes nothing of Blue's back.
    form->UnDoItClick();
    for (int unit = 0; unit < int(Units.size()); ++unit)
      EXPECT_EQ(Units[size_t(unit)].location, blueWhere[size_t(unit)]) << Units[size_t(unit)].id.toStdString();
    EXPECT_FALSE(ui()->UnDoIt->isEnabled());
  }
}

// Blue clicks her stack (its window opens, the hex is marked and read out), opens the objects
// window on it, and may go on to pick defenders: none of it is on screen for the next player,
// nor behind the log-on box.
TEST_F(PlayerHandOver, ThePreviousPlayersStackWindowsMarksAndStatusGoWithTheHandOver) {
  for (const bool combat : {false, true}) {
    SCOPED_TRACE(combat ? "picking defenders" : "looking at her stack");
    ShowFreshMainWindow();
    OpenAs(Blue);
    if (HasFatalFailure()) return;
    const int ashford = Units[size_t(UnitNamed("Blue HQ"))].location;
    DynamicArray<int> stack;
    for (int unit = 0; unit < int(Units.size()); ++unit)
      if (Units[size_t(unit)].location == ashford) stack.push_back(unit);
    ASSERT_GE(stack.size(), 2u);
    MapDragHandling* drag = MapDrag(*form);
    ASSERT_NE(drag, nullptr);
    int x = 0, y = 0;
    HexToViewPixel(ashford, x, y, true);
    QTest::mouseMove(ui()->MapWin, QPoint(x, y));
    QTest::mousePress(ui()->MapWin, Qt::LeftButton, {}, QPoint(x, y));
    QTest::mouseRelease(ui()->MapWin, Qt::LeftButton, {}, QPoint(x, y));
    ASSERT_TRUE(drag->dragDropTimer.isActive());
    drag->dragDropTimer.stop();
    drag->dragDropTimerTimer();
    ASSERT_EQ(WindowsOnScreen(), "Loc: " + std::to_string(ashford));
    ASSERT_EQ(MapData.MarkedHexes, DynamicArray<int>{ashford});
    form->ShowHexReadout(ashford, x, y);
    TGMESelectObjects* objects = SelectObjectsWindow(*form);
    objects->ShowObjects(stack, ashford);
    objects->show();
    ASSERT_TRUE(objects->isVisible());
    if (combat) {
      ui()->SB_Combat->click();
      CombatPanel(*form)->picker()->form()->btnClose->click();
      ASSERT_EQ(form->StatusText().toStdString(), "Select Defending Units...");
    }

    // Blue looks further into the map.
    form->ScrollMapBy(QStringLiteral("right"), 3);
    form->ScrollMapBy(QStringLiteral("down"), 2);
    ASSERT_NE(ViewTopLeftHex, 0);

    std::string windowsMeanwhile = "?";
    bool objectsMeanwhile = true;
    QString statusMeanwhile, readoutMeanwhile;
    DynamicArray<int> marksMeanwhile = {-1};
    int topLeftMeanwhile = -1;
    logOnScript = [&](TPlrLogOn& dialog) {
      topLeftMeanwhile = ViewTopLeftHex;
      windowsMeanwhile = WindowsOnScreen();
      objectsMeanwhile = objects->isVisible();
      statusMeanwhile = form->StatusText();
      readoutMeanwhile = ui()->MHI_Hex->text() + ui()->TerMemo->toPlainText();
      marksMeanwhile = MapData.MarkedHexes;
      dialog.form()->cmboPlr->setCurrentIndex(Red);
      dialog.btnLogInClick();
      return 1;
    };
    ui()->MM_SwitchPlr->trigger();
    ASSERT_EQ(GameVals.loggedOnPlayer, Red);
    EXPECT_EQ(windowsMeanwhile, "") << "Blue's stack window behind the log-on box";
    EXPECT_FALSE(objectsMeanwhile);
    EXPECT_EQ(statusMeanwhile.toStdString(), "Game Active Turn 1") << "behind the log-on box the game's state, not Blue's status";
    EXPECT_EQ(readoutMeanwhile.toStdString(), "LOC:-") << "the hex Blue pointed at";
    EXPECT_TRUE(marksMeanwhile.empty()) << "the hex Blue clicked stays marked";
    EXPECT_EQ(topLeftMeanwhile, 0) << "Blue's view behind the log-on box";
    EXPECT_EQ(ViewTopLeftHex, 0) << "Blue's view for Red";
    EXPECT_EQ(WindowsOnScreen(), "");
    EXPECT_FALSE(objects->isVisible());
    EXPECT_TRUE(MapData.MarkedHexes.empty());
    EXPECT_FALSE(form->StatusText().contains(QStringLiteral("Defending"))) << form->StatusText().toStdString();
  }
}

// Whatever Blue has under way when she hands over, Red finds none of it: no mode of hers goes
// on, no panel or window of hers is open, nothing she picked is picked, no piece she took up is
// off the map, and the replay keeps everything she did.
TEST_F(PlayerHandOver, WhatThePreviousPlayerHadUnderWayEndsWithTheHandOver) {
  struct Case {
    const char* what;
    std::function<void()> begin;
    // After Red logged on: what this case must leave behind in particular.
    std::function<void()> after;
  };
  int ashford = -1, tankHex = -1;
  int losWindows = 0;
  const auto clickHex = [this](int hex) {
    int x = 0, y = 0;
    HexToViewPixel(hex, x, y, true);
    QTest::mouseClick(ui()->MapWin, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
  };
  const auto rightClickHex = [this](int hex) {
    int x = 0, y = 0;
    HexToViewPixel(hex, x, y, true);
    QTest::mouseMove(ui()->MapWin, QPoint(x, y));
    QTest::mouseClick(ui()->MapWin, Qt::RightButton, {}, QPoint(x, y));
    if (auto* menu = form->findChild<QMenu*>(QStringLiteral("gmeMainPop"))) menu->hide();
  };
  // Blue picks her Ashford stack as attackers and her tank as defender, ready to roll.
  const auto pickBothSides = [&] {
    clickHex(ashford);
    ui()->SB_Combat->click();
    ASSERT_EQ(DesignMode, 35);
    CombatPanel(*form)->picker()->form()->btnClose->click();
    clickHex(tankHex);
    CombatPanel(*form)->picker()->form()->btnClose->click();
    ASSERT_EQ(DesignMode, 37);
    ASSERT_FALSE(GameVals.attackers.empty());
    ASSERT_FALSE(GameVals.defenders.empty());
  };
  const Case cases[] = {
      {"combat with attackers picked",
       [&] {
         clickHex(ashford);
         ui()->SB_Combat->click();
         ASSERT_EQ(DesignMode, 35);
         ASSERT_TRUE(CombatPanel(*form)->picker()->isVisible());
         ASSERT_FALSE(CombatPanel(*form)->picker()->pickerUnits.empty());
       },
       [&] {
         EXPECT_TRUE(CombatPanel(*form)->picker()->pickerUnits.empty());
         EXPECT_EQ(CombatPanel(*form)->form()->gridAtk->item(0, 0), nullptr) << "Blue's attacker in the grid";
       }},
      {"combat after the dice, an attacker picked",
       [&] {
         pickBothSides();
         if (HasFatalFailure()) return;
         otherModal = [](QDialog& dialog) {
           if (auto* dice = qobject_cast<TGMEDice*>(&dialog)) dice->btnRollClick();
           return 1;
         };
         CombatPanel(*form)->form()->btnDice->click();
         otherModal = {};
         ASSERT_TRUE(CombatPanel(*form)->DiceRolled());
         ASSERT_EQ(ReplayLog.back().EntryType, ReplayDiceRoll);
         QTableWidget* attackers = CombatPanel(*form)->form()->gridAtk;
         const QRect cell = attackers->visualRect(attackers->model()->index(0, 0));
         QTest::mouseClick(attackers->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
         ASSERT_FALSE(GameVals.panelSelection.empty());
       },
       [&] {
         // The combat was fought: its pieces stay marked as having fought.
         EXPECT_NE(Units[size_t(UnitNamed("Blue HQ"))].fought, 0);
         EXPECT_NE(Units[size_t(UnitNamed("1st Tank"))].fought, 0);
         EXPECT_EQ(CombatPanel(*form)->form()->gridDef->item(0, 0), nullptr) << "Blue's defender in the grid";
       }},
      {"placing units, a pool's units picked",
       [&] {
         ui()->MM_PlaceUnits->trigger();
         TDsnPnl_PlaceUnits* place = PlaceUnitsPanel(*form);
         ASSERT_EQ(DesignMode, 30);
         place->DrawGridClick(0);
         ASSERT_FALSE(GameVals.panelSelection.empty());
       },
       [&] {
         TDsnPnl_PlaceUnits* place = PlaceUnitsPanel(*form);
         EXPECT_TRUE(place->VisiblePools().empty());
         EXPECT_TRUE(place->PoolUnits().empty());
       }},
      {"placing cards",
       [&] {
         ui()->MM_PlaceCards->trigger();
         ASSERT_EQ(DesignMode, PlaceCardsDesignMode);
       },
       {}},
      {"line of sight from her hex, the second point still to choose",
       [&] {
         rightClickHex(ashford);
         auto* item = form->findChild<QAction*>(QStringLiteral("gmePopSelectLOSPoint"));
         ASSERT_NE(item, nullptr);
         item->trigger();
         ASSERT_EQ(DesignMode, LosTargetMode);
       },
       [&] {
         EXPECT_EQ(LosSpotterHex, -1);
         // Red's first click on the map opens no sight line from Blue's hex.
         otherModal = [&losWindows](QDialog& dialog) {
           if (qobject_cast<TLOSForm*>(&dialog)) ++losWindows;
           return 0;
         };
         clickHex(tankHex);
         otherModal = {};
         EXPECT_EQ(losWindows, 0);
       }},
      {"a right click on her stack",
       [&] {
         rightClickHex(ashford);
         ASSERT_FALSE(CurrentSelection.rightClickUnits.empty());
       },
       {}},
      {"the dice window with her roll and a message typed",
       [&] {
         ui()->MM_RollDice->trigger();
         ASSERT_TRUE(GMEDice && GMEDice->isVisible());
         GMEDice->btnRollClick();
         GMEDice->form()->edtMsg->setText(QStringLiteral("Tank goes north"));
         ASSERT_TRUE(GMEDice->form()->Memo1->toPlainText().contains(QStringLiteral("Results: ")));
       },
       [&] {
         EXPECT_FALSE(GMEDice->form()->Memo1->toPlainText().contains(QStringLiteral("Results: ")));
         EXPECT_EQ(GMEDice->form()->edtMsg->text().toStdString(), "");
       }},
      {"the replay viewer with her account",
       [&] {
         DiceWindow(form.get())->btnRollClick();  // something for the account to tell
         ui()->sbGmeReplay->click();
         ASSERT_TRUE(GMEReplay && GMEReplay->isVisible());
         GMEReplay->btnReplayClick();
         ASSERT_FALSE(GMEReplay->form()->rptMemo->toPlainText().isEmpty());
       },
       [&] { EXPECT_EQ(GMEReplay->form()->rptMemo->toPlainText().toStdString(), ""); }},
      {"a drag of her stack under way",
       [&] {
         int x = 0, y = 0;
         HexToViewPixel(ashford, x, y, true);
         QTest::mouseMove(ui()->MapWin, QPoint(x, y));
         QTest::mousePress(ui()->MapWin, Qt::LeftButton, {}, QPoint(x, y));
         MapDrag(*form)->dragDropTimer.stop();
         MapDrag(*form)->dragDropTimerTimer();
         ASSERT_TRUE(DragDrop.dragging);
       },
       {}},
      {"a click on her stack, the drag-or-click timer still running",
       [&] {
         clickHex(ashford);
         ASSERT_EQ(MapData.SelectedHex, ashford);
         ASSERT_TRUE(MapDrag(*form)->dragDropTimer.isActive());
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowFreshMainWindow();
    OpenAs(Blue);
    if (HasFatalFailure()) return;
    ashford = Units[size_t(UnitNamed("Blue HQ"))].location;
    tankHex = Units[size_t(UnitNamed("1st Tank"))].location;
    DynamicArray<int> where;
    for (const units_struct& unit : Units) where.push_back(unit.location);
    c.begin();
    if (HasFatalFailure()) return;
    DynamicArray<int> logBefore;
    for (const replay_struct& entry : ReplayLog) logBefore.push_back(entry.EntryType);

    int modeMeanwhile = -1;
    logOnScript = [&](TPlrLogOn& dialog) {
      modeMeanwhile = DesignMode;
      dialog.form()->cmboPlr->setCurrentIndex(Red);
      dialog.btnLogInClick();
      return 1;
    };
    ui()->MM_SwitchPlr->trigger();
    ASSERT_EQ(GameVals.loggedOnPlayer, Red);
    EXPECT_EQ(modeMeanwhile, 0) << "Blue's mode behind the log-on box";
    EXPECT_EQ(DesignMode, 0);
    for (QWidget* panel : {static_cast<QWidget*>(DsnPnl_Combat), static_cast<QWidget*>(DsnPnl_PlaceUnits),
                           static_cast<QWidget*>(DsnPnl_MoveUnits)})
      EXPECT_FALSE(panel && panel->isVisible()) << (panel ? panel->windowTitle().toStdString() : "");
    EXPECT_FALSE(DsnPnl_Combat && DsnPnl_Combat->picker()->isVisible());
    EXPECT_FALSE(GMEDice && GMEDice->isVisible());
    EXPECT_FALSE(GMEReplay && GMEReplay->isVisible());
    // The windows of the groups everyone may see follow the viewer; no stack or hand of Blue's.
    EXPECT_EQ(WindowsOnScreen().find("Loc:"), std::string::npos) << WindowsOnScreen();
    EXPECT_EQ(WindowsOnScreen().find("Blue"), std::string::npos) << WindowsOnScreen();
    EXPECT_TRUE(GameVals.attackers.empty());
    EXPECT_TRUE(GameVals.defenders.empty());
    EXPECT_TRUE(GameVals.panelSelection.empty());
    EXPECT_TRUE(CurrentSelection.rightClickUnits.empty());
    EXPECT_LT(MapData.SelectedHex, 0) << "the hex Blue clicked last";
    EXPECT_FALSE(DragDrop.dragging);
    EXPECT_FALSE(MapDrag(*form)->dragDropTimer.isActive());
    for (int unit = 0; unit < int(Units.size()); ++unit)
      EXPECT_EQ(Units[size_t(unit)].location, where[size_t(unit)]) << Units[size_t(unit)].id.toStdString();
    DynamicArray<int> logAfter;
    for (const replay_struct& entry : ReplayLog) logAfter.push_back(entry.EntryType);
    EXPECT_EQ(logAfter, logBefore);
    if (c.after) c.after();
    QTest::mouseRelease(ui()->MapWin, Qt::LeftButton);
  }
}

TEST_F(PlayerHandOver, NothingOfAGameStaysOnScreenOnceItCloses) {
  struct Case {
    const char* how;
    std::function<void()> close;
  };
  // Set while the log-on box of a game opened over the old one is up.
  bool boxUp = false;
  std::string windowsWhileBoxUp;
  QStringList gridWhileBoxUp;
  bool undoWhileBoxUp = true;
  const Case cases[] = {
      {"File > Close",
       [&] {
         dialogs->answerButton(2);  // the moved piece is not saved (the map, unchanged, is not asked about)
         ui()->MM_CloseMap->trigger();
       }},
      {"Advance Turn with Exit",
       [&] {
         AnswerAdvanceTurn({.exit = true});
         ui()->MM_AdvanceTurn->trigger();
         otherModal = {};
       }},
      {"opening another game",
       [&] {
         logOnScript = [&](TPlrLogOn& dialog) -> int {
           boxUp = true;
           windowsWhileBoxUp = WindowsOnScreen();
           gridWhileBoxUp = GridNames();
           undoWhileBoxUp = ui()->UnDoIt->isEnabled();
           dialog.form()->cmboPlr->setCurrentIndex(Blue);
           dialog.btnLogInClick();
           return 1;
         };
         ASSERT_EQ(form->openGameFile(gamePath()), 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ShowFreshMainWindow();
    OpenAs(Red);
    if (HasFatalFailure()) return;
    ToggleCardHands();
    ASSERT_NE(WindowsOnScreen(), "");
    const int piece = PiecesOf(Red)[0];
    form->ShowUnitStats(Units[size_t(piece)].location);
    ASSERT_FALSE(GridNames().isEmpty());
    form->ShowHexReadout(Units[size_t(piece)].location, 10, 10);
    MoveUnitsWithUndo(Units[size_t(piece)].location + 1, {piece}, MoveUnitsMode, {});
    ASSERT_TRUE(ui()->UnDoIt->isEnabled());

    c.close();
    if (HasFatalFailure()) return;
    if (GameVals.gameLoaded) {
      // Another game opened over it: nothing of the old one behind its log-on box either.
      EXPECT_TRUE(boxUp);
      EXPECT_EQ(windowsWhileBoxUp, "");
      EXPECT_TRUE(gridWhileBoxUp.isEmpty()) << gridWhileBoxUp.join(QLatin1Char(',')).toStdString();
      EXPECT_FALSE(undoWhileBoxUp) << "an undo would bring back the game that closed";
      EXPECT_EQ(WindowsOnScreen(), "");
      EXPECT_FALSE(ui()->SB_ToggleCardHands->isChecked()) << "its windows went with the old game";
      EXPECT_FALSE(ui()->UnDoIt->isEnabled());
      EXPECT_TRUE(GameVals.undoList.empty());
      continue;
    }
    // The start screen: no game, no map, nothing of either.
    EXPECT_FALSE(MapData.Loaded);
    EXPECT_EQ(WindowsOnScreen(), "");
    EXPECT_FALSE(ui()->SB_ToggleCardHands->isChecked());
    EXPECT_EQ(ui()->lblGmeHeading->text().toStdString(), "GAME:");
    EXPECT_EQ(ui()->lblGmePlr->text().toStdString(), "Player:-");
    EXPECT_EQ(ui()->lblTurn->text().toStdString(), "Turn: 000");
    EXPECT_TRUE(GridNames().isEmpty()) << GridNames().join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(ui()->pnlGmePlySpdBtns->isVisible());
    EXPECT_FALSE(ui()->pnlGmeInfo->isVisible());
    EXPECT_EQ(form->windowTitle().toStdString(), "QOR 3");
    EXPECT_FALSE(ui()->UnDoIt->isEnabled());
    EXPECT_TRUE(GameVals.undoList.empty());
    // What the status line reads at start, when nothing is open either.
    EXPECT_EQ(form->StatusText().trimmed().toStdString(), NothingOpenStatus().trimmed().toStdString())
        << "no game or map is active";
    EXPECT_EQ(ui()->MHI_Hex->text().toStdString(), "LOC:-");
    // No view of a game that is not there.
    EXPECT_FALSE(ui()->SB_PlayView->isEnabled());
    EXPECT_FALSE(ui()->MM_GamePlayMode->isEnabled());
  }
}

}  // namespace
