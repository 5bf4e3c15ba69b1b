/*
 * Turns the ticked boxes into an AdvanceTurnSteps, hands it to AdvanceGameTurn and reports through
 * the dialog's result code what the opener still has to do. FormActivate has to run before the
 * dialog is shown, as it sets the caption and the state of the boxes.
 */
#include "TGMEAdvTrn.h"

#include "GameRecords.h"
#include "GameTurns.h"
#include "ui_TGMEAdvTrn.h"

TGMEAdvTrn::TGMEAdvTrn(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TGMEAdvTrn>()) {
  ui->setupUi(this);
  setWindowFlags(windowFlags() | Qt::Tool);
  // Its own size, or the room its texts need at a larger desktop font.
  setFixedSize(QSize(328, 217).expandedTo(sizeHint()));
  connect(ui->btnAdvTrn, &QPushButton::clicked, this, [this] { btnAdvTrnClick(); });
  connect(ui->Ok, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(ui->Button1, &QPushButton::clicked, this, [this] { OkClick(); });
}

TGMEAdvTrn::~TGMEAdvTrn() = default;

void TGMEAdvTrn::FormActivate() {
  ui->lblCurTrn->setText(CurrentTurnCaption());
  ui->btnAdvTrn->setEnabled(true);
  if (GameVals.turn == 0) {
    // In turn 0 the box is ticked and locked, so btnAdvTrnClick reads it as set.
    ui->cbKnownUnits->setChecked(true);
    ui->cbKnownUnits->setEnabled(false);
  } else {
    ui->cbKnownUnits->setEnabled(true);
  }
}

void TGMEAdvTrn::btnAdvTrnClick() {
  AdvanceTurnSteps steps;
  steps.advance = ui->cbAdvTrn->isChecked();
  steps.clearReplay = ui->cbClearReplay->isChecked();
  steps.recomputeKnown = ui->cbKnownUnits->isChecked();
  steps.clearMoves = ui->cbClearMoves->isChecked();
  steps.clearCombat = ui->cbClearCmbt->isChecked();
  AdvanceGameTurn(steps);
  // With both boxes ticked the result is 1 + 2 + 4 = 7. SaveAsked and Cancelled are both 2, but a
  // result after an advance is odd, so a plain 2 can only mean Cancelled.
  done(Advanced + (ui->cbSaveGme->isChecked() ? SaveAsked : 0) +
       (ui->cbExit->isChecked() ? ExitAsked : 0));
}

void TGMEAdvTrn::OkClick() { done(Cancelled); }
