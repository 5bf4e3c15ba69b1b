/*
 * Lets the player pick one group from a modal list and hands back its pool index. ShowUnitPools or
 * ShowCardGroups must fill the choices first; Choose then runs the dialog, and the buttons leave
 * their result in chosen.
 */
#include "TGMESelectForcePool.h"
#include "Cards.h"

#include "Combat.h"
#include "ForcePools.h"
#include "GameRecords.h"
#include "ModalDialogs.h"
#include "ui_TGMESelectForcePool.h"

TGMESelectForcePool::TGMESelectForcePool(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), ui(std::make_unique<Ui::TGMESelectForcePool>()) {
  ui->setupUi(this);
  connect(ui->btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
  connect(ui->btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
  connect(ui->fpLst, &QListWidget::itemDoubleClicked, this, [this] { fpLstDblClick(); });
}

TGMESelectForcePool::~TGMESelectForcePool() = default;

void TGMESelectForcePool::Fill(const QString& caption) {
  setWindowTitle(caption);
  ui->fpLst->clear();
  // An index outside the pools still gets a blank line, because btnOkClick uses the row number as
  // the position in choices.
  for (int pool : choices)
    ui->fpLst->addItem(pool >= 0 && pool < int(GameVals.forcePools.size())
                           ? GameVals.forcePools[size_t(pool)].name
                           : QString());
}

void TGMESelectForcePool::ShowUnitPools(const DynamicArray<int>& pieces) {
  ListCombatRemovalPools(pieces, choices);
  Fill(QStringLiteral("Unit Groups"));
}

void TGMESelectForcePool::ShowCardGroups() {
  ListCardContainers(choices);
  Fill(QStringLiteral("Card Groups"));
}

int TGMESelectForcePool::Choose() {
  // Reset first, so a window closed without a choice does not return the group picked last time.
  chosen = -1;
  if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
  RunModal(*this);
  return chosen;
}

void TGMESelectForcePool::btnOkClick() {
  const int row = ui->fpLst->currentRow();
  // With no row picked, OK does nothing and the dialog stays open.
  if (row < 0 || row >= int(choices.size())) return;
  chosen = choices[size_t(row)];
  accept();
}

void TGMESelectForcePool::fpLstDblClick() { btnOkClick(); }

void TGMESelectForcePool::btnCancelClick() {
  chosen = -1;
  reject();
}
