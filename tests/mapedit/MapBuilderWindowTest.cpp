// The geomorphic builder window on a real main window, headless: its controls per edition and
// the tile list shown in its grid.
#include "TilePlacements.h"
#include "MapEditFixture.h"

#include "Edition.h"
#include "TRIDUdaBuilder.h"
#include "ui_TRIDUdaBuilder.h"

namespace {
class MapBuilderWindowTest : public MapEditFixture {
 protected:
  void SetUp() override {
    MapEditFixture::SetUp();
    GeoTiles.clear();  // a map read earlier in this process is laid out as one tile
  }
  void TearDown() override {
    GeoTiles.clear();
    MapEditFixture::TearDown();
  }
};

geo_maps_struct Tile(const char* path, int column, int row, int columns, int rows) {
  return TilePlacement(path, column, row, columns, rows);
}
}  // namespace

TEST_F(MapBuilderWindowTest, PositionsAndOptionsAreEditionFourOnly) {
  for (const char* edition : {"2", "4"}) {
    auto form = make(edition);
    TRIDUdaBuilder& builder = MapBuilderWindow(*form);
    EXPECT_EQ(builder.windowTitle(), QStringLiteral("Geomorphic Map Builder"));
    const bool four = Edition == 4;
    EXPECT_EQ(!builder.form()->Panel2->isHidden(), four) << edition;
    EXPECT_EQ(!builder.form()->NullSymsCB->isHidden(), four) << edition;
    EXPECT_EQ(builder.form()->Utilities1->menuAction()->isVisible(), four) << edition;
    // Every build uses the options as the boxes hold them: all on.
    EXPECT_TRUE(builder.form()->NullSymsCB->isChecked());
    EXPECT_TRUE(builder.form()->ConnectLinesCB->isChecked());
    EXPECT_TRUE(builder.form()->AddSymsCB->isChecked());
    // Nothing to act on yet.
    EXPECT_FALSE(builder.form()->XMap->isEnabled());
    EXPECT_FALSE(builder.form()->FlipBtn->isEnabled());
    EXPECT_FALSE(builder.form()->GeoGrid->isEnabled());
  }
}

TEST_F(MapBuilderWindowTest, GridListsEveryTileWithItsPlace) {
  auto form = make();
  TRIDUdaBuilder& builder = MapBuilderWindow(*form);
  GeoTiles = {Tile("/x/Tiles/North.qm3", 10, 0, 41, 31), Tile("South.qm3", NoValue, NoValue, 41, 31)};
  GeoTiles[0].Flip = 1;
  builder.FillTileGrid();
  QTableWidget* grid = builder.form()->GeoGrid;
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Map"));
  EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Row,Col"));
  EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("North.qm3"));
  EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("(0,10)-(31,51) (F)"));
  EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("(?,?)-(?,?)"));
  EXPECT_TRUE(grid->isEnabled());
  GeoTiles.clear();
  builder.FillTileGrid();
  EXPECT_FALSE(grid->isEnabled());
  EXPECT_EQ(builder.SelectedTile, -1);
}
