#pragma once
// "Alliances": the players one player counts as allies, one player at a time. Alliances are
// one-way: adding B to A's list leaves B's list alone. The combo offers the players whose lists
// the person logged on may change (every player for a game master, else their own); the
// available list the players they may ally with, the player shown left out. Taking on a player
// who has a password asks that player to confirm with it. Every change goes straight into the
// game as one undo step.
#include "ArrayHelpers.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class TGenericHelpForm;
namespace Ui {
class TGMEAlliances;
}

class TGMEAlliances : public QDialog {
  Q_OBJECT
 public:
  // `player` is shown first when the combo offers it (-1: the first offered).
  TGMEAlliances(QWidget* owner, int player);
  ~TGMEAlliances() override;
  Ui::TGMEAlliances* form() const { return ui.get(); }

  void FormActivate();
  void cmboPlrChange();
  void lbAlliesDblClick();
  void lbPotentialDblClick();
  void btnDneClick();
  void btnHlpClick();

  DynamicArray<int> SelectablePlayers;  // the combo's players, in combo order
  DynamicArray<int> AvailablePlayers;   // the players the person logged on may ally with
  DynamicArray<int> OfferedPlayers;     // the available list's rows: those but the player shown
  int CurrentPlayer = -1;
  bool Changed = false;

 protected:
  void showEvent(QShowEvent* event) override;
  // Done and the close box: the player shown is recorded when anything was edited.
  void done(int result) override;

 private:
  void FillAlliesList();
  void FillAvailableList();

  std::unique_ptr<Ui::TGMEAlliances> ui;
  QPointer<TGenericHelpForm> helpForm;
  bool filling = false;
};
