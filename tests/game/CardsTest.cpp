// Cards, decks and hands: where a card goes for each position and face code, picking up and
// playing, shuffling with the program's seeded generator, dealing, deck composition, and the
// card actions' undo steps and replay entries.
#include "CardActions.h"
#include "Cards.h"
#include "GameAction.h"
#include "GameTestSupport.h"
#include "LocationLists.h"
#include "ProgramRandom.h"
#include "ReplayRecording.h"
#include "UnitPlacement.h"
#include "UnitRecords.h"
#include "Visibility.h"

#include <algorithm>
#include <set>

namespace {

// Each test starts with a 10 by 10 map, symbol set 0 with four symbols (entry 0 is the back), an
// empty deck and an empty hand. The helpers return plain indices into Units and
// GameVals.forcePools, and the tests compare whole member lists, where index 0 is the top of a
// deck.
class CardsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    SetMapSize(10, 10);
    GameVals.gameLoaded = true;
    symbol_data set;
    set.SetType = 2;
    set.UnitSetKind = 3;
    set.Symbols.resize(4);
    const char* names[] = {"Back", "Ace", "King", "Queen"};
    for (int i = 0; i < 4; ++i) set.Symbols[size_t(i)].Name = QString::fromLatin1(names[i]);
    UnitSymbolSets.push_back(set);
    // The order matters: the deck becomes pool 0 and the hand pool 1, and some tests write those
    // indices as literals.
    deck = AddContainer('D', "Deck");
    hand = AddContainer('H', "Hand");
    // The fixed seed repeats the same draws in each run, so the tests that expect a changed order
    // or expect each place to occur cannot fail now and then by chance.
    SeedProgramRandom(4711);
  }
  void TearDown() override {
    // Several tests switch the game play view on so that actions are recorded. It goes off before
    // the base fixture tears down.
    SetGamePlayViewOn(false);
    GameTest::TearDown();
  }
  // The returned index holds only while no pool is inserted or erased before it. Pools appended
  // later leave it valid.
  static int AddContainer(int kind, const char* name) {
    force_pool_struct pool;
    pool.poolKind = kind;
    pool.name = QString::fromLatin1(name);
    GameVals.forcePools.push_back(pool);
    return int(GameVals.forcePools.size()) - 1;
  }
  // A card of symbol `symbol` at the bottom of the container.
  static int AddCard(int container, int symbol, int faceUp = 0) {
    // Kind 2 is a card; the tests use kind 1 for a piece. The record has to exist before it can be
    // put in a container.
    const int card = NewUnitRecord(2);
    Units[size_t(card)].symbolSet = 0;
    Units[size_t(card)].symbol = symbol;
    Units[size_t(card)].faceUp = faceUp;
    // The face is set on the record first and CardsFaceAsIs then keeps it. Going to the bottom
    // means cards added in turn are listed in that turn, so the first one added is the top card.
    PutCardInContainer(card, container, CardsToBottom, CardsFaceAsIs);
    return card;
  }
  // A card lying on the hex (on top of its stack).
  static int AddCardOnMap(int hex, int symbol, int faceUp) {
    const int card = NewUnitRecord(2);
    Units[size_t(card)].symbol = symbol;
    Units[size_t(card)].faceUp = faceUp;
    MoveUnits({card}, hex, true);
    return card;
  }
  // This is a reference into the live pool, not a copy. Adding a container may move the pools in
  // memory and leave a held reference dangling, and a test that compares before with after must
  // copy the list first.
  static const DynamicArray<int>& Members(int container) {
    return GameVals.forcePools[size_t(container)].members;
  }
  int deck = -1;
  int hand = -1;
};

TEST_F(CardsTest, ListingsOfContainersAndKinds) {
  force_pool_struct unitPool;
  unitPool.poolKind = 1;
  // The insertion pushes the hand from index 1 to 2, so the fixture's hand member no longer names
  // it. From here on the test uses literal indices.
  GameVals.forcePools.insert(GameVals.forcePools.begin() + 1, unitPool);  // deck 0, pool 1, hand 2
  AddContainer('D', "Second deck");
  // The stale 99 shows that a listing replaces what the list held and does not append to it.
  DynamicArray<int> out{99};
  ListCardContainers(out);
  EXPECT_EQ(out, (DynamicArray<int>{0, 2, 3}));
  ListCardContainersOfKind('D', out);
  EXPECT_EQ(out, (DynamicArray<int>{0, 3}));
  ListCardContainersOfKind('H', out);
  EXPECT_EQ(out, (DynamicArray<int>{2}));
  EXPECT_EQ(CountPoolsOfKind('D'), 2);
  EXPECT_EQ(CountPoolsOfKind(1), 1);
  EXPECT_EQ(CountPoolsOfKind(4), 0);
}

TEST_F(CardsTest, PositionCodesPutTheCardAtBottomTopOrARandomPlace) {
  // Into an empty container every position code gives the only card.
  for (int position : {CardsToBottom, CardsToTop, CardsToRandomPlace, 7}) {
    SCOPED_TRACE(position);
    const int card = NewUnitRecord(2);
    // Each round needs a container of its own, as one filled by the round before would no longer
    // be empty.
    const int empty = AddContainer('H', "Empty");
    PutCardInContainer(card, empty, position, CardsFaceAsIs);
    EXPECT_EQ(Members(empty), DynamicArray<int>{card});
    EXPECT_EQ(Units[size_t(card)].pool, empty);
  }
  const int a = AddCard(deck, 1), b = AddCard(deck, 2), c = AddCard(deck, 3);
  EXPECT_EQ(Members(deck), (DynamicArray<int>{a, b, c}));
  // The card is already in this deck, so it has to leave its old place before it is added again;
  // otherwise the list would hold it twice.
  PutCardInContainer(a, deck, CardsToBottom, CardsFaceAsIs);
  EXPECT_EQ(Members(deck), (DynamicArray<int>{b, c, a})) << "listed once, at the bottom";
  PutCardInContainer(a, deck, CardsToTop, CardsFaceAsIs);
  EXPECT_EQ(Members(deck), (DynamicArray<int>{a, b, c}));
  // The card goes from the hand it was in to the deck and is listed once there.
  const int d = AddCard(hand, 1);
  PutCardInContainer(d, deck, CardsToTop, CardsFaceAsIs);
  EXPECT_TRUE(Members(hand).empty());
  EXPECT_EQ(Members(deck), (DynamicArray<int>{d, a, b, c}));
  // The start value -1 differs from every pool index, so the check passes only if GetCardInfo
  // really fills in the container.
  int container = -1, set = -1, symbol = -1;
  GetCardInfo(d, container, set, symbol);
  EXPECT_EQ(container, deck);
}

TEST_F(CardsTest, ARandomPlaceIsOneOfTheFirstNIndicesAndEachOccurs) {
  for (int i = 0; i < 4; ++i) AddCard(deck, 1);
  // With four cards in the deck, the moving card may be put at index 0, 1, 2 or 3, each of which
  // is before some other card. Index 4, behind the last card, is not among the places.
  const int moving = AddCard(hand, 2);
  std::set<int> places;
  // Were the four places equally likely, the chance of missing a given one in 400 rounds would be
  // 0.75 to the power of 400, which is practically nothing.
  for (int round = 0; round < 400; ++round) {
    PutCardInContainer(moving, deck, CardsToRandomPlace, CardsFaceAsIs);
    const DynamicArray<int>& m = Members(deck);
    const int at = int(std::find(m.begin(), m.end(), moving) - m.begin());
    places.insert(at);
    ASSERT_EQ(m.size(), 5u);
    // Back to the hand, so that the next round again inserts into a deck of exactly four other
    // cards.
    PutCardInContainer(moving, hand, CardsToBottom, CardsFaceAsIs);
  }
  EXPECT_EQ(places, (std::set<int>{0, 1, 2, 3})) << "never after the last card";
}

TEST_F(CardsTest, FaceCodesTurnDownUpOrLeaveTheCard) {
  struct Case { int before, face, after; };
  // Both turning codes start from the opposite face, so a code that did nothing would be noticed.
  // The last case passes 5 for a card that lies face down and expects it to stay so.
  for (const Case& c : {Case{1, CardsFaceDown, 0}, Case{0, CardsFaceUp, 1},
                        Case{1, CardsFaceAsIs, 1}, Case{0, 5, 0}}) {
    const int card = AddCard(hand, 1, c.before);
    PutCardInContainer(card, deck, CardsToBottom, c.face);
    EXPECT_EQ(Units[size_t(card)].faceUp, c.after) << c.before << " with code " << c.face;
  }
}

TEST_F(CardsTest, IndicesOutsideTheListsChangeNothing) {
  const int card = AddCard(hand, 1);
  // There are only pools 0 and 1, so 9 names no container, and 99 names no unit. The container has
  // to be checked before anything changes: the card must still be in its hand and still face down
  // afterwards.
  PutCardInContainer(card, 9, CardsToBottom, CardsFaceUp);
  PutCardInContainer(99, deck, CardsToBottom, CardsFaceUp);
  EXPECT_EQ(Units[size_t(card)].pool, hand);
  EXPECT_EQ(Units[size_t(card)].faceUp, 0);
  EXPECT_TRUE(Members(deck).empty());
  DynamicArray<int> counts;
  // The negative results tell the causes apart: -1 for a container that does not exist, -2 for a
  // symbol set that does not. CardsOfSymbolInContainer returns a count, so it answers 0 instead.
  EXPECT_EQ(CountCardsBySymbol(9, 0, counts), -1);
  EXPECT_EQ(CountCardsBySymbol(deck, -1, counts), -2);
  EXPECT_EQ(SetDeckComposition(9, 0, {0, 1}), -1);
  EXPECT_EQ(SetDeckComposition(deck, -1, {0, 1}), -2);
  EXPECT_EQ(CardsOfSymbolInContainer(9, 0, 1, counts), 0);
}

TEST_F(CardsTest, MovingThreeCardsToTopReversesThemAndToBottomKeepsTheirOrder) {
  const int old = AddCard(deck, 1);
  const int a = AddCard(hand, 1), b = AddCard(hand, 2), c = AddCard(hand, 3);
  // The cards go one at a time in list order, each to index 0: first a, then b above it, then c
  // above both, which gives c, b, a, old. Going to the bottom appends each in turn, so the order
  // stays a, b, c.
  MoveCardsToContainer({a, b, c}, deck, CardsToTop, CardsFaceAsIs, false);
  EXPECT_EQ(Members(deck), (DynamicArray<int>{c, b, a, old}));
  MoveCardsToContainer({a, b, c}, hand, CardsToBottom, CardsFaceAsIs, false);
  MoveCardsToContainer({a, b, c}, deck, CardsToBottom, CardsFaceAsIs, false);
  EXPECT_EQ(Members(deck), (DynamicArray<int>{old, a, b, c}));
}

TEST_F(CardsTest, ShuffleListIsAPermutationThatDrawsOncePerElementButTheLast) {
  // Sizes 0 and 1 must draw nothing, and the large size exercises long lists. The shuffle's exact
  // use of the generator is fixed here, so even an equally fair algorithm with other draws would
  // fail.
  for (int n : {0, 1, 2, 5, 100, 40000}) {
    SCOPED_TRACE(n);
    DynamicArray<int> list(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) list[size_t(i)] = 1000 + i;
    SeedProgramRandom(99);
    DynamicArray<int> shuffled = list;
    ShuffleList(shuffled);
    // The draw that follows the shuffle marks where the generator stands. Meeting the same value
    // after the shuffle by hand shows that both used up equally many draws.
    const int next = ProgramRandom();
    // The same draws by hand: the k-th of what is left each time.
    SeedProgramRandom(99);
    DynamicArray<int> left = list, expected;
    // The loop stops with one element left, which has only one place to go. A list of n elements
    // therefore takes n - 1 picks.
    while (left.size() > 1) {
      const int size = int(left.size());
      int k = 0;
      // One draw yields at most ProgramRandomMax + 1 different values. A longer remainder could
      // not be reached to its end with a single draw, so two draws are combined.
      if (size <= ProgramRandomMax + 1) {
        k = ProgramRandomBelow(size);
      } else {
        // The first draw is taken in a statement of its own because C++ does not fix the order of
        // two calls within one expression. With a range of 10, draws 3 and 7 would give 37, and
        // for a size of 20 index 17. The 64-bit type keeps the product from overflowing.
        const int64_t hi = ProgramRandom();
        k = int((hi * (ProgramRandomMax + 1) + ProgramRandom()) % size);
      }
      expected.push_back(left[size_t(k)]);
      // Erasing keeps the others in their order, so k counts through what is left in the original
      // sequence. Swapping in the last element would be quicker but would yield another result for
      // the same draws.
      left.erase(left.begin() + k);
    }
    if (!left.empty()) expected.push_back(left[0]);
    EXPECT_EQ(shuffled, expected);
    EXPECT_EQ(ProgramRandom(), next) << "as many draws as the hand-made shuffle";
    // The input is ascending from 1000, so sorting the result must give it back exactly if no
    // element was lost or doubled.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, list);
  }
  SeedProgramRandom(5);
  const int first = ProgramRandom();
  SeedProgramRandom(5);
  DynamicArray<int> one{7};
  ShuffleList(one);
  EXPECT_EQ(one, DynamicArray<int>{7});
  EXPECT_EQ(ProgramRandom(), first) << "one element draws nothing";
}

TEST_F(CardsTest, ShufflingInGamePlayRecordsTheOrderAfterTheShuffleAsOneUndoStep) {
  DynamicArray<int> cards;
  // Symbols repeat as 1, 2, 3, but the test compares unit indices, so cards with the same symbol
  // still count as different ones. The order is kept as a copy for the check of the undo.
  for (int i = 0; i < 20; ++i) cards.push_back(AddCard(deck, 1 + i % 3));
  SetGamePlayViewOn(true);
  EXPECT_TRUE(ShuffleContainerAction(deck));
  EXPECT_NE(Members(deck), cards);
  ASSERT_EQ(ReplayLog.size(), 1u);
  EXPECT_EQ(ReplayLog[0].EntryType, ReplayShuffle);
  EXPECT_EQ(ReplayLog[0].Params[0], deck);
  // The entry holds the resulting order itself and not a seed, so showing the shuffle again needs
  // no draws from the generator.
  EXPECT_EQ(ReplayLog[0].Items, Members(deck));
  ASSERT_EQ(GameVals.undoList.size(), 1u);
  EXPECT_EQ(GameVals.undoList[0].Caption, QStringLiteral("Shuffle Cards"));
  ApplyGameUndo(2);
  EXPECT_EQ(Members(deck), cards) << "the undo puts the old order back";
  // A container of one card has nothing to shuffle: no step, no entry.
  AddCard(hand, 1);
  ReplayLog.clear();
  EXPECT_FALSE(ShuffleContainerAction(hand));
  EXPECT_TRUE(ReplayLog.empty());
}

TEST_F(CardsTest, DealArithmetic) {
  // The field choice is the answer given when a fixed deal falls short of cards; it has no effect
  // when there are enough. The list perHand gives the cards each hand should end with.
  struct Case {
    int cards, hands, each, choice;  // each 0: all evenly
    DynamicArray<int> perHand;
  };
  // Ten cards evenly to three hands give 3 each and leave 1 in the deck; two cards give none. Five
  // each to three hands needs 15. With only 11, answer 1 deals all in turn (4, 4, 3), answer 2
  // deals evenly (3 each, 2 left) and answer 3 deals nothing. With 20 there is no shortage, so
  // answer 3 is ignored and 5 each are dealt.
  const Case cases[] = {
      {10, 3, 0, 0, {3, 3, 3}},  {2, 3, 0, 0, {0, 0, 0}},  {11, 3, 5, 1, {4, 4, 3}},
      {11, 3, 5, 2, {3, 3, 3}},  {11, 3, 5, 3, {0, 0, 0}}, {20, 3, 5, 3, {5, 5, 5}},
      {11, 3, 0, 0, {3, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cards << " cards, " << c.hands << " hands, " << c.each
                                    << " each, answer " << c.choice);
    // The reset also drops the fixture's pools and symbol set, so deck and hand must not be used
    // in this loop. Symbol set 0 is added again because AddCard refers to it.
    ResetGameGlobals();
    UnitSymbolSets.push_back(symbol_data{});
    const int source = AddContainer('D', "Deck");
    DynamicArray<int> hands;
    for (int h = 0; h < c.hands; ++h) hands.push_back(AddContainer('H', "Hand"));
    for (int i = 0; i < c.cards; ++i) AddCard(source, 1, 1);
    EXPECT_EQ(FixedDealFallsShort(c.cards, c.hands, c.each), c.each > 0 && c.cards < c.each * c.hands);
    const int total = c.each == 0 ? EvenDealTotal(c.cards, c.hands)
                                  : FixedDealTotal(c.cards, c.hands, c.each, c.choice);
    DynamicArray<DynamicArray<int>> dealt;
    const int count = DealCards(source, hands, total, dealt);
    int sum = 0;
    for (int h = 0; h < c.hands; ++h) {
      EXPECT_EQ(int(Members(hands[size_t(h)]).size()), c.perHand[size_t(h)]) << "hand " << h;
      EXPECT_EQ(Members(hands[size_t(h)]), dealt[size_t(h)]);
      sum += c.perHand[size_t(h)];
    }
    EXPECT_EQ(count, sum);
    // Cards that are not dealt stay in the deck: in the first case 10 - 9 = 1.
    EXPECT_EQ(int(Members(source).size()), c.cards - sum);
  }
}

TEST_F(CardsTest, TheFirstCardDealtGoesFaceDownToTheBottomOfTheFirstHand) {
  // The hand already holds a card, so the dealt one can be seen to go beneath it. All cards start
  // face up, which makes the turning face down visible too.
  const int held = AddCard(hand, 1, 1);
  const int top = AddCard(deck, 2, 1);
  AddCard(deck, 3, 1);
  DynamicArray<DynamicArray<int>> dealt;
  DealCards(deck, {hand}, 1, dealt);
  EXPECT_EQ(Members(hand), (DynamicArray<int>{held, top}));
  EXPECT_EQ(Units[size_t(top)].faceUp, 0);
}

TEST_F(CardsTest, ADealToTheLastOfThreeTargetsRecordsThreeListsAsOneStep) {
  const int second = AddContainer('H', "Hand 2"), third = AddContainer('H', "Hand 3");
  const int a = AddCard(deck, 1), b = AddCard(deck, 2);
  SetGamePlayViewOn(true);
  DynamicArray<DynamicArray<int>> dealt;
  // The third argument marks which targets take part. Only the last is marked, so both cards go to
  // it instead of being dealt around.
  EXPECT_TRUE(DealCardsAction(deck, {hand, second, third}, {0, 0, 1}, 2, dealt));
  EXPECT_EQ(Members(third), (DynamicArray<int>{a, b}));
  ASSERT_EQ(ReplayLog.size(), 1u);
  const replay_struct& entry = ReplayLog[0];
  EXPECT_EQ(entry.EntryType, ReplayDealCards);
  EXPECT_EQ(entry.Params[0], deck);
  EXPECT_EQ(entry.Items, (DynamicArray<int>{hand, second, third}));
  // The targets that got nothing still have an empty list, so list i always belongs to target i in
  // Items.
  EXPECT_EQ(entry.ItemLists,
            (DynamicArray<DynamicArray<int>>{{}, {}, {a, b}}));
  ASSERT_EQ(GameVals.undoList.size(), 1u);
  EXPECT_EQ(GameVals.undoList[0].Caption, QStringLiteral("Deal Cards"));
  ApplyGameUndo(2);
  EXPECT_EQ(Members(deck), (DynamicArray<int>{a, b}));
  EXPECT_TRUE(Members(third).empty());
}

TEST_F(CardsTest, CompositionCreatesDeletesFromTheTopReusesSlotsAndResetsTheOrder) {
  // The piece takes the first free record, so the cards that follow are piece + 1, piece + 2 and
  // so on. It also shows that changing a deck leaves other kinds alone.
  const int piece = NewUnitRecord(1);
  // Two aces, one king and no queen make 3 cards; the 5 for the back does not count.
  EXPECT_EQ(SetDeckComposition(deck, 0, {5, 2, 1, 0}), 3) << "entry 0, the back, ignored";
  DynamicArray<int> counts;
  EXPECT_EQ(CountCardsBySymbol(deck, 0, counts), 3);
  EXPECT_EQ(counts, (DynamicArray<int>{0, 2, 1, 0}));
  for (int card : Members(deck)) {
    EXPECT_EQ(Units[size_t(card)].kind, 2);
    EXPECT_EQ(Units[size_t(card)].faceUp, 0);
    EXPECT_EQ(Units[size_t(card)].pool, deck);
  }
  // This has to be a copy, as the deck's own list is overwritten below and then compared with it.
  const DynamicArray<int> made = Members(deck);  // 1, 2 (aces), 3 (king)
  EXPECT_EQ(made, (DynamicArray<int>{piece + 1, piece + 2, piece + 3}));
  // Reordered; the same counts change nothing but the order.
  GameVals.forcePools[size_t(deck)].members = {piece + 3, piece + 2, piece + 1};
  EXPECT_EQ(SetDeckComposition(deck, 0, {0, 2, 1, 0}), 3);
  EXPECT_EQ(Members(deck), made) << "unit index order again";
  EXPECT_EQ(Units.size(), size_t(piece + 4));
  // One ace fewer: the ace nearest the top goes (2 is above 1 here).
  GameVals.forcePools[size_t(deck)].members = {piece + 3, piece + 2, piece + 1};
  EXPECT_EQ(SetDeckComposition(deck, 0, {0, 1, 1, 0}), 2);
  // A deleted card's record stays in place with kind -1. Erasing it would shift the later records
  // and make every stored unit index wrong.
  EXPECT_EQ(Units[size_t(piece + 2)].kind, -1);
  EXPECT_EQ(Members(deck), (DynamicArray<int>{piece + 1, piece + 3}));
  // The freed slot is taken by the next card made before Units grows.
  EXPECT_EQ(SetDeckComposition(deck, 0, {0, 1, 1, 2}), 4);
  // Two queens are needed: the first takes the free slot piece + 2, the second is appended as
  // piece + 4, and the size becomes piece + 5.
  EXPECT_EQ(Units.size(), size_t(piece + 5));
  EXPECT_EQ(Units[size_t(piece + 2)].kind, 2);
  EXPECT_EQ(Units[size_t(piece + 2)].symbol, 3);
  EXPECT_EQ(Units[size_t(piece)].kind, 1) << "pieces are never taken";
}

// A deck made and emptied again among many other records: each card costs its own work, not a
// walk over every record (a replayed entry may ask for a hundred thousand cards).
TEST_F(CardsTest, CompositionCostsInProportionToTheCardsAndTheRecords) {
  // One walk over all records per card would come to at least 20000 times 20000, or 400 million
  // steps. The limit below is 4 times 40000, or 160000, so such a walk fails clearly while a few
  // passes over the records are still allowed.
  constexpr int others = 20000, cards = 20000;
  Units.resize(others);
  for (units_struct& u : Units) u.kind = 1;
  Units[5].kind = -1;  // one free slot, taken first
  // The counter runs on without being reset, so each part notes its value first and checks the
  // difference.
  int64_t walked = UnitRecordsWalked();
  ASSERT_EQ(SetDeckComposition(deck, 0, {0, cards / 2, cards / 4, cards / 4}), cards);
  EXPECT_EQ(Units[5].kind, 2);
  EXPECT_EQ(Units.size(), size_t(others + cards - 1));
  const int64_t records = others + cards;
  EXPECT_LE(UnitRecordsWalked() - walked, 4 * records) << "making the cards";

  walked = UnitRecordsWalked();
  ASSERT_EQ(SetDeckComposition(deck, 0, {0, 1, 0, 0}), 1);
  EXPECT_LE(UnitRecordsWalked() - walked, 4 * records) << "deleting them";
  // Of the 20000 cards made, 19999 are deleted, and their records remain as free slots.
  EXPECT_EQ(CountUnitsOfKind(-1), cards - 1);
  EXPECT_EQ(Members(deck).size(), 1u);
}

// Moving a list of cards at once leaves the lists as moving them one by one does: cards listed
// twice, cards already in the target, a card its deck lists twice, one on the map, one unknown.
TEST_F(CardsTest, ManyCardsMovedAtOnceEndAsMovedOneByOne) {
  const int other = AddContainer('D', "Other");
  const int a = AddCard(deck, 1, 1), b = AddCard(deck, 2), c = AddCard(hand, 3, 1), d = AddCard(other, 1);
  const int e = AddCard(other, 2);
  GameVals.forcePools[size_t(other)].members.push_back(d);  // listed twice in its deck
  const int onMap = AddCardOnMap(12, 3, 0);
  // The lists cover a mix of sources, repeated cards with the unknown indices 999 and -1, one card
  // named twice, and no card at all. Card e is never moved, so it shows that the cards left behind
  // keep their place.
  const DynamicArray<int> lists[] = {{a, b, c, d, onMap}, {b, a, b, 999, -1, d, c}, {c, c}, {}};
  for (const int position : {CardsToBottom, CardsToTop}) {
    for (const int face : {CardsFaceDown, CardsFaceUp, CardsFaceAsIs}) {
      for (const DynamicArray<int>& cards : lists) {
        // The state is copied, the cards are moved one by one to get the expected result, the copy
        // is put back, and the same list is then moved in one call. PutCardInContainer thus sets
        // the standard, and a change to its rules must be made in PutCardsInContainer as well.
        const DynamicArray<units_struct> units = Units;
        const DynamicArray<force_pool_struct> pools = GameVals.forcePools;
        for (int card : cards) PutCardInContainer(card, hand, position, face);
        const DynamicArray<units_struct> oneByOne = Units;
        const DynamicArray<force_pool_struct> poolsOneByOne = GameVals.forcePools;
        Units = units;
        GameVals.forcePools = pools;
        PutCardsInContainer(cards, hand, position, face);
        for (int p = 0; p < int(pools.size()); ++p)
          EXPECT_EQ(GameVals.forcePools[size_t(p)].members, poolsOneByOne[size_t(p)].members)
              << "pool " << p << " position " << position << " face " << face;
        for (int u = 0; u < int(Units.size()); ++u) {
          EXPECT_EQ(Units[size_t(u)].pool, oneByOne[size_t(u)].pool) << u;
          EXPECT_EQ(Units[size_t(u)].location, oneByOne[size_t(u)].location) << u;
          EXPECT_EQ(Units[size_t(u)].faceUp, oneByOne[size_t(u)].faceUp) << u;
        }
        // The next combination must start from the same state, or cards would already be in the
        // hand.
        Units = units;
        GameVals.forcePools = pools;
      }
    }
  }
  (void)e;
}

TEST_F(CardsTest, PickingUpTakesOnlyCardsOnTheMapAtTheCodesPositionAndFace) {
  const int inDeck = AddCard(deck, 1);
  const int x = AddCardOnMap(12, 1, 1), y = AddCardOnMap(12, 2, 1), z = AddCardOnMap(40, 3, 0);
  const int piece = NewUnitRecord(1);
  MoveUnits({piece}, 12, true);
  // The piece is no card and inDeck is not on the map, so only y and x are taken, in the order of
  // the list. Going to the top one by one puts x above y.
  const DynamicArray<int> taken = PickUpCards({piece, y, inDeck, x}, deck, CardsToTop,
                                              CardsFaceDown, false);
  EXPECT_EQ(taken, (DynamicArray<int>{y, x}));
  EXPECT_EQ(Members(deck), (DynamicArray<int>{x, y, inDeck}));
  EXPECT_EQ(Units[size_t(x)].location, -1);
  EXPECT_EQ(Units[size_t(x)].faceUp, 0);
  EXPECT_EQ(MapUnitIndex.locations[12], DynamicArray<int>{piece});
  // Card z still lies on hex 40; the next call picks up all cards and takes it as well.
  EXPECT_TRUE(IsAnyCardOnMap());
  PickUpAllCards(hand, CardsToBottom, CardsFaceUp, false);
  EXPECT_EQ(Members(hand), DynamicArray<int>{z});
  EXPECT_EQ(Units[size_t(z)].faceUp, 1);
  EXPECT_FALSE(IsAnyCardOnMap());
  EXPECT_TRUE(MapUnitIndex.locations[40].empty());
}

TEST_F(CardsTest, PlayingPutsTheCardsOnTopInListOrderKeepingTheirFaces) {
  const int piece = NewUnitRecord(1);
  MoveUnits({piece}, 33, true);
  const int a = AddCard(deck, 1, 1), b = AddCard(hand, 2, 0);
  DynamicArray<int> cards{b, a};
  // The list is emptied by the call, so the cards must be read from it beforehand. In the stack
  // the last entry is on top: piece, then b, then a.
  PlayCardsToLocation(33, cards, false);
  EXPECT_TRUE(cards.empty()) << "the caller's list is emptied";
  EXPECT_EQ(MapUnitIndex.locations[33], (DynamicArray<int>{piece, b, a}));
  EXPECT_TRUE(Members(deck).empty());
  EXPECT_TRUE(Members(hand).empty());
  EXPECT_EQ(Units[size_t(a)].pool, -1);
  EXPECT_EQ(Units[size_t(b)].faceUp, 0);
  DynamicArray<int> found;
  EXPECT_EQ(CardsAtLocation(33, found), 2);
  EXPECT_EQ(found, (DynamicArray<int>{b, a}));
}

TEST_F(CardsTest, PlayAndPickUpActionsRecordInGamePlayAndUndo) {
  const int a = AddCard(deck, 1, 1);
  SetGamePlayViewOn(true);
  EXPECT_TRUE(PlayCardsAction(21, {a}));
  ASSERT_EQ(ReplayLog.size(), 1u);
  EXPECT_EQ(ReplayLog[0].EntryType, ReplayPlayCards);
  EXPECT_EQ(ReplayLog[0].Location, 21);
  EXPECT_EQ(ReplayLog[0].Items, DynamicArray<int>{a});
  EXPECT_TRUE(PickUpAllCardsAction(hand, CardsToBottom, CardsFaceDown));
  ASSERT_EQ(ReplayLog.size(), 2u);
  EXPECT_EQ(ReplayLog[1].EntryType, ReplayPickUpCards);
  EXPECT_EQ(ReplayLog[1].Params[0], hand);
  EXPECT_EQ(ReplayLog[1].Params[1], CardsToBottom);
  EXPECT_EQ(ReplayLog[1].Params[2], CardsFaceDown);
  EXPECT_EQ(ReplayLog[1].Items, DynamicArray<int>{a});
  ASSERT_EQ(GameVals.undoList.size(), 2u);
  EXPECT_EQ(GameVals.undoList[0].Caption, QStringLiteral("Play Cards"));
  EXPECT_EQ(GameVals.undoList[1].Caption, QStringLiteral("Pick Up All Cards"));
  EXPECT_EQ(GameVals.undoList[1].Code, -1);
  // Undo takes the latest step first: the pick-up is undone and the card lies on hex 21 again,
  // then the play is undone and it is back in its deck.
  ApplyGameUndo(2);
  EXPECT_EQ(Units[size_t(a)].location, 21) << "back on the map";
  EXPECT_EQ(MapUnitIndex.locations[21], DynamicArray<int>{a});
  ApplyGameUndo(2);
  EXPECT_EQ(Units[size_t(a)].location, -1);
  EXPECT_EQ(Members(deck), DynamicArray<int>{a});
}

TEST_F(CardsTest, FlipAndMoveActionsRecordTheirEntries) {
  const int a = AddCardOnMap(5, 1, 0);
  const int piece = NewUnitRecord(1);
  const int b = AddCard(hand, 2);
  SetGamePlayViewOn(true);
  // The piece in the list is passed over, so the entry names only the card that was turned.
  EXPECT_TRUE(FlipCardsAction({a, piece}));
  EXPECT_EQ(Units[size_t(a)].faceUp, 1);
  ASSERT_EQ(ReplayLog.size(), 1u);
  EXPECT_EQ(ReplayLog[0].EntryType, ReplayFlipCards);
  EXPECT_EQ(ReplayLog[0].Params[0], -1);
  EXPECT_EQ(ReplayLog[0].Items, DynamicArray<int>{a});
  EXPECT_EQ(GameVals.undoList.back().Caption, QStringLiteral("Flip Units/Cards"));
  EXPECT_TRUE(MoveCardsToContainerAction({b}, deck, CardsToBottom, CardsFaceDown));
  ASSERT_EQ(ReplayLog.size(), 2u);
  EXPECT_EQ(ReplayLog[1].EntryType, ReplayMoveCardsToContainer);
  EXPECT_EQ(ReplayLog[1].Params[0], deck);
  EXPECT_EQ(ReplayLog[1].Params[1], deck);
  EXPECT_EQ(ReplayLog[1].Items, DynamicArray<int>{b});
  EXPECT_EQ(GameVals.undoList.back().Caption, QStringLiteral("Move cards to deck/hand"));
  EXPECT_TRUE(PickUpCardsAction({a}, hand, CardsToTop, CardsFaceAsIs));
  EXPECT_EQ(ReplayLog.back().EntryType, ReplayPickUpCards);
  EXPECT_EQ(ReplayLog.back().Params[1], CardsToTop);
  EXPECT_FALSE(FlipCardsAction({piece})) << "no card to turn: no step";
  // The flip, the move and the pick-up make three steps; the refused flip adds none.
  EXPECT_EQ(GameVals.undoList.size(), 3u);
}

TEST_F(CardsTest, NothingIsRecordedOutsideGamePlayOrDuringAReplay) {
  // The first round has the game play view off, the second has it on while a replay runs. Either
  // condition alone must stop the recording, yet the actions still work and return true.
  for (bool replaying : {false, true}) {
    SCOPED_TRACE(replaying);
    SetGamePlayViewOn(replaying);
    GameVals.replayRunning = replaying;
    const int a = AddCard(deck, 1), b = AddCard(deck, 2);
    DynamicArray<DynamicArray<int>> dealt;
    EXPECT_TRUE(ShuffleContainerAction(deck));
    EXPECT_TRUE(FlipCardsAction({a}));
    // The order of the calls matters: the card must be on the map before it can be picked up, and
    // going to the top of the deck makes it the one dealt next.
    EXPECT_TRUE(MoveCardsToContainerAction({a}, hand, CardsToTop, CardsFaceAsIs));
    EXPECT_TRUE(PlayCardsAction(3, {a}));
    EXPECT_TRUE(PickUpCardsAction({a}, deck, CardsToTop, CardsFaceAsIs));
    EXPECT_TRUE(DealCardsAction(deck, {hand}, {1}, 1, dealt));
    DynamicArray<int> cards{b};
    PlayCardsToLocation(4, cards);
    EXPECT_TRUE(ReplayLog.empty());
    GameVals.replayRunning = false;
  }
}

TEST_F(CardsTest, AFaceDownCardShowsItsBackAndNoName) {
  const int down = AddCard(deck, 2, 0), up = AddCard(deck, 3, 1);
  // The logged-on player is assigned to the deck, and still a card lying face down in it shows
  // only symbol 0, the back.
  GameVals.forcePools[size_t(deck)].assignedPlayers = {0};
  Players.push_back(players_struct{});
  GameVals.loggedOnPlayer = 0;
  EXPECT_EQ(CardShownSymbol(down), 0);
  EXPECT_FALSE(IsCardFaceShown(down));
  EXPECT_EQ(CardName(down), QStringLiteral("Card (?)"));
  EXPECT_EQ(CardShownSymbol(up), 3);
  EXPECT_EQ(CardName(up), QStringLiteral("Queen"));
  EXPECT_EQ(CardShownSymbol(NewUnitRecord(1)), -1);
  EXPECT_EQ(CardName(999), QStringLiteral("-"));
}

TEST_F(CardsTest, CardsOfASymbolComeTopFirstAndCountsSkipOtherSets) {
  const int a = AddCard(deck, 1), b = AddCard(deck, 2), c = AddCard(deck, 1);
  const int other = AddCard(deck, 1);
  // This card has the same symbol number but belongs to another set, so neither the listing nor
  // the count may include it. Symbol 9 below lies past the four entries of counts and must not be
  // used as an index.
  Units[size_t(other)].symbolSet = 1;
  Units[size_t(b)].symbol = 9;  // beyond the set
  // In this order the top-first result c, a differs from unit index order, so the test can tell
  // the two apart.
  GameVals.forcePools[size_t(deck)].members = {c, other, b, a};
  DynamicArray<int> out;
  EXPECT_EQ(CardsOfSymbolInContainer(deck, 0, 1, out), 2);
  EXPECT_EQ(out, (DynamicArray<int>{c, a}));
  DynamicArray<int> counts;
  EXPECT_EQ(CountCardsBySymbol(deck, 0, counts), 2);
  EXPECT_EQ(counts, (DynamicArray<int>{0, 2, 0, 0}));
}

TEST_F(CardsTest, PickingUpIntoNoContainerLeavesTheCardsWhereTheyLie) {
  const int card = AddCardOnMap(12, 1, 1);
  // The container has to be checked before the card leaves its hex. Otherwise it would be neither
  // on the map nor in any pool.
  EXPECT_TRUE(PickUpCards({card}, 9, CardsToBottom, CardsFaceDown, false).empty());
  EXPECT_EQ(Units[size_t(card)].location, 12) << "not lost off the map";
  EXPECT_EQ(MapUnitIndex.locations[12], DynamicArray<int>{card});
  EXPECT_EQ(Units[size_t(card)].faceUp, 1);
  SetGamePlayViewOn(true);
  EXPECT_FALSE(PickUpCardsAction({card}, 9, CardsToBottom, CardsFaceDown));
  // An empty list is no action either: it returns false and leaves no undo step and no entry.
  EXPECT_FALSE(MoveCardsToContainerAction({}, deck, CardsToBottom, CardsFaceDown));
  MoveCardsToContainer({}, deck, CardsToBottom, CardsFaceDown, true);
  EXPECT_TRUE(ReplayLog.empty());
  EXPECT_TRUE(GameVals.undoList.empty());
}

}  // namespace
