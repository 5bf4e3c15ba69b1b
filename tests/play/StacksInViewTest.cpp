// The stacks of the pieces are composed when their hex is first drawn, or asked for, after a
// change: the window shows, step by step, what it would with every stack on the map composed
// at once, and a hex that changed while out of view shows its change when it comes into view,
// for the player now at the machine.
#include "GameUndo.h"
#include "GameWindowFixture.h"
#include "LocationLists.h"
#include "MapRenderer.h"
#include "StackImages.h"
#include "UnitPlacement.h"
#include "Visibility.h"

#include <QAction>
#include <functional>

namespace {
class StacksInView : public GameWindowTest {
 protected:
  // Blue (player 1) and Red (player 2) play with fog of war. Pieces stand all over the sample
  // map, one, two or three to a hex, every other one Red's and hidden from Blue; Red is shown
  // the pieces hidden from her as their hidden symbol. Opened as `player` in the Game Play view,
  // at 100 per cent, the view at the map's top-left corner.
  void OpenAs(int player) {
    BeginSampleGame({"GameMaster", "Blue", "Red"});
    Players[1].fogOfWar = 1;
    Players[2].fogOfWar = 1;
    Players[2].showHiddenSymbol = 1;
    GameVals.turn = 1;
    const int hexes = 30 * 20;
    for (int hex = 3; hex < hexes; hex += 17)
      for (int i = 0; i <= hex % 3; ++i) {
        units_struct unit;
        const bool red = (hex + i) % 2 == 0;
        unit.symbol = 2 + (hex + i) % 5;
        unit.owner = red ? 2 : 1;
        unit.location = hex;
        unit.id = QStringLiteral("P%1").arg(Units.size());
        unit.typeName = QStringLiteral("Infantry");
        unit.visibleTo = red ? DynamicArray<int>{1, 0, 1} : DynamicArray<int>{1, 1, 0};
        unit.facing = (hex % 4) * 90;
        Units.push_back(unit);
      }
    PlaySampleGameAs(QStringLiteral("Stacks.gme"), player);
  }
  // The units a click at the middle of each piece-holding hex in the window finds.
  static DynamicArray<DynamicArray<int>> PickedInWindow() {
    DynamicArray<DynamicArray<int>> picked;
    for (int hex = 0; hex < MapData.HexCount; ++hex) {
      if (MapUnitIndex.locations[size_t(hex)].empty()) continue;
      int x = 0, y = 0;
      HexToViewPixel(hex, x, y, true);
      if (x < 0 || y < 0 || x >= ViewWidth || y >= ViewHeight) continue;
      DynamicArray<int> units;
      int pieces = 0, cards = 0;
      UnitsAtPixel(-1, x, y, units, pieces, cards);
      picked.push_back(units);
    }
    return picked;
  }
  // The window and its picks as they would be with every stack of the map composed at once, in
  // hex order, before a redraw. The stacks and pick ids are then put back as they were, so the
  // next step finds what the window's own draws left.
  void ExpectEveryStackComposedShowsTheSame(const char* step) {
    SCOPED_TRACE(step);
    const QImage shown = ViewImage.copy();
    const DynamicArray<DynamicArray<int>> picks = PickedInWindow();
    const UIMapSel_struct kept = MapUnitIndex;
    DynamicArray<int> pickIds;
    for (const units_struct& unit : Units) pickIds.push_back(unit.pickId);

    ForgetAllStackImages();
    for (int hex = 0; hex < MapData.HexCount; ++hex) CurrentStackImage(hex);
    form->RedrawMap();
    EXPECT_TRUE(ViewImage == shown) << "the window differs from the map with every stack composed";
    EXPECT_EQ(PickedInWindow(), picks);

    MapUnitIndex = kept;
    for (size_t u = 0; u < Units.size(); ++u) Units[u].pickId = pickIds[u];
    form->RedrawMap();
    ASSERT_TRUE(ViewImage == shown);
  }
  // The top piece of the hex that the player at the machine sees; -1 for none.
  static int SeenPieceAt(int hex) {
    const DynamicArray<int>& units = MapUnitIndex.locations[size_t(hex)];
    for (auto unit = units.rbegin(); unit != units.rend(); ++unit)
      if (IsUnitVisible(*unit)) return *unit;
    return -1;
  }
  // The first hex in the window holding a piece the player sees (or, with holdingPieces false,
  // no piece at all); -1 when there is none.
  static int HexInWindow(bool holdingPieces) {
    for (int hex = 0; hex < MapData.HexCount; ++hex) {
      if (!InWindow(hex)) continue;
      if (holdingPieces ? SeenPieceAt(hex) >= 0 : MapUnitIndex.locations[size_t(hex)].empty()) return hex;
    }
    return -1;
  }
  static bool InWindow(int hex) {
    int x = 0, y = 0;
    HexToViewPixel(hex, x, y, true);
    return x >= 0 && y >= 0 && x < ViewWidth && y < ViewHeight && HexToBufferPixel(hex, false, x, y) == 1;
  }
  void SwitchTo(int player) {
    LogOnAs(player, {QString()});
    ui()->MM_SwitchPlr->trigger();
    ASSERT_EQ(GameVals.loggedOnPlayer, player);
  }
};

TEST_F(StacksInView, TheWindowShowsWhatEveryStackComposedAtOnceWouldThroughScrollsZoomsMovesAndLogOns) {
  OpenAs(1);
  if (HasFatalFailure()) return;
  ASSERT_GT(MapData.Rows * MapData.Columns, 30 * 20 - 1);
  ExpectEveryStackComposedShowsTheSame("opened");
  // Scrolled right and down into hexes no frame has drawn yet.
  const int before = ViewTopLeftHex;
  form->ScrollMapBy(QStringLiteral("right"), 6);
  form->ScrollMapBy(QStringLiteral("down"), 6);
  ASSERT_NE(ViewTopLeftHex, before);
  ExpectEveryStackComposedShowsTheSame("scrolled");
  form->SetZoom(150, -1, true);
  ASSERT_EQ(ZoomPercent, 150);
  ExpectEveryStackComposedShowsTheSame("zoomed in");
  form->SetZoom(60, -1, false);
  ExpectEveryStackComposedShowsTheSame("zoomed out");
  // One stack's top piece moves onto a hex in the window that held none.
  const int from = HexInWindow(true);
  const int to = HexInWindow(false);
  ASSERT_GE(from, 0);
  ASSERT_GE(to, 0);
  MoveUnitsWithUndo(to, {SeenPieceAt(from)}, MoveUnitsMode);
  ASSERT_FALSE(MapUnitIndex.locations[size_t(to)].empty());
  ExpectEveryStackComposedShowsTheSame("after a move");
  SwitchTo(2);
  if (HasFatalFailure()) return;
  ExpectEveryStackComposedShowsTheSame("Red logged on");
  form->ScrollMapBy(QStringLiteral("left"), 6);
  ExpectEveryStackComposedShowsTheSame("Red scrolled back");
  SwitchTo(1);
  if (HasFatalFailure()) return;
  ExpectEveryStackComposedShowsTheSame("Blue logged on again");
}

// A hex drawn once, then changed while out of the window, is drawn as it now is when it comes
// back into view: with the piece that arrived, without the one that left, and for another
// player only what that player may see.
TEST_F(StacksInView, AHexChangedOutOfViewShowsItsChangeWhenItComesBackIntoView) {
  struct Case {
    const char* change;
    std::function<void(int hex)> make;
  };
  const Case cases[] = {
      {"a piece moved onto it",
       [](int hex) {
         const int elsewhere = HexInWindow(true);
         ASSERT_GE(elsewhere, 0);
         MoveUnitsWithUndo(hex, {SeenPieceAt(elsewhere)}, MoveUnitsMode);
       }},
      {"its top piece moved away",
       [](int hex) {
         MoveUnitsWithUndo(HexInWindow(false), {SeenPieceAt(hex)}, MoveUnitsMode);
       }},
      {"Red logged on", [this](int) { SwitchTo(2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    ShowFreshMainWindow();
    OpenAs(1);
    if (HasFatalFailure()) return;
    // A hex of two pieces or more, one of them Blue sees, near the window's left edge.
    int hex = -1;
    for (int h = 0; h < MapData.HexCount && hex < 0; ++h) {
      const DynamicArray<int>& units = MapUnitIndex.locations[size_t(h)];
      if (units.size() >= 2 && SeenPieceAt(h) >= 0 && InWindow(h) && h % MapData.Columns < 6) hex = h;
    }
    ASSERT_GE(hex, 0);
    const QImage drawn = CurrentStackImage(hex).image.copy();
    ASSERT_FALSE(drawn.isNull());
    form->ScrollMapBy(QStringLiteral("right"), 10);
    ASSERT_FALSE(InWindow(hex));
    c.make(hex);
    if (HasFatalFailure()) return;
    form->ScrollMapBy(QStringLiteral("left"), 10);
    ASSERT_TRUE(InWindow(hex));
    EXPECT_FALSE(CurrentStackImage(hex).image == drawn) << "the hex still shows its stack from before";
    ExpectEveryStackComposedShowsTheSame(c.change);
  }
}
}  // namespace
