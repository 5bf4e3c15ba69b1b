/*
 * Builds one small game twice, once as filled globals and once as the bytes of its file, so that
 * reading and writing can each be checked against a result that does not come from the code under
 * test. BuildSampleGame appends to the global lists and expects them to be empty, because its
 * records refer to each other by index. SampleGameBytes repeats the same values by hand and never
 * reads those globals, so a changed value or field has to be changed in both. The embedded
 * preferences are the exception: the caller passes them in, and CurrentPreferenceBytes gets them
 * from the real writer.
 */
#include "SampleGame.h"

#include "BinaryIO.h"

#include <cstring>

namespace {
void AddUnitSet(const char* path, int kind) {
  symbol_data set;
  set.Path = QString::fromLatin1(path);
  // Both sets share this type; the kind tells them apart, 2 for units and 3 for cards.
  set.SetType = 2;
  set.UnitSetKind = kind;
  UnitSymbolSets.push_back(set);
}

// The unit record table, in its order.
void UnitBytes(ByteBuilder& b, const char* id, const char* type, std::initializer_list<int> ints,
               std::initializer_list<int> visible, int moved, int fought,
               const std::vector<std::pair<int, std::pair<const char*, int>>>& values,
               std::initializer_list<int> tail, int gridBase, int rowBase) {
  // The eleven numbers in `ints` run symbol, symbolSet, hiddenSymbol, hiddenSymbolSet, owner,
  // kind, legacyRef, facing, location, pool, searchRange.
  b.str(id).str(type);
  for (int v : ints) b.i32(v);
  b.list(visible).i32(moved).i32(fought);
  b.i32(int(values.size()));
  // The file puts the text before the number, the other way round from the initializers in
  // BuildSampleGame: {0, 7, ""} there is 0, "", 7 here.
  for (const auto& v : values) b.i32(v.first).str(v.second.first).i32(v.second.second);
  b.i32(0).i32(0);
  // The tail starts with faceUp, unitType, flipTo and legacyValue.
  for (int v : tail) b.i32(v);
  // A base of 0 stands for an all-zero grid, not for one counting up from 0; the same goes for the
  // row.
  for (int i = 0; i < 32; ++i) b.u8(gridBase ? gridBase + i : 0);
  for (int i = 0; i < 8; ++i) b.u8(rowBase ? rowBase + i : 0);
}
}  // namespace

void BuildSampleGame() {
  MapPath = QStringLiteral("C:\\Maps\\m.qm3");
  AddUnitSet("u.ust", 2);
  AddUnitSet("c.ust", 3);

  units_struct piece;
  piece.id = QStringLiteral("A1");
  piece.typeName = QStringLiteral("Tank");
  piece.symbol = 3;
  piece.symbolSet = 0;
  piece.hiddenSymbol = 4;
  piece.hiddenSymbolSet = 1;
  piece.owner = 1;
  piece.kind = 1;
  piece.legacyRef = 9;
  piece.facing = 60;
  piece.location = 5;
  piece.pool = -1;
  piece.searchRange = 2;
  piece.visibleTo = {1, 0};
  piece.moved = 1;
  piece.actionValues = {{0, 7, QString()}, {1, 0, QStringLiteral("hi")}};
  piece.unitType = 2;
  piece.flipTo = 2;
  piece.legacyValue = 11;
  // Counting up makes a swapped row and column show: i = 5 puts 6 in [1][1], and the file holds 1
  // to 32 in row order.
  for (int i = 0; i < 32; ++i) piece.legacyGrid[size_t(i / 4)][size_t(i % 4)] = 1 + i;
  // 200 to 207 fit a byte only when it is unsigned.
  for (int i = 0; i < 8; ++i) piece.legacyRow[size_t(i)] = 200 + i;
  piece.height = 33;  // neither is stored
  piece.pickId = 99;
  Units.push_back(piece);

  // An unused slot in the middle keeps the card at index 2, so a reader that skipped it would
  // shift every later reference.
  units_struct freeSlot;
  freeSlot.kind = -1;
  freeSlot.symbol = -1;
  freeSlot.symbolSet = -1;
  Units.push_back(freeSlot);

  units_struct card;
  card.typeName = QStringLiteral("Card");
  card.symbol = 1;
  card.symbolSet = 1;
  card.kind = 2;
  // Pool 1 is the deck added below, whose members list this unit's index; the two must agree.
  card.pool = 1;
  card.faceUp = 1;
  Units.push_back(card);

  action_vals_struct attack;
  attack.name = QStringLiteral("Attack");
  attack.valueType = 1;
  attack.storedNumber = 7;
  attack.storedText = QStringLiteral("x");
  // The action value record in SampleGameBytes has no place for this.
  attack.combatDisplay = 'A';
  ActionValues.push_back(attack);

  qor2_unit_class_struct unitClass;
  unitClass.classId = 4;
  unitClass.className = "Infantry";
  for (int i = 0; i < 32; ++i) unitClass.classGrid[size_t(i / 4)][size_t(i % 4)] = 40 + i;
  for (int i = 0; i < 8; ++i) unitClass.classRow[size_t(i)] = 100 + i;
  unitClass.classByte1 = 7;
  unitClass.classValue = 12;
  unitClass.classByte2 = 8;
  LegacyUnitClasses.push_back(unitClass);
  // No terminator is copied: a short name is followed by zeros, and the 15 characters of the last
  // name fill its slot completely.
  std::memcpy(GameVals.legacyValueNames[0].data(), "Alpha", 5);
  std::memcpy(GameVals.legacyValueNames[7].data(), "Omega15CharsXYZ", 15);

  // Most fields keep their defaults, so this player's bytes show what an untouched field is stored
  // as.
  players_struct gm;
  gm.name = QStringLiteral("GM");
  gm.password = QStringLiteral("Zq9");
  gm.gameMaster = 1;
  gm.markerSizes = {8, 12};
  Players.push_back(gm);
  players_struct red;
  red.name = QStringLiteral("Red");
  red.reserved1 = 3;
  red.reserved2 = 4;
  red.hiddenSymbol = 2;
  red.hiddenSymbolSet = 1;
  red.pictureFile = QStringLiteral("red.bmp");
  red.searchRange = 3;
  red.useLos = 1;
  red.fogOfWar = 1;
  red.legacyFlag = 2;
  red.showHiddenSymbol = 1;
  red.replayDelay = 500;
  red.drawPriority = {2, 0};
  red.stackTypes = {2};
  // Three parallel lists of equal length in memory, but one record of type, symbol and set after a
  // single count in the file.
  red.stackSymbols = {5};
  red.stackSymbolSets = {1};
  red.reservedList = {7};
  red.showFacing = 1;
  red.facingStyle = 18;
  red.facingFillColor = 255;
  red.facingOutlineColor = 65280;
  red.markerSizes = {8, 12, 16};
  red.lastPlaced = {{{0}}, {{0, 2}}};
  // Set although the file has no place for it, so that a writer storing it would shift the bytes
  // after it.
  red.legacyText = QStringLiteral("not stored");
  Players.push_back(red);

  infoPage_struct rules;
  rules.pageKind = 1;
  rules.title = QStringLiteral("Rules");
  rules.lines = {QStringLiteral("One"), QStringLiteral("Two")};
  GameVals.infoPages.push_back(rules);
  infoPage_struct map;
  map.pageKind = 2;
  map.title = QStringLiteral("Map");
  map.imageFile = QStringLiteral("pic.bmp");
  GameVals.infoPages.push_back(map);

  GameVals.legacyHistory = {1, 250};

  force_pool_struct notInPlay;
  notInPlay.name = QStringLiteral("Not in Play");
  notInPlay.poolKind = 4;
  notInPlay.poolValue = -1;
  // Deliberately far beyond the two players: the owner is stored as a plain number.
  notInPlay.poolOwner = 200;
  notInPlay.iconFile = QStringLiteral("out of play.bmp");
  GameVals.forcePools.push_back(notInPlay);
  force_pool_struct deck;
  deck.name = QStringLiteral("Deck");
  deck.poolKind = 'D';
  deck.poolSpare = 3;
  deck.poolOwner = 1;
  deck.iconFile = QStringLiteral("deck.bmp");
  deck.piecesHidden = 1;
  deck.lockedToPlayers = 1;
  deck.members = {2};
  deck.assignedPlayers = {0, 1};
  GameVals.forcePools.push_back(deck);

  GameVals.autoFlips = {{5, 6}};
  // The file stores the second number in four bytes and the others in one byte each.
  GameVals.statusDots = {{1, 2, 3, 4, {5, 6, 7}}};
  // The file splits this list: 1, 2, 3 and 4 stand together before the turn names, while the 5
  // comes later, just ahead of legacyFlagA.
  GameVals.legacySettingsA = {1, 5, 0, 2, 3, 4, 0, 0};
  GameVals.turnNames = {{QStringLiteral("Dawn")}, {QStringLiteral("Dusk")}};
  GameVals.alliances = {{{1}}, {{}}};

  LegacySettings.legacyFlagA = 6;
  LegacySettings.legacyNumbers = {1, 2, 3, 4, 5};
  LegacySettings.legacyByteA = -2;
  LegacySettings.legacyNumberB = 7;
  LegacySettings.legacyByteB = 8;
  LegacySettings.legacyNumberC = 9;
  LegacySettings.legacyNumberD = 10;
  for (int i = 0; i < 10; ++i) LegacySettings.legacyBytes[size_t(i)] = uint8_t(i);
  LegacySettings.legacyName = "Old";

  TerrainEffects = {{1, 2, 3, 4, 5, 10, 20, 30}};
  LineEffects = {{100, 0, 5, 30, 60, 255, 0, 0}};

  replay_struct entry;
  // Too large for two bytes, so a narrower read or write would lose part of it.
  entry.EntryType = 65537;
  entry.Player = 1;
  entry.Location = 5;
  entry.Unit = 0;
  entry.Params[0] = 3;
  // The first and last parameters are set, so a wrong parameter count shows at either end.
  entry.Params[19] = 9;
  entry.Flags = {1};
  entry.Items = {0, 2};
  entry.ItemLists = {{0}, {}};
  entry.Text = QStringLiteral("moved");
  entry.Texts = {QStringLiteral("a"), QStringLiteral("b")};
  ReplayLog.push_back(entry);
}

QByteArray SampleGameBytes(int version, const QByteArray& preferences) {
  ByteBuilder b;
  b.i32(version).str("C:\\Maps\\m.qm3");
  b.i32(2).str("u.ust");
  // The kind of a unit set is stored from version 303 on; older files hold the path alone.
  if (version >= 303) b.i32(2);
  b.str("c.ust");
  if (version >= 303) b.i32(3);

  b.i32(3);
  UnitBytes(b, "A1", "Tank", {3, 0, 4, 1, 1, 1, 9, 60, 5, -1, 2}, {1, 0}, 1, 0,
            {{0, {"", 7}}, {1, {"hi", 0}}}, {0, 2, 2, 11, 0}, 1, 200);
  UnitBytes(b, "", "", {-1, -1, -1, 0, -1, -1, -1, 0, -1, -1, 0}, {}, 0, 0, {}, {0, -1, -1, 0, 0},
            0, 0);
  UnitBytes(b, "", "Card", {1, 1, -1, 0, -1, 2, -1, 0, -1, 1, 0}, {}, 0, 0, {}, {1, -1, -1, 0, 0},
            0, 0);
  b.i32(64000);

  b.i32(1).str("Attack").i32(1).i32(7).str("x");
  b.i32(0);  // turn

  b.i32(1).i32(4).str("Infantry");
  for (int i = 0; i < 32; ++i) b.u8(40 + i);
  for (int i = 0; i < 8; ++i) b.u8(100 + i);
  b.u8(7).i32(12).u8(8);
  b.raw(QByteArray("Alpha", 5)).zeros(10).zeros(6 * 15).raw(QByteArray("Omega15CharsXYZ", 15));

  b.i32(2);
  b.str("GM").str("Zq9");
  // From version 301 on gameMaster and reserved1 take four bytes each. Older files have a single
  // byte for reserved1 and nothing for gameMaster, so that mark cannot be read back from them.
  if (version >= 301) b.i32(1).i32(-1);
  else b.u8(-1);
  b.i32(-1).i32(-1).i32(0).str("").i32(5).i32(0).i32(0).i32(0).i32(0).i32(-1);
  b.list({}).i32(0).list({}).u8(0).u8(0).i32(0).i32(0).list({8, 12}).i32(0);
  b.str("Red").str("");
  if (version >= 301) b.i32(0).i32(3);
  else b.u8(3);
  b.i32(4).i32(2).i32(1).str("red.bmp").i32(3).i32(1).i32(1).i32(2).i32(1).i32(500);
  b.list({2, 0}).i32(1).i32(2).i32(5).i32(1).list({7}).u8(1).u8(18).i32(255).i32(65280);
  b.list({8, 12, 16}).i32(2).list({0}).list({0, 2});
  b.i32(64001);

  b.i32(2).i32(1).str("Rules").i32(2).str("One").str("Two").i32(2).str("Map").str("pic.bmp");
  b.i32(2).u8(1).u8(250);
  b.i32(2);
  b.str("Not in Play").u8(4).i32(-1).i32(0).i32(200).str("out of play.bmp").i32(0).i32(0);
  b.list({}).list({});
  b.str("Deck").u8('D').i32(0).i32(3).i32(1).str("deck.bmp").i32(1).i32(1).list({2}).list({0, 1});
  b.i32(1).i32(5).i32(6);
  b.i32(1).u8(1).i32(2).u8(3).u8(4).u8(5).u8(6).u8(7);
  b.i32(33000).u8(1).u8(2).u8(3).u8(4).i32(2).str("Dawn").str("Dusk");
  b.i32(33001).i32(2).list({1}).list({});
  // legacyByteA is written in four bytes despite its name, here as -2.
  b.i32(32769).u8(5).u8(6).i32(1).i32(2).i32(3).i32(4).i32(5).i32(-2).i32(7).i32(8).i32(9).i32(10);
  for (int i = 0; i < 10; ++i) b.u8(i);
  b.str("Old");
  b.i32(32770).i32(1);
  for (int v : {1, 2, 3, 4, 5, 10, 20, 30}) b.i32(v);
  b.i32(1);
  for (int v : {100, 0, 5, 30, 60, 255, 0, 0}) b.i32(v);
  b.i32(32771);
  if (version >= 302) b.raw(preferences);

  b.i32(1).i32(65537).i32(-1).i32(1).i32(5).i32(-1).i32(0);
  // 3, eighteen zeros and 9 make up the twenty parameters.
  b.i32(3).zeros(18 * 4).i32(9);
  // The entry has no unit copy, yet a full unit record is stored; the owner -3 marks it as unused.
  UnitBytes(b, "", "", {-1, 0, -1, 0, -3, 1, -1, 0, -1, -1, 0}, {}, 0, 0, {}, {0, -1, -1, 0, 0},
            0, 0);
  b.list({1}).list({0, 2}).i32(2).list({0}).list({}).str("moved").i32(2).str("a").str("b");
  return b.bytes();
}

QByteArray CurrentPreferenceBytes() {
  TempFolder temp;
  const QString path = temp.file(QStringLiteral("prefs.dat"));
  FILE* stream = OpenFileStream(path, "wb");
  // ASSERT_TRUE cannot be used in a function that returns a value, hence the separate return of an
  // empty array.
  EXPECT_TRUE(stream);
  if (!stream) return {};
  WritePreferences(stream);
  // Closing comes before reading, since buffered bytes may not have reached the file until then.
  std::fclose(stream);
  return ReadAllBytes(path);
}
