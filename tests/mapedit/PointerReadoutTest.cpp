// What the main window shows of the hex under the pointer beyond its place and contents: the
// combination the fill would flood (fill mode), the pieces painted under the pointer in a list
// beside it, and the unit statistics grid. Driven by mouse moves on the real window over a
// small map of each grid type.
#include "ColorHelpers.h"
#include "DesignPanelsInstall.h"
#include "GameRecords.h"
#include "HexEditActions.h"
#include "HexSidePick.h"
#include "GameReset.h"
#include "LocationLists.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "MapRenderer.h"
#include "MouseEditFixture.h"
#include "PieceListPopup.h"
#include "TDsnPnl_PlaceSyms.h"
#include "TerrainCombinations.h"
#include "TerrainLevels.h"
#include "ZoomGeometry.h"
#include "ui_TDsnPnl_PlaceSyms.h"
#include "ui_TMainForm.h"

#include <QApplication>
#include <QMenu>
#include <QPalette>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {
const QStringList Names = {QStringLiteral("Clear"), QStringLiteral("Woods"),
                           QStringLiteral("Hill")};
constexpr int Clear = 0;
constexpr int Woods = 1;
constexpr int Columns = 8;
constexpr int Rows = 6;
constexpr int PickId = 100;

class PointerReadout : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    f = std::make_unique<MouseEditFixture>(GetParam(), Columns, Rows, Names, 1);
    MouseEditFixture::UsePlainPlacing();
  }
  void TearDown() override {
    ClearGameRecords(false, false);
    MapUnitIndex = UIMapSel_struct();
    CurrentSelection = CurSel_struct();
    f.reset();
  }
  map_ter_sym_struct& symbols(int hex) {
    return MapLayers[size_t(f->symbolLayer)].Symbols[size_t(hex)];
  }
  QString location() { return f->ui()->MHI_Hex->text(); }
  void hover(int hex, QPoint nudge = QPoint()) {
    // A move to the very point seen last is ignored: go elsewhere first.
    QTest::mouseMove(f->map(), QPoint(1, 1));
    QTest::mouseMove(f->map(), f->centreOf(hex) + nudge);
  }
  // `count` pieces standing on the hex, all painted under one pick id.
  void putPieces(int hex, int count) {
    for (int i = 0; i < count; ++i) {
      units_struct piece;
      piece.id = QStringLiteral("P%1").arg(i);
      piece.typeName = QStringLiteral("Infantry");
      piece.location = hex;
      piece.pickId = PickId;
      Units.push_back(piece);
      MapUnitIndex.onMap.push_back(int(Units.size()) - 1);
    }
    RebuildLocationLists(-1, false);
  }
  // Paints the pick id into the unit selection map around the hex's centre, as a drawn stack
  // would (the map lies in buffer coordinates).
  void paintStack(int hex) {
    const QPoint centre = f->centreOf(hex);
    for (int dy = -6; dy <= 6; ++dy)
      for (int dx = -6; dx <= 6; ++dx)
        UnitSelectionMap.setPixel(centre.x() + dx + ViewBufferOffsetX,
                                  centre.y() + dy + ViewBufferOffsetY, TColorToRgb(PickId));
  }
  // White pixels (the fill marks' text) in the hex's cell on the view.
  static int whitePixelsIn(int hex) {
    int x0 = 0;
    int y0 = 0;
    HexToBufferPixel(hex, false, x0, y0);
    int n = 0;
    for (int y = y0; y < y0 + 40; ++y)
      for (int x = x0; x < x0 + 40; ++x)
        n += ViewImage.valid(x, y) && (ViewImage.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    return n;
  }
  // Pixels of the list's dark fill in the view.
  static int listPixels() {
    int n = 0;
    for (int y = 0; y < ViewImage.height(); ++y)
      for (int x = 0; x < ViewImage.width(); ++x) n += (ViewImage.pixel(x, y) & 0xFFFFFF) == 0x2C2C2C;
    return n;
  }
  std::unique_ptr<MouseEditFixture> f;
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(GridTypes, PointerReadout, ::testing::Values(1, 2, 3), GridTypeTestName);

TEST_P(PointerReadout, FillModeNamesTheCombinationUnderThePointer) {
  const int woods = 2 * Columns + 3;
  const int empty = 4 * Columns + 6;
  symbols(0) = {Clear};
  symbols(woods) = {Woods};
  f->ui()->Quick_Syms->click();
  DsnPnl_PlaceSyms->form()->SymGrid->setCurrentCell(Clear, 0);
  hover(woods);
  EXPECT_FALSE(location().contains(QStringLiteral("Sym Pattern"))) << "placing is not filling";
  EXPECT_EQ(whitePixelsIn(empty), 0);

  DsnPnl_PlaceSyms->form()->SymFillCB->click();
  ASSERT_EQ(DesignMode, 3);
  // The map marks each hex with its combination ("X" for none).
  EXPECT_GT(whitePixelsIn(empty), 0);
  EXPECT_GT(whitePixelsIn(woods), 0);
  // Ids in hex order: hex 0 shows Clear (1), the woods hex the next combination (2), the
  // rest nothing (0).
  hover(woods);
  EXPECT_TRUE(location().endsWith(QStringLiteral(")  Sym Pattern: 2"))) << location().toStdString();
  hover(empty);
  EXPECT_TRUE(location().endsWith(QStringLiteral(" Sym Pattern: 0"))) << location().toStdString();

  // Clearing the woods hex from the pop-up makes it one of the empty hexes at once.
  f->click(woods, Qt::RightButton);
  f->form().mapPopupMenu()->hide();
  f->dialogs().answerButton(1);  // Yes
  f->ui()->ClearLocation1->trigger();
  hover(woods);
  EXPECT_TRUE(location().endsWith(QStringLiteral(" Sym Pattern: 0"))) << location().toStdString();

  // A fill of the empty hexes with Clear leaves one combination everywhere.
  f->click(empty);
  hover(woods);
  EXPECT_TRUE(location().endsWith(QStringLiteral(" Sym Pattern: 1"))) << location().toStdString();
  f->ui()->Quick_XMode->click();
  hover(woods);
  EXPECT_FALSE(location().contains(QStringLiteral("Sym Pattern")));
  EXPECT_EQ(whitePixelsIn(empty), 0) << "the marks go with fill mode";
}

TEST_P(PointerReadout, ThePiecesUnderThePointerAreListedBesideIt) {
  const int hex = 2 * Columns + 4;
  putPieces(hex, 3);
  CurrentSelection.units = {1};
  const QImage plain = ViewImage.copy();
  paintStack(hex);
  hover(hex);
  EXPECT_TRUE(PieceListShown);
  EXPECT_GT(listPixels(), 100);
  // The box stands left of the pointer, clear of it.
  const QPoint at = f->centreOf(hex);
  EXPECT_EQ(ViewImage.pixel(at) & 0xFFFFFF, plain.pixel(at) & 0xFFFFFF);

  const QColor highlight = QApplication::palette().color(QPalette::Highlight);
  const DynamicArray<PieceListEntry> entries = PieceListEntriesAt(at.x(), at.y(), hex, 1, highlight);
  ASSERT_EQ(entries.size(), 3u);
  const QString place = QStringLiteral(" [Loc:") + QString::number(hex) + QLatin1Char(']');
  EXPECT_EQ(entries[0].text, QStringLiteral("P0 Infantry") + place);
  EXPECT_EQ(entries[2].text, QStringLiteral("P2 Infantry") + place);
  EXPECT_EQ(entries[0].colour, QColor(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(entries[1].colour, highlight) << "the selected piece stands out";

  // Off the pieces the list goes away and the map shows again as it was.
  hover(hex + 1);
  EXPECT_FALSE(PieceListShown);
  EXPECT_EQ(listPixels(), 0);
  EXPECT_EQ(ViewImage, plain);
}

TEST_P(PointerReadout, MoreThanTwentyPiecesAreCutWithAMoreLine) {
  const int hex = Columns + 2;
  putPieces(hex, 25);
  paintStack(hex);
  const QPoint at = f->centreOf(hex);
  const DynamicArray<PieceListEntry> entries = PieceListEntriesAt(at.x(), at.y(), hex, 1, Qt::red);
  ASSERT_EQ(entries.size(), 21u);
  EXPECT_EQ(entries[19].text, QStringLiteral("P19 Infantry [Loc:") + QString::number(hex) + QLatin1Char(']'));
  EXPECT_EQ(entries[20].text, QStringLiteral("* More..."));
  // Exactly 20 fit without the extra line.
  Units.resize(20);
  MapUnitIndex.onMap.resize(20);
  EXPECT_EQ(PieceListEntriesAt(at.x(), at.y(), hex, 1, Qt::red).size(), 20u);
  // Black in the unit selection map names no piece.
  EXPECT_TRUE(PieceListEntriesAt(at.x() + 30, at.y() + 30, hex, 1, Qt::red).empty());
}

TEST_P(PointerReadout, TheTerrainListNamesTheSymbolsOfTheHex) {
  const int hex = 5;
  symbols(hex) = {Clear, Woods};
  const DynamicArray<PieceListEntry> entries = PieceListEntriesAt(0, 0, hex, 2, Qt::red);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].text, QStringLiteral("Clear"));
  EXPECT_EQ(entries[1].text, QStringLiteral("Woods"));
  const QPoint at = f->centreOf(hex);
  f->form().ShowPiecesAtPointer(at.x(), at.y(), hex, 2);
  EXPECT_TRUE(PieceListShown);
  EXPECT_GT(listPixels(), 50);
  f->form().ShowPiecesAtPointer(at.x(), at.y(), hex + 1, 2);
  EXPECT_FALSE(PieceListShown);
  EXPECT_EQ(listPixels(), 0);
}

TEST_P(PointerReadout, ShowingTheListForgetsTheInvertedHexSide) {
  const int hex = 2 * Columns + 4;
  putPieces(hex, 1);
  int x0 = 0;
  int y0 = 0;
  HexToBufferPixel(Columns + 2, false, x0, y0);
  f->form().PickHexSideAtPointer(GetParam() == 2 ? x0 + 8 : x0 + 2, GetParam() == 2 ? y0 + 2 : y0 + 8);
  ASSERT_GE(HoverSideHex, 0);
  paintStack(hex);
  hover(hex);
  ASSERT_TRUE(PieceListShown);
  // The view was copied afresh: no side is inverted any more, so none may be inverted back.
  EXPECT_EQ(HoverSideHex, -1);
  EXPECT_EQ(HoverSideBit, 0);
}

TEST_P(PointerReadout, TheUnitGridListsTheVisiblePiecesAndTheirValues) {
  action_vals_struct attack;
  attack.name = QStringLiteral("Attack");
  attack.valueType = 1;
  action_vals_struct note;
  note.name = QStringLiteral("Note");
  note.valueType = 2;
  ActionValues = {attack, note};
  Players.resize(2);
  GameVals.loggedOnPlayer = 0;
  const int hex = 3 * Columns + 1;
  putPieces(hex, 3);
  Units[0].actionValues = {{0, 7, QString()}, {1, 0, QStringLiteral("veteran")}};
  Units[1].visibleTo = {0, 1};  // hidden from the player logged on
  Units[2].actionValues = {{0, 4, QString()}};
  QTableWidget* grid = f->form().UnitStatsGrid();

  hover(hex);
  EXPECT_FALSE(grid->isHidden());
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Name"));
  EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Attack"));
  EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QStringLiteral("Note"));
  EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("P0 Infantry"));
  EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("7"));
  EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("veteran"));
  EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("P2 Infantry"));
  EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("4"));
  EXPECT_EQ(grid->item(1, 2), nullptr) << "no value of the first piece is left behind";

  // No mode and a marked hex: an empty hex shows the marked hex's pieces ...
  MapData.MarkedHexes = {hex};
  hover(hex + 2);
  EXPECT_EQ(grid->rowCount(), 2);
  EXPECT_FALSE(grid->isHidden());
  // ... and hides the grid when the marked hex has none either.
  MapData.MarkedHexes = {hex + 3};
  hover(hex + 2);
  EXPECT_TRUE(grid->isHidden());
  // Without a marked hex an empty hex shows the header alone.
  MapData.MarkedHexes.clear();
  hover(hex + 2);
  EXPECT_FALSE(grid->isHidden());
  EXPECT_EQ(grid->rowCount(), 0);
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Name"));
  EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QString());
}

namespace {
// A pointer spot inside hex h's box, as fractions of the pitches, and the side it picks. The
// hit test gives a box's last three pixels to the next hex, so right-hand spots keep clear of
// them.
struct SideSpot {
  const char* what;
  int gridType;
  int h;
  std::function<QPoint(int pX, int pY)> at;
  int owner;  // -1 none
  int bit;
};

const SideSpot SideSpots[] = {
    {"top band away from the left edge", 1, 2 * Columns + 2, [](int pX, int) { return QPoint(pX / 2, 2); }, 2 * Columns + 2, 4},
    {"bottom band: the north side of the hex below", 1, 2 * Columns + 2, [](int pX, int pY) { return QPoint(pX / 2, pY - 2); }, 3 * Columns + 2, 4},
    {"left edge, upper half", 1, 2 * Columns + 2, [](int, int pY) { return QPoint(1, pY / 4); }, 2 * Columns + 2, 2},
    {"left edge, lower half", 1, 2 * Columns + 2, [](int, int pY) { return QPoint(1, 3 * pY / 4); }, 2 * Columns + 2, 1},
    {"top-left corner, inside the edge strip", 1, 2 * Columns + 2, [](int pX, int) { return QPoint(pX / 5 + 1, 0); }, 2 * Columns + 2, 2},
    {"top-left corner, just past the edge strip", 1, 2 * Columns + 2, [](int pX, int) { return QPoint(pX / 5 + 2, 0); }, 2 * Columns + 2, 4},
    {"an odd, lowered column's top band", 1, 2 * Columns + 3, [](int pX, int) { return QPoint(pX / 2, 2); }, 2 * Columns + 3, 4},
    {"the middle", 1, 2 * Columns + 2, [](int pX, int pY) { return QPoint(pX / 2, pY / 2); }, -1, 0},
    {"top edge, left half", 2, 2 * Columns + 2, [](int pX, int) { return QPoint(pX / 4, 1); }, 2 * Columns + 2, 32},
    {"top edge, right half of an even row", 2, 2 * Columns + 2, [](int pX, int) { return QPoint(3 * pX / 4, 1); }, Columns + 2, 8},
    {"top edge, right half of an odd row", 2, 3 * Columns + 2, [](int pX, int) { return QPoint(3 * pX / 4, 1); }, 2 * Columns + 3, 8},
    {"left third below the top strip", 2, 2 * Columns + 2, [](int, int pY) { return QPoint(2, pY / 2); }, 2 * Columns + 2, 16},
    {"right third below the top strip", 2, 2 * Columns + 2, [](int pX, int pY) { return QPoint(pX - 5, pY / 2); }, 2 * Columns + 3, 16},
    {"the middle", 2, 2 * Columns + 2, [](int pX, int pY) { return QPoint(pX / 2, pY / 2); }, -1, 0},
    {"top third, centred", 3, 2 * Columns + 2, [](int pX, int) { return QPoint(pX / 2, 2); }, 2 * Columns + 2, 128},
    {"bottom third, centred: the cell below", 3, 2 * Columns + 2, [](int pX, int pY) { return QPoint(pX / 2, pY - 2); }, 3 * Columns + 2, 128},
    {"left sixth", 3, 2 * Columns + 2, [](int, int pY) { return QPoint(1, pY / 2); }, 2 * Columns + 2, 64},
    {"right sixth: the cell to the right", 3, 2 * Columns + 2, [](int pX, int pY) { return QPoint(pX - 5, pY / 2); }, 2 * Columns + 3, 64},
    {"top-left corner belongs to the west side", 3, 2 * Columns + 2, [](int, int) { return QPoint(2, 2); }, 2 * Columns + 2, 64},
    {"the middle", 3, 2 * Columns + 2, [](int pX, int pY) { return QPoint(pX / 2, pY / 2); }, -1, 0},
};

QImage WithStripInverted(QImage image, int owner, int bit) {
  int x0 = 0;
  int y0 = 0;
  HexToBufferPixel(owner, false, x0, y0);
  const QRect strip =
      HexSideStrip(bit, x0, y0, HexPitchXAt(DrawLevel), HexPitchYAt(DrawLevel)).intersected(image.rect());
  for (int y = strip.top(); y <= strip.bottom(); ++y)
    for (int x = strip.left(); x <= strip.right(); ++x)
      image.setPixel(x, y, image.pixel(x, y) ^ 0x00FFFFFF);
  return image;
}
}  // namespace

TEST_P(PointerReadout, TheSideModePicksTheSideUnderThePointerNearCornersAndEdges) {
  f->ui()->Quick_Sides->click();
  ASSERT_EQ(DesignMode, 8);
  const QImage plain = ViewImage.copy();
  const int pX = HexPitchXAt(DrawLevel);
  const int pY = HexPitchYAt(DrawLevel);
  ASSERT_GE(std::max(pX, pY), 10);
  for (const SideSpot& spot : SideSpots) {
    if (spot.gridType != GetParam()) continue;
    SCOPED_TRACE(spot.what);
    int x0 = 0;
    int y0 = 0;
    ASSERT_GE(HexToBufferPixel(spot.h, false, x0, y0), 0);
    QTest::mouseMove(f->map(), QPoint(x0, y0) + spot.at(pX, pY));
    EXPECT_EQ(HoverSideHex, spot.owner);
    EXPECT_EQ(HoverSideBit, spot.bit);
    // Only the picked side is shown inverted: the side shown before is back as it was.
    const QImage expected = spot.owner < 0 ? plain : WithStripInverted(plain, spot.owner, spot.bit);
    EXPECT_TRUE(ViewImage == expected);
  }
}

TEST_P(PointerReadout, SidesTooSmallToPointAtAreNeverPicked) {
  f->ui()->Quick_Sides->click();
  f->form().SetZoom(20, -1, false);
  ASSERT_LT(HexPitchXAt(DrawLevel), 10);
  ASSERT_LT(HexPitchYAt(DrawLevel), 10);
  for (int x = 0; x < 60; x += 1) {
    QTest::mouseMove(f->map(), QPoint(x, x / 2 + 1));
    ASSERT_EQ(HoverSideHex, -1) << x;
  }
}
