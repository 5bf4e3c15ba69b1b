// The elevation panel's scaling of every elevation by a percentage (single-precision factor,
// product rounded up) and the elevation box's reading of what is typed.
#include "DesignPanelsInstall.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "MouseEditFixture.h"
#include "TDsnPnl_Elevation.h"
#include "ui_TDsnPnl_Elevation.h"
#include "ui_TMainForm.h"

#include <gtest/gtest.h>

// Checks the percentage scaling on its own with a table of values, then drives the elevation panel
// on a map of 24 hexes. The panel tests type into its boxes and click its button or arrows, then
// read the layer's elevations or CurrentElevation. The scaling test through the panel takes its
// expected values from AdjustedElevation, so it relies on the table test for the arithmetic.
TEST(ElevationAdjust, ScalesWithASinglePrecisionFactorRoundedUp) {
  struct Case {
    int value;
    int percentage;
    int expected;
  };
  // Rounding goes towards positive infinity: -5 at 150 % is -7.5 and gives -7, while 3 gives 4.5
  // and then 5. 10 at 110 % gives 12, not 11, because 1.1 in single precision is slightly too
  // large and the product, about 11.0000002, is rounded up. That excess would vanish if the
  // product were also held in single precision.
  const Case cases[] = {
      {10, 150, 15}, {3, 150, 5},  {-5, 150, -7}, {10, 0, 0},   {-8, 0, 0},  {37, 100, 37},
      {-37, 100, -37}, {10, 110, 12}, {5, 120, 7}, {10, 90, 9}, {0, 200, 0}, {7, 300, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " at " << c.percentage << " %");
    EXPECT_EQ(AdjustedElevation(c.value, c.percentage), c.expected);
  }
}

namespace {
class ElevationPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    f = std::make_unique<MouseEditFixture>(1, 6, 4, QStringList{QStringLiteral("Clear")});
    // Gives elevations -5 to 18, so negative values, zero and positive values are all covered.
    for (int hex = 0; hex < 24; ++hex) elevations()[size_t(hex)] = hex - 5;
    f->ui()->Quick_Elv->click();
  }
  void TearDown() override { f.reset(); }
  DynamicArray<int32_t>& elevations() { return MapLayers[size_t(f->elevationLayer)].Elevations; }
  std::unique_ptr<MouseEditFixture> f;
};
}  // namespace

TEST_F(ElevationPanel, AdjustScalesEveryElevationOfTheActiveLayer) {
  DsnPnl_Elevation->form()->Edit2->setText(QStringLiteral("150"));
  DsnPnl_Elevation->form()->btnAdjElev->click();
  for (int hex = 0; hex < 24; ++hex)
    EXPECT_EQ(elevations()[size_t(hex)], AdjustedElevation(hex - 5, 150)) << hex;
  // Fixed numbers beside the computed ones: hex 0 goes from -5 to -7, and hex 8 from 3 to 5.
  EXPECT_EQ(elevations()[0], -7);
  EXPECT_EQ(elevations()[8], 5);
}

TEST_F(ElevationPanel, AdjustWithoutANumberChangesNothing) {
  // Text that merely begins with a number, such as "1.5" or "12%", must be refused whole, not read
  // as 1 or 12.
  for (const char* text : {"", "abc", "1.5", "+", "12%"}) {
    SCOPED_TRACE(text);
    DsnPnl_Elevation->form()->Edit2->setText(QString::fromLatin1(text));
    DsnPnl_Elevation->form()->btnAdjElev->click();
    EXPECT_EQ(elevations()[0], -5);
    EXPECT_EQ(elevations()[23], 18);
    EXPECT_TRUE(MapData.UndoList.empty());
    EXPECT_EQ(MapChanged, 0);
  }
}

TEST_F(ElevationPanel, TheElevationBoxTakesWholeNumbersOnly) {
  Ui::TDsnPnl_Elevation* panel = DsnPnl_Elevation->form();
  panel->Edit1->setText(QStringLiteral("4"));
  EXPECT_EQ(CurrentElevation, 4);
  // A lone minus sign is what the box holds on the way to typing a negative number, so the last
  // valid value has to stay.
  panel->Edit1->setText(QStringLiteral("-"));
  EXPECT_EQ(CurrentElevation, 4);
  panel->Edit1->setText(QStringLiteral("-12"));
  EXPECT_EQ(CurrentElevation, -12);
  panel->Edit1->setText(QStringLiteral("99999999999"));
  EXPECT_EQ(CurrentElevation, -12) << "beyond 32 bits is ignored";
  panel->Edit1->setText(QStringLiteral("3x"));
  EXPECT_EQ(CurrentElevation, -12);
}

// The arrows step the elevation from the value shown and stop at ground level and at the top of
// the box's range, instead of running below 0.
TEST_F(ElevationPanel, ArrowsStepFromTheShownValueAndStopAtTheirBounds) {
  Ui::TDsnPnl_Elevation* panel = DsnPnl_Elevation->form();
  panel->Edit1->setText(QStringLiteral("1"));
  panel->Elv_UD->stepDown();
  EXPECT_EQ(CurrentElevation, 0);
  panel->Elv_UD->stepDown();
  EXPECT_EQ(CurrentElevation, 0);
  EXPECT_EQ(panel->Edit1->text(), QStringLiteral("0"));
  panel->Edit1->setText(QStringLiteral("41"));
  // Steps from the 41 just typed, not from the 0 the arrows last reached.
  panel->Elv_UD->stepUp();
  EXPECT_EQ(CurrentElevation, 42);
  panel->Edit1->setText(QStringLiteral("32000"));
  panel->Elv_UD->stepUp();
  EXPECT_EQ(CurrentElevation, 32000);
  // A typed elevation below ground is taken as typed.
  panel->Edit1->setText(QStringLiteral("-3"));
  EXPECT_EQ(CurrentElevation, -3);
}
