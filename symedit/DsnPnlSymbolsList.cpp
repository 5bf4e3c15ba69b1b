// The symbol editor's symbol list: the edited set's symbols in display order, find, sort,
// moving a symbol in the order, the set combo and the new, copy and delete buttons.
#include "DsnPnlSymbols.h"

#include "DialogSeam.h"
#include "DisplayLevel.h"
#include "Edition.h"
#include "MainState.h"
#include "ModalDialogs.h"
#include "MapViewState.h"
#include "Paths.h"
#include "Preferences.h"
#include "SymbolEditorSettings.h"
#include "SymbolEditorState.h"
#include "SymbolEdits.h"
#include "SymbolOrder.h"
#include "SymbolSetModel.h"
#include "UnitSymSize.h"
#include "ui_TDsnPnl_Symbols.h"

#include <QApplication>

namespace {
symbol_data* EditedSet() { return SymbolSetFor(SymEdSetKind == 1 ? 1 : 2, -1); }
}  // namespace

int TDsnPnl_Symbols::SymbolCount(int kind) const {
  const symbol_data* set = SymbolSetFor(kind == 1 ? 1 : 2, -1);
  return set ? int(set->Symbols.size()) : 0;
}

int TDsnPnl_Symbols::SymbolAtRow(int row) const {
  const symbol_data* set = EditedSet();
  if (!set || row < 0 || row >= int(set->DisplayOrder.size())) return -1;
  const int symbol = set->DisplayOrder[row];
  return symbol >= 0 && symbol < int(set->Symbols.size()) ? symbol : -1;
}

void TDsnPnl_Symbols::FillSymbolList() {
  if (SymEdSetKind != 1 && SymEdSetKind != 2) SymEdSetKind = 1;
  const int N = SymbolCount(SymEdSetKind);
  ui->SymGrid->clearContents();
  if (N > 0) {
    symbol_data* set = EditedSet();
    if (int(set->DisplayOrder.size()) != N) SortSymbolOrder(0, SymEdSetKind);
    ui->SymGrid->setRowCount(N);
    for (int r = 0; r < N; ++r) {
      const int symbol = set->DisplayOrder[r];
      ui->SymGrid->setItem(r, 0, new QTableWidgetItem(set->Symbols[symbol].Name));
    }
    UpdateCaption(SymEdSetKind);
  } else {
    ui->SymGrid->setRowCount(1);
    ui->SymGrid->setItem(0, 0, new QTableWidgetItem(QString()));
  }
}

void TDsnPnl_Symbols::UpdateCaption(int kind) {
  setWindowTitle(kind == 1 ? QStringLiteral("Symbol Editor: Terrain ") + ExtractFileName(MapSymbolSetFile)
                           : QStringLiteral("Symbol Editor: Units ") + ExtractFileName(UnitSymbolSetFile));
}

void TDsnPnl_Symbols::UpdateSymbolRow(int symbol) {
  const symbol_data* set = EditedSet();
  if (!set) return;
  for (int r = 0; r < int(set->DisplayOrder.size()) && r < ui->SymGrid->rowCount(); ++r)
    if (set->DisplayOrder[r] == symbol) {
      ui->SymGrid->setItem(r, 0, new QTableWidgetItem(set->Symbols[symbol].Name));
      return;
    }
}

void TDsnPnl_Symbols::SelectRow(int row) {
  if (row < 0 || row >= ui->SymGrid->rowCount()) return;
  ui->SymGrid->setCurrentCell(row, 0);
  ui->SymGrid->selectRow(row);
}

int TDsnPnl_Symbols::SelectedRow() const {
  const QList<QTableWidgetSelectionRange> ranges = ui->SymGrid->selectedRanges();
  if (ranges.isEmpty()) return ui->SymGrid->currentRow();
  return ranges.first().topRow();
}

void TDsnPnl_Symbols::SymGridClick(int row) {
  if (MoveFromRow >= 0) {
    ui->InfLbl->setText(QString());
    MoveSymbolInOrder(MoveFromRow, row);
    FillSymbolList();
    SelectRow(row);
    MoveFromRow = -1;
    // The new order goes into the set file at once, as with "Up" and "Dn": nothing that opens
    // or closes sets later drops it.
    SaveSet(SymEdSetKind);
  }
  if (SymEdTool != 0) SaveActiveSymbol();
  const int symbol = SymbolAtRow(row);
  if (symbol >= 0) SelectSymbol(symbol);
}

void TDsnPnl_Symbols::FindEditChange() {
  const QString text = ui->FindEdit->text();
  if (text.isEmpty()) {
    SelectRow(0);
    return;
  }
  for (int r = 0; r < ui->SymGrid->rowCount(); ++r) {
    const QTableWidgetItem* item = ui->SymGrid->item(r, 0);
    const QString name = item ? item->text() : QString();
    if (name.size() >= text.size() &&
        QString::localeAwareCompare(name.left(text.size()).toLower(), text.toLower()) == 0) {
      ui->SymGrid->scrollToItem(ui->SymGrid->item(r, 0), QAbstractItemView::PositionAtTop);
      SelectRow(r);
      return;
    }
  }
}

void TDsnPnl_Symbols::ApplySort(int mode) {
  SortSymbolOrder(mode, SymEdSetKind);
  FillSymbolList();
  const bool setOrder = mode == 0 && Edition != 2;
  for (QWidget* w : {ui->SymUp, ui->SymDn, ui->SymMv}) w->setEnabled(setOrder);
  if (CurrentMapSymbol < 0) return;
  // Sorting only reorders the list: a symbol with unsaved changes stays open as it is, its
  // row selected where it now stands.
  if (SymEdTool != 0 && CurrentMapSymbol == SymEdSymbol) {
    const symbol_data* set = EditedSet();
    for (int r = 0; set && r < int(set->DisplayOrder.size()); ++r)
      if (set->DisplayOrder[r] == SymEdSymbol) SelectRow(r);
    return;
  }
  GoToSymbol(CurrentMapSymbol);
}

void TDsnPnl_Symbols::SortCBClick() { ApplySort(ui->SortCB->isChecked() ? 1 : 0); }

void TDsnPnl_Symbols::SymUpClick() {
  const int r = SelectedRow();
  if (r <= 0) return;
  SwapSymbolOrder(SymEdSetKind, r, r - 1);
  FillSymbolList();
  SelectRow(r - 1);
  SaveSet(SymEdSetKind);
}

void TDsnPnl_Symbols::SymDnClick() {
  const int r = SelectedRow();
  if (r < 0 || r + 1 >= SymbolCount(SymEdSetKind)) return;
  SwapSymbolOrder(SymEdSetKind, r, r + 1);
  FillSymbolList();
  SelectRow(r + 1);
  SaveSet(SymEdSetKind);
}

void TDsnPnl_Symbols::SymMvClick() {
  if (MoveFromRow < 0) {
    const int r = SelectedRow();
    if (r < 0) return;
    MoveFromRow = r;
    ui->InfLbl->setText(QStringLiteral("Select position to move symbol to"));
  } else {
    MoveFromRow = -1;
    ui->InfLbl->setText(QStringLiteral("Info:- "));
  }
}

void TDsnPnl_Symbols::MoveSymbolInOrder(int from, int to) {
  symbol_data* set = EditedSet();
  if (!set) return;
  DynamicArray<int>& order = set->SavedOrder;
  if (from < 0 || to < 0 || from >= int(order.size()) || to >= int(order.size())) return;
  const int moved = order[from];
  order.erase(order.begin() + from);
  order.insert(order.begin() + to, moved);
  set->DisplayOrder = order;
}

void TDsnPnl_Symbols::ResetSymbolOrder1Click() {
  symbol_data* set = EditedSet();
  if (!set) return;
  set->SavedOrder.resize(set->Symbols.size());
  for (int i = 0; i < int(set->SavedOrder.size()); ++i) set->SavedOrder[i] = i;
  set->DisplayOrder = set->SavedOrder;
  FillSymbolList();
  SaveSet(SymEdSetKind);
}

void TDsnPnl_Symbols::NewSymClick() {
  AskSaveActiveSymbol();
  int index = -1;
  if (SymEdSetKind == 1) {
    const int N = SymbolCount(1);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    index = AddSymbol(1, QStringLiteral("New Sym ") + QString::number(N), {}, {}, false);
    QApplication::restoreOverrideCursor();
  } else {
    TUnitSymSize dialog(this);
    dialog.Mode = 0;
    index = RunModal(dialog) - 1;
  }
  if (index < 0) return;
  // A new symbol is blank at every level: it opens on the last, largest level, as a new set
  // does, from which "\/" gives every lower level its picture. Left on the level the previous
  // symbol ended on, its larger levels would stay empty.
  SymEdLevel = LevelCount() - 1;
  FillSymbolList();
  GoToSymbol(index);
  SelectSymbol(index);
  // Its cells came filled with the transparent colour: that is the blank symbol, saved
  // transparent, never a colour to keep where the user paints nothing.
  ForgetGenuinePixels();
  // The blank symbol goes into the sheets and the set file at once.
  SymEdTool = 99;
  SaveActiveSymbol();
}

void TDsnPnl_Symbols::CopySymClick() {
  const int source = SymbolAtRow(SelectedRow());
  if (source < 0) return;
  // The copy is opened in place of the open symbol, and is made of what its set holds.
  AskSaveActiveSymbol();
  const int added = DuplicateSymbol(SymEdSetKind, source, QStringLiteral("New Sym"));
  if (added < 0) return;
  FillSymbolList();
  GoToSymbol(added);
  SelectSymbol(added);
}

bool TDsnPnl_Symbols::ConfirmSymbolRemoval() {
  if (Prefs.messageSwitches.empty()) Prefs.messageSwitches.push_back(1);
  if (Prefs.messageSwitches[0] != 0) {
    bool ticked = false;
    const int answer = ShowMessageDialogEx(
        QStringLiteral("Remove Symbols"),
        QStringLiteral("Deleting symbols can impact all maps created with the symbol set.\n\r"
                       "Do you want to continue?"),
        QStringLiteral("mtWarning"), QStringLiteral("Yes|Cancel"), QString(),
        QStringLiteral("Don't show this message again."), ticked);
    if (ticked) Prefs.messageSwitches[0] = 0;
    if (answer != 1) return false;
  }
  return true;
}

void TDsnPnl_Symbols::XSymClick() {
  if (!ConfirmSymbolRemoval()) return;
  int r = SelectedRow();
  const int symbol = SymbolAtRow(r);
  if (symbol < 0) return;
  // The row found with the find box need not be the open symbol, which is opened anew below.
  if (symbol != SymEdSymbol) AskSaveActiveSymbol();
  DeleteSymbol(SymEdSetKind, symbol);
  const int N = SymbolCount(SymEdSetKind);
  if (SymEdSetKind == 1) ui->XSym->setEnabled(!(N == 1 || Edition == 2));
  SortSymbolOrder(ui->SortCB->isChecked() ? 1 : 0, SymEdSetKind);
  FillSymbolList();
  if (N == 0) {
    EnableEditing(false);
    return;
  }
  if (MapData.Loaded) {
    BuildScaledZoomLevel(ZoomPercent, -1);
    if (redrawMap) redrawMap();
  }
  r = std::min(r, N - 1);
  SelectRow(r);
  SaveSet(SymEdSetKind);
  SelectSymbol(SymbolAtRow(r));
}

void TDsnPnl_Symbols::FillSetCombo(int kind) {
  SetPaths.clear();
  const symbol_data* terrain = SymbolSetFor(1, -1);
  if (kind == 1 && terrain) {
    SetPaths.append(MapSymbolSetFile);
  } else {
    for (const symbol_data& set : UnitSymbolSets) SetPaths.append(set.Path);
  }
  filling_ = true;
  ui->cmboSet->clear();
  for (const QString& path : SetPaths) ui->cmboSet->addItem(ExtractFileName(path));
  ui->cmboSet->setEnabled(SetPaths.size() > 1);
  if (SetPaths.size() == 1) ui->cmboSet->setCurrentIndex(0);
  if (kind != 1 && CurrentUnitSet < SetPaths.size()) ui->cmboSet->setCurrentIndex(CurrentUnitSet);
  filling_ = false;
}

void TDsnPnl_Symbols::cmboSetChange(int index) {
  if (filling_ || index < 0 || SymEdSetKind != 2 || index >= int(UnitSymbolSets.size())) return;
  AskSaveActiveSymbol();
  CurrentUnitSet = uint8_t(index);
  UnitSymbolSetFile = UnitSymbolSets[index].Path;
  ReopenOnSet();
}

void TDsnPnl_Symbols::btnTypTglClick() {
  if (SymEdSetKind == 2 && SymbolSetFor(1, -1)) SE_EditMapSymsClick();
  else if (SymEdSetKind == 1 && SymbolSetFor(2, -1)) SE_EditUnitSymsClick();
}

void TDsnPnl_Symbols::RefreshAfterSetChange() {
  SymEdTool = 0;
  symbol_data* set = EditedSet();
  const int N = set ? int(set->Symbols.size()) : 0;
  if (set && N != int(set->DisplayOrder.size())) SortSymbolOrder(0, SymEdSetKind);
  if (SymEdSetKind == 1 && set) ui->XSym->setEnabled(!(N == 1 || Edition == 2));
  FillSymbolList();
  if (N > 0) {
    SelectRow(0);
    SymGridClick(0);
  }
}
