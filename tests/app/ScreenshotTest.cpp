// Pictures of what a user sees: on a virtual X server the whole program's window is shown with
// the sample map and the symbol panel docked, then the symbol editor is opened; then the
// shipped sample game is played as one of its sides: its pieces, pool and hand, a line of sight
// checked between two hexes, a piece moved up to the other side and a combat with its dice, and
// the turn's replay. Each is saved as a picture, and every tool button they show
// must have a picture of its own. The pictures are taken by this same test program, started
// again on the X server in its picture-taking role. With QOR3_SCREENSHOTS naming a folder they
// are kept there (the README's come so).
#include "GameRecords.h"
#include "GameReset.h"
#include "MainWindowTestSupport.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "MapRenderer.h"
#include "ModalDialogs.h"
#include "ResetData.h"
#include "CombatInstall.h"
#include "TDsnPnl_Combat.h"
#include "TGMEDice.h"
#include "TGMEReplay.h"
#include "TGMESelectCombatUnits.h"
#include "TLOSForm.h"
#include "TPlrLogOn.h"
#include "TestSupport.h"
#include "Visibility.h"
#include "ui_TDsnPnl_Combat.h"
#include "ui_TGMEDice.h"
#include "ui_TGMEReplay.h"
#include "ui_TGMESelectCombatUnits.h"
#include "ui_TMainForm.h"
#include "ui_TPlrLogOn.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPlainTextEdit>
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
const char* GamePlayPicture = "game-play.png";
const char* LineOfSightPicture = "line-of-sight.png";
const char* CombatPicture = "combat.png";
const char* ReplayPicture = "replay.png";
const char* const Pictures[] = {MainPicture,       EditorPicture, GamePlayPicture,
                                LineOfSightPicture, CombatPicture, ReplayPicture};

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

// Every tool button the window shows has a picture to show (the small windows it floats, with
// their text buttons, are windows of their own).
void ExpectPicturesOnShownButtons(QWidget& window) {
  int shown = 0;
  for (QToolButton* button : window.findChildren<QToolButton*>()) {
    if (!button->isVisible() || button->objectName().isEmpty() || button->window() != &window) continue;
    SCOPED_TRACE(button->objectName().toStdString());
    ++shown;
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_FALSE(button->icon().pixmap(button->iconSize()).isNull());
  }
  EXPECT_GT(shown, 0);
}

// The main window as the screen shows it: with the program's other windows that lie over it
// (floating group windows, a dialog) drawn where they are.
QImage WindowWithItsFloatingWindows(QWidget& window) {
  QImage picture = window.grab().toImage();
  QPainter painter(&picture);
  const QPoint origin = window.mapToGlobal(QPoint(0, 0));
  for (QWidget* other : QApplication::topLevelWidgets()) {
    if (other == &window || !other->isVisible() || other->windowType() == Qt::ToolTip) continue;
    painter.drawPixmap(other->mapToGlobal(QPoint(0, 0)) - origin, other->grab());
  }
  return picture;
}

int SampleHex(int column, int row) { return row * MapData.Columns + column; }

QPoint ViewCentreOf(int hex) {
  int x = 0, y = 0;
  HexToViewPixel(hex, x, y, true);
  return QPoint(x, y);
}

template <class Window>
Window* ShownWindow() {
  for (QWidget* other : QApplication::topLevelWidgets())
    if (auto* window = dynamic_cast<Window*>(other); window && window->isVisible()) return window;
  return nullptr;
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

// The second picture-taking role: the sample game, played as Blue.
TEST_F(ScreenshotTest, TakeGamePictures) {
  const QString target = qEnvironmentVariable("QOR3_SHOTS_TO");
  if (target.isEmpty()) GTEST_SKIP() << "only run by Screenshot.MainWindowAndSymbolEditor";
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  TempFolder folder;
  CopySampleMapData(folder.path());
  CopyShippedData(folder.path(), {QStringLiteral("Games"), QStringLiteral("sys images")});
  TestDialogs dialogs;
  // Blue logs on without a password; the line-of-sight results are pictured while they show.
  QImage losPicture, combatPicture;
  std::unique_ptr<TMainForm> form;
  const auto previous = SetModalRunner([&](QDialog& dialog) -> int {
    if (auto* logOn = qobject_cast<TPlrLogOn*>(&dialog)) {
      logOn->form()->cmboPlr->setCurrentIndex(1);
      logOn->btnLogInClick();
      return dialog.result();
    }
    if (auto* dice = qobject_cast<TGMEDice*>(&dialog)) {
      dialog.move(form->mapToGlobal(QPoint(20, 400)));
      dialog.show();
      Settle(dialog);
      dice->form()->btnRoll->click();
      Settle(dialog);
      combatPicture = WindowWithItsFloatingWindows(*form);
      dice->form()->btnDone->click();
      dialog.hide();
      return 0;
    }
    if (qobject_cast<TLOSForm*>(&dialog)) {
      dialog.move(form->mapToGlobal(QPoint(form->width() - dialog.width() - 20, 150)));
      dialog.show();
      Settle(dialog);
      ExpectPicturesOnShownButtons(*form);
      losPicture = WindowWithItsFloatingWindows(*form);
      dialog.hide();
      return 0;
    }
    ADD_FAILURE() << "unexpected window " << dialog.metaObject()->className();
    return 0;
  });
  form = ShowMainWindow(folder.path(), 1, {}, QSize(1500, 820));
  form->move(0, 0);
  ASSERT_EQ(form->openGameFile(folder.file(QStringLiteral("Games/Sample Game.gme"))), 1);
  ASSERT_EQ(GameVals.loggedOnPlayer, 1);
  ASSERT_EQ(ViewMode, 3);
  Ui::TMainForm* ui = form->form();

  // Game Play as Blue: the reinforcements waiting in the Place Units panel, the hand and the
  // deck in their windows beside the map, the Ashford stack's values in the grid.
  ui->MM_PlaceUnits->trigger();
  ui->SB_ToggleCardHands->click();
  Settle(*form);
  int shift = 0;
  for (QWidget* other : QApplication::topLevelWidgets())
    if (other != form.get() && other->isVisible() && other->windowType() != Qt::ToolTip) {
      other->move(form->mapToGlobal(QPoint(form->width() - 380 - shift, 110)));
      shift += 140;
    }
  const int ashford = SampleHex(4, 4);
  const QPoint stack = ViewCentreOf(ashford);
  QTest::mouseMove(ui->MapWin, stack);
  form->ShowUnitStats(ashford);
  Settle(*form);
  ExpectPicturesOnShownButtons(*form);
  ASSERT_TRUE(WindowWithItsFloatingWindows(*form).save(target + QLatin1String(GamePlayPicture)));
  ui->SB_ToggleCardHands->click();
  ui->SpeedButton14->click();  // Done: the panel goes away

  // Line of sight from Blue's tank east into the forest, through the map's pop-up menu.
  MapData.SelectedHex = SampleHex(6, 4);
  QAction* select = form->findChild<QAction*>(QStringLiteral("gmePopSelectLOSPoint"));
  ASSERT_TRUE(select);
  select->trigger();
  // The window's two notes: the game arrays built on first use, then the two hexes.
  dialogs.expectNote();
  dialogs.expectNote();
  QTest::mouseClick(ui->MapWin, Qt::LeftButton, {}, ViewCentreOf(SampleHex(13, 5)));
  ASSERT_FALSE(losPicture.isNull()) << "the line-of-sight results were not shown";
  ASSERT_TRUE(losPicture.save(target + QLatin1String(LineOfSightPicture)));
  ui->SpeedButton14->click();  // Done: the next click picks a target no more

  // The whole map in the window: Blue's tank drives east, hex after hex, up to Red's pieces
  // by Eastwatch, and spots some of them.
  form->SetZoom(40, -1, true);
  Settle(*form);
  const int tank = SampleHex(6, 4);
  QTest::mouseClick(ui->MapWin, Qt::LeftButton, {}, ViewCentreOf(tank));
  ui->SB_UnitMovement->click();
  int at = tank;
  for (const auto& [column, row] : {std::pair{10, 6}, {14, 9}, {18, 12}, {23, 15}}) {
    at = SampleHex(column, row);
    QTest::mouseClick(ui->MapWin, Qt::LeftButton, {}, ViewCentreOf(at));
  }
  // The panel's close box ends the movement and takes its path off the map.
  QToolButton* closeBox = form->findChild<QToolButton*>(QStringLiteral("DockCloseButton"));
  ASSERT_TRUE(closeBox);
  closeBox->click();
  int defenders = -1;
  for (int unit = 0; unit < int(Units.size()) && defenders < 0; ++unit)
    if (Units[size_t(unit)].owner == 2 && Units[size_t(unit)].location >= 0 && IsUnitVisible(unit))
      defenders = Units[size_t(unit)].location;
  ASSERT_GE(defenders, 0) << "the tank spotted none of Red's pieces";

  // Back to full size around the tank, which attacks: the attackers picked, then the
  // defenders' hex, then the dice.
  QTest::mouseClick(ui->MapWin, Qt::LeftButton, {}, ViewCentreOf(at));
  QTest::qWait(400);  // the click is told from a drag only after a quarter of a second
  form->SetZoom(100, -1, true);
  Settle(*form);
  ui->SB_Combat->click();
  auto* picker = ShownWindow<TGMESelectCombatUnits>();
  ASSERT_TRUE(picker);
  picker->form()->btnClose->click();
  QTest::mouseClick(ui->MapWin, Qt::LeftButton, {}, ViewCentreOf(defenders));
  picker = ShownWindow<TGMESelectCombatUnits>();
  ASSERT_TRUE(picker);
  picker->form()->btnClose->click();
  ASSERT_FALSE(GameVals.attackers.empty());
  ASSERT_FALSE(GameVals.defenders.empty());
  ASSERT_TRUE(DsnPnl_Combat);
  DsnPnl_Combat->form()->btnDice->click();
  ASSERT_FALSE(combatPicture.isNull()) << "the dice were not shown";
  ASSERT_TRUE(combatPicture.save(target + QLatin1String(CombatPicture)));
  ui->SpeedButton14->click();

  // The turn's replay: the tank's drive again, with its account.
  ui->sbGmeReplay->click();
  auto* replay = ShownWindow<TGMEReplay>();
  ASSERT_TRUE(replay);
  replay->move(form->mapToGlobal(QPoint(form->width() - replay->width() - 20, 120)));
  replay->form()->btnReplay->click();
  QElapsedTimer waited;
  waited.start();
  while (!replay->form()->rptMemo->toPlainText().contains(QStringLiteral("End of game replay.")) &&
         waited.elapsed() < 60000)
    QTest::qWait(50);
  ASSERT_TRUE(replay->form()->rptMemo->toPlainText().contains(QStringLiteral("End of game replay.")));
  Settle(*replay);
  ASSERT_TRUE(WindowWithItsFloatingWindows(*form).save(target + QLatin1String(ReplayPicture)));
  replay->form()->btnDne->click();

  SetModalRunner(previous);
  form.reset();
  ResetAllData();
  ClearGameRecords(false, false);
  GameVals = game_vals_struct{};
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
  run.start(xvfb, {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1600x1000x24"),
                   QCoreApplication::applicationFilePath(),
                   QStringLiteral("--gtest_filter=ScreenshotTest.TakePictures:ScreenshotTest.TakeGamePictures")});
  ASSERT_TRUE(run.waitForFinished(120000)) << "the pictures were not taken in time";
  const QByteArray output = run.readAll();
  EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("[  PASSED  ] 2 tests")) << output.toStdString();
  for (const char* name : Pictures) {
    SCOPED_TRACE(name);
    const QImage picture(target + QLatin1String(name));
    ASSERT_FALSE(picture.isNull()) << output.toStdString();
    EXPECT_GE(picture.width(), 600);
    EXPECT_GE(picture.height(), 400);
  }
}
