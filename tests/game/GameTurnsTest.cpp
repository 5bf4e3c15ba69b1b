// Ending a turn: the turn goes up, the replay log restarts only when asked (and its turn start
// file then holds the new turn with the flags the turn ended with) and otherwise records the
// turn's end, fog of war is recomputed, move and combat flags are cleared; the current turn's
// caption names it.
#include "GameAction.h"
#include "GameFile.h"
#include "GameTestSupport.h"
#include "GameTurns.h"
#include "GameUndo.h"
#include "MapUndo.h"
#include "ReplayRecording.h"

#include <QFile>
#include <array>
#include <optional>

namespace {

class GameTurnsTest : public GameTest {
 protected:
  // Player 0 and 1 play with fog; player 1's piece is far from player 0's, but its flags still
  // say that everyone sees it, as a piece placed during set-up may.
  void ArrangeGame(int turn) {
    SetMapSize(20, 20);
    GameVals.turn = turn;
    Players.resize(2);
    for (players_struct& p : Players) p.fogOfWar = 1;
    for (int owner : {0, 1}) {
      Units.push_back(units_struct{});
      Units.back().owner = owner;
      Units.back().location = owner == 0 ? 0 : 19 * 20 + 19;
      Units.back().visibleTo = {1, 1};
      Units.back().moved = 1;
      Units.back().fought = 1;
    }
    ReplayLog.resize(3);
  }
};

TEST_F(GameTurnsTest, EachStepDoesItsOwnPartOnly) {
  struct Case {
    const char* what;
    int turn;
    AdvanceTurnSteps steps;
    int turnAfter;
    bool logRestarted;
    bool turnStartFile;  // the game has a turn start afterwards (it had none before)
    bool recomputed;
    int movedAfter;
    int foughtAfter;
    bool undoKept;  // the step taken in the turn can still be undone
    // The parameters of the turn's end entry the kept log ends with, or none recorded.
    std::optional<std::array<int, 5>> marked;
  } cases[] = {
      {"leaving the set-up with every step", 0, {true, true, true, true, true}, 1, true, true, true, 0, 0, false, {}},
      {"leaving the set-up with the defaults", 0, {}, 1, false, true, false, 0, 0, false, {{1, 1, 0, 1, 1}}},
      {"the defaults keep the log", 2, {}, 3, false, true, false, 0, 0, false, {{1, 3, 0, 1, 1}}},
      {"nothing ticked changes nothing", 2, {false, false, false, false, false}, 2, false, false, false, 1, 1, true, {}},
      {"a new log without a new turn", 2, {false, true, false, false, false}, 2, true, true, false, 1, 1, false, {}},
      {"known units only", 2, {false, false, true, false, false}, 2, false, false, true, 1, 1, false, {{0, 2, 1, 0, 0}}},
      {"moves cleared, combat kept", 2, {true, false, false, true, false}, 3, false, true, false, 0, 1, false, {{1, 3, 0, 1, 0}}},
      {"the turn alone", 2, {true, false, false, false, false}, 3, false, true, false, 1, 1, false, {{1, 3, 0, 0, 0}}},
      {"combat cleared only", 2, {false, false, false, false, true}, 2, false, false, false, 1, 0, false, {{0, 2, 0, 0, 1}}},
  };
  // The turn ends alike in the Game Play view and in the Game Creation view (where the game
  // master ends a set-up that opened there): its end is in the log it goes on across either way.
  for (const bool playView : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(playView ? "Game Play" : "Game Creation");
      ResetGameGlobals();
      QFile::remove(ReplayStartFile());
      ArrangeGame(c.turn);
      GameVals.loggedOnPlayer = 1;
      PrepareGameUndo(-1, QStringLiteral("Play Cards"));
      ASSERT_TRUE(TakeGameUndoSnapshot());
      SetGamePlayViewOn(playView);
      AdvanceGameTurn(c.steps);
      SetGamePlayViewOn(false);
      EXPECT_EQ(GameVals.turn, c.turnAfter);
      EXPECT_EQ(GameVals.undoList.size(), c.undoKept ? 1u : 0u);
      // An undo now takes nothing back across the turn's end.
      ApplyGameUndo(2);
      EXPECT_EQ(GameVals.turn, c.undoKept ? c.turn : c.turnAfter);
      EXPECT_EQ(ReplayLog.empty(), c.logRestarted);
      ASSERT_EQ(ReplayLog.size(), c.logRestarted ? 0u : c.marked ? 4u : 3u) << "one entry marks the end";
      if (c.marked) {
        const replay_struct& mark = ReplayLog.back();
        EXPECT_EQ(mark.EntryType, ReplayAdvanceTurn);
        EXPECT_EQ(mark.Player, 1) << "the player logged on";
        EXPECT_EQ((std::array<int, 5>{mark.Params[0], mark.Params[1], mark.Params[2], mark.Params[3],
                                      mark.Params[4]}),
                  *c.marked);
      }
      EXPECT_EQ(QFile::exists(ReplayStartFile()), c.turnStartFile);
      EXPECT_EQ(Units[1].visibleTo, (c.recomputed ? DynamicArray<int>{0, 1} : DynamicArray<int>{1, 1}))
          << "player 0 cannot see the far piece once recomputed";
      EXPECT_EQ(Units[0].visibleTo, (c.recomputed ? DynamicArray<int>{1, 0} : DynamicArray<int>{1, 1}));
      for (const units_struct& unit : Units) {
        EXPECT_EQ(unit.moved, c.movedAfter);
        EXPECT_EQ(unit.fought, c.foughtAfter);
      }
    }
  }
}

// A replay from the turn start must not name the far piece to player 0: the players know in it
// what they know as the new turn begins.
TEST_F(GameTurnsTest, TheTurnStartFileHoldsTheNewTurnWhatThePlayersKnowInItAndTheFlagsTheTurnEndedWith) {
  ArrangeGame(0);
  AdvanceGameTurn({true, true, true, true, true});
  ASSERT_EQ(GameVals.turn, 1);
  ASSERT_TRUE(LoadGameFile(ReplayStartFile(), true, false, false));
  EXPECT_EQ(GameVals.turn, 1);
  ASSERT_EQ(Units.size(), 2u);
  EXPECT_EQ(Units[1].visibleTo, (DynamicArray<int>{0, 1}));
  EXPECT_EQ(Units[1].moved, 1);
  EXPECT_EQ(Units[1].fought, 1);
  EXPECT_TRUE(ReplayLog.empty());
}

// The defaults leave the set-up without a new log: the game gets its first turn start all the
// same (the new turn, an empty log in the file, the log in memory kept), and saving the started
// game carries it without the copy's "Error " box.
TEST_F(GameTurnsTest, LeavingTheSetUpWithoutANewLogMakesTheFirstTurnStartForTheSave) {
  ArrangeGame(0);
  AdvanceGameTurn({});
  ASSERT_EQ(GameVals.turn, 1);
  EXPECT_EQ(ReplayLog.size(), 4u) << "the log is kept, the set-up's end recorded in it";
  const QString saved = temp.file(QStringLiteral("started.gme"));
  ASSERT_TRUE(SaveGameFile(saved, 0));  // an unscripted box would fail the test
  EXPECT_EQ(dialogs.asked().size(), 0u);

  // The saved game carries the same bytes after its own log.
  QFile file(saved), start(ReplayStartFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly) && start.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll(), startBytes = start.readAll();
  ASSERT_FALSE(startBytes.isEmpty());
  EXPECT_TRUE(bytes.endsWith(startBytes));
  file.close();
  start.close();

  ASSERT_TRUE(LoadGameFile(ReplayStartFile(), true, false, false));
  EXPECT_EQ(GameVals.turn, 1);
  EXPECT_TRUE(ReplayLog.empty()) << "a turn start holds no log";
  EXPECT_EQ(Units[1].moved, 1) << "written before the flags were cleared";

  // A later turn keeps the turn start the game has: it is not written again.
  ResetGameGlobals();
  ArrangeGame(1);
  ASSERT_TRUE(WriteReplayStartFile());
  QFile first(ReplayStartFile());
  ASSERT_TRUE(first.open(QIODevice::ReadOnly));
  const QByteArray before = first.readAll();
  first.close();
  AdvanceGameTurn({});
  ASSERT_EQ(GameVals.turn, 2);
  ASSERT_TRUE(first.open(QIODevice::ReadOnly));
  EXPECT_EQ(first.readAll(), before);
}

TEST_F(GameTurnsTest, TheCaptionNamesTheTurnWhenTheListHasItsName) {
  GameVals.turnNames = {{QStringLiteral("SetUp (Turn 0)")}, {QStringLiteral("Dawn")}};
  struct Case {
    int turn;
    const char* caption;
  } cases[] = {{0, "Current Turn: 0 SetUp (Turn 0)"}, {1, "Current Turn: 1 Dawn"}, {2, "Current Turn: 2 "}};
  for (const Case& c : cases) {
    GameVals.turn = c.turn;
    EXPECT_EQ(CurrentTurnCaption(), QString::fromLatin1(c.caption));
  }
}

}  // namespace
