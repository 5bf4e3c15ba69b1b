// Playing the replay log back: the text account of each entry kind, the changes made on the
// turn start's game, the game put back exactly afterwards (also after a run stopped midway),
// entries whose indices lie outside their lists, and pieces the player may not see.
#include "CardActions.h"
#include "Cards.h"
#include "Combat.h"
#include "GameAction.h"
#include "GameFile.h"
#include "GameStateBytes.h"
#include "GameStream.h"
#include "GameTurns.h"
#include "GameTestSupport.h"
#include "LocationLists.h"
#include "MapUndo.h"
#include "ReplayPlayback.h"
#include "ReplayRecording.h"
#include "UnitPlacement.h"

#include <QFile>
#include <climits>
#include <iterator>
#include <cstdio>

namespace {

replay_struct Entry(int type, int player = 0) {
  replay_struct e;
  e.EntryType = type;
  e.Player = player;
  return e;
}

class ReplayPlaybackTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    SetMapSize(10, 10);
    GameVals.gameLoaded = true;
    GameVals.turn = 1;
    Players.resize(2);
    Players[0].name = QStringLiteral("Anna");
    Players[1].name = QStringLiteral("Bert");
    GameVals.alliances = {{{1}}, {{0}}};
    for (int i = 0; i < 3; ++i) {
      units_struct u;
      u.id = QStringLiteral("U%1").arg(i);
      u.typeName = QStringLiteral("Infantry");
      u.owner = 0;
      Units.push_back(u);
    }
    units_struct card;
    card.kind = 2;
    card.id = QStringLiteral("C");
    Units.push_back(card);  // unit 3
    force_pool_struct reserves;
    reserves.name = QStringLiteral("Reserves");
    reserves.poolKind = UnitPoolKind;
    force_pool_struct deck;
    deck.name = QStringLiteral("Draw");
    deck.poolKind = CardDeckKind;
    force_pool_struct hand;
    hand.name = QStringLiteral("Mine");
    hand.poolKind = CardHandKind;
    GameVals.forcePools = {reserves, deck, hand};
    Units[0].location = 5;
    Units[1].location = 5;
    RebuildOnMapList();
    ASSERT_TRUE(WriteReplayStartFile());
  }

  // The account of a run over `log`, the game and undo steps compared before and after.
  QStringList Run(const DynamicArray<replay_struct>& log, std::function<bool()> stop = {}) {
    ReplayLog = log;
    const QByteArray before = WholeGameState();
    QStringList lines;
    replay_output_struct out;
    out.line = [&lines](const QString& text) { lines << text; };
    out.redraw = [this] { ++redraws; };
    out.stop = std::move(stop);
    EXPECT_TRUE(RunReplay(out));
    EXPECT_EQ(WholeGameState(), before) << "the run left the game changed";
    EXPECT_FALSE(GameVals.replayRunning);
    EXPECT_FALSE(ReplayRunActive());
    return lines;
  }
  // Only the entries' lines: the start and closing lines cut off.
  QStringList EntryLines(const DynamicArray<replay_struct>& log) {
    QStringList lines = Run(log);
    EXPECT_GE(lines.size(), 4);
    if (lines.size() < 4) return lines;
    EXPECT_EQ(lines.first(), QStringLiteral("$$ Game Start Point Restored"));
    EXPECT_EQ(lines.mid(lines.size() - 3), (QStringList{"", "End of game replay.", ""}));
    return lines.mid(1, lines.size() - 4);
  }
  // Every player plays with fog of war and without allies; Anna's U0 searches `range` hexes;
  // Bert's tank T2 stands on hex 55 and his scout S4 (unit 4) on `scoutHex`, both out of her
  // sight. The on-map list is the caller's to rebuild.
  void BertsTankAndScoutUnseenByAnna(int range, int scoutHex) {
    for (players_struct& player : Players) player.fogOfWar = 1;
    GameVals.alliances.assign(Players.size(), alliance_struct{});
    Units[0].searchRange = range;
    Units[2].owner = 1;
    Units[2].id = QStringLiteral("T2");
    Units[2].typeName = QStringLiteral("Tank");
    Units[2].location = 55;
    units_struct scout = Units[2];
    scout.id = QStringLiteral("S4");
    scout.typeName = QStringLiteral("Scout");
    scout.location = scoutHex;
    Units.push_back(scout);  // unit 4
    for (int unit : {0, 1}) Units[size_t(unit)].visibleTo.assign(Players.size(), 1);
    for (int unit : {2, 4}) {
      Units[size_t(unit)].visibleTo.assign(Players.size(), 1);
      Units[size_t(unit)].visibleTo[0] = 0;
    }
  }
  // The set-up played in the Game Play view from its own turn start, Bert's tank and scout out
  // of the sight of Anna's infantry (which searches one hex), with one entry of Anna's; it ends
  // with the known units made anew, and with a new log when `restartedAtTurnOne`.
  void EndTheSetUp(bool restartedAtTurnOne) {
    SetUp();
    GameVals.turn = 0;
    Units[1].location = -1;
    BertsTankAndScoutUnseenByAnna(1, 99);
    RebuildOnMapList();
    ASSERT_TRUE(WriteReplayStartFile());
    SetGamePlayViewOn(true);
    GameVals.loggedOnPlayer = 0;
    RecordDiceMessage(QStringLiteral("Ready"));
    AdvanceTurnSteps first;
    first.recomputeKnown = true;
    first.clearReplay = restartedAtTurnOne;
    AdvanceGameTurn(first);
    ASSERT_EQ(GameVals.turn, 1);
    ASSERT_EQ(Units[2].visibleTo, DynamicArray<int>({0, 1})) << "the tank is out of Anna's sight";
  }
  // How far back a log reaches.
  struct LogStart {
    const char* name;
    bool restartedAtTurnOne;  // else the turn start is the set-up's
  };
  static constexpr LogStart kLogStarts[] = {{"kept since the set-up", false},
                                            {"restarted at turn 1", true}};
  int redraws = 0;
};

TEST_F(ReplayPlaybackTest, EmptyLogWritesItsNoteAndTakesNoStep) {
  ReplayLog.clear();
  const QByteArray before = WholeGameState();
  QStringList lines;
  replay_output_struct out;
  out.line = [&lines](const QString& text) { lines << text; };
  EXPECT_TRUE(RunReplay(out));
  EXPECT_EQ(lines, (QStringList{"", "Game currently contains no replay informaion.", ""}));
  EXPECT_EQ(WholeGameState(), before);
}

TEST_F(ReplayPlaybackTest, DiceRollOfAnnaGivesTheWholeAccount) {
  replay_struct roll = Entry(ReplayDiceRoll);
  roll.Params[0] = 3;
  roll.Params[1] = 6;
  roll.Items = {2, 6, 1};
  EXPECT_EQ(Run({roll}), (QStringList{"$$ Game Start Point Restored", "",
                                      "Player Anna has rolled 3 6 sided dice.", "",
                                      "Results were: ", "2", "6", "1", "", "End of game replay.",
                                      ""}));
}

TEST_F(ReplayPlaybackTest, EntriesWithoutAHandlerWriteOneLineAndChangeNothing) {
  DynamicArray<replay_struct> log(4, Entry(ReplayFlipDefs));
  log.push_back(Entry(0x10049));
  log.push_back(Entry(12345));
  const QStringList lines = EntryLines(log);
  EXPECT_EQ(lines.mid(12), (QStringList{"Unknown replay type: 65609 Replay Entry: 4",
                                        "Unknown replay type: 12345 Replay Entry: 5"}));
}

// Anna draws both cards of the deck into her hand, face down, shuffles her hand and plays one
// of them: the replay tells the draw and moves the cards as it moved them, so that the shuffle
// and the play find them in her hand as they did in play.
TEST_F(ReplayPlaybackTest, ACardDrawReplaysAsDrawnAndTheEntriesOnItsCardsAfterIt) {
  static constexpr int deck = 1, hand = 2;
  Units.push_back(Units[3]);  // card 4
  for (int card : {3, 4}) {
    Units[size_t(card)].pool = deck;
    Units[size_t(card)].faceUp = 1;
  }
  GameVals.forcePools[deck].members = {3, 4};
  ASSERT_TRUE(WriteReplayStartFile());
  SetGamePlayViewOn(true);
  GameVals.loggedOnPlayer = 0;
  ASSERT_TRUE(MoveCardsToContainerAction({3, 4}, hand, CardsToBottom, CardsFaceDown));
  ASSERT_TRUE(ShuffleContainerAction(hand));
  ASSERT_TRUE(PlayCardsAction(7, {3}));
  SetGamePlayViewOn(false);
  ASSERT_EQ(ReplayLog.size(), 3u);
  ASSERT_EQ(ReplayLog[0].EntryType, ReplayMoveCardsToContainer);
  const DynamicArray<int> shuffled = ReplayLog[1].Items;
  const DynamicArray<replay_struct> log = ReplayLog;

  const std::function<void()> checks[] = {
      [] {
        EXPECT_TRUE(GameVals.forcePools[deck].members.empty());
        EXPECT_EQ(GameVals.forcePools[hand].members, (DynamicArray<int>{3, 4}));
        for (int card : {3, 4}) {
          EXPECT_EQ(Units[size_t(card)].pool, hand);
          EXPECT_EQ(Units[size_t(card)].faceUp, 0) << "drawn face down";
        }
      },
      [&shuffled] { EXPECT_EQ(GameVals.forcePools[hand].members, shuffled); },
      [] {
        EXPECT_EQ(GameVals.forcePools[hand].members, (DynamicArray<int>{4}));
        EXPECT_TRUE(GameVals.forcePools[deck].members.empty());
        EXPECT_EQ(LocationOf(3), 7);
        EXPECT_EQ(Units[4].pool, hand);
      },
  };
  size_t played = 0;
  QStringList lines;
  {
    const QStringList all = Run(log, [&] {
      if (played < std::size(checks)) checks[played]();
      ++played;
      return false;
    });
    lines = all.mid(1, all.size() - 4);
  }
  EXPECT_EQ(played, std::size(checks));
  EXPECT_EQ(lines, (QStringList{"", "Player Anna has moved card(s) to  hand Mine", "2 card(s) from  deck Draw",
                                "", "", "Player Anna has shuffled card  hand Mine", "", "",
                                "Player Anna places cards at loc 7...", "Card (?)", ""}));
}

// One entry each, on the turn start's game: the account it writes.
TEST_F(ReplayPlaybackTest, AccountOfEachEntryKind) {
  struct Case {
    const char* name;
    replay_struct entry;
    QStringList lines;
  };
  std::vector<Case> cases;
  {
    replay_struct e = Entry(ReplayMoveUnits, 1);
    e.Location = 12;
    e.Items = {0, 1};
    cases.push_back({"move", e, {"", "Player Bert moving units to loc 12...", "U0 Infantry",
                                 "U1 Infantry", ""}});
    e.EntryType = ReplayPlaceUnits;
    cases.push_back({"place", e, {"", "Player Bert adding units to loc 12...", "U0 Infantry",
                                  "U1 Infantry", ""}});
    e.EntryType = ReplayCombatMove;
    e.Value = 2;
    cases.push_back({"combat move", e, {"", "After Combat Action", "",
                                        "Moving defenders to loc 12...", "U0 Infantry",
                                        "U1 Infantry", ""}});
  }
  {
    // Told in words; the settings it carries change nothing.
    replay_struct e = Entry(ReplayPlayerSettings, 1);
    e.Params[0] = 0;
    e.Params[5] = 9;  // a search range
    e.Texts = {QStringLiteral("Anna"), QString(), QString()};
    cases.push_back({"player settings", e, {"", "Player Bert adjusted the player settings for Anna.", ""}});
  }
  {
    replay_struct e = Entry(ReplayDiceMessage);
    e.Text = QStringLiteral("Charge!");
    cases.push_back({"dice message", e, {"", "Player Anna adds: ", "Charge!"}});
  }
  {
    replay_struct e = Entry(ReplayCombatStart);
    e.ItemLists = {{0}, {1, 2}};
    cases.push_back({"combat start", e, {"", "Player Anna starting combat.", "", "Attackers:",
                                         "U0 Infantry", "", "Defenders:", "U1 Infantry",
                                         "U2 Infantry", ""}});
  }
  {
    replay_struct e = Entry(ReplayCombatRemove);
    e.Value = 1;
    e.Items = {1};
    cases.push_back({"combat remove", e, {"", "After Combat Action", "",
                                          "Attackers removed from game:", "U1 Infantry"}});
  }
  {
    replay_struct e = Entry(ReplayFlipUnits);
    e.Value = -1;
    e.Items = {2};
    cases.push_back({"flip outside combat", e, {"", "Units flipped:", "U2 Infantry"}});
    e.Value = 2;
    cases.push_back({"flip defenders", e, {"", "After Combat Action", "", "Defenders flipped:",
                                           "U2 Infantry"}});
  }
  {
    replay_struct e = Entry(ReplayEditUnit);
    e.Unit = 2;
    e.UnitCopy = Units[2];
    e.UnitCopy.facing = 90;
    cases.push_back({"edit unit", e, {"", "Player Anna adjusted unit U2 Infantry", "",
                                      "Facing changed to 90 degrees", ""}});
  }
  {
    replay_struct e = Entry(ReplayAddUnit);
    e.Unit = 4;
    e.Value = 2;
    e.UnitCopy.id = QStringLiteral("T1");
    e.UnitCopy.typeName = QStringLiteral("Tank");
    e.UnitCopy.kind = 4;
    cases.push_back({"add template", e, {"", "Player Anna added template unit T1 Tank", "", ""}});
    e.Value = 1;
    cases.push_back({"add unit", e, {"", "Player Anna added unit T1 Tank", "", ""}});
  }
  {
    replay_struct e = Entry(ReplayUpdateFromTemplate);
    e.Unit = 2;
    e.Items = {0};
    cases.push_back({"from template", e, {"",
                                          "Player Anna updated the following unit(s) from "
                                          "template unit U2 Infantry",
                                          "U0 Infantry", ""}});
  }
  {
    replay_struct e = Entry(ReplayDeleteUnit);
    e.Unit = 1;
    e.Value = 1;
    cases.push_back({"delete unit", e, {"", "Player Anna deleted unit U1 Infantry", "", ""}});
    e.Value = 2;
    cases.push_back({"delete template", e, {"", "Player Anna deleted template U1 Infantry", "",
                                            ""}});
  }
  cases.push_back({"flip defs", Entry(ReplayFlipDefs),
                   {"", "Player Anna has adjusted unit flip to settings.", ""}});
  {
    replay_struct e = Entry(ReplayShuffle);
    e.Params[0] = 1;
    e.Items = {3};
    cases.push_back({"shuffle deck", e, {"", "Player Anna has shuffled card  deck Draw", ""}});
    e.Params[0] = 2;
    cases.push_back({"shuffle hand", e, {"", "Player Anna has shuffled card  hand Mine", ""}});
    e.EntryType = ReplayReorderContainer;
    e.Params[0] = 1;
    cases.push_back({"reorder", e, {"", "Player Anna has reordered  deck Draw", ""}});
  }
  {
    replay_struct e = Entry(ReplayFlipCards);
    e.Params[0] = -1;
    e.Items = {3};
    cases.push_back({"flip cards table", e, {"", "Player Anna has flipped card(s) on the table.",
                                             ""}});
    e.Params[0] = 2;
    cases.push_back({"flip cards hand", e, {"", "Player Anna has flipped card(s) in  hand Mine",
                                            ""}});
  }
  {
    replay_struct e = Entry(ReplayPlayCards);
    e.Location = 7;
    e.Items = {3};
    cases.push_back({"play cards", e, {"", "Player Anna places cards at loc 7...", "Card (?)",
                                       ""}});
  }
  {
    replay_struct e = Entry(ReplayDealCards);
    e.Params[0] = 1;
    e.Items = {2};
    e.ItemLists = {{3}};
    cases.push_back({"deal", e, {"", "Player Anna has dealt: ", "", "1 card(s) to Mine", ""}});
  }
  {
    replay_struct e = Entry(ReplayEditContainer);
    e.Params[0] = 2;
    e.Params[1] = CardHandKind;
    e.Params[2] = 1;
    e.Text = QStringLiteral("Hers");
    e.Flags = {0, 1, 0};
    cases.push_back({"edit hand", e, {"Player Anna edited card  hand Hers properties.", ""}});
    e.Flags = {0, 0, 0, 1};
    e.Params[0] = 1;
    e.Params[1] = CardDeckKind;
    cases.push_back({"deck contents", e, {"Player Anna adjusted the contents of deck Draw", ""}});
    e.Flags = {1, 0, 0};
    e.Params[0] = 3;
    cases.push_back({"deck created", e, {"Player Anna created card  deck ", ""}});
  }
  {
    replay_struct e = Entry(ReplayPoolChanges);
    e.Params[0] = 0;
    e.Params[1] = -1;
    e.Text = QStringLiteral("Guard");
    e.Flags = DynamicArray<int>(10, 0);
    e.Flags[PoolFlagName] = 1;
    cases.push_back({"pool rename", e, {"Player Anna force pool modification(s):", "",
                                        "Renamed force pool from Reservesto Guard", ""}});
    e.Flags = DynamicArray<int>(10, 0);
    e.Flags[PoolFlagUnitsIn] = 1;
    e.Items = {2};
    cases.push_back({"units to pool", e, {"Player Anna force pool modification(s):",
                                          "Moved 1 units(s) to the Reserves force pool.", "",
                                          "U2 Infantry", ""}});
    e.Flags = DynamicArray<int>(10, 0);
    e.Flags[PoolFlagOwner] = 1;
    e.Flags[PoolFlagIcon] = 1;
    e.Params[2] = 1;
    e.Texts = {QStringLiteral("flag.bmp")};
    cases.push_back({"owner and icon", e, {"Player Anna force pool modification(s):", "",
                                           "Changed force pool player control from Reservesto Bert",
                                           "", "Changed the icon for force pool Reserves", ""}});
  }
  {
    replay_struct e = Entry(ReplayAlliances);
    e.Params[0] = 1;
    cases.push_back({"alliances removed", e, {"", "Player Anna adjusted the alliances for Bert.",
                                              "All alliances were removed.", ""}});
    e.Items = {0};
    cases.push_back({"alliances", e, {"", "Player Anna adjusted the alliances for Bert.", "Anna",
                                      ""}});
  }
  cases.push_back({"visitor", Entry(ReplayFlipDefs, -1),
                   {"", "Player - has adjusted unit flip to settings.", ""}});
  for (const Case& c : cases) EXPECT_EQ(EntryLines({c.entry}), c.lines) << c.name;
}

// The entries are applied one after the other on the turn start's game; what the state is after
// each entry, seen from inside the run.
TEST_F(ReplayPlaybackTest, EntriesChangeTheTurnStartGameInOrder) {
  // The game has moved on since the turn start: the run must not start from here.
  Units[0].location = 9;
  Units[2].location = 3;
  RebuildOnMapList();
  GameVals.forcePools[0].name = QStringLiteral("Renamed later");
  PrepareGameUndo(100, QStringLiteral("Unit Movement"));
  ApplyGameUndo(1);

  replay_struct move = Entry(ReplayMoveUnits);
  move.Location = 40;
  move.Items = {0};
  replay_struct add = Entry(ReplayAddUnit);
  add.Unit = 4;
  add.Value = 1;
  add.UnitCopy.id = QStringLiteral("New");
  add.UnitCopy.location = 41;
  replay_struct rename = Entry(ReplayPoolChanges);
  rename.Params[0] = 0;
  rename.Flags = DynamicArray<int>(10, 0);
  rename.Flags[PoolFlagName] = 1;
  rename.Text = QStringLiteral("Guard");
  replay_struct allies = Entry(ReplayAlliances);
  allies.Params[0] = 0;
  replay_struct remove = Entry(ReplayCombatRemove);
  remove.Value = 2;
  remove.Items = {1};
  replay_struct flip = Entry(ReplayFlipCards);
  flip.Params[0] = -1;
  flip.Items = {3};
  replay_struct shuffle = Entry(ReplayShuffle);
  shuffle.Params[0] = 1;
  shuffle.Items = {3};

  std::vector<std::function<void()>> checks = {
      [] {
        EXPECT_EQ(LocationOf(0), 40);
        EXPECT_EQ(LocationOf(2), -1) << "unit 2 lies where the turn started";
        EXPECT_EQ(GameVals.forcePools[0].name, QStringLiteral("Reserves"));
        DynamicArray<int> at40;
        UnitsAtLocationOfKind(40, 0, at40);
        EXPECT_EQ(at40, (DynamicArray<int>{0}));
      },
      [] {
        ASSERT_EQ(Units.size(), 5u);
        EXPECT_EQ(Units[4].id, QStringLiteral("New"));
        EXPECT_EQ(LocationOf(4), 41);
      },
      [] { EXPECT_EQ(GameVals.forcePools[0].name, QStringLiteral("Guard")); },
      [] { EXPECT_TRUE(GameVals.alliances[0].allies.empty()); },
      [] { EXPECT_EQ(LocationOf(1), -1); },
      [] { EXPECT_EQ(Units[3].faceUp, 1); },
      [] { EXPECT_EQ(GameVals.forcePools[1].members, (DynamicArray<int>{3})); },
  };
  size_t played = 0;
  SetGamePlayViewOn(true);  // recording would be on, were no replay running
  Run({move, add, rename, allies, remove, flip, shuffle}, [&] {
    EXPECT_TRUE(GameVals.replayRunning);
    if (played < checks.size()) checks[played]();
    ++played;
    return false;
  });
  SetGamePlayViewOn(false);
  EXPECT_EQ(played, checks.size());
  EXPECT_EQ(GameVals.undoList.size(), 1u) << "the Replay step is gone again";
  EXPECT_EQ(LocationOf(0), 9);
  EXPECT_GT(redraws, 0);
}

TEST_F(ReplayPlaybackTest, StopMidwayRestoresTheGameAndSkipsTheRest) {
  Units[0].location = 9;
  RebuildOnMapList();
  replay_struct move = Entry(ReplayMoveUnits);
  move.Location = 40;
  move.Items = {0};
  replay_struct roll = Entry(ReplayDiceRoll);
  roll.Params[0] = 1;
  roll.Params[1] = 6;
  roll.Items = {4};
  int asked = 0;
  const QStringList lines = Run({move, roll}, [&asked] { return ++asked == 1; });
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(lines.contains(QStringLiteral("Results were: ")));
  EXPECT_EQ(lines.mid(lines.size() - 3), (QStringList{"", "End of game replay.", ""}));
  EXPECT_EQ(LocationOf(0), 9);
}

// A stop asked for while one long entry is written takes effect there, not after its last line.
TEST_F(ReplayPlaybackTest, StopActsWithinALongEntry) {
  replay_struct roll = Entry(ReplayDiceRoll);
  roll.Params[0] = 100000;
  roll.Params[1] = 6;
  roll.Items.assign(100000, 3);
  replay_struct move = Entry(ReplayMoveUnits);
  move.Location = 40;
  move.Items = {0};
  int lines = 0;
  int asked = 0;
  replay_output_struct out;
  out.line = [&lines](const QString&) { ++lines; };
  out.interrupt = [&lines, &asked] {
    ++asked;
    return lines >= 10;
  };
  ReplayLog = {roll, move};
  const QByteArray before = WholeGameState();
  ASSERT_TRUE(RunReplay(out));
  EXPECT_LT(lines, 20) << "the dice kept being written after the stop";
  EXPECT_LT(asked, 20) << "a stop, once given, holds";
  EXPECT_EQ(WholeGameState(), before);
}

// Without the snapshot that puts the game back the run does not start, and says why.
TEST_F(ReplayPlaybackTest, NoRunWithoutItsSnapshot) {
  replay_struct move = Entry(ReplayMoveUnits);
  move.Location = 40;
  move.Items = {0};
  ReplayLog = {move};
  const QByteArray before = WholeGameState();
  QStringList lines;
  replay_output_struct out;
  out.line = [&lines](const QString& text) { lines << text; };
  dialogs.expectSystemBox();
  {
    FileSizeLimit full(16);
    EXPECT_FALSE(RunReplay(out));
  }
  EXPECT_TRUE(lines.isEmpty());
  EXPECT_EQ(WholeGameState(), before);
  EXPECT_TRUE(GameVals.undoList.empty());
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_TRUE(dialogs.asked()[0].text.startsWith(QStringLiteral("The replay cannot run")));
  EXPECT_FALSE(ReplayRunActive());
}

TEST_F(ReplayPlaybackTest, MissingTurnStartPlaysOnAnEmptiedGameAndRestores) {
  ASSERT_TRUE(QFile::remove(ReplayStartFile()));
  replay_struct move = Entry(ReplayMoveUnits);
  move.Location = 40;
  move.Items = {0};
  size_t unitsSeen = 99;
  const QStringList lines = Run({move}, [&unitsSeen] {
    unitsSeen = Units.size();
    return false;
  });
  EXPECT_EQ(unitsSeen, 0u);
  EXPECT_EQ(lines, (QStringList{"$$ Game Start Point Restored", "", "End of game replay.", ""}));
  EXPECT_EQ(Units.size(), 4u);
}

// A game holding more units than an entry may otherwise make replays its own additions: the
// bound is the game's size before the run.
TEST_F(ReplayPlaybackTest, AGameOfManyUnitsReplaysTheUnitsItsEntriesAdded) {
  constexpr int last = 131072 + 5;
  Units.resize(size_t(last) + 1);
  units_struct& added = Units[size_t(last)];
  added.kind = 1;
  added.id = QStringLiteral("Late");
  replay_struct add = Entry(ReplayAddUnit);
  add.Unit = last;
  add.Value = 1;
  add.UnitCopy = added;
  QString seen;
  Run({add}, [&seen] {
    if (Units.size() > size_t(last)) seen = Units[size_t(last)].id;
    return false;
  });
  EXPECT_EQ(seen, QStringLiteral("Late")) << "the run stopped short of the game's own unit";
}

TEST_F(ReplayPlaybackTest, SecondStartDuringARunIsRefused) {
  ReplayLog = {Entry(ReplayFlipDefs)};
  bool secondStarted = true;
  replay_output_struct out;
  out.line = [&secondStarted](const QString& text) {
    if (text.startsWith(QStringLiteral("Player"))) secondStarted = RunReplay({});
  };
  ASSERT_TRUE(RunReplay(out));
  EXPECT_FALSE(secondStarted);
  EXPECT_TRUE(GameVals.undoList.empty());
}

// Indices in entries come from files: outside their lists they are refused without a crash, a
// huge growth or a change to anything they do not name.
TEST_F(ReplayPlaybackTest, IndicesOutsideTheirListsAreRefused) {
  DynamicArray<replay_struct> log;
  const int wild[] = {-1, -7, 4, 999, INT_MAX, INT_MIN};
  for (int w : wild) {
    replay_struct e;
    e.Player = w;
    e.Location = w;
    e.Unit = w;
    e.Value = w;
    e.Params.fill(w);
    e.Items = {w, 0, w};
    e.ItemLists = {{w}, {w}};
    e.Flags = DynamicArray<int>(10, 1);
    e.UnitCopy.location = w;
    e.UnitCopy.pool = w;
    for (int type : {ReplayMoveUnits, ReplayDiceRoll, ReplayCombatStart, ReplayCombatRemove,
                     ReplayFlipUnits, ReplayCombatMove, ReplayPlaceUnits, ReplayEditUnit,
                     ReplayAddUnit, ReplayUpdateFromTemplate, ReplayDeleteUnit, ReplayMoveCards,
                     ReplayPickUpCards, ReplayShuffle, ReplayFlipCards, ReplayPlayCards,
                     ReplayReorderContainer, ReplayDealCards, ReplayEditContainer,
                     ReplayPoolChanges, ReplayAlliances}) {
      e.EntryType = type;
      log.push_back(e);
    }
    // Lists shorter than the handlers read.
    e.ItemLists.clear();
    e.Flags.clear();
    e.Texts.clear();
    for (int type : {ReplayCombatStart, ReplayDealCards, ReplayEditContainer, ReplayPoolChanges}) {
      e.EntryType = type;
      log.push_back(e);
    }
  }
  size_t most = 0;
  Run(log, [&most] {
    most = std::max(most, Units.size());
    for (const units_struct& u : Units)
      EXPECT_TRUE(u.location == -1 || (u.location >= 0 && u.location < MapData.HexCount));
    return false;
  });
  EXPECT_LE(most, 1000u) << "an added unit's index grew the list to " << most;
  EXPECT_EQ(GameVals.alliances.size(), 2u);
}

// Pieces the player at the screen may not see are not named; their moves are still made.
TEST_F(ReplayPlaybackTest, AccountLeavesOutPiecesThePlayerMayNotSee) {
  // The set-up turn: moves spot nothing, so the piece stays out of Anna's sight throughout.
  GameVals.turn = 0;
  Units[2].owner = 1;
  Units[2].visibleTo = {0, 1};  // hidden from Anna
  Units[2].id = QStringLiteral("Secret");
  ASSERT_TRUE(WriteReplayStartFile());
  GameVals.loggedOnPlayer = 0;
  replay_struct hiddenMove = Entry(ReplayMoveUnits, 1);
  hiddenMove.Location = 33;
  hiddenMove.Items = {2};
  replay_struct mixed = hiddenMove;
  mixed.Items = {0, 2};
  replay_struct edit = Entry(ReplayEditUnit, 1);
  edit.Unit = 2;
  edit.UnitCopy = Units[2];
  edit.UnitCopy.facing = 60;
  replay_struct combat = Entry(ReplayCombatStart, 1);
  combat.ItemLists = {{2}, {0}};
  int hiddenAt = -2;
  int entry = 0;
  const QStringList lines = Run({hiddenMove, mixed, edit, combat}, [&] {
    if (entry++ == 0) hiddenAt = LocationOf(2);
    return false;
  });
  EXPECT_EQ(hiddenAt, 33) << "the hidden piece's move is made all the same";
  EXPECT_FALSE(lines.join('\n').contains(QStringLiteral("Secret"))) << lines.join('\n').toStdString();
  EXPECT_EQ(lines.mid(1, 5), (QStringList{"", "Player Bert moving units to loc 33...",
                                          "U0 Infantry", "", ""}));
  EXPECT_TRUE(lines.contains(QStringLiteral("Defenders:")));

  // A game master sees it all.
  Players[0].gameMaster = 1;
  Units[2].visibleTo = {1, 1};
  ASSERT_TRUE(WriteReplayStartFile());
  EXPECT_TRUE(Run({hiddenMove}).contains(QStringLiteral("Secret Infantry")));
}

// A piece that a move brought into sight in play is in sight at the same point of the replay: the
// replayed moves spot as the moves in play did, so the combat that followed names its defender.
TEST_F(ReplayPlaybackTest, PiecesAMoveSpottedInPlayAreNamedInTheReplay) {
  for (players_struct& player : Players) player.fogOfWar = 1;
  GameVals.alliances = {{}, {}};
  Units[0].searchRange = 1;
  Units[2].owner = 1;
  Units[2].location = 55;
  Units[2].visibleTo = {0, 1};  // out of Anna's sight at the turn start
  RebuildOnMapList();
  ASSERT_TRUE(WriteReplayStartFile());
  GameVals.loggedOnPlayer = 0;
  SetGamePlayViewOn(true);
  MoveUnitsWithUndo(54, {0}, MoveUnitsMode, [] { RecordUnitsMoved({0}, 54); });
  ASSERT_EQ(Units[2].visibleTo, DynamicArray<int>({1, 1})) << "the move spotted Bert's piece";
  RecordCombatStart({0}, {2});
  SetGamePlayViewOn(false);
  const DynamicArray<replay_struct> log = ReplayLog;
  const QStringList lines = Run(log);
  const qsizetype defenders = lines.indexOf(QStringLiteral("Defenders:"));
  ASSERT_GE(defenders, 0) << lines.join('\n').toStdString();
  EXPECT_EQ(lines.value(defenders + 1), QStringLiteral("U2 Infantry")) << lines.join('\n').toStdString();
}

}  // namespace

namespace {
// A move is told to the player at the screen who sees its piece before it or after it: Bert's
// tank driving from out of Anna's sight into it is told to her, and so is the attack it then
// makes; a move that stays out of her sight throughout is not; the game master is told all.
TEST_F(ReplayPlaybackTest, AMoveIsToldWhenItsPieceIsSeenBeforeOrAfterIt) {
  Players.push_back({});
  Players[2].name = QStringLiteral("Master");
  Players[2].gameMaster = 1;
  // Anna's piece at hex 5 sees hexes 3 to 7 of its row.
  BertsTankAndScoutUnseenByAnna(2, 88);
  RebuildOnMapList();
  ASSERT_TRUE(WriteReplayStartFile());

  replay_struct staysAway = Entry(ReplayMoveUnits, 1);
  staysAway.Location = 99;
  staysAway.Items = {4};
  replay_struct attack = Entry(ReplayCombatStart, 1);
  attack.ItemLists = {{2}, {0}};

  // The tank arrives by a move, a placement or an advance after a combat.
  struct Arrival {
    int type;
    const char* told;  // the account's lines, joined by '|'
  } const arrivals[] = {
      {ReplayMoveUnits, "|Player Bert moving units to loc 7...|T2 Tank|"},
      {ReplayPlaceUnits, "|Player Bert adding units to loc 7...|T2 Tank|"},
      {ReplayCombatMove, "|After Combat Action||Moving attackers to loc 7...|T2 Tank|"},
  };
  struct Viewer {
    int player;
    bool toldTheStayingAway;
  } const viewers[] = {{0, false}, {2, true}};
  for (const Arrival& a : arrivals) {
    replay_struct arrives = Entry(a.type, 1);
    arrives.Location = 7;
    arrives.Items = {2};
    arrives.Value = 1;
    const DynamicArray<replay_struct> log = {arrives, staysAway, attack};
    const QString told = QString::fromLatin1(a.told);
    for (const Viewer& v : viewers) {
      SCOPED_TRACE(Players[size_t(v.player)].name.toStdString() + " " + a.told);
      GameVals.loggedOnPlayer = v.player;
      const QStringList lines = EntryLines(log);
      const QString text = lines.join('\n');
      EXPECT_EQ(lines.mid(0, int(told.count(QLatin1Char('|'))) + 1).join('|'), told) << text.toStdString();
      EXPECT_EQ(text.contains(QStringLiteral("Player Bert moving units to loc 99...\nS4 Scout")),
                v.toldTheStayingAway)
          << text.toStdString();
      EXPECT_TRUE(text.contains(QStringLiteral("Attackers:\nT2 Tank\n\nDefenders:\nU0 Infantry")))
          << text.toStdString();
    }
  }
}
// Anna's own attack is told to her whole however far back the log reaches: kept since the
// set-up (whose moves spot nothing) or restarted when the first turn began. Her piece drives up
// to Bert's tank in turn 1 and spots it, she attacks it and removes it from the game, and the
// turn ends; her account names the tank as defender and as removed. Bert's scout, which never
// came into her sight, is named nowhere, though Bert moved it in her turn's log.
TEST_F(ReplayPlaybackTest, TheViewersOwnCombatIsToldWholeWhicheverTurnTheLogStartsIn) {
  for (const LogStart& start : kLogStarts) {
    SCOPED_TRACE(start.name);
    EndTheSetUp(start.restartedAtTurnOne);

    GameVals.loggedOnPlayer = 1;
    MoveUnitsWithUndo(98, {4}, MoveUnitsMode, [] { RecordUnitsMoved({4}, 98); });
    GameVals.loggedOnPlayer = 0;
    MoveUnitsWithUndo(45, {0}, MoveUnitsMode, [] { RecordUnitsMoved({0}, 45); });
    ASSERT_EQ(Units[2].visibleTo, DynamicArray<int>({1, 1})) << "the move spotted the tank";
    ASSERT_EQ(Units[4].visibleTo, DynamicArray<int>({0, 1}));
    GameVals.attackers = {0};
    GameVals.defenders = {2};
    ASSERT_TRUE(EnterCombat());
    GameVals.panelSelection = {2};
    ASSERT_TRUE(RemoveCombatPick(DefenderSide, -1, -1));
    ASSERT_EQ(LocationOf(2), -1);
    AdvanceGameTurn(AdvanceTurnSteps{});
    SetGamePlayViewOn(false);
    ASSERT_EQ(GameVals.turn, 2);
    ASSERT_FALSE(ReplayLog.empty());

    const DynamicArray<replay_struct> log = ReplayLog;
    const QString text = Run(log).join('\n');
    EXPECT_TRUE(text.contains(QStringLiteral("Player Anna moving units to loc 45...\nU0 Infantry")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Attackers:\nU0 Infantry\n\nDefenders:\nT2 Tank")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Defenders removed from game:\nT2 Tank")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("S4"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Player Bert"))) << text.toStdString();
  }
}

// What Anna saw Bert do after the set-up is told to her whole however far back the log reaches:
// his tank drives up to her piece in turn 1, where she spots it, and attacks it. The replay ends
// the set-up where the game ended it, so the replayed drive spots the tank as the drive in play
// did. His scout, which stays out of her sight, is named nowhere.
TEST_F(ReplayPlaybackTest, WhatTheViewerSawTheOtherSideDoIsToldWholeWhicheverTurnTheLogStartsIn) {
  for (const LogStart& start : kLogStarts) {
    SCOPED_TRACE(start.name);
    EndTheSetUp(start.restartedAtTurnOne);

    GameVals.loggedOnPlayer = 1;
    MoveUnitsWithUndo(15, {2}, MoveUnitsMode, [] { RecordUnitsMoved({2}, 15); });
    ASSERT_EQ(Units[2].visibleTo, DynamicArray<int>({1, 1})) << "Anna's piece spotted the tank";
    MoveUnitsWithUndo(98, {4}, MoveUnitsMode, [] { RecordUnitsMoved({4}, 98); });
    ASSERT_EQ(Units[4].visibleTo, DynamicArray<int>({0, 1}));
    RecordCombatStart({2}, {0});
    AdvanceGameTurn(AdvanceTurnSteps{});
    SetGamePlayViewOn(false);
    GameVals.loggedOnPlayer = 0;

    const DynamicArray<replay_struct> log = ReplayLog;
    const QString text = Run(log).join('\n');
    EXPECT_TRUE(text.contains(QStringLiteral("Player Bert moving units to loc 15...\nT2 Tank")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Attackers:\nT2 Tank\n\nDefenders:\nU0 Infantry")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("S4"))) << text.toStdString();
    // Each turn's end the log holds is told, with what it did.
    EXPECT_EQ(text.contains(QStringLiteral("\nPlayer Anna used Advance Turn.\nCurrent Turn: 1 \n"
                                           "Initalize Known/Unknown Units\n"
                                           "Clear Move Flag (All Pieces)\n"
                                           "Clear Combat Flags (Attack/Defend)\n")),
              !start.restartedAtTurnOne)
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nPlayer Bert used Advance Turn.\nCurrent Turn: 2 \n"
                                             "Clear Move Flag (All Pieces)\n")))
        << text.toStdString();
  }
}

// A piece Anna spotted in turn 1 and stopped knowing of when turn 2 began is not named when it
// moves in turn 2, out of her sight, whether the log goes on across the turn's end or was
// restarted there; without the known units made anew she still knows of it, in play as in the
// replay.
TEST_F(ReplayPlaybackTest, APieceTheViewerStoppedKnowingOfAtTheTurnsEndIsNotNamedAfterIt) {
  struct Case {
    const char* name;
    bool recompute;
    bool clearReplay;
    bool named;
  } const cases[] = {
      {"known units anew, the log kept", true, false, false},
      {"known units anew, the log restarted", true, true, false},
      {"known units kept, the log kept", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Units[1].location = -1;
    BertsTankAndScoutUnseenByAnna(1, 99);
    RebuildOnMapList();
    ASSERT_TRUE(WriteReplayStartFile());
    SetGamePlayViewOn(true);
    GameVals.loggedOnPlayer = 1;
    MoveUnitsWithUndo(15, {2}, MoveUnitsMode, [] { RecordUnitsMoved({2}, 15); });
    MoveUnitsWithUndo(75, {2}, MoveUnitsMode, [] { RecordUnitsMoved({2}, 75); });
    ASSERT_EQ(Units[2].visibleTo, DynamicArray<int>({1, 1})) << "spotted on its way";
    AdvanceTurnSteps steps;
    steps.recomputeKnown = c.recompute;
    steps.clearReplay = c.clearReplay;
    AdvanceGameTurn(steps);
    ASSERT_EQ(Units[2].visibleTo[0], c.named ? 1 : 0);
    MoveUnitsWithUndo(85, {2}, MoveUnitsMode, [] { RecordUnitsMoved({2}, 85); });
    SetGamePlayViewOn(false);
    GameVals.loggedOnPlayer = 0;

    const DynamicArray<replay_struct> log = ReplayLog;
    const QString text = Run(log).join('\n');
    EXPECT_EQ(text.contains(QStringLiteral("Player Bert moving units to loc 85...")), c.named)
        << text.toStdString();
  }
}
}  // namespace
