// The map under the player's eyes stays put through what only changes the window around it: a
// zoom step keeps the middle of the view in the middle, and a docked panel coming and going
// keeps every hex where it was on the screen.
#include "CombatInstall.h"
#include "GameWindowFixture.h"
#include "MapRenderer.h"
#include "MainState.h"
#include "MapViewState.h"
#include "StructuredMovement.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

namespace {

class ViewKeepsItsPlace : public GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    if (IsSkipped()) return;
    CopyShippedData(folder.path(), {QStringLiteral("Games"), QStringLiteral("sys images")});
    LogOnAs(1, {QString()});
    ASSERT_EQ(form->openGameFile(folder.path() + QStringLiteral("Games/Sample Game.gme")), 1);
    form->SetViewMode(3);
  }
  // The hex drawn at the middle of the map window.
  int HexAtMiddle() const { return form->HexAtPixel(ui()->MapWin->width() / 2, ui()->MapWin->height() / 2); }
};

TEST_F(ViewKeepsItsPlace, ZoomStepsKeepTheMiddleOfTheViewInTheMiddle) {
  // Scrolled away from the top-left corner, where hex 0 (selected since start) lies out of sight.
  form->SetZoom(150, -1, true);
  form->ScrollMapBy(QStringLiteral("right"), 8);
  form->ScrollMapBy(QStringLiteral("down"), 6);
  ASSERT_NE(ViewTopLeftHex, 0);
  const int middle = HexAtMiddle();
  const int column = middle % MapData.Columns, row = middle / MapData.Columns;
  for (const char* step : {"out", "out", "in", "in", "in"}) {
    SCOPED_TRACE(step);
    if (step[0] == 'o') form->ZoomOutStep();
    else form->ZoomInStep();
    const int now = HexAtMiddle();
    // The top-left column and row are kept even, so the middle may move by a hex or two.
    EXPECT_NEAR(now % MapData.Columns, column, 2);
    EXPECT_NEAR(now / MapData.Columns, row, 2);
  }
}

// Zoom steps there and back, with the "+" and "-" of the display panel, come back to the view
// they started from: scrolled into the map, and scrolled past its right and bottom edges.
TEST_F(ViewKeepsItsPlace, ZoomStepsThereAndBackComeBackToTheSameView) {
  struct Case {
    const char* what;
    int right, down;  // scrolled at 170 % before the zooms
    const char* steps;
  } const cases[] = {
      {"170, 190, 150, 170", 4, 2, "++----++"},
      {"out and in", 4, 2, "-+"},
      {"in and out", 6, 4, "+-"},
      {"past the edges, out and in", 20, 20, "-+"},
      {"past the edges, down to 100 and back", 20, 20, "-------+++++++"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form->SetZoom(100, -1, true);
    ViewTopLeftHex = 0;
    MapData.SelectedHex = 0;  // as at start, out of sight once scrolled
    form->SetZoom(170, -1, true);
    form->ScrollMapBy(QStringLiteral("right"), c.right);
    form->ScrollMapBy(QStringLiteral("down"), c.down);
    const int start = ViewTopLeftHex;
    ASSERT_NE(start, 0);
    for (const char* step = c.steps; *step; ++step) {
      if (*step == '+') ui()->QZmP->click();
      else ui()->QZmM->click();
    }
    ASSERT_EQ(ZoomPercent, 170);
    EXPECT_EQ(ViewTopLeftHex % MapData.Columns, start % MapData.Columns);
    EXPECT_EQ(ViewTopLeftHex / MapData.Columns, start / MapData.Columns);
  }
}

// A player opens Place Units, zooms out and in with the panel beside the narrower map, and
// closes the panel: the map is back where it was before the panel opened, drawn the same.
TEST_F(ViewKeepsItsPlace, ZoomingOutAndInBesideADockedPanelLeavesTheMapWhereItWas) {
  struct Case {
    const char* what;
    int right, down;  // scrolled at 170 % before the panel opens
    const char* steps;
  } const cases[] = {
      {"out and in", 4, 2, "-+"},
      {"in and out", 6, 4, "+-"},
      {"past the map's edges, out and in", 20, 20, "-+"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form->SetZoom(100, -1, true);
    ViewTopLeftHex = 0;
    MapData.SelectedHex = 0;
    form->SetZoom(170, -1, true);
    form->ScrollMapBy(QStringLiteral("right"), c.right);
    form->ScrollMapBy(QStringLiteral("down"), c.down);
    const int start = ViewTopLeftHex;
    const QRect kept(0, 0, 400, ui()->MapWin->height());
    const QImage picture = ViewImage.copy(kept);
    ui()->MM_PlaceUnits->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(DesignMode, 30);
    for (const char* step = c.steps; *step; ++step) {
      if (*step == '+') ui()->QZmP->click();
      else ui()->QZmM->click();
    }
    form->findChild<QToolButton*>(QStringLiteral("DockCloseButton"))->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(DesignMode, 0);
    ASSERT_EQ(ZoomPercent, 170);
    EXPECT_EQ(ViewTopLeftHex % MapData.Columns, start % MapData.Columns);
    EXPECT_EQ(ViewTopLeftHex / MapData.Columns, start / MapData.Columns);
    EXPECT_TRUE(ViewImage.copy(kept) == picture) << "the map drawn where it was";
  }
}

TEST_F(ViewKeepsItsPlace, ADockedPanelComingAndGoingLeavesEveryHexWhereItWas) {
  form->SetZoom(100, -1, true);
  form->ScrollMapBy(QStringLiteral("right"), 4);
  form->ScrollMapBy(QStringLiteral("down"), 4);
  const int hex = ViewTopLeftHex + 2 * MapData.Columns + 2;
  MapData.SelectedHex = hex;
  int shown = 0;
  for (int mode = 1; mode < 60; ++mode) {
    const DesignModeHandler* handler = form->DesignModes().Find(mode);
    if (!handler || handler->panelName.empty() || !handler->docksInSidePanel) continue;
    SCOPED_TRACE(mode);
    const int width = ui()->MapWin->width();
    // The left part of the window, which stays the map's while a panel docks on the right.
    const QRect kept(0, 0, 400, ui()->MapWin->height());
    const QImage picture = ViewImage.copy(kept);
    int x0 = 0, y0 = 0;
    HexToViewPixel(hex, x0, y0, true);
    form->StartDesignMode(mode, hex);
    QCoreApplication::processEvents();
    if (ui()->MapWin->width() < width) ++shown;
    int x1 = 0, y1 = 0;
    HexToViewPixel(hex, x1, y1, true);
    const QImage whileOpen = ViewImage.copy(kept);
    auto* close = form->findChild<QToolButton*>(QStringLiteral("DockCloseButton"));
    ASSERT_NE(close, nullptr);
    close->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(ui()->MapWin->width(), width);
    int x2 = 0, y2 = 0;
    HexToViewPixel(hex, x2, y2, true);
    EXPECT_EQ(QPoint(x1, y1), QPoint(x0, y0)) << "as the panel opened";
    EXPECT_EQ(QPoint(x2, y2), QPoint(x0, y0)) << "as it closed";
    EXPECT_TRUE(ViewImage.copy(kept) == picture) << "the map drawn where it was";
    // A panel's mode may mark hexes while it is open; the rest of the picture stays.
    int same = 0;
    for (int y = 0; y < kept.height(); ++y)
      for (int x = 0; x < kept.width(); ++x) same += whileOpen.pixel(x, y) == picture.pixel(x, y);
    EXPECT_GT(same, kept.width() * kept.height() * 9 / 10) << "the map stayed put while the panel was open";
  }
  EXPECT_GE(shown, 3) << "the panels took room from the map";
}

// The user clicks a docked panel's close box and leaves the pointer there. The map widens under
// it, so the pointer now rests in the map's right edge band: the map stays where it was until
// the user moves the pointer, and only then does the edge scroll it.
TEST_F(ViewKeepsItsPlace, ClosingADockedPanelUnderTheRestingPointerLeavesTheMapWhereItWas) {
  form->activateWindow();
  QApplication::setActiveWindow(form.get());
  QCoreApplication::processEvents();
  ASSERT_TRUE(form->isActiveWindow());
  struct Case {
    const char* what;
    int percent, right;  // the zoom and the columns scrolled before the panel opens
    bool placeUnits;     // Place Units, else Structured Movement
  } const cases[] = {
      {"Place Units at 170 %, column 2", 170, 2, true},
      {"Place Units at 170 %, column 8", 170, 8, true},
      {"Place Units at 150 %", 150, 4, true},
      {"Place Units at 200 %", 200, 12, true},
      {"Structured Movement at 170 %", 170, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MapData.SelectedHex = 0;
    form->SetZoom(c.percent, -1, true);
    form->ShowMapFromItsCorner();
    form->ScrollMapBy(QStringLiteral("right"), c.right);
    const int start = ViewTopLeftHex;
    ASSERT_EQ(start % MapData.Columns, c.right);
    if (c.placeUnits) {
      ui()->MM_PlaceUnits->trigger();
    } else {
      // The movement starts from a hex with one of the player's pieces.
      for (int hex = 0; hex < MapData.HexCount && MapData.SelectedHex == 0; ++hex) {
        DynamicArray<int> pieces;
        ListMovableUnitsAt(hex, pieces);
        if (!pieces.empty()) MapData.SelectedHex = hex;
      }
      ui()->SB_UnitMovement->click();
    }
    QCoreApplication::processEvents();
    ASSERT_NE(DesignMode, 0);
    auto* close = form->findChild<QToolButton*>(QStringLiteral("DockCloseButton"));
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->isVisible());
    const QPoint rest = close->mapToGlobal(close->rect().center());
    QCursor::setPos(rest);
    QCoreApplication::processEvents();
    QTest::mouseClick(close, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(DesignMode, 0);
    ASSERT_EQ(QCursor::pos(), rest);
    int band = -1;
    ASSERT_TRUE(form->EdgeScrollDirection(band));
    ASSERT_EQ(band, 6) << "the pointer rests in the map's right edge band";
    // The toolkit tells the map of the pointer now over it, which has not moved.
    QMouseEvent still(QEvent::MouseMove, QPointF(ui()->MapWin->mapFromGlobal(rest)), QPointF(rest), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ui()->MapWin, &still);
    for (int tick = 0; tick < 6; ++tick) form->ScrollTimerTimer();
    EXPECT_EQ(ViewTopLeftHex % MapData.Columns, start % MapData.Columns);
    EXPECT_EQ(ViewTopLeftHex / MapData.Columns, start / MapData.Columns);
    // Moved within the band, the pointer scrolls the map.
    const QPoint moved = rest + QPoint(0, 2);
    QCursor::setPos(moved);
    QMouseEvent move(QEvent::MouseMove, QPointF(ui()->MapWin->mapFromGlobal(moved)), QPointF(moved), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ui()->MapWin, &move);
    for (int tick = 0; tick < 2; ++tick) form->ScrollTimerTimer();
    EXPECT_GT(ViewTopLeftHex % MapData.Columns, start % MapData.Columns) << "the edge scrolls once the pointer moves";
    LastEdgeDirection = -1;
  }
}

}  // namespace
