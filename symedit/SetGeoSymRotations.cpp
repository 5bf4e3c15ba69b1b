/*
 * Edits the table that links a terrain symbol to its flipped, mirrored and flipped-and-mirrored
 * twins. The grid has one row per symbol and supplies SelectedSymbol and SelectedKind; the list
 * supplies ChosenSymbol, and the buttons use these to link, unlink or generate a twin. Changes are
 * followed by FillGrid, which reads the links back through RotationTwin. Generated symbols also go
 * to the terrain set file when its path is known, while the twin table is saved on closing and
 * during a batch run. A kind is 1 for flip, 2 for mirror and 3 for both.
 */
#include "SetGeoSymRotations.h"

#include "DialogSeam.h"
#include "MapGlobals.h"
#include "MapViewState.h"
#include "PictureBox.h"
#include "PiecePictures.h"
#include "RotationTwinFile.h"
#include "RotationTwins.h"
#include "SheetPixels.h"
#include "SymbolOrder.h"
#include "SymbolSetFile.h"
#include "SymbolSetModel.h"
#include "ui_TSetGeoSymRotations.h"

#include <QApplication>
#include <QPixmap>
#include <algorithm>

namespace {
const symbol_data* Terrain() { return SymbolSetFor(1, 0); }
// Gives 0 when no terrain set is loaded, so the grid gets no rows and the row checks turn
// everything away.
int SymbolTotal() { return Terrain() ? int(Terrain()->Symbols.size()) : 0; }

QPixmap SymbolPicture(int symbol, int level) {
  QImage picture;
  CopySymbolBitmap(1, -1, symbol, level, picture);
  return QPixmap::fromImage(picture);
}
}  // namespace

TSetGeoSymRotations::TSetGeoSymRotations(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TSetGeoSymRotations>()) {
  ui->setupUi(this);
  ui->Image1->setStretch(false);
  connect(ui->DrawGrid, &QTableWidget::cellClicked, this,
          [this](int row, int column) { DrawGridSelectCell(row, column); });
  // A double click selects the cell and then creates its twin. In the Symbol and Normal columns it
  // only selects, because Button3Click rejects kinds below 1.
  connect(ui->DrawGrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
    DrawGridSelectCell(row, column);
    if (SelectedSymbol >= 0) Button3Click();
  });
  connect(ui->SymLst, &QListWidget::currentRowChanged, this, [this] {
    if (!filling_) SymLstClick();
  });
  connect(ui->Button1, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(ui->Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(ui->Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(ui->Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  connect(ui->Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  connect(ui->DoAllChecked, &QPushButton::clicked, this, [this] { DoAllCheckedClick(); });
  connect(ui->CheckBox4, &QCheckBox::clicked, this, [this] { CheckBox4Click(); });
  connect(ui->FindEdit, &QLineEdit::textChanged, this, [this] { FindEditChange(); });
  connect(ui->QZmP, &QPushButton::clicked, this, [this] { QZmPClick(); });
  connect(ui->QZmM, &QPushButton::clicked, this, [this] { QZmMClick(); });
  // Comes last because it fills the widgets and calls handlers that need the finished form.
  FormCreate();
}

TSetGeoSymRotations::~TSetGeoSymRotations() = default;

void TSetGeoSymRotations::FormCreate() {
  const symbol_data* set = Terrain();
  // Starts at the map's zoom level, limited to the levels the terrain set has. The inner max keeps
  // the clamp's bounds in order for a set with no levels.
  GridLevel = set ? std::clamp(int(ZoomLevel), 0, std::max(0, set->LevelCount - 1)) : 0;
  FitRotationTwinTable();
  ui->DrawGrid->setColumnCount(5);
  ui->DrawGrid->setHorizontalHeaderLabels({QStringLiteral("Symbol"), QStringLiteral("Normal"),
                                           QStringLiteral("Flip"), QStringLiteral("Mirror"),
                                           QStringLiteral("Both")});
  SetGridLevel(GridLevel);
  FillSymbolList();
  ChosenSymbol = SelectedSymbol = SelectedKind = -1;
  if (ui->SymLst->count() > 0) {
    // Changing the row would already call SymLstClick through the signal; the flag leaves that to
    // the direct call below, which runs even if the row did not change.
    filling_ = true;
    ui->SymLst->setCurrentRow(0);
    filling_ = false;
    SymLstClick();
  }
}

// Sizes rows and icons from the level's cell width and redraws the pictures for that level. A
// width of 40 gives rows of 60 and icons of 40 by 40; a width of 10 would give 15, which is raised
// to 20.
void TSetGeoSymRotations::SetGridLevel(int level) {
  GridLevel = level;
  int width = 0, height = 0;
  if (const symbol_data* set = Terrain(); set && level < int(set->CellSizes.size())) width = set->CellSizes[level];
  height = width + width / 2;
  ui->DrawGrid->verticalHeader()->setDefaultSectionSize(std::max(20, height));
  ui->DrawGrid->setIconSize(QSize(std::max(1, width), std::max(1, width)));
  FillGrid();
}

// Rebuilds all rows from the set and the twin table. The kind sits one column to the right of its
// number, so flip (1) is column 2 and both (3) is column 4; DrawGridSelectCell reverses this.
// setItem hands the item to the table, which deletes the one it replaces.
void TSetGeoSymRotations::FillGrid() {
  const int N = SymbolTotal();
  ui->DrawGrid->setRowCount(N);
  for (int r = 0; r < N; ++r) {
    auto* name = new QTableWidgetItem(Terrain()->Symbols[r].Name);
    ui->DrawGrid->setItem(r, 0, name);
    auto* normal = new QTableWidgetItem();
    normal->setData(Qt::DecorationRole, SymbolPicture(r, GridLevel));
    ui->DrawGrid->setItem(r, 1, normal);
    for (int kind = 1; kind <= 3; ++kind) {
      auto* cell = new QTableWidgetItem();
      const int twin = RotationTwin(r, kind);
      if (twin >= 0) {
        cell->setData(Qt::DecorationRole, SymbolPicture(twin, GridLevel));
        cell->setData(Qt::UserRole, twin);
      }
      ui->DrawGrid->setItem(r, 1 + kind, cell);
    }
  }
}

// Lists the symbols in display order, all unchecked, so a caller that wants to keep the check
// marks must save them first, as CheckBox4Click does.
void TSetGeoSymRotations::FillSymbolList() {
  filling_ = true;
  ui->SymLst->clear();
  if (const symbol_data* set = Terrain())
    for (const int s : set->DisplayOrder) {
      if (s < 0 || s >= int(set->Symbols.size())) continue;
      auto* item = new QListWidgetItem(QString::number(s) + QStringLiteral(") ") + set->Symbols[s].Name, ui->SymLst);
      // The symbol number is kept with the item because, once the order is sorted by name, the row
      // no longer tells which symbol it is.
      item->setData(Qt::UserRole, s);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
    }
  filling_ = false;
}

void TSetGeoSymRotations::DrawGridSelectCell(int row, int column) {
  if (row < 0 || row >= SymbolTotal()) return;
  SelectedSymbol = row;
  // Column 0 gives -1 and column 1 gives 0, neither of which is a twin kind; columns 2 to 4 give 1
  // to 3.
  SelectedKind = column - 1;
  QString text = Terrain()->Symbols[row].Name;
  static const char* const kindText[] = {"", " Flip >", " Mirrors >", " Flip and Mirror"};
  static const char* const setAs[] = {"Set As", "Set As Flip", "Set As Mirror", "Set As Both"};
  if (SelectedKind >= 1 && SelectedKind <= 3) {
    text += QLatin1String(kindText[SelectedKind]);
    const int twin = RotationTwin(row, SelectedKind);
    if (twin > 0) text += Terrain()->Symbols[twin].Name;
    ui->Button2->setText(QLatin1String(setAs[SelectedKind]));
  }
  ui->Label1->setText(QStringLiteral("Selected: ") + text);
  ui->Button3->setText(QStringLiteral("Create ") + text);
  ui->Button3->setEnabled(true);
  // Linking needs a twin cell from the grid and a symbol from the list. They can be picked in
  // either order, so SymLstClick makes the matching check from its side.
  ui->Button2->setEnabled(ChosenSymbol >= 0 && SelectedKind >= 1);
  ui->Button4->setEnabled(SelectedKind >= 1 && SelectedKind <= 3 && RotationTwin(row, SelectedKind) >= 0);
}

void TSetGeoSymRotations::SymLstClick() {
  const QListWidgetItem* item = ui->SymLst->currentItem();
  if (!item) return;
  ChosenSymbol = item->data(Qt::UserRole).toInt();
  ShowChosenSymbol();
  ui->Button2->setEnabled(SelectedSymbol >= 0 && SelectedKind >= 1);
}

void TSetGeoSymRotations::ShowChosenSymbol() {
  if (ChosenSymbol < 0 || !Terrain()) return;
  QImage picture;
  // The preview uses the set's last level whatever level the grid shows, enlarged to a fixed 120
  // by 120.
  CopySymbolBitmap(1, -1, ChosenSymbol, Terrain()->LevelCount - 1, picture);
  ui->Image1->setPicture(StretchNearest(picture, 120, 120));
}

// Links the list's symbol as the twin of the selected cell, replacing an earlier link. No file is
// written here; done saves the table.
void TSetGeoSymRotations::Button2Click() {
  if (SelectedSymbol < 0 || SelectedKind < 1 || SelectedKind > 3 || ChosenSymbol < 0) return;
  SetRotationTwin(SelectedSymbol, SelectedKind, ChosenSymbol);
  ui->Button4->setEnabled(true);
  FillGrid();
}

void TSetGeoSymRotations::Button4Click() {
  if (SelectedSymbol < 0 || SelectedKind < 1 || SelectedKind > 3) return;
  // -1 stands for no twin: FillGrid then leaves the cell without a picture.
  SetRotationTwin(SelectedSymbol, SelectedKind, -1);
  FillGrid();
  ui->Button4->setEnabled(false);
}

// Generates the twin for the selected cell. A negative result means that nothing was created, and
// then neither the set file nor the lists are touched.
void TSetGeoSymRotations::Button3Click() {
  if (SelectedSymbol < 0 || SelectedKind < 1 || SelectedKind > 3) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const int copy = CreateRotationTwin(SelectedSymbol, SelectedKind);
  if (copy >= 0) {
    if (!MapSymbolSetFile.isEmpty()) WriteSymbolSetFile(MapSymbolSetFile, 1, -1, true);
    // The new symbol has to appear both in the list and as a grid row, so both are rebuilt.
    FillSymbolList();
    FillGrid();
    ui->Button4->setEnabled(true);
  }
  QApplication::restoreOverrideCursor();
}

// Creates all three twins for each checked symbol and stops at the first failure. The checked
// numbers are collected up front, so the loop does not depend on the list widget while events are
// processed.
void TSetGeoSymRotations::DoAllCheckedClick() {
  DynamicArray<int> checked;
  for (int i = 0; i < ui->SymLst->count(); ++i)
    if (ui->SymLst->item(i)->checkState() == Qt::Checked) checked.push_back(ui->SymLst->item(i)->data(Qt::UserRole).toInt());
  const int M = int(checked.size());
  int done = 0;
  bool failed = false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  for (const int s : checked) {
    static const char* const piece[] = {"", " Flip", " Mirror", " Both"};
    for (int kind = 1; kind <= 3 && !failed; ++kind) {
      ui->Label1->setText(QStringLiteral(" ") + QString::number(done + 1) + QStringLiteral(" of ") +
                          QString::number(M) + QStringLiteral(" ") + Terrain()->Symbols[s].Name +
                          QLatin1String(piece[kind]));
      // The loop holds up the event loop, so the label is painted directly to show progress for
      // each kind.
      ui->Label1->repaint();
      if (CreateRotationTwin(s, kind) < 0) {
        Dialogs().showMessage(QStringLiteral("Error creating Alt Symbol"));
        failed = true;
      }
    }
    if (failed) break;
    // Counts only symbols with all three twins made. With four checked and a failure in the third,
    // done ends at 2, and the set file is written once after the loop.
    ++done;
    SaveAltSymbolList();
    QCoreApplication::processEvents();
  }
  if (done > 0 && !MapSymbolSetFile.isEmpty()) WriteSymbolSetFile(MapSymbolSetFile, 1, -1, true);
  FillSymbolList();
  FillGrid();
  QApplication::restoreOverrideCursor();
}

// Switches between the two sort modes without losing the check marks. They are remembered by
// symbol number, since rows move: symbol 7 stays checked even if it goes from row 7 to row 2.
void TSetGeoSymRotations::CheckBox4Click() {
  DynamicArray<int> checked;
  for (int i = 0; i < ui->SymLst->count(); ++i)
    if (ui->SymLst->item(i)->checkState() == Qt::Checked) checked.push_back(ui->SymLst->item(i)->data(Qt::UserRole).toInt());
  SortSymbolOrder(ui->CheckBox4->isChecked() ? 1 : 0, 1);
  FillSymbolList();
  for (int i = 0; i < ui->SymLst->count(); ++i)
    if (std::find(checked.begin(), checked.end(), ui->SymLst->item(i)->data(Qt::UserRole).toInt()) != checked.end())
      ui->SymLst->item(i)->setCheckState(Qt::Checked);
}

// Finds the row by the stored symbol number and makes it the chosen one. A symbol that is not
// listed changes nothing.
void TSetGeoSymRotations::SelectListSymbol(int symbol) {
  for (int i = 0; i < ui->SymLst->count(); ++i)
    if (ui->SymLst->item(i)->data(Qt::UserRole).toInt() == symbol) {
      ui->SymLst->setCurrentRow(i);
      SymLstClick();
      return;
    }
}

void TSetGeoSymRotations::FindEditChange() {
  const QString text = ui->FindEdit->text();
  const symbol_data* set = Terrain();
  if (!set) return;
  // Clearing the search goes back to the first row instead of keeping the last match.
  if (text.isEmpty()) {
    if (ui->SymLst->count() > 0) {
      ui->SymLst->setCurrentRow(0);
      SymLstClick();
    }
    return;
  }
  // Searching in display order makes the match the topmost fitting row of the list.
  for (const int s : set->DisplayOrder)
    if (s >= 0 && s < int(set->Symbols.size()) && set->Symbols[s].Name.startsWith(text, Qt::CaseInsensitive)) {
      SelectListSymbol(s);
      return;
    }
}

// Jumps to the symbol that FindSymbolWithoutTwins returns for the current one and keeps the
// column: kind 2 goes back to column 3, and -1 to column 0. setCurrentCell does not send
// cellClicked, so the selection handler is called directly.
void TSetGeoSymRotations::Button5Click() {
  const int s = FindSymbolWithoutTwins(SelectedSymbol);
  if (SymbolTotal() == 0) return;
  ui->DrawGrid->setCurrentCell(s, std::max(0, SelectedKind + 1));
  DrawGridSelectCell(s, std::max(0, SelectedKind + 1));
  SelectListSymbol(s);
}

// Moves the grid one level up, stopping at the set's last level; QZmMClick moves down and stops at
// 0.
void TSetGeoSymRotations::QZmPClick() {
  const symbol_data* set = Terrain();
  if (set && GridLevel < set->LevelCount - 1) SetGridLevel(GridLevel + 1);
}

void TSetGeoSymRotations::QZmMClick() {
  if (GridLevel > 0) SetGridLevel(GridLevel - 1);
}

// Overridden here because QDialog's accept and reject, including Escape and the close button, all
// end in done.
void TSetGeoSymRotations::done(int result) {
  // The table reaches its file however the dialog closes.
  SaveAltSymbolList();
  QDialog::done(result);
}
