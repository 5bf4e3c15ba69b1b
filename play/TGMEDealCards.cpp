/*
 * Lets the user tick target containers for one source container, works out how many cards to deal
 * in total and passes that to DealCardsAction. ShowDealCardsForDeck must run first: it sets Source
 * and builds Targets in step with the rows of cbHands, and btnDealClick relies on that match. The
 * form stays open after a deal, so several deals can follow one another, and Dealt remembers
 * whether one succeeded.
 */
#include "TGMEDealCards.h"

#include "CardActions.h"
#include "Cards.h"
#include "DialogSeam.h"
#include "GameRecords.h"
#include "ui_TGMEDealCards.h"

namespace {
bool IsPool(int pool) { return pool >= 0 && pool < int(GameVals.forcePools.size()); }
// An invalid container counts as empty, so the default Source of -1 gives 0 cards.
int CardCount(int container) {
  return IsPool(container) ? int(GameVals.forcePools[size_t(container)].members.size()) : 0;
}
}  // namespace

TGMEDealCards::TGMEDealCards(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TGMEDealCards>()) {
  ui->setupUi(this);
  ui->btnAddHand->hide();
  connect(ui->btnDeal, &QPushButton::clicked, this, [this] { btnDealClick(); });
  connect(ui->btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

TGMEDealCards::~TGMEDealCards() = default;

void TGMEDealCards::ShowDealCardsForDeck(int container) {
  Source = container;
  DynamicArray<int> all;
  ListCardContainers(all);
  Dialogs().showMessage(QStringLiteral("CRL ") + QString::number(all.size()));
  Targets.clear();
  ui->cbHands->clear();
  for (int pool : all) {
    // The source is left out, so cards cannot be dealt back into the container they come from.
    if (pool == container) continue;
    Targets.push_back(pool);
    auto* item = new QListWidgetItem(GameVals.forcePools[size_t(pool)].name, ui->cbHands);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  const bool any = !Targets.empty();
  ui->cbHands->setEnabled(any);
  ui->btnDeal->setEnabled(any);
  // Has to come after the Deal button is enabled above: ShowLabels can only disable it, which it
  // does when the source has no cards.
  ShowLabels();
}

void TGMEDealCards::ShowLabels() {
  const QString name = IsPool(Source) ? GameVals.forcePools[size_t(Source)].name : QString();
  ui->lblMde->setText(QStringLiteral("Deal from: ") + name);
  const bool deck = IsPool(Source) && GameVals.forcePools[size_t(Source)].poolKind == CardDeckKind;
  const int cards = CardCount(Source);
  ui->Label1->setText(QStringLiteral("Total Cards in ") +
                      (deck ? QStringLiteral(" Deck: ") : QStringLiteral(" Hand: ")) +
                      QString::number(cards));
  if (cards == 0) ui->btnDeal->setEnabled(false);
}

void TGMEDealCards::btnDealClick() {
  // Holds 1 for a ticked row and 0 for the others, with the same indexes as Targets.
  DynamicArray<int> checked(Targets.size(), 0);
  int hands = 0;
  for (int row = 0; row < int(Targets.size()) && row < ui->cbHands->count(); ++row)
    if (ui->cbHands->item(row)->checkState() == Qt::Checked) {
      checked[size_t(row)] = 1;
      ++hands;
    }
  if (hands == 0) return;
  const int cards = CardCount(Source);
  int total = 0;
  if (ui->rbDealNum->isChecked()) {
    const int each = ui->udCrds->value();
    if (each < 1) return;
    // Stays 0 when there are enough cards and no question is asked; otherwise it carries the
    // user's answer into FixedDealTotal.
    int choice = 0;
    if (FixedDealFallsShort(cards, hands, each))
      choice = ShowMessageDialog(QStringLiteral("Proceed with deal?"),
                                 QStringLiteral("Not enough cards to complete requested deal."),
                                 QStringLiteral("mtConfirmation"),
                                 QStringLiteral("Deal All|Deal Evenly|Cancel"));
    total = FixedDealTotal(cards, hands, each, choice);
  } else {
    total = EvenDealTotal(cards, hands);
  }
  // No cards to deal ends the click here, with the form still open and nothing changed.
  if (total <= 0) return;
  DynamicArray<DynamicArray<int>> dealt;
  if (!DealCardsAction(Source, Targets, checked, total, dealt)) return;
  Dealt = true;
  ShowLabels();
  if (RefreshContainers) {
    // With Source 2, Targets 4, 7 and 9 and the first and last rows ticked, the list is 2, 4, 9.
    // Targets that were not ticked are left out, as their cards did not change.
    DynamicArray<int> changed{Source};
    for (size_t row = 0; row < Targets.size(); ++row)
      if (checked[row]) changed.push_back(Targets[row]);
    RefreshContainers(changed);
  }
}

// Accepted tells the opener that at least one deal went through, even if a later one was given up.
void TGMEDealCards::btnCancelClick() { done(Dealt ? QDialog::Accepted : -1); }
