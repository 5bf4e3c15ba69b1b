// Tool windows open where a user looks for them: the quick layer box beside the main window,
// level with its map and never over its menus, and later where the user left it; the builder
// opens over the main window the first time and where it was closed after that; windows larger
// than the main window open below its menus.
#include "MapEditFixture.h"
#include "Preferences.h"
#include "QuickLayerBox.h"
#include "TMAPQuickLayer.h"
#include "TMAPVerifyElevations.h"
#include "TRIDUdaBuilder.h"
#include "ui_TMainForm.h"

#include <QMenuBar>
#include <cstdlib>
#include <functional>

namespace {
class ToolWindowPlacementTest : public MapEditFixture {
 protected:
  void SetUp() override {
    MapEditFixture::SetUp();
    Prefs.formPlacements.clear();
  }
  void TearDown() override {
    Prefs.formPlacements.clear();
    MapEditFixture::TearDown();
  }
};
}  // namespace

TEST_F(ToolWindowPlacementTest, TheQuickLayerBoxOpensBesideTheMapAndStaysWhereItIsPut) {
  if (IsSkipped()) return;
  auto form = make();
  form->move(40, 30);
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  TMAPQuickLayer* box = CreateQuickLayerBox(*form);
  ASSERT_TRUE(box);
  form->form()->sbQuickLayers->click();
  ASSERT_TRUE(box->isVisible());
  const QRect menus(form->menuBar()->mapToGlobal(QPoint(0, 0)), form->menuBar()->size());
  const int mapTop = form->form()->MapPnl->mapToGlobal(QPoint(0, 0)).y();
  EXPECT_FALSE(box->frameGeometry().intersects(menus));
  EXPECT_EQ(box->y(), mapTop);
  // Beside the window where the screen has room, else inside its right edge.
  EXPECT_TRUE(box->x() > form->frameGeometry().right() ||
              box->frameGeometry().right() <= form->frameGeometry().right())
      << box->x();
  // Moved by the user, hidden and shown again: it comes back where it was put.
  box->move(box->x() - 15, box->y() + 25);
  const QPoint put = box->pos();
  form->form()->sbQuickLayers->click();
  ASSERT_FALSE(box->isVisible());
  form->form()->sbQuickLayers->click();
  ASSERT_TRUE(box->isVisible());
  EXPECT_EQ(box->pos(), put);
  box->hide();
}

TEST_F(ToolWindowPlacementTest, TheBuilderOpensOverTheMainWindowThenWhereItWasClosed) {
  if (IsSkipped()) return;
  auto form = make();
  form->setGeometry(10, 10, 780, 580);  // within the headless screen of 800 x 600
  TRIDUdaBuilder& builder = MapBuilderWindow(*form);
  builder.resize(builder.minimumSizeHint().expandedTo(QSize(300, 200)));
  ASSERT_LE(builder.width(), 780);
  ASSERT_LE(builder.height(), 580);
  builder.show();
  const QPoint offset = builder.frameGeometry().center() - form->frameGeometry().center();
  EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
  builder.move(200, 180);
  builder.close();
  ASSERT_GE(Prefs.formPlacements.size(), 2u);
  EXPECT_EQ(Prefs.formPlacements[1].left, builder.geometry().left());
  // The next window's builder takes the place the last one was closed at.
  builder.deleteLater();
  QCoreApplication::processEvents();
  form->close();
  form.reset();
  auto next = make();
  TRIDUdaBuilder& again = MapBuilderWindow(*next);
  again.show();
  EXPECT_EQ(again.geometry().topLeft(), QPoint(Prefs.formPlacements[1].left, Prefs.formPlacements[1].top));
  again.close();
}

// Over a main window lower than they are, centred they would reach over its menus: they open
// below them instead, still centred across it.
TEST_F(ToolWindowPlacementTest, LargeWindowsOpenOverASmallMainWindowBelowItsMenus) {
  if (IsSkipped()) return;
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  form->setGeometry(30, 20, 640, 240);
  const QRect menus(form->menuBar()->mapToGlobal(QPoint(0, 0)), form->menuBar()->size());
  ASSERT_FALSE(menus.isEmpty());
  TMAPVerifyElevations* verify = VerifyElevationsWindow(*form);
  ASSERT_TRUE(verify);
  TRIDUdaBuilder& builder = MapBuilderWindow(*form);
  builder.FirstPaint = false;  // no start question
  builder.resize(builder.minimumSizeHint().expandedTo(QSize(400, 360)));
  const struct {
    const char* what;
    QWidget* window;
    std::function<void()> open;
  } cases[] = {
      {"Verify Elevation Ranges", verify, [&form] { form->form()->MM_VerifyElevationRanges->trigger(); }},
      {"the map builder", &builder, [&builder] { builder.show(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.open();
    ASSERT_TRUE(c.window->isVisible());
    const QRect placed = c.window->frameGeometry();
    ASSERT_GT(placed.height(), form->frameGeometry().height() - 2 * (menus.bottom() - form->y()));
    EXPECT_EQ(placed.top(), menus.bottom() + 1);
    EXPECT_LE(std::abs(placed.center().x() - form->frameGeometry().center().x()), 1);
    c.window->hide();
  }
}
