// What the main window shows follows who is logged on, at once: after a log-on and after a new
// turn the map, the pieces listed beside the pointer and the unit statistics grid show what the
// player now at the machine may see, with no redraw asked for.
#include "AdvanceTurnCommand.h"
#include "StackImages.h"
#include "GameFile.h"
#include "GameWindowFixture.h"
#include "LocationLists.h"
#include "MapRenderer.h"
#include "TGMEAdvTrn.h"
#include "UnitPlacement.h"
#include "Visibility.h"
#include "ui_TGMEAdvTrn.h"

#include <QCheckBox>
#include <QTableWidget>

namespace {
class ViewerChange : public GameWindowTest {
 protected:
  // Blue (player 1) and Red (player 2) both play with fog of war (symbol 0 of the shipped set
  // leaves the middle of its cell open: the pieces take symbols a click at the middle picks). Blue's piece on `blueHex` is
  // hidden from Red until a turn recomputes what Red's piece, two hexes away, sees. The sample
  // map has 30 columns.
  QString WriteFogGame(int turn) {
    BeginSampleGame({"GameMaster", "Blue", "Red"});
    Players[1].fogOfWar = 1;
    Players[2].fogOfWar = 1;
    GameVals.turn = turn;
    struct Piece {
      int owner, location;
      const char* id;
      DynamicArray<int> seen;
    };
    for (const Piece& piece : {Piece{1, blueHex, "BlueScout", {1, 1, 0}}, Piece{2, redHex, "RedScout", {1, 0, 1}}}) {
      units_struct unit;
      unit.symbol = 2 + int(Units.size());
      unit.owner = piece.owner;
      unit.location = piece.location;
      unit.id = QString::fromLatin1(piece.id);
      unit.typeName = QStringLiteral("Infantry");
      unit.visibleTo = piece.seen;
      unit.searchRange = 5;
      Units.push_back(unit);
    }
    if (turn > 0) {
      EXPECT_TRUE(WriteReplayStartFile());
    }
    return SaveSampleGame(QStringLiteral("Fog.gme"));
  }
  void OpenAs(int player, int turn) {
    const QString path = WriteFogGame(turn);
    ASSERT_FALSE(path.isEmpty());
    LogOnAs(player, {QString()});
    ASSERT_EQ(form->openGameFile(path), 1);
    ASSERT_EQ(MapData.Columns, 30);
    ASSERT_EQ(GameVals.loggedOnPlayer, player);
  }
  QPoint viewCentreOf(int hex) const {
    int x = 0, y = 0;
    HexToViewPixel(hex, x, y, true);
    return QPoint(x, y);
  }
  // The map window's picture now, and as a redraw asked for now would make it.
  static QImage Shown() { return ViewImage.copy(); }
  QImage Redrawn() {
    form->RedrawMap();
    return ViewImage.copy();
  }
  const int blueHex = 4 * 30 + 5;
  const int redHex = 4 * 30 + 7;
};

TEST_F(ViewerChange, APlayerLoggingOnSeesAtOnceOnlyWhatSheMaySee) {
  OpenAs(1, 1);
  if (HasFatalFailure()) return;
  // Blue points at her piece: it is drawn, listed beside the pointer and in the grid.
  const QPoint blue = viewCentreOf(blueHex);
  ASSERT_FALSE(StoredStackImage(blueHex).image.isNull());
  const QImage asBlue = Redrawn();
  form->ShowPiecesAtPointer(blue.x(), blue.y(), blueHex, 1);
  ASSERT_TRUE(PieceListShown);
  form->ShowUnitStats(blueHex);
  ASSERT_EQ(GridNames().size(), 1);
  ASSERT_TRUE(GridNames()[0].startsWith(QStringLiteral("BlueScout")));

  // Red takes the seat through "Player LogOn" without touching the map.
  LogOnAs(2, {QString()});
  ui()->MM_SwitchPlr->trigger();
  ASSERT_EQ(GameVals.loggedOnPlayer, 2);
  EXPECT_TRUE(StoredStackImage(blueHex).image.isNull());
  const QImage asRed = Shown();
  EXPECT_NE(asRed, asBlue) << "Blue's piece and the list beside the pointer are gone";
  EXPECT_FALSE(PieceListShown);
  for (const QString& name : GridNames()) EXPECT_FALSE(name.startsWith(QStringLiteral("BlueScout"))) << name.toStdString();
  EXPECT_EQ(asRed, Redrawn()) << "the window shows what a redraw shows, with none asked for";

  // Blue back at the machine sees her piece again at once.
  LogOnAs(1, {QString()});
  ui()->MM_SwitchPlr->trigger();
  EXPECT_FALSE(StoredStackImage(blueHex).image.isNull());
  const QImage again = Shown();
  EXPECT_EQ(again, Redrawn());
  EXPECT_EQ(again, asBlue);
}

TEST_F(ViewerChange, ANewTurnShowsAtOnceThePiecesThePlayerNowSees) {
  OpenAs(2, 0);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(StoredStackImage(blueHex).image.isNull()) << "hidden from Red in the set-up";
  const QImage before = Redrawn();
  AnswerAdvanceTurn({});
  ui()->MM_AdvanceTurn->trigger();
  ASSERT_EQ(GameVals.turn, 1);
  ASSERT_TRUE(IsUnitVisible(0)) << "Red's piece spots Blue's two hexes away";
  EXPECT_FALSE(StoredStackImage(blueHex).image.isNull());
  const QImage after = Shown();
  EXPECT_NE(after, before);
  EXPECT_EQ(after, Redrawn());
}

TEST_F(ViewerChange, TheGridForgetsAPieceThatLeftTheHexUnderThePointer) {
  OpenAs(1, 1);
  if (HasFatalFailure()) return;
  form->ShowUnitStats(blueHex);
  ASSERT_EQ(GridNames().size(), 1);
  // Blue's piece goes elsewhere through a game action; the pointer has not moved.
  MoveUnitsWithUndo(blueHex + 2 * 30, {0}, MoveUnitsMode, {});
  ASSERT_EQ(Units[0].location, blueHex + 2 * 30);
  EXPECT_TRUE(GridNames().isEmpty()) << GridNames().join(QLatin1Char(',')).toStdString();
}
}  // namespace

namespace {
// The player editor changes what the player is shown of hidden pieces: the marker for them
// shows on the map as soon as the editor closes.
TEST_F(ViewerChange, ThePlayerEditorsHiddenPieceMarkerShowsAtOnce) {
  OpenAs(2, 1);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(StoredStackImage(blueHex).image.isNull());
  const QImage before = Redrawn();
  otherModal = [](QDialog&) -> int {
    Players[2].showHiddenSymbol = 1;
    return 1;
  };
  ui()->MM_Players->trigger();
  otherModal = {};
  EXPECT_FALSE(StoredStackImage(blueHex).image.isNull()) << "drawn as the hidden-piece picture";
  const QImage after = Shown();
  EXPECT_NE(after, before);
  EXPECT_EQ(after, Redrawn());
}
}  // namespace
