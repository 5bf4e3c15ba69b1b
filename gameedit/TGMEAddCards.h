#pragma once
// "Deck Composition": how many cards of each symbol of one card symbol set a deck holds. The
// counts are edited in the form; "Update Deck" creates and deletes cards to match and records
// the new composition (in the Game Play view). Nothing changes before it.
#include "ArrayHelpers.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TGMEAddCards;
}

class TGMEAddCards : public QDialog {
  Q_OBJECT
 public:
  explicit TGMEAddCards(QWidget* owner);
  ~TGMEAddCards() override;
  Ui::TGMEAddCards* form() const { return ui.get(); }

  // Prepares the form for the deck; false (the form is not to be shown) when no unit symbol
  // set is loaded or the deck is no pool.
  bool ShowDeckComposition(int deck);
  void DrawGridSelectCell(int row);
  void udQtyChange();
  void btnAddCrdsClick();
  void TrackBar1Change();
  void cmboSetChange();
  void btnAddCardSetClick();
  void btnUpdateDeckClick();
  void btnDoneClick();

  // The symbol shown in a grid row; -1 for none.
  int SymbolOfRow(int row) const;

  int Deck = -1;
  int SetShown = -1;           // index in UnitSymbolSets
  int ZoomPercent = 50;
  int SelectedSymbol = -1;
  DynamicArray<int> Wanted;    // one count per symbol of the set shown (entry 0 unused)
  DynamicArray<int> ComboSets; // the card sets the combo offers, entry by entry

 private:
  void FillCombo();
  void ShowSet(int set);
  void FillGrid();

  std::unique_ptr<Ui::TGMEAddCards> ui;
  DynamicArray<int> rowSymbols;
  bool filling = false;
};
