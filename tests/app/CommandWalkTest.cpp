// Every command the user can reach works: in each state of the main window (no map, a map, a
// tile; each edition; a game in set-up or started, with a player or a visitor logged on) every enabled and visible menu item, pop-up item and button of the whole
// program is triggered once in a fresh window, and must either ask something (a dialog through
// the seam, a modal window, a new window) or change the program's state. A command that does
// neither is dead: it must stay disabled until its feature is built.
#include "Edition.h"
#include "GameFixture.h"
#include "MainFormExtensions.h"
#include "ModalDialogs.h"
#include "MainWindowTestSupport.h"
#include "GameRecords.h"
#include "MainState.h"
#include "MapFile.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "Preferences.h"
#include "ProgramExtensions.h"
#include "RecentFiles.h"
#include "ResetData.h"
#include "TPlrLogOn.h"
#include "TestSupport.h"
#include "ui_TMainForm.h"
#include "ui_TPlrLogOn.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

enum class Shown { NoMap, Map, Tile, GameSetUp, GameStarted, GameVisitor };

const char* ShownName(Shown shown) {
  switch (shown) {
    case Shown::NoMap: return "no map";
    case Shown::Map: return "map";
    case Shown::Tile: return "tile";
    case Shown::GameSetUp: return "game in setup";
    case Shown::GameStarted: return "started game";
    case Shown::GameVisitor: return "game with a visitor";
  }
  return "?";
}

const QString DataFolder() { return QStringLiteral(QOR3_DATA) + QLatin1Char('/'); }

// A program folder as it ships (the map-builder edition runs only from its shared folder).
void CopyProgramData(const QString& folder) {
  auto file = [&folder](const char* name) { return folder + QLatin1String(name); };
  CopySampleMapData(folder);
  // What the map-builder edition checks for at start.
  QDir().mkpath(file("Symbol Set"));
  QDir().mkpath(file("Tiles"));
  QDir().mkpath(file("System"));
  QFile::copy(DataFolder() + QStringLiteral("Symbol Sets/Default Terrain.tst"),
              file("Symbol Set/riduda horizontal hex.tst"));
  QFile::copy(DataFolder() + QStringLiteral("system/xpal.bmp"), file("System/xpal.bmp"));
}

void ForgetProgramState() {
  ResetAllData();
  MapData = map_data_struct();
  MapPath.clear();
  MapChanged = 0;
  MapKind = 1;
  MapUntitled = 0;
  RecentMaps.clear();
  ClearGameRecords(false, false);
  GameVals = game_vals_struct{};
  DesignMode = 0;
  ViewMode = 1;
}

QString PreferencesBytes() {
  FILE* stream = std::tmpfile();
  if (!stream) return QStringLiteral("?");
  WritePreferences(stream);
  const long size = std::ftell(stream);
  std::rewind(stream);
  QByteArray bytes(int(std::max(size, 0L)), '\0');
  const size_t read = std::fread(bytes.data(), 1, size_t(bytes.size()), stream);
  std::fclose(stream);
  bytes.truncate(int(read));
  return QString::fromLatin1(bytes.toHex());
}

// What the user and the files could tell apart after a command: the window's controls, the
// program-wide state, the picture of the map, the preferences and the program folder's files.
QStringList Fingerprint(TMainForm& form, const QString& programFolder) {
  QStringList lines;
  lines << QStringLiteral("title=") + form.windowTitle()
        << QStringLiteral("window visible=%1").arg(form.isVisible())
        << QStringLiteral("cursor=%1").arg(int(form.form()->MapWin->cursor().shape()));
  for (QWidget* widget : form.findChildren<QWidget*>()) {
    const QString name = widget->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
    QString line = name + QStringLiteral(" visible=%1 enabled=%2")
                              .arg(widget->isVisibleTo(&form))
                              .arg(widget->isEnabled());
    if (auto* label = qobject_cast<QLabel*>(widget)) line += QStringLiteral(" text=") + label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
      line += QStringLiteral(" text=%1 checked=%2").arg(button->text()).arg(button->isChecked());
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) line += QStringLiteral(" text=") + edit->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
      line += QStringLiteral(" text=") + memo->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
      line += QStringLiteral(" items=%1 current=%2").arg(combo->count()).arg(combo->currentText());
    if (auto* slider = qobject_cast<QAbstractSlider*>(widget))
      line += QStringLiteral(" value=%1 max=%2").arg(slider->value()).arg(slider->maximum());
    lines << line;
  }
  for (QAction* action : form.findChildren<QAction*>())
    lines << action->objectName() + QStringLiteral(" action text=%1 visible=%2 enabled=%3 checked=%4")
                                        .arg(action->text())
                                        .arg(action->isVisible())
                                        .arg(action->isEnabled())
                                        .arg(action->isChecked());
  lines << QStringLiteral("design mode=%1 view mode=%2 zoom=%3/%4/%5/%6 top left=%7")
               .arg(DesignMode).arg(ViewMode).arg(ZoomPercent).arg(ZoomLevel)
               .arg(ZoomByLevels).arg(ZoomLocked).arg(ViewTopLeftHex)
        << QStringLiteral("map loaded=%1 hexes=%2 changed=%3 kind=%4 profile=%5 untitled=%6")
               .arg(MapData.Loaded).arg(MapData.HexCount).arg(MapChanged).arg(MapKind)
               .arg(MapMenuProfile).arg(MapUntitled)
        << QStringLiteral("path=") + MapPath
        << QStringLiteral("active layer=%1 elevation display=%2 layers=%3 undo=%4 selected=%5")
               .arg(ActiveLayer).arg(ElevationDisplay).arg(MapLayers.size())
               .arg(MapData.UndoList.size()).arg(MapData.SelectedHex)
        << QStringLiteral("game=%1").arg(GameVals.gameLoaded);
  for (size_t i = 0; i < MapLayers.size(); ++i)
    lines << QStringLiteral("layer %1 on=%2").arg(i).arg(MapLayers[i].On);
  lines << QStringLiteral("recent=") + QStringList(RecentMaps.begin(), RecentMaps.end()).join('|');
  lines << QStringLiteral("view picture=%1")
               .arg(qHashBits(ViewImage.constBits(), size_t(ViewImage.sizeInBytes())));
  lines << QStringLiteral("preferences=") + PreferencesBytes();
  QDirIterator files(programFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  QStringList listing;
  while (files.hasNext()) {
    const QFileInfo info(files.next());
    listing << info.filePath() + QStringLiteral(" %1 %2")
                                     .arg(info.size())
                                     .arg(info.lastModified().toMSecsSinceEpoch());
  }
  listing.sort();
  lines << listing;
  return lines;
}

// Whether the user can get at the action: visible, and on the menu bar, in a reachable
// submenu, or in the map's pop-up menu while that opens.
bool Reachable(TMainForm& form, QAction* action, bool popupOpens) {
  if (!action->isVisible()) return false;
  for (QObject* holder : action->associatedObjects()) {
    if (qobject_cast<QMenuBar*>(holder)) return true;
    auto* menu = qobject_cast<QMenu*>(holder);
    if (!menu) continue;
    if (menu == form.mapPopupMenu()) {
      if (popupOpens) return true;
      continue;
    }
    QAction* opener = menu->menuAction();
    if (opener->isEnabled() && Reachable(form, opener, popupOpens)) return true;
  }
  return false;
}

bool PopupOpens() { return MapData.Loaded && ViewMode == 1; }

// Right-clicks the map the way a user opens the pop-up menu (it sets which items show), then
// closes the menu again.
void OpenAndClosePopup(TMainForm& form) {
  if (!PopupOpens()) return;
  QWidget* map = form.form()->MapWin;
  const QPointF at(map->width() / 2.0, map->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, map->mapToGlobal(at), Qt::RightButton,
                    Qt::RightButton, Qt::NoModifier);
  QCoreApplication::sendEvent(map, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, map->mapToGlobal(at), Qt::RightButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(map, &release);
  form.mapPopupMenu()->hide();
}

struct Command {
  QString name;
  bool isAction = false;
};

// The enabled commands the user can reach in the window's present state.
std::vector<Command> ReachableCommands(TMainForm& form) {
  std::vector<Command> commands;
  const bool popup = PopupOpens();
  for (QAction* action : form.findChildren<QAction*>()) {
    if (action->menu() || action->isSeparator() || action->objectName().isEmpty()) continue;
    // A checked item names what is chosen already (the view shown): choosing it again is
    // rightly nothing.
    if (action->isCheckable() && action->isChecked()) continue;
    if (action->isEnabled() && Reachable(form, action, popup))
      commands.push_back({action->objectName(), true});
  }
  for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
    if (!qobject_cast<QToolButton*>(button) && !qobject_cast<QPushButton*>(button)) continue;
    const QString name = button->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
    if (button->isCheckable() && button->isChecked()) continue;
    if (button->isEnabled() && button->isVisibleTo(&form)) commands.push_back({name, false});
  }
  return commands;
}

// Closes whatever modal window or pop-up a command opened, and says whether there was one.
class ModalCloser {
 public:
  ModalCloser() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { closeOne(); });
    timer_.start();
  }
  bool sawOne() const { return saw_; }
  void closeOne() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) modal = QApplication::activePopupWidget();
    if (!modal) return;
    saw_ = true;
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    else modal->close();
  }

 private:
  QTimer timer_;
  bool saw_ = false;
};

struct Outcome {
  bool asked = false;   // a dialog or another window appeared
  QStringList changed;  // fingerprint lines that differ
};

using WindowSetUp = std::function<void(TMainForm&)>;

class CommandWalk {
 public:
  CommandWalk(int edition, Shown shown, WindowSetUp extraSetUp = {})
      : edition_(edition), shown_(shown), extraSetUp_(std::move(extraSetUp)) {
    // Boxes asked while a window is built or closed are answered as cancelled.
    background_.onUnexpected = [](const QString&) {};
  }

  // Builds a fresh program folder and window in the walk's state.
  std::unique_ptr<TMainForm> build() {
    folder_ = std::make_unique<TempFolder>();
    programFolder_ = folder_->path();
    if (edition_ == 3) programFolder_ += QStringLiteral("MARN Shared/Tessaron/");
    CopyProgramData(programFolder_);
    ForgetProgramState();
    auto form = ShowMainWindow(programFolder_, edition_);
    if (shown_ == Shown::Map) {
      if (form->OpenMap(programFolder_ + QStringLiteral("Maps/Sample Map.qm3"), false) == 1) form->ReturnToMapMode();
    } else if (shown_ == Shown::Tile) {
      // Written from the sample, then opened as the command line opens a tile.
      if (form->OpenMap(programFolder_ + QStringLiteral("Maps/Sample Map.qm3"), false) == 1) {
        MapKind = 3;
        const QString tile = programFolder_ + QStringLiteral("Maps/Sample Tile.qm3");
        if (WriteMapFile(tile) == 1) form->OpenMap(tile, false);
      }
    }
    if (shown_ == Shown::GameSetUp || shown_ == Shown::GameStarted || shown_ == Shown::GameVisitor)
      OpenGame(*form);
    if (extraSetUp_) extraSetUp_(*form);
    OpenAndClosePopup(*form);
    QCoreApplication::processEvents();
    return form;
  }

  // A game on the sample map with a password-protected player, opened as a user opens it and
  // logged on to as the walk's state says.
  void OpenGame(TMainForm& form) {
    const int turn = shown_ == Shown::GameStarted ? 2 : 0;
    const QString path = WriteGameFixture(programFolder_, QStringLiteral("Walk.gme"), turn,
                                          {{"Anna", "pw"}, {"Bert", ""}});
    const bool visitor = shown_ == Shown::GameVisitor;
    auto previous = SetModalRunner([visitor](QDialog& dialog) {
      auto* logOn = qobject_cast<TPlrLogOn*>(&dialog);
      if (!logOn) return 0;
      if (visitor) {
        logOn->btnVisitorClick();
      } else {
        logOn->form()->cmboPlr->setCurrentIndex(0);
        logOn->form()->ebPsw->setText(QStringLiteral("pw"));
        logOn->btnLogInClick();
      }
      return 1;
    });
    if (!path.isEmpty() && form.openGameFile) form.openGameFile(path);
    SetModalRunner(previous);
  }

  bool stateReached() const {
    if (StartupFailed) return false;
    switch (shown_) {
      case Shown::GameSetUp: return GameVals.gameLoaded && ViewMode == 2 && GameVals.loggedOnPlayer == 0;
      case Shown::GameStarted: return GameVals.gameLoaded && ViewMode == 3 && GameVals.loggedOnPlayer == 0;
      case Shown::GameVisitor: return GameVals.gameLoaded && GameVals.loggedOnPlayer == -1;
      default: break;
    }
    return shown_ == Shown::NoMap ? !MapData.Loaded
                                  : MapData.Loaded && (MapKind == 3) == (shown_ == Shown::Tile);
  }

  Outcome trigger(TMainForm& form, const Command& command) {
    const QStringList before = Fingerprint(form, programFolder_);
    const QWidgetList windowsBefore = QApplication::topLevelWidgets();
    Outcome outcome;
    {
      ScriptedDialogs answersCancel;
      answersCancel.onUnexpected = [](const QString&) {};
      ModalCloser closer;
      if (command.isAction) form.findChild<QAction*>(command.name)->trigger();
      else form.findChild<QAbstractButton*>(command.name)->click();
      for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
      closer.closeOne();
      outcome.asked = !answersCancel.asked().empty() || closer.sawOne();
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window == &form || windowsBefore.contains(window) || !window->isVisible()) continue;
      outcome.asked = true;
      window->close();
    }
    const QStringList after = Fingerprint(form, programFolder_);
    for (const QString& line : after)
      if (!before.contains(line)) outcome.changed << line;
    return outcome;
  }

  // Triggers each reachable command in a window of its own; answers the dead ones.
  QStringList deadCommands(int* walked = nullptr) {
    QStringList dead;
    std::vector<Command> commands;
    {
      auto form = build();
      EXPECT_TRUE(stateReached()) << "edition " << edition_ << ", " << ShownName(shown_);
      commands = ReachableCommands(*form);
    }
    if (walked) *walked = int(commands.size());
    for (const Command& command : commands) {
      auto form = build();
      const Outcome outcome = trigger(*form, command);
      if (!outcome.asked && outcome.changed.isEmpty()) dead << command.name;

    }
    return dead;
  }

 private:
  int edition_;
  Shown shown_;
  WindowSetUp extraSetUp_;
  ScriptedDialogs background_;
  std::unique_ptr<TempFolder> folder_;
  QString programFolder_;
};

struct WalkCase {
  int edition;
  Shown shown;
};

class CommandWalkBase : public ProgramWindowTest {
 protected:
  void TearDown() override {
    qunsetenv("QOR3_EDITION");
    ForgetProgramState();
  }
};

class CommandWalkTest : public CommandWalkBase, public ::testing::WithParamInterface<WalkCase> {};
class CommandWalkCheck : public CommandWalkBase {};

std::string CaseName(const ::testing::TestParamInfo<WalkCase>& info) {
  std::string shown = ShownName(info.param.shown);
  for (char& c : shown)
    if (c == ' ') c = '_';
  return "edition" + std::to_string(info.param.edition) + "_" + shown;
}

}  // namespace

TEST_P(CommandWalkTest, EveryEnabledCommandDoesSomething) {
  CommandWalk walk(GetParam().edition, GetParam().shown);
  int walked = 0;
  const QStringList dead = walk.deadCommands(&walked);
  EXPECT_TRUE(dead.isEmpty()) << "enabled, visible, and nothing happens when used: "
                              << dead.join(QStringLiteral(", ")).toStdString();
  if (GetParam().edition != 3) {
    EXPECT_GT(walked, 0);  // the walk saw the window's commands
  }
}

// The menus a user can open that would open empty: shown, with no shown item but separators.
void CollectEmptyMenus(const QList<QAction*>& entries, const QString& path, QStringList& empty) {
  for (const QAction* entry : entries) {
    QMenu* menu = entry->menu();
    if (!menu || !entry->isVisible()) continue;
    const QString name = path + QLatin1Char('/') + entry->text().remove(QLatin1Char('&'));
    bool shownItem = false;
    for (const QAction* item : menu->actions())
      if (item->isVisible() && !item->isSeparator()) shownItem = true;
    if (!shownItem) empty << name;
    CollectEmptyMenus(menu->actions(), name, empty);
  }
}

// Every window's menu bar (the main window's, the symbol editor's) in the walk's state.
TEST_P(CommandWalkTest, NoShownMenuIsEmpty) {
  CommandWalk walk(GetParam().edition, GetParam().shown);
  auto form = walk.build();
  ASSERT_TRUE(walk.stateReached());
  // The symbol editor (made when first needed) has a menu bar of its own.
  MakeEveryDesignPanel(*form);
  const QList<QMenuBar*> bars = form->findChildren<QMenuBar*>();
  ASSERT_GE(bars.size(), GetParam().edition == 3 ? 1 : 2);  // the symbol editor's too
  QStringList empty;
  for (QMenuBar* bar : bars) CollectEmptyMenus(bar->actions(), bar->window()->objectName(), empty);
  EXPECT_TRUE(empty.isEmpty()) << empty.join(QStringLiteral(", ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    States, CommandWalkTest,
    ::testing::Values(WalkCase{1, Shown::NoMap}, WalkCase{1, Shown::Map}, WalkCase{1, Shown::Tile},
                      WalkCase{2, Shown::NoMap}, WalkCase{2, Shown::Map}, WalkCase{2, Shown::Tile},
                      WalkCase{3, Shown::NoMap}, WalkCase{3, Shown::Map}, WalkCase{3, Shown::Tile},
                      WalkCase{4, Shown::NoMap}, WalkCase{4, Shown::Map}, WalkCase{4, Shown::Tile}),
    CaseName);

// The game views: the walk opens a game the way a user does and logs on.
INSTANTIATE_TEST_SUITE_P(
    GameViews, CommandWalkTest,
    ::testing::Values(WalkCase{1, Shown::GameSetUp}, WalkCase{1, Shown::GameStarted},
                      WalkCase{1, Shown::GameVisitor}, WalkCase{4, Shown::GameStarted}),
    CaseName);

// The walk itself finds a dead command: one bound to a handler that does nothing, in a menu, in
// a submenu, in the pop-up and on a button.
TEST_F(CommandWalkCheck, FindsACommandThatDoesNothing) {
  // Commands of the test's own, so the check does not depend on which of the window's
  // commands are still unbuilt: one beside "Add Map/Tile Description", one in the HexLines
  // submenu, one in the pop-up, one tool button.
  const char* const names[] = {"DeadMenuItem", "DeadSubmenuItem", "DeadPopupItem", "DeadButton"};
  CommandWalk walk(2, Shown::Map, [&names](TMainForm& form) {
    Ui::TMainForm* ui = form.form();
    QMenu* maps = nullptr;
    for (QObject* holder : ui->MM_AddMapDescr->associatedObjects())
      if (auto* menu = qobject_cast<QMenu*>(holder)) maps = menu;
    ASSERT_NE(maps, nullptr);
    QMenu* holders[] = {maps, ui->MM_HexLines, form.mapPopupMenu()};
    for (int i = 0; i < 3; ++i) {
      auto* action = new QAction(QString::fromLatin1(names[i]), holders[i]);
      action->setObjectName(QString::fromLatin1(names[i]));
      holders[i]->addAction(action);
    }
    auto* button = new QToolButton(ui->pnlMapEdtSpdBtns);
    button->setObjectName(QString::fromLatin1(names[3]));
    button->setText(QStringLiteral("D"));
    ui->pnlMapEdtSpdBtns->layout()->addWidget(button);
    button->show();
    for (const char* name : names) form.BindCommand(name, [] {});
    for (int i = 0; i < 3; ++i) form.EnableCommand(form.findChild<QAction*>(QString::fromLatin1(names[i])), true);
    form.EnableCommand(button, true);
  });
  const QStringList dead = walk.deadCommands();
  for (const char* name : names) EXPECT_TRUE(dead.contains(QLatin1String(name))) << name;
}
