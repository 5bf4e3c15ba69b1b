// Pictures of what a user sees: on a virtual X server the whole program's window is shown with
// the sample map and the symbol panel docked, then the symbol editor is opened; both are saved
// as pictures, and every tool button they show must have a picture of its own. The pictures
// are taken by this same test program, started again on the X server in its picture-taking
// role. With QOR3_SCREENSHOTS naming a folder they are kept there (the README's come so).
#include "MainWindowTestSupport.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "TestSupport.h"
#include "ui_TMainForm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

const char* MainPicture = "main-window.png";
const char* EditorPicture = "symbol-editor.png";

class ScreenshotTest : public ProgramWindowTest {
 protected:
  void TearDown() override { ForgetMainWindowMap(); }
};

// Waits until the window is on the screen and laid out.
void Settle(QWidget& window) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (int i = 0; i < 10; ++i) {
    QCoreApplication::processEvents();
    QTest::qWait(20);
  }
}

// Every tool button the window shows has a picture to show.
void ExpectPicturesOnShownButtons(QWidget& window) {
  int shown = 0;
  for (QToolButton* button : window.findChildren<QToolButton*>()) {
    if (!button->isVisible() || button->objectName().isEmpty()) continue;
    SCOPED_TRACE(button->objectName().toStdString());
    ++shown;
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_FALSE(button->icon().pixmap(button->iconSize()).isNull());
  }
  EXPECT_GT(shown, 0);
}

}  // namespace

// The picture-taking role: only runs when the outer test asks for it, on the virtual X server.
TEST_F(ScreenshotTest, TakePictures) {
  const QString target = qEnvironmentVariable("QOR3_SHOTS_TO");
  if (target.isEmpty()) GTEST_SKIP() << "only run by Screenshot.MainWindowAndSymbolEditor";
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  TempFolder folder;
  CopySampleMapData(folder.path());
  TestDialogs dialogs;
  auto form = ShowMainWindow(folder.path(), 2, {}, QSize(1200, 760));
  form->move(0, 0);
  ASSERT_EQ(form->OpenMap(folder.file(QStringLiteral("Maps/Sample Map.qm3")), false), 1);
  form->ReturnToMapMode();
  form->form()->Quick_Syms->click();  // the symbol panel, docked beside the map
  Settle(*form);
  ExpectPicturesOnShownButtons(*form);
  ASSERT_TRUE(form->grab().save(target + QLatin1String(MainPicture)));

  form->form()->SB_SymEdt->click();
  auto* editor = qobject_cast<QWidget*>(form->findChild<QMainWindow*>(QStringLiteral("TDsnPnl_Symbols")));
  ASSERT_TRUE(editor && editor->isVisible());
  Settle(*editor);
  // A symbol with a picture in it: the forest, picked from the list.
  auto* list = editor->findChild<QTableWidget*>(QStringLiteral("SymGrid"));
  ASSERT_TRUE(list);
  const QList<QTableWidgetItem*> forest = list->findItems(QStringLiteral("Forest"), Qt::MatchExactly);
  ASSERT_FALSE(forest.isEmpty());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(forest.first()).center());
  Settle(*editor);
  ExpectPicturesOnShownButtons(*editor);
  ASSERT_TRUE(editor->grab().save(target + QLatin1String(EditorPicture)));
  editor->close();
  MapChanged = 0;
  form->close();
}

TEST(Screenshot, MainWindowAndSymbolEditor) {
  if (!SampleMapShipped()) GTEST_SKIP() << "no sample map shipped";
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
  if (xvfb.isEmpty()) GTEST_SKIP() << "xvfb-run not installed";
  TempFolder scratch;
  QString target = qEnvironmentVariable("QOR3_SCREENSHOTS");
  if (target.isEmpty()) target = scratch.path();
  if (!target.endsWith(QLatin1Char('/'))) target += QLatin1Char('/');
  QDir().mkpath(target);

  QProcess run;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QOR3_SHOTS_TO"), target);
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  run.setProcessEnvironment(environment);
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start(xvfb, {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x800x24"),
                   QCoreApplication::applicationFilePath(),
                   QStringLiteral("--gtest_filter=ScreenshotTest.TakePictures")});
  ASSERT_TRUE(run.waitForFinished(120000)) << "the pictures were not taken in time";
  const QByteArray output = run.readAll();
  EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
  for (const char* name : {MainPicture, EditorPicture}) {
    SCOPED_TRACE(name);
    const QImage picture(target + QLatin1String(name));
    ASSERT_FALSE(picture.isNull()) << output.toStdString();
    EXPECT_GE(picture.width(), 600);
    EXPECT_GE(picture.height(), 400);
  }
}
