#pragma once
// "Move Cards": where cards go into a deck or hand (bottom, top or a random place) and how they
// are turned (face down, face up or as they lie). "Move Cards" closes it with OK, "Cancel" with
// Cancel; the caller reads the choice as the card operations' position and face codes.
#include <QDialog>
#include <memory>

namespace Ui {
class TGMEMoveCards;
}

class TGMEMoveCards : public QDialog {
  Q_OBJECT

 public:
  explicit TGMEMoveCards(QWidget* owner);
  ~TGMEMoveCards() override;
  Ui::TGMEMoveCards* form() const { return ui.get(); }

  // CardsToBottom, CardsToTop or CardsToRandomPlace.
  int Position() const;
  // CardsFaceDown, CardsFaceUp or CardsFaceAsIs.
  int Face() const;

 private:
  std::unique_ptr<Ui::TGMEMoveCards> ui;
};
