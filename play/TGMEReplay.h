#pragma once
// "Game Replay": plays the replay log back on the map while it writes the text account into its
// memo, then puts the game back as it was. Made once and kept; shown beside the map.
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <memory>

namespace Ui {
class TGMEReplay;
}

// Lines the account keeps; older ones scroll away, so a crafted entry of millions of dice cannot
// make the window hold gigabytes.
constexpr int ReplayAccountLines = 50000;

class TGMEReplay : public QDialog {
  Q_OBJECT
 public:
  explicit TGMEReplay(QWidget* owner);
  ~TGMEReplay() override;
  Ui::TGMEReplay* form() const { return ui.get(); }

  // Shown beside its owner without holding it, centred on it, in front.
  void ShowModeless();

  // Start and Pause: a run; a click while one goes is ignored.
  void btnReplayClick();
  // Done: hides the window; a run going ends at its next line of account, within a long entry
  // too, and puts the game back.
  void btnDneClick();
  // A player handing over: the window closes and the account, told as that player sees the
  // game, is gone.
  void EndForHandOver();
  // One more line of the account. The memo and the map catch up at most 20 times a second,
  // pending events running each time, so a long log neither floods the screen nor freezes it.
  void AddReplayLine(const QString& text);
  bool running() const { return running_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Flush();
  std::unique_ptr<Ui::TGMEReplay> ui;
  QStringList pendingLines_;
  bool firstLine_ = true;
  bool redrawPending_ = false;
  bool running_ = false;
  bool stopRequested_ = false;
  QElapsedTimer sinceFlush_;
};

// The kept window (made by the game windows' installer; null before).
extern QPointer<TGMEReplay> GMEReplay;
