// The previous version's saved games read from hand-built bytes: every version's layout, every
// section's refusal, the base-250 numbers, damaged counts and names that would leave the folder.
#include "BinaryIO.h"
#include "LegacyGameFile.h"
#include "LegacyOpsBytes.h"
#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Parse is the way in for these tests: it writes the given bytes to a file in the temporary
// folder, opens that as a C stream and returns the parser's verdict, leaving the refusal text in
// message. Tests start from TwoPlayerGame, change a field or two, and either hand over the OpsGame
// or turn it into bytes themselves to damage them first.
class LegacyGameFileTest : public ::testing::Test {
 protected:
  // 1 read, 0 refused (the refusal in `message`).
  int Parse(const QByteArray& bytes, legacy_game_struct& game) {
    // The same path serves repeated calls within a test. Truncate is needed for that: without it a
    // short file written after a longer one would keep the old tail and no longer be cut.
    const QString path = temp.file(QStringLiteral("game.ops"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    // The stream is opened in binary mode because the format holds arbitrary byte values, which
    // text mode may translate on Windows. The caller owns the stream: it is closed here after the
    // parser returns, whether the file was read or refused.
    FILE* stream = OpenFileStream(path, "rb");
    EXPECT_NE(stream, nullptr);
    // Cleared before each parse so that a text found afterwards belongs to this call. The loops
    // below would otherwise see the refusal of the round before.
    message.clear();
    const int read = ParseLegacyGameStream(stream, game, message);
    std::fclose(stream);
    return read;
  }
  int Parse(const OpsGame& g, legacy_game_struct& game) { return Parse(OpsFileBytes(g), game); }

  // The shared starting point. Its values sit on or beyond the format's limits on purpose, and
  // several tests below expect the exact results, so a change here has to be followed there.
  static OpsGame TwoPlayerGame() {
    OpsGame g;
    OpsClass infantry;
    infantry.id = 62000;  // above the cap
    infantry.owner = 1;
    g.classes = {infantry};
    OpsUnit unit;
    unit.unitClass = 0;
    // 257 takes two base-250 digits, 1 and 7, since 1 * 250 + 7 = 257. A value below 250 would not
    // show whether the higher digit is read.
    unit.location = 257;
    unit.hidden = 0;
    OpsUnit card;
    card.typeName = "Ace";
    card.unitClass = 9;  // no such class
    // With class 9 out of range, the card has to keep its own name and is told apart by this row
    // value alone.
    card.row[0] = 10;
    card.hidden = 12;
    g.units = {unit, card};
    // The flags add up to 11, which sets three of Bert's switches at once, while the first player
    // keeps the defaults. That way a flag given to the wrong player shows up.
    g.players = {OpsPlayer{}, OpsPlayer{"Bert", QByteArray(20, '\0'), 3, 1 | 2 | 8, 5}};
    g.pools = {{"Reserve", 1, 4}, {"", 2, 0}};
    // The owners are stored in a list of their own and matched to the pools by position: 230 goes
    // to Reserve and 1 to the unnamed pool.
    g.poolOwners = {230, 1};
    g.stacks = {{30000, 0, 1}, {12, 0, 0}};
    // 300 entries need two base-250 digits for the count, 1 and 50, so a reader that takes a
    // single byte fails.
    g.history = std::vector<int>(300, 7);
    // Only the first player names an ally. The reader has to add the other direction, which the
    // version test checks.
    g.alliances = {{1, 0, 1}, {0, 0, 0}};
    return g;
  }

  TempFolder temp;
  QString message;
};

TEST_F(LegacyGameFileTest, EachVersionReadsTheFieldsItsLayoutHolds) {
  struct Case {
    int version;
    int numberD;
    uint8_t firstByte;
    int firstStatus;
  };
  // 208 adds a number and ten bytes to the settings and a closing byte; 209 repeats the status
  // display at the end, replacing the first one.
  for (const Case c : {Case{203, 0, 0, 0}, Case{204, 0, 0, 0}, Case{207, 0, 0, 0}, Case{208, 17, '0', 0},
                       Case{209, 17, '0', 50}}) {
    SCOPED_TRACE(c.version);
    OpsGame g = TwoPlayerGame();
    g.version = c.version;
    legacy_game_struct game;
    ASSERT_EQ(Parse(g, game), 1) << message.toStdString();
    EXPECT_EQ(game.version, c.version);
    EXPECT_EQ(game.values1[0], c.version);
    EXPECT_EQ(game.history.size(), 300u);
    EXPECT_EQ(game.settings.legacyNumberD, c.numberD);
    EXPECT_EQ(game.settings.legacyBytes[0], c.firstByte);
    // Asserted rather than expected, because the lines after it index entries 0 and 5. The size
    // also shows that the list at the end of a 209 file replaces the first one: appending would
    // give 12.
    ASSERT_EQ(game.statusDots.size(), 6u);
    EXPECT_EQ(game.statusDots[0].first, c.firstStatus);
    EXPECT_EQ(game.statusDots[5].second, c.version >= 209 ? 205 : 105);
    // Reading went through to the alliances in every version.
    ASSERT_EQ(game.alliances.size(), 2u);
    EXPECT_EQ(game.alliances[0].allies, (DynamicArray<int>{1}));
    EXPECT_EQ(game.alliances[1].allies, (DynamicArray<int>{0})) << "made mutual";
  }
}

TEST_F(LegacyGameFileTest, TheHistoryCountIsTwoDigitsBefore204AndFourFrom204) {
  for (const int version : {203, 204}) {
    OpsGame g = TwoPlayerGame();
    g.version = version;
    // The bytes are built once and used twice, so the layout checked here is exactly the one the
    // parser then reads.
    const QByteArray bytes = OpsFileBytes(g);
    // The players' marker, the count, then the 300 history bytes.
    const QByteArray count = version == 203 ? QByteArray("\xFE\x01\x32", 3) : QByteArray("\xFE\x00\x00\x01\x32", 5);
    // The marker in front of the count keeps the two forms apart: with four digits, two zeros
    // stand between it and the 1, so the short pattern cannot match there.
    EXPECT_TRUE(bytes.contains(count + QByteArray(300, 7) + QByteArray("\xFE", 1))) << version;
    legacy_game_struct game;
    ASSERT_EQ(Parse(bytes, game), 1) << message.toStdString();
    EXPECT_EQ(game.history.size(), 300u);
  }
}

TEST_F(LegacyGameFileTest, BaseTwoHundredFiftyNumbersAndTheCapsOnStoredValues) {
  OpsGame g = TwoPlayerGame();
  g.turn = 257;  // bytes 1, 7
  legacy_game_struct game;
  ASSERT_EQ(Parse(g, game), 1) << message.toStdString();
  EXPECT_EQ(game.turn, 257);
  // The stored id 62,000 lies above the cap and comes out as 30,001. The unit of this class takes
  // the same number as its symbol in the next test.
  EXPECT_EQ(game.classes[0].classId, 30001);
  EXPECT_EQ(game.units[0].location, 257);
  EXPECT_EQ(game.units[0].hiddenSymbol, -1) << "0 is no hidden symbol";
  EXPECT_EQ(game.units[1].hiddenSymbol, 12);
  EXPECT_EQ(game.stacks[0].stackSymbol, -1) << "30,000 and above is none";
  EXPECT_EQ(game.stacks[1].stackSymbol, 12);
  EXPECT_EQ(game.stacks[1].stackBytes, (DynamicArray<int>{1, 2, 3}));
  // TwoPlayerGame does not set the settings, value and terrain numbers expected from here on. They
  // come from the defaults of the byte builder, so a change there has to be matched here.
  EXPECT_EQ(game.settings.legacyNumbers[0], 11);
  EXPECT_EQ(game.settings.legacyNumbers[1], -1) << "60,000 and above is none";
  EXPECT_EQ(game.settings.legacyNumbers[3], 13);
  EXPECT_EQ(game.settings.legacyFlagA, 3) << "s was not 0";
  EXPECT_EQ(game.settings.legacyName, QByteArray("Settings"));
  EXPECT_EQ(game.pools[0].poolOwner, AllPlayersOwner) << "above 201 is every player";
  EXPECT_EQ(game.pools[1].poolOwner, 1);
  EXPECT_EQ(game.values1[2], 300);
  EXPECT_EQ(game.settingsA[1], 1);
  EXPECT_EQ(game.settingsA[2], 2);
  EXPECT_EQ(game.settingsA[7], 7);
  EXPECT_EQ(game.settingsA[6], 6);
  EXPECT_EQ(game.settingsA[0], 6);
  EXPECT_EQ(game.settingsA[5], 3);
  ASSERT_EQ(game.terrainEffects.size(), 1u);
  EXPECT_EQ(game.terrainEffects[0].targetPercent, 60);
  EXPECT_EQ(game.terrainEffects[0].blue, 3);
  EXPECT_EQ(game.values2[0], 8);
  EXPECT_EQ(game.values2[1], 9);
}

TEST_F(LegacyGameFileTest, UnitsTakeTheirClassAndPlayersTheirFlagsButNoPassword) {
  OpsGame g = TwoPlayerGame();
  // Twenty readable letters replace the zero bytes of the shared game, so there is a password to
  // find. It is dropped, yet storedPasswords is set, which lets a caller tell the user about it.
  g.players[1].password = QByteArray("KLMNOPQRSTUVWXYZABCD");
  legacy_game_struct game;
  ASSERT_EQ(Parse(g, game), 1) << message.toStdString();
  const units_struct& unit = game.units[0];
  // Type name, symbol and owner are copied from class 0 while reading. The symbol is the class id
  // after capping, 30,001 and not 62,000.
  EXPECT_EQ(unit.typeName, QStringLiteral("Infantry"));
  EXPECT_EQ(unit.symbol, 30001);
  EXPECT_EQ(unit.owner, 1);
  EXPECT_EQ(unit.kind, 1);
  const units_struct& card = game.units[1];
  EXPECT_EQ(card.kind, 2) << "row value 10 marks a card";
  EXPECT_EQ(card.typeName, QStringLiteral("Ace")) << "no valid class: keeps its own values";
  EXPECT_EQ(card.owner, -1);
  const players_struct& bert = game.players[1];
  EXPECT_EQ(bert.name, QStringLiteral("Bert"));
  EXPECT_EQ(bert.fogOfWar, 1);
  EXPECT_EQ(bert.legacyFlag, 1);
  EXPECT_EQ(bert.gameMaster, 1);
  EXPECT_EQ(bert.searchRange, 3);
  EXPECT_EQ(bert.replayDelay, 5);
  EXPECT_EQ(bert.pictureFile, QStringLiteral("face.bmp"));
  EXPECT_EQ(bert.facingStyle, 6);
  EXPECT_EQ(bert.markerSizes, (DynamicArray<int>{10, 14, 18}));
  EXPECT_EQ(bert.facingFillColor, 65535);
  EXPECT_EQ(bert.facingOutlineColor, 255);
  EXPECT_TRUE(bert.password.isEmpty()) << "the old scrambling cannot be read back";
  EXPECT_TRUE(game.storedPasswords);
  EXPECT_EQ(game.players[0].fogOfWar, 0);
}

TEST_F(LegacyGameFileTest, EveryMissingMarkerIsRefusedWithItsSectionsMessage) {
  // The order is the order of the sections in the file: the text at index k - 1 belongs to the
  // k-th marker. A new section has to be put in at its place here, and the loop's upper bound
  // raised with it.
  const char* messages[] = {"Error: Qor2 Map Name incorrect.", "Error: Game Turn.", "Error: Reading Unit Classes.",
                            "Error: Class Vals.", "Error: Units.", "Error: Game Unit Values.",
                            "Error: Player Defs.", "Error: History.", "Error: Force Pools.",
                            "QOR2 Conversion Error: Stacks.", "Display Settings", "Facing Sets",
                            "Sound Setting", "Auto Flip Definitions", "Error: Status Display",
                            "Error: Dice Definition", "Error: Turn Names", "Error: Terrain LOS Values",
                            "Error: Card Vals", "Error: LOS When Moving Flag", "Error: LOS Movement Reveal",
                            "Error: Combat Movement Reveal", "Error: InfoPage File", "Error: Info Box Settings",
                            "Error: Alliances"};
  for (int k = 1; k <= 25; ++k) {
    OpsGame g = TwoPlayerGame();
    g.poolOwners = {1, 2};  // as many as pools: the list is closed by the next marker
    // One marker is damaged per round and the rest of the file stays whole, so the refusal has to
    // come from the section the marker belongs to, not from an earlier or later one.
    g.brokenMarker = k;
    legacy_game_struct game;
    EXPECT_EQ(Parse(g, game), 0) << k;
    EXPECT_EQ(message, QString::fromLatin1(messages[k - 1])) << k;
  }
  legacy_game_struct game;
  QByteArray first = OpsFileBytes(TwoPlayerGame());
  // The first byte tells the formats apart; the files built by hand further down start with 253.
  // With 252 the parser stops at once with a text of its own, before it looks at a section.
  first[0] = char(252);
  EXPECT_EQ(Parse(first, game), 0);
  EXPECT_EQ(message, QStringLiteral("Error: QOR1 game files are not compatible with QOR3."));
}

TEST_F(LegacyGameFileTest, OlderFilesEndAtEachPointOfTheOptionalTail) {
  struct Case {
    OpsEnd end;
    bool terrain;
    int settingsA1;
    bool cardSet;
    bool alliances;
  };
  // The cases follow the order of the file, so what one has read the later ones have too: the
  // chart appears with LosValues, the card set with CardSet, the changed setting with MovingFlag
  // and the alliances only in a whole file.
  for (const Case c : {Case{OpsEnd::TurnNames, false, 0, false, false}, Case{OpsEnd::SettingsByte, false, 0, false, false},
                       Case{OpsEnd::LosValues, true, 0, false, false}, Case{OpsEnd::CardSet, true, 0, true, false},
                       Case{OpsEnd::PoolOwners, true, 0, true, false}, Case{OpsEnd::MovingFlag, true, 1, true, false},
                       Case{OpsEnd::PageFile, true, 1, true, false}, Case{OpsEnd::InfoBox, true, 1, true, false},
                       Case{OpsEnd::Whole, true, 1, true, true}}) {
    SCOPED_TRACE(int(c.end));
    OpsGame g = TwoPlayerGame();
    // The card set gets a name here so that an empty one in the result can only mean its section
    // was not reached.
    g.cardSet = "Deck";
    g.end = c.end;
    // A new record each round, so a field that the shortened file does not hold shows its starting
    // value and not that of the round before.
    legacy_game_struct game;
    ASSERT_EQ(Parse(g, game), 1) << message.toStdString();
    EXPECT_EQ(game.terrainEffects.empty(), !c.terrain);
    EXPECT_EQ(game.settingsA[1], c.settingsA1);
    EXPECT_EQ(game.cardSetName.isEmpty(), !c.cardSet);
    EXPECT_EQ(game.alliances.empty(), !c.alliances);
    if (!c.terrain) {
      EXPECT_EQ(game.values2, (std::array<int, 2>{0, 0}));
      EXPECT_EQ(game.settings.legacyNumbers, (std::array<int, 5>{})) << "the settings block stays at its start";
    }
  }
}

TEST_F(LegacyGameFileTest, AFileCutAnywhereInsideItsSectionsIsRefused) {
  OpsGame g = TwoPlayerGame();
  // This is the earliest of the end points the previous test accepts, so nothing in this file is
  // optional and a cut cannot be taken for an older version's shorter file.
  g.end = OpsEnd::TurnNames;
  const QByteArray whole = OpsFileBytes(g);
  // Every cut before the last byte ends inside a section that every saved game holds.
  for (int n = 0; n < whole.size() - 1; ++n) {
    legacy_game_struct game;
    EXPECT_EQ(Parse(whole.left(n), game), 0) << n;
    EXPECT_FALSE(message.isEmpty()) << n;
  }
  // Inside the optional tail a cut in the middle of a section is refused too, never read on.
  g.end = OpsEnd::Whole;
  const QByteArray full = OpsFileBytes(g);
  // No result is checked here because it depends on where the cut falls. The loop needs the parser
  // to come back from each length; the last round is the whole file.
  for (int n = whole.size(); n <= full.size(); ++n) {
    legacy_game_struct game;
    Parse(full.left(n), game);  // accepted at the ends older versions have, refused elsewhere
  }
}

TEST_F(LegacyGameFileTest, CountsBeyondTheBytesLeftAreRefusedBeforeAnythingIsMade) {
  struct Case {
    QByteArray bytes;
    const char* message;
  };
  // The head carries a file through the map name and turn 0, so the next two bytes are read as the
  // class count. The longer strings below add empty sections in the same way to bring the parser
  // to a later count.
  const QByteArray head = OpsBytes().u8(253).u8(2).u8(9).raw("m.map").u8(0).marker().b250(0).marker().bytes();
  const QByteArray names = QByteArray(8, '\0');
  const QByteArray toPlayers = OpsBytes().raw(head).b250(0).marker().raw(names).marker().b250(0).marker()
                                   .zeros(8).marker().b250(0).marker().bytes();
  // Each count is far beyond the bytes that follow: 62,000 units against 60 bytes, for example.
  // 62,499 is the largest number two base-250 digits can hold, 249 * 250 + 249. The four digits of
  // the history case give 3,906,249,999, which no signed 32-bit integer can hold.
  const Case cases[] = {
      {OpsBytes().raw(head).b250(62499).bytes(), "Error: Reading Unit Classes."},
      {OpsBytes().raw(head).b250(0).marker().raw(names).marker().b250(62000).zeros(60).bytes(), "Error: Units."},
      {OpsBytes().raw(head).b250(0).marker().raw(names).marker().b250(0).marker().zeros(8).marker().b250(62000).bytes(),
       "Error: Player Defs."},
      // The four-digit history count of a later version can claim about 3.9 * 10^9 bytes.
      {OpsBytes().raw(toPlayers).u8(249).u8(249).u8(249).u8(249).zeros(10).bytes(), "Error: History."},
  };
  for (const Case& c : cases) {
    legacy_game_struct game;
    EXPECT_EQ(Parse(c.bytes, game), 0);
    EXPECT_EQ(message, QString::fromLatin1(c.message));
    // Empty lists show that the count was compared with the rest of the file before a list was
    // sized by it.
    EXPECT_TRUE(game.units.empty());
    EXPECT_TRUE(game.history.empty());
  }
  // Alliances read c values for each of c players: a count the rest cannot hold is refused.
  OpsGame g = TwoPlayerGame();
  g.alliances = {};
  QByteArray bytes = OpsFileBytes(g);
  // Found by counting back from the end: 57 bytes, one more, then the two digits of the count, 60
  // in all. If the builder writes anything else after the alliances, this sum has to change too.
  const int at = bytes.size() - (8 + 1 + 6 * 8) - 1 - 2;  // the alliance count
  // The digits 240 and 0 make 240 * 250 = 60,000 players. With as many values for each, the list
  // would claim 3.6 * 10^9 values.
  bytes[at] = char(240);
  bytes[at + 1] = char(0);
  legacy_game_struct game;
  EXPECT_EQ(Parse(bytes, game), 0);
  EXPECT_EQ(message, QStringLiteral("Error: Alliances"));
}

TEST_F(LegacyGameFileTest, NamesThatWouldLeaveTheGamesFolderAreRefused) {
  struct Case {
    QByteArray map, cards, pages;
    const char* message;
  };
  // Both kinds of slash count as separators on every platform, and a step upwards is refused in
  // the middle of a name too, as in the Pages case. The later cases carry a good map name because
  // the map is checked first and would otherwise hide the text expected from the card or page
  // section.
  const Case cases[] = {
      {"..\\..\\secret.map", "", "", "Error: Qor2 Map Name incorrect."},
      {"/etc/secret.map", "", "", "Error: Qor2 Map Name incorrect."},
      {"C:\\QOR2\\Maps\\Sample Map.map", "", "", "Error: Qor2 Map Name incorrect."},
      {"Sample Map.map", "..\\Cards", "", "Error: Card Vals"},
      {"Sample Map.map", "/tmp/Cards", "", "Error: Card Vals"},
      {"Sample Map.map", "Cards", "Pages/../../x", "Error: InfoPage File"},
      {"Sample Map.map", "Cards", "\\\\server\\x", "Error: InfoPage File"},
  };
  for (const Case& c : cases) {
    OpsGame g = TwoPlayerGame();
    g.mapName = c.map;
    g.cardSet = c.cards;
    g.pageFile = c.pages;
    legacy_game_struct game;
    EXPECT_EQ(Parse(g, game), 0) << c.map.constData();
    EXPECT_EQ(message, QString::fromLatin1(c.message)) << c.map.constData();
  }
  OpsGame g = TwoPlayerGame();
  // A plain subfolder is no reason to refuse: the name stays below the game's folder.
  g.mapName = "Maps\\Sample Map.map";
  g.cardSet = "Cards";
  g.pageFile = "Pages";
  legacy_game_struct game;
  ASSERT_EQ(Parse(g, game), 1) << "a relative name is taken by its bare name later";
  EXPECT_EQ(game.cardSetName, QStringLiteral("Cards"));
  EXPECT_EQ(game.pageFile, QStringLiteral("Pages"));
}

TEST_F(LegacyGameFileTest, FourStoredBytesAndMutualAlliances) {
  // These four bytes are plain base 256 with the highest first, unlike the file's base-250 counts:
  // 1 * 256 + 44 = 300. With all bits set the result is -1, as the value is signed.
  EXPECT_EQ(LegacyBytesToInt({0, 0, 1, 44}), 300);
  EXPECT_EQ(LegacyBytesToInt({1, 2, 3, 4}), 16909060);
  EXPECT_EQ(LegacyBytesToInt({255, 255, 255, 255}), -1);
  DynamicArray<alliance_struct> alliances(3);
  alliances[0].allies = {2, 0, 7};  // itself, and one beyond the list
  alliances[1].allies = {};
  alliances[2].allies = {0};
  // Player 2 already lists player 0, so nothing is added twice. The entry for player 0 itself and
  // the 7 beyond the list are passed over but stay in place.
  MakeAlliancesMutual(alliances);
  EXPECT_EQ(alliances[0].allies, (DynamicArray<int>{2, 0, 7}));
  EXPECT_EQ(alliances[2].allies, (DynamicArray<int>{0}));
  // Now player 1 names player 0, who gains a 1 at the end of the list. The second run over pairs
  // that are already mutual adds no duplicates.
  alliances[1].allies = {0};
  MakeAlliancesMutual(alliances);
  EXPECT_EQ(alliances[0].allies, (DynamicArray<int>{2, 0, 7, 1}));
}

}  // namespace
