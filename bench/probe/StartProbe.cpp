// A program start measured from outside: `start_probe <program arguments>` starts the program
// exactly as its own executable does and ends once the map view has drawn its first frame;
// `start_probe --window` starts it without a map and ends once its main window has drawn its
// first frame; `start_probe --empty` shows an empty Qt main window instead and ends once it is
// drawn, for the reference figure of a Qt program that does nothing (start_floor is the fair
// floor of the main window's start).
#include "EntryPoint.h"
#include "MapGlobals.h"
#include "ProgramExtensions.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <cstdlib>
#include <cstring>

namespace {

const char* gWatched = "MapWin";

// Ends the program after the named widget's first paint has been handled.
class FirstPaintQuits : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The map view paints before the map is read: only a frame with the map counts.
    if (!done_ && event->type() == QEvent::Paint && watched->objectName() == QLatin1String(gWatched) &&
        (std::strcmp(gWatched, "MapWin") != 0 || MapData.HexCount > 0)) {
      done_ = true;
      // Gone at once: taking the windows down is not part of a start.
      QTimer::singleShot(0, qApp, [] { std::_Exit(0); });
    }
    return false;
  }

 private:
  bool done_ = false;
};

void WatchFirstPaint() {
  qApp->installEventFilter(new FirstPaintQuits);
  // A start that never draws its map failed.
  QTimer::singleShot(30000, qApp, [] { std::_Exit(2); });
}
Q_COREAPP_STARTUP_FUNCTION(WatchFirstPaint)

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--window") == 0) {
    // The program's own main window, started without a map.
    gWatched = "TMainForm";
    RegisterProgramExtensions();
    return RunProgram(1, argv);
  }
  if (argc > 1 && std::strcmp(argv[1], "--empty") == 0) {
    gWatched = "EmptyWindow";
    QApplication application(argc, argv);
    QMainWindow window;
    window.setObjectName(QStringLiteral("EmptyWindow"));
    window.resize(1024, 768);
    window.show();
    return application.exec();
  }
  RegisterProgramExtensions();
  return RunProgram(argc, argv);
}
