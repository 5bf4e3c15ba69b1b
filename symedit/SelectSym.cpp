/*
 * Lets the user pick a symbol through a list, a search box or a set combo and leaves the choice in
 * SelectedSymbol and SelectedSet. Prepare has to run before the dialog is shown, because showing
 * it calls FormShow, which fills the list and the preview from the values Prepare stored. List
 * rows follow the set's DisplayOrder, so a row becomes a symbol number through that array. Sorting
 * acts on the set named by the global CurrentUnitSet, which is switched for the call and then put
 * back.
 */
#include "SelectSym.h"

#include "Bitmaps.h"
#include "MapViewState.h"
#include "Paths.h"
#include "PiecePictures.h"
#include "SymbolOrder.h"
#include "SymbolSetModel.h"
#include "ui_TSelectSym.h"

#include <algorithm>

namespace {
// The slot is ignored for the terrain set. For other kinds a slot outside UnitSymbolSets, such as
// the -1 that FillSetCombo stores when nothing fits, gives null, which callers must test.
symbol_data* ShownSet(int kind, int slot) {
  if (kind == 1) return SymbolSetFor(1, -1);
  return slot >= 0 && slot < int(UnitSymbolSets.size()) ? &UnitSymbolSets[slot] : nullptr;
}
}  // namespace

TSelectSym::TSelectSym(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TSelectSym>()) {
  ui->setupUi(this);
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  ui->Image1->setStretch(true);
  // itemClicked, like the combo's activated, comes only from the user. Code that moves the row
  // with setCurrentRow must call SymLstClick itself if the choice is to follow.
  connect(ui->SymLst, &QListWidget::itemClicked, this, [this] { SymLstClick(); });
  connect(ui->FindEdit, &QLineEdit::textChanged, this, [this] { FindEditChange(); });
  connect(ui->SortCB, &QCheckBox::clicked, this, [this] { SortCBClick(); });
  connect(ui->cmboSet, qOverload<int>(&QComboBox::activated), this, [this] { cmboSetChange(); });
  connect(ui->OkBtn, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(ui->Button2, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

TSelectSym::~TSelectSym() = default;

void TSelectSym::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TSelectSym::Prepare(int showButtons, int kind, int symbol, int set) {
  ShowButtons = showButtons;
  SetKind = kind;
  SelectedSymbol = symbol;
  SelectedSet = kind == 1 ? 0 : set;
  FillSetCombo();
}

// Builds SetSlots in parallel with the combo: entry i of the combo stands for slot SetSlots[i]. If
// slots 0, 1 and 2 hold kinds 3, 2 and 2, asking for kind 2 gives {1, 2}, and a preselected slot 0
// is replaced by 1.
void TSelectSym::FillSetCombo() {
  SetSlots.clear();
  QStringList paths;
  if (SetKind == 1) {
    if (SymbolSetFor(1, -1)) {
      SetSlots.push_back(0);
      paths.append(MapSymbolSetFile);
    }
    SelectedSet = 0;
  } else {
    for (int slot = 0; slot < int(UnitSymbolSets.size()); ++slot)
      if (UnitSymbolSets[slot].UnitSetKind == SetKind) {
        SetSlots.push_back(slot);
        paths.append(UnitSymbolSets[slot].Path);
      }
  }
  ui->cmboSet->clear();
  for (const QString& path : paths) ui->cmboSet->addItem(ExtractFileName(path));
  // Only a set of the kind asked for is shown: a preselected slot that holds a set of another
  // kind (slot 0 is often the card set) would list its symbols under the combo's unit set.
  if (SetKind != 1 && std::find(SetSlots.begin(), SetSlots.end(), SelectedSet) == SetSlots.end())
    SelectedSet = SetSlots.empty() ? -1 : SetSlots[0];
  for (int i = 0; i < int(SetSlots.size()); ++i)
    if (SetSlots[i] == SelectedSet) ui->cmboSet->setCurrentIndex(i);
  ui->cmboSet->setEnabled(SetSlots.size() > 1);
}

void TSelectSym::SetPickerCaption() {
  setWindowTitle(DesignMode == 6 ? QStringLiteral("Overlay Symbol") : QStringLiteral("Select Symbol"));
}

void TSelectSym::FormShow() {
  // Keeps the "search" text set below from running a search that would change the symbol the
  // caller preselected.
  Filling = true;
  SetPickerCaption();
  ui->OkBtn->setVisible(ShowButtons != 0);
  ui->Button2->setVisible(ShowButtons != 0);
  symbol_data* set = ShownSet(SetKind, SelectedSet);
  // An order shorter than the symbol list would leave symbols out of the picker, so it is rebuilt
  // with mode 0, the mode also used when the sort box is unchecked.
  if (set && set->DisplayOrder.size() < set->Symbols.size()) {
    // The order lists belong to the edited kind's current set; point it at the shown one.
    const uint8_t current = CurrentUnitSet;
    if (SetKind != 1) CurrentUnitSet = uint8_t(SelectedSet);
    SortSymbolOrder(0, SetKind == 1 ? 1 : 2);
    CurrentUnitSet = current;
  }
  FillSymbolList();
  CurrentRow = 0;
  if (set)
    for (int r = 0; r < int(set->DisplayOrder.size()); ++r)
      if (set->DisplayOrder[r] == SelectedSymbol) CurrentRow = r;
  ui->SymLst->setCurrentRow(CurrentRow);
  ShowPreview();
  ui->FindEdit->setText(QStringLiteral("search"));
  Filling = false;
}

void TSelectSym::FillSymbolList() {
  ui->SymLst->clear();
  const symbol_data* set = ShownSet(SetKind, SelectedSet);
  if (!set) return;
  for (int symbol : set->DisplayOrder)
    if (symbol >= 0 && symbol < int(set->Symbols.size())) ui->SymLst->addItem(set->Symbols[symbol].Name);
}

void TSelectSym::ShowPreview() {
  const symbol_data* set = ShownSet(SetKind, SelectedSet);
  // With no set to show nothing is chosen, so OK leaves the caller's symbol as it was.
  if (!set) return;
  // This changes the result as well as the picture: a caller that passed -1 gets symbol 0 if the
  // user just presses OK.
  if (SelectedSymbol < 0) SelectedSymbol = 0;
  if (SelectedSymbol >= int(set->Symbols.size())) return;
  CopySymbolBitmap(SetKind, SelectedSet, SelectedSymbol, -1, Preview);
  // The fitting is done on a copy, so Preview keeps the symbol at its own size.
  QImage fitted = Preview;
  FitBitmapCentered(fitted, ui->Image1->width(), ui->Image1->height());
  ui->Image1->setPicture(fitted);
  ui->SymNamPan->setText(set->Symbols[SelectedSymbol].Name + QStringLiteral(" [") +
                         QString::number(SelectedSymbol) + QStringLiteral("]"));
}

// Selects the first row whose name starts with the text, ignoring case. Empty text matches the
// first row, and text without a match leaves the selection alone.
void TSelectSym::FindEditChange() {
  if (Filling) return;
  const QString text = ui->FindEdit->text();
  for (int r = 0; r < ui->SymLst->count(); ++r) {
    const QString name = ui->SymLst->item(r)->text();
    if (name.size() >= text.size() &&
        QString::localeAwareCompare(name.left(text.size()).toLower(), text.toLower()) == 0) {
      ui->SymLst->setCurrentRow(r);
      SymLstClick();
      return;
    }
  }
}

void TSelectSym::SymLstClick() {
  const symbol_data* set = ShownSet(SetKind, SelectedSet);
  const int row = ui->SymLst->currentRow();
  if (!set || row < 0 || row >= int(set->DisplayOrder.size())) return;
  CurrentRow = row;
  SelectedSymbol = set->DisplayOrder[row];
  ShowPreview();
}

// Reorders the shown set and lists it again. SelectedSymbol is a symbol number, not a row, so it
// still means the same symbol afterwards.
void TSelectSym::ApplySort(int mode) {
  const uint8_t current = CurrentUnitSet;
  if (SetKind != 1) CurrentUnitSet = uint8_t(SelectedSet);
  SortSymbolOrder(mode, SetKind == 1 ? 1 : 2);
  CurrentUnitSet = current;
  FillSymbolList();
}

void TSelectSym::SortCBClick() { ApplySort(ui->SortCB->isChecked() ? 1 : 0); }

void TSelectSym::cmboSetChange() {
  const int index = ui->cmboSet->currentIndex();
  if (index < 0 || index >= int(SetSlots.size())) return;
  SelectedSet = SetSlots[index];
  FillSymbolList();
}
