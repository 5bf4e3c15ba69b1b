// The drag overlays of the map window: while pieces are dragged, a red dot on each hex of the
// path (none for cards) and the dragged pieces' picture at the pointer, painted over the view
// and never into it.
#include "DragMove.h"
#include "GameRecords.h"
#include "MainState.h"
#include "MainWindowTestSupport.h"
#include "MapRenderer.h"
#include "RenderFixture.h"
#include "TestSupport.h"
#include "ZoomGeometry.h"
#include "ui_TMainForm.h"

#include <QImage>
#include <gtest/gtest.h>
#include <memory>

namespace {
constexpr QRgb Blue = qRgb(0, 0, 255);

class DragOverlay : public ::testing::Test {
 protected:
  void SetUp() override {
    form = ShowMainWindow(folder.path(), 2, {}, QSize(700, 500));
    // A 10 x 10 square map of 40-pixel cells: the dots have a radius of (40 / 4) / 2 = 5.
    fixture = std::make_unique<RenderFixture>(10, 10, 400, 400, 40);
    form->SetMapOpenState(true);
    form->RedrawMap();
    // 20 x 20 pixels: a blue square with a pure black (transparent) hole at its middle.
    picture = QImage(20, 20, QImage::Format_RGB32);
    picture.fill(Blue);
    for (int y = 8; y < 12; ++y)
      for (int x = 8; x < 12; ++x) picture.setPixel(x, y, qRgb(0, 0, 0));
  }
  void TearDown() override {
    DragDrop = DrgNDrp_struct{};
    form.reset();
    fixture.reset();
    ForgetMainWindowMap();
  }
  // The map window as it is painted now.
  QImage painted() const { return form->form()->MapWin->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  static QPoint centre(int hex) {
    int x = 0, y = 0;
    HexToViewPixel(hex, x, y, true);
    return {x, y};
  }
  void startDrag(int kind, DynamicArray<int> path) {
    DragDrop.kind = kind;
    DragDrop.dragging = true;
    DragDrop.path = std::move(path);
    DragDrop.image = picture;
    DragDrop.imageX = 300;
    DragDrop.imageY = 60;
  }
  static QRgb at(const QImage& image, QPoint p) { return image.pixel(p) | 0xFF000000; }

  TempFolder folder;
  TestDialogs dialogs;
  std::unique_ptr<TMainForm> form;
  std::unique_ptr<RenderFixture> fixture;
  QImage picture;
};

TEST_F(DragOverlay, APieceDragDotsItsPathAndShowsThePiecesAtThePointer) {
  const QImage map = painted();
  const QImage view = ViewImage.copy();
  // Hexes 11 and 23: columns 1 and 3 of rows 1 and 2.
  for (int kind : {int('U'), int('M'), int('C')}) {
    startDrag(kind, {11, 23});
    const QImage shown = painted();
    for (int hex : {11, 23}) {
      const QPoint c = centre(hex);
      if (kind == 'C') {
        EXPECT_EQ(at(shown, c), at(map, c)) << "a card drag draws no path";
        continue;
      }
      EXPECT_EQ(at(shown, c), qRgb(255, 0, 0)) << char(kind) << hex;
      EXPECT_EQ(at(shown, c + QPoint(5, 0)), qRgb(0, 0, 0)) << "the black outline";
      EXPECT_EQ(at(shown, c + QPoint(0, -5)), qRgb(0, 0, 0));
      EXPECT_EQ(at(shown, c + QPoint(7, 0)), at(map, c + QPoint(7, 0))) << "beyond the dot";
    }
    EXPECT_EQ(at(shown, centre(12)), at(map, centre(12))) << "a hex off the path";
    // The picture at the pointer: its colour, and the map through its black hole.
    EXPECT_EQ(at(shown, {301, 61}), Blue);
    EXPECT_EQ(at(shown, {319, 79}), Blue);
    EXPECT_EQ(at(shown, {310, 70}), at(map, {310, 70}));
    EXPECT_EQ(at(shown, {321, 81}), at(map, {321, 81}));
    EXPECT_EQ(ViewImage, view) << "nothing is drawn into the view's picture";
  }
}

TEST_F(DragOverlay, NothingIsDrawnUnlessADragRunsWithAPicture) {
  const QImage map = painted();
  struct Case {
    const char* name;
    bool dragging;
    bool withPicture;
  } cases[] = {{"no drag", false, true}, {"a drag without a picture", true, false}, {"ended", false, false}};
  for (const Case& c : cases) {
    startDrag('U', {11, 23});
    DragDrop.dragging = c.dragging;
    if (!c.withPicture) DragDrop.image = QImage();
    EXPECT_EQ(painted(), map) << c.name;
  }
  // A running drag redrawn from the buffer, then ended: the map comes back whole.
  startDrag('U', {11});
  form->RedrawMap();
  ASSERT_NE(painted(), map);
  DragDrop = DrgNDrp_struct{};
  EXPECT_EQ(painted(), map);
}
}  // namespace
