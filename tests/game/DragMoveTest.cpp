// A piece drag at the model's level: what it takes off the map, its undo step, its picture,
// and where the drop or the put-back leaves the units and the replay log.
#include "DragMove.h"
#include "GameAction.h"
#include "GameTestSupport.h"
#include "LocationLists.h"
#include "MapUndo.h"
#include "ReplayRecording.h"

namespace {

constexpr QRgb Red = 0xFFFF0000u;
constexpr QRgb Blue = 0xFF0000FFu;

class DragMoveTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    SetMapSize(10, 10);
    GameVals.gameLoaded = true;
    AddUnitSet();
    // Units 0 to 3 on hex 6 (3 on top), unit 4 on hex 9; unit 5 a face-down card on hex 9.
    for (int i = 0; i < 6; ++i) {
      Units.push_back(units_struct{});
      Units.back().symbol = 1;
      Units.back().location = i < 4 ? 6 : 9;
      MapUnitIndex.onMap.push_back(i);
    }
    Units[5].kind = 2;
    RebuildLocationLists(-1, false);
  }
  void TearDown() override {
    DragDrop = DrgNDrp_struct{};
    CurrentSelection = CurSel_struct{};
    SetGamePlayViewOn(false);
    GameTest::TearDown();
  }
  // One set with two levels; on the last, symbol 0 is 4 x 3 blue and symbol 1 is 3 x 1 red
  // (the extents the set's cell rectangles give).
  static void AddUnitSet() {
    symbol_data set;
    set.SetType = 2;
    set.LevelCount = 2;
    set.LevelImages.resize(2);
    QImage sheet(20, 10, QImage::Format_RGB32);
    sheet.fill(0xFF000000u);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) sheet.setPixel(x, y, Blue);
    for (int x = 10; x < 13; ++x) sheet.setPixel(x, 5, Red);
    set.LevelImages[1].Sheet = sheet;
    set.Symbols.resize(2);
    set.Symbols[0].Left = {0, 0};
    set.Symbols[0].Top = {0, 0};
    set.Symbols[0].Right = {0, 4};
    set.Symbols[0].Bottom = {0, 3};
    set.Symbols[1].Left = {0, 10};
    set.Symbols[1].Top = {0, 5};
    set.Symbols[1].Right = {0, 13};
    set.Symbols[1].Bottom = {0, 6};
    UnitSymbolSets.push_back(set);
  }
  const DynamicArray<int>& At(int hex) { return MapUnitIndex.locations[size_t(hex)]; }
};

TEST_F(DragMoveTest, StartingTakesTheUnitsOffTheMapUnderOneStep) {
  BeginDragMove({2, 3}, 40, 50);
  EXPECT_TRUE(DragDrop.dragging);
  EXPECT_EQ(DragDrop.units, (DynamicArray<int>{2, 3}));
  EXPECT_EQ(DragDrop.sourceHex, 6);
  EXPECT_EQ(DragDrop.kind, 'U');
  EXPECT_EQ(QPoint(DragDrop.startX, DragDrop.startY), QPoint(40, 50));
  EXPECT_EQ(QPoint(DragDrop.imageX, DragDrop.imageY), QPoint(40, 50));
  EXPECT_EQ(Units[2].location, -1);
  EXPECT_EQ(At(6), (DynamicArray<int>{0, 1}));
  ASSERT_EQ(GameVals.undoList.size(), 1u);
  EXPECT_EQ(GameVals.undoList[0].Caption, QStringLiteral("Drag Movement"));
  EXPECT_EQ(GameVals.undoList[0].Code, 100);
  BeginDragMove({}, 1, 1);
  EXPECT_EQ(DragDrop.units, (DynamicArray<int>{2, 3})) << "an empty list starts nothing";
}

TEST_F(DragMoveTest, AUnitOnTheSelectionsHexDragsTheWholeSelection) {
  CurrentSelection.units = {0, 1};
  BeginDragMove({3}, 0, 0);
  EXPECT_EQ(DragDrop.units, (DynamicArray<int>{0, 1}));
  EXPECT_EQ(Units[3].location, 6) << "the unit under the pointer stays";
  DropDragMove(-1);
  CurrentSelection.units = {4};
  BeginDragMove({3}, 0, 0);
  EXPECT_EQ(DragDrop.units, DynamicArray<int>{3}) << "the selection lies elsewhere";
}

TEST_F(DragMoveTest, PuttingBackOnTheSourceOrOffTheMapLeavesNoStep) {
  PrepareGameUndo(100, QStringLiteral("Unit Movement"));
  ApplyGameUndo(1);  // an earlier step, which must stay
  for (int drop : {6, -1, 100}) {
    SCOPED_TRACE(drop);
    BeginDragMove({0, 1}, 0, 0);
    DragDrop.path = {6, 7};
    DropDragMove(drop);
    EXPECT_EQ(Units[0].location, 6);
    EXPECT_EQ(Units[0].moved, 0);
    EXPECT_EQ(At(6), (DynamicArray<int>{2, 3, 0, 1}));
    ASSERT_EQ(GameVals.undoList.size(), 1u);
    EXPECT_EQ(GameVals.undoList[0].Caption, QStringLiteral("Unit Movement"));
    EXPECT_FALSE(DragDrop.dragging);
    EXPECT_TRUE(DragDrop.units.empty());
    EXPECT_TRUE(DragDrop.path.empty());
  }
}

TEST_F(DragMoveTest, ADropIsRecordedAlongItsPathAndUndoneWithTheDragsStep) {
  SetGamePlayViewOn(true);
  GameVals.loggedOnPlayer = 1;
  bool highlightCleared = false;
  game_view_link_struct link;
  link.ClearGroupWindowHighlight = [&] { highlightCleared = true; };
  InstallGameViewLink(link);
  BeginDragMove({2, 3}, 0, 0);
  DragDrop.path = {6, 16, 17};
  DropDragMove(27);  // the pointer left its last path hex on the button's release
  EXPECT_TRUE(highlightCleared);
  EXPECT_EQ(At(27), (DynamicArray<int>{2, 3}));
  EXPECT_EQ(Units[2].moved, 1);
  ASSERT_EQ(ReplayLog.size(), 4u);
  const int hexes[] = {6, 16, 17, 27};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(ReplayLog[i].EntryType, ReplayMoveUnits);
    EXPECT_EQ(ReplayLog[i].Location, hexes[i]);
    EXPECT_EQ(ReplayLog[i].Items, (DynamicArray<int>{2, 3}));
    EXPECT_EQ(ReplayLog[i].Player, 1);
  }
  ASSERT_EQ(GameVals.undoList.size(), 1u) << "the drag's one step";
  ApplyGameUndo(2);
  EXPECT_EQ(At(6), (DynamicArray<int>{0, 1, 2, 3}));
  EXPECT_EQ(Units[2].moved, 0);
  EXPECT_TRUE(ReplayLog.empty());

  BeginDragMove({4}, 0, 0);
  DragDrop.path = {9, 8};
  DropDragMove(8);
  ASSERT_EQ(ReplayLog.size(), 2u) << "a path ending on the drop hex is recorded as it is";
  EXPECT_EQ(ReplayLog[1].Location, 8);
}

TEST_F(DragMoveTest, DuringAReplayTheDragTakesNoStepAndDropsNoneOnReturn) {
  PrepareGameUndo(100, QStringLiteral("Unit Placement"));
  ApplyGameUndo(1);
  GameVals.replayRunning = true;
  BeginDragMove({0}, 0, 0);
  EXPECT_EQ(GameVals.undoList.size(), 1u);
  DropDragMove(6);
  EXPECT_EQ(GameVals.undoList.size(), 1u) << "the earlier step is not the drag's to drop";
}

TEST_F(DragMoveTest, DragKindFollowsPiecesAndCards) {
  struct Case {
    DynamicArray<int> units;
    int kind;
  };
  for (const Case& c : {Case{{4}, 'U'}, Case{{5}, 'C'}, Case{{4, 5}, 'M'}, Case{{-1}, 'M'}}) {
    BeginDragMove(c.units, 0, 0);
    EXPECT_EQ(DragDrop.kind, c.kind);
    DropDragMove(-1);
  }
  EXPECT_TRUE(GameVals.undoList.empty()) << "nor does a drag of no unit leave one";
}

TEST_F(DragMoveTest, PicturesCascadeTwoPixelsForTheFirstHundredAfterTheFirst) {
  // 150 one-pixel-high red strips: rows 0, 2, ..., 200 red, the rows between black; the 50
  // units after the 101st all lie on row 200.
  DynamicArray<int> units;
  for (int i = 0; i < 150; ++i) {
    Units.push_back(units_struct{});
    Units.back().symbol = 1;
    Units.back().location = 50;
    units.push_back(int(Units.size()) - 1);
  }
  BeginDragMove(units, 0, 0);
  ASSERT_EQ(DragDrop.image.size(), QSize(3, 201));
  ASSERT_EQ(DragDrop.mask.size(), QSize(3, 201));
  for (int y = 0; y < 201; ++y) {
    const bool strip = y % 2 == 0;
    EXPECT_EQ(DragDrop.image.pixel(2, y), strip ? Red : 0xFF000000u) << y;
    EXPECT_EQ(DragDrop.mask.pixel(2, y), strip ? 0xFF000000u : 0xFFFFFFFFu) << y;
  }
}

TEST_F(DragMoveTest, AFaceDownCardShowsSymbolZero) {
  BeginDragMove({5, 4}, 0, 0);
  // The card's blue 4 x 3 back, then the piece's red strip 2 pixels lower.
  ASSERT_EQ(DragDrop.image.size(), QSize(4, 3));
  EXPECT_EQ(DragDrop.image.pixel(3, 0), Blue);
  EXPECT_EQ(DragDrop.image.pixel(3, 2), Blue);
  EXPECT_EQ(DragDrop.image.pixel(1, 2), Red);
}

}  // namespace

namespace {
// A drop draws the map once with the pieces where they ended: on a hex, back on the source,
// and when there was nothing to put anywhere (a pool's units dragged out, put back nowhere).
TEST_F(DragMoveTest, EveryDropEndsWithTheMapRedrawnOnce) {
  int redraws = 0;
  game_view_link_struct link;
  link.RedrawMap = [&redraws] { ++redraws; };
  InstallGameViewLink(link);
  struct Case {
    const char* what;
    DynamicArray<int> units;
    int drop;
  } cases[] = {{"on another hex", {0, 1}, 27}, {"back on its hex", {0, 1}, -1}, {"from no hex", {}, 27}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.units.empty()) {
      // Dragged out of a pool: no hex to go back to.
      Units[0].location = -1;
      RebuildLocationLists(-1, false);
      BeginDragMove({0}, 0, 0);
      DragDrop.sourceHex = -1;
    } else {
      BeginDragMove(c.units, 0, 0);
    }
    ASSERT_TRUE(DragDrop.dragging);
    redraws = 0;
    DropDragMove(c.units.empty() ? -1 : c.drop);
    EXPECT_EQ(redraws, 1);
    EXPECT_FALSE(DragDrop.dragging);
  }
}
}  // namespace
