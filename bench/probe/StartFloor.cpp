// The fair floor of the program's start to its main window's first frame: a program of its own
// that links only Qt's widgets and SVG renderer and shows, the plain way, the least such a main
// window is: 8 menus, a toolbar of 20 tools with their pictures (the program's own SVG files),
// a status bar and a text label. Its pictures are read as the program reads its own: each file
// parsed once, when it is first drawn, and each size drawn once (Qt's SVG icon would parse every
// file when the icon is made and again when it is drawn). It ends once the window has drawn its
// first frame, as start_probe --window does.
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QTimer>
#include <QToolBar>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

namespace {
// A picture whose file is parsed when it is first drawn, each size drawn once.
class FirstDrawIcon : public QIconEngine {
 public:
  explicit FirstDrawIcon(QString path) : path_(std::move(path)) {}
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    const QSize fitted = actualSize(size, mode, state);
    const auto key = std::make_pair(fitted.width(), fitted.height());
    const auto found = drawn_.find(key);
    if (found != drawn_.end()) return found->second;
    QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Renderer().render(&painter);
    painter.end();
    return drawn_.emplace(key, QPixmap::fromImage(std::move(image))).first->second;
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    return Renderer().defaultSize().scaled(size, Qt::KeepAspectRatio);
  }
  QIconEngine* clone() const override { return new FirstDrawIcon(path_); }

 private:
  QSvgRenderer& Renderer() {
    if (!renderer_) renderer_ = std::make_unique<QSvgRenderer>(path_);
    return *renderer_;
  }
  QString path_;
  std::unique_ptr<QSvgRenderer> renderer_;
  std::map<std::pair<int, int>, QPixmap> drawn_;
};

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
    tools->addAction(QIcon(new FirstDrawIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(picture)))),
                    QString::fromLatin1(picture));
  window.statusBar()->showMessage(QStringLiteral("Ready"));
  window.setCentralWidget(new QLabel(QStringLiteral("No map is open.")));
  window.resize(1024, 768);
  window.show();
  return application.exec();
}
