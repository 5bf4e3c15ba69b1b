// The replay viewer as a player uses it: opened by the Replay button, Start writes the account
// into the memo and leaves the game as it was; Done during a run ends it and puts the game
// back; Start or Pause during a run starts no second one.
#include "GameFileCommands.h"
#include "GameUndo.h"
#include "GameViewLink.h"
#include "GameWindowFixture.h"
#include "LocationLists.h"
#include "ReplayRecording.h"
#include "TGMEDice.h"
#include "TGMEReplay.h"
#include "ui_TGMEReplay.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

namespace {

class ReplayViewerTest : public GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    if (IsSkipped()) return;
    LogOnAs(0, {QString()});
    const QString path = WriteGame(QStringLiteral("Replay.gme"), 0, {{"Anna", ""}, {"Bert", ""}});
    ASSERT_EQ(OpenGameFile(*form, path), 1);
    form->SetViewMode(3);
    units_struct piece;
    piece.id = QStringLiteral("P1");
    piece.typeName = QStringLiteral("Rifles");
    piece.location = 3;
    Units = {piece};
    RebuildOnMapList();
    ASSERT_TRUE(WriteReplayStartFile());
    // Since the turn began the piece has moved on.
    Units[0].location = 9;
    RebuildOnMapList();
  }
  void OpenViewer() {
    ASSERT_TRUE(ui()->sbGmeReplay->isEnabled());
    ui()->sbGmeReplay->click();
    ASSERT_TRUE(GMEReplay && GMEReplay->isVisible());
  }
  static replay_struct Move(int location) {
    replay_struct e;
    e.EntryType = ReplayMoveUnits;
    e.Player = 1;
    e.Location = location;
    e.Items = {0};
    return e;
  }
  static replay_struct Roll() {
    replay_struct e;
    e.EntryType = ReplayDiceRoll;
    e.Player = 0;
    e.Params[0] = 1;
    e.Params[1] = 6;
    e.Items = {5};
    return e;
  }
  QString Memo() const { return GMEReplay->form()->rptMemo->toPlainText(); }
};

TEST_F(ReplayViewerTest, StartWritesTheAccountAndLeavesTheGameAsItWas) {
  ReplayLog = {Move(7), Roll()};
  OpenViewer();
  EXPECT_EQ(GMEReplay->windowTitle(), QStringLiteral("Game Replay"));
  GMEReplay->form()->btnReplay->click();
  EXPECT_EQ(Memo(), QStringList({"$$ Game Start Point Restored", "",
                                 "Player Bert moving units to loc 7...", "P1 Rifles", "", "",
                                 "Player Anna has rolled 1 6 sided dice.", "", "Results were: ",
                                 "5", "", "End of game replay.", ""})
                        .join('\n'));
  EXPECT_EQ(LocationOf(0), 9);
  EXPECT_EQ(ReplayLog.size(), 2u) << "nothing the run did was recorded";
  EXPECT_TRUE(GameVals.undoList.empty());
  EXPECT_FALSE(form->form()->UnDoIt->isEnabled()) << "no undo step is left behind";
  EXPECT_FALSE(GameVals.replayRunning);

  // A second run empties the memo first.
  ReplayLog.clear();
  GMEReplay->form()->btnPause->click();
  EXPECT_EQ(Memo(), QStringLiteral("\nGame currently contains no replay informaion.\n"));
}

TEST_F(ReplayViewerTest, DoneDuringARunEndsItAndPutsTheGameBack) {
  ReplayLog = {Move(7), Roll()};
  OpenViewer();
  int seenAt = -2;
  // Runs at the first moment the run lets events through: just after its first line.
  QTimer::singleShot(0, GMEReplay, [&seenAt] {
    seenAt = LocationOf(0);
    QTest::mouseClick(GMEReplay->form()->btnDne, Qt::LeftButton);
  });
  GMEReplay->form()->btnReplay->click();
  EXPECT_EQ(seenAt, 3) << "the turn start was put back before the first line";
  EXPECT_FALSE(GMEReplay->isVisible());
  EXPECT_FALSE(Memo().contains(QStringLiteral("Results were: ")));
  EXPECT_TRUE(Memo().endsWith(QStringLiteral("\nEnd of game replay.\n")));
  EXPECT_EQ(LocationOf(0), 9);
  EXPECT_TRUE(GameVals.undoList.empty());
  EXPECT_FALSE(GameVals.replayRunning);
}

// One entry of many dice: Done acts at the next line, not after the last die.
TEST_F(ReplayViewerTest, DoneWithinALongEntryEndsTheRunThere) {
  replay_struct roll = Roll();
  roll.Params[0] = 200000;
  roll.Items.assign(200000, 4);
  ReplayLog = {roll, Move(7)};
  OpenViewer();
  QTimer::singleShot(0, GMEReplay, [] { QTest::mouseClick(GMEReplay->form()->btnDne, Qt::LeftButton); });
  GMEReplay->form()->btnReplay->click();
  EXPECT_LT(GMEReplay->form()->rptMemo->blockCount(), 1000);
  EXPECT_FALSE(Memo().contains(QStringLiteral("moving units")));
  EXPECT_TRUE(Memo().endsWith(QStringLiteral("\nEnd of game replay.\n")));
  EXPECT_EQ(LocationOf(0), 9);
  EXPECT_FALSE(GameVals.replayRunning);
}

// The account keeps its newest lines only, however many an entry writes.
TEST_F(ReplayViewerTest, TheAccountKeepsABoundedNumberOfLines) {
  replay_struct roll = Roll();
  roll.Params[0] = ReplayAccountLines + 5000;
  roll.Items.assign(size_t(ReplayAccountLines + 5000), 2);
  roll.Items.back() = 6;
  ReplayLog = {roll};
  OpenViewer();
  GMEReplay->form()->btnReplay->click();
  QPlainTextEdit* memo = GMEReplay->form()->rptMemo;
  EXPECT_LE(memo->blockCount(), ReplayAccountLines);
  EXPECT_GE(memo->blockCount(), ReplayAccountLines - 10);
  EXPECT_TRUE(Memo().endsWith(QStringLiteral("\n6\n\nEnd of game replay.\n"))) << "the newest lines stay";
  EXPECT_EQ(LocationOf(0), 9);
}

TEST_F(ReplayViewerTest, StartOrPauseDuringARunStartsNoSecondRun) {
  ReplayLog = {Roll(), Roll()};
  OpenViewer();
  QTimer::singleShot(0, GMEReplay, [] {
    GMEReplay->form()->btnReplay->click();
    GMEReplay->form()->btnPause->click();
  });
  GMEReplay->form()->btnReplay->click();
  EXPECT_EQ(Memo().count(QStringLiteral("$$ Game Start Point Restored")), 1);
  EXPECT_EQ(Memo().count(QStringLiteral("End of game replay.")), 1);
  EXPECT_EQ(Memo().count(QStringLiteral("Results were: ")), 2);
  EXPECT_TRUE(GameVals.undoList.empty());
}

// Every move redraws the map when it is made in play; during a run the map catches up at most
// 20 times a second, and once more from the restored game at the end.
TEST_F(ReplayViewerTest, MapRedrawsDuringARunAreHeldToTwentyASecond) {
  DynamicArray<replay_struct> log;
  for (int i = 0; i < 400; ++i) log.push_back(Move(10 + i % 50));
  ReplayLog = log;
  OpenViewer();
  int redraws = 0;
  game_view_link_struct counting;
  counting.RedrawMap = [&redraws] { ++redraws; };
  InstallGameViewLink(counting);
  QElapsedTimer clock;
  clock.start();
  GMEReplay->form()->btnReplay->click();
  const qint64 elapsed = clock.elapsed();
  EXPECT_GE(redraws, 1);
  EXPECT_LE(redraws, 2 + elapsed / 50) << redraws << " redraws in " << elapsed << " ms";
  EXPECT_FALSE(MapRedrawsDeferred());
  const int after = redraws;
  RedrawGameMap();
  EXPECT_EQ(redraws, after + 1) << "after the run the map redraws at once again";
  EXPECT_EQ(Memo().count(QStringLiteral("moving units to loc")), 400);
}

// What the user does elsewhere during a run would be undone by the closing restore: only the
// viewer takes input while a run goes.
TEST_F(ReplayViewerTest, DuringARunOnlyTheViewerTakesInput) {
  ReplayLog = {Roll()};
  OpenViewer();
  ASSERT_TRUE(ui()->SB_RollDice->isEnabled());
  bool diceShown = true;
  bool mainClosed = true;
  QTimer::singleShot(0, GMEReplay, [this, &diceShown, &mainClosed] {
    QTest::mouseClick(ui()->SB_RollDice, Qt::LeftButton);
    diceShown = GMEDice && GMEDice->isVisible();
    mainClosed = form->close();
  });
  GMEReplay->form()->btnReplay->click();
  EXPECT_FALSE(diceShown);
  EXPECT_FALSE(mainClosed) << "the main window closed under the run";
  EXPECT_TRUE(form->isVisible());
  QTest::mouseClick(ui()->SB_RollDice, Qt::LeftButton);
  EXPECT_TRUE(GMEDice && GMEDice->isVisible()) << "after the run the window takes input again";
}

}  // namespace
