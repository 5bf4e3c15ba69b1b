#pragma once
// "Create Card Groups": the decks or the hands of the game, one kind at a time. Adds a deck or
// hand, renames it, chooses the players its cards are shown face up to and whether it is
// locked to them, and opens the deck composition. Changes go into the game at once; leaving a
// group that was created or renamed records it (in the Game Play view).
#include "ArrayHelpers.h"

#include <QDialog>
#include <QPointer>
#include <array>
#include <memory>

class TGenericHelpForm;
namespace Ui {
class TGMECardClasses;
}

class TGMECardClasses : public QDialog {
  Q_OBJECT
 public:
  explicit TGMECardClasses(QWidget* owner);
  ~TGMECardClasses() override;
  Ui::TGMECardClasses* form() const { return ui.get(); }

  void FormShow();
  void FormActivate();
  void lbClassesClick();
  void rbDecksClick();
  void rbHandsClick();
  void edtClsNamChange();
  void plrLstBoxClick();
  void cbPlrLockClick();
  void btnAddClsClick();
  void btnAddCardsClick();
  void btnHelpClick();
  void btnDoneClick();

  // 1 decks, 2 hands: the opener sets it before showing the form.
  int GroupKindShown = 1;
  int SelectedGroup = -1;
  DynamicArray<int> ShownGroups;  // pool index per row of lbClasses
  // Pending for the selected group: [0] created, [1] renamed, [2] never set.
  std::array<int, 3> PendingFlags{};
  // Whether anything of the game changed while the form was shown.
  bool Changed = false;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowKind(int kind);
  void ShowGroup(int row);
  void LeaveGroup();
  void DrawGroupPicture();

  std::unique_ptr<Ui::TGMECardClasses> ui;
  QPointer<TGenericHelpForm> helpForm;
  bool filling = false;
};

// The card groups form for the whole game, decks shown, from the menu or the dashboard: its whole
// run is one undo step, "Edit Card Decks/Hands", left only when something changed, so that an
// older step does not reach back across the decks and hands made in it.
void EditCardGroups(QWidget* owner);
