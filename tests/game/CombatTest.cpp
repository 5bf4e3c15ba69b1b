// A combat's model: the highlight colours of its locations, the sums of its sides, the picker's
// offer, entering combat, and the after-combat flips, removals and moves with their undo steps
// and replay entries.
#include "Combat.h"
#include "GameAction.h"
#include "GameTestSupport.h"
#include "LocationLists.h"
#include "ReplayRecording.h"

namespace {

// The fixture sets up a small fight between Anna, player 1, who is logged on, and Bert, player 2.
// The tests name units and pools by fixed indices, so adding one in the middle of the setup would
// change what they mean. Sides fills both sides only, while Fight also enters the combat, which
// flips and removals need.
class CombatTest : public GameTest {
 protected:
  // Some tests call this again for each of their cases. Units and ActionValues are appended to, so
  // the fixed indices hold only if the base SetUp leaves them empty.
  void SetUp() override {
    GameTest::SetUp();
    SetMapSize(10, 10);
    GameVals.gameLoaded = true;
    GameVals.turn = 1;
    GameVals.loggedOnPlayer = 1;
    // Players and alliances are indexed by player number, so three entries are needed to reach
    // player 2.
    Players.resize(3);
    GameVals.alliances.resize(3);
    // Values: Attack (numeric), Defend (numeric), Morale (text).
    for (const char* name : {"Attack", "Defend"}) {
      action_vals_struct value;
      value.name = QString::fromLatin1(name);
      value.valueType = 1;
      ActionValues.push_back(value);
    }
    // The two numeric values start with different settings, so the change to 'B' for both can be
    // seen after the sums are built.
    ActionValues[0].combatDisplay = 'A';
    ActionValues[1].combatDisplay = 'D';
    action_vals_struct morale;
    morale.name = QStringLiteral("Morale");
    morale.valueType = 2;
    morale.combatDisplay = 'X';
    ActionValues.push_back(morale);
    // 0, 1 Anna's on hex 11; 2 Anna's on hex 12; 3 Bert's on hex 21; 4 a card on hex 21;
    // 5 the template unit 0 flips to.
    const int locations[] = {11, 11, 12, 21, 21, -1};
    for (int i = 0; i < 6; ++i) {
      units_struct unit;
      unit.id = QStringLiteral("U%1").arg(i);
      unit.owner = i < 3 ? 1 : 2;
      unit.location = locations[i];
      // Unit i has Attack 3 + i and Defend 10 * i. Unit 3 thus has 6 and 30, and unit 0 has a
      // Defend of 0, which serves the case of a sum that is left out.
      unit.actionValues = {{0, 3 + i, {}}, {1, 10 * i, {}}};
      Units.push_back(unit);
    }
    Units[4].kind = 2;
    Units[4].faceUp = 1;
    Units[5].kind = 4;
    Units[5].symbol = 7;
    Units[0].flipTo = 5;
    // The units on the map are listed before the lists per location are rebuilt. Unit 5 is left
    // out because it is only a template and has location -1.
    MapUnitIndex.onMap = {0, 1, 2, 3, 4};
    RebuildLocationLists(-1, false);
    // Pools: 0 Anna's pool, 1 everyone's pool, 2 a deck holding one card already.
    auto pool = [](int kind, int owner) {
      force_pool_struct p;
      p.poolKind = kind;
      p.poolOwner = owner;
      return p;
    };
    GameVals.forcePools = {pool(1, 1), pool(1, AllPlayersOwner), pool('D', AllPlayersOwner)};
    // With a card already in the deck, a removed card can be seen to go beneath it, as 6, 4.
    units_struct inDeck;
    inDeck.kind = 2;
    inDeck.pool = 2;
    Units.push_back(inDeck);  // unit 6
    GameVals.forcePools[2].members = {6};
    SetGamePlayViewOn(true);
  }
  void TearDown() override {
    SetGamePlayViewOn(false);
    GameTest::TearDown();
  }
  // The attackers go through ResetCombatSides, which drops units the player cannot see. The
  // defenders are written directly and are not filtered.
  void Sides(DynamicArray<int> attackers, DynamicArray<int> defenders) {
    ResetCombatSides(attackers);
    GameVals.defenders = defenders;
  }
  // The sides, and the combat entered: its after-combat actions may act. Its entry is the first
  // undo step and the first replay entry.
  void Fight(DynamicArray<int> attackers, DynamicArray<int> defenders) {
    Sides(std::move(attackers), std::move(defenders));
    // A failed ASSERT leaves only this helper, not the test that called it, so the test would go
    // on without an entered combat.
    ASSERT_TRUE(EnterCombat());
  }
  const replay_struct& LastEntry() const { return ReplayLog.back(); }
};

TEST_F(CombatTest, LocationsTakeGreensThenRedsAndTheMarkedHexesFollowThem) {
  // Units 0 and 1 share hex 11, so it is listed once, at the place of the first. The second
  // attackers' location gets a darker green, 225 - 30 = 195, and the reds start again at 225 for
  // the defenders.
  Sides({0, 2, 1}, {3});
  combat_hex_colours_struct colours;
  BuildCombatHexColours(colours);
  EXPECT_EQ(colours.locations, (DynamicArray<int>{11, 12, 21}));
  EXPECT_EQ(colours.colours, (DynamicArray<int>{MakeColor(0, 225, 0), MakeColor(0, 195, 0),
                                                 MakeColor(225, 0, 0)}));
  MarkCombatHexes(colours);
  EXPECT_EQ(MapData.MarkedHexes, (DynamicArray<int>{11, 12, 21}));
  EXPECT_EQ(MapData.MarkedHexColours, colours.colours);
  // Hex 50 has no part in the combat, so it gets back the colour that was passed in.
  EXPECT_EQ(CombatHexColour(colours, 50, 0x008000), 0x008000);

  // A defender on an attackers' location keeps the attackers' colour.
  Sides({0}, {1, 3});
  BuildCombatHexColours(colours);
  EXPECT_EQ(colours.locations, (DynamicArray<int>{11, 21}));
  EXPECT_EQ(colours.colours, (DynamicArray<int>{MakeColor(0, 225, 0), MakeColor(225, 0, 0)}));
}

TEST_F(CombatTest, StatsSumEachSidesShownValuesAndShowEveryNumericValueForBothAfterward) {
  struct Case {
    const char* what;
    DynamicArray<int> attackers, defenders;
    // Four lines are expected: a heading and a line of sums for each side. Each sum ends with a
    // blank, the second heading does too, and a side without units has an empty line.
    QStringList lines;
  };
  // Attack 3 + 4; Defend 0 + 10 for the attackers (numeric values show for both sides).
  const Case cases[] = {
      {"two attackers, no defender", {0, 1}, {}, {"Attackers", "Attack: 7 Defend: 10 ", "Defenders ", ""}},
      {"sums of 0 are left out", {0}, {3}, {"Attackers", "Attack: 3 ", "Defenders ", "Attack: 6 Defend: 30 "}},
      {"empty sides", {}, {}, {"Attackers", "", "Defenders ", ""}},
  };
  for (const Case& c : cases) {
    Sides(c.attackers, c.defenders);
    EXPECT_EQ(CombatStatsLines(), c.lines) << c.what;
  }
  // Building the lines has a side effect: the numeric values, which began as 'A' and 'D', are now
  // set to show for both sides.
  EXPECT_EQ(ActionValues[0].combatDisplay, 'B');
  EXPECT_EQ(ActionValues[2].combatDisplay, 'X') << "a text value is not summed";
}

TEST_F(CombatTest, ThePickerOffersOnlyVisibleUnitsAndGreysTheOtherSide) {
  Players[2].fogOfWar = 1;
  // The entries are indexed by player, so the 0 in the middle hides the piece from player 1, Anna.
  // The fog set for Bert above belongs to the same setup.
  Units[3].visibleTo = {1, 0, 1};  // Bert's piece is hidden from Anna
  Sides({}, {});
  DynamicArray<int> units, states;
  OfferCombatUnitsAt(DefenderSide, 21, units, states);
  EXPECT_EQ(units, DynamicArray<int>{4}) << "the hidden piece is not offered";
  // Offering already puts the units on the side: unit 4 is a defender without any further click.
  EXPECT_EQ(GameVals.defenders, DynamicArray<int>{4});

  Sides({0}, {});
  OfferCombatUnitsAt(DefenderSide, 11, units, states);
  EXPECT_EQ(units, (DynamicArray<int>{0, 1}));
  // A state of -1 marks a unit of the other side that cannot be picked, 1 one that is on this
  // side, and 0 one that is offered but not on it. Toggling switches between 1 and 0 and leaves -1
  // alone.
  EXPECT_EQ(states, (DynamicArray<int>{-1, 1}));
  EXPECT_EQ(GameVals.defenders, DynamicArray<int>{1});
  TogglePickerEntry(DefenderSide, 0, units, states);
  EXPECT_EQ(states, (DynamicArray<int>{-1, 1})) << "an attacker cannot be picked";
  TogglePickerEntry(DefenderSide, 1, units, states);
  EXPECT_EQ(states, (DynamicArray<int>{-1, 0}));
  EXPECT_TRUE(GameVals.defenders.empty());
  TogglePickerEntry(DefenderSide, 1, units, states);
  EXPECT_EQ(GameVals.defenders, DynamicArray<int>{1});

  // A hidden unit handed over as attackers does not join either.
  ResetCombatSides({3, 0});
  EXPECT_EQ(GameVals.attackers, DynamicArray<int>{0});
}

TEST_F(CombatTest, ThePickHoldsOneSideAndRemoveTakesItOffThatSideOnly) {
  Sides({0, 1}, {3});
  ToggleCombatPick(AttackerSide, 1);
  ToggleCombatPick(AttackerSide, 0);
  EXPECT_EQ(GameVals.panelSelection, (DynamicArray<int>{1, 0}));
  // A pick on the other side replaces the old pick, so units of both sides are never picked
  // together this way.
  ToggleCombatPick(DefenderSide, 3);
  EXPECT_EQ(GameVals.panelSelection, DynamicArray<int>{3});
  ToggleCombatPick(AttackerSide, 0);
  TakePickedOffSide(AttackerSide);
  EXPECT_EQ(GameVals.attackers, DynamicArray<int>{1});
  // The unit has left the side but is still picked and still on its hex; this is not a removal
  // from the game.
  EXPECT_EQ(GameVals.panelSelection, DynamicArray<int>{0});
  EXPECT_EQ(Units[0].location, 11);
}

TEST_F(CombatTest, DraggingInASideReordersItAndBringsItToTheTop) {
  Sides({0, 1, 2}, {});
  // The unit at index 0 goes to index 2. The side's units are then moved to the end of onMap in
  // their new order, behind units 3 and 4, and the stack on hex 11 follows, with unit 0 last and
  // so on top.
  MoveWithinSide(AttackerSide, 0, 2);
  EXPECT_EQ(GameVals.attackers, (DynamicArray<int>{1, 2, 0}));
  EXPECT_EQ(MapUnitIndex.onMap, (DynamicArray<int>{3, 4, 1, 2, 0}));
  EXPECT_EQ(MapUnitIndex.locations[11], (DynamicArray<int>{1, 0}));
}

TEST_F(CombatTest, EnteringCombatNeedsBothSidesMarksThemFoughtAndRecordsTheSides) {
  Sides({0, 1}, {});
  // Without defenders the entry is refused before anything is marked or recorded.
  EXPECT_FALSE(EnterCombat());
  EXPECT_TRUE(ReplayLog.empty());
  EXPECT_TRUE(GameVals.undoList.empty());
  GameVals.defenders = {3};
  DynamicArray<int> rebuilt;
  game_view_link_struct link;
  link.RebuildStackImage = [&rebuilt](int hex) { rebuilt.push_back(hex); };
  InstallGameViewLink(link);
  ASSERT_TRUE(EnterCombat());
  // Two attackers stand on hex 11, yet its picture is rebuilt once. Hex 12 is left alone because
  // unit 2 does not fight.
  EXPECT_EQ(rebuilt, (DynamicArray<int>{11, 21})) << "the pictures show who fought";
  EXPECT_EQ(Units[0].fought + Units[1].fought + Units[3].fought, 3);
  EXPECT_EQ(Units[2].fought, 0);
  ASSERT_EQ(ReplayLog.size(), 1u);
  EXPECT_EQ(LastEntry().EntryType, ReplayCombatStart);
  // The attackers' list comes first, then the defenders'.
  EXPECT_EQ(LastEntry().ItemLists,
            (DynamicArray<DynamicArray<int>>{DynamicArray<int>{0, 1}, DynamicArray<int>{3}}));
  ASSERT_EQ(GameVals.undoList.size(), 1u);
  EXPECT_EQ(GameVals.undoList[0].Caption, QStringLiteral("Enter Combat"));
}

TEST_F(CombatTest, FlipTurnsPiecesAndCardsAndRecordsTheSide) {
  for (int side : {AttackerSide, DefenderSide}) {
    SCOPED_TRACE(side);
    // Each side starts from a fresh setup, so the counts of undo steps and replay entries begin
    // anew.
    SetUp();
    Fight({0}, {4});
    // The pick is set directly and holds units of both sides. Both are turned whichever side is
    // passed; the side shows only in the recorded entry.
    GameVals.panelSelection = {0, 4};
    ASSERT_TRUE(FlipCombatPick(side));
    // A piece takes the symbol of the unit its flipTo names, here unit 5 with symbol 7, while a
    // card just changes its faceUp.
    EXPECT_EQ(Units[0].symbol, 7);
    EXPECT_EQ(Units[0].location, 11) << "a flip keeps the location";
    EXPECT_EQ(Units[4].faceUp, 0);
    EXPECT_EQ(LastEntry().EntryType, ReplayFlipUnits);
    EXPECT_EQ(LastEntry().Value, side);
    EXPECT_EQ(LastEntry().Items, (DynamicArray<int>{0, 4}));
    EXPECT_EQ(GameVals.panelSelection, (DynamicArray<int>{0, 4})) << "the pick stays";
    ASSERT_EQ(GameVals.undoList.size(), 2u);
    EXPECT_EQ(GameVals.undoList[1].Caption, QStringLiteral("Combat Flip"));
    ApplyGameUndo(2);
    EXPECT_EQ(Units[0].symbol, -1);
    EXPECT_EQ(Units[4].faceUp, 1);
  }
}

TEST_F(CombatTest, RemovalSendsPiecesToTheChosenPoolOrNoneAndCardsToTheDecksBottom) {
  struct Case {
    const char* what;
    // Both are indices into forcePools, and -1 means that no deck or no pool was chosen.
    int deck, pool;
    DynamicArray<int> pool0, pool1, deck2;
    int cardLocation;
    DynamicArray<int> removed;  // recorded as out of the game (none: no such entry)
    DynamicArray<int> pooled;   // recorded as moved into the pool (none: no such entry)
  };
  // In the first case piece 3 joins pool 1 and card 4 goes under card 6. Without a pool, piece 3
  // leaves the game and is recorded together with the card. Without a deck, the card stays on hex
  // 21 and only the piece goes to pool 0.
  const Case cases[] = {
      {"the second pool and the deck", 2, 1, {}, {3}, {6, 4}, -1, {4}, {3}},
      {"no pool, the deck", 2, -1, {}, {}, {6, 4}, -1, {3, 4}, {}},
      {"no deck: the card stays", -1, 0, {3}, {}, {6}, 21, {}, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Fight({0}, {3, 4});
    GameVals.panelSelection = {3, 4};
    ASSERT_TRUE(RemoveCombatPick(DefenderSide, c.deck, c.pool));
    EXPECT_EQ(Units[3].location, -1);
    EXPECT_EQ(Units[3].pool, c.pool);
    EXPECT_EQ(GameVals.forcePools[0].members, c.pool0);
    EXPECT_EQ(GameVals.forcePools[1].members, c.pool1);
    EXPECT_EQ(GameVals.forcePools[2].members, c.deck2);
    EXPECT_EQ(Units[4].location, c.cardLocation);
    if (c.cardLocation < 0) {
      EXPECT_EQ(Units[4].faceUp, 0) << "face down";
    }
    EXPECT_TRUE(MapUnitIndex.locations[21].empty() == (c.cardLocation < 0));
    // The replay tells what left the game, and what went into which pool.
    DynamicArray<int> removed, pooled;
    // One removal may write two entries, one for what left the game and one for what went into a
    // pool. A card put in the deck counts among the first. An entry with nothing to tell is not
    // written, so its list stays empty here.
    for (const replay_struct& entry : ReplayLog) {
      if (entry.EntryType == ReplayCombatRemove) {
        EXPECT_EQ(entry.Value, DefenderSide);
        removed = entry.Items;
      } else if (entry.EntryType == ReplayPoolChanges) {
        EXPECT_EQ(entry.Params[0], c.pool);
        pooled = entry.Items;
      }
    }
    EXPECT_EQ(removed, c.removed);
    EXPECT_EQ(pooled, c.pooled);
    // Both picked units leave the side, even in the last case, where the card stays on the map.
    EXPECT_TRUE(GameVals.defenders.empty());
    EXPECT_EQ(GameVals.attackers, DynamicArray<int>{0});
    EXPECT_TRUE(GameVals.panelSelection.empty());
    ASSERT_EQ(GameVals.undoList.size(), 2u);
    EXPECT_EQ(GameVals.undoList[1].Caption, QStringLiteral("Combat Remove"));
    // However many entries the removal wrote, a single undo takes back the piece, the card and the
    // deck's order.
    ApplyGameUndo(2);
    EXPECT_EQ(Units[3].location, 21);
    EXPECT_EQ(Units[4].location, 21);
    EXPECT_EQ(GameVals.forcePools[2].members, DynamicArray<int>{6});
  }
  SetUp();
  Fight({0}, {3});
  EXPECT_FALSE(RemoveCombatPick(DefenderSide, 2, 1)) << "nothing picked";
  EXPECT_EQ(ReplayLog.size(), 1u) << "the combat's entry only";
}

// An Undo takes a combat back to where it stood before the step: a removal's units are on their
// side again and picked, and an undone entry leaves no combat whose after-combat actions could
// act or be recorded. A combat begun since keeps its own sides.
TEST_F(CombatTest, UndoPutsTheCombatBackAsItStoodBeforeTheStep) {
  Fight({0, 1}, {3});
  EXPECT_TRUE(CombatEntered());
  GameVals.panelSelection = {3};
  ASSERT_TRUE(RemoveCombatPick(DefenderSide, -1, -1));
  ASSERT_TRUE(GameVals.defenders.empty());
  ApplyGameUndo(2);
  EXPECT_EQ(Units[3].location, 21);
  EXPECT_EQ(GameVals.defenders, DynamicArray<int>{3}) << "back on its side";
  EXPECT_EQ(GameVals.panelSelection, DynamicArray<int>{3}) << "and picked, as before the removal";
  EXPECT_TRUE(CombatEntered());
  // Undoing the removal also takes its replay entry away and leaves only the one for entering the
  // combat.
  ASSERT_EQ(ReplayLog.size(), 1u);

  ApplyGameUndo(2);  // the entry
  EXPECT_FALSE(CombatEntered());
  EXPECT_EQ(GameVals.attackers, (DynamicArray<int>{0, 1}));
  EXPECT_EQ(GameVals.defenders, DynamicArray<int>{3});
  EXPECT_EQ(Units[0].fought + Units[1].fought + Units[3].fought, 0);
  EXPECT_TRUE(ReplayLog.empty());
  EXPECT_FALSE(RemoveCombatPick(DefenderSide, -1, -1)) << "no combat to remove from";
  EXPECT_FALSE(FlipCombatPick(DefenderSide));
  EXPECT_EQ(Units[3].location, 21);
  EXPECT_TRUE(ReplayLog.empty());
  EXPECT_TRUE(GameVals.undoList.empty());

  Fight({0, 1}, {3});
  // The sides are replaced while the first combat's entry is still on the undo list. Its undo must
  // clear the fought marks but not bring back the old sides.
  Sides({2}, {});  // a new combat
  ApplyGameUndo(2);
  EXPECT_EQ(Units[0].fought + Units[3].fought, 0) << "the first combat's entry is undone";
  EXPECT_EQ(GameVals.attackers, DynamicArray<int>{2}) << "the new combat keeps its sides";
  EXPECT_TRUE(GameVals.defenders.empty());
  EXPECT_FALSE(CombatEntered());
}

// The pools a removal may send pieces to: those the remover sees that the pieces' owners may
// hold too, so that an enemy's piece never joins the remover's own pool.
TEST_F(CombatTest, RemovedPiecesMayGoOnlyToPoolsTheirOwnersMayHold) {
  struct Case {
    const char* what;
    int remover;
    DynamicArray<int> pieces;
    int bertsAlly;  // a player in Bert's alliance list, or -1
    bool annaWithoutFog;  // everyone then sees her pool
    DynamicArray<int> pools;
  };
  // Pool 0 is Anna's, 1 everyone's, 2 a deck and 3 Bert's. Bert's piece may go to 1 or 3, but Anna
  // does not see 3, so only 1 is left; the game master sees both. For pieces of both players only
  // a pool that suits each owner remains. An alliance with Bert opens Anna's pool 0 to his piece,
  // while merely lifting her fog does not.
  const Case cases[] = {
      {"Anna removes Bert's piece", 1, {3}, -1, false, {1}},
      {"Anna without fog removes Bert's piece", 1, {3}, -1, true, {1}},
      {"Anna removes her own", 1, {0}, -1, false, {0, 1}},
      {"Anna removes pieces of both", 1, {0, 3}, -1, false, {1}},
      {"Anna removes a piece of Bert, whose ally she is", 1, {3}, 1, false, {0, 1}},
      {"Anna removes a piece of no player", 1, {7}, -1, false, {0, 1}},
      {"the game master removes Bert's piece", 0, {3}, -1, false, {1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // Fog is on for all players first, so that pools of others are hidden; the case may then lift
    // it for Anna alone.
    for (players_struct& player : Players) player.fogOfWar = 1;
    Players[0].gameMaster = 1;
    force_pool_struct berts;
    berts.poolKind = UnitPoolKind;
    berts.poolOwner = 2;
    GameVals.forcePools.push_back(berts);  // pool 3
    units_struct nobodys;
    nobodys.owner = -1;
    nobodys.location = 22;
    Units.push_back(nobodys);  // unit 7
    if (c.bertsAlly >= 0) GameVals.alliances[2].allies = {c.bertsAlly};
    Players[1].fogOfWar = c.annaWithoutFog ? 0 : 1;
    GameVals.loggedOnPlayer = c.remover;
    DynamicArray<int> pools;
    ListCombatRemovalPools(c.pieces, pools);
    EXPECT_EQ(pools, c.pools);
  }
  SetUp();
  for (players_struct& player : Players) player.fogOfWar = 1;
  // Everyone's pool now belongs to Anna, and Bert has none of his own in this setup, so nothing
  // suits his piece. The 9 put in the list beforehand must be gone too.
  GameVals.forcePools[1].poolOwner = 1;
  DynamicArray<int> pools{9};
  ListCombatRemovalPools({3}, pools);
  EXPECT_TRUE(pools.empty()) << "no pool Bert may hold that Anna sees: out of play";
}

TEST_F(CombatTest, AnAfterCombatMoveIsAMovementStepRecordedForTheAttackers) {
  // The combat is not entered here: unlike a flip or a removal, this move needs only the sides and
  // a pick.
  Sides({0}, {3});
  GameVals.panelSelection = {3};
  MapData.MarkedHexes = {11, 21};
  MapData.MarkedHexColours = {1, 2};
  ASSERT_TRUE(CombatMoveClick(31));
  EXPECT_EQ(Units[3].location, 31);
  EXPECT_EQ(Units[3].moved, 1);
  EXPECT_EQ(MapData.MarkedHexes, (DynamicArray<int>{31, 21}));
  EXPECT_EQ(LastEntry().EntryType, ReplayCombatMove);
  // The entry names the attackers although the moved unit 3 is a defender.
  EXPECT_EQ(LastEntry().Value, AttackerSide);
  EXPECT_EQ(LastEntry().Location, 31);
  EXPECT_EQ(LastEntry().Items, DynamicArray<int>{3});
  EXPECT_EQ(GameVals.undoList.back().Caption, QStringLiteral("Unit Movement"));
  // With nothing picked there is nothing to move, so the click is refused.
  GameVals.panelSelection.clear();
  EXPECT_FALSE(CombatMoveClick(32));
}

}  // namespace
