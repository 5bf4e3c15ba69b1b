#include "TGMEReplay.h"

#include "GameViewLink.h"
#include "ReplayPlayback.h"
#include "ui_TGMEReplay.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

QPointer<TGMEReplay> GMEReplay;

namespace {
// Catch-up interval of the memo and the map during a run: at most 20 times a second.
constexpr qint64 kFlushMilliseconds = 50;

// Whether the widget lies in a modal window, or in a window (a drop-down list) opened from one.
bool InModalWindow(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    w = w->window();
    if (w->isModal()) return true;
  }
  return false;
}

// While a run goes, mouse, keys and shortcuts reach the viewer only: whatever the user did
// elsewhere would be thrown away by the closing restore (or, opening another game, be
// overwritten by it). A modal box is let through: only the run can have asked it (it blocks
// every other window), and the run waits until the user answers it.
class RunInputGate : public QObject {
 public:
  explicit RunInputGate(QWidget* viewer) : viewer_(viewer) { qApp->installEventFilter(this); }
  ~RunInputGate() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Nor does the main window close under a run (the viewer would go with it mid-way).
    if (event->type() == QEvent::Close && watched == viewer_->parentWidget()) {
      event->ignore();
      return true;
    }
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Shortcut:
      case QEvent::ShortcutOverride:
      case QEvent::ContextMenu:
        break;
      default:
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return qobject_cast<QAction*>(watched) != nullptr;
    if (InModalWindow(widget)) return false;
    return widget != viewer_ && !viewer_->isAncestorOf(widget);
  }

 private:
  QWidget* viewer_;
};
}  // namespace

TGMEReplay::TGMEReplay(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TGMEReplay>()) {
  ui->setupUi(this);
  setWindowFlags(windowFlags() | Qt::Tool);
  ui->rptMemo->setMaximumBlockCount(ReplayAccountLines);
  connect(ui->btnReplay, &QPushButton::clicked, this, [this] { btnReplayClick(); });
  connect(ui->btnPause, &QPushButton::clicked, this, [this] { btnReplayClick(); });
  connect(ui->btnDne, &QPushButton::clicked, this, [this] { btnDneClick(); });
}

TGMEReplay::~TGMEReplay() = default;

void TGMEReplay::ShowModeless() {
  if (QWidget* owner = parentWidget()) move(owner->geometry().center() - rect().center());
  show();
  raise();
  activateWindow();
}

void TGMEReplay::btnReplayClick() {
  if (running_ || ReplayRunActive()) return;
  running_ = true;
  stopRequested_ = false;
  ui->rptMemo->clear();
  pendingLines_.clear();
  firstLine_ = true;
  redrawPending_ = false;
  sinceFlush_.invalidate();
  replay_output_struct out;
  out.line = [this](const QString& text) { AddReplayLine(text); };
  out.redraw = [this] { redrawPending_ = true; };
  out.stop = [this] { return stopRequested_; };
  out.interrupt = [this] { return stopRequested_; };
  {
    const RunInputGate gate(this);
    DeferMapRedraws(true);
    TakeDeferredMapRedraw();
    RunReplay(out);
    DeferMapRedraws(false);
  }
  Flush();
  // The account is read from its start: while the run went the memo followed the newest line,
  // which leaves the turn's first actions above what it shows (a long turn would seem to begin
  // with its last combat).
  ui->rptMemo->moveCursor(QTextCursor::Start);
  // The map as the restore left it.
  if (TakeDeferredMapRedraw() || redrawPending_) RedrawGameMap();
  redrawPending_ = false;
  running_ = false;
}

void TGMEReplay::btnDneClick() {
  if (running_) stopRequested_ = true;
  hide();
}

void TGMEReplay::EndForHandOver() {
  btnDneClick();
  ui->rptMemo->clear();
  pendingLines_.clear();
}

void TGMEReplay::closeEvent(QCloseEvent* event) {
  if (running_) stopRequested_ = true;
  QDialog::closeEvent(event);
}

void TGMEReplay::AddReplayLine(const QString& text) {
  pendingLines_ << text;
  // Lines that would scroll away at once are not held until the memo catches up.
  if (pendingLines_.size() > ReplayAccountLines) pendingLines_.removeFirst();
  if (sinceFlush_.isValid() && sinceFlush_.elapsed() < kFlushMilliseconds) return;
  Flush();
  if (TakeDeferredMapRedraw() || redrawPending_) {
    redrawPending_ = false;
    DeferMapRedraws(false);
    RedrawGameMap();
    DeferMapRedraws(true);
  }
  QApplication::processEvents();
  sinceFlush_.start();
}

void TGMEReplay::Flush() {
  if (pendingLines_.isEmpty()) return;
  QString text = pendingLines_.join(QLatin1Char('\n'));
  if (!firstLine_) text.prepend(QLatin1Char('\n'));
  firstLine_ = false;
  pendingLines_.clear();
  QTextCursor cursor(ui->rptMemo->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(text);
  ui->rptMemo->moveCursor(QTextCursor::End);
}
