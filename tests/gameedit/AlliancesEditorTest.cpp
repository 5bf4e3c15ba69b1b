// The alliances editor: one-way alliances, consent of the player taken on, who may change whose
// list, and one undo step per change.
#include "GameAction.h"
#include "GameEditFixture.h"
#include "ReplayRecording.h"
#include "TGMEAlliances.h"
#include "ui_TGMEAlliances.h"

namespace {
class AlliancesEditor : public GameEditTest {
 protected:
  std::unique_ptr<TGMEAlliances> open(int player) {
    auto editor = std::make_unique<TGMEAlliances>(nullptr, player);
    editor->FormActivate();
    return editor;
  }
  // A double click on the row of a list.
  static void doubleClick(QListWidget* list, int row) {
    list->setCurrentRow(row);
    emit list->itemDoubleClicked(list->item(row));
  }
  static QStringList listTexts(QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) texts << list->item(row)->text();
    return texts;
  }
  static DynamicArray<int> alliesOf(int player) {
    return player < int(GameVals.alliances.size()) ? GameVals.alliances[size_t(player)].allies
                                                    : DynamicArray<int>{};
  }
};

TEST_F(AlliancesEditor, AlliancesAreOneWayAndEachIsOneUndoStep) {
  auto editor = open(2);  // Bert
  EXPECT_EQ(editor->CurrentPlayer, 2);
  doubleClick(editor->form()->lbPotential, 0);  // GameMaster: asked for the password
  EXPECT_EQ(ConfirmAsked, DynamicArray<int>{0});
  EXPECT_EQ(alliesOf(2), DynamicArray<int>{0});
  EXPECT_TRUE(alliesOf(0).empty());
  EXPECT_EQ(undoSteps(), 1u);
  EXPECT_EQ(GameVals.undoList.back().Caption, "Edit Alliances");
  ASSERT_EQ(editor->form()->lbAllies->count(), 1);
  EXPECT_EQ(editor->form()->lbAllies->item(0)->text(), "GameMaster");
  ApplyGameUndo(2);
  EXPECT_TRUE(alliesOf(2).empty());
}

TEST_F(AlliancesEditor, AShortAllianceListGrowsWithEmptyEntries) {
  ASSERT_TRUE(GameVals.alliances.empty());
  auto editor = open(2);
  doubleClick(editor->form()->lbPotential, 1);  // Anna
  ASSERT_EQ(GameVals.alliances.size(), 3u);
  EXPECT_TRUE(alliesOf(0).empty());
  EXPECT_TRUE(alliesOf(1).empty());
  EXPECT_EQ(alliesOf(2), DynamicArray<int>{1});
}

TEST_F(AlliancesEditor, TheSamePlayerOrAnAllyAgainChangesNothing) {
  GameVals.alliances.resize(3);
  GameVals.alliances[1].allies = {2};
  auto editor = open(1);
  // Anna herself is not offered, to her or to anyone shown.
  EXPECT_EQ(listTexts(editor->form()->lbPotential), QStringList({"GameMaster", "Bert"}));
  doubleClick(editor->form()->lbPotential, 1);  // Bert, already an ally
  EXPECT_EQ(alliesOf(1), DynamicArray<int>{2});
  EXPECT_FALSE(editor->Changed);
  EXPECT_EQ(undoSteps(), 0u);
  EXPECT_TRUE(ConfirmAsked.empty());
}

// Whichever player the combo shows, the available list offers every other one and not that
// player; a double click on a row takes on the player the row names.
TEST_F(AlliancesEditor, NobodyIsOfferedAsTheirOwnAlly) {
  struct Case {
    int row;
    const char* offered[2];
    int takenOn;  // by a double click on the first row
  } const cases[] = {{0, {"Anna", "Bert"}, 1}, {1, {"GameMaster", "Bert"}, 0}, {2, {"GameMaster", "Anna"}, 0}};
  auto editor = open(-1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    editor->form()->cmboPlr->setCurrentIndex(c.row);
    ASSERT_EQ(editor->CurrentPlayer, c.row);
    EXPECT_EQ(listTexts(editor->form()->lbPotential), QStringList({c.offered[0], c.offered[1]}));
    doubleClick(editor->form()->lbPotential, 0);
    EXPECT_EQ(alliesOf(c.row), DynamicArray<int>{c.takenOn});
  }
}

TEST_F(AlliancesEditor, ACancelledPasswordRequestAddsNothing) {
  ConfirmAnswer = -1;
  auto editor = open(2);
  doubleClick(editor->form()->lbPotential, 1);  // Anna has a password
  EXPECT_EQ(ConfirmAsked, DynamicArray<int>{1});
  EXPECT_TRUE(alliesOf(2).empty());
  EXPECT_EQ(undoSteps(), 0u);
  // Bert has none: nobody is asked.
  ConfirmAsked.clear();
  auto anna = open(1);
  doubleClick(anna->form()->lbPotential, 1);  // Bert
  EXPECT_TRUE(ConfirmAsked.empty());
  EXPECT_EQ(alliesOf(1), DynamicArray<int>{2});
}

TEST_F(AlliancesEditor, RemovingAnAllyIsOneStep) {
  GameVals.alliances.resize(3);
  GameVals.alliances[0].allies = {7, 1, 2};  // 7 names no player and is not listed
  auto editor = open(0);
  ASSERT_EQ(editor->form()->lbAllies->count(), 2);
  doubleClick(editor->form()->lbAllies, 1);  // Bert
  EXPECT_EQ(alliesOf(0), DynamicArray<int>({7, 1}));
  EXPECT_EQ(undoSteps(), 1u);
}

TEST_F(AlliancesEditor, APlayerChangesOnlyTheirOwnListAndAlliesWithWhomTheGameLets) {
  // Started game, Anna logged on: she edits her own list; she may take on herself, her allies
  // and the players without fog of war.
  GameVals.turn = 1;
  Players[0].fogOfWar = 1;
  Players[1].fogOfWar = 1;
  Players[2].fogOfWar = 0;
  GameVals.loggedOnPlayer = 1;
  auto editor = open(0);  // asked for the game master's list: not hers to change
  EXPECT_EQ(editor->SelectablePlayers, DynamicArray<int>{1});
  EXPECT_EQ(editor->CurrentPlayer, 1);
  EXPECT_EQ(editor->AvailablePlayers, DynamicArray<int>({1, 2}));
  // A visitor changes nobody's.
  GameVals.loggedOnPlayer = -1;
  editor = open(0);
  EXPECT_TRUE(editor->SelectablePlayers.empty());
  EXPECT_FALSE(editor->form()->lbPotential->isEnabled());
}

TEST_F(AlliancesEditor, AGameMasterChangesAnyListAndStartsOnThePlayerAskedFor) {
  GameVals.turn = 1;
  for (players_struct& player : Players) player.fogOfWar = 1;
  auto editor = open(2);
  EXPECT_EQ(editor->SelectablePlayers, DynamicArray<int>({0, 1, 2}));
  EXPECT_EQ(editor->CurrentPlayer, 2);
  editor->form()->cmboPlr->setCurrentIndex(1);
  EXPECT_EQ(editor->CurrentPlayer, 1);
  editor = open(9);  // no such player: the first offered
  EXPECT_EQ(editor->CurrentPlayer, 0);
}
// In the Game Play view every player whose list was edited is recorded with the allies it has
// then: the one left for another in the combo, the one shown at Done or at the close box.
TEST_F(AlliancesEditor, InPlayEachPlayerLeftAndTheLastShownAreRecordedWithTheirAllies) {
  GameVals.alliances.resize(3);
  const auto entries = [] {
    DynamicArray<std::pair<int, DynamicArray<int>>> out;
    for (const replay_struct& e : ReplayLog)
      if (e.EntryType == ReplayAlliances) out.push_back({e.Params[0], e.Items});
    return out;
  };
  using Recorded = DynamicArray<std::pair<int, DynamicArray<int>>>;
  // In Game Creation nothing is recorded.
  auto editor = open(1);
  doubleClick(editor->form()->lbPotential, 1);  // Anna takes on Bert
  editor->btnDneClick();
  EXPECT_TRUE(ReplayLog.empty());

  SetGamePlayViewOn(true);
  editor = open(1);
  doubleClick(editor->form()->lbAllies, 0);      // Anna lets Bert go again
  editor->form()->cmboPlr->setCurrentIndex(2);  // on to Bert
  doubleClick(editor->form()->lbPotential, 0);  // Bert takes on the game master
  editor->btnDneClick();
  EXPECT_EQ(entries(), (Recorded{{1, {}}, {2, {0}}}));
  // Closed by its close box after an edit, the dialog records as Done does.
  ReplayLog.clear();
  editor = open(0);
  doubleClick(editor->form()->lbPotential, 0);  // the game master takes on Anna
  editor->reject();
  EXPECT_EQ(entries(), (Recorded{{0, {1}}}));
  // Nothing edited: nothing recorded.
  ReplayLog.clear();
  editor = open(0);
  editor->form()->cmboPlr->setCurrentIndex(1);
  editor->btnDneClick();
  EXPECT_TRUE(ReplayLog.empty());
  SetGamePlayViewOn(false);
}
}  // namespace
