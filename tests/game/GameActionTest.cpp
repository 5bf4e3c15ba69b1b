// One game action in its order: snapshot, change, replay entry (Game Play only, never during a
// replay), stack pictures of the touched hexes, redraw.
#include "GameAction.h"
#include "GameTestSupport.h"
#include "MapUndo.h"

#include <QFile>

namespace {

class GameActionTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    SetMapSize(5, 5);
    GameVals.gameLoaded = true;
    game_view_link_struct link;
    link.UpdateUndoButton = [this](const QString& caption) { steps << "undo button " + caption; };
    link.RebuildStackImage = [this](int hex) { steps << QStringLiteral("stack %1").arg(hex); };
    link.RebuildAllStackImages = [this] { steps << QStringLiteral("all stacks"); };
    link.RedrawMap = [this] { steps << QStringLiteral("redraw"); };
    InstallGameViewLink(link);
  }
  void TearDown() override {
    SetGamePlayViewOn(false);
    GameTest::TearDown();
  }
  // A placement of one new unit on hex 7 from hex 3, recorded as a replay entry.
  game_action_struct Placement(bool changes = true) {
    game_action_struct action;
    action.caption = QStringLiteral("Unit Placement");
    action.hexes = {3};
    action.change = [this, changes](DynamicArray<int>& hexes) {
      steps << QStringLiteral("change, snapshot %1").arg(QFile::exists(GameUndoFile(0)));
      if (!changes) return false;
      Units.push_back(units_struct{});
      hexes.push_back(7);
      hexes.push_back(3);
      hexes.push_back(-1);  // off the map: no picture
      return true;
    };
    action.record = [this] {
      steps << QStringLiteral("record");
      ReplayLog.push_back(replay_struct{});
    };
    return action;
  }
  QStringList steps;
};

TEST_F(GameActionTest, InGamePlayEveryStepInItsOrder) {
  SetGamePlayViewOn(true);
  EXPECT_TRUE(PerformGameAction(Placement()));
  EXPECT_EQ(steps, (QStringList{"undo button Unit Placement", "change, snapshot 1", "record",
                                "stack 3", "stack 7", "redraw"}));
  ASSERT_EQ(GameVals.undoList.size(), 1u);
  EXPECT_EQ(GameVals.undoList[0].Caption, QStringLiteral("Unit Placement"));
  EXPECT_EQ(GameVals.undoList[0].Code, 1);
  EXPECT_EQ(ReplayLog.size(), 1u);
  // The snapshot holds the game from before the change.
  ApplyGameUndo(2);
  EXPECT_TRUE(Units.empty());
}

TEST_F(GameActionTest, NothingIsRecordedOutsideGamePlayOrDuringAReplay) {
  SetGamePlayViewOn(false);
  EXPECT_TRUE(PerformGameAction(Placement()));
  EXPECT_FALSE(steps.contains(QStringLiteral("record")));
  EXPECT_EQ(GameVals.undoList.size(), 1u) << "creation edits are undoable all the same";

  steps.clear();
  SetGamePlayViewOn(true);
  GameVals.replayRunning = true;
  EXPECT_TRUE(PerformGameAction(Placement()));
  EXPECT_FALSE(steps.contains(QStringLiteral("record")));
  EXPECT_EQ(GameVals.undoList.size(), 1u) << "a replay takes no snapshot";
  EXPECT_TRUE(ReplayLog.empty());
}

TEST_F(GameActionTest, NoChangeDropsTheSnapshotAndRecordsNothing) {
  SetGamePlayViewOn(true);
  EXPECT_FALSE(PerformGameAction(Placement(false)));
  EXPECT_TRUE(GameVals.undoList.empty());
  EXPECT_FALSE(QFile::exists(GameUndoFile(0)));
  EXPECT_EQ(steps, (QStringList{"undo button Unit Placement", "change, snapshot 1", "undo button "}));
  EXPECT_TRUE(ReplayLog.empty());
}

// A full disk while the snapshot is written: the action is done and the box says it cannot be
// undone; no step is left that an Undo would find empty, nor an older one that would take this
// action back unasked.
TEST_F(GameActionTest, ASnapshotThatCannotBeWrittenLeavesNoStepAndSaysSo) {
  SetGamePlayViewOn(true);
  ASSERT_TRUE(PerformGameAction(Placement()));
  ASSERT_EQ(GameVals.undoList.size(), 1u);
  steps.clear();
  dialogs.expectSystemBox();
  {
    FileSizeLimit full(16);
    EXPECT_TRUE(PerformGameAction(Placement()));
  }
  EXPECT_EQ(Units.size(), 2u) << "the action was done";
  EXPECT_EQ(ReplayLog.size(), 2u);
  EXPECT_TRUE(GameVals.undoList.empty());
  EXPECT_FALSE(QFile::exists(GameUndoFile(0)));
  EXPECT_FALSE(QFile::exists(GameUndoFile(1)));
  EXPECT_EQ(steps.last(), QStringLiteral("undo button ")) << "Undo is disabled";
  EXPECT_LT(steps.indexOf(QStringLiteral("redraw")), steps.lastIndexOf(QStringLiteral("undo button ")))
      << "the change is shown before the box";
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].caption, QStringLiteral("Undo"));
  const QString text = dialogs.asked()[0].text;
  EXPECT_TRUE(text.startsWith(QStringLiteral("\"Unit Placement\" was done, but it cannot be undone")))
      << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("game file"))) << "the user's game file is not involved";
  ApplyGameUndo(2);
  EXPECT_EQ(Units.size(), 2u);
}

TEST_F(GameActionTest, UncaptionedActionsTakeNoSnapshotAndAnyHexRebuildsAll) {
  game_action_struct action = Placement();
  action.caption.clear();
  action.allHexes = true;
  EXPECT_TRUE(PerformGameAction(action));
  EXPECT_TRUE(GameVals.undoList.empty());
  EXPECT_EQ(steps, (QStringList{"change, snapshot 0", "all stacks", "redraw"}));
}

// An editor run as one action: the actions done inside it take no step of their own, what they
// change makes the outer action a change, and one undo takes all of it back. An outer action
// whose inner ones changed nothing leaves no step.
TEST_F(GameActionTest, ActionsInsideAnotherArePartOfItsStep) {
  SetGamePlayViewOn(true);
  const auto editorRun = [this](int inner, bool innerChanges) {
    game_action_struct outer;
    outer.caption = QStringLiteral("Edit Players");
    outer.change = [this, inner, innerChanges](DynamicArray<int>&) {
      for (int i = 0; i < inner; ++i) EXPECT_EQ(PerformGameAction(Placement(innerChanges)), innerChanges);
      return false;  // the editor itself reports nothing
    };
    return PerformGameAction(std::move(outer));
  };
  EXPECT_TRUE(editorRun(2, true));
  ASSERT_EQ(GameVals.undoList.size(), 1u);
  EXPECT_EQ(GameVals.undoList[0].Caption, QStringLiteral("Edit Players"));
  EXPECT_EQ(Units.size(), 2u);
  EXPECT_EQ(ReplayLog.size(), 2u) << "each inner action keeps its replay entry";
  EXPECT_FALSE(editorRun(1, false));
  EXPECT_EQ(GameVals.undoList.size(), 1u);
  // After the run, actions take their own steps again.
  EXPECT_TRUE(PerformGameAction(Placement()));
  EXPECT_EQ(GameVals.undoList.size(), 2u);
  ApplyGameUndo(2);
  ApplyGameUndo(2);
  EXPECT_TRUE(Units.empty());
  EXPECT_TRUE(ReplayLog.empty());
}
}  // namespace
