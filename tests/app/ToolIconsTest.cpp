// The program's tool buttons show pictures made for it (with their captions as hints and
// accessible names), menu items that do what a button does show the same picture, and the
// commands every desktop program has answer to the desktop's standard keys.
#include "EmptyMenus.h"
#include "MainWindowTestSupport.h"
#include "MainState.h"
#include "MapEditSupport.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "TRIDUdaBuilder.h"
#include "TestSupport.h"
#include "ToolIcons.h"
#include "ui_TMainForm.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ToolIconsTest : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    if (IsSkipped()) return;
    CopySampleMapData(folder.path());
  }
  void TearDown() override { ForgetMainWindowMap(); }
  QString samplePath() const { return folder.file(QStringLiteral("Maps/Sample Map.qm3")); }

  TempFolder folder;
  TestDialogs dialogs;
};

// The buttons of the program's own forms (Qt's inner buttons, as of tab bars, left out).
QList<QToolButton*> ProgramToolButtons(QWidget& root) {
  QList<QToolButton*> buttons;
  for (QToolButton* button : root.findChildren<QToolButton*>()) {
    if (button->objectName().isEmpty() || button->objectName().startsWith(QLatin1String("qt_")))
      continue;
    if (qobject_cast<QTabBar*>(button->parentWidget())) continue;
    buttons.append(button);
  }
  return buttons;
}

// Pixels the picture covers.
int InkedPixels(const QPixmap& pixmap) {
  const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 128) ++n;
  return n;
}

// The most saturated colour among a picture's inked pixels (0 for a grey picture).
int MostSaturated(const QPixmap& pixmap) {
  const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  int most = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 128)
        most = std::max(most, QColor::fromRgba(image.pixel(x, y)).hsvSaturation());
  return most;
}

}  // namespace

TEST_F(ToolIconsTest, EveryToolButtonShowsAPictureWithItsCaptionAsHintAndName) {
  auto form = ShowMainWindow(folder.path(), 2);
  // The builder is made when first asked for, after the main window: it gets its pictures too.
  TRIDUdaBuilder& builder = MapBuilderWindow(*form);
  builder.ensurePolished();
  // So are the docked panels, made when their modes first start.
  MakeEveryDesignPanel(*form);
  const QList<QToolButton*> buttons = ProgramToolButtons(*form);
  // The main window's, the design panels', the symbol editor's and the layer windows'.
  ASSERT_GE(buttons.size(), 60);
  for (QToolButton* button : buttons) {
    SCOPED_TRACE(button->objectName().toStdString());
    ASSERT_FALSE(button->icon().isNull())
        << "a new tool button: add its object name to kIconUses in app/ToolIcons.cpp";
    EXPECT_GT(InkedPixels(button->icon().pixmap(QSize(20, 20))), 20);
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_GE(button->iconSize().height(), 16);
    EXPECT_FALSE(button->toolTip().isEmpty());
    EXPECT_FALSE(button->accessibleName().isEmpty());
  }
  // The caption the form gives: the hint, else the text.
  EXPECT_EQ(form->form()->OpnMap->accessibleName(), QStringLiteral("Open Map Fiile"));
  EXPECT_EQ(form->findChild<QToolButton*>(QStringLiteral("SymDn"))->accessibleName(),
            QStringLiteral("Dn"));
  // The builder's command buttons keep their captions beside their pictures.
  for (const char* name : {"Button1", "XMap", "FlipBtn", "MirrorBtn", "Button4", "MergeBtn",
                           "Button3", "Button2", "OK", "MoveUp", "MoveDown"}) {
    SCOPED_TRACE(name);
    auto* button = builder.findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_FALSE(button->text().isEmpty());
  }
  // A dialog of the builder names its buttons as the builder does; they are not the builder's.
  QDialog picker(&builder);
  picker.setObjectName(QStringLiteral("TGEOLoadTile"));
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), &picker);
  cancel->setObjectName(QStringLiteral("Button3"));
  ApplyToolIcons(&picker);
  EXPECT_TRUE(cancel->icon().isNull());
  form->close();
}

TEST_F(ToolIconsTest, AMenuItemThatDoesWhatAButtonDoesShowsTheSamePicture) {
  auto form = ShowMainWindow(folder.path(), 2);
  // The symbol editor and the docked panels are made when first needed.
  MakeEveryDesignPanel(*form);
  // The main window's: the commands bound to one handler. The symbol editor's, by hand.
  std::vector<QStringList> sameCommands = form->CommandsBoundTogether();
  sameCommands.push_back({QStringLiteral("FlipSym"), QStringLiteral("SE_FlipSymbol")});
  sameCommands.push_back({QStringLiteral("MirSym"), QStringLiteral("SE_MirrorSymbol")});
  sameCommands.push_back({QStringLiteral("ScaleDn"), QStringLiteral("SE_ScaleSymbolDown")});
  int pairs = 0;
  for (const QStringList& names : sameCommands) {
    QList<QAction*> actions;
    QList<QAbstractButton*> buttons;
    for (const QString& name : names) {
      if (auto* action = form->findChild<QAction*>(name)) actions << action;
      else if (auto* button = form->findChild<QAbstractButton*>(name)) buttons << button;
    }
    ASSERT_EQ(actions.size() + buttons.size(), names.size()) << names.join(u' ').toStdString();
    for (QAction* action : actions) {
      for (QAbstractButton* button : buttons) {
        SCOPED_TRACE((action->objectName() + u' ' + button->objectName()).toStdString());
        ++pairs;
        EXPECT_FALSE(action->icon().isNull());
        EXPECT_FALSE(ToolIconName(action).isEmpty())
            << "add the menu item to its button's row of kIconUses in app/ToolIcons.cpp";
        EXPECT_EQ(ToolIconName(action), ToolIconName(button));
      }
    }
  }
  // Map files, the quick design modes, the views, game files, players, the symbol editor's.
  EXPECT_GE(pairs, 18);
  // Items no button matches stay without one.
  EXPECT_TRUE(form->form()->MM_ResizeMap->icon().isNull());
  form->close();
}

TEST(ToolIcons, EveryPictureDrawsAtOneAndTwoTimesScale) {
  ASSERT_FALSE(ToolIcon(QStringLiteral("open")).isNull());
  const QStringList files = QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.svg")});
  ASSERT_GE(files.size(), 50);
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    const QIcon icon = ToolIcon(QFileInfo(file).completeBaseName());
    ASSERT_FALSE(icon.isNull());
    const QPixmap single = icon.pixmap(QSize(20, 20), 1.0);
    const QPixmap twice = icon.pixmap(QSize(20, 20), 2.0);
    EXPECT_EQ(single.size(), QSize(20, 20));
    EXPECT_EQ(twice.size(), QSize(40, 40));
    // Drawn anew at the larger size, not a blown-up copy of the small one.
    const int small = InkedPixels(single);
    EXPECT_GT(small, 20);
    EXPECT_NEAR(InkedPixels(twice), 4 * small, 2 * small);
  }
  EXPECT_TRUE(ToolIcon(QStringLiteral("no such picture")).isNull());
}

TEST(ToolIcons, ADisabledPictureIsTheSamePictureGreyedAndEachIsDrawnOnce) {
  const QIcon icon = ToolIcon(QStringLiteral("open"));  // a yellow folder
  const QPixmap normal = icon.pixmap(QSize(24, 24), QIcon::Normal);
  const QPixmap disabled = icon.pixmap(QSize(24, 24), QIcon::Disabled);
  ASSERT_EQ(disabled.size(), normal.size());
  EXPECT_GT(MostSaturated(normal), 100);
  EXPECT_LT(MostSaturated(disabled), 40);
  EXPECT_NEAR(InkedPixels(disabled), InkedPixels(normal), InkedPixels(normal) / 4);
  // Asked again, the same drawing comes back rather than a new one.
  EXPECT_EQ(icon.pixmap(QSize(24, 24), QIcon::Normal).cacheKey(), normal.cacheKey());
  EXPECT_EQ(icon.pixmap(QSize(24, 24), QIcon::Disabled).cacheKey(), disabled.cacheKey());
}

TEST_F(ToolIconsTest, TheCommandsEveryDesktopProgramHasAnswerToTheStandardKeys) {
  auto form = ShowMainWindow(folder.path(), 2);
  // The builder is made when first asked for, after the main window took its keys.
  TRIDUdaBuilder& builder = MapBuilderWindow(*form);
  // The docked panels (whose help buttons are among these) are made when first needed.
  MakeEveryDesignPanel(*form);
  QWidget* const main = form.get();
  // Menu items carry their keys (the menus show them beside the item); buttons without a menu
  // item have keys of their own that act for them.
  const struct {
    QWidget* window;
    const char* name;
    QKeySequence::StandardKey key;
  } commands[] = {
      {main, "OpenMapFile1", QKeySequence::Open},  {main, "MM_SaveMap", QKeySequence::Save},
      {main, "MM_SaveMapAs", QKeySequence::SaveAs}, {main, "MM_CloseMap", QKeySequence::Close},
      {main, "Exit1", QKeySequence::Quit},         {main, "MM_PrintMap", QKeySequence::Print},
      {main, "SE_SaveSet", QKeySequence::Save},    {main, "SE_SaveSetAs", QKeySequence::SaveAs},
      {main, "SE_CloseSet", QKeySequence::Close},  {main, "UnDoIt", QKeySequence::Undo},
      {main, "QZmP", QKeySequence::ZoomIn},        {main, "QZmM", QKeySequence::ZoomOut},
      {main, "btnHelp", QKeySequence::HelpContents}, {main, "UnDoBtn", QKeySequence::Undo},
      {main, "ZmLvPls", QKeySequence::ZoomIn},
      {&builder, "Help1", QKeySequence::HelpContents}, {&builder, "Button3", QKeySequence::Open},
      {&builder, "Button2", QKeySequence::Save}};
  for (const auto& [window, name, key] : commands) {
    SCOPED_TRACE(name);
    QList<QKeySequence> keys;
    if (auto* action = window->findChild<QAction*>(QString::fromLatin1(name))) {
      keys = action->shortcuts();
    } else {
      auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(name));
      ASSERT_TRUE(button);
      auto* own = button->findChild<QShortcut*>(button->objectName() + QStringLiteral("Keys"));
      ASSERT_TRUE(own);
      keys = own->keys();
    }
    // The desktop's keys where the platform names them (it names none for some commands on
    // some desktops).
    const QList<QKeySequence> platform = QKeySequence::keyBindings(key);
    if (!platform.isEmpty()) {
      EXPECT_EQ(keys, platform);
    }
    ASSERT_FALSE(keys.isEmpty());
    EXPECT_FALSE(keys.first().isEmpty());
  }
  // A button's hint names its key.
  EXPECT_TRUE(form->form()->QZmP->toolTip().contains(
      QKeySequence(QKeySequence::ZoomIn).toString(QKeySequence::NativeText)));
  form->close();
}

TEST_F(ToolIconsTest, CtrlOInTheBuilderLoadsAMapSetThere) {
  auto form = ShowMainWindow(folder.path(), 2);
  TRIDUdaBuilder& builder = MapBuilderWindow(*form);
  builder.FirstPaint = false;  // no start question
  builder.show();
  builder.activateWindow();
  QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == &builder, 2000);
  // The builder's load asks for a map set, not the main window's for a map.
  dialogs.answerOpen(std::nullopt);
  QTest::keyClick(&builder, Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].kind, ScriptedDialogs::Kind::Open);
  EXPECT_EQ(dialogs.asked()[0].file.defaultExtension, QStringLiteral(".qg3"));
  builder.close();
  form->close();
}

TEST_F(ToolIconsTest, CtrlSSavesTheMapAndCtrlZUndoesTheLastEdit) {
  auto form = ShowMainWindow(folder.path(), 2);
  ASSERT_EQ(form->OpenMap(samplePath(), false), 1);
  form->ReturnToMapMode();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  ASSERT_FALSE(MapLayers.empty());

  RecordMapEdit(QStringLiteral("Layer Name"));
  MapLayers[0].Name = QStringLiteral("Saved By Key");
  form->UpdateUndoButton(QStringLiteral("Layer Name"));
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(MapChanged, 0);
  QFile saved(samplePath());
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_TRUE(saved.readAll().contains("Saved By Key"));

  RecordMapEdit(QStringLiteral("Layer Name"));
  MapLayers[0].Name = QStringLiteral("Undone By Key");
  form->UpdateUndoButton(QStringLiteral("Layer Name"));
  ASSERT_TRUE(form->form()->UnDoIt->isEnabled());
  QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(MapLayers[0].Name, QStringLiteral("Saved By Key"));
  MapChanged = 0;
  form->close();
}

TEST(EmptyMenus, AMenuWithNothingToShowIsHiddenUntilOneOfItsItemsComesBack) {
  QMainWindow window;
  QMenu* file = window.menuBar()->addMenu(QStringLiteral("File"));
  QMenu* reopen = file->addMenu(QStringLiteral("Reopen"));
  QAction* recent = reopen->addAction(QStringLiteral("A.qm3"));
  file->addSeparator();
  QAction* open = file->addAction(QStringLiteral("Open"));
  QMenu* games = window.menuBar()->addMenu(QStringLiteral("Games"));
  games->addAction(QStringLiteral("Place Units"));
  games->menuAction()->setVisible(false);  // hidden by the program, with items in it
  HideEmptyMenus(&window);
  EXPECT_TRUE(reopen->menuAction()->isVisible());
  recent->setVisible(false);
  EXPECT_FALSE(reopen->menuAction()->isVisible());
  EXPECT_TRUE(file->menuAction()->isVisible());
  // A separator and a hidden submenu are nothing to show.
  open->setVisible(false);
  EXPECT_FALSE(file->menuAction()->isVisible());
  recent->setVisible(true);
  EXPECT_TRUE(reopen->menuAction()->isVisible());
  EXPECT_TRUE(file->menuAction()->isVisible());
  // A menu gaining its first item shows; the program's hidden menu stays hidden.
  QMenu* empty = window.menuBar()->addMenu(QStringLiteral("Tools"));
  HideEmptyMenus(&window);
  EXPECT_FALSE(empty->menuAction()->isVisible());
  empty->addAction(QStringLiteral("Print"));
  EXPECT_TRUE(empty->menuAction()->isVisible());
  games->actions().first()->setVisible(true);
  EXPECT_FALSE(games->menuAction()->isVisible());
}
