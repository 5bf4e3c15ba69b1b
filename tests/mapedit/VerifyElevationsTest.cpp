// "Verify Map Elevations" on a small map: hexes outside the range are listed, a clicked row
// marks its hex, "Change" sets the new elevation as one undo step, and closing writes nothing.
#include "MainState.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "MouseEditFixture.h"
#include "TMAPVerifyElevations.h"
#include "ui_TMAPVerifyElevations.h"
#include "ui_TMainForm.h"

namespace {
// Runs the elevation check on a 30-hex map through its window's own controls. SetUp plants values
// on and just past the default limits and opens the window from the menu. The tests then set
// limits, press the search button and compare the listed rows, or pick a row and change its hex.
// Elevations are written straight into the map layer, so a list already shown stays as it was
// until the next search.
class VerifyElevationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f = std::make_unique<MouseEditFixture>(1, 6, 5, QStringList{"Clear"});
    // A uniform 100 lies inside the default limits, so only the four hexes set below can decide a
    // result: -1 and 201 fall just outside 0 to 200, while 0 and 200 sit on the limits.
    for (int h = 0; h < 30; ++h) elevation(h) = 100;
    elevation(3) = -1;
    elevation(5) = 201;
    elevation(7) = 0;
    elevation(9) = 200;
    f->ui()->MM_VerifyElevationRanges->trigger();
    window = VerifyElevationsWindow(f->form());
  }
  void TearDown() override { f.reset(); }
  // Looks the layer up on each call and returns a reference into it, so it must not be used once
  // the fixture's elevation layer has been freed.
  int32_t& elevation(int hex) { return MapLayers[size_t(f->elevationLayer)].Elevations[size_t(hex)]; }
  QStringList rows() {
    QStringList list;
    for (int i = 0; i < window->form()->ListBox1->count(); ++i) list << window->form()->ListBox1->item(i)->text();
    return list;
  }
  std::unique_ptr<MouseEditFixture> f;
  TMAPVerifyElevations* window = nullptr;
};
}  // namespace

TEST_F(VerifyElevationsTest, TheLimitsAreInRange) {
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Verify Map Elevations"));
  EXPECT_TRUE(rows().isEmpty());  // the first showing does not search
  window->form()->Button3->click();
  EXPECT_EQ(rows(), (QStringList{"Loc: 3  Elev=-1", "Loc: 5  Elev=201"}));
  EXPECT_FALSE(window->form()->ChngElv->isEnabled());
  EXPECT_TRUE(window->form()->NewUD->isVisibleTo(window));
  EXPECT_FALSE(window->form()->NewUD->isEnabled());
  // Limits given the wrong way round search between them.
  window->form()->MinUD->setValue(300);
  window->form()->MaxUD->setValue(100);
  window->form()->Button3->click();
  // The search runs from 100 to 300, so 100, 200 and 201 pass and only -1 and 0 are listed.
  EXPECT_EQ(rows(), (QStringList{"Loc: 3  Elev=-1", "Loc: 7  Elev=0"}));
  window->form()->MinUD->setValue(0);
  window->form()->MaxUD->setValue(32000);
  elevation(3) = 5;
  window->form()->Button3->click();
  EXPECT_TRUE(rows().isEmpty());
  EXPECT_TRUE(window->form()->Label5->isVisibleTo(window));
}

TEST_F(VerifyElevationsTest, ChangeSetsThePickedHexAndCanBeUndone) {
  window->form()->Button3->click();
  MapChanged = 0;
  // The argument is a list row, not a hex: row 1 is the second hit, hex 5.
  window->ListBox1Click(1);
  EXPECT_EQ(window->pickedHex, 5);
  ASSERT_FALSE(MapData.MarkedHexes.empty());
  EXPECT_EQ(MapData.MarkedHexes[0], 5);
  EXPECT_TRUE(window->form()->ChngElv->isEnabled());
  window->form()->NewUD->setValue(150);
  window->form()->ChngElv->click();
  EXPECT_EQ(elevation(5), 150);
  // The row is rewritten in place, with "Hex:" for "Loc:", and stays listed although 150 is now in
  // range.
  EXPECT_EQ(rows()[1], QStringLiteral("Hex: 5  Elev=150"));
  EXPECT_EQ(MapChanged, 1);
  EXPECT_EQ(f->ui()->UnDoIt->toolTip(), QStringLiteral("Verify Elevation Ranges"));
  window->form()->Button1->click();
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(MapData.MarkedHexes.empty() || MapData.MarkedHexes[0] < 0);
  f->form().UnDoItClick();
  EXPECT_EQ(elevation(5), 201);
}

TEST_F(VerifyElevationsTest, ClosingAfterAPickWritesNothing) {
  window->form()->Button3->click();
  MapChanged = 0;
  window->ListBox1Click(0);
  // The new value is entered but Change is not clicked, so closing must drop it.
  window->form()->NewUD->setValue(50);
  window->form()->Button1->click();
  EXPECT_EQ(elevation(3), -1);
  EXPECT_EQ(MapChanged, 0);
  EXPECT_FALSE(f->ui()->UnDoIt->isEnabled());
}

TEST_F(VerifyElevationsTest, ShowingAgainSearchesWithTheLastValues) {
  window->form()->MaxUD->setValue(150);
  window->form()->Button1->click();
  // Set while the window is hidden, so this row can only come from a search made on reopening.
  elevation(8) = 160;
  f->ui()->MM_VerifyElevationRanges->trigger();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(rows(), (QStringList{"Loc: 3  Elev=-1", "Loc: 5  Elev=201", "Loc: 8  Elev=160", "Loc: 9  Elev=200"}));
  EXPECT_EQ(window->pickedHex, -1);
}

TEST_F(VerifyElevationsTest, AMapWithoutElevationsGetsItsLayerOnlyWhenOneIsSet) {
  FreeLayerAndRebuildDrawOrder(f->elevationLayer);
  const size_t layers = LayerDrawOrder.size();
  window->form()->MinUD->setValue(10);
  window->form()->Button3->click();
  // With the minimum at 10, a missing elevation read as 0 is out of range on all 30 hexes, so row
  // 4 below is hex 4.
  EXPECT_EQ(rows().size(), 30);  // every hex counts as 0
  EXPECT_EQ(LayerDrawOrder.size(), layers);
  window->ListBox1Click(4);
  window->form()->NewUD->setValue(12);
  window->form()->ChngElv->click();
  DynamicArray<int> elevations;
  // The layer made by Change is looked up by kind, since its slot need not be the freed one.
  const int slot = ListLayersOfKind(LayerElevations, elevations);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(MapLayers[size_t(slot)].Elevations[4], 12);
}
