/*
 * Checks where windows open and which colours they wear. ComputeRestoredPlacement,
 * ToolWindowPosition and CentredPosition are given plain rectangles and a fixed screen, so their
 * answers can be worked out by hand. SaveRestoreFormPlacement and CentreOnParent are run on real
 * widgets. The stored places live in the global Prefs.formPlacements, indexed by window, and the
 * style belongs to the one application object, so the tests that change them clear or restore them
 * at the end.
 */
#include "Preferences.h"
#include "WindowPlacement.h"
#include "WindowStyles.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// In these tests m is 0 for a stored geometry, 1 for maximized and 63000 for centred.
form_size_struct Slot(int m, int left, int top, int width, int height) {
  form_size_struct s;
  s.maximized = m;
  s.left = left;
  s.top = top;
  s.width = width;
  s.height = height;
  return s;
}
const QRect kScreen(0, 0, 1920, 1080);
}  // namespace

TEST(WindowPlacement, RestoreKeepsTheWindowOnTheScreen) {
  const QRect current(10, 20, 800, 600);
  const struct {
    const char* what;
    form_size_struct slot;
    // Each side ends up between 100 and the screen's own length, and the place is then judged with
    // that size. A window 300 wide stored at left 1900 goes to 1920 - 300 = 1620; one 200 high
    // stored at top 5000 goes to 1080 - 200 = 880.
    QRect expected;
  } cases[] = {
      {"too small and off the left", Slot(0, -50, 10, 50, 80), QRect(0, 10, 100, 100)},
      {"off the right", Slot(0, 1900, 0, 300, 200), QRect(1620, 0, 300, 200)},
      {"wider than the screen", Slot(0, 0, 0, 2500, 200), QRect(0, 0, 1920, 200)},
      {"below the screen", Slot(0, 100, 5000, 300, 200), QRect(100, 880, 300, 200)},
      {"all zero", Slot(0, 0, 0, 0, 0), QRect(0, 0, 100, 100)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RestoredPlacement p = ComputeRestoredPlacement(&c.slot, current, kScreen);
    EXPECT_EQ(p.mode, RestoredPlacement::Mode::Geometry);
    EXPECT_EQ(p.geometry, c.expected);
  }
}

TEST(WindowPlacement, MaximizedCentredAndMissingSlots) {
  // Lies right of the screen, so that the case without a slot has something to correct: 1920 - 800
  // = 1120.
  const QRect current(3000, 20, 800, 600);
  const form_size_struct maximized = Slot(1, 5, 5, 50, 50);
  EXPECT_EQ(ComputeRestoredPlacement(&maximized, current, kScreen).mode,
            RestoredPlacement::Mode::Maximized);
  const form_size_struct centred = Slot(63000, 5, 5, 50, 50);
  const RestoredPlacement c = ComputeRestoredPlacement(&centred, current, kScreen);
  EXPECT_EQ(c.mode, RestoredPlacement::Mode::Centred);
  // Centring keeps the window's current size and ignores the slot's 50 by 50: (1920 - 800) / 2 =
  // 560 and (1080 - 600) / 2 = 240.
  EXPECT_EQ(c.geometry, QRect(560, 240, 800, 600));
  const RestoredPlacement none = ComputeRestoredPlacement(nullptr, current, kScreen);
  EXPECT_EQ(none.mode, RestoredPlacement::Mode::Geometry);
  EXPECT_EQ(none.geometry, QRect(1120, 20, 800, 600));  // its own size, pulled onto the screen
  // A screen that does not start at the origin.
  const form_size_struct off = Slot(0, -400, -400, 300, 200);
  // The limit on the left is the screen's own edge, 1920, and not 0.
  EXPECT_EQ(ComputeRestoredPlacement(&off, current, QRect(1920, 0, 1280, 1024)).geometry,
            QRect(1920, 0, 300, 200));
}

TEST(WindowPlacement, SaveGrowsTheListAndRestoreApplies) {
  Prefs.formPlacements.clear();
  QWidget window;
  window.setGeometry(40, 50, 320, 240);
  // Saving at index 2 of an empty list has to create entries 0 and 1 as well, and these stay
  // zeroed.
  SaveRestoreFormPlacement(&window, true, 2);
  ASSERT_EQ(Prefs.formPlacements.size(), 3u);
  EXPECT_EQ(Prefs.formPlacements[0].width, 0);
  EXPECT_EQ(Prefs.formPlacements[1].maximized, 0);
  EXPECT_EQ(Prefs.formPlacements[2].maximized, 0);
  EXPECT_EQ(Prefs.formPlacements[2].width, 320);
  EXPECT_EQ(Prefs.formPlacements[2].height, 240);

  QWidget other;
  other.setGeometry(0, 0, 500, 400);
  SaveRestoreFormPlacement(&other, false, 0);  // an all-zero slot
  // A zeroed slot still counts as a stored place, so the window shrinks to the smallest size
  // instead of keeping its own.
  EXPECT_EQ(other.size(), QSize(100, 100));
  Prefs.formPlacements[1] = Slot(0, 30, 35, 250, 150);
  SaveRestoreFormPlacement(&other, false, 1);
  EXPECT_EQ(other.geometry(), QRect(30, 35, 250, 150));
  Prefs.formPlacements.clear();
}

TEST(WindowStyles, TheFlagChoosesLightOrDark) {
  EXPECT_EQ(WindowStyleName(1), QStringLiteral("Aqua Light Slate"));
  EXPECT_EQ(WindowStyleName(0), QStringLiteral("Charcoal Dark Slate"));
  // A flag of -1 gives the dark style, so being nonzero is not enough for the light one.
  EXPECT_EQ(WindowStyleName(-1), QStringLiteral("Charcoal Dark Slate"));
  const QPalette light = WindowStylePalette(QStringLiteral("Aqua Light Slate"));
  const QPalette dark = WindowStylePalette(QStringLiteral("Charcoal Dark Slate"));
  EXPECT_EQ(light.color(QPalette::Window), QColor(0xe8, 0xee, 0xf2));
  EXPECT_EQ(light.color(QPalette::Highlight), QColor(0x3a, 0xa7, 0xc9));
  EXPECT_EQ(dark.color(QPalette::Window), QColor(0x2b, 0x2e, 0x31));
  EXPECT_EQ(dark.color(QPalette::Base), QColor(0x1f, 0x21, 0x23));
  // Text stays readable: light on dark, dark on light, and greyed when disabled.
  EXPECT_LT(light.color(QPalette::WindowText).lightness(), light.color(QPalette::Window).lightness());
  EXPECT_GT(dark.color(QPalette::WindowText).lightness(), dark.color(QPalette::Window).lightness());
  EXPECT_NE(dark.color(QPalette::Disabled, QPalette::ButtonText),
            dark.color(QPalette::Active, QPalette::ButtonText));

  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  ASSERT_TRUE(app);
  // Kept for the end of the test, because the style and palette apply to every widget in the
  // process.
  const QPalette palette = app->palette();
  const QString styleName = app->style()->name();
  ApplyWindowStyle(*app, 0);
  // The style object itself is Fusion for this look, so the chosen name is kept in a property of
  // the application.
  EXPECT_EQ(app->property("windowStyleName").toString(), QStringLiteral("Charcoal Dark Slate"));
  EXPECT_EQ(app->style()->name().toLower(), QStringLiteral("fusion"));
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), dark.color(QPalette::Window));
  // The colours come from the palette alone: no sheet restyles each widget as it is made.
  EXPECT_TRUE(app->styleSheet().isEmpty());
  // Made after the style was applied, to show that new widgets pick up the palette by themselves.
  QWidget made;
  EXPECT_EQ(made.palette().color(QPalette::Base), dark.color(QPalette::Base));
  QApplication::setStyle(QStyleFactory::create(styleName));
  QApplication::setPalette(palette);
}

TEST(WindowPlacement, AToolWindowOpensBesideItsOwnerNeverOverItsMenus) {
  const QSize tool(250, 300);
  const int top = 90;  // the owner's content, below its menus and buttons
  // A gap of 4 is kept from the owner's edge. On the right that is 100 + 900 + 4 = 1004. In the
  // second case the right side would need 1800 + 4 + 250 = 2054, past 1920, so the left is used:
  // 700 - 4 - 250 = 446. With room on neither side the box goes inside the right edge, cut off at
  // the screen's: 1920 - 4 - 250 = 1666.
  const struct {
    const char* what;
    QRect owner;
    QPoint expected;
  } cases[] = {
      {"room on the right", QRect(100, 50, 900, 700), QPoint(1004, 90)},
      {"room only on the left", QRect(700, 50, 1100, 700), QPoint(446, 90)},
      {"owner fills the screen: inside its right edge", QRect(0, 0, 1920, 1080), QPoint(1666, 90)},
      {"owner reaching past the screen", QRect(-20, 0, 2100, 1080), QPoint(1666, 90)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QPoint at = ToolWindowPosition(c.owner, top, tool, kScreen);
    EXPECT_EQ(at, c.expected);
    EXPECT_GE(at.y(), top);
    EXPECT_TRUE(kScreen.contains(QRect(at, tool))) << at.x() << "," << at.y();
  }
  // The owner's content above the screen's top edge: the box stays on the screen.
  EXPECT_EQ(ToolWindowPosition(QRect(100, -200, 900, 700), -150, tool, kScreen).y(), 0);
}

TEST(WindowPlacement, AWindowWithoutAStoredPlaceOpensCentredOnItsParent) {
  Prefs.formPlacements.clear();
  QWidget owner;
  owner.setGeometry(200, 100, 800, 600);
  // Qt::Window keeps the owner as parent but makes this a top-level window, so its geometry is in
  // screen coordinates like the owner's.
  QWidget window(&owner, Qt::Window);
  window.resize(300, 200);
  SaveRestoreFormPlacement(&window, false, 1);
  // Index 1 lies past the end of the empty list, so the parent decides the place and the window
  // keeps its size.
  EXPECT_EQ(window.geometry().center(), owner.geometry().center());
  EXPECT_EQ(window.size(), QSize(300, 200));
  // A stored place wins.
  Prefs.formPlacements.resize(2);
  Prefs.formPlacements[1] = Slot(0, 30, 35, 250, 150);
  SaveRestoreFormPlacement(&window, false, 1);
  EXPECT_EQ(window.geometry(), QRect(30, 35, 250, 150));
  Prefs.formPlacements.clear();
}

TEST(WindowPlacement, AWindowCentredOverItsParentNeverCoversTheParentsMenuBar) {
  // The parent's menu bar: a band 25 high, 30 below the top of its frame.
  const auto menusOf = [](const QRect& parent) {
    return QRect(parent.left() + 5, parent.top() + 30, parent.width() - 10, 25);
  };
  const QSize editor(1066, 633);  // the symbol editor
  // The window is centred first and moves only if it would cover the menus. For the editor over
  // the parent at (700, 300), x is 700 + (400 - 1066) / 2 = 367; the centred top of 134 would
  // cover the band from 330 to 355, so the window starts at 355. At the screen's foot, 855 + 500
  // passes 1080, so it ends where the band begins: 830 - 500 = 330.
  const struct {
    const char* what;
    QRect parent;
    QSize window;
    QRect screen;
    QPoint expected;
  } cases[] = {
      {"small window over a big parent: centred", QRect(100, 100, 1200, 800), QSize(300, 200),
       kScreen, QPoint(550, 400)},
      {"big window over a small parent: just below its menus", QRect(700, 300, 400, 300), editor,
       kScreen, QPoint(367, 355)},
      {"small parent at the screen's left: on the screen, below its menus",
       QRect(0, 200, 300, 300), editor, kScreen, QPoint(0, 255)},
      {"parent at the screen's foot: above its menus", QRect(600, 800, 400, 280), QSize(600, 500),
       kScreen, QPoint(500, 330)},
      {"no room above or below: below its menus, top on the screen", QRect(500, 300, 600, 400),
       QSize(800, 1000), kScreen, QPoint(400, 355)},
      {"a screen right of the first", QRect(2000, 100, 400, 300), editor,
       QRect(1920, 0, 1280, 1024), QPoint(1920, 155)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QRect menus = menusOf(c.parent);
    const QPoint at = CentredPosition(c.parent, menus, c.window, c.screen);
    EXPECT_EQ(at, c.expected) << at.x() << "," << at.y();
    EXPECT_FALSE(QRect(at, c.window).intersects(menus));
    // Just the top left corner is tested, because a window 1000 high starting at 355 runs past the
    // screen's foot.
    EXPECT_TRUE(c.screen.contains(at));
  }
  // A parent without a menu bar: centred over it as far as the screen allows.
  EXPECT_EQ(CentredPosition(QRect(700, 300, 400, 300), QRect(), editor, kScreen), QPoint(367, 134));
}

TEST(WindowPlacement, AWindowOpenedOverASmallMainWindowStartsBelowItsMenuBar) {
  QMainWindow owner;
  owner.menuBar()->addMenu(QStringLiteral("File"));
  owner.setGeometry(200, 150, 400, 300);
  QWidget window(&owner, Qt::Window);
  // Larger than the owner, so plain centring would put its top at 150 + (300 - 400) / 2 = 100 and
  // cover the menu bar.
  window.resize(500, 400);
  CentreOnParent(&window);
  // The bar's own position is relative to its owner; it is mapped to the screen to be comparable
  // with the window's.
  const QRect menus(owner.menuBar()->mapToGlobal(QPoint(0, 0)), owner.menuBar()->size());
  ASSERT_FALSE(menus.isEmpty());
  EXPECT_EQ(window.geometry().center().x(), owner.geometry().center().x());
  // QRect::bottom() is the last row inside the rectangle, so the first free row is one further
  // down.
  EXPECT_EQ(window.y(), menus.bottom() + 1);
}
