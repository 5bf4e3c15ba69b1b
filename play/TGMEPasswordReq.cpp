/*
 * Asks a list of players for their passwords one after another and reports 1 only when the list
 * has been gone through. AskPlayersToConfirm fills PlayersToAsk, calls Activate to start at the
 * first player and runs the form modally; btnOkClick then moves Position forward on each match.
 * The form is made on first use by a maker set from outside, and is kept for later requests.
 */
#include "TGMEPasswordReq.h"

#include "GameRecords.h"
#include "ModalDialogs.h"
#include "PasswordBox.h"
#include "PlayerLogOn.h"
#include "ui_TGMEPasswordReq.h"

#include <QPointer>
#include <utility>

namespace {
QPointer<TGMEPasswordReq> keptForm;
std::function<TGMEPasswordReq*()>& Maker() {
  // A local static is built on the first call, so a maker can be set even while other global
  // objects are still being initialised.
  static std::function<TGMEPasswordReq*()> make;
  return make;
}
}  // namespace

TGMEPasswordReq* PasswordRequestForm() {
  if (!keptForm && Maker()) keptForm = Maker()();
  return keptForm.data();
}
void SetPasswordRequestForm(TGMEPasswordReq* form) { keptForm = form; }
void SetPasswordRequestMaker(std::function<TGMEPasswordReq*()> make) {
  // Forgets the kept form without deleting it, so the next request uses the new maker.
  keptForm = nullptr;
  Maker() = std::move(make);
}

TGMEPasswordReq::TGMEPasswordReq(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TGMEPasswordReq>()) {
  ui->setupUi(this);
  // Answered by Done or Cancel only.
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
  connect(ui->btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
  connect(ui->Button1, &QPushButton::clicked, this, [this] { reject(); });
}

TGMEPasswordReq::~TGMEPasswordReq() = default;

void TGMEPasswordReq::Activate() {
  AskCount = int(PlayersToAsk.size());
  Position = 0;
  setWindowTitle(QStringLiteral("Enter Password for Player"));
  ShowCurrentPlayer();
}

void TGMEPasswordReq::ShowCurrentPlayer() {
  // With an empty list there is no player to show, and the first press of Done closes the form
  // with 1.
  const int player = Position < AskCount ? PlayersToAsk[size_t(Position)] : -1;
  ui->edtPlrNam->setText(LoggedOnPlayerName(player));
  ui->edtPlrNam->setEnabled(false);
  EmptyPasswordBox(*ui->edtPsw);
  ui->edtPsw->setFocus();
  ui->Label5->setText(QStringLiteral("Player %1 of %2").arg(Position + 1).arg(AskCount));
}

void TGMEPasswordReq::btnOkClick() {
  if (Position >= AskCount) {
    done(1);
    return;
  }
  QString typed = TakePasswordText(*ui->edtPsw);
  const bool matches = PlayerPasswordMatches(PlayersToAsk[size_t(Position)], typed);
  // The typed text is wiped before the result is looked at, so it is gone on both paths.
  WipeText(typed);
  // After a wrong password the form stays on the same player.
  if (!matches) return;
  ++Position;
  if (Position < AskCount) ShowCurrentPlayer();
  else done(1);
}

// Overriding reject covers the Escape key as well as Cancel, and empties the box before closing.
void TGMEPasswordReq::reject() {
  EmptyPasswordBox(*ui->edtPsw);
  done(-1);
}

int AskPlayersToConfirm(const DynamicArray<int>& players) {
  TGMEPasswordReq* form = PasswordRequestForm();
  if (!form) return -1;
  form->PlayersToAsk = players;
  form->Mode = 2;
  form->Activate();
  const int result = RunModal(*form);
  form->PlayersToAsk.clear();
  // A result other than 1 counts as a refusal, as does having no form to ask with.
  return result == 1 ? 1 : -1;
}
