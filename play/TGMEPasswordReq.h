#pragma once
// "Password Request": each player an action concerns confirms it with their own password
// (masked), one after the other; the window is made once and kept. The players are named,
// nothing they type is shown, and nothing that would let an onlooker answer for them.
#include "ArrayHelpers.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TGMEPasswordReq;
}

class TGMEPasswordReq : public QDialog {
  Q_OBJECT
 public:
  explicit TGMEPasswordReq(QWidget* owner);
  ~TGMEPasswordReq() override;
  Ui::TGMEPasswordReq* form() const { return ui.get(); }

  // Set by the caller before the window is shown.
  DynamicArray<int> PlayersToAsk;
  int Mode = 2;
  // The player being asked and how many are; set by Activate.
  int Position = 0;
  int AskCount = 0;

  // Starts the round with the first listed player.
  void Activate();
  void ShowCurrentPlayer();
  void btnOkClick();
  void reject() override;

 private:
  std::unique_ptr<Ui::TGMEPasswordReq> ui;
};

// The kept window: the one set, else made by the maker the first time it is asked for (null
// without either).
TGMEPasswordReq* PasswordRequestForm();
void SetPasswordRequestForm(TGMEPasswordReq* form);
// How the kept window is made when first needed (the game windows' installer sets it); the
// window made before is forgotten.
void SetPasswordRequestMaker(std::function<TGMEPasswordReq*()> make);
// Asks the listed players through the kept window: 1 when every one confirmed, -1 otherwise.
int AskPlayersToConfirm(const DynamicArray<int>& players);
