#pragma once
// "Deal Cards": deals from one deck or hand into the chosen others, all cards evenly or a fixed
// number to each, every card to the bottom of its hand face down. Each deal is one undo step
// and one replay entry (in the Game Play view). The card windows open it for their container.
#include "ArrayHelpers.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TGMEDealCards;
}

class TGMEDealCards : public QDialog {
  Q_OBJECT
 public:
  explicit TGMEDealCards(QWidget* owner);
  ~TGMEDealCards() override;
  Ui::TGMEDealCards* form() const { return ui.get(); }

  // Prepares the form for the source container (the opener then clears Dealt).
  void ShowDealCardsForDeck(int container);
  void btnDealClick();
  void btnCancelClick();

  int Source = -1;
  DynamicArray<int> Targets;  // the container of each row of cbHands
  bool Dealt = false;
  // Told the containers a deal changed (the source first), so that their windows reload.
  std::function<void(const DynamicArray<int>&)> RefreshContainers;

 private:
  void ShowLabels();

  std::unique_ptr<Ui::TGMEDealCards> ui;
};
