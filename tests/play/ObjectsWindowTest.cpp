// The objects window as a player uses it in the Game Play view: the first selection, click,
// Shift and Ctrl selection, dragging rows, Flip and Flip Card as undo steps the window comes
// back from, Move Units To the pools and Move Cards To the decks and hands the player may see,
// Begin Combat with the picked pieces, a hidden piece never listed and a face-down card's face
// never shown.
#include "Cards.h"
#include "CombatInstall.h"
#include "ForcePools.h"
#include "GameWindowFixture.h"
#include "TDsnPnl_Combat.h"
#include "TGMESelectCombatUnits.h"
#include "LocationLists.h"
#include "MapRenderer.h"
#include "MapUtilities.h"
#include "ReplayRecording.h"
#include "TGMESelectObjects.h"
#include "ui_TGMESelectObjects.h"

#include <QAction>
#include <QMenu>
#include <QTableWidget>
#include <QTest>

namespace {
constexpr int AnnaPool = 1;
constexpr int BertPool = 2;
constexpr int Template = 7;
constexpr int Draw = 3;
constexpr int AnnaHand = 4;
constexpr int BertHand = 5;

class ObjectsWindow : public GameWindowTest {
 protected:
  // Players 0 game master, 1 Anna, 2 Bert, both with fog of war and no alliances. On the hex:
  // Anna's U0..U4 and U6, Bert's U5, which Anna may not see; U1 flips into the template 7.
  // Pools: 0 "Not in Play", 1 Anna's, 2 Bert's; the deck "Draw", open to all, and the hands
  // "Anna Hand" and "Bert Hand", each locked to its player. The units listed in `cards` are
  // face-down cards of the unit set instead of pieces.
  void OpenGame(int player, std::initializer_list<int> cards = {}) {
    BeginSampleGame({"GameMaster", "Anna", "Bert"});
    for (players_struct& p : Players) {
      p.fogOfWar = p.gameMaster ? 0 : 1;
      GameVals.alliances.push_back(alliance_struct{});
    }
    const struct {
      const char* name;
      int kind, owner;
    } pools[] = {{"Not in Play", DefaultPoolKind, AllPlayersOwner},
                 {"Anna Reserves", UnitPoolKind, 1},
                 {"Bert Reserves", UnitPoolKind, 2},
                 {"Draw", CardDeckKind, 0},
                 {"Anna Hand", CardHandKind, 1},
                 {"Bert Hand", CardHandKind, 2}};
    for (const auto& p : pools) {
      force_pool_struct pool;
      pool.name = QString::fromLatin1(p.name);
      pool.poolKind = p.kind;
      pool.poolOwner = p.owner;
      if (p.kind == CardHandKind) {
        pool.assignedPlayers = {p.owner};
        pool.lockedToPlayers = 1;
      }
      GameVals.forcePools.push_back(pool);
    }
    for (int i = 0; i < 8; ++i) {
      units_struct unit;
      unit.symbol = i;
      unit.owner = i == 5 ? 2 : 1;
      unit.id = QStringLiteral("U%1").arg(i);
      unit.typeName = QStringLiteral("Infantry");
      unit.location = i == Template ? -1 : hex;
      unit.kind = i == Template ? 4 : 1;
      unit.visibleTo = {1, unit.owner == 1, unit.owner == 2};
      Units.push_back(unit);
    }
    Units[1].flipTo = Template;
    for (int card : cards) {
      Units[size_t(card)].kind = 2;
      Units[size_t(card)].owner = -1;
      Units[size_t(card)].visibleTo.clear();
    }
    GameVals.turn = 1;
    WriteReplayStartFile();
    const QString path = SaveSampleGame(QStringLiteral("Stack.gme"));
    ASSERT_FALSE(path.isEmpty());
    LogOnAs(player, {QString()});
    ASSERT_EQ(form->openGameFile(path), 1);
    ASSERT_EQ(GameVals.loggedOnPlayer, player);
    form->SetViewMode(3);
    // The window is made when first needed; the tests reach it as the commands do.
    ASSERT_NE(SelectObjectsWindow(*form), nullptr);
  }
  // Unfolds the hex's stack (all eight units offered) and shows the window.
  void Unfold() {
    GMESelectObjects->ShowObjects({0, 1, 2, 3, 4, 5, 6}, hex);
    GMESelectObjects->show();
  }
  QTableWidget* grid() const { return GMESelectObjects->form()->DrawGrid; }
  QPoint RowCentre(int row) const {
    return grid()->visualRect(grid()->model()->index(row, 0)).center();
  }
  void Click(int row, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, modifiers, RowCentre(row));
  }
  static DynamicArray<int> Selection() { return CurrentSelection.units; }
  static DynamicArray<int> Sorted(DynamicArray<int> list) {
    std::sort(list.begin(), list.end());
    return list;
  }
  QAction* PoolEntry(const QString& name, const char* submenu = "popMoveUnits") const {
    QMenu* menu = GMESelectObjects->popupMenu()->findChild<QAction*>(QLatin1String(submenu))->menu();
    for (QAction* entry : menu->actions())
      if (entry->text() == name) return entry;
    return nullptr;
  }
  QStringList PoolEntries(const char* submenu = "popMoveUnits") const {
    QStringList names;
    QMenu* menu = GMESelectObjects->popupMenu()->findChild<QAction*>(QLatin1String(submenu))->menu();
    for (QAction* entry : menu->actions()) names << entry->text();
    return names;
  }
  QAction* MenuItem(const char* name) const {
    return GMESelectObjects->popupMenu()->findChild<QAction*>(QLatin1String(name));
  }

  const int hex = 3 * 30 + 4;
};

TEST_F(ObjectsWindow, AStackOpensWithEveryVisiblePieceSelectedAndTheHiddenOneLeftOut) {
  OpenGame(1);
  Unfold();
  EXPECT_EQ(GMESelectObjects->objectItems, (DynamicArray<int>{0, 1, 2, 3, 4, 6}))
      << "Bert's piece is hidden from Anna";
  EXPECT_EQ(grid()->rowCount(), 6);
  EXPECT_EQ(Selection(), (DynamicArray<int>{0, 1, 2, 3, 4, 6}));
  EXPECT_EQ(GMESelectObjects->currentRow, 5);
  EXPECT_EQ(grid()->currentRow(), 5);
  // Rows show the picture on the selection colour, the row height of the track bar.
  const QImage row = GMESelectObjects->RowPicture(0);
  EXPECT_EQ(row.size(), QSize(100, 50));
  EXPECT_EQ(row.pixel(0, 0), QApplication::palette().color(QPalette::Highlight).rgb());
  GMESelectObjects->form()->TrackBar1->setValue(30);
  EXPECT_EQ(GMESelectObjects->RowPicture(0).height(), 30);
  EXPECT_EQ(grid()->rowHeight(0), 30);

  GMESelectObjects->close();
  EXPECT_TRUE(Selection().empty()) << "closing empties the selection";
}

TEST_F(ObjectsWindow, GameMasterSeesTheWholeStack) {
  OpenGame(0);
  Unfold();
  EXPECT_EQ(GMESelectObjects->objectItems, (DynamicArray<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(ObjectsWindow, ClickShiftClickAndCtrlClickPickRows) {
  OpenGame(1);
  Unfold();
  Click(1);
  EXPECT_EQ(Selection(), DynamicArray<int>{1});
  Click(4, Qt::ShiftModifier);
  EXPECT_EQ(Sorted(Selection()), (DynamicArray<int>{1, 2, 3, 4}));
  Click(2, Qt::ControlModifier);
  EXPECT_EQ(Sorted(Selection()), (DynamicArray<int>{1, 3, 4}));
  Click(2, Qt::ControlModifier);
  EXPECT_EQ(Sorted(Selection()), (DynamicArray<int>{1, 2, 3, 4}));
  // Shift on the anchor row itself picks that row alone.
  Click(0);
  Click(0, Qt::ShiftModifier);
  EXPECT_EQ(Selection(), DynamicArray<int>{0});
  // "All" empties a selection, and fills an empty one.
  GMESelectObjects->form()->btnSel->click();
  EXPECT_TRUE(Selection().empty());
  GMESelectObjects->form()->btnSel->click();
  EXPECT_EQ(Selection(), GMESelectObjects->objectItems);
}

TEST_F(ObjectsWindow, DraggingPickedRowsPutsThemThereAndReleasingOnTheSameRowIsAClick) {
  OpenGame(1);
  Unfold();
  Click(1);
  Click(3, Qt::ControlModifier);  // picked: U1, U3
  QWidget* view = grid()->viewport();
  QTest::mousePress(view, Qt::LeftButton, {}, RowCentre(3));
  QTest::mouseMove(view, RowCentre(0));
  GMESelectObjects->DrawGridMouseMove(0);  // offscreen moves carry no button state
  EXPECT_TRUE(GMESelectObjects->moved);
  QTest::mouseRelease(view, Qt::LeftButton, {}, RowCentre(0));
  EXPECT_EQ(GMESelectObjects->objectItems, (DynamicArray<int>{3, 1, 0, 2, 4, 6}));
  EXPECT_EQ(Sorted(Selection()), (DynamicArray<int>{1, 3})) << "a drop keeps the selection";
  // The dropped pieces are on top of the hex's stack.
  DynamicArray<int> onHex;
  UnitsAtLocationOfKind(hex, -1, onHex);
  ASSERT_GE(onHex.size(), 2u);
  EXPECT_EQ(Sorted({onHex[onHex.size() - 2], onHex.back()}), (DynamicArray<int>{1, 3}));

  // Down on row 4, over row 2, back up on row 4: a click.
  GMESelectObjects->DrawGridMouseDown(4);
  GMESelectObjects->DrawGridMouseMove(2);
  GMESelectObjects->DrawGridMouseUp(4, {});
  EXPECT_EQ(Selection(), DynamicArray<int>{GMESelectObjects->objectItems[4]});
}

TEST_F(ObjectsWindow, FlipIsOneUndoStepRecordedOutsideACombatAndUndoBringsTheWindowBack) {
  OpenGame(1);
  Unfold();
  Click(1);
  Click(2, Qt::ControlModifier);  // U1 (flips) and U2 (has no flip)
  const int templateSymbol = Units[Template].symbol;
  const size_t entries = ReplayLog.size();
  GMESelectObjects->form()->btnFlip->click();
  EXPECT_EQ(Units[1].symbol, templateSymbol);
  ASSERT_EQ(ReplayLog.size(), entries + 1) << "one entry for the flipped piece, none for cards";
  EXPECT_EQ(ReplayLog.back().EntryType, ReplayFlipUnits);
  EXPECT_EQ(ReplayLog.back().Value, -1);
  EXPECT_EQ(ReplayLog.back().Items, DynamicArray<int>{1});
  ASSERT_FALSE(GameVals.undoList.empty());
  EXPECT_EQ(GameVals.undoList.back().Caption, QStringLiteral("Flip Units/Cards"));
  EXPECT_EQ(GameVals.undoList.back().Code, 1001);

  // Picking something else, then undoing: the flip and the window's rows and picks come back.
  Click(5);
  form->UnDoItClick();
  EXPECT_EQ(Units[1].symbol, 1);
  EXPECT_EQ(ReplayLog.size(), entries);
  EXPECT_EQ(Sorted(Selection()), (DynamicArray<int>{1, 2}));
  EXPECT_EQ(GMESelectObjects->currentRow, 2);
  EXPECT_EQ(GMESelectObjects->previousRow, 1);
  EXPECT_TRUE(GMESelectObjects->isVisible());

  // The menu's Flip Unit acts on the row under the pointer, when its piece flips.
  GMESelectObjects->PreparePopup(2);
  EXPECT_FALSE(MenuItem("popFlipUnit")->isEnabled());
  GMESelectObjects->PreparePopup(1);
  ASSERT_TRUE(MenuItem("popFlipUnit")->isEnabled());
  MenuItem("popFlipUnit")->trigger();
  EXPECT_EQ(Units[1].symbol, templateSymbol);
  EXPECT_EQ(GameVals.undoList.back().Caption, QStringLiteral("Flip Unit"));
  EXPECT_FALSE(MenuItem("popFlipCard")->isEnabled());
  EXPECT_TRUE(MenuItem("popBeginCombat")->isEnabled()) << "a player with a selection";
}

TEST_F(ObjectsWindow, MoveUnitsToOffersThePoolsThePlayerMaySeeAndClosesBelowTwoRows) {
  OpenGame(1);
  Unfold();
  Click(0);
  Click(3, Qt::ShiftModifier);  // U0..U3
  GMESelectObjects->PreparePopup(0);
  ASSERT_TRUE(MenuItem("popMoveUnits")->isEnabled());
  EXPECT_EQ(PoolEntries(), (QStringList{"Not in Play", "Anna Reserves"})) << "not Bert's pool";
  const size_t entries = ReplayLog.size();
  PoolEntry(QStringLiteral("Anna Reserves"))->trigger();
  DynamicArray<int> inPool;
  ListPoolUnits(AnnaPool, inPool);
  EXPECT_EQ(inPool, (DynamicArray<int>{0, 1, 2, 3}));
  EXPECT_EQ(Units[0].location, -1);
  ASSERT_EQ(ReplayLog.size(), entries + 1);
  EXPECT_EQ(ReplayLog.back().EntryType, ReplayPoolChanges);
  EXPECT_EQ(ReplayLog.back().Params[0], AnnaPool);
  EXPECT_EQ(ReplayLog.back().Items, (DynamicArray<int>{0, 1, 2, 3}));
  EXPECT_EQ(GameVals.undoList.back().Caption, QStringLiteral("Move objects to container"));
  EXPECT_EQ(GameVals.undoList.back().Code, -1);
  // Two rows stay: the window stays open with both picked.
  EXPECT_EQ(GMESelectObjects->objectItems, (DynamicArray<int>{4, 6}));
  EXPECT_TRUE(GMESelectObjects->isVisible());
  EXPECT_EQ(Selection(), (DynamicArray<int>{4, 6}));

  Click(1);
  GMESelectObjects->PreparePopup(1);
  PoolEntry(QStringLiteral("Not in Play"))->trigger();
  EXPECT_EQ(Units[6].pool, 0);
  EXPECT_FALSE(GMESelectObjects->isVisible()) << "one row left: the window closes";
  EXPECT_TRUE(Selection().empty());
}

TEST_F(ObjectsWindow, AnotherPlayersPiecesAreNotSentToPools) {
  OpenGame(2);
  for (units_struct& unit : Units) unit.visibleTo = {1, 1, 1};  // Bert sees Anna's pieces
  Unfold();
  Click(0);  // Anna's U0
  GMESelectObjects->PreparePopup(0);
  EXPECT_FALSE(MenuItem("popMoveUnits")->isEnabled());
  GMESelectObjects->MoveUnitsToPoolClick(BertPool);
  EXPECT_EQ(Units[0].location, hex);
  EXPECT_EQ(Units[0].pool, -1);
}
TEST_F(ObjectsWindow, CardsAloneOpenWithTheFaceUpOnesOrTheLastPickedAndWithAPieceAllAre) {
  OpenGame(1);
  for (int card : {2, 3, 4}) Units[size_t(card)].kind = 2;
  const struct {
    const char* what;
    DynamicArray<int> items, faceUp, picked;
  } cases[] = {
      {"three face-down cards", {2, 3, 4}, {}, {4}},
      {"one face up", {2, 3, 4}, {3}, {3}},
      {"two face up, in row order", {4, 2, 3}, {2, 4}, {4, 2}},
      {"a piece and two cards", {0, 2, 3}, {}, {0, 2, 3}},
  };
  for (const auto& c : cases) {
    for (int card : {2, 3, 4}) Units[size_t(card)].faceUp = FindIntInArray(card, c.faceUp) >= 0;
    GMESelectObjects->ShowObjects(c.items, hex);
    EXPECT_EQ(Selection(), c.picked) << c.what;
    EXPECT_EQ(GMESelectObjects->currentRow, int(c.items.size()) - 1) << c.what;
  }
  // Flip turns the picked cards over, recorded as cards flipped outside a combat.
  GMESelectObjects->show();
  const size_t entries = ReplayLog.size();
  GMESelectObjects->form()->btnFlip->click();
  EXPECT_EQ(Units[2].faceUp, 1);
  ASSERT_EQ(ReplayLog.size(), entries + 1) << "the piece has no flip";
  EXPECT_EQ(ReplayLog.back().EntryType, ReplayFlipCards);
  EXPECT_EQ(ReplayLog.back().Params[0], -1);
  EXPECT_EQ(ReplayLog.back().Items, (DynamicArray<int>{2, 3}));
}

TEST_F(ObjectsWindow, ExpandSelectionOnTheMapUnfoldsTheStackUnderTheRightClick) {
  OpenGame(1);
  form->RedrawMap();
  int x = 0, y = 0;
  HexToViewPixel(hex, x, y, true);
  QTest::mouseClick(ui()->MapWin, Qt::RightButton, {}, QPoint(x, y));
  auto* expand = form->findChild<QAction*>(QStringLiteral("gmePopSelectCards"));
  ASSERT_NE(expand, nullptr);
  ASSERT_TRUE(expand->isEnabled());
  if (auto* popup = form->findChild<QMenu*>(QStringLiteral("gmeMainPop"))) popup->close();
  expand->trigger();
  EXPECT_TRUE(GMESelectObjects->isVisible());
  EXPECT_EQ(Sorted(GMESelectObjects->objectItems), (DynamicArray<int>{0, 1, 2, 3, 4, 6}));

  // An empty hex offers nothing to unfold.
  HexToViewPixel(hex + 2, x, y, true);
  QTest::mouseClick(ui()->MapWin, Qt::RightButton, {}, QPoint(x, y));
  EXPECT_FALSE(expand->isEnabled());
  if (auto* popup = form->findChild<QMenu*>(QStringLiteral("gmeMainPop"))) popup->close();
}
TEST_F(ObjectsWindow, MoveCardsToOffersTheDecksAndHandsThePlayerMaySee) {
  const struct {
    int player;
    QStringList offered;
  } cases[] = {
      {0, {"Draw", "Anna Hand", "Bert Hand"}},  // the game master
      {1, {"Draw", "Anna Hand"}},
      {2, {"Draw", "Bert Hand"}},
  };
  for (const auto& c : cases) {
    OpenGame(c.player, {2, 3});
    for (units_struct& unit : Units) unit.visibleTo = {1, 1, 1};
    Unfold();
    Click(2);
    GMESelectObjects->PreparePopup(2);
    ASSERT_TRUE(MenuItem("popMoveCards")->isEnabled()) << c.player;
    EXPECT_EQ(PoolEntries("popMoveCards"), c.offered) << c.player;
    // Only a deck or hand the player may see takes them, even asked directly.
    if (c.player > 0) {
      GMESelectObjects->MoveCardsToContainerClick(c.player == 1 ? BertHand : AnnaHand);
      EXPECT_EQ(Units[2].location, hex) << c.player;
    }
    GMESelectObjects->close();
  }
}

TEST_F(ObjectsWindow, MoveCardsToTakesThePickedCardsFaceDownToTheBottomAsOneStep) {
  OpenGame(1, {2, 3, 4});
  Units[3].faceUp = 1;
  Unfold();
  Click(0);
  Click(3, Qt::ControlModifier);
  Click(2, Qt::ControlModifier);  // U0, then the cards 3 and 2
  GMESelectObjects->PreparePopup(2);
  EXPECT_EQ(PoolEntries(), (QStringList{"Not in Play", "Anna Reserves"})) << "the piece's pools";
  const size_t entries = ReplayLog.size();
  const size_t steps = GameVals.undoList.size();
  PoolEntry(QStringLiteral("Anna Hand"), "popMoveCards")->trigger();
  EXPECT_EQ(GameVals.forcePools[AnnaHand].members, (DynamicArray<int>{3, 2}));
  for (int card : {2, 3}) {
    EXPECT_EQ(Units[size_t(card)].location, -1);
    EXPECT_EQ(Units[size_t(card)].pool, AnnaHand);
    EXPECT_EQ(Units[size_t(card)].faceUp, 0);
  }
  EXPECT_EQ(Units[0].location, hex) << "the piece stays";
  ASSERT_EQ(ReplayLog.size(), entries + 1);
  EXPECT_EQ(ReplayLog.back().EntryType, ReplayPickUpCards);
  EXPECT_EQ(ReplayLog.back().Params[0], AnnaHand);
  EXPECT_EQ(ReplayLog.back().Params[1], CardsToBottom);
  EXPECT_EQ(ReplayLog.back().Params[2], CardsFaceDown);
  EXPECT_EQ(ReplayLog.back().Items, (DynamicArray<int>{3, 2}));
  ASSERT_EQ(GameVals.undoList.size(), steps + 1);
  EXPECT_EQ(GameVals.undoList.back().Caption, QStringLiteral("Move cards to deck/hand"));
  EXPECT_EQ(GameVals.undoList.back().Code, -1);
  EXPECT_EQ(GMESelectObjects->objectItems, (DynamicArray<int>{0, 1, 4, 6}));
  EXPECT_TRUE(GMESelectObjects->isVisible());
  EXPECT_EQ(Selection(), (DynamicArray<int>{0, 1, 4, 6})) << "the first selection again";

  form->UnDoItClick();
  EXPECT_EQ(Units[2].location, hex);
  EXPECT_EQ(Units[3].faceUp, 1);
  EXPECT_TRUE(GameVals.forcePools[AnnaHand].members.empty());
  EXPECT_EQ(ReplayLog.size(), entries);

  // Cards alone, all of them moved: no row is left and the window closes.
  GMESelectObjects->ShowObjects({2, 3}, hex);
  GMESelectObjects->show();
  GMESelectObjects->btnSelClick();
  GMESelectObjects->btnSelClick();  // all picked
  GMESelectObjects->PreparePopup(0);
  EXPECT_FALSE(MenuItem("popMoveUnits")->isEnabled()) << "no piece picked";
  PoolEntry(QStringLiteral("Draw"), "popMoveCards")->trigger();
  EXPECT_EQ(GameVals.forcePools[Draw].members, (DynamicArray<int>{2, 3}));
  EXPECT_FALSE(GMESelectObjects->isVisible());
}

TEST_F(ObjectsWindow, FlipCardTurnsTheRowsCardAsOneStepTheWindowComesBackFrom) {
  OpenGame(1, {2, 3});
  Unfold();
  GMESelectObjects->PreparePopup(0);
  EXPECT_FALSE(MenuItem("popFlipCard")->isEnabled()) << "a piece's row";
  GMESelectObjects->PreparePopup(3);
  ASSERT_TRUE(MenuItem("popFlipCard")->isEnabled());
  EXPECT_FALSE(MenuItem("popFlipUnit")->isEnabled());
  Click(1);
  Click(4, Qt::ShiftModifier);
  GMESelectObjects->PreparePopup(3);
  const size_t entries = ReplayLog.size();
  MenuItem("popFlipCard")->trigger();
  EXPECT_EQ(Units[3].faceUp, 1);
  EXPECT_EQ(Units[2].faceUp, 0) << "only the row's card, not the picked ones";
  ASSERT_EQ(ReplayLog.size(), entries + 1);
  EXPECT_EQ(ReplayLog.back().EntryType, ReplayFlipCards);
  EXPECT_EQ(ReplayLog.back().Params[0], -1);
  EXPECT_EQ(ReplayLog.back().Items, DynamicArray<int>{3});
  EXPECT_EQ(GameVals.undoList.back().Caption, QStringLiteral("Flip Card"));
  EXPECT_EQ(GameVals.undoList.back().Code, 1001);

  Click(0);
  form->UnDoItClick();
  EXPECT_EQ(Units[3].faceUp, 0);
  EXPECT_EQ(ReplayLog.size(), entries);
  EXPECT_EQ(Sorted(Selection()), (DynamicArray<int>{1, 2, 3, 4}));
  EXPECT_EQ(GMESelectObjects->currentRow, 4);
  EXPECT_EQ(GMESelectObjects->previousRow, 1);
}

// A face-down card's row shows its back whatever its face: changing the face changes nothing
// until the card is turned face up.
TEST_F(ObjectsWindow, AFaceDownCardShowsOnlyItsBack) {
  OpenGame(1, {2, 3});
  Unfold();
  Click(0);  // the cards' rows are not picked: their background stays the same
  ASSERT_EQ(GMESelectObjects->objectItems[2], 2);
  const QImage faceDown = GMESelectObjects->RowPicture(2);
  Units[2].symbol = 4;
  EXPECT_EQ(GMESelectObjects->RowPicture(2), faceDown) << "the face showed through";
  EXPECT_EQ(GMESelectObjects->RowPicture(3), faceDown) << "two backs look alike";
  GMESelectObjects->PreparePopup(2);
  MenuItem("popFlipCard")->trigger();
  const QImage faceUp = GMESelectObjects->RowPicture(2);
  EXPECT_NE(faceUp, faceDown);
  Units[2].symbol = 5;
  EXPECT_NE(GMESelectObjects->RowPicture(2), faceUp) << "face up, the face is drawn";
}

TEST_F(ObjectsWindow, CardCommandsAndBeginCombatAreNotOfferedToAVisitor) {
  OpenGame(0, {2});
  GameVals.loggedOnPlayer = -1;
  for (units_struct& unit : Units) unit.visibleTo = {1, 1, 1};
  Unfold();
  GMESelectObjects->PreparePopup(2);
  EXPECT_FALSE(MenuItem("popFlipCard")->isEnabled());
  EXPECT_FALSE(MenuItem("popMoveCards")->isEnabled());
  EXPECT_FALSE(MenuItem("popBeginCombat")->isEnabled());
  GMESelectObjects->popFlipCardClick();
  GMESelectObjects->MoveCardsToContainerClick(Draw);
  EXPECT_EQ(Units[2].faceUp, 0);
  EXPECT_EQ(Units[2].location, hex);
}

TEST_F(ObjectsWindow, BeginCombatMakesThePickedPiecesAttackersAndClosesTheWindow) {
  OpenGame(1);
  Unfold();
  Click(0);
  Click(2, Qt::ControlModifier);
  GMESelectObjects->PreparePopup(0);
  ASSERT_TRUE(MenuItem("popBeginCombat")->isEnabled());
  MenuItem("popBeginCombat")->trigger();
  EXPECT_FALSE(GMESelectObjects->isVisible());
  EXPECT_TRUE(Selection().empty());
  EXPECT_EQ(DesignMode, 35);
  ASSERT_NE(DsnPnl_Combat, nullptr);
  EXPECT_TRUE(DsnPnl_Combat->picker()->isVisible()) << "the picker opens on the stack's hex";
  ASSERT_GE(GameVals.attackers.size(), 2u);
  EXPECT_EQ(DynamicArray<int>(GameVals.attackers.begin(), GameVals.attackers.begin() + 2),
            (DynamicArray<int>{0, 2}));
  EXPECT_EQ(FindIntInArray(5, GameVals.attackers), -1) << "Bert's hidden piece";

  // With nothing picked there is nothing to attack with.
  Unfold();
  GMESelectObjects->btnSelClick();
  ASSERT_TRUE(Selection().empty());
  GMESelectObjects->PreparePopup(0);
  EXPECT_FALSE(MenuItem("popBeginCombat")->isEnabled());
}
}  // namespace
