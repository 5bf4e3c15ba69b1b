// Importing a previous version's saved game: the conversions on the game lists, and whole
// imports beside a copy of the shipped sample map, saved as a game file and read back.
#include "FileCopy.h"
#include "GameFile.h"
#include "GameTestSupport.h"
#include "LegacyGameImport.h"
#include "LegacyFileBytes.h"
#include "LegacyOpsBytes.h"
#include "LineDefinitions.h"
#include "MemoryBudget.h"
#include "MapFile.h"
#include "Paths.h"
#include "ResetData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Two kinds of test share this fixture. The first kind fills the global game lists by hand and
// calls one conversion. The second copies the sample map into the temporary folder, writes an old
// game with WriteOps, runs ImportLegacyGame and then looks at three things: the global lists, the
// files left on disk and the boxes recorded by dialogs.
class LegacyGameImportTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The import announces its steps and those of the map and set openers; the tests look at
    // what was said afterwards.
    dialogs.onUnexpected = [](const QString&) {};
  }

  // Compares the whole text, not a part of it, and pays no attention to the order of the boxes.
  bool SaidText(const QString& text) const {
    for (const auto& asked : dialogs.asked())
      if (asked.text == text) return true;
    return false;
  }
  // Joined into the failure messages below, so that a refused import shows which box it put up.
  QStringList Texts() const {
    QStringList texts;
    for (const auto& asked : dialogs.asked()) texts << asked.text;
    return texts;
  }

  static void WriteFile(const QString& path, const QByteArray& bytes) {
    // Makes missing folders first, which lets a test write straight into the preserve folder. A
    // failed ASSERT leaves only this function and the calling test goes on. The file is closed
    // when the function returns, so the bytes are on disk before an import reads them.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }

  // Two classes (the second with value slot 2 numeric), three units of the first, one of the
  // second, two players (the last unnamed) and a pool holding one unit.
  static OpsGame SmallGame() {
    OpsGame g;
    g.version = 209;
    OpsClass infantry;
    infantry.id = 3;
    infantry.name = "Infantry";
    infantry.owner = 0;
    infantry.row[2] = 1;
    // Value cells are base 250 like the counts of the file: 1 * 250 + 200 = 450.
    infantry.grid[2] = {0, 0, 1, 200};
    OpsClass tanks;
    tanks.id = 4;
    tanks.name = "Tanks";
    tanks.owner = 0;
    g.classes = {infantry, tanks};
    // Three of the eight slots have names. The others are used by no class or unit here, so the
    // import can drop them.
    g.valueNames = {QByteArray("Attack"), "Defence", "Move", "", "", "", "", ""};
    OpsUnit a;
    a.unitClass = 0;
    a.location = 5;
    OpsUnit b = a;
    b.location = 1;  // in pool 1
    // With this set, the location is taken as a pool number and not as a hex, so the unit ends up
    // in pool 1 and off the map.
    b.ref = 8;
    OpsUnit c = a;
    c.row[2] = 1;
    c.grid[2] = {0, 0, 0, 9};  // its own value replaces the class's
    OpsUnit d;
    d.unitClass = 1;
    d.location = 6;
    g.units = {a, b, c, d};
    // The second player's name is empty, so a whole import ends with one player.
    g.players = {OpsPlayer{}, OpsPlayer{"", QByteArray(20, '\0'), 4, 0, 0}};
    g.pools = {{"Reserve", 1, 0}, {"Second", 1, 0}};
    g.poolOwners = {0, 0};
    // The pair names classes, not units. After the import it links the two templates.
    g.flips = {{0, 1}};
    g.alliances = {{0, 0, 0}, {0, 0, 0}};
    return g;
  }

  // The game's folder: the copied sample map's.
  QString Folder() const { return temp.path() + QStringLiteral("Maps/"); }
  QString WriteOps(const OpsGame& g, const QString& name = QStringLiteral("War.ops")) {
    const QString path = Folder() + name;
    // The game is written beside the copied map because the import looks for the map in the folder
    // of the old game.
    WriteFile(path, OpsFileBytes(g));
    return path;
  }
  QString Preserved(const QString& name) const {
    return Folder() + QStringLiteral("QOR3 Auto Preserve/") + name;
  }

  // A game in memory, as if one were open before the import.
  static void OpenSomeGame() {
    // The values differ from those an import brings in: seven chart rows, 77 blocking points, 99
    // in the settings, turn 4. A test can therefore tell leftovers of this game from imported
    // data, and can see after a failed import that nothing was touched.
    units_struct unit;
    unit.typeName = QStringLiteral("Old Unit");
    Units = {unit, unit, unit};
    players_struct player;
    player.name = QStringLiteral("Old Player");
    Players = {player};
    GameVals.turn = 4;
    GameVals.gameFile = QStringLiteral("/old/Old.gme");
    TerrainEffects.assign(7, los_ter_struct{});
    TerrainEffects[0].blockingPoints = 77;
    LegacySettings.legacyNumberB = 99;
    GameVals.gameLoaded = true;
  }
};

// ---- the conversions, on lists set up by hand ----

TEST_F(LegacyGameImportTest, OneTemplatePerClassKeptOffTheMapAndFlipsBetweenTemplates) {
  // The lists are only resized, so this and the following tests count on finding them empty at the
  // start.
  LegacyUnitClasses.resize(3);
  LegacyUnitClasses[2].classRow[0] = 10;  // a card class
  Units.resize(5);
  for (int i : {0, 1}) Units[size_t(i)].legacyClass = 0;
  Units[1].location = 12;
  // This unit has a hex of its own, which must survive although the template of its class is kept
  // off the map. The last line of the test checks that.
  Units[0].location = 30;
  Units[2].legacyClass = 1;
  Units[3].legacyClass = 2;
  Units[3].kind = 2;
  Units[4].legacyClass = 7;  // no such class
  // One good pair, one starting from the card class, which gets no template, and one pointing past
  // the class list. Only the first may leave a trace.
  GameVals.autoFlips = {{0, 1}, {2, 0}, {0, 9}};
  BuildLegacyTemplates();
  ASSERT_EQ(Units.size(), 7u) << "classes 0 and 1 get a template, the card class none";
  // Templates are added behind the existing units, so the five units keep their indexes and
  // references to them stay good. Class 0 comes first at 5, then class 1 at 6.
  const int t0 = 5, t1 = 6;
  EXPECT_EQ(Units[size_t(t0)].kind, 4);
  // A template is its own type: its unitType is its own index, and the units of the class point to
  // the same one.
  EXPECT_EQ(Units[size_t(t0)].unitType, t0);
  EXPECT_EQ(Units[size_t(t0)].location, -1) << "a template is drawn on no hex";
  EXPECT_EQ(Units[size_t(t0)].pool, -1);
  EXPECT_EQ(Units[0].unitType, t0);
  EXPECT_EQ(Units[1].unitType, t0) << "the second unit of the class points to the first's template";
  EXPECT_EQ(Units[2].unitType, t1);
  EXPECT_EQ(Units[4].unitType, -1);
  EXPECT_EQ(Units[size_t(t0)].flipTo, t1);
  EXPECT_EQ(Units[size_t(t1)].flipTo, -1) << "the pair from the card class is ignored";
  // The flip is copied from the template to the units of its class, so class 0's units flip to
  // class 1's template at index 6.
  EXPECT_EQ(Units[0].flipTo, t1);
  EXPECT_EQ(Units[1].flipTo, t1);
  EXPECT_EQ(Units[2].flipTo, -1);
  EXPECT_EQ(Units[0].location, 30);
}

TEST_F(LegacyGameImportTest, ClassValuesGoToEveryUnitOfTheClassAndAUnitsOwnReplaceThem) {
  LegacyUnitClasses.resize(2);
  // The row tells how the four cells of the same slot are read: 1 makes them a base-250 number,
  // here 1 * 250 + 200 = 450, and 2 makes them text that ends at the first zero, here "Ab".
  LegacyUnitClasses[0].classRow[2] = 1;
  LegacyUnitClasses[0].classGrid[2] = {0, 0, 1, 200};
  LegacyUnitClasses[0].classRow[4] = 2;
  LegacyUnitClasses[0].classGrid[4] = {'A', 'b', 0, 0};
  LegacyUnitClasses[1].classRow[0] = 10;  // cards give no values
  // Slot 3 has no name and only this card class fills it. It is dropped all the same, so a card
  // class does not count as a use.
  LegacyUnitClasses[1].classRow[3] = 1;
  GameVals.legacyValueNames[0] = {'A', 't', 't'};
  GameVals.legacyValueNames[2] = {'M', 'o', 'v', 'e'};
  GameVals.legacyValueNames[4] = {'N', 'o', 't', 'e'};
  Units.resize(3);
  Units[0].legacyClass = 0;
  Units[1].legacyClass = 0;
  // The unit has its own entry for the slot the class also fills. The result has to be 9 for this
  // unit, while unit 0 keeps the class's 450.
  Units[1].legacyRow[2] = 1;
  Units[1].legacyGrid[2] = {0, 0, 0, 9};
  Units[2].legacyClass = 1;
  Units[2].legacyRow[1] = 1;  // an empty-named slot that a unit uses
  Units[2].legacyGrid[1] = {0, 0, 2, 0};
  // Dropping slots renumbers the definitions, so the ids stored in the units have to move with
  // them. Otherwise the text of old slot 4 would point past the end of the four that remain.
  ConvertLegacyValues();
  // Slot 1 is used and becomes "Unknown"; 3, 5, 6, 7 are unnamed and unused and go: 0, 1, 2, 4.
  ASSERT_EQ(ActionValues.size(), 4u);
  EXPECT_EQ(ActionValues[0].name, QStringLiteral("Att"));
  EXPECT_EQ(ActionValues[1].name, QStringLiteral("Unknown"));
  EXPECT_EQ(ActionValues[2].name, QStringLiteral("Move"));
  EXPECT_EQ(ActionValues[2].valueType, 1);
  EXPECT_EQ(ActionValues[2].legacyNumber, 0);
  EXPECT_EQ(ActionValues[3].name, QStringLiteral("Note"));
  EXPECT_EQ(ActionValues[1].valueType, -1) << "a unit does not type a definition";
  // Looks a value up by its definition's id and gives null if the unit has none, which is how the
  // last check shows that nothing was handed out.
  const auto valueOf = [](int unit, int id) -> const unit_action_vals_struct* {
    for (const auto& v : Units[size_t(unit)].actionValues)
      if (v.id == id) return &v;
    return nullptr;
  };
  ASSERT_NE(valueOf(0, 2), nullptr);
  EXPECT_EQ(valueOf(0, 2)->number, 450);
  EXPECT_EQ(valueOf(1, 2)->number, 9);
  ASSERT_NE(valueOf(0, 3), nullptr) << "definition 4 moved down to 3";
  EXPECT_EQ(valueOf(0, 3)->text, QStringLiteral("Ab"));
  ASSERT_NE(valueOf(2, 1), nullptr);
  // 2 * 250 + 0 = 500.
  EXPECT_EQ(valueOf(2, 1)->number, 500);
  EXPECT_EQ(valueOf(2, 2), nullptr) << "the card class gave nothing";
}

TEST_F(LegacyGameImportTest, CardPoolsBecomeDecksAndHandsAndCardsJoinThemInOrder) {
  Players.resize(2);
  GameVals.forcePools.resize(3);
  // The old kinds 2 and 3 come out as hand and deck. Pools 0 and 1 have no name and get a numbered
  // one, while the third keeps the name it has.
  GameVals.forcePools[0].poolKind = 2;
  // An owner becomes the list of assigned players. Pool 0 gets player 1 alone and is locked; the
  // pool owned by everyone lists both players and stays open.
  GameVals.forcePools[0].poolOwner = 1;
  GameVals.forcePools[1].poolKind = 2;
  GameVals.forcePools[1].poolOwner = AllPlayersOwner;
  GameVals.forcePools[2].poolKind = 3;
  GameVals.forcePools[2].name = QStringLiteral("Draw");
  LegacyUnitClasses.resize(1);
  LegacyUnitClasses[0].classRow[0] = 10;
  Units.resize(5);
  for (int i : {0, 1, 2}) {
    Units[size_t(i)].legacyClass = 0;
    Units[size_t(i)].legacyRow[0] = 10;
    // The 8 says that the location is a pool number. It is taken out once the card has joined,
    // which leaves the 1: 9 becomes 1.
    Units[size_t(i)].legacyRef = 8 | 1;
    Units[size_t(i)].location = 2;
  }
  // One card goes to pool 0 instead, so the deck receives units 0 and 2 and their order can be
  // checked.
  Units[1].location = 0;
  // Nothing but the type name is set here, and that is enough for the unit to become a card.
  Units[3].typeName = QStringLiteral("Card Front");
  Units[4].legacyRow[0] = 10;  // a card of no card class
  Units[4].legacyClass = 5;
  // The sample folder is only passed on: no symbol set is loaded in this test, so the name Deck
  // finds none and the cards of the card class get -1.
  ConvertLegacyCards(QStringLiteral("Deck"), Folder());
  EXPECT_EQ(GameVals.forcePools[0].name, QStringLiteral("Card Hand 0"));
  EXPECT_EQ(GameVals.forcePools[1].name, QStringLiteral("Card Hand 1"));
  EXPECT_EQ(GameVals.forcePools[2].name, QStringLiteral("Draw"));
  EXPECT_EQ(GameVals.forcePools[0].poolKind, CardHandKind);
  EXPECT_EQ(GameVals.forcePools[2].poolKind, CardDeckKind);
  EXPECT_EQ(GameVals.forcePools[0].assignedPlayers, (DynamicArray<int>{1}));
  EXPECT_EQ(GameVals.forcePools[0].lockedToPlayers, 1);
  EXPECT_EQ(GameVals.forcePools[1].assignedPlayers, (DynamicArray<int>{0, 1}));
  EXPECT_EQ(GameVals.forcePools[1].lockedToPlayers, 0);
  EXPECT_EQ(GameVals.forcePools[2].members, (DynamicArray<int>{0, 2})) << "the first card read is the top";
  EXPECT_EQ(GameVals.forcePools[0].members, (DynamicArray<int>{1}));
  EXPECT_EQ(Units[0].pool, 2);
  EXPECT_EQ(Units[0].location, -1);
  EXPECT_EQ(Units[0].legacyRef, 1);
  EXPECT_EQ(Units[0].symbolSet, -1) << "no card set of that name is loaded";
  for (int i : {0, 3, 4}) EXPECT_EQ(Units[size_t(i)].kind, 2) << i;
  EXPECT_EQ(Units[4].symbolSet, 0) << "not of a card class: its set stays";
}

TEST_F(LegacyGameImportTest, CardSetsAreFoundByTheirNameAndNumberInAnyCase) {
  UnitSymbolSets.resize(3);
  // The number sits behind the name, as in "-C1", and the result is the position in the list, not
  // that number. Set 1 is therefore found at index 2 and set 2 at index 1.
  UnitSymbolSets[0].Path = QStringLiteral("/x/Default Units.ust");
  UnitSymbolSets[1].Path = QStringLiteral("/x/deck-c2.UST");
  UnitSymbolSets[2].Path = QStringLiteral("/x/DECK-C1.ust");
  EXPECT_EQ(FindLegacyCardSet(QStringLiteral("Deck"), 1), 2);
  // An old Windows path with another extension still matches: only the bare name Deck is compared,
  // on every platform.
  EXPECT_EQ(FindLegacyCardSet(QStringLiteral("C:\\Old\\Deck.set"), 2), 1);
  EXPECT_EQ(FindLegacyCardSet(QStringLiteral("Deck"), 3), -1);
}

TEST_F(LegacyGameImportTest, PiecesJoinTheirPoolsAndDefaultPoolsComeOnlyWithoutDecks) {
  Players.resize(2);
  // Because this player has the flag, the pieces of the pool this player owns are hidden. Pool 0
  // belongs to someone else and stays visible.
  Players[1].legacyFlag = 1;
  Units.resize(3);
  // The 8 marks the location as a pool number. Units 0 to 2 all carry it, and each shows a
  // different outcome: joined, no such pool, and a template that may not join.
  Units[0].legacyRef = 8;
  Units[0].location = 1;
  Units[1].legacyRef = 8;
  Units[1].location = 9;  // no such pool: keeps its values
  Units[2].kind = 4;
  Units[2].legacyRef = 8;
  Units[2].location = 0;
  GameVals.forcePools.resize(2);
  GameVals.forcePools[0].poolKind = 3;
  GameVals.forcePools[1].poolKind = 2;
  GameVals.forcePools[1].poolOwner = 1;
  ConvertLegacyPools();
  EXPECT_EQ(Units[0].pool, 1);
  EXPECT_EQ(Units[0].location, -1);
  EXPECT_EQ(GameVals.forcePools[1].poolKind, UnitPoolKind);
  EXPECT_EQ(GameVals.forcePools[1].members, (DynamicArray<int>{0}));
  EXPECT_EQ(GameVals.forcePools[1].piecesHidden, 1);
  EXPECT_EQ(GameVals.forcePools[0].piecesHidden, 0);
  EXPECT_EQ(Units[1].location, 9);
  EXPECT_EQ(Units[2].pool, -1) << "only game pieces";
  // Two pools from the file and two default ones, added behind them so that the pool numbers held
  // by the units stay right.
  ASSERT_EQ(GameVals.forcePools.size(), 4u);
  EXPECT_EQ(GameVals.forcePools[2].name, QStringLiteral("Not in Play"));

  // The second run starts with a single pool that is already a deck. With cards in play no default
  // pools may be added, so the count stays at 1.
  GameVals.forcePools.assign(1, force_pool_struct{});
  GameVals.forcePools[0].poolKind = CardDeckKind;
  ConvertLegacyPools();
  EXPECT_EQ(GameVals.forcePools.size(), 1u) << "a game with a deck gets no default pools";
}

TEST_F(LegacyGameImportTest, StacksGiveEachPlayerTheSymbolOfTheClassesTypes) {
  Players.resize(2);
  LegacyUnitClasses.resize(2);
  Units.resize(4);
  // Two units of class 0 share type 3 and a third has no type. The stack has to give the type
  // once, not once per unit, and must not add a -1.
  for (int i = 0; i < 3; ++i) {
    Units[size_t(i)].legacyClass = 0;
    Units[size_t(i)].unitType = 3;
  }
  Units[2].unitType = -1;
  Units[3].legacyClass = 1;
  DynamicArray<force_stack_struct> stacks(3);
  // The fields used here are symbol, class and player: symbol 40, class 0, player 1. The other two
  // stacks are dropped without affecting a player.
  stacks[0] = {40, 0, 1, {1, 2, 3}};
  stacks[1] = {41, 1, 1, {}};  // its unit has no type
  stacks[2] = {42, 0, 5, {}};  // no such player
  ConvertLegacyStacks(stacks);
  // The conversion empties the list it is given, since the stacks now live with the players.
  EXPECT_TRUE(stacks.empty());
  // Three lists run side by side: the same index in each gives the type, its symbol and the set
  // the symbol comes from. They have to stay equally long.
  EXPECT_EQ(Players[1].stackTypes, (DynamicArray<int>{3}));
  EXPECT_EQ(Players[1].stackSymbols, (DynamicArray<int>{40}));
  EXPECT_EQ(Players[1].stackSymbolSets, (DynamicArray<int>{0}));
  EXPECT_TRUE(Players[0].stackTypes.empty());
}

TEST_F(LegacyGameImportTest, SetKindsFollowTheFirstUnitThatIsNoTemplate) {
  UnitSymbolSets.resize(3);
  Units.resize(3);
  Units[0].kind = 4;
  Units[0].symbolSet = 1;
  Units[1].kind = 2;
  Units[1].symbolSet = 1;
  // 7 is no kind the game uses and becomes 1, a plain piece. Set 0 holds just this unit, so its
  // kind depends on that correction.
  Units[2].kind = 7;
  Units[2].symbolSet = 0;
  Players.resize(1);
  // The units are finished first because the kinds of the sets are read from the kinds of the
  // units. It also gives each unit one visibility entry per player, here one.
  FinishLegacyUnits();
  EXPECT_EQ(Units[2].kind, 1);
  EXPECT_EQ(Units[2].searchRange, 0);
  EXPECT_EQ(Units[2].visibleTo.size(), 1u);
  SetUnitSetKindsFromUnits();
  EXPECT_EQ(UnitSymbolSets[0].UnitSetKind, 2);
  EXPECT_EQ(UnitSymbolSets[1].UnitSetKind, 3) << "the template is passed over";
  EXPECT_EQ(UnitSymbolSets[2].UnitSetKind, 2) << "an unused set holds pieces";
}

TEST_F(LegacyGameImportTest, PagesArePicturesOrTextsFromTheGamesFolder) {
  const QString folder = temp.path() + QStringLiteral("Pages/");
  // The odd size makes the picture easy to recognise after it has been converted and loaded again.
  QImage picture(4, 3, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QDir().mkpath(folder);
  // The format is named because the extension B1 tells Qt nothing about it.
  ASSERT_TRUE(picture.save(folder + QStringLiteral("Book.B1"), "BMP"));
  WriteFile(folder + QStringLiteral("Book.T1"), "not used\n");
  // Holds both kinds of line end and an empty line between them. The page must keep two lines,
  // without carriage returns and without the empty one.
  WriteFile(folder + QStringLiteral("Book.T2"), "First line\r\n\r\nSecond line\n");
  // Page 3 has no file; a number that comes again adds nothing; bytes around records are skipped.
  QByteArray index = "junk";
  // A record is a semicolon, the page number, the length of the title, eight bytes that are
  // skipped and the title. Map is written as ; 1 3, eight fillers, Map. The length byte decides
  // where the title ends, not the line end after it.
  for (const auto& [n, title] : {std::pair{1, QByteArray("Map")}, {2, QByteArray("Rules")}, {3, QByteArray("Gone")}, {1, QByteArray("Again")}})
    index += ';' + QByteArray(1, char(n)) + QByteArray(1, char(title.size())) + QByteArray(8, 'x') + title + "\r\n";
  WriteFile(folder + QStringLiteral("Book.IPX"), index);
  GameVals.legacyPageFile = QStringLiteral("Book");
  // Collects the old files that were used, for the caller to move later. Nothing is moved by the
  // page import itself.
  QStringList preserve;
  ImportLegacyInfoPages(folder, preserve);
  ASSERT_EQ(GameVals.infoPages.size(), 2u);
  const infoPage_struct& map = GameVals.infoPages[0];
  EXPECT_EQ(map.pageKind, 2) << "a picture wins over a text";
  EXPECT_EQ(map.title, QStringLiteral("Map"));
  EXPECT_EQ(map.imageFile, QStringLiteral("BookI1.bmp"));
  EXPECT_EQ(map.image.size(), QSize(4, 3));
  EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("BookI1.bmp")));
  const infoPage_struct& rules = GameVals.infoPages[1];
  EXPECT_EQ(rules.pageKind, 1);
  EXPECT_EQ(rules.lines.toList(), (DynamicArray<QString>{QStringLiteral("First line"), QStringLiteral("Second line")}));
  // The files come in page order with the index last. Book.T1 is missing because the picture was
  // taken instead of it.
  EXPECT_EQ(preserve, (QStringList{folder + QStringLiteral("Book.B1"), folder + QStringLiteral("Book.T2"),
                                   folder + QStringLiteral("Book.IPX")}));
  EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("Book.IPX"))) << "moved only once the import is saved";
}

// A page file of millions of lines costs what the page keeps: the empty lines nothing, the
// others their characters, not a string each.
TEST_F(LegacyGameImportTest, APageTextCostsMemoryInProportionToWhatThePageKeeps) {
  SKIP_WITHOUT_MEMORY_BUDGET();
  const QString folder = temp.path() + QStringLiteral("Pages/");
  // 4,194,304. The first page file is twice that many line ends, 8 MiB in which no line has any
  // text.
  constexpr int kLines = 4 * 1024 * 1024;
  WriteFile(folder + QStringLiteral("Book.T1"), QByteArray(2 * kLines, '\n'));
  QByteArray some;
  // Each round adds four line ends but just one line with text, so 1,048,576 of the 4,194,304
  // lines are kept.
  for (int i = 0; i < kLines / 4; ++i) some += "ab\n\n\r\n\n";
  WriteFile(folder + QStringLiteral("Book.T2"), some);
  QByteArray index;
  // No line end follows these records, so the title's length byte alone has to lead from one to
  // the next.
  for (char n : {'\x01', '\x02'}) index += ';' + QByteArray(1, n) + QByteArray(1, '\x01') + QByteArray(8, 'x') + "P";
  WriteFile(folder + QStringLiteral("Book.IPX"), index);
  GameVals.legacyPageFile = QStringLiteral("Book");
  // The kept text is 1,048,576 lines of two characters and a terminator, 6 MiB in UTF-16. The
  // budget leaves 48 bytes a line, which a separately allocated string for each of them would soon
  // use up, let alone one for each empty line.
  const BudgetRun run = RunWithinMemoryBudget(48 * MiB, [&] {
    QStringList preserve;
    ImportLegacyInfoPages(folder, preserve);
    // The lists are checked inside the lambda because its return value is what the run reports.
    // The length 3 is passed to the view so that the closing zero is part of the comparison.
    return GameVals.infoPages.size() == 2 && GameVals.infoPages[0].lines.empty() &&
           GameVals.infoPages[1].lines.size() == kLines / 4 &&
           GameVals.infoPages[1].lines.terminated().endsWith(QStringView(u"ab\0", 3));
  });
  EXPECT_EQ(run, BudgetRun::Passed);
}

// ---- whole imports ----

TEST_F(LegacyGameImportTest, AnImportedGameIsSavedAsGameAndMapFilesThatReadBack) {
  if (!SampleMapShipped()) GTEST_SKIP() << "no sample map shipped";
  CopySampleMapData(temp.path());
  // A game is open beforehand, so the counts checked below also show that its three units and
  // seven chart rows are gone.
  OpenSomeGame();
  OpsGame g = SmallGame();
  g.turn = 2;
  // A stored password is what leads to the last box, checked further down; the import itself still
  // succeeds.
  g.players[0].password = QByteArray("ABCDEFGH");
  const QString ops = WriteOps(g);
  ASSERT_EQ(ImportLegacyGame(ops), 1) << Texts().join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(SaidText(QStringLiteral("$$ QOR2 OpsFile Read")));
  EXPECT_TRUE(SaidText(QStringLiteral("$$ Loading Map ") + Folder() + QStringLiteral("Sample Map.map ") + Folder()));
  const QString gme = Folder() + QStringLiteral("War.gme");
  // The new file takes the base name and folder of the old one: War.ops becomes War.gme.
  EXPECT_EQ(GameVals.gameFile, gme);
  // The old game asks for Sample Map.map, but the converted map beside it is the one that is
  // opened.
  EXPECT_EQ(MapPath, Folder() + QStringLiteral("Sample Map.qm3"));
  EXPECT_TRUE(MapData.Loaded);
  // The old file is kept aside; the map read is preserved as it was before being written again.
  EXPECT_FALSE(QFileInfo::exists(ops));
  EXPECT_TRUE(QFileInfo::exists(Preserved(QStringLiteral("War.ops"))));
  EXPECT_TRUE(QFileInfo::exists(Preserved(QStringLiteral("Sample Map.qm3"))));
  EXPECT_TRUE(QFileInfo::exists(Folder() + QStringLiteral("Sample Map.qm3")));
  EXPECT_FALSE(dialogs.asked().empty());
  EXPECT_EQ(dialogs.asked().back().caption, QStringLiteral("Import")) << "the passwords could not be read";

  // Four units, two templates; the unnamed last player is gone.
  ASSERT_EQ(Units.size(), 6u);
  ASSERT_EQ(Players.size(), 1u);
  EXPECT_EQ(Units[4].kind, 4);
  EXPECT_EQ(Units[5].kind, 4);
  EXPECT_EQ(Units[4].flipTo, 5);
  EXPECT_EQ(Units[1].pool, 1);
  // Two pools from the file and two default ones, as the game has no deck.
  EXPECT_EQ(GameVals.forcePools.size(), 4u) << "default pools added";
  EXPECT_EQ(TerrainEffects.size(), 1u);
  EXPECT_EQ(TerrainEffects[0].blockingPoints, 3);
  EXPECT_EQ(LineEffects.size(), LineDefinitions.size());
  const int turnBefore = GameVals.turn;
  // Copied before the reset below empties the global lists, to have something to compare the
  // loaded game with.
  const DynamicArray<units_struct> units = Units;
  const int actionValues = int(ActionValues.size());

  // What was saved reads back as the same game.
  ResetAllData();
  ClearGameRecords(false, false);
  ASSERT_TRUE(LoadGameFile(gme, false, false, false)) << Texts().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(GameVals.turn, turnBefore);
  ASSERT_EQ(Units.size(), units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    EXPECT_EQ(Units[i].kind, units[i].kind) << i;
    EXPECT_EQ(Units[i].location, units[i].location) << i;
    EXPECT_EQ(Units[i].unitType, units[i].unitType) << i;
    EXPECT_EQ(Units[i].typeName, units[i].typeName) << i;
  }
  EXPECT_EQ(int(ActionValues.size()), actionValues);
  EXPECT_EQ(ExtractFileName(MapPath), QStringLiteral("Sample Map.qm3"));
  EXPECT_EQ(LegacyUnitClasses.size(), 2u);
  EXPECT_TRUE(Players[0].password.isEmpty());
}

TEST_F(LegacyGameImportTest, AnOldMapAndThePagesAreConvertedAndKeptAsideOnceSaved) {
  if (!SampleMapShipped()) GTEST_SKIP() << "no sample map shipped";
  CopySampleMapData(temp.path());
  const QString folder = temp.path() + QStringLiteral("Old/");
  QDir().mkpath(folder);
  // The folder holds no converted map, so the old one has to be read and converted. It has 12
  // hexes, which tells it from the sample map.
  ASSERT_TRUE(LegacyMapFixture(215, "Default Terrain.tst").save(folder + QStringLiteral("Front.map")));
  WriteFile(folder + QStringLiteral("Book.T4"), "Orders\n");
  // One record: page 4, title length 5, eight skipped bytes, Notes. It leads to Book.T4.
  WriteFile(folder + QStringLiteral("Book.IPX"), QByteArray(";\x04\x05", 3) + QByteArray(8, 'x') + "Notes");
  OpsGame g = SmallGame();
  g.mapName = "Maps\\FRONT.MAP";  // a folder and another letter case: found by its bare name
  g.pageFile = "Book";
  const QString ops = folder + QStringLiteral("Campaign.ops");
  WriteFile(ops, OpsFileBytes(g));
  ASSERT_EQ(ImportLegacyGame(ops), 1) << Texts().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(MapData.HexCount, 12);
  EXPECT_EQ(MapPath, folder + QStringLiteral("Front.qm3"));
  EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("Front.qm3")));
  EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("Campaign.gme")));
  ASSERT_EQ(GameVals.infoPages.size(), 1u);
  EXPECT_EQ(GameVals.infoPages[0].title, QStringLiteral("Notes"));
  const QString kept = folder + QStringLiteral("QOR3 Auto Preserve/");
  // These are the files the import read. Each must be in the preserve folder under its own name
  // and gone from the game's folder, so moved and not just copied.
  for (const char* name : {"Campaign.ops", "Front.map", "Book.T4", "Book.IPX"}) {
    EXPECT_TRUE(QFileInfo::exists(kept + QLatin1String(name))) << name;
    EXPECT_FALSE(QFileInfo::exists(folder + QLatin1String(name))) << name;
  }
  // The written map opens as this program's own.
  ResetAllData();
  ClearGameRecords(false, false);
  ASSERT_TRUE(LoadGameFile(folder + QStringLiteral("Campaign.gme"), false, false, false))
      << Texts().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(MapData.HexCount, 12);
  EXPECT_EQ(GameVals.infoPages.size(), 1u);
}

// The same old game imported again under the same name, from files of the same names: what the
// first import kept aside stays, and the second one's files are kept beside it under free names.
TEST_F(LegacyGameImportTest, ImportingUnderTheSameNameAgainKeepsTheEarlierCopies) {
  if (!SampleMapShipped()) GTEST_SKIP() << "no sample map shipped";
  CopySampleMapData(temp.path());
  const QString folder = temp.path() + QStringLiteral("Old/");
  const QString kept = folder + QStringLiteral("QOR3 Auto Preserve/");
  QDir().mkpath(folder);
  struct Import {
    QByteArray ops, map, pageText, pageIndex;
  };
  std::vector<Import> imports;
  // Both rounds use the same file names but different contents, so each kept copy can be traced to
  // its round.
  for (int round = 0; round < 2; ++round) {
    // The map converted the first time is gone, so the old map is read, and kept aside, again.
    if (round == 1) {
      ASSERT_TRUE(QFile::remove(folder + QStringLiteral("Front.qm3")));
    }
    OpsGame g = SmallGame();
    g.mapName = "Front.map";
    g.pageFile = "Book";
    // Hex 5 in the first round and 6 in the second, which is enough to make the two old games
    // differ.
    g.units[0].location = 5 + round;
    const LegacyBytes map = round == 0 ? LegacyMapFixture(215, "Default Terrain.tst")
                                       : LegacyMapFixture(215, "Default Terrain.tst", {1, 0, 2, 3, 4, 5, 6, 7});
    ASSERT_TRUE(map.save(folder + QStringLiteral("Front.map")));
    // The contents are noted before the import runs, because afterwards the files have been moved
    // out of the folder.
    const Import files{OpsFileBytes(g), ReadAllBytes(folder + QStringLiteral("Front.map")),
                       round == 0 ? QByteArray("Orders\n") : QByteArray("Retreat\n"),
                       QByteArray(";\x04\x05", 3) + QByteArray(8, char('x' + round)) + "Notes"};
    WriteFile(folder + QStringLiteral("Campaign.ops"), files.ops);
    WriteFile(folder + QStringLiteral("Book.T4"), files.pageText);
    WriteFile(folder + QStringLiteral("Book.IPX"), files.pageIndex);
    imports.push_back(files);
    ASSERT_EQ(ImportLegacyGame(folder + QStringLiteral("Campaign.ops")), 1)
        << round << ": " << Texts().join(QStringLiteral(" | ")).toStdString();
  }
  // Each row names a file, the free name its second copy gets and the member of Import that holds
  // its bytes. The number goes in front of the extension, so Book.T4 becomes Book (2).T4 and keeps
  // its page number.
  const struct {
    const char* first;
    const char* second;
    QByteArray Import::*bytes;
  } files[] = {{"Campaign.ops", "Campaign (2).ops", &Import::ops},
               {"Front.map", "Front (2).map", &Import::map},
               {"Book.T4", "Book (2).T4", &Import::pageText},
               {"Book.IPX", "Book (2).IPX", &Import::pageIndex}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.first);
    // If both rounds had written the same bytes, the two comparisons below could not tell an
    // overwritten copy from a kept one.
    ASSERT_NE(imports[0].*f.bytes, imports[1].*f.bytes);
    EXPECT_EQ(ReadAllBytes(kept + QLatin1String(f.first)), imports[0].*f.bytes) << "the first import's copy";
    EXPECT_EQ(ReadAllBytes(kept + QLatin1String(f.second)), imports[1].*f.bytes) << "the second import's";
    EXPECT_FALSE(QFileInfo::exists(folder + QLatin1String(f.first)));
  }
}

// The converted map the game was read with cannot be copied aside (a full disk): the import
// stops, leaves the map as it was, and says why.
TEST_F(LegacyGameImportTest, AMapThatCannotBeKeptAsideStopsTheImportWithABox) {
  if (!SampleMapShipped()) GTEST_SKIP() << "no sample map shipped";
  CopySampleMapData(temp.path());
  const QString map = Folder() + QStringLiteral("Sample Map.qm3");
  const QByteArray before = ReadAllBytes(map);
  const QString ops = WriteOps(SmallGame());
  // Starts at -1, which is neither the 1 of a finished import nor the 0 of a refused one.
  int result = -1;
  {
    // The limit lasts as long as this block. It has to be gone before the checks, so that they run
    // under normal conditions.
    FileSizeLimit full(16);
    result = ImportLegacyGame(ops);
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadAllBytes(map), before);
  EXPECT_TRUE(QFileInfo::exists(ops)) << "the old game stays for another try";
  // Looks through all the boxes, since the import announces its steps as well. The one that counts
  // has the Error caption and names the map.
  bool told = false;
  for (const auto& asked : dialogs.asked())
    if (asked.caption == QStringLiteral("Error") && asked.text.contains(QStringLiteral("Sample Map.qm3")))
      told = true;
  EXPECT_TRUE(told) << Texts().join(QStringLiteral(" | ")).toStdString();
}

// A game and a page picture of the names the import writes are already there (and so is an
// earlier copy of the game in the preserve folder): each is kept aside before it is written
// over, under a free name, and the box says where.
TEST_F(LegacyGameImportTest, FilesOfTheNamesTheImportWritesAreKeptAsideFirst) {
  if (!SampleMapShipped()) GTEST_SKIP() << "no sample map shipped";
  CopySampleMapData(temp.path());
  QImage picture(4, 3, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  // Page 1 of Book is converted to BookI1.bmp, exactly the name of the user's picture written
  // below.
  ASSERT_TRUE(picture.save(Folder() + QStringLiteral("Book.B1"), "BMP"));
  WriteFile(Folder() + QStringLiteral("Book.IPX"), QByteArray(";\x01\x03", 3) + QByteArray(8, 'x') + "Map");
  const QByteArray ownGame("the user's own game");
  const QByteArray ownPicture("the user's own picture");
  const QByteArray earlierCopy("an earlier copy");
  WriteFile(Folder() + QStringLiteral("War.gme"), ownGame);
  WriteFile(Folder() + QStringLiteral("BookI1.bmp"), ownPicture);
  // Takes the plain name in the preserve folder, so the user's game has to go to War (2).gme. The
  // picture finds its own name free there and keeps it.
  WriteFile(Preserved(QStringLiteral("War.gme")), earlierCopy);
  OpsGame g = SmallGame();
  g.pageFile = "Book";
  ASSERT_EQ(ImportLegacyGame(WriteOps(g)), 1) << Texts().join(QStringLiteral(" | ")).toStdString();

  EXPECT_NE(ReadAllBytes(Folder() + QStringLiteral("War.gme")), ownGame) << "the import saved its game";
  EXPECT_EQ(ReadAllBytes(Preserved(QStringLiteral("War (2).gme"))), ownGame);
  EXPECT_EQ(ReadAllBytes(Preserved(QStringLiteral("War.gme"))), earlierCopy);
  EXPECT_EQ(ReadAllBytes(Preserved(QStringLiteral("BookI1.bmp"))), ownPicture);
  // The user's file was plain text, so a 4 by 3 image under this name can only be the converted
  // page.
  EXPECT_EQ(QImage(Folder() + QStringLiteral("BookI1.bmp")).size(), QSize(4, 3));
  bool told = false;
  // One box has to name both kept files; two boxes with one name each would not do.
  for (const auto& asked : dialogs.asked())
    if (asked.caption == QStringLiteral("Import") && asked.text.contains(QStringLiteral("War (2).gme")) &&
        asked.text.contains(QStringLiteral("BookI1.bmp")))
      told = true;
  EXPECT_TRUE(told) << Texts().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(LegacyGameImportTest, AnImportReplacesTheOpenGameEntirely) {
  if (!SampleMapShipped()) GTEST_SKIP() << "no sample map shipped";
  CopySampleMapData(temp.path());
  OpenSomeGame();
  OpsGame g = SmallGame();
  // The file ends before the chart, settings and alliances, so nothing in it overwrites those of
  // the open game. The zeros and empty lists below have to come from clearing the old game.
  g.end = OpsEnd::TurnNames;  // a file of an early version: no chart, no settings block
  ASSERT_EQ(ImportLegacyGame(WriteOps(g)), 1) << Texts().join(QStringLiteral(" | ")).toStdString();
  // Covers the templates too, as they stand in the same list as the units.
  for (const units_struct& unit : Units) EXPECT_NE(unit.typeName, QStringLiteral("Old Unit"));
  EXPECT_EQ(Players[0].name, QStringLiteral("Anna"));
  EXPECT_EQ(GameVals.turn, 0);
  EXPECT_TRUE(TerrainEffects.empty()) << "nothing of the previous game's chart";
  EXPECT_EQ(LegacySettings.legacyNumberB, 0);
  EXPECT_EQ(GameVals.legacySettingsA[1], 0);
  EXPECT_EQ(GameVals.legacyValues2, (std::array<int, 2>{0, 0}));
  EXPECT_TRUE(GameVals.alliances.empty());
  EXPECT_TRUE(GameVals.infoPages.empty());
}

TEST_F(LegacyGameImportTest, AFailedImportLeavesTheOpenGameAndTheOldFiles) {
  // No check for a shipped map is needed: the cases are refused for their bytes, their map name or
  // a map that is not there, before any map would be opened.
  CopySampleMapData(temp.path());
  struct Case {
    QByteArray bytes;
    QString message;
  };
  OpsGame missingMap = SmallGame();
  missingMap.mapName = "Nowhere.map";
  OpsGame traversal = SmallGame();
  traversal.mapName = "..\\Maps\\Sample Map.map";
  const QByteArray whole = OpsFileBytes(SmallGame());
  const Case cases[] = {
      {whole.left(60), QStringLiteral("Error: Reading Unit Classes.")},
      {OpsFileBytes(missingMap), QStringLiteral("Could not locate map ") + Folder() + QStringLiteral("Nowhere.map")},
      {OpsFileBytes(traversal), QStringLiteral("Error: Qor2 Map Name incorrect.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    // Set up again for each case, so that a round starts from the same open game even if an
    // earlier one had changed it.
    OpenSomeGame();
    const QString ops = Folder() + QStringLiteral("Broken.ops");
    WriteFile(ops, c.bytes);
    EXPECT_EQ(ImportLegacyGame(ops), 0);
    ASSERT_FALSE(dialogs.asked().empty());
    // The reason has to be the last box shown, after any that announce steps.
    EXPECT_EQ(dialogs.asked().back().text, c.message);
    EXPECT_EQ(dialogs.asked().back().caption, QStringLiteral("Error"));
    // The open game is whole: its three units, the player, the seven chart rows and the file name.
    // The import must therefore read and check the old file before it touches the global lists.
    EXPECT_EQ(Units.size(), 3u);
    EXPECT_EQ(Players[0].name, QStringLiteral("Old Player"));
    EXPECT_EQ(TerrainEffects.size(), 7u);
    EXPECT_EQ(LegacySettings.legacyNumberB, 99);
    EXPECT_EQ(GameVals.gameFile, QStringLiteral("/old/Old.gme"));
    EXPECT_TRUE(QFileInfo::exists(ops)) << "the old file stays where it was";
    EXPECT_FALSE(QFileInfo::exists(Folder() + QStringLiteral("Broken.gme")));
    // Files are moved aside only after a finished import, so the user can try again with the old
    // game where it was.
    EXPECT_FALSE(QFileInfo::exists(Preserved(QStringLiteral("Broken.ops"))));
  }
  dialogs.expectSystemBox();
  EXPECT_EQ(ImportLegacyGame(Folder() + QStringLiteral("Absent.ops")), 0);
  EXPECT_EQ(dialogs.asked().back().text, QStringLiteral("Error: Could not open QOR2 game file for reading."));
}

TEST_F(LegacyGameImportTest, AMapThatFailsAfterTheGameWasTakenInMovesNoOldFile) {
  if (!SampleMapShipped()) GTEST_SKIP() << "no sample map shipped";
  CopySampleMapData(temp.path());
  // The map is there but names a terrain set that is not.
  QFile::remove(temp.path() + QStringLiteral("Symbol Sets/Default Terrain.tst"));
  const QString ops = WriteOps(SmallGame());
  EXPECT_EQ(ImportLegacyGame(ops), 0);
  // Only the files are checked here, not the game in memory: the old game is still in its place,
  // no copy of it was made and no new game was written.
  EXPECT_TRUE(QFileInfo::exists(ops));
  EXPECT_FALSE(QFileInfo::exists(Preserved(QStringLiteral("War.ops"))));
  EXPECT_FALSE(QFileInfo::exists(Folder() + QStringLiteral("War.gme")));
}

}  // namespace
