// The main window's "Cards" command on an opened game: it shows the card groups with decks,
// as one "Edit Card Decks/Hands" undo step that is dropped again when nothing changed, and in
// the Game Play view the groups' edits are recorded.
#include "../play/GameWindowFixture.h"
#include "GameFileCommands.h"
#include "ReplayRecording.h"
#include "TGMECardClasses.h"
#include "ui_TGMECardClasses.h"

#include <QDir>
#include <QFile>

namespace {
// Runs the main window's card command on a sample game that SetUp saves and reopens with a card
// symbol set added. SetUp also installs otherModal, which plays the user whenever a
// TGMECardClasses dialog comes up: it notes the kind shown, prepares the form, runs the test's
// script if there is one and clicks Done. A test therefore sets script before it triggers the
// command, then reads shown, kindShown, the undo list and ReplayLog.
class CardGroupCommands : public GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    // A skip in the base SetUp leaves only that function, so this one has to stop by itself before
    // it uses a game that was not set up.
    if (IsSkipped()) return;
    const QString cardSet = CopyUnitSetAsCards();
    BeginSampleGame({"Anna", "Bert"});
    symbol_data cards;
    cards.Path = cardSet;
    cards.SetType = 2;
    cards.UnitSetKind = 3;
    UnitSymbolSets.push_back(cards);
    const QString path = SaveSampleGame(QStringLiteral("Cards.gme"));
    ASSERT_FALSE(path.isEmpty());
    LogOnAs(0, {QString()});
    ASSERT_EQ(OpenGameFile(*form, path), 1);
    otherModal = [this](QDialog& dialog) -> int {
      auto* groups = qobject_cast<TGMECardClasses*>(&dialog);
      if (!groups) return 0;
      ++shown;
      kindShown = groups->GroupKindShown;
      groups->FormShow();
      groups->FormActivate();
      if (script) script(*groups->form());
      groups->form()->btnDone->click();
      return groups->result();
    };
  }
  std::function<void(Ui::TGMECardClasses&)> script;
  int shown = 0;
  int kindShown = 0;
};

TEST_F(CardGroupCommands, CardsIsOneUndoStepWhenSomethingChangedAndNoneOtherwise) {
  ASSERT_TRUE(ui()->MM_Cards->isEnabled());
  EXPECT_TRUE(form->IsCommandBuilt(ui()->SB_CreateCards));
  // Opening the game may leave steps behind, so the checks compare with this count and not with
  // zero.
  const size_t before = GameVals.undoList.size();
  const size_t pools = GameVals.forcePools.size();
  ui()->MM_Cards->trigger();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(kindShown, 1) << "decks shown";
  EXPECT_EQ(GameVals.undoList.size(), before) << "nothing changed: no step left";
  script = [](Ui::TGMECardClasses& f) { f.btnAddCls->click(); };
  ui()->MM_Cards->trigger();
  ASSERT_EQ(GameVals.forcePools.size(), pools + 1);
  EXPECT_EQ(GameVals.forcePools.back().poolKind, 'D');
  ASSERT_EQ(GameVals.undoList.size(), before + 1);
  EXPECT_EQ(GameVals.undoList.back().Caption, "Edit Card Decks/Hands");
  EXPECT_EQ(GameVals.undoList.back().Code, -1);
  EXPECT_TRUE(ReplayLog.empty()) << "Game Creation records nothing";
  ApplyGameUndo(2);
  EXPECT_EQ(GameVals.forcePools.size(), pools) << "the undo takes the deck away";
}

TEST_F(CardGroupCommands, InGamePlayTheNewDeckIsRecordedWithItsOwnIndex) {
  form->SetViewMode(3);
  ASSERT_EQ(ViewMode, 3);
  ReplayLog.clear();
  script = [](Ui::TGMECardClasses& f) { f.btnAddCls->click(); };
  ui()->MM_Cards->trigger();
  ASSERT_EQ(ReplayLog.size(), 1u);
  EXPECT_EQ(ReplayLog[0].EntryType, ReplayEditContainer);
  // The new deck is appended, so its index is the last one in forcePools.
  EXPECT_EQ(ReplayLog[0].Params[0], int(GameVals.forcePools.size()) - 1);
  EXPECT_EQ(ReplayLog[0].Text, "Card Deck 1");
}

}  // namespace
