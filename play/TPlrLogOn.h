#pragma once
// "Player Log On": whoever sits at the machine picks a player and types that player's password
// (masked), or logs on as a visitor. The dialog is the only writer of GameVals.loggedOnPlayer:
// it sets -1 as it opens, so cancelling leaves a visitor, never the player before.
#include <QDialog>
#include <memory>

namespace Ui {
class TPlrLogOn;
}

class TPlrLogOn : public QDialog {
  Q_OBJECT
 public:
  explicit TPlrLogOn(QWidget* owner);
  ~TPlrLogOn() override;
  Ui::TPlrLogOn* form() const { return ui.get(); }

  void FillPlayers();
  void SelectPlayer(int item);
  void ShowPicture(const QString& path);
  void btnLogInClick();
  void btnVisitorClick();
  void reject() override;

 private:
  std::unique_ptr<Ui::TPlrLogOn> ui;
};
