// What the map view shows when the Place Symbols mode starts on the sample map. The mode makes
// the topmost symbol layer ("Terrain Features", whose towns fill their hex with ground) active,
// and the active layer is drawn once more over every other layer unless "Maintain Layer Draw
// Order" is on. So the town hex shows its symbol over the road and grid while the mode lasts,
// and every other pixel of the view is as it was.
#include "MainWindowTestSupport.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "MapRenderer.h"
#include "SymbolSetModel.h"
#include "TerrainLevels.h"
#include "TestSupport.h"
#include "ZoomGeometry.h"
#include "ui_TMainForm.h"

#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <gtest/gtest.h>
#include <memory>

namespace {

class PlaceSymbolsStartDrawTest : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    if (IsSkipped()) return;
    CopySampleMapData(folder_.path());
    form_ = ShowMainWindow(folder_.path(), 2, {}, QSize(1200, 760));
    ASSERT_EQ(form_->OpenMap(folder_.file(QStringLiteral("Maps/Sample Map.qm3")), false), 1);
    form_->ReturnToMapMode();
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    form_.reset();
    KeepLayerOrder = false;
    ForgetMainWindowMap();
  }

  // The view's picture after the Place Symbols mode has been started from its tool button.
  QImage StartPlacingSymbols() {
    form_->form()->Quick_Syms->click();
    QCoreApplication::processEvents();
    return ViewImage.copy();
  }

  TempFolder folder_;
  TestDialogs dialogs_;
  std::unique_ptr<TMainForm> form_;
};

// The part both pictures show: the docked panel narrows the view, its top-left stays.
QRect SharedArea(const QImage& a, const QImage& b) { return a.rect() & b.rect(); }

// The opaque (not pure black) pixel the terrain symbol has at (dx, dy) of its cell at the draw
// level, or 0 where the symbol lets the map through.
QRgb SymbolPixel(int symbol, int dx, int dy) {
  const symbol_data* set = SymbolSetFor(1, 0);
  if (!set || symbol < 0 || symbol >= int(set->Symbols.size())) return 0;
  const symbol_data_struct& entry = set->Symbols[size_t(symbol)];
  const QImage& sheet = set->LevelImages[size_t(DrawLevel)].Sheet;
  const QRgb pixel = sheet.pixel(entry.Left[size_t(DrawLevel)] + dx, entry.Top[size_t(DrawLevel)] + dy);
  return (pixel & 0xFFFFFF) == 0 ? 0 : (pixel | 0xFF000000);
}

}  // namespace

TEST_F(PlaceSymbolsStartDrawTest, ActiveLayerIsDrawnOverItsHexesAndNothingElseChanges) {
  if (IsSkipped()) return;
  const QImage before = ViewImage.copy();
  DynamicArray<int> symbolLayers;
  const int top = ListLayersOfKind(LayerSymbols, symbolLayers);
  ASSERT_GE(top, 0);
  const QImage after = StartPlacingSymbols();
  ASSERT_EQ(DesignMode, 1);
  ASSERT_EQ(ActiveLayer, top) << "the topmost symbol layer is the one placed on";
  ASSERT_FALSE(KeepLayerOrder);

  // What the view must show: the map as before, with each symbol of the active layer stamped
  // over its hex box once more, the hexes in row order and each hex's symbols first to last.
  const QRect area = SharedArea(before, after);
  QImage expected = before.copy(area);
  const layer_struct& layer = MapLayers[size_t(ActiveLayer)];
  const int side = TerrainCellSizeAt(DrawLevel);
  ASSERT_GT(side, 0);
  int stamped = 0;
  for (int hex = 0; hex < int(layer.Symbols.size()) && hex < MapData.HexCount; ++hex) {
    if (layer.Symbols[size_t(hex)].empty()) continue;
    int x = 0, y = 0;
    HexToViewPixel(hex, x, y, false);
    if (!QRect(x, y, side, side).intersects(area)) continue;
    ++stamped;
    for (int symbol : layer.Symbols[size_t(hex)])
      for (int dy = 0; dy < side; ++dy)
        for (int dx = 0; dx < side; ++dx) {
          const QRgb pixel = SymbolPixel(symbol, dx, dy);
          if (pixel && area.contains(x + dx, y + dy)) expected.setPixel(x + dx, y + dy, pixel);
        }
  }
  ASSERT_GT(stamped, 0) << "the view shows a hex of the active layer (the town)";

  int wrong = 0;
  QPoint first(-1, -1);
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if ((after.pixel(x, y) | 0xFF000000) != (expected.pixel(x, y) | 0xFF000000)) {
        if (wrong++ == 0) first = QPoint(x, y);
      }
  EXPECT_EQ(wrong, 0) << "first wrong pixel at " << first.x() << "," << first.y();
  // The town's ground does cover something: the road and grid under it are not on top now.
  EXPECT_NE(after.copy(area), before.copy(area));
}

TEST_F(PlaceSymbolsStartDrawTest, KeptLayerOrderLeavesEveryHexAsTheFullMapDrawShowsIt) {
  if (IsSkipped()) return;
  KeepLayerOrder = true;  // "Maintain Layer Draw Order"
  form_->RedrawMap();
  const QImage before = ViewImage.copy();
  const QImage after = StartPlacingSymbols();
  ASSERT_EQ(DesignMode, 1);
  ASSERT_GE(ActiveLayer, 0);
  const QRect area = SharedArea(before, after);
  ASSERT_GT(area.width(), 0);
  EXPECT_EQ(after.copy(area), before.copy(area))
      << "starting the mode redraws no hex with fewer layers (grid, lines, text)";
}
