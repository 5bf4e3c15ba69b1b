/*
 * Lets the user pick a second symbol set file and appends its symbols to the set being edited.
 * GetSetClick reads and checks the file into other_, and MergeClick hands that copy to
 * MergeSymbolSet. A non-empty otherPath_ is the sign that other_ holds an accepted set.
 */
#include "MergeSyms.h"

#include "FileDialogs.h"
#include "Paths.h"
#include "SymbolEditorState.h"
#include "SymbolSetMerge.h"
#include "ZoomGeometry.h"
#include "ui_TMergeSyms.h"

TMergeSyms::TMergeSyms(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TMergeSyms>()) {
  ui->setupUi(this);
  connect(ui->GetSet, &QPushButton::clicked, this, [this] { GetSetClick(); });
  connect(ui->Merge, &QPushButton::clicked, this, [this] { MergeClick(); });
  connect(ui->XBtn, &QPushButton::clicked, this, [this] { XBtnClick(); });
}

TMergeSyms::~TMergeSyms() = default;

void TMergeSyms::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog can be shown again after being hidden; the flag keeps that from wiping a set already
  // chosen.
  if (!activated_) FormActivate();
}

void TMergeSyms::FormActivate() {
  activated_ = true;
  for (QRadioButton* button : {ui->TMrg, ui->UMrg}) {
    button->setEnabled(false);
    button->setChecked(false);
  }
  // Just the button for the edited kind is enabled, so MergeClick reads the target kind from it.
  QRadioButton* own = SymEdSetKind == 1 ? ui->TMrg : ui->UMrg;
  own->setEnabled(true);
  own->setChecked(true);
  ui->lblCSet->setText(ExtractFileName(SymEdSetKind == 1 ? MapSymbolSetFile : UnitSymbolSetFile));
  ui->lblMSet->setText(QStringLiteral("Not Selected"));
  ui->Merge->setEnabled(false);
  otherPath_.clear();
  other_ = symbol_data{};
}

void TMergeSyms::GetSetClick() {
  const int setType = SymEdSetKind == 1 ? 1 : 2;
  const QString path = ShowOpenDialog(setType == 1 ? 6 : 7);
  if (path.isEmpty()) return;
  QString refusal;
  // Read into a local first: if the file is unreadable, the set chosen earlier stays ready to
  // merge. A refused file, by contrast, clears the choice and disables Merge.
  symbol_data other;
  switch (ReadMergeSet(path, setType, other, refusal)) {
    case MergeCheck::Unreadable:
      return;
    case MergeCheck::Refused:
      ui->InfLbl->setText(refusal);
      ui->Merge->setEnabled(false);
      otherPath_.clear();
      return;
    case MergeCheck::Ready:
      break;
  }
  otherPath_ = path;
  other_ = std::move(other);
  ui->lblMSet->setText(path);
  ui->Merge->setEnabled(true);
}

void TMergeSyms::MergeClick() {
  if (otherPath_.isEmpty()) return;
  const bool terrain = ui->TMrg->isChecked();
  if (!terrain && !ui->UMrg->isChecked()) return;
  const QString lead = terrain ? QStringLiteral("Map Symbol Merge in Progress Symbol ")
                               : QStringLiteral("Game Piece Symbol Merge in Progress Symbol ");
  MergeSymbolSet(terrain ? 1 : 2, other_, [&](int i, int count) {
    ui->InfLbl->setText(lead + QString::number(i) + QStringLiteral(" of ") + QString::number(count));
    // The merge runs without returning to the event loop, so the progress text is painted at once.
    ui->InfLbl->repaint();
  });
  done(QDialog::Accepted);
}

void TMergeSyms::XBtnClick() { done(QDialog::Rejected); }
