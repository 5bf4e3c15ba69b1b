// The design-mode table and the main window's hand-off of map input to the current mode:
// starting and ending modes, docking their panels, and mouse, wheel and key events reaching
// the right handler with the right hex.
#include "DesignModeTable.h"
#include "MainWindowTestSupport.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "RenderFixture.h"
#include "TestSupport.h"
#include "ui_TMainForm.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

// The range 101 to 199 includes both its ends, so 100 and 200 find nothing while 101 and 199 reach
// the range's handler. Code 105 lies in both registrations, and the later one answers. Each hook
// writes its own number to `which`, which shows the handler that ran.
TEST(DesignModeTable, NewestRegistrationHoldingTheCodeWins) {
  DesignModeTable table;
  int which = 0;
  DesignModeHandler range;
  range.press = [&](const MapPointer&) { which = 1; };
  DesignModeHandler single;
  single.press = [&](const MapPointer&) { which = 2; };
  table.Register(101, 199, range);
  table.Register(105, single);
  EXPECT_EQ(table.Find(100), nullptr);
  EXPECT_EQ(table.Find(200), nullptr);
  table.Find(101)->press(MapPointer());
  EXPECT_EQ(which, 1);
  table.Find(199)->press(MapPointer());
  EXPECT_EQ(which, 1);
  table.Find(105)->press(MapPointer());
  EXPECT_EQ(which, 2);
}

// The widgets are declared a then b but registered b then a, so the expected order can come from
// registration alone. Panel b is registered under two codes and a under a range of two, yet the
// list holds two entries, not four.
TEST(DesignModeTable, PanelsAreListedOnceInTheOrderFirstRegistered) {
  QWidget a;
  QWidget b;
  DesignModeTable table;
  DesignModeHandler first;
  first.panel = &b;
  DesignModeHandler second;
  second.panel = &a;
  table.Register(1, first);
  table.Register(3, first);
  table.Register(10, 11, second);
  const std::vector<QWidget*> panels = table.Panels();
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_EQ(panels[0], &b);
  EXPECT_EQ(panels[1], &a);
}

// A named panel is made the first time something asks for it, once for every handler naming
// it; until then it is not listed. One that was destroyed is made again when next needed.
TEST(DesignModeTable, ANamedPanelIsMadeOnceWhenFirstNeeded) {
  // Declared before the table, so it is destroyed after it. As parent it also deletes the second
  // panel, which the test itself never deletes.
  QWidget owner;
  int made = 0;
  DesignModeTable table;
  table.AddPanel("Tools", [&] {
    // Counts runs of the factory, which tells a newly made panel from one handed out again.
    ++made;
    return new QWidget(&owner);
  });
  DesignModeHandler place;
  place.panelName = "Tools";
  DesignModeHandler fill;
  fill.panelName = "Tools";
  table.Register(1, place);
  table.Register(3, fill);
  EXPECT_TRUE(table.Panels().empty());
  // MadePanelOf and MadePanel just look and answer null for a panel not yet made, whereas PanelOf
  // and Panel run the factory when they need to.
  EXPECT_EQ(table.MadePanelOf(*table.Find(1)), nullptr);
  EXPECT_EQ(made, 0) << "listing and asking whether it exists make nothing";

  // Code 3 asks first and code 1 second. They are two separate handlers, so the shared panel must
  // come from the name they have in common.
  QWidget* panel = table.PanelOf(*table.Find(3));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(table.PanelOf(*table.Find(1)), panel) << "both modes share the one panel";
  EXPECT_EQ(table.Panel("Tools"), panel);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(table.Panels(), std::vector<QWidget*>{panel});
  EXPECT_EQ(table.PanelNames(), std::vector<std::string>{"Tools"});

  // The panel is deleted behind the table's back. The table has to notice, or the next lookups
  // would hand out a dangling pointer.
  delete panel;
  EXPECT_EQ(table.MadePanel("Tools"), nullptr);
  EXPECT_TRUE(table.Panels().empty());
  // The name and its factory outlive the panel, so this request runs the factory a second time and
  // `made` goes from 1 to 2.
  EXPECT_NE(table.Panel("Tools"), nullptr);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(table.Panel("Elsewhere"), nullptr) << "a name never added";
}

namespace {
// Records what reached the handler of the test's mode.
struct Seen {
  int starts = 0;
  int startArgument = 0;
  int ends = 0;
  int hides = 0;
  std::vector<int> pressHexes;
  std::vector<int> moveHexes;
  std::vector<int> releaseHexes;
  int rightPresses = 0;
  int doubleClicks = 0;
  int wheelSteps = 0;
  std::vector<int> keys;
};

// Puts a recording handler under code 500 of a real main window; a test then sends Qt events to
// the map widget and reads `seen`. The hooks capture this fixture, so the window holding them must
// not outlive it.
class DesignModeDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    form = ShowMainWindow(folder.path(), 2, {}, QSize(700, 500));
    // A 20 x 20 square map with 10-pixel cells.
    fixture = std::make_unique<RenderFixture>(20, 20, 300, 300);
    // Comes after the render fixture, so the window is told of an open map when there is one.
    form->SetMapOpenState(true);
    ViewMode = 1;
    // A child of the window, which deletes it; the fixture keeps a plain pointer that is dead once
    // the form is reset. It starts hidden, so a test that finds it visible knows that starting the
    // mode showed it.
    panel = new QWidget(form.get());
    panel->setWindowTitle(QStringLiteral("Test Panel"));
    panel->hide();
    DesignModeHandler handler;
    handler.panel = panel;
    // The first parameter is the mode's code, ignored here because this handler serves 500 alone;
    // the second is the optional argument of StartDesignMode.
    handler.start = [this](int, int argument) {
      ++seen.starts;
      seen.startArgument = argument;
    };
    handler.end = [this](int) { ++seen.ends; };
    handler.beforeHide = [this] { ++seen.hides; };
    handler.press = [this](const MapPointer& p) { seen.pressHexes.push_back(p.hex); };
    handler.move = [this](const MapPointer& p) { seen.moveHexes.push_back(p.hex); };
    handler.release = [this](const MapPointer& p) { seen.releaseHexes.push_back(p.hex); };
    // Answering true claims the click, which keeps the map's pop-up menu closed.
    handler.rightPress = [this](const MapPointer&) {
      ++seen.rightPresses;
      return true;
    };
    handler.doubleClick = [this](const MapPointer&) { ++seen.doubleClicks; };
    handler.wheel = [this](const MapPointer& p) {
      seen.wheelSteps += p.wheelSteps;
      return true;
    };
    handler.key = [this](QKeyEvent* event) {
      seen.keys.push_back(event->key());
      return true;
    };
    form->DesignModes().Register(500, handler);
  }
  // The window goes first, while the map and the members its hooks write to still exist.
  // DesignMode and ActiveLayer are program-wide, so without the reset the next test would begin
  // with this one's mode and layer.
  void TearDown() override {
    form.reset();
    fixture.reset();
    qunsetenv("QOR3_EDITION");
    DesignMode = 0;
    ActiveLayer = -1;
  }
  QWidget* map() { return form->form()->MapWin; }
  TempFolder folder;
  TestDialogs dialogs;
  std::unique_ptr<TMainForm> form;
  std::unique_ptr<RenderFixture> fixture;
  QWidget* panel = nullptr;
  Seen seen;
};
}  // namespace

TEST_F(DesignModeDispatch, StartingAModeDocksItsPanelAndShowsTheSidePanel) {
  form->StartDesignMode(500, 7);
  Ui::TMainForm* ui = form->form();
  EXPECT_EQ(DesignMode, 500);
  EXPECT_EQ(seen.starts, 1);
  EXPECT_EQ(seen.startArgument, 7);
  // Docking gives the panel a new parent: SetUp made it a child of the window itself.
  EXPECT_EQ(panel->parentWidget(), ui->DockPanel);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_TRUE(ui->VPanel->isVisible());
  auto* title = form->findChild<QLabel*>(QStringLiteral("DockTitle"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), QStringLiteral("Test Panel"));
}

TEST_F(DesignModeDispatch, MouseEventsReachTheModeWithTheHexUnderThePointer) {
  form->StartDesignMode(500);
  // Hexes are numbered row by row from 0, as row * columns + column. With 20 columns, pixel (25,
  // 15) is column 2, row 1, hex 22, and (45, 35) is column 4, row 3, hex 64.
  const int columns = MapData.Columns;
  // Cell (2, 1) of the 10-pixel grid.
  QTest::mouseMove(map(), QPoint(25, 15));
  QTest::mousePress(map(), Qt::LeftButton, {}, QPoint(25, 15));
  EXPECT_TRUE(form->MouseButtonDown);
  EXPECT_EQ(form->MouseDownHex, columns + 2);
  QTest::mouseMove(map(), QPoint(45, 35));
  QTest::mouseRelease(map(), Qt::LeftButton, {}, QPoint(45, 35));
  EXPECT_FALSE(form->MouseButtonDown);
  ASSERT_EQ(seen.pressHexes.size(), 1u);
  EXPECT_EQ(seen.pressHexes[0], columns + 2);
  // The count of moves is left open, since the move before the press may be recorded too; the last
  // one must be the drag's end.
  ASSERT_FALSE(seen.moveHexes.empty());
  EXPECT_EQ(seen.moveHexes.back(), 3 * columns + 4);
  ASSERT_EQ(seen.releaseHexes.size(), 1u);
  EXPECT_EQ(seen.releaseHexes[0], 3 * columns + 4);
}

TEST_F(DesignModeDispatch, APressWithoutAMoveActsWhereItHappens) {
  form->StartDesignMode(500);
  QTest::mouseMove(map(), QPoint(5, 5));
  // No move event before this press: it must not act on the hex of the older position.
  QTest::mousePress(map(), Qt::LeftButton, {}, QPoint(55, 5));
  ASSERT_EQ(seen.pressHexes.size(), 1u);
  // Pixel (55, 5) is column 5 of row 0, so hex 5. The older position (5, 5) would have given hex
  // 0.
  EXPECT_EQ(seen.pressHexes[0], 5);
  QTest::mouseRelease(map(), Qt::LeftButton, {}, QPoint(55, 5));
}

TEST_F(DesignModeDispatch, RightPressWheelDoubleClickAndKeysGoToTheMode) {
  form->StartDesignMode(500);
  QTest::mouseClick(map(), Qt::RightButton, {}, QPoint(15, 15));
  EXPECT_EQ(seen.rightPresses, 1);
  EXPECT_FALSE(form->mapPopupMenu()->isVisible());  // the mode took the right click
  // QTest sends ordinary presses and releases along with the double click, so `pressHexes` may
  // grow here as well; the double-click count is what matters.
  QTest::mouseDClick(map(), Qt::LeftButton, {}, QPoint(15, 15));
  EXPECT_EQ(seen.doubleClicks, 1);
  // Qt reports 120 units for one notch of a usual wheel, so an angle delta of 240 must arrive as 2
  // steps. The pixel delta is left empty.
  QWheelEvent wheel(QPointF(20, 20), map()->mapToGlobal(QPointF(20, 20)), QPoint(),
                    QPoint(0, 240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(map(), &wheel);
  EXPECT_EQ(seen.wheelSteps, 2);
  QTest::keyClick(map(), Qt::Key_2);
  ASSERT_EQ(seen.keys.size(), 1u);
  EXPECT_EQ(seen.keys[0], int(Qt::Key_2));
}

TEST_F(DesignModeDispatch, InputBeforeAMapIsLoadedDoesNothing) {
  form->StartDesignMode(500);
  // Cleared after the mode has started, so the handler is in place and the missing map is what
  // holds the input back.
  MapData.Loaded = false;
  QTest::mouseClick(map(), Qt::LeftButton, {}, QPoint(15, 15));
  QTest::mouseMove(map(), QPoint(35, 35));
  EXPECT_TRUE(seen.pressHexes.empty());
  EXPECT_TRUE(seen.moveHexes.empty());
  EXPECT_FALSE(form->MouseButtonDown);
  MapData.Loaded = true;
}

TEST_F(DesignModeDispatch, ThePanelsCloseBoxEndsTheMode) {
  form->StartDesignMode(500);
  // The layer and the prompt get values unlike those expected afterwards, so the checks below
  // prove that closing resets them.
  ActiveLayer = 0;
  form->SetStatusText(QStringLiteral("prompt"));
  auto* closeBox = form->findChild<QToolButton*>(QStringLiteral("DockCloseButton"));
  ASSERT_NE(closeBox, nullptr);
  closeBox->click();
  EXPECT_EQ(DesignMode, 0);
  EXPECT_EQ(ActiveLayer, -1);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_FALSE(form->form()->VPanel->isVisible());
  EXPECT_EQ(form->StatusText(), QString());
  EXPECT_EQ(seen.ends, 1);
}

TEST_F(DesignModeDispatch, ClearDesignModeHidesEveryPanelAndNamesTheView) {
  form->StartDesignMode(500);
  ActiveLayer = 0;
  // A click on a disabled button does nothing in Qt, so the button is enabled first.
  form->form()->Quick_XMode->setEnabled(true);
  form->form()->Quick_XMode->click();
  EXPECT_EQ(DesignMode, 0);
  EXPECT_EQ(ActiveLayer, -1);
  EXPECT_EQ(seen.hides, 1);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_FALSE(form->form()->VPanel->isVisible());
  // The leading space is part of the text. Ending the mode by the panel's close box leaves the
  // status empty instead.
  EXPECT_EQ(form->StatusText(), QStringLiteral(" Map Active"));
}

TEST_F(DesignModeDispatch, StartingAnotherModeHidesThePanelOfTheFirst) {
  QWidget* other = new QWidget(form.get());
  other->hide();
  // This handler has a panel and no hooks, so starting its mode also shows that unset hooks are
  // tolerated.
  DesignModeHandler handler;
  handler.panel = other;
  form->DesignModes().Register(501, handler);
  form->StartDesignMode(500);
  form->StartDesignMode(501);
  EXPECT_EQ(DesignMode, 501);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_TRUE(other->isVisible());
  // Mode 500's beforeHide hook ran once, when 501 took over.
  EXPECT_EQ(seen.hides, 1);
}

// A mode's named panel is made when the mode starts, docked like any other, its start hook
// able to prepare it; starting another mode hides it.
TEST_F(DesignModeDispatch, ANamedPanelIsMadeAndDockedWhenItsModeFirstStarts) {
  int made = 0;
  QWidget* lazy = nullptr;
  form->DesignModes().AddPanel("Late", [&] {
    ++made;
    lazy = new QWidget(form.get());
    lazy->setWindowTitle(QStringLiteral("Late Panel"));
    lazy->hide();
    return lazy;
  });
  int hides = 0;
  QWidget* preparedPanel = nullptr;
  DesignModeHandler handler;
  handler.panelName = "Late";
  // The hook asks for the panel by name, as a mode would to prepare it. Together with the count of
  // 1 below, this shows that the hook and the docking get the same widget.
  handler.start = [&](int, int) { preparedPanel = form->DesignModes().Panel("Late"); };
  handler.beforeHide = [&] { ++hides; };
  form->DesignModes().Register(502, handler);

  // The second call starts a mode that is already current; neither call may touch the factory of
  // "Late".
  form->StartDesignMode(500);
  form->StartDesignMode(500);
  EXPECT_EQ(made, 0) << "another mode's start makes nothing";
  form->StartDesignMode(502);
  ASSERT_EQ(made, 1);
  EXPECT_EQ(preparedPanel, lazy);
  EXPECT_EQ(lazy->parentWidget(), form->form()->DockPanel);
  EXPECT_TRUE(lazy->isVisible());
  auto* title = form->findChild<QLabel*>(QStringLiteral("DockTitle"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), QStringLiteral("Late Panel"));

  form->StartDesignMode(500);
  EXPECT_FALSE(lazy->isVisible());
  EXPECT_EQ(hides, 1);
  // Coming back to the mode shows the hidden panel again instead of making another.
  form->StartDesignMode(502);
  EXPECT_EQ(made, 1) << "made once";
  EXPECT_TRUE(lazy->isVisible());
}

TEST_F(DesignModeDispatch, AModeWithItsOwnWindowKeepsTheSidePanelHidden) {
  // Qt::Tool makes this a top-level window although it has a parent, which still owns and deletes
  // it.
  QWidget* window = new QWidget(form.get(), Qt::Tool);
  window->hide();
  DesignModeHandler handler;
  handler.panel = window;
  handler.docksInSidePanel = false;
  // The hook stores the code in DesignMode itself, which the recording handler for 500 does not
  // do.
  handler.start = [](int code, int) { DesignMode = code; };
  form->DesignModes().Register(1001, handler);
  form->StartDesignMode(1001);
  EXPECT_EQ(DesignMode, 1001);
  EXPECT_TRUE(window->isVisible());
  EXPECT_NE(window->parentWidget(), form->form()->DockPanel);
  EXPECT_FALSE(form->form()->VPanel->isVisible());
}

TEST_F(DesignModeDispatch, WithoutAModeAPressSelectsAndMarksTheHex) {
  // No mode is started, so the window's own handling takes the press. Pixel (15, 25) is column 1,
  // row 2, which is hex 41 with 20 columns.
  QTest::mouseClick(map(), Qt::LeftButton, {}, QPoint(15, 25));
  const int hex = 2 * MapData.Columns + 1;
  EXPECT_EQ(MapData.SelectedHex, hex);
  // Stops the test here if nothing was marked, as reading element 0 of an empty list would be
  // undefined.
  ASSERT_FALSE(MapData.MarkedHexes.empty());
  EXPECT_EQ(MapData.MarkedHexes[0], hex);
  EXPECT_EQ(MapData.MarkedHexColours[0], 0xFFFFFF);
}
