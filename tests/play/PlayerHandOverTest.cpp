// Players at one machine hand over with the shipped sample game: the card windows show the
// hands of the player logged on only, the map and the windows behind the log-on box show what a
// visitor may see, and nothing of a game stays on screen once it has closed, however it closed.
#include "AdvanceTurnCommand.h"
#include "StackImages.h"
#include "FloatingWindows.h"
#include "GameWindowFixture.h"
#include "LocationLists.h"
#include "MapRenderer.h"
#include "PlaceUnitsInstall.h"
#include "StructuredMovementInstall.h"
#include "TDsnPnl_MoveUnits.h"
#include "TGMELocSelUnits.h"
#include "TDsnPnl_PlaceUnits.h"
#include "TGMEAdvTrn.h"
#include "TGmeGroupDisplay.h"
#include "UnitPlacement.h"
#include "Visibility.h"
#include "ui_TGMEAdvTrn.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QTableWidget>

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

  // Blue takes the seat with Red's windows open: Red's hand goes from the screen.
  LogOnAs(Blue, {QString()});
  ui()->MM_SwitchPlr->trigger();
  ASSERT_EQ(GameVals.loggedOnPlayer, Blue);
  EXPECT_EQ(WindowsOnScreen(), "Events");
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
      EXPECT_FALSE(ui()->UnDoIt->isEnabled());
      EXPECT_TRUE(GameVals.undoList.empty());
      continue;
    }
    // The start screen: no game, no map, nothing of either.
    EXPECT_FALSE(MapData.Loaded);
    EXPECT_EQ(WindowsOnScreen(), "");
    EXPECT_EQ(ui()->lblGmeHeading->text().toStdString(), "GAME:");
    EXPECT_EQ(ui()->lblGmePlr->text().toStdString(), "Player:-");
    EXPECT_EQ(ui()->lblTurn->text().toStdString(), "Turn: 000");
    EXPECT_TRUE(GridNames().isEmpty()) << GridNames().join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(ui()->pnlGmePlySpdBtns->isVisible());
    EXPECT_FALSE(ui()->pnlGmeInfo->isVisible());
    EXPECT_EQ(form->windowTitle().toStdString(), "QOR 3");
    EXPECT_FALSE(ui()->UnDoIt->isEnabled());
    EXPECT_TRUE(GameVals.undoList.empty());
    EXPECT_EQ(form->StatusText().trimmed().toStdString(), "") << "no game or map is active";
    EXPECT_EQ(ui()->MHI_Hex->text().toStdString(), "LOC:-");
    // No view of a game that is not there.
    EXPECT_FALSE(ui()->SB_PlayView->isEnabled());
    EXPECT_FALSE(ui()->MM_GamePlayMode->isEnabled());
  }
}

}  // namespace
