// Recording replay entries: only in the Game Play view and never during a replay, each entry
// owning its copies, the recorders' edge cases, the change log of a unit, and restarting the log.
#include "GameAction.h"
#include "GameFile.h"
#include "GameTestSupport.h"
#include "MapUndo.h"
#include "ReplayRecording.h"

#include <QFile>

namespace {

// The fixture holds just enough for every index the tests pass to exist: a 5 by 5 map, players 0
// and 1, units 0 and 1, pool 0, and one alliance list, in which player 0 is allied with player 1.
// Player 1 has no alliance list, which one test relies on. The Game Play view is on, so a test has
// to switch it off to see recording refused.
class ReplayRecordingTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    SetMapSize(5, 5);
    GameVals.gameLoaded = true;
    Players.resize(2);
    Players[1].name = QStringLiteral("Blue");
    Units.resize(2);
    GameVals.forcePools.resize(1);
    GameVals.alliances = {{{1}}};
    SetGamePlayViewOn(true);
  }
  void TearDown() override {
    SetGamePlayViewOn(false);
    GameTest::TearDown();
  }
};

// Every recorder once; the number of entries it should append.
void RecordOneOfEach() {
  // The indexes stay inside what the fixture sets up. Only the number of entries counts here; what
  // they hold is checked by the other tests.
  RecordUnitsMoved({0}, 1);
  RecordDiceRoll(1, 6, {3});
  RecordDiceMessage(QStringLiteral("m"));
  RecordCombatStart({0}, {1});
  RecordUnitsRemoved(1, {0});
  RecordUnitsFlipped(1, {0});
  RecordCombatMove(1, {0}, 2);
  RecordUnitsPlaced({0}, 2);
  RecordUnitAdjusted(0);
  RecordUnitAdded(0, 1);
  RecordUnitsUpdatedFromTemplate(1, {0});
  RecordUnitDeleted(0, 1);
  RecordFlipDefsChanged();
  RecordCardsPickedUp({0}, 0, 0, 0);
  RecordContainerShuffled(0, {0});
  RecordCardsMovedToContainer(0, 0, 0, 0, {0});
  RecordCardsFlipped(-1, {0});
  RecordCardsPlaced({0}, 2);
  RecordCardsDealt(0, {0}, {{1}});
  RecordContainerEdited(0, {1, 0, 0}, -1, {});
  RecordPoolChanges(0, -1, DynamicArray<int>(10, 0), {0});
  RecordUnitsMovedToPool(0, {1});
  RecordAlliancesChanged(0);
  RecordPlayerSettings(0, {});
}
// One for each call in RecordOneOfEach, so the two change together. RecordAdvanceTurn is left out
// because it also records outside the Game Play view, which would break the first check below.
constexpr size_t kRecorders = 24;

// Each condition is tried while the other one allows recording, so a failure tells which of the
// two was ignored. The last pass shows that the same calls do record once both allow it.
TEST_F(ReplayRecordingTest, RecordsOnlyInGamePlayAndNeverDuringAReplay) {
  SetGamePlayViewOn(false);
  RecordOneOfEach();
  EXPECT_TRUE(ReplayLog.empty()) << "outside the Game Play view";
  // A refused recording returns -1 where a successful one returns the index of its entry.
  EXPECT_EQ(RecordDiceRoll(2, 6, {1, 2}), -1);
  // Appending an entry directly is refused as well, not just calling a recorder.
  EXPECT_EQ(AppendReplayEntry(ReplayDiceRoll, 0), -1);

  SetGamePlayViewOn(true);
  GameVals.replayRunning = true;
  RecordOneOfEach();
  EXPECT_TRUE(ReplayLog.empty()) << "while a replay runs";
  EXPECT_EQ(RecordUnitsPlaced({0}, 1), -1);

  GameVals.replayRunning = false;
  RecordOneOfEach();
  EXPECT_EQ(ReplayLog.size(), kRecorders) << "one entry for each recorder";
  // The log holds entries 0 to 23 by now, so the next one gets index 24, equal to the old size.
  EXPECT_EQ(RecordDiceMessage(QStringLiteral("x")), int(kRecorders));
}

// A turn's end is the one entry recorded outside the Game Play view too (the log goes on across
// it whichever view ended the turn); while a replay runs it is not recorded either.
TEST_F(ReplayRecordingTest, ATurnsEndIsRecordedInAnyViewButNeverDuringAReplay) {
  // All four combinations of view and replay: the expected result follows the replay flag alone.
  const struct {
    bool playView, replayRunning, recorded;
  } cases[] = {{true, false, true}, {false, false, true}, {true, true, false}, {false, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "play view " << c.playView << ", replay " << c.replayRunning);
    // With an empty log the recorded entry must get index 0.
    ReplayLog.clear();
    SetGamePlayViewOn(c.playView);
    GameVals.replayRunning = c.replayRunning;
    GameVals.loggedOnPlayer = 1;
    EXPECT_EQ(RecordAdvanceTurn(true, 3, false, true, true), c.recorded ? 0 : -1);
    // Reset before the ASSERT below, which leaves the test at once when it fails.
    GameVals.replayRunning = false;
    ASSERT_EQ(ReplayLog.size(), c.recorded ? 1u : 0u);
    if (!c.recorded) continue;
    EXPECT_EQ(ReplayLog[0].EntryType, ReplayAdvanceTurn);
    // The player comes from loggedOnPlayer, not from an argument.
    EXPECT_EQ(ReplayLog[0].Player, 1);
    EXPECT_EQ(ReplayLog[0].Params[AdvanceParamTurn], 3);
    EXPECT_EQ(ReplayLog[0].Reserved, -1);
  }
}

TEST_F(ReplayRecordingTest, AFreshEntryAndAVisitorsAction) {
  GameVals.loggedOnPlayer = -1;
  // Two blank entries come first, so the returned index 2 cannot be mistaken for a count of new
  // entries.
  ReplayLog.resize(2);
  // This recorder takes no arguments, so apart from its type the entry shows the values a fresh
  // one starts with.
  ASSERT_EQ(RecordFlipDefsChanged(), 2);
  const replay_struct& e = ReplayLog[2];
  EXPECT_EQ(e.EntryType, ReplayFlipDefs);
  EXPECT_EQ(e.Player, -1);
  EXPECT_EQ(e.Reserved, -1);
  EXPECT_EQ(e.Location, -1);
  EXPECT_EQ(e.Value, -1);
  EXPECT_EQ(e.Unit, -1);
  // Unused Params are 0 while the other unused numbers are -1, so a 0 in Params does not tell
  // whether it was set.
  EXPECT_EQ(e.Params, (std::array<int, 20>{}));
  // A special owner marks the unit copy as unused; -1 would not do, since a real unit can have it.
  EXPECT_EQ(e.UnitCopy.owner, UnusedUnitCopyOwner);
  EXPECT_TRUE(e.Flags.empty() && e.Items.empty() && e.ItemLists.empty() && e.Texts.empty());
  EXPECT_TRUE(e.Text.isEmpty());
}

TEST_F(ReplayRecordingTest, PoolChangesOfNoPoolAndUnitsMovedToAPool) {
  // Index 3 is now the last valid pool, and 9 used below lies beyond the list.
  GameVals.forcePools.resize(4);
  GameVals.forcePools[3].name = QStringLiteral("Blues");
  GameVals.forcePools[3].poolOwner = 1;
  GameVals.forcePools[3].iconFile = QStringLiteral("b.bmp");
  RecordPoolChanges(-1, 2, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {4});
  RecordPoolChanges(9, -1, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {});  // deleted: nothing to read
  RecordUnitsMovedToPool(3, {5, 6});
  ASSERT_EQ(ReplayLog.size(), 3u);
  // Neither -1 nor 9 names an existing pool, so the owner stays 0 and name and icon stay empty.
  for (size_t i : {0u, 1u}) {
    EXPECT_EQ(ReplayLog[i].Params[2], 0);
    EXPECT_TRUE(ReplayLog[i].Text.isEmpty());
    EXPECT_TRUE(ReplayLog[i].Texts.empty());
  }
  EXPECT_EQ(ReplayLog[0].Params[1], 2);
  const replay_struct& moved = ReplayLog[2];
  // Moving units to a pool is logged as a pool change with only the third of the ten flags set.
  EXPECT_EQ(moved.Flags, (DynamicArray<int>{0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(moved.Params[0], 3);
  EXPECT_EQ(moved.Params[1], -1);
  // Params[2] carries the pool's owner, read from the pool when the entry is made.
  EXPECT_EQ(moved.Params[2], 1);
  EXPECT_EQ(moved.Items, (DynamicArray<int>{5, 6}));
  EXPECT_EQ(moved.Text, QStringLiteral("Blues"));
  EXPECT_EQ(moved.Texts, DynamicArray<QString>{QStringLiteral("b.bmp")});
}

TEST_F(ReplayRecordingTest, EntriesKeepWhatWasRecordedWhateverChangesLater) {
  Units[0].id = QStringLiteral("before");
  Units[0].actionValues = {{0, 1, QString()}};
  // A local list, so that the push_back below shows whether the entry kept its own copy.
  DynamicArray<int> units = {0, 1};
  RecordUnitAdjusted(0);
  RecordUnitsPlaced(units, 3);
  RecordAlliancesChanged(0);
  // From here on every source is altered; the entries must still show the state at the time of
  // recording.
  Units[0].id = QStringLiteral("after");
  Units[0].actionValues[0].number = 9;
  units.push_back(7);
  GameVals.alliances[0].allies.clear();
  EXPECT_EQ(ReplayLog[0].UnitCopy.id, QStringLiteral("before"));
  // The copy has to be deep: the nested action value keeps its 1 although the unit now holds 9.
  EXPECT_EQ(ReplayLog[0].UnitCopy.actionValues[0].number, 1);
  EXPECT_EQ(ReplayLog[1].Items, (DynamicArray<int>{0, 1}));
  EXPECT_EQ(ReplayLog[2].Items, DynamicArray<int>{1});
  RecordAlliancesChanged(1);  // a player beyond the alliance lists has none
  EXPECT_TRUE(ReplayLog[3].Items.empty());
  EXPECT_EQ(ReplayLog[3].Params[0], 1);
}

TEST_F(ReplayRecordingTest, PlayerSettingsKeepNoPassword) {
  // The password must be set, or the empty text expected below would prove nothing.
  Players[1].password = QStringLiteral("scrambled");
  Players[1].pictureFile = QStringLiteral("blue.bmp");
  RecordPlayerSettings(1, {4, 5});
  RecordPlayerSettings(7, {});
  ASSERT_EQ(ReplayLog.size(), 2u);
  // The password keeps its place as an empty second text, so the picture file stays at index 2.
  EXPECT_EQ(ReplayLog[0].Texts, (DynamicArray<QString>{QStringLiteral("Blue"), QString(),
                                                       QStringLiteral("blue.bmp")}));
  EXPECT_EQ(ReplayLog[0].ItemLists.size(), 6u);
  EXPECT_EQ(ReplayLog[1].Params[0], 7) << "an unknown player is recorded without settings";
  EXPECT_EQ(ReplayLog[1].Params[5], 0);
}

TEST_F(ReplayRecordingTest, UnitChangesOneLinePerDifference) {
  units_struct old;
  old.actionValues = {{0, 3, QStringLiteral("x")}};
  struct Case {
    const char* what;
    // Each case changes a copy of the same old unit and lists the lines expected, in the order
    // they are written.
    std::function<void(units_struct&)> change;
    DynamicArray<QString> lines;
  };
  const Case cases[] = {
      {"identical", [](units_struct&) {}, {}},
      {"location and pool only", [](units_struct& u) { u.location = 4; u.pool = 2; u.moved = 1; }, {}},
      {"facing", [](units_struct& u) { u.facing = 90; }, {QStringLiteral("Facing changed to 90 degrees")}},
      {"id and type", [](units_struct& u) { u.id = QStringLiteral("7"); u.typeName = QStringLiteral("HQ"); },
       {QStringLiteral("ID changed to 7"), QStringLiteral("Type Name changed to HQ")}},
      {"set only", [](units_struct& u) { u.symbolSet = 1; }, {QStringLiteral("Symbol changed.")}},
      {"owner", [](units_struct& u) { u.owner = 1; }, {QStringLiteral("Player changed to Blue")}},
      {"owner out of range", [](units_struct& u) { u.owner = 2; }, {QStringLiteral("Player changed to None")}},
      {"height", [](units_struct& u) { u.height = 12; }, {QStringLiteral("Unit Elevation changed to 12")}},
      {"value text", [](units_struct& u) { u.actionValues[0].text = QStringLiteral("y"); },
       {QStringLiteral("Action Values were modified.")}},
      {"value added", [](units_struct& u) { u.actionValues.push_back({1, 0, QString()}); },
       {QStringLiteral("Action Values were modified.")}},
      {"flip and hidden set", [](units_struct& u) { u.flipTo = 3; u.hiddenSymbolSet = 1; },
       {QStringLiteral("Flip designation changed."), QStringLiteral("Hidden symbol changed.")}},
  };
  // Location, pool and the moved mark give no line. Owner 2 is just past the two players and reads
  // as None, while owner 1 gives the name Blue.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    units_struct changed = old;
    c.change(changed);
    // The leftover line must be gone afterwards, even when the units are identical: the function
    // replaces the list rather than adding to it.
    DynamicArray<QString> lines = {QStringLiteral("stale")};
    EXPECT_EQ(DescribeUnitChanges(changed, old, lines), int(c.lines.size()));
    EXPECT_EQ(lines, c.lines);
  }
}

TEST_F(ReplayRecordingTest, RestartingTheLogDropsTheUndoStepsAndWritesTheTurnStart) {
  GameVals.turn = 2;
  RecordDiceMessage(QStringLiteral("old turn"));
  // The step is taken in turn 2 with a message in the log, so bringing it back later would restore
  // both.
  PrepareGameUndo(100, QStringLiteral("Unit Movement"));
  ApplyGameUndo(1);
  // Without this check the later one, that the file is gone, could pass because it was never
  // written.
  ASSERT_TRUE(QFile::exists(GameUndoFile(0)));
  GameVals.turn = 3;
  RestartReplayLog();
  EXPECT_TRUE(ReplayLog.empty());
  EXPECT_TRUE(GameVals.undoList.empty()) << "no step brings the last turn's log back";
  EXPECT_FALSE(QFile::exists(GameUndoFile(0)));
  // With no steps left this must do nothing; a surviving step would set the turn back to 2.
  ApplyGameUndo(2);
  EXPECT_EQ(GameVals.turn, 3);
  // The file read back must hold turn 3 and an empty log, so it was written after the old entries
  // were dropped.
  ASSERT_TRUE(LoadGameFile(ReplayStartFile(), true, false, false));
  EXPECT_EQ(GameVals.turn, 3);
  EXPECT_TRUE(ReplayLog.empty());
}

}  // namespace
