// The replay section of a saved game, byte for byte: actions done and recorded in the Game Play
// view against entries built by hand from the entry layout and the recorders' payloads.
#include "GameAction.h"
#include "GameFile.h"
#include "GameTestSupport.h"
#include "LocationLists.h"
#include "ReplayRecording.h"
#include "UnitPlacement.h"

namespace {

// A unit record's bytes for the few fields these tests vary.
struct UnitFields {
  const char* id = "";
  const char* typeName = "";
  int symbol = -1, owner = -1, location = -1, moved = 0;
  std::vector<std::pair<int, int>> numbers = {};  // action values: id, number (empty text)
};

void UnitRecordBytes(ByteBuilder& b, const UnitFields& u) {
  b.str(u.id).str(u.typeName);
  // symbol, set, hidden symbol, hidden set, owner, kind, legacy ref, facing, location, pool,
  // search range
  for (int v : {u.symbol, 0, -1, 0, u.owner, 1, -1, 0, u.location, -1, 0}) b.i32(v);
  b.list({}).i32(u.moved).i32(0);
  b.i32(int(u.numbers.size()));
  for (const auto& [id, number] : u.numbers) b.i32(id).str("").i32(number);
  b.i32(0).i32(0);
  for (int v : {0, -1, -1, 0, 0}) b.i32(v);  // face up, unit type, flip to, legacy value, class
  b.zeros(32 + 8);
}

// A unit copy not in use: a fresh record whose owner is -3.
const UnitFields kUnusedCopy{"", "", -1, -3, -1, 0, {}};

struct Entry {
  int type = 0;
  int location = -1, value = -1, unit = -1;
  std::vector<std::pair<int, int>> params = {};  // index, value; the rest 0
  UnitFields copy = kUnusedCopy;
  std::initializer_list<int> flags = {};
  std::initializer_list<int> items = {};
  std::vector<std::vector<int>> itemLists = {};
  const char* text = "";
  std::vector<const char*> texts = {};
};

// One entry as recorded by player 1.
void EntryBytes(ByteBuilder& b, const Entry& e) {
  b.i32(e.type).i32(-1).i32(1).i32(e.location).i32(e.value).i32(e.unit);
  int params[20] = {};
  for (const auto& [i, v] : e.params) params[i] = v;
  for (int v : params) b.i32(v);
  UnitRecordBytes(b, e.copy);
  b.list(e.flags).list(e.items);
  b.i32(int(e.itemLists.size()));
  for (const std::vector<int>& list : e.itemLists) {
    b.i32(int(list.size()));
    for (int v : list) b.i32(v);
  }
  b.str(e.text).i32(int(e.texts.size()));
  for (const char* t : e.texts) b.str(t);
}

class ReplayLogFileTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    SetMapSize(10, 10);
    GameVals.gameLoaded = true;
    Players.resize(2);
    Players[1].name = QStringLiteral("Red");
    Players[1].password = QStringLiteral("Scr");
    Players[1].pictureFile = QStringLiteral("red.bmp");
    Players[1].hiddenSymbol = 3;
    Players[1].useLos = 1;
    Players[1].fogOfWar = 1;
    Players[1].drawPriority = {2};
    Players[1].stackTypes = {2};
    Players[1].stackSymbols = {7};
    Players[1].stackSymbolSets = {0};
    GameVals.alliances = {{}, {{0}}};
    GameVals.forcePools.resize(2);
    GameVals.forcePools[0].name = QStringLiteral("Reds");
    GameVals.forcePools[0].poolKind = UnitPoolKind;
    GameVals.forcePools[0].poolOwner = 1;
    GameVals.forcePools[0].iconFile = QStringLiteral("r.bmp");
    GameVals.forcePools[0].members = {0};
    GameVals.forcePools[1].name = QStringLiteral("Deck");
    GameVals.forcePools[1].poolKind = CardDeckKind;
    GameVals.forcePools[1].lockedToPlayers = 1;
    GameVals.forcePools[1].members = {2, 3};
    Units.resize(4);
    Units[0].id = QStringLiteral("A");
    Units[0].typeName = QStringLiteral("Tank");
    Units[0].symbol = 2;
    Units[0].owner = 1;
    Units[0].pool = 0;
    Units[0].actionValues = {{0, 5, QString()}};
    Units[1].id = QStringLiteral("B");
    Units[1].typeName = QStringLiteral("Gun");
    Units[1].symbol = 4;
    Units[1].owner = 0;
    Units[1].location = 3;
    MapUnitIndex.onMap = {1};
    for (int card : {2, 3}) {
      Units[size_t(card)].kind = 2;
      Units[size_t(card)].pool = 1;
    }
    RebuildLocationLists(-1, false);
    SetGamePlayViewOn(true);
    GameVals.loggedOnPlayer = 1;
  }
  void TearDown() override {
    SetGamePlayViewOn(false);
    GameTest::TearDown();
  }
  // The saved file, and what it holds before its replay section (the same game saved with an
  // empty log, without that log's count).
  QByteArray Saved(QByteArray& beforeLog) {
    const QString path = temp.file(QStringLiteral("game.gme"));
    EXPECT_TRUE(SaveGameFile(path, 0));
    DynamicArray<replay_struct> log;
    std::swap(log, ReplayLog);
    const QString bare = temp.file(QStringLiteral("bare.gme"));
    EXPECT_TRUE(SaveGameFile(bare, 0));
    std::swap(log, ReplayLog);
    beforeLog = ReadAllBytes(bare);
    beforeLog.chop(4);
    return ReadAllBytes(path);
  }
};

TEST_F(ReplayLogFileTest, SavedGameHoldsEveryRecordedActionAsTheLayoutGives) {
  GameVals.panelSelection = {0};
  ASSERT_TRUE(PlacePanelSelection(7));
  MoveUnitsWithUndo(8, {0}, MoveUnitsMode, [] { RecordUnitsMoved({0}, 8); });
  RecordDiceRoll(2, 6, {4, 1});
  RecordDiceMessage(QStringLiteral("Hit!"));
  RecordCombatStart({0}, {1});
  RecordUnitsRemoved(2, {1});
  RecordUnitsFlipped(-1, {0});
  RecordCombatMove(1, {0}, 9);
  RecordUnitAdjusted(0);
  RecordUnitAdded(1, 2);
  RecordUnitsUpdatedFromTemplate(1, {0});
  RecordUnitDeleted(1, 1);
  RecordFlipDefsChanged();
  RecordCardsPickedUp({2}, 1, 0, 0);
  RecordContainerShuffled(1, {3, 2});
  RecordCardsMovedToContainer(1, 1, 1, 1, {2});
  RecordCardsFlipped(-1, {3});
  RecordCardsPlaced({3}, 5);
  RecordCardsDealt(1, {2}, {{3}});
  RecordContainerEdited(1, {0, 1, 0}, -1, {});
  RecordPoolChanges(0, -1, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0}, {0});
  RecordUnitsMovedToPool(0, {0});
  RecordAlliancesChanged(1);
  RecordPlayerSettings(1, {9});
  RecordAdvanceTurn(true, 2, true, true, false);

  const UnitFields tankNow{"A", "Tank", 2, 1, 8, 1, {{0, 5}}};
  const UnitFields gun{"B", "Gun", 4, 0, 3, 0, {}};
  const Entry entries[] = {
      {.type = 0x10027, .location = 7, .items = {0}},
      {.type = 0x10001, .location = 8, .items = {0}},
      {.type = 0x10002, .params = {{0, 2}, {1, 6}}, .items = {4, 1}},
      {.type = 0x10003, .text = "Hit!"},
      {.type = 0x10004, .itemLists = {{0}, {1}}},
      {.type = 0x10005, .value = 2, .items = {1}},
      {.type = 0x10006, .value = -1, .items = {0}},
      {.type = 0x10007, .location = 9, .value = 1, .items = {0}},
      {.type = 0x10028, .unit = 0, .copy = tankNow},
      {.type = 0x10029, .value = 2, .unit = 1, .copy = gun},
      {.type = 0x1002A, .unit = 1, .items = {0}},
      {.type = 0x1002B, .value = 1, .unit = 1},
      {.type = 0x1002C},
      {.type = 0x10041, .params = {{0, 1}}, .items = {2}},
      {.type = 0x10042, .params = {{0, 1}}, .items = {3, 2}},
      {.type = 0x10043, .params = {{0, 1}, {1, 1}, {2, 1}, {3, 1}}, .items = {2}},
      {.type = 0x10044, .params = {{0, -1}}, .items = {3}},
      {.type = 0x10045, .location = 5, .items = {3}},
      {.type = 0x10047, .params = {{0, 1}}, .items = {2}, .itemLists = {{3}}},
      {.type = 0x10048, .params = {{0, 1}, {1, 'D'}, {2, 1}, {4, -1}}, .flags = {0, 1, 0},
       .text = "Deck"},
      {.type = 0x10072, .params = {{0, 0}, {1, -1}, {2, 1}}, .flags = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0},
       .items = {0}, .text = "Reds", .texts = {"r.bmp"}},
      {.type = 0x10072, .params = {{0, 0}, {1, -1}, {2, 1}}, .flags = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
       .items = {0}, .text = "Reds", .texts = {"r.bmp"}},
      {.type = 0x10077, .params = {{0, 1}}, .items = {0}},
      // Player 1's settings: reserved -1, -1, hidden symbol 3, set 0, range 5, line of sight,
      // fog, no hidden symbols shown, legacy flag 0, replay delay -1, no game master; name,
      // no password, picture; draw priority and the stack table, then two empty lists.
      {.type = 0x1007C,
       .params = {{0, 1}, {1, -1}, {2, -1}, {3, 3}, {4, 0}, {5, 5}, {6, 1}, {7, 1}, {8, 0},
                  {9, 0}, {10, -1}, {11, 0}},
       .itemLists = {{2}, {2}, {7}, {0}, {}, {}},
       .texts = {"Red", "", "red.bmp"}},
      // The turn's end: advanced, now turn 2, known units made anew, moves cleared, combat kept.
      {.type = 0x10080, .params = {{0, 1}, {1, 2}, {2, 1}, {3, 1}}},
  };
  ByteBuilder section;
  section.i32(int(std::size(entries)));
  for (const Entry& e : entries) EntryBytes(section, e);

  QByteArray beforeLog;
  const QByteArray saved = Saved(beforeLog);
  EXPECT_EQ(saved, beforeLog + section.bytes());

  // Read back, the log saves to the same bytes.
  ReplayLog.clear();
  ASSERT_TRUE(LoadGameFile(temp.file(QStringLiteral("game.gme")), true, false, false));
  ASSERT_EQ(ReplayLog.size(), std::size(entries));
  EXPECT_EQ(ReplayLog[8].UnitCopy.actionValues.size(), 1u);
  QByteArray again;
  EXPECT_EQ(Saved(again), saved);
}

TEST_F(ReplayLogFileTest, UndoingAPlacementKeepsTheDiceRolledAfterIt) {
  GameVals.panelSelection = {0};
  ASSERT_TRUE(PlacePanelSelection(7));
  RecordDiceRoll(1, 6, {6});
  ApplyGameUndo(2);
  EXPECT_EQ(Units[0].pool, 0) << "the placement is undone";

  ByteBuilder section;
  section.i32(1);
  EntryBytes(section, {.type = 0x10002, .params = {{0, 1}, {1, 6}}, .items = {6}});
  QByteArray beforeLog;
  const QByteArray saved = Saved(beforeLog);
  EXPECT_EQ(saved, beforeLog + section.bytes()) << "the placement's entry is gone, the roll is kept";
}

}  // namespace
