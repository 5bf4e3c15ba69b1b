/*
 * Deletes symbols from the edited set: the selected one, the checked ones, or all after a
 * confirmation. Rows follow the set's display order, so each row carries its symbol index as item
 * data, and `Selected` holds that index rather than a row. A deletion re-sorts the order, refills
 * the list and picks a nearby row, then saves the set and redraws. While code changes the list,
 * `filling_` keeps row changes from acting as clicks.
 */
#include "DeleteSyms.h"

#include "DialogSeam.h"
#include "DisplayLevel.h"
#include "MapGlobals.h"
#include "MapViewState.h"
#include "PictureBox.h"
#include "PiecePictures.h"
#include "SheetPixels.h"
#include "SymbolEdits.h"
#include "SymbolEditorState.h"
#include "SymbolOrder.h"
#include "SymbolRemoval.h"
#include "SymbolSetFile.h"
#include "SymbolSetModel.h"
#include "ui_TDeleteSyms.h"

#include <QKeyEvent>
#include <algorithm>

TDeleteSyms::TDeleteSyms(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TDeleteSyms>()) {
  ui->setupUi(this);
  ui->Image1->setStretch(false);
  ui->Syms->installEventFilter(this);
  connect(ui->Syms, &QListWidget::currentRowChanged, this, [this] {
    if (!filling_) SymsClick();
  });
  connect(ui->SortCB, &QCheckBox::clicked, this, [this] { SortCBClick(); });
  connect(ui->DelSym, &QPushButton::clicked, this, [this] { DelSymClick(); });
  connect(ui->DelAllSel, &QPushButton::clicked, this, [this] { DelAllSelClick(); });
  connect(ui->RemAll, &QPushButton::clicked, this, [this] { RemAllClick(); });
  connect(ui->CanSym, &QPushButton::clicked, this, [this] { CanSymClick(); });
}

TDeleteSyms::~TDeleteSyms() = default;

void TDeleteSyms::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!activated_) FormActivate();
}

bool TDeleteSyms::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui->Syms && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The space bar checks or unchecks once; typed letters neither jump nor check.
    if (key->key() == Qt::Key_Space) {
      if (QListWidgetItem* item = ui->Syms->currentItem())
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
      return true;
    }
    // Arrow keys carry no text and Enter a control character, so these still reach the list.
    if (!key->text().isEmpty() && key->text().at(0).isPrint()) return true;
  }
  return QDialog::eventFilter(watched, event);
}

int TDeleteSyms::Count() const {
  const symbol_data* set = SymbolSetFor(SetKind, -1);
  return set ? int(set->Symbols.size()) : 0;
}

void TDeleteSyms::FormActivate() {
  activated_ = true;
  // Set before Count and FillSymbolList, which both look up the set by SetKind.
  SetKind = SymEdSetKind == 1 ? 1 : 2;
  SymbolCountAtOpening = Count();
  Selected = -1;
  FillSymbolList();
  SelectPosition(0);
  EnableButtons();
}

void TDeleteSyms::EnableButtons() {
  const bool several = Count() != 1;
  for (QWidget* w : {static_cast<QWidget*>(ui->DelSym), static_cast<QWidget*>(ui->DelAllSel),
                     static_cast<QWidget*>(ui->RemAll), static_cast<QWidget*>(ui->SortCB)})
    w->setEnabled(several);
}

// With a display order of 2, 0, 1, row 0 stands for symbol 2. Order entries that name no symbol
// are left out. The row of `Selected` is kept if that index is still listed, otherwise the first
// row is taken. Refilling clears the check marks, and the picture is not redrawn here.
void TDeleteSyms::FillSymbolList() {
  filling_ = true;
  ui->Syms->clear();
  const symbol_data* set = SymbolSetFor(SetKind, -1);
  int row = -1;
  if (set) {
    for (const int symbol : set->DisplayOrder) {
      if (symbol < 0 || symbol >= int(set->Symbols.size())) continue;
      auto* item = new QListWidgetItem(set->Symbols[symbol].Name, ui->Syms);
      item->setData(Qt::UserRole, symbol);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
      // The item was appended to the list by its constructor, so its row is the count minus one.
      if (symbol == Selected) row = ui->Syms->count() - 1;
    }
  }
  if (ui->Syms->count() == 0) {
    Selected = -1;
  } else {
    if (row < 0) row = 0;
    ui->Syms->setCurrentRow(row);
    Selected = ui->Syms->item(row)->data(Qt::UserRole).toInt();
  }
  filling_ = false;
}

// Clamps the row into the list. SymsClick is called directly because Qt emits no row change when
// the row is already current, although after a refill it may stand for another symbol.
void TDeleteSyms::SelectPosition(int row) {
  if (ui->Syms->count() == 0) {
    Selected = -1;
    ui->Image1->setPicture(QImage());
    ui->SymNmPnl->clear();
    return;
  }
  filling_ = true;
  ui->Syms->setCurrentRow(std::clamp(row, 0, ui->Syms->count() - 1));
  filling_ = false;
  SymsClick();
}

void TDeleteSyms::SymsClick() {
  const QListWidgetItem* item = ui->Syms->currentItem();
  if (!item) return;
  Selected = item->data(Qt::UserRole).toInt();
  ShowSymbol();
}

void TDeleteSyms::ShowSymbol() {
  const symbol_data* set = SymbolSetFor(SetKind, -1);
  if (!set || Selected < 0 || Selected >= int(set->Symbols.size())) return;
  QImage picture;
  // Takes the picture from the set's last own level and stretches it to 120 x 120, whatever the
  // cell's proportions.
  CopySymbolBitmap(SetKind, -1, Selected, set->LevelCount - 1, picture);
  ui->Image1->setPicture(StretchNearest(picture, 120, 120));
  ui->SymNmPnl->setText(set->Symbols[Selected].Name + QStringLiteral(" [") + QString::number(Selected) +
                        QStringLiteral("]"));
}

// The order must be rebuilt first, because the list is filled by walking it.
void TDeleteSyms::SortAndFill() {
  SortSymbolOrder(ui->SortCB->isChecked() ? 1 : 0, SetKind);
  FillSymbolList();
}

void TDeleteSyms::SortCBClick() { SortAndFill(); }

// The set is written only if it has a file path. The scaled level is rebuilt before the redraw,
// and only when a map is loaded.
void TDeleteSyms::SaveAndRedraw() {
  const QString& path = SetKind == 1 ? MapSymbolSetFile : UnitSymbolSetFile;
  if (!path.isEmpty()) WriteSymbolSetFile(path, SetKind, -1, true);
  if (MapData.Loaded) BuildScaledZoomLevel(ZoomPercent, -1);
  if (redrawMap) redrawMap();
}

void TDeleteSyms::DelSymClick() {
  if (Selected >= 0) {
    // The last terrain symbol is never deleted here, and this return skips saving as well; a unit
    // set may lose its last one.
    if (SetKind == 1 && Count() <= 1) return;
    int p = ui->Syms->currentRow();
    DeleteSymbol(SetKind, Selected);
    SortAndFill();
    // Deleting the bottom row moves the selection up: with 5 symbols and row 4, the count falls to
    // 4 and row 3 is selected. An emptied set gives -1 and selects nothing.
    if (p >= Count()) --p;
    if (p >= 0) SelectPosition(p);
  }
  SaveAndRedraw();
}

void TDeleteSyms::DelAllSelClick() {
  int p = ui->Syms->currentRow();
  // The indexes are gathered before anything is removed, because the refill discards the rows
  // together with their check marks.
  DynamicArray<int> checked;
  for (int row = 0; row < ui->Syms->count(); ++row)
    if (ui->Syms->item(row)->checkState() == Qt::Checked)
      checked.push_back(ui->Syms->item(row)->data(Qt::UserRole).toInt());
  if (!checked.empty()) {
    RemoveSymbols(SetKind, checked);
    SortAndFill();
    // If row 8 of 10 was current and 4 symbols went, 6 rows remain and row 5 is selected.
    if (p >= ui->Syms->count()) p = ui->Syms->count() - 1;
    if (p >= 0) SelectPosition(p);
  }
  SaveAndRedraw();
}

void TDeleteSyms::RemAllClick() {
  // Only the result 1 goes on; with any other answer nothing is removed or saved.
  if (ShowMessageDialog(QStringLiteral("Remove All Symbols?"),
                        QStringLiteral("Are you sure you want to remove all symbols?"),
                        QStringLiteral("mtConfirmation"), QStringLiteral("Ok|Cancel")) != 1)
    return;
  int p = ui->Syms->currentRow();
  // The refill is needed only when something was removed. If the list ends up empty, p becomes -1
  // and SelectPosition(0) clears the picture and the name.
  if (RemoveAllSymbols(SetKind) > 0) {
    SortAndFill();
    if (p >= ui->Syms->count()) p = ui->Syms->count() - 1;
    if (p >= 0)
      SelectPosition(p);
    else
      SelectPosition(0);
  }
  SaveAndRedraw();
}

// Deletions were applied to the loaded set as they were made, so closing has nothing left to apply
// or undo.
void TDeleteSyms::CanSymClick() { done(QDialog::Accepted); }
