#pragma once
// "Dice": rolls a number of dice with a number of sides, shows the sum and each value, sounds
// the roll and, in the Game Play view, records it (and a message the player adds) in the
// replay log. Made once and kept; the main window shows it beside the map, a combat modally.
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class TGMEDice;
}

class TGMEDice : public QDialog {
  Q_OBJECT
 public:
  explicit TGMEDice(QWidget* owner);
  ~TGMEDice() override;
  Ui::TGMEDice* form() const { return ui.get(); }

  // Shown beside its owner without holding it, centred on it, in front.
  void ShowModeless();

  void btnRollClick();
  void edtMsgChange();
  void btnAddMsgClick();
  void btnDoneClick();
  // A player handing over: the window closes, and the results and the message typed are gone.
  void EndForHandOver();

 private:
  std::unique_ptr<Ui::TGMEDice> ui;
};

// The kept window (null until first needed).
extern QPointer<TGMEDice> GMEDice;
// The window kept for `owner` (the main window), made now when it is not made yet.
TGMEDice* DiceWindow(QWidget* owner);
