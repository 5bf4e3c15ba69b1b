// Unit records, the placement lists, the hit test, the clipboard and the list reordering.
#include "Edition.h"
#include "GameTestSupport.h"
#include "LocationLists.h"
#include "UnitRecords.h"
#include "Visibility.h"

namespace {

// A fixture for the unit records on a 10 by 10 map, so hexes run from 0 to 99. The game view is
// replaced by callbacks that write down which hexes were rebuilt and count the full rebuilds and
// redraws, so a test can check what a call asked the view to do. Tests make records, put them on
// the map with Place, then call RebuildLocationLists before anything that reads the per-hex lists.
// Record indexes start at 0 in a test, which is why literal indexes appear in the expectations.
class UnitRecordsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    SetMapSize(10, 10);
    game_view_link_struct link;
    link.RebuildStackImage = [this](int hex) { rebuiltHexes.push_back(hex); };
    link.RebuildAllStackImages = [this] { ++rebuiltAll; };
    link.RedrawMap = [this] { ++redraws; };
    // One pixel answers with the id the test chose; any other gives 0, which the hit test reads as
    // no unit.
    link.PickIdAtPixel = [this](int x, int y) { return x == 5 && y == 6 ? pixel : 0; };
    InstallGameViewLink(link);
  }
  // Writes the location and appends to the on-map list, but leaves the per-hex lists alone. The
  // order of the calls becomes the order of units within a hex.
  int Place(int unit, int hex) {
    Units[size_t(unit)].location = hex;
    MapUnitIndex.onMap.push_back(unit);
    return unit;
  }
  DynamicArray<int> rebuiltHexes;
  int rebuiltAll = 0;
  int redraws = 0;
  int pixel = 0;
};

TEST_F(UnitRecordsTest, NewPiecesCountPiecesOnlyAndCardsAreTypedCard) {
  EXPECT_EQ(Units[NewUnitRecord(1)].typeName, QStringLiteral("Game Piece 1"));
  EXPECT_EQ(Units[NewUnitRecord(2)].typeName, QStringLiteral("Card"));
  // The card made in between does not use up a number, so this piece is 2 and not 3.
  const int second = NewUnitRecord(1);
  EXPECT_EQ(Units[second].typeName, QStringLiteral("Game Piece 2"));
  EXPECT_EQ(Units[second].symbol, -1);
  EXPECT_EQ(Units[second].location, -1);
  EXPECT_EQ(Units[second].unitType, -1);
  EXPECT_EQ(Units[NewUnitRecord(4)].kind, 4);
  EXPECT_EQ(CountUnitsOfKind(1), 2);
}

TEST_F(UnitRecordsTest, CopyTakesTheDataButNotTheStateOfPlay) {
  const int card = NewUnitRecord(2);
  Units[card].id = QStringLiteral("Ace");
  Units[card].symbol = 4;
  Units[card].searchRange = 9;
  Units[card].moved = 1;
  Units[card].actionValues = {{1, 5, QString()}};
  // A target of -1 asks for a new record. The card is record 0, so the copy lands at 1.
  const int copy = CopyUnit(card, -1);
  EXPECT_EQ(copy, 1);
  EXPECT_EQ(Units[copy].kind, 2) << "copying a card with no target gives a card";
  EXPECT_EQ(Units[copy].id, QStringLiteral("Ace"));
  EXPECT_EQ(Units[copy].symbol, 4);
  EXPECT_EQ(Units[copy].searchRange, 0);
  EXPECT_EQ(Units[copy].moved, 0);
  // The original is changed after the copy was made; a shared list would show 6 in both.
  Units[card].actionValues[0].number = 6;
  EXPECT_EQ(Units[copy].actionValues[0].number, 5) << "a deep copy";
  EXPECT_EQ(CopyUnit(card, 99), -1);
}

// A copy of a player's piece (pasted, or placed again from the last-placed groups) is seen as
// that player's piece: not by the players its owner's fog hides it from.
TEST_F(UnitRecordsTest, ACopyOfAPieceIsSeenOnlyByThoseWhoMaySeeItsOwnersPieces) {
  Players.resize(3);
  Players[0].gameMaster = 1;
  Players[1].fogOfWar = 1;
  Players[2].fogOfWar = 1;
  const int piece = NewUnitRecord(1);
  Units[piece].owner = 1;
  Units[piece].searchRange = 4;
  InitUnitVisibility(piece);
  // Player 0 sees it as game master and player 1 as owner; player 2 has fog and is neither, hence
  // the 0.
  ASSERT_EQ(Units[piece].visibleTo, (DynamicArray<int>{1, 1, 0}));
  Units[piece].searchRange = 7;
  const int copy = CopyUnit(piece, -1);
  EXPECT_EQ(Units[copy].owner, 1);
  EXPECT_EQ(Units[copy].visibleTo, (DynamicArray<int>{1, 1, 0}));
  EXPECT_EQ(Units[copy].searchRange, 0) << "the range is the copy's own state";
  GameVals.loggedOnPlayer = 2;
  EXPECT_FALSE(IsUnitVisible(copy));
}

TEST_F(UnitRecordsTest, FlipTakesTheTemplatesLooksAndKeepsItsIdentity) {
  const int piece = NewUnitRecord(1);
  const int side = NewUnitRecord(4);
  Units[piece].id = QStringLiteral("3rd");
  Units[piece].owner = 1;
  Units[piece].location = 7;
  Units[side].symbol = 8;
  // The template's owner differs from the piece's, so the owner check below would catch a flip
  // that took it over.
  Units[side].owner = 0;
  Units[side].flipTo = piece;
  // A piece without a flip target answers -2 and stays unchanged, while an index with no record,
  // 42 below, answers -1.
  EXPECT_EQ(FlipUnit(piece), -2) << "no flip target";
  EXPECT_EQ(Units[piece].symbol, -1);
  Units[piece].flipTo = side;
  EXPECT_EQ(FlipUnit(piece), 1);
  EXPECT_EQ(Units[piece].symbol, 8);
  EXPECT_EQ(Units[piece].kind, 1);
  EXPECT_EQ(Units[piece].owner, 1);
  EXPECT_EQ(Units[piece].location, 7);
  EXPECT_EQ(Units[piece].flipTo, piece) << "the flip target comes from the template";
  EXPECT_EQ(FlipUnit(42), -1);
}

TEST_F(UnitRecordsTest, DeleteKeepsTheSlotAndFreesTheTemplateLink) {
  const int tmpl = NewUnitRecord(4);
  const int piece = Place(NewUnitRecord(1), 12);
  Units[piece].unitType = tmpl;
  RebuildLocationLists(-1, false);
  DeleteUnit(tmpl);
  DeleteUnit(piece);
  // Both slots remain after the deletes, so the indexes of other records do not shift. A deleted
  // record is marked by kind -1.
  ASSERT_EQ(Units.size(), 2u);
  EXPECT_EQ(Units[tmpl].kind, -1);
  EXPECT_EQ(Units[piece].symbolSet, -1);
  EXPECT_EQ(Units[piece].unitType, -1);
  EXPECT_TRUE(MapUnitIndex.locations[12].empty());
  // Just the piece's hex is rebuilt: the template was on no hex, and the earlier list rebuild was
  // told not to touch the pictures.
  EXPECT_EQ(rebuiltHexes, DynamicArray<int>{12});
}

TEST_F(UnitRecordsTest, Descriptions) {
  GameVals.forcePools.resize(2);
  GameVals.forcePools[1].name = QStringLiteral("Markers");
  const int unit = NewUnitRecord(1);
  Units[unit].id = QStringLiteral("A1");
  Units[unit].typeName = QStringLiteral("Tank");
  Units[unit].pool = 1;
  EXPECT_EQ(DescribeUnit(unit, true, true), QStringLiteral("A1 Tank [Markers]"));
  // The bracket depends on where the unit is: first a pool's name, then neither pool nor hex, then
  // a hex number.
  Units[unit].pool = -1;
  EXPECT_EQ(DescribeUnit(unit, true, true), QStringLiteral("A1 Tank [Not in Play]"));
  Units[unit].location = 57;
  EXPECT_EQ(DescribeUnit(unit, true, true), QStringLiteral("A1 Tank [Loc:57]"));
  EXPECT_EQ(DescribeUnit(unit, false, false), QStringLiteral("A1 Tank"));
  EXPECT_EQ(DescribeUnit(-1, true, true), QStringLiteral("-"));
  const int card = NewUnitRecord(2);
  EXPECT_EQ(DescribeUnit(card, true, true), QStringLiteral("Card (?)"));
}

TEST_F(UnitRecordsTest, TemplatesFoundByLooksOwnerAndDescription) {
  const int tmpl = NewUnitRecord(4);
  Units[tmpl].id = QStringLiteral("Inf");
  Units[tmpl].typeName = QStringLiteral("Foot");
  Units[tmpl].symbol = 2;
  Units[tmpl].flipTo = 5;
  const int piece = CopyUnit(tmpl, -1);
  // The kind is set by hand because the search must start from a piece that otherwise looks like
  // the template.
  Units[piece].kind = 1;
  EXPECT_EQ(FindTemplateForUnit(piece), tmpl);
  // The looks still match, but the owner no longer does, and that alone rules the template out.
  Units[piece].owner = 1;
  EXPECT_EQ(FindTemplateForUnit(piece), -1);
  DynamicArray<int> templates, flips;
  EXPECT_EQ(ListTemplates(templates, flips), 1);
  EXPECT_EQ(flips, DynamicArray<int>{5});
}

TEST_F(UnitRecordsTest, LocationListsFollowTheOnMapOrder) {
  for (int i = 0; i < 4; ++i) NewUnitRecord(1);
  Place(2, 3);
  Place(0, 3);
  Place(1, 4);
  Place(3, 3);
  RebuildLocationLists(-1, true);
  // Units were placed in the order 2, 0, 1, 3; leaving out unit 1, which is on hex 4, gives this
  // list.
  EXPECT_EQ(MapUnitIndex.locations[3], (DynamicArray<int>{2, 0, 3}));
  EXPECT_EQ(rebuiltAll, 1);
  // The answer is the position within the hex, not the unit. A unit that is not there or does not
  // exist gives -1, and a hex outside the map gives -2.
  EXPECT_EQ(FindUnitInLocation(3, 3), 2);
  EXPECT_EQ(FindUnitInLocation(1, 3), -1);
  EXPECT_EQ(FindUnitInLocation(1, 100), -2);
  EXPECT_EQ(FindUnitInLocation(9, 3), -1);
  MoveInDrawOrder(2, true, true);
  EXPECT_EQ(MapUnitIndex.locations[3], (DynamicArray<int>{0, 3, 2}));
  EXPECT_EQ(rebuiltHexes, DynamicArray<int>{3});
  // Units go to the bottom one at a time: 0 first leaves {0, 3, 2}, then 3 goes beneath it, giving
  // {3, 0, 2}.
  ChangeDrawOrder({0, 3}, false);
  EXPECT_EQ(MapUnitIndex.locations[3], (DynamicArray<int>{3, 0, 2})) << "the last listed ends lowest";
  EXPECT_EQ(redraws, 1);
  EXPECT_TRUE(TakeUnitOffMap(0, false));
  EXPECT_EQ(MapUnitIndex.locations[3], (DynamicArray<int>{3, 2}));
  EXPECT_FALSE(TakeUnitOffMap(0, false)) << "not on the map any more";
}

TEST_F(UnitRecordsTest, PerHexListsAreMadeWhenMissing) {
  NewUnitRecord(1);
  Place(0, 5);
  // The answer -3 means the per-hex lists have not been built yet, as distinct from a unit missing
  // from its hex.
  EXPECT_EQ(FindUnitInLocation(0, 5), -3);
  // One hex is named, yet lists for all 100 hexes are made, since there were none to update.
  RebuildLocationLists(5, false);
  EXPECT_EQ(MapUnitIndex.locations.size(), 100u);
  EXPECT_EQ(FindUnitInLocation(0, 5), 0);
}

TEST_F(UnitRecordsTest, OnMapListIsMadeFromUnitsInIndexOrder) {
  Edition = 1;
  // Hex 100 is one past the last, so unit 3 is left out just like unit 1 at -1.
  for (int hex : {4, -1, 4, 100}) Units[NewUnitRecord(1)].location = hex;
  RebuildOnMapList();
  EXPECT_EQ(MapUnitIndex.onMap, (DynamicArray<int>{0, 2}));
  EXPECT_EQ(MapUnitIndex.stackImages.size(), 100u);
  EXPECT_EQ(MapUnitIndex.locations[4], (DynamicArray<int>{0, 2}));
  Edition = 2;
  // Cleared first, so that a list still empty afterwards shows the rebuild added nothing.
  MapUnitIndex.onMap.clear();
  RebuildOnMapList();
  EXPECT_TRUE(MapUnitIndex.onMap.empty()) << "edition 2 has no game";
}

TEST_F(UnitRecordsTest, HitTestFindsThePaintedUnits) {
  for (int i = 0; i < 3; ++i) Place(NewUnitRecord(i == 2 ? 2 : 1), 8);
  Units[0].pickId = 101;
  Units[1].pickId = 102;
  // Shares its id with unit 0, so one pixel finds both a piece and a card.
  Units[2].pickId = 101;
  RebuildLocationLists(-1, false);
  DynamicArray<int> found;
  int pieces = 0, cards = 0;
  EXPECT_EQ(UnitsAtPixel(0, 5, 6, found, pieces, cards), 0) << "black means no unit";
  pixel = 101;
  EXPECT_EQ(UnitsAtPixel(0, 5, 6, found, pieces, cards), 2);
  EXPECT_EQ(found, (DynamicArray<int>{0, 2}));
  EXPECT_EQ(pieces, 1);
  EXPECT_EQ(cards, 1);
  // The first argument filters by kind: 0 takes pieces and cards, 2 cards alone. The found list is
  // replaced, not added to.
  EXPECT_EQ(UnitsAtPixel(2, 5, 6, found, pieces, cards), 1);
  EXPECT_EQ(found, DynamicArray<int>{2});
}

TEST_F(UnitRecordsTest, CopyAndCutTakeOnlyWhatTheViewerSees) {
  Players.resize(2);
  GameVals.loggedOnPlayer = 1;
  for (int i = 0; i < 2; ++i) Place(NewUnitRecord(1), 9);
  // The viewer is player 1, so the second flag decides: unit 0 is hidden and unit 1 is seen.
  Units[0].visibleTo = {1, 0};
  Units[1].visibleTo = {1, 1};
  RebuildLocationLists(-1, false);
  // An old entry that the copy must replace.
  GameVals.unitClipboard = {0};
  EXPECT_EQ(CopyUnitsAtLocation(9, false), 1);
  const int copy = GameVals.unitClipboard[0];
  EXPECT_EQ(copy, 2);
  EXPECT_EQ(Units[copy].location, -1);
  PasteClipboardUnits();
  EXPECT_EQ(GameVals.unitClipboard, DynamicArray<int>{3}) << "each paste takes fresh copies";
  // A cut puts unit 1 itself on the clipboard and takes it off the map, where a copy makes a new
  // record.
  EXPECT_EQ(CopyUnitsAtLocation(9, true), 1);
  EXPECT_EQ(GameVals.unitClipboard, DynamicArray<int>{1});
  EXPECT_EQ(Units[1].location, -1);
  Units[0].visibleTo = {1, 0};
  EXPECT_EQ(CopyUnitsAtLocation(9, false), 0);
  EXPECT_TRUE(GameVals.unitClipboard.empty()) << "emptied even when nothing is seen";
}

TEST_F(UnitRecordsTest, VisibleUnitsWithTheirTexts) {
  for (int kind : {1, 2}) Place(NewUnitRecord(kind), 2);
  Units[0].id = QStringLiteral("X");
  RebuildLocationLists(-1, false);
  DynamicArray<int> units;
  DynamicArray<QString> texts;
  ListVisibleUnitsAtWithText(2, units, texts, false);
  EXPECT_EQ(units, DynamicArray<int>{0});
  EXPECT_EQ(texts, DynamicArray<QString>{QStringLiteral("X Game Piece 1")});
  ListVisibleUnitsAtWithText(2, units, texts, true);
  EXPECT_EQ(units.size(), 2u);
  // Hex and kind are both 2 here, so the card alone remains.
  UnitsAtLocationOfKind(2, 2, units);
  EXPECT_EQ(units, DynamicArray<int>{1});
}

TEST_F(UnitRecordsTest, PoolLetsGoOfAUnit) {
  GameVals.forcePools.resize(1);
  GameVals.forcePools[0].members = {4, 0, 4};
  NewUnitRecord(1);
  Units[0].pool = 0;
  TakeUnitOutOfPool(0);
  EXPECT_EQ(Units[0].pool, -1);
  // Only the unit's own index goes; the repeated 4 stays twice, in order.
  EXPECT_EQ(GameVals.forcePools[0].members, (DynamicArray<int>{4, 4}));
}

TEST_F(UnitRecordsTest, ListReordering) {
  DynamicArray<int> list = {1, 2, 3, 4};
  MoveListItem(0, 2, list);
  // The 1 is taken out first and then inserted at index 2 of what is left, {2, 3, 4}.
  EXPECT_EQ(list, (DynamicArray<int>{2, 3, 1, 4}));
  MoveListItem(0, 4, list);
  EXPECT_EQ(list, (DynamicArray<int>{2, 3, 1, 4})) << "an index past the end does nothing";
  DynamicArray<int> letters = {'a', 'b', 'c', 'd', 'e'};
  MoveItemsToPosition(letters, {'b', 'd'}, 0);
  // Each item is moved to the front in turn: 'b' gives b a c d e, then 'd' gives d b a c e, so the
  // last one listed ends first.
  EXPECT_EQ(letters, (DynamicArray<int>{'d', 'b', 'a', 'c', 'e'}));
  SetListMembership(7, list, true);
  SetListMembership(7, list, true);
  // Adding 7 a second time changes nothing: it stays at index 4 and the size at 5.
  EXPECT_EQ(IndexInList(7, list), 4);
  EXPECT_EQ(list.size(), 5u);
  SetListMembership(7, list, false);
  EXPECT_EQ(IndexInList(7, list), -1);
}

TEST_F(UnitRecordsTest, MapAndUnitQueries) {
  EXPECT_TRUE(IsMapFreeOfUnits());
  Units[NewUnitRecord(1)].location = 99;
  EXPECT_FALSE(IsMapFreeOfUnits());
  EXPECT_TRUE(HasMapOrUnitSets());
  DynamicArray<int> out;
  NewUnitRecord(2);
  // Index 7 has no record and is passed over instead of being counted.
  EXPECT_EQ(FilterCards({0, 1, 7}, out), 1);
  EXPECT_EQ(FilterGamePieces({1, 0}, out), 1);
  int set = 0, symbol = 0;
  GetUnitSymbol(5, set, symbol);
  // With no record 5, the set is overwritten with -1 and does not keep the 0 it started with.
  EXPECT_EQ(set, -1);
}

}  // namespace

namespace {
// Copies made one after another among many records (a paste of thousands of units): each costs
// its own work, not a walk over every record.
TEST_F(UnitRecordsTest, CopiesCostInProportionToTheCopies) {
  Units.clear();
  constexpr int records = 20000;
  Units.resize(records);
  for (units_struct& u : Units) u.kind = 1;
  Units[7].typeName = QStringLiteral("Rifles");
  // The counter may already hold earlier walks, so the difference is what gets checked.
  const int64_t walked = UnitRecordsWalked();
  for (int i = 0; i < records; ++i) ASSERT_EQ(CopyUnit(7, -1), records + i);
  // At most 40,000 records may be walked for 20,000 copies, two per copy on average. Walking every
  // record for each copy would take at least 400 million.
  EXPECT_LE(UnitRecordsWalked() - walked, 2 * records);
  EXPECT_EQ(Units.back().typeName, QStringLiteral("Rifles"));
  EXPECT_EQ(Units.back().kind, 1);
}
}  // namespace
