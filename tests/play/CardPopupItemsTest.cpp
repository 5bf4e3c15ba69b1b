// The game pop-up's card items and "Place Cards", driven as a player does: a right click on the
// map prepares the menu for what lies under the pointer, then an item is triggered. Each change
// is one undo step with its replay entry, and the undo puts the cards back.
#include "CardPopupItems.h"
#include "Cards.h"
#include "GameStartupDefaults.h"
#include "FloatingWindows.h"
#include "GameWindowFixture.h"
#include "LocationLists.h"
#include "MapRenderer.h"
#include "PlaceCardsCommand.h"
#include "ReplayRecording.h"
#include "Visibility.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <set>

namespace {
class CardPopup : public GameWindowTest {
 protected:
  // Turn 1, Anna (player 1) logged on in the Game Play view. On `table`: Anna's piece 0 and the
  // cards 1 (face down), 2 (face up), 3 (face down), bottom to top; card 4 (face up) lies on
  // `other`; card 5 is in the deck. Pools: 0 "Not in Play", 1 the deck "Draw Deck", 2 the hand
  // "Anna Hand" (Anna's), 3 the hand "Bert Hand" locked to Bert.
  void OpenCardGame(bool withContainers = true) {
    BeginSampleGame({"GameMaster", "Anna", "Bert"});
    units_struct piece;
    piece.kind = 1;
    piece.owner = 1;
    piece.location = table;
    piece.id = QStringLiteral("P0");
    piece.typeName = QStringLiteral("Infantry");
    piece.visibleTo = {1, 1, 1};
    Units.push_back(piece);
    auto card = [](int location, int pool, int faceUp, int symbol) {
      units_struct c;
      c.kind = 2;
      c.location = location;
      c.pool = pool;
      c.faceUp = faceUp;
      c.symbol = symbol;
      c.id = QStringLiteral("C%1").arg(Units.size());
      Units.push_back(c);
    };
    card(table, -1, 0, 1);
    card(table, -1, 1, 2);
    card(table, -1, 0, 3);
    card(other, -1, 1, 4);
    card(-1, withContainers ? 1 : -1, 0, 5);
    GameVals.forcePools = {PoolRecord("Not in Play", 4, 200, {})};
    if (withContainers) {
      GameVals.forcePools.push_back(PoolRecord("Draw Deck", 'D', 200, {5}));
      GameVals.forcePools.push_back(PoolRecord("Anna Hand", 'H', 1, {}));
      force_pool_struct bert = PoolRecord("Bert Hand", 'H', 2, {});
      bert.lockedToPlayers = 1;
      bert.assignedPlayers = {2};
      GameVals.forcePools.push_back(bert);
    }
    GameVals.alliances.resize(Players.size());
    GameVals.turn = 1;
    PlaySampleGameAs(QStringLiteral("Cards.gme"), 1);
    if (HasFatalFailure()) return;
    SetCardSpreadStepMilliseconds(1);
  }
  void TearDown() override {
    SetCardSpreadStepMilliseconds(50);
    GameWindowTest::TearDown();
  }

  QPoint Centre(int hex) const {
    int x = 0, y = 0;
    HexToViewPixel(hex, x, y, true);
    return {x, y};
  }
  QAction* Item(const char* name) const { return form->findChild<QAction*>(QLatin1String(name)); }
  QMenu* Submenu(const char* name) const { return form->findChild<QMenu*>(QLatin1String(name)); }
  // Right-clicks the hex and closes the menu again, leaving it prepared for that hex.
  void RightClick(int hex) {
    QTest::mouseMove(ui()->MapWin, Centre(hex));
    QTest::mouseClick(ui()->MapWin, Qt::RightButton, {}, Centre(hex));
    auto* menu = form->findChild<QMenu*>(QStringLiteral("gmeMainPop"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
  }
  QStringList Captions(const char* submenu) const {
    QStringList out;
    for (QAction* a : Submenu(submenu)->actions()) out << a->text();
    return out;
  }
  QAction* SubmenuItem(const char* submenu, const QString& caption) const {
    for (QAction* a : Submenu(submenu)->actions())
      if (a->text() == caption) return a;
    return nullptr;
  }
  QString UndoCaption() const {
    return GameVals.undoList.empty() ? QString() : GameVals.undoList.back().Caption;
  }
  DynamicArray<int> CardsOn(int hex) const {
    DynamicArray<int> out;
    CardsAtLocation(hex, out);
    return out;
  }
  DynamicArray<int> Faces() const {
    DynamicArray<int> out;
    for (const units_struct& u : Units) out.push_back(u.faceUp);
    return out;
  }

  const int table = 2 * 30 + 3;
  const int other = 3 * 30 + 10;
  const int empty = 5 * 30 + 6;
};

// The right click gathers the cards under the pointer, bottom first, pieces left aside; the
// items are on only where they have something to act on.
TEST_F(CardPopup, TheRightClickListsTheCardsUnderThePointerAndEnablesTheItemsByThem) {
  OpenCardGame();
  RightClick(table);
  DynamicArray<int> cards;
  for (int unit : CurrentSelection.rightClickUnits)
    if (IsCard(unit)) cards.push_back(unit);
  EXPECT_EQ(cards, (DynamicArray<int>{1, 2, 3}));
  for (const char* name : {"gmePopFlipCard", "gmePopShuffleCards"})
    EXPECT_TRUE(Item(name)->isEnabled()) << name;
  EXPECT_TRUE(Submenu("gmePopPickUp")->menuAction()->isEnabled());
  EXPECT_TRUE(Submenu("gmePopPickUpAll")->menuAction()->isEnabled());

  // One card: it can be turned but not shuffled.
  RightClick(other);
  EXPECT_TRUE(Item("gmePopFlipCard")->isEnabled());
  EXPECT_FALSE(Item("gmePopShuffleCards")->isEnabled());

  // A hex without cards offers no card of its own, but the cards elsewhere can still be
  // gathered.
  RightClick(empty);
  EXPECT_TRUE(CurrentSelection.rightClickUnits.empty());
  EXPECT_FALSE(Item("gmePopFlipCard")->isEnabled());
  EXPECT_FALSE(Item("gmePopShuffleCards")->isEnabled());
  EXPECT_FALSE(Submenu("gmePopPickUp")->menuAction()->isEnabled());
  EXPECT_TRUE(Submenu("gmePopPickUpAll")->menuAction()->isEnabled());

  // A visitor moves no cards.
  GameVals.loggedOnPlayer = -1;
  RightClick(table);
  for (const char* name : {"gmePopFlipCard", "gmePopShuffleCards"})
    EXPECT_FALSE(Item(name)->isEnabled()) << name;
  EXPECT_FALSE(Submenu("gmePopPickUp")->menuAction()->isEnabled());
  EXPECT_FALSE(Submenu("gmePopPickUpAll")->menuAction()->isEnabled());
}

// The submenus offer only the decks and hands the player may see: not Bert's locked hand.
TEST_F(CardPopup, TheSubmenusListOnlyTheContainersThePlayerMaySee) {
  OpenCardGame();
  RightClick(table);
  const QStringList seen = {QStringLiteral("Draw Deck"), QStringLiteral("Anna Hand")};
  EXPECT_EQ(Captions("gmePopPickUp"), seen);
  EXPECT_EQ(Captions("gmePopPickUpAll"), seen);
  EXPECT_EQ(SubmenuItem("gmePopPickUp", QStringLiteral("Anna Hand"))->data().toInt(), 2);
  // Bert sees his own hand as well; a game master every one.
  GameVals.loggedOnPlayer = 2;
  RightClick(table);
  EXPECT_EQ(Captions("gmePopPickUp").size(), 3);
  EXPECT_TRUE(Captions("gmePopPickUp").contains(QStringLiteral("Bert Hand")));
}

// Flip Top Card turns only the top card, as one undo step recorded as cards flipped on the
// table; the undo turns it back and takes the entry out of the log.
TEST_F(CardPopup, FlipTopCardTurnsTheTopCardAsOneRecordedUndoStep) {
  OpenCardGame();
  const size_t steps = GameVals.undoList.size();
  const size_t entries = ReplayLog.size();
  RightClick(table);
  Item("gmePopFlipCard")->trigger();
  EXPECT_EQ(Units[3].faceUp, 1);
  EXPECT_EQ(Units[1].faceUp, 0) << "only the top card";
  EXPECT_EQ(Units[2].faceUp, 1);
  ASSERT_EQ(GameVals.undoList.size(), steps + 1);
  EXPECT_EQ(UndoCaption(), QStringLiteral("Flip Top Card"));
  ASSERT_EQ(ReplayLog.size(), entries + 1);
  EXPECT_EQ(ReplayLog.back().EntryType, ReplayFlipCards);
  EXPECT_EQ(ReplayLog.back().Items, (DynamicArray<int>{3}));

  ui()->UnDoIt->click();
  EXPECT_EQ(Units[3].faceUp, 0);
  EXPECT_EQ(GameVals.undoList.size(), steps);
  EXPECT_EQ(ReplayLog.size(), entries);
}

// Shuffle puts the clicked cards on top of their hex in a new order (the piece stays below),
// as one undo step recorded as cards moved there in that order, and leaves the card spread as
// it was after the animation. The faces are not touched.
TEST_F(CardPopup, ShuffleReordersTheStackAsOneRecordedUndoStepAndRestoresTheSpread) {
  OpenCardGame();
  ASSERT_FALSE(CardDisplayRules.empty());
  CardDisplayRules[0][2] = 7;
  const DynamicArray<int> faces = Faces();
  const size_t steps = GameVals.undoList.size();
  const size_t entries = ReplayLog.size();
  RightClick(table);
  Item("gmePopShuffleCards")->trigger();
  EXPECT_EQ(CardSpread(), 7) << "the spread is put back after the animation";
  ASSERT_EQ(GameVals.undoList.size(), steps + 1);
  EXPECT_EQ(UndoCaption(), QStringLiteral("Shuffle Cards"));
  ASSERT_EQ(ReplayLog.size(), entries + 1);
  const replay_struct& entry = ReplayLog.back();
  EXPECT_EQ(entry.EntryType, ReplayMoveCards);
  EXPECT_EQ(entry.Location, table);
  EXPECT_EQ(entry.Items, CardsOn(table)) << "the entry holds the stack's new order";
  DynamicArray<int> sorted = entry.Items;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (DynamicArray<int>{1, 2, 3}));
  EXPECT_EQ(MapUnitIndex.locations[size_t(table)].front(), 0) << "the piece stays below";
  EXPECT_EQ(Faces(), faces) << "no card turned over";
  for (int card : {1, 3}) EXPECT_EQ(CardShownSymbol(card), 0) << card;

  // Used again at once: the spread is still the remembered one.
  RightClick(table);
  Item("gmePopShuffleCards")->trigger();
  EXPECT_EQ(CardSpread(), 7);

  ui()->UnDoIt->click();
  ui()->UnDoIt->click();
  EXPECT_EQ(CardsOn(table), (DynamicArray<int>{1, 2, 3}));
  EXPECT_EQ(GameVals.undoList.size(), steps);
  EXPECT_EQ(ReplayLog.size(), entries);
}

// Several shuffles of three cards reach more than one order (the cards are really reordered,
// not merely put back on top).
TEST_F(CardPopup, ShufflingAgainReachesOtherOrders) {
  OpenCardGame();
  std::set<DynamicArray<int>> orders;
  for (int i = 0; i < 12; ++i) {
    RightClick(table);
    Item("gmePopShuffleCards")->trigger();
    orders.insert(CardsOn(table));
  }
  EXPECT_GT(orders.size(), 1u);
}

// Move Cards To takes the clicked cards into the chosen container at its bottom, face down:
// the face-up card among them is hidden again, nobody sees a face-down card's face. One undo
// step, recorded as cards picked up; the undo lays them out again.
TEST_F(CardPopup, MoveCardsToPutsTheClickedCardsAtTheBottomFaceDownAsOneRecordedStep) {
  OpenCardGame();
  const size_t steps = GameVals.undoList.size();
  const size_t entries = ReplayLog.size();
  RightClick(table);
  SubmenuItem("gmePopPickUp", QStringLiteral("Draw Deck"))->trigger();
  EXPECT_EQ(GameVals.forcePools[1].members, (DynamicArray<int>{5, 1, 2, 3}));
  for (int card : {1, 2, 3}) {
    EXPECT_EQ(Units[size_t(card)].location, -1) << card;
    EXPECT_EQ(Units[size_t(card)].faceUp, 0) << card;
    EXPECT_EQ(CardShownSymbol(card), 0) << card;
  }
  EXPECT_EQ(Units[4].location, other) << "cards elsewhere stay";
  EXPECT_EQ(Units[0].location, table) << "pieces stay";
  ASSERT_EQ(GameVals.undoList.size(), steps + 1);
  EXPECT_EQ(UndoCaption(), QStringLiteral("Move cards to deck/hand"));
  ASSERT_EQ(ReplayLog.size(), entries + 1);
  EXPECT_EQ(ReplayLog.back().EntryType, ReplayPickUpCards);
  EXPECT_EQ(ReplayLog.back().Items, (DynamicArray<int>{1, 2, 3}));

  ui()->UnDoIt->click();
  EXPECT_EQ(CardsOn(table), (DynamicArray<int>{1, 2, 3}));
  EXPECT_EQ(Units[2].faceUp, 1);
  EXPECT_EQ(GameVals.forcePools[1].members, (DynamicArray<int>{5}));
  EXPECT_EQ(GameVals.undoList.size(), steps);
  EXPECT_EQ(ReplayLog.size(), entries);
}

// Move All Cards To gathers every card on the map, wherever it was clicked.
TEST_F(CardPopup, MoveAllCardsToGathersEveryCardOnTheMapAsOneRecordedStep) {
  OpenCardGame();
  const size_t steps = GameVals.undoList.size();
  const size_t entries = ReplayLog.size();
  RightClick(empty);
  SubmenuItem("gmePopPickUpAll", QStringLiteral("Anna Hand"))->trigger();
  EXPECT_EQ(GameVals.forcePools[2].members, (DynamicArray<int>{1, 2, 3, 4}));
  EXPECT_FALSE(IsAnyCardOnMap());
  ASSERT_EQ(GameVals.undoList.size(), steps + 1);
  EXPECT_EQ(UndoCaption(), QStringLiteral("Pick Up All Cards"));
  ASSERT_EQ(ReplayLog.size(), entries + 1);
  EXPECT_EQ(ReplayLog.back().EntryType, ReplayPickUpCards);

  ui()->UnDoIt->click();
  EXPECT_EQ(CardsOn(table), (DynamicArray<int>{1, 2, 3}));
  EXPECT_EQ(CardsOn(other), (DynamicArray<int>{4}));
  EXPECT_EQ(GameVals.undoList.size(), steps);
  EXPECT_EQ(ReplayLog.size(), entries);

  // With no card left on the map the submenu is off, and its item takes no step.
  RightClick(empty);
  SubmenuItem("gmePopPickUpAll", QStringLiteral("Anna Hand"))->trigger();
  RightClick(empty);
  EXPECT_FALSE(Submenu("gmePopPickUpAll")->menuAction()->isEnabled());
  const size_t after = GameVals.undoList.size();
  SubmenuItem("gmePopPickUpAll", QStringLiteral("Anna Hand"))->trigger();
  EXPECT_EQ(GameVals.undoList.size(), after);
}

// With an empty right-click list the items change nothing and take no undo step, even when
// triggered regardless of their state.
TEST_F(CardPopup, AnEmptyRightClickListDoesNothingAndTakesNoUndoStep) {
  OpenCardGame();
  RightClick(empty);
  ASSERT_TRUE(CurrentSelection.rightClickUnits.empty());
  const size_t steps = GameVals.undoList.size();
  const size_t entries = ReplayLog.size();
  const DynamicArray<int> faces = Faces();
  for (const char* name : {"gmePopFlipCard", "gmePopShuffleCards"}) {
    Item(name)->setEnabled(true);
    Item(name)->trigger();
  }
  SubmenuItem("gmePopPickUp", QStringLiteral("Draw Deck"))->trigger();
  EXPECT_EQ(GameVals.undoList.size(), steps);
  EXPECT_EQ(ReplayLog.size(), entries);
  EXPECT_EQ(Faces(), faces);
  EXPECT_EQ(CardsOn(table), (DynamicArray<int>{1, 2, 3}));
}

// Place Cards with decks or hands starts its mode, where a click on the map changes nothing.
TEST_F(CardPopup, PlaceCardsWithContainersStartsItsModeAndAClickPlacesNothing) {
  OpenCardGame();
  ui()->MM_PlaceCards->trigger();
  EXPECT_EQ(DesignMode, PlaceCardsDesignMode);
  EXPECT_EQ(ui()->StatusBar->text(), QStringLiteral("Place Cards: Click Board to Place Card "));
  EXPECT_EQ(ui()->MapWin->cursor().shape(), Qt::PointingHandCursor) << "the placing tools' cursor";
  // The decks and hands the cards are dragged from come up with the mode.
  EXPECT_TRUE(HasVisibleGroupWindow('C'));
  EXPECT_TRUE(ui()->SB_ToggleCardHands->isChecked());
  const size_t steps = GameVals.undoList.size();
  const DynamicArray<int> faces = Faces();
  QTest::mouseMove(ui()->MapWin, Centre(empty));
  QTest::mouseClick(ui()->MapWin, Qt::LeftButton, {}, Centre(empty));
  EXPECT_EQ(DesignMode, PlaceCardsDesignMode);
  EXPECT_EQ(GameVals.undoList.size(), steps);
  EXPECT_EQ(Faces(), faces);
  EXPECT_TRUE(CardsOn(empty).empty());
  EXPECT_EQ(GameVals.forcePools[1].members, (DynamicArray<int>{5}));
}

// Without decks or hands it asks; Create goes on to the card groups editor (here its question
// for a card set, answered No), Cancel stops there. No mode starts either way.
TEST_F(CardPopup, PlaceCardsWithoutContainersOffersToCreateThem) {
  OpenCardGame(false);
  dialogs->answerButton(2);
  ui()->MM_PlaceCards->trigger();
  ASSERT_EQ(dialogs->asked().size(), 1u);
  EXPECT_EQ(dialogs->asked()[0].caption, QStringLiteral("Place Cards"));
  EXPECT_EQ(dialogs->asked()[0].text,
            QStringLiteral("No card groups have been defined. Create cards?"));
  EXPECT_EQ(dialogs->asked()[0].form.buttons, QStringLiteral("Create|Cancel"));
  EXPECT_NE(DesignMode, PlaceCardsDesignMode);

  dialogs->answerButton(1).answerButton(2);
  ui()->MM_PlaceCards->trigger();
  ASSERT_EQ(dialogs->asked().size(), 3u);
  EXPECT_EQ(dialogs->asked()[2].caption, QStringLiteral("Card Symbol Sets"));
  EXPECT_TRUE(dialogs->allAnswered());
  EXPECT_NE(DesignMode, PlaceCardsDesignMode);
}
}  // namespace
