#pragma once
// "Advance Turn": ends the turn in the Game Play view with the steps the user ticks, and tells
// its opener whether to save the game under a new name and to close it. Made for one use.
#include <QDialog>
#include <memory>

namespace Ui {
class TGMEAdvTrn;
}

class TGMEAdvTrn : public QDialog {
  Q_OBJECT
 public:
  // Results: Cancelled; otherwise Advanced plus SaveAsked and ExitAsked as ticked.
  enum Result { Advanced = 1, Cancelled = 2, SaveAsked = 2, ExitAsked = 4 };

  explicit TGMEAdvTrn(QWidget* owner);
  ~TGMEAdvTrn() override;
  Ui::TGMEAdvTrn* form() const { return ui.get(); }

  // Shows the current turn; leaving the set-up always recomputes the known units.
  void FormActivate();
  // Ends the turn as ticked and closes with Advanced (+ SaveAsked, + ExitAsked).
  void btnAdvTrnClick();
  // Cancel, Help and the close box: closes with Cancelled, nothing changed.
  void OkClick();
  void reject() override { OkClick(); }

 private:
  std::unique_ptr<Ui::TGMEAdvTrn> ui;
};
