#include "TGMEReplay.h"

#include "GameViewLink.h"
#include "ReplayPlayback.h"
#include "ui_TGMEReplay.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTextCursor>

QPointer<TGMEReplay> GMEReplay;

namespace {
// Catch-up interval of the memo and the map during a run: at most 20 times a second.
constexpr qint64 kFlushMilliseconds = 50;
}  // namespace

TGMEReplay::TGMEReplay(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TGMEReplay>()) {
  ui->setupUi(this);
  setWindowFlags(windowFlags() | Qt::Tool);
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
  RunReplay(out);
  // The restore has redrawn the map from the game as it was; only the text is left to show.
  redrawPending_ = false;
  Flush();
  running_ = false;
}

void TGMEReplay::btnDneClick() {
  if (running_) stopRequested_ = true;
  hide();
}

void TGMEReplay::closeEvent(QCloseEvent* event) {
  if (running_) stopRequested_ = true;
  QDialog::closeEvent(event);
}

void TGMEReplay::AddReplayLine(const QString& text) {
  pendingLines_ << text;
  if (sinceFlush_.isValid() && sinceFlush_.elapsed() < kFlushMilliseconds) return;
  Flush();
  if (redrawPending_) {
    redrawPending_ = false;
    RedrawGameMap();
  }
  QCoreApplication::processEvents();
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
