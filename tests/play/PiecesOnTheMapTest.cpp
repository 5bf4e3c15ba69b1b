// Pieces of an opened game as a player sees them in the main window: drawn on the map, listed
// beside the pointer and in the unit statistics grid, and what the player may not see nowhere.
#include "GameFile.h"
#include "StackImages.h"
#include "GameWindowFixture.h"
#include "LocationLists.h"
#include "MapRenderer.h"
#include "SymbolSetModel.h"

#include <QTableWidget>

namespace {
class PiecesOnTheMap : public GameWindowTest {
 protected:
  // Anna (player 1) owns three pieces stacked on `stackHex`; Bert's piece on `hiddenHex` is
  // hidden from her. The sample map has 30 columns.
  QString WritePiecesGame() {
    BeginSampleGame({"GameMaster", "Anna", "Bert"});
    Players[2].fogOfWar = 1;
    for (int i = 0; i < 4; ++i) {
      units_struct unit;
      unit.symbol = i;
      unit.owner = i < 3 ? 1 : 2;
      unit.location = i < 3 ? stackHex : hiddenHex;
      unit.id = QStringLiteral("U%1").arg(i);
      unit.typeName = QStringLiteral("Infantry");
      unit.visibleTo = {1, i < 3 ? 1 : 0, 1};
      Units.push_back(unit);
    }
    return SaveSampleGame(QStringLiteral("Pieces.gme"));
  }
  QPoint viewCentreOf(int hex) const {
    int x = 0, y = 0;
    HexToViewPixel(hex, x, y, true);
    return QPoint(x, y);
  }
  const int stackHex = 2 * 30 + 3;
  const int hiddenHex = 4 * 30 + 5;
};

TEST_F(PiecesOnTheMap, APlayerSeesListsAndPicksHerPiecesAndNeverTheHiddenOne) {
  const QString path = WritePiecesGame();
  ASSERT_FALSE(path.isEmpty());
  LogOnAs(1, {QString()});
  ASSERT_EQ(form->openGameFile(path), 1);
  ASSERT_EQ(MapData.Columns, 30);
  ASSERT_EQ(GameVals.loggedOnPlayer, 1);
  // Drawn and picked at the hex's centre: the whole stack of three.
  const QPoint stack = viewCentreOf(stackHex);
  DynamicArray<int> units;
  int pieces = 0, cards = 0;
  UnitsAtPixel(-1, stack.x(), stack.y(), units, pieces, cards);
  EXPECT_EQ(units, DynamicArray<int>({0, 1, 2}));
  EXPECT_FALSE(StoredStackImage(stackHex).image.isNull());
  form->ShowPiecesAtPointer(stack.x(), stack.y(), stackHex, 1);
  EXPECT_TRUE(PieceListShown);
  form->ShowUnitStats(stackHex);
  QTableWidget* grid = form->UnitStatsGrid();
  EXPECT_FALSE(grid->isHidden());
  ASSERT_EQ(grid->rowCount(), 3);
  EXPECT_TRUE(grid->item(0, 0)->text().startsWith(QStringLiteral("U0")));
  // Bert's piece: not drawn, picked, listed or counted.
  const QPoint hidden = viewCentreOf(hiddenHex);
  UnitsAtPixel(-1, hidden.x(), hidden.y(), units, pieces, cards);
  EXPECT_TRUE(units.empty());
  EXPECT_TRUE(StoredStackImage(hiddenHex).image.isNull());
  form->ShowPiecesAtPointer(hidden.x(), hidden.y(), hiddenHex, 1);
  EXPECT_FALSE(PieceListShown);
  // The grid falls back on the marked hex when this one shows nothing; Bert's piece is in no row.
  form->ShowUnitStats(hiddenHex);
  for (int row = 0; row < grid->rowCount() && !grid->isHidden(); ++row)
    EXPECT_FALSE(grid->item(row, 0)->text().startsWith(QStringLiteral("U3")));
  // A zoom composes every stack again at the new size.
  const QSize before = StoredStackImage(stackHex).image.size();
  form->SetZoom(150, -1, true);
  EXPECT_GT(StoredStackImage(stackHex).image.width(), before.width());
}
}  // namespace
