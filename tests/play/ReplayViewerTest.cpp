// The replay viewer as a player uses it: opened by the Replay button, Start writes the account
// into the memo and leaves the game as it was; Done during a run ends it and puts the game
// back; Start or Pause during a run starts no second one.
#include "GameFileCommands.h"
#include "GameUndo.h"
#include "GameViewLink.h"
#include "GameWindowFixture.h"
#include "MapGlobals.h"
#include "MapUndo.h"
#include "LocationLists.h"
#include "ReplayRecording.h"
#include "TGMEDice.h"
#include "TGMEReplay.h"
#include "ui_TGMEReplay.h"

#include <QMessageBox>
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
  // Anna's piece stands two hexes from where Bert's moves in the turn's log; both play with fog
  // and sight lines, so a run in a new session builds the line-of-sight arrays and says so.
  void ArrangeAMoveIntoAnEnemysSight() {
    GameVals.turn = 1;
    for (players_struct& player : Players) {
      player.fogOfWar = 1;
      player.useLos = 1;
      player.searchRange = 5;
    }
    units_struct enemy;
    enemy.id = QStringLiteral("E1");
    enemy.typeName = QStringLiteral("Guns");
    enemy.owner = 0;
    enemy.location = 9;
    Units[0].owner = 1;
    Units[0].searchRange = 5;
    Units[0].location = 3;
    Units.push_back(enemy);
    RebuildOnMapList();
    ASSERT_TRUE(WriteReplayStartFile());
    Units[0].location = 9;
    RebuildOnMapList();
    ReplayLog = {Move(7), Roll()};
  }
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

// The boxes a run may bring up, shown as the program shows them: modal on the window in front.
// The user answers each at once, with the mouse or with Enter, and then presses Done; a box
// that does not take the answer is closed here (and noted), so the test fails instead of
// hanging.
class BoxesAnsweredByTheUser : public TestDialogs {
 public:
  explicit BoxesAnsweredByTheUser(bool byMouse) : byMouse_(byMouse) {}
  void showMessage(const QString& text) override { Show(text); }
  void systemBox(const QString&, const QString& text) override { Show(text); }
  QStringList answered, unanswered;

 private:
  void Show(const QString& text) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("QOR3"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    if (byMouse_) QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
    else QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, Qt::Key_Return);
    (box.isVisible() ? unanswered : answered) << text;
    box.hide();
    if (GMEReplay && GMEReplay->running()) QTest::mouseClick(GMEReplay->form()->btnDne, Qt::LeftButton);
  }
  bool byMouse_;
};

// A run in a new session of a turn whose move brings a piece into an enemy's search range
// builds the line-of-sight arrays and says so; a turn start that cannot be read says so too.
// Either box takes the user's answer while the run goes, and Done then ends the run.
TEST_F(ReplayViewerTest, EveryBoxOfARunTakesTheMouseAndEnterAndDoneEndsTheRun) {
  ArrangeAMoveIntoAnEnemysSight();
  if (HasFatalFailure()) return;
  const QByteArray start = ReadAllBytes(ReplayStartFile());

  struct Case {
    const char* what;
    bool damagedStart;
    const char* box;
  } const cases[] = {
      {"line of sight first used", false, "Init Game Arrays Res: 1"},
      {"turn start damaged", true, "Error: Could not read the game file "},
  };
  for (const Case& c : cases) {
    for (bool byMouse : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (byMouse ? ", mouse" : ", Enter"));
      MapData.GameArraysBuilt = false;  // as in a new session
      WriteAllBytes(ReplayStartFile(), c.damagedStart ? start.left(start.size() / 2) : start);
      OpenViewer();
      BoxesAnsweredByTheUser boxes(byMouse);
      boxes.onUnexpected = [](const QString& box) { ADD_FAILURE() << box.toStdString(); };
      GMEReplay->form()->btnReplay->click();
      EXPECT_TRUE(boxes.unanswered.isEmpty()) << boxes.unanswered.join(" | ").toStdString();
      ASSERT_EQ(boxes.answered.size(), 1) << boxes.answered.join(" | ").toStdString();
      EXPECT_TRUE(boxes.answered[0].startsWith(QLatin1String(c.box))) << boxes.answered[0].toStdString();
      EXPECT_FALSE(GMEReplay->running());
      EXPECT_FALSE(GMEReplay->isVisible()) << "Done hid the viewer";
      EXPECT_FALSE(Memo().contains(QStringLiteral("Results were: "))) << "Done ended the run";
      EXPECT_TRUE(Memo().endsWith(QStringLiteral("\nEnd of game replay.\n")));
      EXPECT_EQ(LocationOf(0), 9);
      EXPECT_TRUE(GameVals.undoList.empty());
      EXPECT_FALSE(GameVals.replayRunning);
    }
  }
}

// While a run waits on a box, the game is the replay's: Undo is off and takes nothing back,
// and after the run it offers the player's own newest step again, or nothing.
class UndoSeenAtEachBox : public TestDialogs {
 public:
  explicit UndoSeenAtEachBox(TMainForm& form) : form_(form) {}
  void showMessage(const QString& text) override {
    TestDialogs::showMessage(text);
    enabled << form_.form()->UnDoIt->isEnabled();
    form_.UnDoItClick();
    location = Units.empty() ? -1 : Units[0].location;
  }
  QList<bool> enabled;
  int location = -1;

 private:
  TMainForm& form_;
};

TEST_F(ReplayViewerTest, WhileARunWaitsOnABoxNothingCanBeUndone) {
  ArrangeAMoveIntoAnEnemysSight();
  if (HasFatalFailure()) return;
  for (const char* stepBefore : {"", "Play Cards"}) {
    SCOPED_TRACE(stepBefore);
    DropAllGameUndo();
    if (*stepBefore) {
      PrepareGameUndo(-1, QString::fromLatin1(stepBefore));
      ApplyGameUndo(1);
    }
    MapData.GameArraysBuilt = false;  // as in a new session
    OpenViewer();
    UndoSeenAtEachBox boxes(*form);
    boxes.expectNote();
    GMEReplay->form()->btnReplay->click();
    ASSERT_EQ(boxes.enabled.size(), 1) << "the run's line-of-sight note";
    EXPECT_FALSE(boxes.enabled[0]) << "Undo was offered during the run";
    EXPECT_EQ(boxes.location, 7) << "the run went on from where it stood";
    EXPECT_TRUE(Memo().endsWith(QStringLiteral("\nEnd of game replay.\n")));
    EXPECT_EQ(LocationOf(0), 9) << "the game is as it was";
    EXPECT_EQ(GameVals.undoList.size(), *stepBefore ? 1u : 0u);
    EXPECT_EQ(ui()->UnDoIt->isEnabled(), *stepBefore != 0);
    EXPECT_EQ(ui()->UnDoIt->toolTip(), QString::fromLatin1(stepBefore));
    GMEReplay->form()->btnDne->click();
  }
}

// Watching a replay changes nothing: a game opened and watched is not offered for saving when
// the program then closes.
TEST_F(ReplayViewerTest, ExitAfterWatchingAsksNoSaveQuestion) {
  GameVals.turn = 1;
  ReplayLog = {Move(7), Roll()};
  ASSERT_EQ(SaveGame(*form), 1);
  const QString path = GameVals.gameFile;
  ASSERT_EQ(OpenGameFile(*form, path), 1);
  ASSERT_EQ(ReplayLog.size(), 2u);
  OpenViewer();
  GMEReplay->form()->btnReplay->click();
  ASSERT_TRUE(Memo().contains(QStringLiteral("Player Bert moving units to loc 7...")));
  ASSERT_TRUE(Memo().endsWith(QStringLiteral("\nEnd of game replay.\n")));
  GMEReplay->form()->btnDne->click();
  EXPECT_TRUE(form->close()) << "a question was asked";
  EXPECT_TRUE(dialogs->asked().empty());
}

}  // namespace
