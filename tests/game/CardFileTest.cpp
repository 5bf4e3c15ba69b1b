// Decks and hands in the game file: a saved game with a deck and a hand is the bytes the
// layout gives, it reads back, and a file whose deck or hand lists a card that is not there or
// one card twice is refused with a box naming the container, the open game left as it was.
#include "Cards.h"
#include "GameFile.h"
#include "SampleGame.h"
#include "ScriptedDialogs.h"
#include "UnitRecords.h"

namespace {

// One card record: no id, type "Card", set 0, owner none, off the map.
void CardBytes(ByteBuilder& b, int symbol, int pool, int faceUp) {
  b.str("").str("Card");
  for (int v : {symbol, 0, -1, 0, -1, 2, -1, 0, -1, pool, 0}) b.i32(v);
  b.list({}).i32(0).i32(0);  // visibility, moved, fought
  b.i32(0).i32(0).i32(0);    // no action values, two spare ints
  for (int v : {faceUp, -1, -1, 0, 0}) b.i32(v);
  b.zeros(32 + 8);
}

// A game of one card set, a deck "Deck" holding `deck` and a hand "Hand" (locked to player 0)
// holding `hand`; card 0 (symbol 1) lies in the hand, card 1 (symbol 2) in the deck.
QByteArray CardGameBytes(std::initializer_list<int> deck, std::initializer_list<int> hand,
                         const QByteArray& preferences) {
  ByteBuilder b;
  b.i32(303).str("m.qm3");
  b.i32(1).str("c.ust").i32(3);
  b.i32(2);
  CardBytes(b, 1, 1, 0);
  CardBytes(b, 2, 0, 0);
  b.i32(64000);
  b.i32(0);  // action values
  b.i32(0);  // turn
  b.i32(0);  // legacy classes
  b.zeros(8 * 15);
  b.i32(0);  // players
  b.i32(64001);
  b.i32(0);  // pages
  b.i32(0);  // legacy history
  b.i32(2);
  b.str("Deck").u8('D').i32(0).i32(0).i32(0).str("").i32(0).i32(0).list(deck).list({});
  b.str("Hand").u8('H').i32(0).i32(0).i32(0).str("").i32(0).i32(1).list(hand).list({0});
  b.i32(0).i32(0);  // automatic flips, status dots
  b.i32(33000).u8(0).u8(0).u8(0).u8(0).i32(0);
  b.i32(33001).i32(0);
  b.i32(32769).u8(0).u8(0);
  for (int i = 0; i < 10; ++i) b.i32(0);
  b.zeros(10).str("");
  b.i32(32770).i32(0).i32(0);
  b.i32(32771).raw(preferences);
  b.i32(0);  // replay log
  return b.bytes();
}

class CardFileTest : public GameTest {
 protected:
  // The game above, made with the card operations.
  static void BuildCardGame() {
    MapPath = QStringLiteral("m.qm3");
    symbol_data set;
    set.Path = QStringLiteral("c.ust");
    set.SetType = 2;
    set.UnitSetKind = 3;
    set.Symbols.resize(3);
    UnitSymbolSets.push_back(set);
    force_pool_struct deck;
    deck.name = QStringLiteral("Deck");
    deck.poolKind = 'D';
    GameVals.forcePools.push_back(deck);
    force_pool_struct hand;
    hand.name = QStringLiteral("Hand");
    hand.poolKind = 'H';
    hand.lockedToPlayers = 1;
    hand.assignedPlayers = {0};
    GameVals.forcePools.push_back(hand);
    ASSERT_EQ(SetDeckComposition(0, 0, {0, 1, 1}), 2);
    DynamicArray<DynamicArray<int>> dealt;
    ASSERT_EQ(DealCards(0, {1}, 1, dealt), 1);
    GameVals.gameLoaded = true;
  }
};

TEST_F(CardFileTest, ASavedDeckAndHandAreTheLayoutsBytes) {
  BuildCardGame();
  const QString path = temp.file(QStringLiteral("cards.gme"));
  ASSERT_TRUE(SaveGameFile(path, 0));
  const QByteArray saved = ReadAllBytes(path);
  const QByteArray expected = CardGameBytes({1}, {0}, CurrentPreferenceBytes());
  qsizetype differs = 0;
  while (differs < saved.size() && differs < expected.size() && saved[differs] == expected[differs])
    ++differs;
  EXPECT_EQ(saved, expected) << "first difference at byte " << differs << " of " << saved.size();
  ClearGameRecords(false, false);
  ASSERT_TRUE(LoadGameFile(path, true, false, false));
  ASSERT_EQ(GameVals.forcePools.size(), 2u);
  EXPECT_EQ(GameVals.forcePools[0].members, DynamicArray<int>{1});
  EXPECT_EQ(GameVals.forcePools[1].members, DynamicArray<int>{0});
  EXPECT_EQ(GameVals.forcePools[1].poolKind, 'H');
  EXPECT_EQ(Units[1].pool, 0);
}

TEST_F(CardFileTest, ADeckOrHandListingAMissingOrRepeatedCardIsRefused) {
  struct Case {
    std::initializer_list<int> deck, hand;
    const char* says;
  };
  const Case cases[] = {
      {{1}, {2}, "The hand \"Hand\" lists a card that does not exist (2)."},
      {{-1}, {0}, "The deck \"Deck\" lists a card that does not exist (-1)."},
      {{1, 1}, {0}, "The deck \"Deck\" lists card 1 a second time."},
      {{1}, {1}, "The hand \"Hand\" lists card 1 a second time."},
  };
  const QByteArray preferences = CurrentPreferenceBytes();
  // The open game: one the refusals must leave alone.
  Units.resize(1);
  Units[0].id = QStringLiteral("Open");
  GameVals.gameLoaded = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const QString path = temp.file(QStringLiteral("bad.gme"));
    WriteAllBytes(path, CardGameBytes(c.deck, c.hand, preferences));
    ScriptedDialogs boxes;
    boxes.expectSystemBox();
    EXPECT_FALSE(LoadGameFile(path, true, false, false));
    ASSERT_EQ(boxes.asked().size(), 1u);
    EXPECT_TRUE(boxes.asked()[0].text.endsWith(QString::fromLatin1(c.says)))
        << boxes.asked()[0].text.toStdString();
    ASSERT_EQ(Units.size(), 1u);
    EXPECT_EQ(Units[0].id, QStringLiteral("Open"));
  }
}

TEST_F(CardFileTest, AFreeSlotIsListedByNoContainerOnceDeleted) {
  BuildCardGame();
  DeleteUnit(1);
  EXPECT_TRUE(GameVals.forcePools[0].members.empty());
  const QString path = temp.file(QStringLiteral("cards.gme"));
  ASSERT_TRUE(SaveGameFile(path, 0));
  EXPECT_TRUE(LoadGameFile(path, true, false, false)) << "the saved game reads back";
}

}  // namespace
