// The fair floor of the program's start to its main window's first frame: a program of its own
// that links only Qt's widgets and shows, the plain way, the least such a main window is:
// 8 menus, a toolbar of 20 tools with their pictures (the program's own SVG files, drawn by
// Qt's SVG icons), a status bar and a text label. It ends once the window has drawn its first
// frame, as start_probe --window does.
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <cstdlib>

namespace {
class FirstPaintQuits : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!done_ && event->type() == QEvent::Paint && watched->objectName() == QLatin1String("FloorWindow")) {
      done_ = true;
      QTimer::singleShot(0, qApp, [] { std::_Exit(0); });
    }
    return false;
  }

 private:
  bool done_ = false;
};
}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  application.installEventFilter(new FirstPaintQuits);
  QTimer::singleShot(30000, qApp, [] { std::_Exit(2); });
  QMainWindow window;
  window.setObjectName(QStringLiteral("FloorWindow"));
  for (int m = 0; m < 8; ++m) {
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("Menu %1").arg(m + 1));
    for (int i = 0; i < 8; ++i) menu->addAction(QStringLiteral("Command %1").arg(i + 1));
  }
  static const char* const pictures[20] = {
      "advance-turn", "airbrush", "card-hands", "chat-connect", "chat-listen", "clear-mode", "clear",
      "close",        "combat",   "copy",       "dashboard",    "delete",      "done",       "down",
      "elevation",    "ellipse",  "fill",       "flip",         "font",        "force-pools"};
  QToolBar* tools = window.addToolBar(QStringLiteral("Tools"));
  for (const char* picture : pictures)
    tools->addAction(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(picture))), QString::fromLatin1(picture));
  window.statusBar()->showMessage(QStringLiteral("Ready"));
  window.setCentralWidget(new QLabel(QStringLiteral("No map is open.")));
  window.resize(1024, 768);
  window.show();
  return application.exec();
}
