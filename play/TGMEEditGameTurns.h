#pragma once
// "Game Turns": edits the game's turn names in place (entry n names turn n, entry 0 the set-up,
// which is never removed). Made for one use; Done closes it, every change already made.
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class TGMEEditGameTurns;
}
class TGenericHelpForm;

class TGMEEditGameTurns : public QDialog {
  Q_OBJECT
 public:
  explicit TGMEEditGameTurns(QWidget* owner);
  ~TGMEEditGameTurns() override;
  Ui::TGMEEditGameTurns* form() const { return ui.get(); }

  // Gives an empty list the set-up's name, fills the list and picks the set-up's entry.
  void FormActivate();
  void lbTurnsClick(int index);
  void btnFPNewClick();
  void btnRemTrnClick();
  void trnEdtChange(const QString& text);
  void btnDoneClick();
  void btnHelpClick();

 private:
  void FillList(int selected);
  std::unique_ptr<Ui::TGMEEditGameTurns> ui;
  QPointer<TGenericHelpForm> helpForm;
};

// "Game Turns" from the menu or the dashboard: the window's whole run is one undo step, "Game
// Turns", left only when the names changed, so that an older step does not reach back across
// the names and take them with it.
void EditGameTurns(QWidget* owner);
