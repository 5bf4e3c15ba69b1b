// The card group forms: adding and naming decks and hands and what leaving a group records,
// the players and lock of a group, the deck composition grid and its update, and the deal
// form's arithmetic, question and replay entry.
#include "Cards.h"
#include "GameAction.h"
#include "GameEditFixture.h"
#include "ReplayRecording.h"
#include "SymbolSetModel.h"
#include "TGMEAddCards.h"
#include "TGMECardClasses.h"
#include "TGMEDealCards.h"
#include "ui_TGMEAddCards.h"
#include "ui_TGMECardClasses.h"
#include "ui_TGMEDealCards.h"

namespace {

// Exercises the card group list, the deck composition grid and the deal form directly, without the
// main window. The fixture turns the Game Play view on, so that edits reach ReplayLog, and builds
// its data in the globals the forms read: AddPool fills GameVals.forcePools and AddSet fills
// UnitSymbolSets. Decks, hands and sets are known by their index there, so the order of the Add
// calls decides the numbers a test expects. DealForm builds on this with a filled deck followed by
// its hands.
class CardGroupForms : public GameEditTest {
 protected:
  void SetUp() override {
    GameEditTest::SetUp();
    SetGamePlayViewOn(true);
  }
  void TearDown() override {
    // The view setting and the symbol sets are global and would carry over into the next test if
    // they were not reset here.
    SetGamePlayViewOn(false);
    UnitSymbolSets.clear();
    GameEditTest::TearDown();
  }
  // Returns the index of the pool just added, the number the forms and the replay entries know it
  // by. The kind is an int, so a letter such as 'D' or a plain number such as 4 both fit.
  static int AddPool(int kind, const char* name) {
    force_pool_struct pool;
    pool.poolKind = kind;
    pool.name = QString::fromLatin1(name);
    GameVals.forcePools.push_back(pool);
    return int(GameVals.forcePools.size()) - 1;
  }
  // A unit symbol set of the kind whose symbols carry the names (symbol 0 first).
  static void AddSet(int kind, const char* path, std::initializer_list<const char*> names) {
    symbol_data set;
    set.Path = QString::fromLatin1(path);
    set.SetType = 2;
    set.UnitSetKind = kind;
    for (const char* name : names) {
      symbol_data_struct symbol;
      symbol.Name = QString::fromLatin1(name);
      set.Symbols.push_back(symbol);
      // The size is read before the entry is added, so three names give the order {0, 1, 2}: row
      // and symbol agree until a test replaces the order.
      set.DisplayOrder.push_back(int(set.DisplayOrder.size()));
    }
    UnitSymbolSets.push_back(set);
  }
  std::unique_ptr<TGMECardClasses> openGroups(int kind = 1) {
    auto groups = std::make_unique<TGMECardClasses>(nullptr);
    groups->GroupKindShown = kind;
    groups->FormShow();
    groups->FormActivate();
    return groups;
  }
  // Selecting a row from code does not send itemClicked, so the signal is emitted by hand after
  // the row is current.
  static void clickRow(QListWidget* list, int row) {
    list->setCurrentRow(row);
    emit list->itemClicked(list->item(row));
  }
};

// The pool of kind 4 takes index 0 but is not listed as a deck, hence "(None)". The deck added
// next gets index 1 and is still called "Card Deck 1", because the number in the name counts decks
// and not pools.
TEST_F(CardGroupForms, TheFirstDeckIsNumberedOneAndItsCreationIsRecordedOnLeaving) {
  AddPool(4, "Not in Play");
  auto groups = openGroups();
  Ui::TGMECardClasses* f = groups->form();
  EXPECT_EQ(f->Label1->text(), "Decks:");
  EXPECT_EQ(f->btnAddCls->text(), "Add Deck");
  ASSERT_EQ(f->lbClasses->count(), 1);
  EXPECT_EQ(f->lbClasses->item(0)->text(), "(None)");
  EXPECT_FALSE(f->lbClasses->isEnabled());
  EXPECT_FALSE(f->edtClsNam->isEnabled());
  f->btnAddCls->click();
  ASSERT_EQ(GameVals.forcePools.size(), 2u);
  EXPECT_EQ(GameVals.forcePools[1].name, "Card Deck 1");
  EXPECT_EQ(GameVals.forcePools[1].poolKind, 'D');
  EXPECT_EQ(groups->SelectedGroup, 1);
  EXPECT_TRUE(f->btnAddCards->isEnabled()) << "a deck's composition";
  EXPECT_TRUE(ReplayLog.empty()) << "recorded only when the user leaves it";
  f->btnDone->click();
  ASSERT_EQ(ReplayLog.size(), 1u);
  EXPECT_EQ(ReplayLog[0].EntryType, ReplayEditContainer);
  EXPECT_EQ(ReplayLog[0].Params[0], 1);
  // The position of the 1 tells what happened to the group: first for created, second for renamed,
  // and fourth for a changed composition, as the tests below show.
  EXPECT_EQ(ReplayLog[0].Flags, (DynamicArray<int>{1, 0, 0}));
  EXPECT_TRUE(groups->Changed);
}

TEST_F(CardGroupForms, ARenameIsRecordedOnceOnLeavingAndPlayersOrLockRecordNothing) {
  AddPool('D', "North");
  AddPool('D', "South");
  AddPool('H', "Hand");
  auto groups = openGroups();
  Ui::TGMECardClasses* f = groups->form();
  ASSERT_EQ(f->lbClasses->count(), 2);
  EXPECT_EQ(groups->SelectedGroup, 0);
  f->edtClsNam->setText(QStringLiteral("Draw"));
  // QLineEdit sends textEdited only for typing, not for setText, so the test sends it to let the
  // form store the name.
  emit f->edtClsNam->textEdited(f->edtClsNam->text());
  EXPECT_EQ(GameVals.forcePools[0].name, "Draw");
  EXPECT_EQ(f->lbClasses->item(0)->text(), "Draw");
  // Moving to another row leaves "Draw", and this is when its rename is recorded, under index 0.
  clickRow(f->lbClasses, 1);
  ASSERT_EQ(ReplayLog.size(), 1u);
  EXPECT_EQ(ReplayLog[0].Params[0], 0);
  EXPECT_EQ(ReplayLog[0].Flags, (DynamicArray<int>{0, 1, 0}));
  EXPECT_EQ(ReplayLog[0].Text, "Draw");
  // Players and lock of "South": kept in the game, recorded nowhere.
  f->plrLstBox->item(2)->setCheckState(Qt::Checked);
  EXPECT_EQ(GameVals.forcePools[1].assignedPlayers, DynamicArray<int>{2});
  EXPECT_TRUE(f->cbPlrLock->isEnabled());
  f->cbPlrLock->click();
  EXPECT_EQ(GameVals.forcePools[1].lockedToPlayers, 1);
  // Player 2 was the only one checked, so this empties the list and must take the lock with it.
  f->plrLstBox->item(2)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(GameVals.forcePools[1].lockedToPlayers, 0) << "no players, no lock";
  EXPECT_FALSE(f->cbPlrLock->isEnabled());
  f->rbHands->click();
  EXPECT_EQ(ReplayLog.size(), 1u);
  EXPECT_EQ(f->Label1->text(), "Hands:");
  EXPECT_EQ(f->btnAddCls->text(), "Add Hand");
  // SelectedGroup is an index into forcePools, not a row: the only hand is on row 0 of the list
  // but is pool 2.
  EXPECT_EQ(groups->SelectedGroup, 2);
  EXPECT_FALSE(f->btnAddCards->isEnabled()) << "hands have no composition";
  f->btnAddCls->click();
  EXPECT_EQ(GameVals.forcePools.back().name, "Card Hand 2");
}

TEST_F(CardGroupForms, AGroupShowsItsPlayersAndCountAndAClearedListUnlocksIt) {
  const int deck = AddPool('D', "Deck");
  GameVals.forcePools[0].assignedPlayers = {1};
  GameVals.forcePools[0].lockedToPlayers = 1;
  AddSet(3, "c.ust", {"Back", "Ace"});
  // The counts go by symbol: no backs and three aces, which gives the 3 in the label.
  SetDeckComposition(deck, 0, {0, 3});
  AddPool('D', "Unlocked");
  GameVals.forcePools[1].lockedToPlayers = 1;  // no players: the lock cannot hold
  auto groups = openGroups();
  Ui::TGMECardClasses* f = groups->form();
  EXPECT_EQ(f->plrLstBox->count(), 3);
  EXPECT_EQ(f->plrLstBox->item(1)->checkState(), Qt::Checked);
  EXPECT_EQ(f->plrLstBox->item(0)->checkState(), Qt::Unchecked);
  EXPECT_TRUE(f->cbPlrLock->isChecked());
  EXPECT_EQ(f->Label4->text(), "Cards in container: 3");
  clickRow(f->lbClasses, 1);
  // Just showing a group with a lock but no players clears the lock in the game data, and this
  // correction is not recorded.
  EXPECT_EQ(GameVals.forcePools[1].lockedToPlayers, 0);
  EXPECT_FALSE(f->cbPlrLock->isEnabled());
  EXPECT_EQ(f->Label4->text(), "-");
  EXPECT_TRUE(ReplayLog.empty());
}

TEST_F(CardGroupForms, TheCompositionRowNamesItsSymbolAndUpdateCreatesThoseCards) {
  AddSet(2, "pieces.ust", {"P0", "P1"});
  AddSet(3, "c.ust", {"Back", "Zebra", "Apple"});
  // Maps a grid row to a symbol: row 1 shows symbol 2, Apple, and row 2 shows symbol 1, Zebra.
  // Tests that mix up row and symbol would pass with the plain order, so it is changed here.
  UnitSymbolSets[1].DisplayOrder = {0, 2, 1};  // sorted by name
  const int deck = AddPool('D', "Deck");
  SetDeckComposition(deck, 1, {0, 2, 0});  // two zebras
  TGMEAddCards form(nullptr);
  ASSERT_TRUE(form.ShowDeckComposition(deck));
  Ui::TGMEAddCards* f = form.form();
  EXPECT_EQ(form.windowTitle(), "Deck Composition: Deck");
  EXPECT_EQ(form.SetShown, 1) << "the set the deck holds cards of";
  ASSERT_EQ(f->DrawGrid->rowCount(), 3);
  EXPECT_EQ(f->DrawGrid->item(0, 2)->text(), "X") << "the card back";
  EXPECT_EQ(f->DrawGrid->item(1, 0)->text(), "Apple");
  EXPECT_EQ(f->DrawGrid->item(1, 2)->text(), "0");
  EXPECT_EQ(f->DrawGrid->item(2, 0)->text(), "Zebra");
  EXPECT_EQ(f->DrawGrid->item(2, 2)->text(), "2");
  f->DrawGrid->setCurrentCell(1, 0);
  EXPECT_EQ(f->lblNam->text(), "Apple");
  // The spin box acts on the current row, so the cell has to be chosen first.
  f->udQty->setValue(3);
  EXPECT_EQ(f->DrawGrid->item(1, 2)->text(), "3");
  EXPECT_TRUE(ReplayLog.empty()) << "nothing changes before the update";
  // Still the two zebras: the new quantity lives in the form until the update button is clicked.
  EXPECT_EQ(GameVals.forcePools[size_t(deck)].members.size(), 2u);
  f->btnUpdateDeck->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  DynamicArray<int> counts;
  EXPECT_EQ(CountCardsBySymbol(deck, 1, counts), 5);
  // Counts are stored by symbol and not by row. The 3 entered on row 1 lands at index 2, and with
  // the two zebras at index 1 the deck holds 5 cards.
  EXPECT_EQ(counts, (DynamicArray<int>{0, 2, 3}));
  ASSERT_EQ(ReplayLog.size(), 1u);
  EXPECT_EQ(ReplayLog[0].EntryType, ReplayEditContainer);
  EXPECT_EQ(ReplayLog[0].Flags, (DynamicArray<int>{0, 0, 0, 1}));
  EXPECT_EQ(ReplayLog[0].Params[4], 1);
  EXPECT_EQ(ReplayLog[0].Items, (DynamicArray<int>{0, 2, 3}));
}

TEST_F(CardGroupForms, TheSecondComboEntryShowsTheSecondCardSetAndCreateSetsEveryCount) {
  AddSet(2, "pieces.ust", {"P0"});
  AddSet(3, "first.ust", {"Back", "A"});
  AddSet(3, "second.ust", {"Back", "B", "C"});
  const int deck = AddPool('D', "Deck");
  TGMEAddCards form(nullptr);
  ASSERT_TRUE(form.ShowDeckComposition(deck));
  Ui::TGMEAddCards* f = form.form();
  // The sets are 0 for the pieces, 1 for first.ust and 2 for second.ust. The combo lists the two
  // card sets only, so its row 0 means set 1 and its row 1 means set 2.
  EXPECT_EQ(form.SetShown, 2) << "an empty deck shows the last set";
  ASSERT_EQ(f->cmboSet->count(), 2);
  EXPECT_EQ(f->cmboSet->itemText(0), "first.ust");
  f->cmboSet->setCurrentIndex(0);
  EXPECT_EQ(form.SetShown, 1);
  f->cmboSet->setCurrentIndex(1);
  EXPECT_EQ(form.SetShown, 2);
  EXPECT_EQ(f->DrawGrid->rowCount(), 3);
  f->udGlb->setValue(4);
  f->btnAddCrds->click();
  // Filling all counts with 4 passes over the card back, whose entry at index 0 is 1 here.
  EXPECT_EQ(form.Wanted, (DynamicArray<int>{1, 4, 4}));
  f->btnDone->click();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_TRUE(GameVals.forcePools[0].members.empty()) << "Cancel changes nothing";
}

// A composition beyond what a replay makes of it is refused where it is made: the deck stays as
// it was, nothing is recorded, and the box says why.
TEST_F(CardGroupForms, ACompositionTooLargeToReplayIsRefused) {
  AddSet(3, "many.ust", {"Back", "A", "B", "C", "D", "E"});
  const int deck = AddPool('D', "Deck");
  TGMEAddCards form(nullptr);
  ASSERT_TRUE(form.ShowDeckComposition(deck));
  Ui::TGMEAddCards* f = form.form();
  // Five cards at the highest quantity the form allows are together more than one composition may
  // hold.
  f->udGlb->setValue(f->udGlb->maximum());
  f->btnAddCrds->click();
  // Cards are records in Units, so an unchanged size shows that the refusal came before any card
  // was created.
  const size_t records = Units.size();
  dialogs.expectSystemBox();
  f->btnUpdateDeck->click();
  EXPECT_EQ(Units.size(), records);
  EXPECT_TRUE(GameVals.forcePools[size_t(deck)].members.empty());
  EXPECT_TRUE(ReplayLog.empty());
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].caption, QStringLiteral("Error"));
  EXPECT_NE(form.result(), QDialog::Accepted) << "the counts can be lowered and tried again";
}

// Prepares a deal. On empty records the deck becomes pool 0 and the hands pools 1, 2 and so on,
// which the tests rely on when they call held(1) to held(3). Rows in the hand list start at 0, so
// row 0 is pool 1.
class DealForm : public CardGroupForms {
 protected:
  // A deck of `cards` cards and `hands` hands; the form prepared for the deck.
  std::unique_ptr<TGMEDealCards> open(int cards, int hands) {
    AddSet(3, "c.ust", {"Back", "Ace"});
    deck = AddPool('D', "Deck");
    for (int h = 0; h < hands; ++h) AddPool('H', "Hand");
    SetDeckComposition(deck, 0, {0, cards});
    auto form = std::make_unique<TGMEDealCards>(nullptr);
    form->ShowDealCardsForDeck(deck);
    form->Dealt = false;
    return form;
  }
  static void check(TGMEDealCards& form, std::initializer_list<int> rows) {
    for (int row : rows) form.form()->cbHands->item(row)->setCheckState(Qt::Checked);
  }
  static int held(int pool) { return int(GameVals.forcePools[size_t(pool)].members.size()); }
  int deck = -1;
};

TEST_F(DealForm, DealingAllEvenlyDealsWholeRoundsAndRecordsEveryHand) {
  // The note comes up while the form is being opened, so it has to be announced before open is
  // called.
  dialogs.expectNote();
  auto form = open(10, 3);
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].text, "CRL 4");
  Ui::TGMEDealCards* f = form->form();
  EXPECT_EQ(form->Targets, (DynamicArray<int>{1, 2, 3}));
  EXPECT_EQ(f->lblMde->text(), "Deal from: Deck");
  EXPECT_EQ(f->Label1->text(), "Total Cards in  Deck: 10");
  EXPECT_TRUE(f->rbDealAll->isChecked());
  f->btnDeal->click();
  EXPECT_FALSE(form->Dealt) << "no hand checked";
  // Taken before the deal, because dealing moves this card out of the deck.
  const int top = GameVals.forcePools[0].members[0];
  check(*form, {0, 1, 2});
  f->btnDeal->click();
  EXPECT_TRUE(form->Dealt);
  // Ten cards for three hands make three whole rounds: nine cards are dealt and one stays in the
  // deck.
  EXPECT_EQ(held(1), 3);
  EXPECT_EQ(held(2), 3);
  EXPECT_EQ(held(3), 3);
  EXPECT_EQ(held(0), 1);
  EXPECT_EQ(GameVals.forcePools[1].members[0], top) << "the top card to the first hand";
  EXPECT_EQ(f->Label1->text(), "Total Cards in  Deck: 1");
  ASSERT_EQ(ReplayLog.size(), 1u);
  EXPECT_EQ(ReplayLog[0].EntryType, ReplayDealCards);
  EXPECT_EQ(ReplayLog[0].Items, (DynamicArray<int>{1, 2, 3}));
  // ItemLists runs parallel to Items: entry 0 holds the cards now in the hand that Items names
  // first, pool 1.
  EXPECT_EQ(ReplayLog[0].ItemLists[0], GameVals.forcePools[1].members);
  EXPECT_EQ(GameVals.undoList.back().Caption, "Deal Cards");
  f->btnCancel->click();
  EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(DealForm, AShortDealAsksAndEachAnswerDealsItsShare) {
  struct Case {
    int answer;
    DynamicArray<int> hands;
  };
  // Three hands of five need 15 cards and the deck has 11. Answer 1 deals until the deck is empty,
  // giving 4, 4 and 3; answer 2 deals whole rounds only, 3 to each with two cards left; answer 3
  // deals nothing.
  for (const Case& c : {Case{1, {4, 4, 3}}, Case{2, {3, 3, 3}}, Case{3, {0, 0, 0}}}) {
    SCOPED_TRACE(c.answer);
    // Each pass calls open again, which adds a set, a deck and three hands. Without the clearing,
    // the second deck would not be pool 0 and held would count the hands of the pass before.
    ClearGameRecords(false, false);
    UnitSymbolSets.clear();
    ReplayLog.clear();
    dialogs.expectNote();
    auto form = open(11, 3);
    Ui::TGMEDealCards* f = form->form();
    f->rbDealNum->setChecked(true);
    f->udCrds->setValue(5);
    check(*form, {0, 1, 2});
    dialogs.answerButton(c.answer);
    f->btnDeal->click();
    // The note from opening the form is in this list too, so the question about the deal is the
    // last entry.
    const auto& asked = dialogs.asked().back();
    EXPECT_EQ(asked.caption, "Proceed with deal?");
    EXPECT_EQ(asked.text, "Not enough cards to complete requested deal.");
    EXPECT_EQ((DynamicArray<int>{held(1), held(2), held(3)}), c.hands);
    EXPECT_EQ(form->Dealt, c.answer != 3);
    EXPECT_EQ(ReplayLog.size(), c.answer != 3 ? 1u : 0u);
    f->btnCancel->click();
    // Closing without a deal gives -1, which is not QDialog::Rejected (0), so a caller comparing
    // with Rejected would miss it.
    EXPECT_EQ(form->result(), c.answer != 3 ? int(QDialog::Accepted) : -1);
  }
}

// Only row 2 is checked, yet the entry keeps a list for all three hands. The position ties a list
// to its hand, so the two hands that got nothing need empty ones.
TEST_F(DealForm, DealingToTheLastOfThreeRecordsTwoEmptyLists) {
  dialogs.expectNote();
  auto form = open(2, 3);
  check(*form, {2});
  form->form()->btnDeal->click();
  ASSERT_EQ(ReplayLog.size(), 1u);
  ASSERT_EQ(ReplayLog[0].ItemLists.size(), 3u);
  EXPECT_TRUE(ReplayLog[0].ItemLists[0].empty());
  EXPECT_TRUE(ReplayLog[0].ItemLists[1].empty());
  EXPECT_EQ(ReplayLog[0].ItemLists[2].size(), 2u);
  EXPECT_FALSE(form->form()->btnDeal->isEnabled()) << "the source is empty";
}

}  // namespace
