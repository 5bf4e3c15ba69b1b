// Replaying what the pool editor and the card group forms record: pools made, renamed, given
// another owner, filled, emptied and removed, decks made and named and a deck's cards set, each
// entry leaving the game as the editor left it, while another player watches; the game is put
// back exactly afterwards, and a replay's pool removals reach no window.
#include "Cards.h"
#include "Edition.h"
#include "ForcePools.h"
#include "GameAction.h"
#include "GameEditFixture.h"
#include "GameFile.h"
#include "GameStateBytes.h"
#include "GameStream.h"
#include "LocationLists.h"
#include "PlayersAndValues.h"
#include "ReplayPlayback.h"
#include "ReplayRecording.h"
#include "SymbolSetModel.h"
#include "TForcePools.h"
#include "TGMEAddCards.h"
#include "TGMECardClasses.h"
#include "UnitRecords.h"
#include "ui_TForcePools.h"
#include "ui_TGMEAddCards.h"
#include "ui_TGMECardClasses.h"

#include <QTest>
#include <cstdio>

namespace {

class EditorsReplay : public GameEditTest {
 protected:
  // Anna (player 1) edits before the game begins, when every pool is hers to change; four
  // pieces of hers wait off the map; a card set of a back and three faces.
  void SetUp() override {
    GameEditTest::SetUp();
    previousEdition = Edition;
    Edition = 1;
    CreateDefaultPools();  // 0 "Not in Play", 1 "Markers"
    GameVals.alliances.resize(Players.size());
    for (int i = 0; i < 4; ++i) {
      const int unit = NewUnitRecord(1);
      Units[size_t(unit)].id = QStringLiteral("U%1").arg(unit);
      Units[size_t(unit)].typeName = QStringLiteral("Inf");
      Units[size_t(unit)].owner = Anna;
    }
    symbol_data set;
    set.Path = QStringLiteral("cards.ust");
    set.SetType = 2;
    set.UnitSetKind = 3;
    for (const char* name : {"Back", "Ace", "King", "Queen"}) {
      symbol_data_struct symbol;
      symbol.Name = QString::fromLatin1(name);
      set.Symbols.push_back(symbol);
      set.DisplayOrder.push_back(int(set.DisplayOrder.size()));
    }
    UnitSymbolSets.push_back(set);
    GameVals.loggedOnPlayer = Anna;
    ASSERT_TRUE(WriteReplayStartFile());
    SetGamePlayViewOn(true);
  }
  void TearDown() override {
    SetGamePlayViewOn(false);
    ClearPoolDeletedListeners();
    UnitSymbolSets.clear();
    GameEditTest::TearDown();
    Edition = previousEdition;
  }

  // The editor has just recorded one entry: the game as it stands is what that entry must
  // leave.
  void Recorded(const char* what) {
    ASSERT_EQ(ReplayLog.size(), after.size() + 1) << what;
    after.push_back(GameWithoutLog());
    names.push_back(what);
  }

  static void clickPool(TForcePools& editor, int row) {
    editor.form()->lbPools->setCurrentRow(row);
    editor.lbPoolsClick();
  }
  static void check(QListWidget* list, std::initializer_list<int> rows) {
    for (int row : rows) list->item(row)->setCheckState(Qt::Checked);
  }
  static void chooseAction(TForcePools& editor, int entry) {
    editor.form()->cmboActions->setCurrentIndex(entry);
    editor.cmboActionsChange();
    editor.btnActionClick();
  }

  // Plays the log back with the game master watching: per entry, the game it left.
  std::vector<QByteArray> Replay() {
    GameVals.loggedOnPlayer = 0;
    const QByteArray before = WholeGameState();
    std::vector<QByteArray> seen;
    replay_output_struct out;
    out.redraw = [] {};
    out.stop = [&seen] {
      EXPECT_EQ(GameVals.loggedOnPlayer, 0);
      seen.push_back(GameWithoutLog());
      return false;
    };
    EXPECT_TRUE(RunReplay(out));
    EXPECT_EQ(WholeGameState(), before) << "the run left the game changed";
    return seen;
  }
  void ExpectEachEntryRedoesItsChange() {
    const std::vector<QByteArray> seen = Replay();
    ASSERT_EQ(seen.size(), after.size());
    for (size_t i = 0; i < after.size(); ++i)
      EXPECT_TRUE(seen[i] == after[i]) << "after entry " << i << ", " << names[i];
  }

  static constexpr int Anna = 1;
  static constexpr int Bert = 2;
  int previousEdition = 0;
  std::vector<QByteArray> after;
  std::vector<const char*> names;
};

TEST_F(EditorsReplay, PoolEditorChangesAreRedoneOneEntryAtATime) {
  TForcePools editor(nullptr, nullptr);
  editor.FormActivate();
  Ui::TForcePools* ui = editor.form();
  QTest::mouseClick(ui->btnFPNew, Qt::LeftButton);
  Recorded("pool 2 made");
  QTest::mouseClick(ui->btnFPNew, Qt::LeftButton);
  Recorded("pool 3 made");
  ASSERT_EQ(GameVals.forcePools[3].poolOwner, Anna);

  clickPool(editor, 0);  // pool 2
  ui->edtPoolNam->selectAll();
  QTest::keyClicks(ui->edtPoolNam, "Guard");
  const int bertEntry = ui->cbPoolPlr->findText(QStringLiteral("Bert"));
  ASSERT_GE(bertEntry, 0);
  ui->cbPoolPlr->setCurrentIndex(bertEntry);
  emit ui->cbPoolPlr->activated(bertEntry);
  ASSERT_EQ(GameVals.forcePools[2].poolOwner, Bert);
  clickPool(editor, 1);
  Recorded("pool 2 renamed and given to Bert");

  check(ui->lbAllUnits, {0, 1, 3});
  QTest::mouseClick(ui->btnAddToPool, Qt::LeftButton);
  Recorded("three pieces into pool 3");
  ASSERT_EQ(GameVals.forcePools[3].members, (DynamicArray<int>{0, 1, 3}));

  check(ui->lbPoolUnits, {0});
  chooseAction(editor, 0);
  Recorded("one piece taken out");
  ASSERT_EQ(Units[0].pool, -1);

  clickPool(editor, 1);  // pool 3
  check(ui->lbPoolUnits, {0});
  ASSERT_EQ(ui->cmboActions->itemText(1), QStringLiteral("Transfer to Guard"));
  chooseAction(editor, 1);
  Recorded("one piece from pool 3 to pool 2");
  ASSERT_EQ(Units[1].pool, 2);

  clickPool(editor, 0);
  QTest::mouseClick(ui->btnFPRem, Qt::LeftButton);
  Recorded("pool 2 removed");
  ASSERT_EQ(GameVals.forcePools.size(), 3u);
  ASSERT_EQ(Units[1].pool, -1);
  ASSERT_EQ(Units[3].pool, 2) << "pool 3 moved down";
  editor.btnDoneClick();
  EXPECT_EQ(ReplayLog.size(), after.size());

  // The pools made in the replay are Anna's as she made them, though the game master watches.
  ExpectEachEntryRedoesItsChange();
}

TEST_F(EditorsReplay, DecksMadeNamedAndFilledAreRedone) {
  {
    TGMECardClasses groups(nullptr);
    groups.GroupKindShown = 1;
    groups.FormShow();
    groups.FormActivate();
    Ui::TGMECardClasses* f = groups.form();
    f->btnAddCls->click();
    f->edtClsNam->setText(QStringLiteral("Draw"));
    emit f->edtClsNam->textEdited(f->edtClsNam->text());
    f->rbHands->click();  // leaving the deck records it
    Recorded("deck 2 made and named");
    f->btnAddCls->click();
    f->rbDecks->click();
    Recorded("hand 3 made");
    f->btnDone->click();
  }
  ASSERT_EQ(GameVals.forcePools[2].name, QStringLiteral("Draw"));
  ASSERT_EQ(GameVals.forcePools[3].poolKind, CardHandKind);
  for (const DynamicArray<int>& counts : {DynamicArray<int>{1, 2, 0, 3}, DynamicArray<int>{1, 1, 4, 0}}) {
    TGMEAddCards composition(nullptr);
    ASSERT_TRUE(composition.ShowDeckComposition(2));
    composition.Wanted = counts;
    composition.form()->btnUpdateDeck->click();
    Recorded("the deck's cards set");
  }
  DynamicArray<int> have;
  ASSERT_EQ(CountCardsBySymbol(2, 0, have), 5);
  {
    TGMECardClasses groups(nullptr);
    groups.GroupKindShown = 1;
    groups.FormShow();
    groups.FormActivate();
    Ui::TGMECardClasses* f = groups.form();
    f->edtClsNam->setText(QStringLiteral("Stock"));
    emit f->edtClsNam->textEdited(f->edtClsNam->text());
    f->btnDone->click();
    Recorded("deck 2 renamed");
  }
  ExpectEachEntryRedoesItsChange();
}

// Windows follow a removed pool by its index; the replay's removals are taken back by its
// closing restore, so the windows must not hear them.
TEST_F(EditorsReplay, ARemovalDuringAReplayReachesNoWindow) {
  TForcePools editor(nullptr, nullptr);
  editor.FormActivate();
  QTest::mouseClick(editor.form()->btnFPNew, Qt::LeftButton);
  QTest::mouseClick(editor.form()->btnFPRem, Qt::LeftButton);
  ASSERT_EQ(ReplayLog.size(), 2u);
  DynamicArray<int> heard;
  AddPoolDeletedListener([&heard](int pool) { heard.push_back(pool); });
  Replay();
  EXPECT_TRUE(heard.empty());
  DeletePool(1);
  EXPECT_EQ(heard, DynamicArray<int>{1}) << "outside a replay the windows hear it";
}

}  // namespace
