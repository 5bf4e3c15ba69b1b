// Replaying card entries: a log recorded by the card actions in the Game Play view is played
// back from the turn start, and after each entry the game is as the action left it; the game is
// put back exactly afterwards; entries naming cards, decks, hands or sets the game lacks change
// nothing they do not name.
#include "CardActions.h"
#include "Edition.h"
#include "Cards.h"
#include "GameAction.h"
#include "GameFile.h"
#include "GameStateBytes.h"
#include "GameStream.h"
#include "GameTestSupport.h"
#include "LocationLists.h"
#include "ProgramRandom.h"
#include "ReplayPlayback.h"
#include "ReplayRecording.h"
#include "UnitPlacement.h"
#include "UnitRecords.h"

#include <climits>
#include <cstdio>

namespace {

class ReplayCardEntriesTest : public GameTest {
 protected:
  // Players Anna and Bert, a card set of five symbols, deck "Draw" holding cards 0..5 (symbols
  // 1..4, then 1 and 2), hands "Anna" and "Bert" and a unit pool; a piece U6 on hex 5.
  void SetUp() override {
    GameTest::SetUp();
    // The game program's edition: the on-map list is rebuilt from the turn start's units.
    previousEdition = Edition;
    Edition = 1;
    SetMapSize(10, 10);
    GameVals.gameLoaded = true;
    GameVals.turn = 1;
    Players.resize(2);
    Players[0].name = QStringLiteral("Anna");
    Players[1].name = QStringLiteral("Bert");
    GameVals.alliances.resize(2);
    symbol_data set;
    set.SetType = 2;
    set.UnitSetKind = 3;
    set.Symbols.resize(5);
    UnitSymbolSets.push_back(set);
    deck = AddContainer(CardDeckKind, "Draw");
    annaHand = AddContainer(CardHandKind, "Anna");
    bertHand = AddContainer(CardHandKind, "Bert");
    force_pool_struct pool;
    pool.poolKind = UnitPoolKind;
    pool.name = QStringLiteral("Reserves");
    GameVals.forcePools.push_back(pool);
    for (int symbol : {1, 2, 3, 4, 1, 2}) {
      const int card = NewUnitRecord(2);
      Units[size_t(card)].symbolSet = 0;
      Units[size_t(card)].symbol = symbol;
      PutCardInContainer(card, deck, CardsToBottom, CardsFaceDown);
    }
    piece = NewUnitRecord(1);
    Units[size_t(piece)].id = QStringLiteral("U6");
    MoveUnits({piece}, 5, true);
    SeedProgramRandom(99);
    ASSERT_TRUE(WriteReplayStartFile());
    SetGamePlayViewOn(true);
  }
  void TearDown() override {
    SetGamePlayViewOn(false);
    GameTest::TearDown();
    Edition = previousEdition;
  }
  static int AddContainer(int kind, const char* name) {
    force_pool_struct pool;
    pool.poolKind = kind;
    pool.name = QString::fromLatin1(name);
    GameVals.forcePools.push_back(pool);
    return int(GameVals.forcePools.size()) - 1;
  }
  static const DynamicArray<int>& Members(int container) {
    return GameVals.forcePools[size_t(container)].members;
  }

  // Does each action (each must record exactly one entry) and keeps the game after it.
  void Record(const std::vector<std::pair<const char*, std::function<bool()>>>& actions) {
    for (const auto& [name, act] : actions) {
      const size_t before = ReplayLog.size();
      ASSERT_TRUE(act()) << name;
      ASSERT_EQ(ReplayLog.size(), before + 1) << name;
      names.push_back(name);
      after.push_back(GameWithoutLog());
    }
  }

  // Plays the log back; the lines written and, per entry, the game as the entry left it.
  QStringList Replay(std::vector<QByteArray>& seen) {
    const QByteArray before = WholeGameState();
    QStringList lines;
    replay_output_struct out;
    out.line = [&lines](const QString& text) { lines << text; };
    out.redraw = [] {};
    out.stop = [&seen] {
      seen.push_back(GameWithoutLog());
      return false;
    };
    EXPECT_TRUE(RunReplay(out));
    EXPECT_EQ(WholeGameState(), before) << "the run left the game changed";
    EXPECT_FALSE(GameVals.replayRunning);
    return lines;
  }

  void ExpectEachEntryRedoesItsAction() {
    std::vector<QByteArray> seen;
    Replay(seen);
    ASSERT_EQ(seen.size(), after.size());
    for (size_t i = 0; i < after.size(); ++i) {
      int at = 0;
      while (at < seen[i].size() && at < after[i].size() && seen[i][at] == after[i][at]) ++at;
      EXPECT_TRUE(seen[i] == after[i]) << "after entry " << i << ", " << names[i]
                                       << ": the game differs from byte " << at << " of "
                                       << after[i].size() << "\n"
                                       << seen[i].mid(at - 8).toHex().toStdString() << "\n"
                                       << after[i].mid(at - 8).toHex().toStdString();
    }
  }

  int previousEdition = 0;
  int deck = -1, annaHand = -1, bertHand = -1, piece = -1;
  std::vector<const char*> names;
  std::vector<QByteArray> after;
};

TEST_F(ReplayCardEntriesTest, PlayPickUpDealAndFlipAreEachRedoneAsTheActionDidThem) {
  DynamicArray<DynamicArray<int>> dealt;
  Record({
      {"play two cards onto the piece's hex", [] { return PlayCardsAction(5, {0, 1}); }},
      {"play one elsewhere", [] { return PlayCardsAction(17, {2}); }},
      {"flip a card on the map", [] { return FlipCardsAction({1}); }},
      {"pick two up to the top, face down",
       [this] { return PickUpCardsAction({1, piece, 2}, annaHand, CardsToTop, CardsFaceDown); }},
      {"pick the last up to the bottom, face up",
       [this] { return PickUpCardsAction({0}, annaHand, CardsToBottom, CardsFaceUp); }},
      {"deal two each to both hands",
       [this, &dealt] {
         return DealCardsAction(deck, {annaHand, bertHand}, {1, 1}, 4, dealt);
       }},
      {"deal one more to Bert only",
       [this, &dealt] {
         return DealCardsAction(annaHand, {deck, bertHand}, {0, 1}, 1, dealt);
       }},
      {"shuffle Bert's hand", [this] { return ShuffleContainerAction(bertHand); }},
      {"play Bert's top card", [this] { return PlayCardsAction(9, {Members(bertHand)[0]}); }},
      {"pick every card on the map up", [this] {
         return PickUpAllCardsAction(deck, CardsToBottom, CardsFaceAsIs);
       }},
  });
  // The actions did what the entries must redo: the hands were dealt, the piece stayed.
  EXPECT_EQ(LocationOf(piece), 5);
  EXPECT_FALSE(IsAnyCardOnMap());
  EXPECT_EQ(Members(bertHand).size(), 1u);
  ExpectEachEntryRedoesItsAction();
}

// A shuffle of cards lying on the map is recorded in the order it left them, so that the
// replay stacks them alike; cards elsewhere and the piece below them stay where they were.
TEST_F(ReplayCardEntriesTest, AShuffleOnTheMapIsRedoneInTheOrderItLeft) {
  Record({{"play four cards onto the piece's hex", [] { return PlayCardsAction(5, {0, 1, 2, 3}); }},
          {"play one elsewhere", [] { return PlayCardsAction(17, {4}); }},
          {"shuffle three of the four (and the one elsewhere, ignored)",
           [] { return ShuffleCardsOnMapAction({0, 1, 3, 4}) == 5; }},
          {"shuffle again", [] { return ShuffleCardsOnMapAction({3, 1, 0}) == 5; }}});
  const replay_struct& entry = ReplayLog.back();
  EXPECT_EQ(entry.EntryType, ReplayMoveCards);
  EXPECT_EQ(entry.Location, 5);
  DynamicArray<int> stack;
  CardsAtLocation(5, stack);
  EXPECT_EQ(stack[0], 2) << "the unshuffled card stays below";
  EXPECT_EQ(DynamicArray<int>(stack.begin() + 1, stack.end()), entry.Items);
  EXPECT_EQ(MapUnitIndex.locations[5].front(), piece);
  EXPECT_EQ(LocationOf(4), 17);
  ExpectEachEntryRedoesItsAction();
}

// Fewer than two of the listed cards on the first one's hex: nothing to shuffle, no step.
TEST_F(ReplayCardEntriesTest, AShuffleOnTheMapOfFewerThanTwoCardsChangesNothing) {
  PlayCardsAction(5, {0});
  PlayCardsAction(17, {1});
  const size_t steps = GameVals.undoList.size();
  const size_t entries = ReplayLog.size();
  for (const DynamicArray<int>& cards :
       {DynamicArray<int>{}, DynamicArray<int>{0}, DynamicArray<int>{0, 1}, DynamicArray<int>{0, 0},
        DynamicArray<int>{piece, 0}, DynamicArray<int>{2, 3}, DynamicArray<int>{-1, 999}})
    EXPECT_EQ(ShuffleCardsOnMapAction(cards), -1);
  EXPECT_EQ(GameVals.undoList.size(), steps);
  EXPECT_EQ(ReplayLog.size(), entries);
}

TEST_F(ReplayCardEntriesTest, TheAccountOfAPickUpPlayAndDeal) {
  DynamicArray<DynamicArray<int>> dealt;
  Record({{"play", [] { return PlayCardsAction(12, {0, 1}); }},
          {"pick up", [this] { return PickUpCardsAction({0}, annaHand, CardsToTop, CardsFaceDown); }},
          {"deal", [this, &dealt] { return DealCardsAction(deck, {bertHand}, {1}, 2, dealt); }}});
  std::vector<QByteArray> seen;
  EXPECT_EQ(Replay(seen), (QStringList{"$$ Game Start Point Restored", "",
                                       "Player Anna places cards at loc 12...", "Card (?)",
                                       "Card (?)", "", "",
                                       "Player Anna picks up all cards on the board", "", "",
                                       "Player Anna has dealt: ", "", "2 card(s) to Bert", "", "",
                                       "End of game replay.", ""}));
}

// Entries from a file may name anything: what they name outside the game, a piece where a card
// belongs, a unit pool where a deck or hand belongs, or a card on the map in a deal, is left
// alone, and nothing else changes.
TEST_F(ReplayCardEntriesTest, CardEntriesNamingWhatTheGameLacksChangeNothing) {
  PlayCardsAction(30, {5});  // a card on the map, for the deal below
  ASSERT_TRUE(WriteReplayStartFile());
  ReplayLog.clear();
  const int unitPool = 3;
  const int wild[] = {-1, -9, 999, INT_MAX, INT_MIN};
  // A first entry that changes nothing: the game as the run starts it, to compare with.
  DynamicArray<replay_struct> log(1);
  log[0].EntryType = ReplayFlipDefs;
  const auto entry = [](int type) {
    replay_struct e;
    e.EntryType = type;
    e.Player = 0;
    return e;
  };
  for (int w : wild) {
    replay_struct pick = entry(ReplayPickUpCards);
    pick.Params[0] = w;
    pick.Params[1] = w;
    pick.Params[2] = w;
    pick.Items = {5, w};
    log.push_back(pick);
    pick.Params[0] = unitPool;
    log.push_back(pick);
    replay_struct play = entry(ReplayPlayCards);
    play.Location = w;
    play.Items = {0, w};
    log.push_back(play);
    replay_struct deal = entry(ReplayDealCards);
    deal.Params[0] = w;
    deal.Items = {w, unitPool, annaHand};
    deal.ItemLists = {{0}, {1}, {w, piece, 5}};
    log.push_back(deal);
    replay_struct composition = entry(ReplayEditContainer);
    composition.Flags = {0, 0, 0, 1};
    composition.Params[0] = w;
    composition.Params[4] = 0;
    composition.Items = {0, 2, 2};
    log.push_back(composition);
    composition.Params[0] = unitPool;
    log.push_back(composition);
    composition.Params[0] = deck;
    composition.Params[4] = w;
    log.push_back(composition);
  }
  std::vector<QByteArray> seen;
  ReplayLog = log;
  Replay(seen);
  ASSERT_EQ(seen.size(), log.size());
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_TRUE(seen[i] == seen[0]) << "entry " << i;
}

// A deck's composition from an entry: counts beyond the set's symbols are not read, and counts
// that would make more cards than an entry may add are refused whole.
TEST_F(ReplayCardEntriesTest, DeckCompositionIsBoundedBySetAndSize) {
  replay_struct composition;
  composition.EntryType = ReplayEditContainer;
  composition.Player = 0;
  composition.Flags = {0, 0, 0, 1};
  composition.Params[0] = deck;
  composition.Params[4] = 0;
  composition.Items = {0, 1, 0, 3, 0, 7, 7};  // symbols 5 and 6 lie beyond the set
  replay_struct huge = composition;
  huge.Items = {0, INT_MAX, INT_MAX, INT_MAX, INT_MAX};
  std::vector<std::function<void()>> checks = {
      [this] {
        DynamicArray<int> counts;
        EXPECT_EQ(CountCardsBySymbol(deck, 0, counts), 4);
        EXPECT_EQ(counts, (DynamicArray<int>{0, 1, 0, 3, 0}));
        EXPECT_EQ(Members(deck).size(), 4u);
      },
      [this] {
        EXPECT_LT(Units.size(), 20u);
        EXPECT_EQ(Members(deck).size(), 4u) << "the huge entry is refused whole";
      },
  };
  ReplayLog = {composition, huge};
  size_t played = 0;
  replay_output_struct out;
  out.stop = [&] {
    if (played < checks.size()) checks[played]();
    ++played;
    return false;
  };
  EXPECT_TRUE(RunReplay(out));
  EXPECT_EQ(played, 2u);
  EXPECT_EQ(Members(deck).size(), 6u) << "the game is back as it was";
}

}  // namespace
