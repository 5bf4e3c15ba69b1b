/*
 * Lets the user choose the terrain symbol that map clicks place. The grid shows displayList_ row
 * for row, so indexing that list with a row number gives the symbol number, which goes into the
 * global CurrentMapSymbol. Clicks, keyboard moves, the search box and the sort box lead to
 * ShowCurrentSymbol, which renews the preview, label and status line. While the code itself moves
 * the grid's current cell, filling_ is set so that the change handler does not take it for a
 * user's choice.
 */
#include "TDsnPnl_PlaceSyms.h"

#include "HelpViewer.h"
#include "HexEditActions.h"
#include "MainForm.h"
#include "MainState.h"
#include "PiecePictures.h"
#include "SymbolOrder.h"
#include "SymbolSetModel.h"
#include "TerrainCombinations.h"
#include "ui_TDsnPnl_PlaceSyms.h"

#include <QPixmap>

namespace {
// Gives an empty string when there is no set or the number is out of range, so callers can pass -1
// without a test of their own.
QString TerrainSymbolName(int symbol) {
  const symbol_data* set = SymbolSetFor(1, 0);
  if (!set || symbol < 0 || symbol >= int(set->Symbols.size())) return QString();
  return set->Symbols[size_t(symbol)].Name;
}
}  // namespace

TDsnPnl_PlaceSyms::TDsnPnl_PlaceSyms(TMainForm& main)
    : ui(std::make_unique<Ui::TDsnPnl_PlaceSyms>()), main_(main) {
  ui->setupUi(this);
  connect(ui->SymGrid, &QTableWidget::currentCellChanged, this,
          [this](int row, int, int, int) {
            if (filling_ || row < 0 || row >= int(displayList_.size())) return;
            selectedRow_ = row;
            CurrentMapSymbol = displayList_[size_t(row)];
            ShowCurrentSymbol();
          });
  // Clicking the row that is already current raises no currentCellChanged, so this second handler
  // lets such a click choose its symbol again.
  connect(ui->SymGrid, &QTableWidget::cellClicked, this, [this] { SymGridClick(); });
  connect(ui->FindEdit, &QLineEdit::textChanged, this, [this] { FindEditChange(); });
  connect(ui->SymFillCB, &QCheckBox::clicked, this, [this] { SymFillCBClick(); });
  connect(ui->CheckBox5, &QCheckBox::clicked, this, [this](bool on) {
    // setChecked sends no clicked signal, so clearing one box from another's handler cannot start
    // a chain of handlers.
    ui->EraseCB->setChecked(false);
    RandomAlternate = on;
  });
  connect(ui->CvrTerCB, &QCheckBox::clicked, this, [this](bool on) {
    ui->EraseCB->setChecked(false);
    CycleVariants = on;
    CycleLastHex = -1;
    CycleLastSymbol = -1;
  });
  connect(ui->AddSyms, &QCheckBox::clicked, this, [this] { ui->EraseCB->setChecked(false); });
  connect(ui->AllowDupes, &QCheckBox::clicked, this, [this] { ui->EraseCB->setChecked(false); });
  connect(ui->CheckBox4, &QCheckBox::clicked, this, [this](bool on) { ApplySortOrder(on); });
  connect(ui->btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
}

TDsnPnl_PlaceSyms::~TDsnPnl_PlaceSyms() = default;

void TDsnPnl_PlaceSyms::SetupPanel() {
  const symbol_data* set = SymbolSetFor(1, 0);
  // With LevelCount 3 and CellSizes {16, 32, 48} the preview is 48 pixels square; with no usable
  // size it is 60.
  const int side = set && set->LevelCount > 0 && int(set->CellSizes.size()) >= set->LevelCount
                       ? set->CellSizes[size_t(set->LevelCount - 1)]
                       : 60;
  preview_ = QImage(std::max(side, 1), std::max(side, 1), QImage::Format_RGB32);
  preview_.fill(Qt::black);
  // Signals are held back because this text would otherwise run FindEditChange and search the list
  // for it.
  ui->FindEdit->blockSignals(true);
  ui->FindEdit->setText(QStringLiteral("search"));
  ui->FindEdit->blockSignals(false);
  FillSymbolGrid();
  SymGridClick();
}

void TDsnPnl_PlaceSyms::FillSymbolGrid() {
  displayList_.clear();
  if (SymbolSetFor(1, 0)) ListSymbolsInDisplayOrder(1, 1, displayList_);
  filling_ = true;
  // Read before setRowCount, since shrinking the grid can move the current cell. The row number is
  // kept, not the symbol, so callers must settle CurrentMapSymbol afterwards.
  const int keep = ui->SymGrid->currentRow();
  ui->SymGrid->setRowCount(int(displayList_.size()));
  for (int row = 0; row < int(displayList_.size()); ++row) {
    auto* item = ui->SymGrid->item(row, 0);
    if (!item) {
      item = new QTableWidgetItem();
      ui->SymGrid->setItem(row, 0, item);
    }
    item->setText(TerrainSymbolName(displayList_[size_t(row)]));
  }
  if (!displayList_.empty()) {
    const int row = keep >= 0 && keep < int(displayList_.size()) ? keep : 0;
    ui->SymGrid->setCurrentCell(row, 0);
  }
  filling_ = false;
}

void TDsnPnl_PlaceSyms::SymGridClick() {
  if (displayList_.empty()) return;
  int row = ui->SymGrid->currentRow();
  if (row < 0 || row >= int(displayList_.size())) row = 0;
  selectedRow_ = row;
  CurrentMapSymbol = displayList_[size_t(row)];
  ShowCurrentSymbol();
}

void TDsnPnl_PlaceSyms::ShowCurrentSymbol() {
  const QString name = TerrainSymbolName(CurrentMapSymbol);
  if (!preview_.isNull()) {
    CopySymbolBitmap(1, -1, CurrentMapSymbol, -1, preview_);
    ui->Image1->setPixmap(QPixmap::fromImage(preview_));
  }
  ui->SymNamPan->setText(name + QStringLiteral(" [") + QString::number(CurrentMapSymbol) +
                         QStringLiteral("]"));
  main_.SetStatusText(QStringLiteral("Click Hex to Place Terrain ") + name);
}

void TDsnPnl_PlaceSyms::SelectCurrentSymbol() {
  if (displayList_.empty()) return;
  int row = 0;
  const auto found = std::find(displayList_.begin(), displayList_.end(), CurrentMapSymbol);
  if (found != displayList_.end()) row = int(found - displayList_.begin());
  SelectSymbolRow(row);
}

void TDsnPnl_PlaceSyms::SelectSymbolRow(int row) {
  if (row < 0 || row >= int(displayList_.size())) return;
  filling_ = true;
  ui->SymGrid->setCurrentCell(row, 0);
  filling_ = false;
  selectedRow_ = row;
  CurrentMapSymbol = displayList_[size_t(row)];
  ShowCurrentSymbol();
}

// Sorting moves symbols to other rows while FillSymbolGrid keeps the row number. If the current
// symbol goes from row 2 to row 5, the refill stays on row 2 and SelectCurrentSymbol then moves to
// row 5.
void TDsnPnl_PlaceSyms::ApplySortOrder(bool byName) {
  if (!SymbolSetFor(1, 0)) return;
  SortSymbolOrder(byName ? 1 : 0, 1);
  FillSymbolGrid();
  SelectCurrentSymbol();
}

// Selects the first row whose name begins with the typed text, ignoring case. An empty text
// matches every name and so selects row 0; with no match the selection stays.
void TDsnPnl_PlaceSyms::FindEditChange() {
  const QByteArray text = ui->FindEdit->text().toLatin1();
  for (int row = 0; row < int(displayList_.size()); ++row) {
    const QByteArray name = TerrainSymbolName(displayList_[size_t(row)]).toLatin1();
    if (name.size() < text.size()) continue;
    if (name.left(text.size()).compare(text, Qt::CaseInsensitive) != 0) continue;
    if (auto* item = ui->SymGrid->item(row, 0)) ui->SymGrid->scrollToItem(item, QAbstractItemView::PositionAtTop);
    SelectSymbolRow(row);
    return;
  }
}

void TDsnPnl_PlaceSyms::SymFillCBClick() {
  ui->EraseCB->setChecked(false);
  if (ui->SymFillCB->isChecked()) {
    // Erasing cannot be ticked while fill is on; the other branch enables it again.
    ui->EraseCB->setEnabled(false);
    DesignMode = 3;
    NumberHexTerrainCombinations();
    main_.SetStatusText(QStringLiteral("Fill Terrain:  ") + TerrainSymbolName(CurrentMapSymbol));
  } else {
    ui->EraseCB->setEnabled(true);
    DesignMode = 1;
    main_.SetStatusText(QStringLiteral("Place Symbols: Click Hex to Place Terrain "));
  }
  main_.RedrawMap();
}

void TDsnPnl_PlaceSyms::ReadPlacingOptions() const {
  AddSymbolsOnTop = ui->AddSyms->isChecked();
  AllowDuplicates = ui->AllowDupes->isChecked();
}

bool TDsnPnl_PlaceSyms::EraseChecked() const { return ui->EraseCB->isChecked(); }

void TDsnPnl_PlaceSyms::btnHelpClick() {
  if (!help_) help_ = new TGenericHelpForm(window(), QStringLiteral("Design Panel Place Symbols.rtf"));
  help_->show();
  help_->raise();
}
