// The pieces on the map: stacks composed per hex for the logged-on player (what that player may
// not see is never drawn nor picked), in draw priority order, offset, side by side, with facing
// markers, drawn by the renderer and picked through the unit selection map.
#include "Edition.h"
#include "GameRecords.h"
#include "GameReset.h"
#include "GameViewLink.h"
#include "InMemoryMap.h"
#include "LocationLists.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapRenderer.h"
#include "MapViewState.h"
#include "PieceListPopup.h"
#include "Preferences.h"
#include "RenderFixture.h"
#include "StackImages.h"
#include "SymbolSetModel.h"
#include "ZoomGeometry.h"

#include <QColor>
#include <gtest/gtest.h>
#include <memory>

namespace {
constexpr int Cell = 40;
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Yellow = qRgb(255, 255, 0);
const QRgb Magenta = qRgb(255, 0, 255);
const QRgb White = qRgb(255, 255, 255);

struct PieceLook {
  int width;
  int height;
  QRgb colour;
};

// A unit set of boxes, each of one colour.
symbol_data PieceSet(const std::vector<PieceLook>& looks) {
  std::vector<QImage> pictures;
  for (const PieceLook& look : looks) {
    QImage picture(look.width, look.height, QImage::Format_RGB32);
    picture.fill(look.colour);
    pictures.push_back(picture);
  }
  return PictureUnitSet(pictures);
}

class StackImages : public ::testing::Test {
 protected:
  void SetUp() override {
    Edition = 1;
    SetDefaultPreferences();
    ClearGameRecords(false, false);
    GameVals = game_vals_struct{};
    map = std::make_unique<RenderFixture>(6, 4, 240, 160, Cell, 3);
    layer = map->addLayer(LayerSymbols);
    UnitSymbolSets = {PieceSet({{20, 20, Red}, {20, 20, Blue}, {20, 20, Yellow}, {30, 30, Magenta}})};
    InstallUnitPicking();
    GameVals.drawStacks = true;
    UnitDisplayMode = 1;
    players(2);
  }
  void TearDown() override {
    ClearGameRecords(false, false);
    GameVals = game_vals_struct{};
    UnitSymbolSets.clear();
    InstallGameViewLink({});
    SetDefaultPreferences();
    Edition = 2;
  }

  void players(int count) {
    Players.assign(size_t(count), players_struct{});
    for (int i = 0; i < count; ++i) Players[size_t(i)].markerSizes = {3, 3};
    GameVals.loggedOnPlayer = 0;
  }
  // A piece of `symbol` on `hex` seen by every player unless `hiddenFrom` names one.
  int piece(int hex, int symbol, int type = -1, int hiddenFrom = -1) {
    units_struct unit;
    unit.kind = 1;
    unit.symbol = symbol;
    unit.symbolSet = 0;
    unit.location = hex;
    unit.unitType = type;
    unit.visibleTo.assign(Players.size(), 1);
    if (hiddenFrom >= 0) unit.visibleTo[size_t(hiddenFrom)] = 0;
    Units.push_back(unit);
    return int(Units.size()) - 1;
  }
  // The lists made from the units as a game open makes them, every stack composed, one frame.
  void show() {
    GameVals.drawStacks = true;
    MapUnitIndex = UIMapSel_struct{};
    RebuildOnMapList();
    ASSERT_TRUE(DrawMapView());
  }
  // The buffer pixel of a point of the hex box of hex (column, row) on this square grid.
  QRgb at(int column, int row, int x, int y) const { return map->bufferPixel(column * Cell + x, row * Cell + y) & 0xFFFFFF; }
  int pickAt(int column, int row, int x, int y) const {
    return int(RgbToTColor(UnitSelectionMap.pixel(column * Cell + x, row * Cell + y)));
  }
  DynamicArray<int> unitsAt(int column, int row, int x, int y) const {
    DynamicArray<int> units;
    int pieces = 0, cards = 0;
    UnitsAtPixel(-1, column * Cell + x, row * Cell + y, units, pieces, cards);
    return units;
  }
  const stack_image_struct& stack(int hex) const { return StoredStackImage(hex); }

  std::unique_ptr<RenderFixture> map;
  int layer = 0;
};

TEST_F(StackImages, OnePieceIsDrawnCentredAndPickedThroughItsPixels) {
  const int unit = piece(7, 0);  // column 1, row 1
  show();
  // 20 x 20 in a 40 cell: centred at 10..29.
  EXPECT_EQ(at(1, 1, 10, 10), Red & 0xFFFFFF);
  EXPECT_EQ(at(1, 1, 29, 29), Red & 0xFFFFFF);
  EXPECT_EQ(at(1, 1, 9, 20), TableBlue & 0xFFFFFF);  // the table: no terrain was placed
  EXPECT_EQ(at(1, 1, 30, 20), TableBlue & 0xFFFFFF);
  EXPECT_EQ(unitsAt(1, 1, 15, 15), DynamicArray<int>{unit});
  EXPECT_TRUE(unitsAt(1, 1, 5, 5).empty());
  EXPECT_EQ(pickAt(1, 1, 15, 15), 100);
}

TEST_F(StackImages, APieceThePlayerMayNotSeeIsNeitherDrawnNorPickedNorListed) {
  // Unit 0 is the case a negated index cannot mark: it must stay hidden as well.
  for (bool showHiddenSymbols : {false, true}) {
    SCOPED_TRACE(showHiddenSymbols);
    ClearGameRecords(false, false);
    players(2);
    Players[0].showHiddenSymbol = showHiddenSymbols ? 1 : 0;
    const int hidden = piece(7, 0, -1, 0);
    show();
    for (int y = 0; y < Cell; ++y)
      for (int x = 0; x < Cell; ++x) ASSERT_NE(at(1, 1, x, y), Red & 0xFFFFFF) << x << "," << y;
    EXPECT_TRUE(unitsAt(1, 1, 20, 20).empty());
    EXPECT_EQ(Units[size_t(hidden)].pickId, showHiddenSymbols ? 100 : 0);
    DynamicArray<int> listed;
    ListVisibleUnitsAt(7, listed);
    EXPECT_TRUE(listed.empty());
    EXPECT_TRUE(PieceListEntriesAt(Cell + 20, Cell + 20, 7, 1, QColor(Qt::white)).empty());
    // Shown as the hidden picture when the player asks to see hidden units, else not at all.
    EXPECT_EQ(stack(7).image.isNull(), !showHiddenSymbols);
  }
  // The owner logged on sees it.
  GameVals.loggedOnPlayer = 1;
  show();
  EXPECT_EQ(at(1, 1, 20, 20), Red & 0xFFFFFF);
}

TEST_F(StackImages, AHiddenPieceShowsThePlayersHiddenSymbolNotItsOwn) {
  Players[0].showHiddenSymbol = 1;
  const int hidden = piece(7, 0, -1, 0);
  Units[size_t(hidden)].hiddenSymbol = 2;  // yellow
  Units[size_t(hidden)].hiddenSymbolSet = 0;
  show();
  EXPECT_EQ(at(1, 1, 20, 20), Yellow & 0xFFFFFF);
  EXPECT_TRUE(unitsAt(1, 1, 20, 20).empty());
}

TEST_F(StackImages, DrawPriorityPutsTheTypeListedFirstOnTop) {
  // Red (type 5) placed first, blue (type 6) on it: without priorities blue lies on top.
  const int red = piece(7, 0, 5);
  const int blue = piece(7, 1, 6);
  struct Case {
    DynamicArray<int> priority;
    int top;
  };
  for (const Case& c : {Case{{}, blue}, Case{{5, 6}, red}, Case{{6, 5}, blue}, Case{{5}, red},
                        Case{{6}, blue}}) {
    Players[0].drawPriority = c.priority;
    show();
    // The top piece is the one offset up-left by one step (2 pixels): its top-left pixel.
    EXPECT_EQ(at(1, 1, 8, 8), (c.top == red ? Red : Blue) & 0xFFFFFF);
    // The stack is picked whole, whichever piece lies on top.
    EXPECT_EQ(unitsAt(1, 1, 8, 8).size(), 2u);
  }
}

TEST_F(StackImages, StacksStepUpLeftUpToTheMaximum) {
  // Seven pieces with the default maximum of 5: the fifth, sixth and seventh lie 4 steps up
  // left of the first. 20 high at 10 % gives the minimum step of 2 pixels.
  for (int i = 0; i < 7; ++i) piece(7, i % 3);
  show();
  EXPECT_EQ(stack(7).image.size(), QSize(28, 28));
  // A 40-pixel piece at 10 % steps 4 pixels.
  UnitSymbolSets = {PieceSet({{40, 40, Red}, {40, 40, Blue}, {40, 40, Yellow}})};
  show();
  EXPECT_EQ(stack(7).image.size(), QSize(40 + 6 * 4 - 2 * 4, 40 + 6 * 4 - 2 * 4));
  // Flat display stacks nothing.
  UnitDisplayMode = 0;
  show();
  EXPECT_EQ(stack(7).image.size(), QSize(40, 40));
}

TEST_F(StackImages, FaceDownCardsShowSymbolZeroAndStackDownwards) {
  for (int symbol : {1, 2}) {
    const int card = piece(7, symbol);
    Units[size_t(card)].kind = 2;
    Units[size_t(card)].faceUp = 0;
  }
  show();
  // Cards stack down: 20 + 2 pixels high, as wide as one card, both showing red (symbol 0).
  EXPECT_EQ(stack(7).image.size(), QSize(20, 22));
  EXPECT_EQ(at(1, 1, 10, 10), Red & 0xFFFFFF);
  EXPECT_EQ(at(1, 1, 10, 31), Red & 0xFFFFFF);
}

TEST_F(StackImages, MultiSymbolDisplayGivesEachOfThreePiecesItsPlaceAndPickId) {
  Prefs.multiSymDisplay = 1;
  const int a = piece(7, 0), b = piece(7, 1), c = piece(7, 2);
  show();
  // Top-left quarter, top-right quarter, bottom half centred.
  EXPECT_EQ(at(1, 1, 5, 5), Red & 0xFFFFFF);
  EXPECT_EQ(at(1, 1, 25, 5), Blue & 0xFFFFFF);
  EXPECT_EQ(at(1, 1, 15, 25), Yellow & 0xFFFFFF);
  EXPECT_EQ(unitsAt(1, 1, 5, 5), DynamicArray<int>{a});
  EXPECT_EQ(unitsAt(1, 1, 25, 5), DynamicArray<int>{b});
  EXPECT_EQ(unitsAt(1, 1, 15, 25), DynamicArray<int>{c});
  EXPECT_NE(Units[size_t(a)].pickId, Units[size_t(b)].pickId);
  EXPECT_NE(Units[size_t(b)].pickId, Units[size_t(c)].pickId);
}

TEST_F(StackImages, MultiSymbolDisplayLetsTheFourthAndLaterShareTheLastQuarter) {
  Prefs.multiSymDisplay = 1;
  for (int i = 0; i < 6; ++i) piece(7, i % 3);
  show();
  EXPECT_EQ(Units[3].pickId, Units[4].pickId);
  EXPECT_EQ(Units[4].pickId, Units[5].pickId);
  EXPECT_NE(Units[2].pickId, Units[3].pickId);
  EXPECT_EQ(unitsAt(1, 1, 30, 30).size(), 3u);
}

TEST_F(StackImages, PieceEdgeMarkerSitsOnTheSideThePieceFaces) {
  Players[0].showFacing = 1;
  Players[0].facingStyle = 8;
  Players[0].facingFillColor = int(MakeColor(255, 255, 255));
  Players[0].facingOutlineColor = int(MakeColor(255, 255, 255));
  const int unit = piece(7, 0);
  // Facing 0: a bar 3 wide inside the right edge (the piece spans 10..29).
  show();
  EXPECT_EQ(at(1, 1, 28, 20), White & 0xFFFFFF);
  EXPECT_EQ(at(1, 1, 25, 20), Red & 0xFFFFFF);
  EXPECT_EQ(at(1, 1, 11, 20), Red & 0xFFFFFF);
  // Facing 90: a bar above the top edge, outside the piece, kept in the stack.
  Units[size_t(unit)].facing = 90;
  show();
  EXPECT_EQ(at(1, 1, 20, 8), White & 0xFFFFFF);
  EXPECT_EQ(at(1, 1, 28, 20), Red & 0xFFFFFF);
  // Facing 30: an L round the top-right corner.
  Units[size_t(unit)].facing = 30;
  show();
  EXPECT_EQ(at(1, 1, 31, 12), White & 0xFFFFFF);
  EXPECT_EQ(at(1, 1, 25, 8), White & 0xFFFFFF);
  EXPECT_EQ(at(1, 1, 12, 8), TableBlue & 0xFFFFFF);
  // A size setting outside 1 to 5 draws no marker.
  Players[0].markerSizes = {8, 12};
  Units[size_t(unit)].facing = 0;
  show();
  EXPECT_EQ(at(1, 1, 28, 20), Red & 0xFFFFFF);
}

TEST_F(StackImages, AMarkerOfSizeOneOnATenPixelPieceIsTooSmallToDraw) {
  UnitSymbolSets = {PieceSet({{10, 10, Red}})};
  Players[0].showFacing = 1;
  Players[0].facingStyle = 8;
  Players[0].markerSizes = {1, 1};
  piece(7, 0);
  show();
  QImage canvas(60, 60, QImage::Format_RGB32);
  canvas.fill(Qt::black);
  EXPECT_TRUE(DrawFacingMarker(canvas, 0, 0, 10, 10, 15, 15, 0).isEmpty());
  // Twice the size at full scale is large enough.
  Players[0].markerSizes = {3, 3};
  EXPECT_TRUE(DrawFacingMarker(canvas, 0, 0, 10, 10, 15, 15, 0).isEmpty());
  EXPECT_FALSE(DrawFacingMarker(canvas, 0, 0, 20, 20, 15, 15, 0).isEmpty());
}

TEST_F(StackImages, RotatedPiecesTurnAndAreShiftedOnlyOffTheRightAngles) {
  Players[0].showFacing = 1;
  Players[0].facingStyle = 1;
  const int unit = piece(7, 3);  // 30 x 30 magenta
  Units[size_t(unit)].facing = 90;
  show();
  // At 90 degrees a square stays a square in the same place: centred at (40 - 31) / 2 = 4.
  EXPECT_EQ(stack(7).image.size(), QSize(30, 30));
  EXPECT_EQ(stack(7).origin, QPoint(4, 4));
  Units[size_t(unit)].facing = 45;
  show();
  // Turned by 45 degrees: about 43 wide, shifted up-left by a quarter of the piece (7).
  EXPECT_GE(stack(7).image.width(), 42);
  EXPECT_EQ(stack(7).origin, QPoint(0, 0));
  EXPECT_EQ(stack(7).mask.constScanLine(0)[0], 255);  // a corner outside the turned square
}

TEST_F(StackImages, AChangeOnOneHexRebuildsThatHexAlone) {
  const int moving = piece(7, 0);
  piece(8, 1);
  show();
  const qint64 other = stack(8).image.cacheKey();
  ASSERT_FALSE(stack(7).image.isNull());
  TakeUnitOffMap(moving, true);
  EXPECT_TRUE(stack(7).image.isNull());
  EXPECT_EQ(stack(8).image.cacheKey(), other);
  ASSERT_TRUE(DrawMapView());
  EXPECT_EQ(at(1, 1, 20, 20), TableBlue & 0xFFFFFF);
  EXPECT_EQ(at(2, 1, 20, 20), Blue & 0xFFFFFF);
}

TEST_F(StackImages, NothingIsDrawnWhileStacksAreOff) {
  piece(7, 0);
  show();
  GameVals.drawStacks = false;
  ASSERT_TRUE(DrawMapView());
  EXPECT_EQ(at(1, 1, 20, 20), TableBlue & 0xFFFFFF);
  EXPECT_EQ(pickAt(1, 1, 20, 20), 0);
}

TEST_F(StackImages, FacingGeometryFollowsTheGrid) {
  // Piece edge at 30 degrees: an L round the top-right corner; at 0 a bar inside the right edge.
  EXPECT_EQ(FacingTabPoints(10, 10, 20, 20, 0, 3),
            QPolygon({QPoint(27, 10), QPoint(30, 10), QPoint(30, 30), QPoint(27, 30)}));
  EXPECT_EQ(FacingTabPoints(10, 10, 20, 20, 30, 3),
            QPolygon({QPoint(33, 7), QPoint(33, 20), QPoint(30, 20), QPoint(30, 10), QPoint(20, 10),
                      QPoint(20, 7)}));
  // Square grids: the anchor is the centre whatever the angle; edge marks only at 45-degree steps.
  EXPECT_EQ(FacingEdgeAnchor(5, 0, 0, DrawLevel, 30), QPoint(20, 20));
  EXPECT_TRUE(FacingEdgeMarkPoints(0, 0, DrawLevel, 30).isEmpty());
  EXPECT_EQ(FacingEdgeMarkPoints(0, 0, DrawLevel, 90), QPolygon({QPoint(11, 2), QPoint(27, 2)}));
}
}  // namespace
