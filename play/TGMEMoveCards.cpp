/*
 * Turns the radio buttons of a small dialog into position and face codes, which the caller reads
 * after the dialog was accepted.
 */
#include "TGMEMoveCards.h"

#include "Cards.h"
#include "ui_TGMEMoveCards.h"

#include <QPushButton>

TGMEMoveCards::TGMEMoveCards(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TGMEMoveCards>()) {
  ui->setupUi(this);
  connect(ui->btnMove, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TGMEMoveCards::~TGMEMoveCards() = default;

int TGMEMoveCards::Position() const {
  if (ui->rbTop->isChecked()) return CardsToTop;
  if (ui->rbRandom->isChecked()) return CardsToRandomPlace;
  // Bottom is the answer whenever neither of the other two buttons is checked.
  return CardsToBottom;
}

int TGMEMoveCards::Face() const {
  if (ui->rbFaceDown->isChecked()) return CardsFaceDown;
  if (ui->rbFaceUp->isChecked()) return CardsFaceUp;
  // Likewise, cards keep their face unless one of the two buttons is checked.
  return CardsFaceAsIs;
}
