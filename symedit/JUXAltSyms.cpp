/*
 * Edits which symbol stands in for another in each named game view of one symbol set. A grid click
 * picks the entry to edit (SelectedSymbol and SelectedView), a list click picks the replacement
 * (ChosenSymbol), and the set button writes the one into the other. Adding, renaming and removing
 * views share one input panel, with PendingAction remembering which of them Accept must carry out.
 * The grid holds copies of names and pictures, so code that changes a view or an alternate calls
 * FillGrid afterwards. The rotate tick reaches the set through StoreCanRotate, which must run
 * while the old selection still stands.
 */
#include "JUXAltSyms.h"

#include "FileTextEntry.h"
#include "GameViews.h"
#include "PictureBox.h"
#include "PiecePictures.h"
#include "RotationTwinFile.h"
#include "SheetPixels.h"
#include "SymbolOrder.h"
#include "SymbolSetModel.h"
#include "ui_TJUXAltSyms.h"

#include <QApplication>
#include <QPixmap>
#include <algorithm>

TJUXAltSyms::TJUXAltSyms(QWidget* owner, int setKind)
    : QDialog(owner), ui(std::make_unique<Ui::TJUXAltSyms>()) {
  ui->setupUi(this);
  // Texts the files keep: only the characters they can hold are taken.
  KeepFileText(ui->edit_ViewName);
  // Kind 1 stays 1 and any other value becomes 2, so a caller passing 0 edits set kind 2.
  SetKind = setKind == 1 ? 1 : 2;
  ui->Image1->setStretch(false);
  connect(ui->DrawGrid, &QTableWidget::cellClicked, this,
          [this](int row, int column) { DrawGridSelectCell(row, column); });
  // Refilling the list can move its current row too; filling_ keeps that from being taken as a
  // choice by the user.
  connect(ui->SymLst, &QListWidget::currentRowChanged, this, [this] {
    if (!filling_) SymLstClick();
  });
  connect(ui->btn_SetViewSym, &QPushButton::clicked, this, [this] { btn_SetViewSymClick(); });
  connect(ui->btn_XViewSym, &QPushButton::clicked, this, [this] { btn_XViewSymClick(); });
  connect(ui->btn_AddView, &QPushButton::clicked, this, [this] { btn_AddViewClick(); });
  connect(ui->btn_NameView, &QPushButton::clicked, this, [this] { btn_NameViewClick(); });
  connect(ui->btn_XView, &QPushButton::clicked, this, [this] { btn_XViewClick(); });
  connect(ui->btn_NewAccept, &QPushButton::clicked, this, [this] { btn_NewAcceptClick(); });
  connect(ui->btn_NewCancel, &QPushButton::clicked, this, [this] { btn_NewCancelClick(); });
  connect(ui->CheckBox4, &QCheckBox::clicked, this, [this] { CheckBox4Click(); });
  connect(ui->FindEdit, &QLineEdit::textChanged, this, [this] { FindEditChange(); });
  connect(ui->QZmP, &QPushButton::clicked, this, [this] { QZmPClick(); });
  connect(ui->QZmM, &QPushButton::clicked, this, [this] { QZmMClick(); });
  connect(ui->Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  FormCreate();
}

// Defined here, where the generated form class is complete: the header only declares it, and
// unique_ptr cannot delete an incomplete type.
TJUXAltSyms::~TJUXAltSyms() = default;

symbol_data* TJUXAltSyms::Set() const { return SymbolSetFor(SetKind, -1); }

// Runs once, from the constructor, after the signals are connected. The list is filled before the
// grid because FillSymbolList passes the set through FitGameViews before FillGrid reads the view
// entries.
void TJUXAltSyms::FormCreate() {
  PendingAction = 0;
  ui->pnl_Input->hide();
  setWindowTitle(QStringLiteral("Unit Sym Game Views"));
  symbol_data* set = Set();
  // Starts at the last level: a set with 3 levels gives 2, while no set or no levels gives 0.
  GridLevel = set ? std::max(0, set->LevelCount - 1) : 0;
  ui->DrawGrid->verticalHeader()->setDefaultSectionSize(60);
  ui->DrawGrid->setIconSize(QSize(60, 60));
  FillSymbolList();
  FillGrid();
  ChosenSymbol = SelectedSymbol = SelectedView = -1;
  ui->lbl_MainHdr->setText(QStringLiteral("View:-"));
  for (QWidget* w : {static_cast<QWidget*>(ui->btn_NameView), static_cast<QWidget*>(ui->btn_XView),
                     static_cast<QWidget*>(ui->btn_SetViewSym), static_cast<QWidget*>(ui->btn_XViewSym)})
    w->setEnabled(false);
  if (ui->SymLst->count() > 0) {
    // The row is set with the handler muted and SymLstClick is then called directly, so the first
    // symbol is loaded once whether or not the current row changed.
    filling_ = true;
    ui->SymLst->setCurrentRow(0);
    filling_ = false;
    SymLstClick();
  }
}

void TJUXAltSyms::FillSymbolList() {
  filling_ = true;
  ui->SymLst->clear();
  if (symbol_data* set = Set()) {
    FitGameViews(*set);
    for (const int s : set->DisplayOrder) {
      // Numbers outside Symbols are dropped here, which lets FindEditChange index Symbols with a
      // row's stored number unchecked.
      if (s < 0 || s >= int(set->Symbols.size())) continue;
      auto* item = new QListWidgetItem(QString::number(s) + QStringLiteral(") ") + set->Symbols[s].Name, ui->SymLst);
      // Rows follow the display order, so the row number is not the symbol number and has to be
      // stored separately.
      item->setData(Qt::UserRole, s);
    }
  }
  filling_ = false;
}

// Rebuilds the whole table from the set; setItem deletes the cell it replaces. Two fixed columns
// come before the views, so 3 views give 5 columns and view 2 sits in column 4. Without a set both
// counts are 0 and just the two fixed headings remain.
void TJUXAltSyms::FillGrid() {
  const symbol_data* set = Set();
  const int K = set ? int(set->ViewNames.size()) : 0;
  const int N = set ? int(set->Symbols.size()) : 0;
  ui->DrawGrid->setColumnCount(K + 2);
  QStringList headers{QStringLiteral("Name"), QStringLiteral("Symbol")};
  for (int v = 0; v < K; ++v) headers << set->ViewNames[v];
  ui->DrawGrid->setHorizontalHeaderLabels(headers);
  ui->DrawGrid->setRowCount(N);
  const auto picture = [this](int symbol) {
    QImage image;
    CopySymbolBitmap(SetKind, -1, symbol, GridLevel, image);
    return QPixmap::fromImage(StretchNearest(image, 60, 60));
  };
  for (int r = 0; r < N; ++r) {
    ui->DrawGrid->setItem(r, 0, new QTableWidgetItem(set->Symbols[r].Name));
    auto* own = new QTableWidgetItem();
    own->setData(Qt::DecorationRole, picture(r));
    ui->DrawGrid->setItem(r, 1, own);
    for (int v = 0; v < K; ++v) {
      auto* cell = new QTableWidgetItem();
      const int alternate = GameViewAlternate(*set, r, v);
      // A negative alternate means that none is set, and the cell stays blank.
      if (alternate >= 0) {
        cell->setData(Qt::DecorationRole, picture(alternate));
        cell->setData(Qt::UserRole, alternate);
      }
      ui->DrawGrid->setItem(r, 2 + v, cell);
    }
  }
}

// Writes the tick into the entry selected so far, and does nothing when no view is selected. Run
// after SelectedSymbol or SelectedView has changed, it would put the tick on the wrong entry.
void TJUXAltSyms::StoreCanRotate() {
  symbol_data* set = Set();
  if (!set || SelectedSymbol < 0 || SelectedSymbol >= int(set->Symbols.size()) || SelectedView < 0) return;
  DynamicArray<GameViewSyms_struct>& views = set->Symbols[SelectedSymbol].GameViews;
  if (SelectedView < int(views.size())) views[SelectedView].CanRotate = ui->CheckBox1->isChecked() ? 1 : 0;
}

void TJUXAltSyms::DrawGridSelectCell(int row, int column) {
  symbol_data* set = Set();
  if (!set || row < 0 || row >= int(set->Symbols.size())) return;
  StoreCanRotate();
  SelectedSymbol = row;
  // Columns 0 and 1 give -2 and -1, both meaning no view; column 4 gives view 2.
  SelectedView = column - 2;
  if (SelectedView >= int(set->ViewNames.size())) SelectedView = -1;
  ui->Label1->setText(QStringLiteral("Sym: ") + set->Symbols[row].Name);
  ui->CheckBox1->setEnabled(true);
  ui->CheckBox1->setChecked(false);
  ui->btn_AddView->setEnabled(true);
  if (SelectedView < 0) {
    for (QWidget* w : {static_cast<QWidget*>(ui->btn_NameView), static_cast<QWidget*>(ui->btn_XView),
                       static_cast<QWidget*>(ui->btn_SetViewSym), static_cast<QWidget*>(ui->btn_XViewSym)})
      w->setEnabled(false);
    ui->lbl_MainHdr->setText(QStringLiteral("View:-"));
    return;
  }
  // Indexed without a size check: the symbol must already have an entry for each named view.
  const GameViewSyms_struct& entry = set->Symbols[row].GameViews[SelectedView];
  ui->CheckBox1->setChecked(entry.CanRotate != 0);
  ui->btn_NameView->setEnabled(true);
  ui->btn_XView->setEnabled(true);
  ui->btn_SetViewSym->setEnabled(true);
  ui->btn_XViewSym->setEnabled(entry.AltSymbol >= 0);
  ui->lbl_MainHdr->setText(set->ViewNames[SelectedView]);
}

// Takes the current row as the replacement and previews it at the set's last level, whatever level
// the grid shows. The set button needs both halves, so it is enabled here only if a view cell is
// selected in the grid as well.
void TJUXAltSyms::SymLstClick() {
  const QListWidgetItem* item = ui->SymLst->currentItem();
  const symbol_data* set = Set();
  if (!item || !set) return;
  ChosenSymbol = item->data(Qt::UserRole).toInt();
  QImage picture;
  CopySymbolBitmap(SetKind, -1, ChosenSymbol, set->LevelCount - 1, picture);
  ui->Image1->setPicture(StretchNearest(picture, 120, 120));
  ui->btn_SetViewSym->setEnabled(SelectedSymbol >= 0 && SelectedView >= 0);
}

void TJUXAltSyms::btn_SetViewSymClick() {
  symbol_data* set = Set();
  if (!set || SelectedSymbol < 0 || SelectedView < 0 || SelectedView >= int(set->ViewNames.size()) ||
      ChosenSymbol < 0)
    return;
  set->Symbols[SelectedSymbol].GameViews[SelectedView].AltSymbol = ChosenSymbol;
  // One press records the replacement and the current rotate tick together.
  StoreCanRotate();
  ui->btn_XViewSym->setEnabled(true);
  FillGrid();
}

void TJUXAltSyms::btn_XViewSymClick() {
  symbol_data* set = Set();
  if (!set || SelectedSymbol < 0 || SelectedView < 0 || SelectedView >= int(set->ViewNames.size())) return;
  // -1 marks no alternate; the entry itself and its CanRotate value stay.
  set->Symbols[SelectedSymbol].GameViews[SelectedView].AltSymbol = -1;
  FillGrid();
  ui->btn_XViewSym->setEnabled(false);
}

void TJUXAltSyms::btn_AddViewClick() {
  StoreCanRotate();
  OpenInputPanel(1);
}

void TJUXAltSyms::btn_NameViewClick() {
  if (SelectedView >= 0) OpenInputPanel(2);
}

void TJUXAltSyms::btn_XViewClick() {
  if (SelectedView >= 0) OpenInputPanel(3);
}

// Swaps the main panel for the input panel. The same edit box takes the name for adding and
// renaming and shows it read-only for removing. Only adding can get here without a selected view,
// since the other two buttons check SelectedView first.
void TJUXAltSyms::OpenInputPanel(int action) {
  const symbol_data* set = Set();
  if (!set) return;
  PendingAction = action;
  const QString viewName =
      SelectedView >= 0 && SelectedView < int(set->ViewNames.size()) ? set->ViewNames[SelectedView] : QString();
  switch (action) {
    case 1:
      ui->lbl_InputMode->setText(QStringLiteral("Add New View"));
      ui->edit_ViewName->setText(QStringLiteral("New View"));
      ui->lbl_Input->setText(QStringLiteral("Enter a name for the alternate symbol view:"));
      break;
    case 2:
      ui->lbl_InputMode->setText(QStringLiteral("Rename View"));
      ui->edit_ViewName->setText(viewName);
      ui->lbl_Input->setText(QStringLiteral("Enter a new name for the alternate symbol view:"));
      break;
    default:
      ui->lbl_InputMode->setText(QStringLiteral("Remove View"));
      ui->edit_ViewName->setText(viewName);
      ui->lbl_Input->setText(QStringLiteral("Delete alternate symbol view?"));
      break;
  }
  ui->edit_ViewName->setReadOnly(action == 3);
  ui->pnl_Main->hide();
  ui->pnl_Input->show();
}

void TJUXAltSyms::CloseInputPanel() {
  ui->pnl_Input->hide();
  ui->pnl_Main->show();
}

void TJUXAltSyms::btn_NewCancelClick() {
  PendingAction = 0;
  CloseInputPanel();
}

// An empty name leaves the panel open with PendingAction still set, so the user can type a name
// and accept again.
void TJUXAltSyms::btn_NewAcceptClick() {
  symbol_data* set = Set();
  const QString name = ui->edit_ViewName->text();
  if (!set || name.isEmpty()) return;
  switch (PendingAction) {
    case 1:
      AddGameView(*set, name);
      FillGrid();
      break;
    case 2:
      RenameGameView(*set, SelectedView, name);
      ui->lbl_MainHdr->setText(QStringLiteral("View: ") + name);
      FillGrid();
      break;
    case 3:
      RemoveGameView(*set, SelectedView);
      // The old index no longer stands for the removed view, so the selection is dropped;
      // StoreCanRotate then does nothing until another view cell is clicked.
      SelectedView = -1;
      ui->lbl_MainHdr->setText(QStringLiteral("View:-"));
      FillGrid();
      break;
    default:
      break;
  }
  PendingAction = 0;
  CloseInputPanel();
}

void TJUXAltSyms::CheckBox4Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  SortSymbolOrder(ui->CheckBox4->isChecked() ? 1 : 0, SetKind);
  FillSymbolList();
  QApplication::restoreOverrideCursor();
}

// Finds the first row, in display order, whose name begins with the text, ignoring case. Empty
// text goes to row 0, and text that matches nothing leaves the selection alone.
void TJUXAltSyms::FindEditChange() {
  const QString text = ui->FindEdit->text();
  const symbol_data* set = Set();
  if (!set || ui->SymLst->count() == 0) return;
  int row = text.isEmpty() ? 0 : -1;
  for (int i = 0; i < ui->SymLst->count() && row < 0; ++i) {
    const int s = ui->SymLst->item(i)->data(Qt::UserRole).toInt();
    if (set->Symbols[s].Name.startsWith(text, Qt::CaseInsensitive)) row = i;
  }
  if (row < 0) return;
  ui->SymLst->setCurrentRow(row);
  // Called directly as well, since the signal stays silent when the row found is already current.
  SymLstClick();
}

// Levels run from 0 to LevelCount - 1, so with 4 levels the grid stops at 3.
void TJUXAltSyms::QZmPClick() {
  const symbol_data* set = Set();
  if (set && GridLevel < set->LevelCount - 1) {
    ++GridLevel;
    FillGrid();
  }
}

void TJUXAltSyms::QZmMClick() {
  if (GridLevel > 0) {
    --GridLevel;
    FillGrid();
  }
}

void TJUXAltSyms::Button1Click() {
  StoreCanRotate();
  done(QDialog::Accepted);
}

// Escape and the window's close button also end up here through QDialog::reject, so
// SaveAltSymbolList runs for them as it does for Button1.
void TJUXAltSyms::done(int result) {
  SaveAltSymbolList();
  QDialog::done(result);
}
