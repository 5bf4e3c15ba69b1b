#pragma once
// The group chooser: a modal list of unit pools, or of card decks and hands, in which the player
// picks the group that receives the units a combat removes. Made once and kept.
#include "ArrayHelpers.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TGMESelectForcePool;
}

class TGMESelectForcePool : public QDialog {
 public:
  explicit TGMESelectForcePool(QWidget* owner);
  ~TGMESelectForcePool() override;
  Ui::TGMESelectForcePool* form() const { return ui.get(); }

  // "Unit Groups": the unit pools the pieces a combat removes may go into, as the logged-on
  // player may choose them (ListCombatRemovalPools).
  void ShowUnitPools(const DynamicArray<int>& pieces);
  // "Card Groups": every deck and hand.
  void ShowCardGroups();
  // Shows the chooser modally: the chosen pool's index, -1 when cancelled or closed.
  int Choose();

  void btnOkClick();
  void fpLstDblClick();
  void btnCancelClick();

  DynamicArray<int> choices;  // pool indices in list order
  int chosen = -1;

 private:
  void Fill(const QString& caption);
  std::unique_ptr<Ui::TGMESelectForcePool> ui;
};
