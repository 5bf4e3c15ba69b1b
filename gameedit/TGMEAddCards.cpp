/*
 * Shows the symbols of one symbol set in a grid with a count for each, and makes the deck match
 * those counts on request. ShowDeckComposition has to run first: it fixes the deck and picks the
 * set, after which ShowSet loads Wanted from the deck and FillGrid draws the rows from it. Edits
 * touch only Wanted until btnUpdateDeckClick passes it to SetDeckComposition. The filling flag
 * silences the handlers while code, not the user, sets the controls.
 */
#include "TGMEAddCards.h"

#include "Cards.h"
#include "DialogSeam.h"
#include "GameRecords.h"
#include "MapUtilities.h"
#include "Paths.h"
#include "PiecePictures.h"
#include "ReplayPlayback.h"
#include "ReplayRecording.h"
#include "SymbolSetModel.h"
#include "SymbolSetOpening.h"
#include "ui_TGMEAddCards.h"

#include <QHeaderView>
#include <QPainter>
#include <algorithm>
#include <cstdint>

namespace {
constexpr int PictureLevel = 2;
// FillCombo accepts only sets of this kind and btnAddCardSetClick asks for the same kind, so the
// two must stay in step.
constexpr int CardSetKind = 3;

// The picture of the symbol fitted to the column: stretched to (width - 4) x (H - 4) inside a
// black frame 2 pixels wide at the left and top, H the picture's height at the column's width.
QPixmap CellPicture(int set, int symbol, int width) {
  QImage picture;
  CopySymbolBitmap(2, set, symbol, PictureLevel, picture);
  // A width of 4 or less leaves no room inside the frame. The null pixmap returned makes FillGrid
  // leave the cell without a picture.
  if (picture.isNull() || picture.width() <= 0 || width <= 4) return {};
  // Rounds the height up: a 63 x 88 picture in a column 100 wide gives (8800 + 62) / 63 = 140.
  const int h = (picture.height() * width + picture.width() - 1) / picture.width();
  if (h <= 4) return {};
  QImage cell(width, h, QImage::Format_RGB32);
  cell.fill(Qt::black);
  QPainter painter(&cell);
  painter.drawImage(QRect(2, 2, width - 4, h - 4), picture);
  painter.end();
  return QPixmap::fromImage(cell);
}
}  // namespace

TGMEAddCards::TGMEAddCards(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TGMEAddCards>()) {
  ui->setupUi(this);
  ui->DrawGrid->verticalHeader()->hide();
  // Rebuilding the grid can move its current cell, which must not count as a choice by the user.
  connect(ui->DrawGrid, &QTableWidget::currentCellChanged, this, [this](int row) {
    if (!filling) DrawGridSelectCell(row);
  });
  connect(ui->udQty, &QSpinBox::valueChanged, this, [this] {
    if (!filling) udQtyChange();
  });
  connect(ui->btnAddCrds, &QPushButton::clicked, this, [this] { btnAddCrdsClick(); });
  connect(ui->TrackBar1, &QSlider::valueChanged, this, [this] {
    if (!filling) TrackBar1Change();
  });
  connect(ui->cmboSet, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling) cmboSetChange();
  });
  connect(ui->btnAddCardSet, &QPushButton::clicked, this, [this] { btnAddCardSetClick(); });
  connect(ui->btnUpdateDeck, &QPushButton::clicked, this, [this] { btnUpdateDeckClick(); });
  connect(ui->btnDone, &QPushButton::clicked, this, [this] { btnDoneClick(); });
}

TGMEAddCards::~TGMEAddCards() = default;

bool TGMEAddCards::ShowDeckComposition(int deck) {
  if (UnitSymbolSets.empty() || deck < 0 || deck >= int(GameVals.forcePools.size())) return false;
  Deck = deck;
  ui->btnAddCardSet->setEnabled(GameVals.turn < 1);
  setWindowTitle(QStringLiteral("Deck Composition: ") + GameVals.forcePools[size_t(deck)].name);
  ZoomPercent = 50;
  // Without the flag the slider would call FillGrid before a set has been chosen.
  filling = true;
  ui->TrackBar1->setValue(ZoomPercent);
  filling = false;
  FillCombo();
  // The first set the deck holds cards of, else the last set.
  int shown = int(UnitSymbolSets.size()) - 1;
  DynamicArray<int> counts;
  // Looks through loaded sets of whatever kind, whereas the combo offers only card sets, so the
  // set found may have no combo entry.
  for (int set = 0; set < int(UnitSymbolSets.size()); ++set)
    if (CountCardsBySymbol(deck, set, counts) > 0) {
      shown = set;
      break;
    }
  // The combo names the set on show when it offers it.
  const int entry = FindIntInArray(shown, ComboSets);
  if (entry >= 0) {
    filling = true;
    ui->cmboSet->setCurrentIndex(entry);
    filling = false;
  }
  ShowSet(shown);
  return true;
}

// ComboSets grows in step with the combo, so an entry's number is its index there: sets of kinds
// 1, 3, 3 give {1, 2}. The first entry is selected silently; the caller still has to call ShowSet.
void TGMEAddCards::FillCombo() {
  filling = true;
  ui->cmboSet->clear();
  ComboSets.clear();
  for (int set = 0; set < int(UnitSymbolSets.size()); ++set) {
    if (UnitSymbolSets[size_t(set)].UnitSetKind != CardSetKind) continue;
    ComboSets.push_back(set);
    ui->cmboSet->addItem(ExtractFileName(UnitSymbolSets[size_t(set)].Path));
  }
  if (!ComboSets.empty()) ui->cmboSet->setCurrentIndex(0);
  filling = false;
}

// Counts are read afresh from the deck, so those typed for the set shown before are dropped unless
// the deck was updated. Wanted must be loaded before FillGrid reads it.
void TGMEAddCards::ShowSet(int set) {
  SetShown = set;
  filling = true;
  ui->udGlb->setValue(1);
  filling = false;
  CountCardsBySymbol(Deck, set, Wanted);
  SelectedSymbol = -1;
  ui->lblNam->setText(QStringLiteral("Selected Card:-"));
  FillGrid();
}

int TGMEAddCards::SymbolOfRow(int row) const {
  return row >= 0 && row < int(rowSymbols.size()) ? rowSymbols[size_t(row)] : -1;
}

void TGMEAddCards::FillGrid() {
  filling = true;
  rowSymbols.clear();
  if (SetShown >= 0 && SetShown < int(UnitSymbolSets.size())) {
    const symbol_data& set = UnitSymbolSets[size_t(SetShown)];
    const int n = int(set.Symbols.size());
    // Invalid and repeated entries are skipped, and the order is used only if it names every
    // symbol. With 4 symbols, {2, 0, 2, 1} yields {2, 0, 1}; 3 is not 4, so the rows fall back to
    // 0, 1, 2, 3.
    for (int symbol : set.DisplayOrder)
      if (symbol >= 0 && symbol < n && FindIntInArray(symbol, rowSymbols) < 0) rowSymbols.push_back(symbol);
    // A set without a display order shows its symbols in set order.
    if (int(rowSymbols.size()) != n) {
      rowSymbols.clear();
      for (int s = 0; s < n; ++s) rowSymbols.push_back(s);
    }
  }
  QTableWidget* grid = ui->DrawGrid;
  grid->clearContents();
  grid->setRowCount(int(rowSymbols.size()));
  const int width = grid->columnWidth(1);
  for (int row = 0; row < int(rowSymbols.size()); ++row) {
    const int s = rowSymbols[size_t(row)];
    grid->setItem(row, 0, new QTableWidgetItem(UnitSymbolSets[size_t(SetShown)].Symbols[size_t(s)].Name));
    const QPixmap picture = CellPicture(SetShown, s, width);
    auto* image = new QTableWidgetItem;
    if (!picture.isNull()) image->setData(Qt::DecorationRole, picture);
    grid->setItem(row, 1, image);
    // Symbol 0 is the card back and has no count to show. A symbol beyond the end of Wanted counts
    // as 0.
    const QString qty = s == 0 ? QStringLiteral("X")
                               : QString::number(s < int(Wanted.size()) ? Wanted[size_t(s)] : 0);
    grid->setItem(row, 2, new QTableWidgetItem(qty));
    // Zoom changes only the row height here, not the pixmap: 140 pixels at 50 percent give a row
    // of 70.
    const int height = picture.isNull() ? 0 : picture.height() * ZoomPercent / 100;
    grid->setRowHeight(row, std::max(height, 1));
  }
  filling = false;
}

void TGMEAddCards::DrawGridSelectCell(int row) {
  const int s = SymbolOfRow(row);
  if (s < 0) return;
  SelectedSymbol = s;
  ui->lblNam->setText(UnitSymbolSets[size_t(SetShown)].Symbols[size_t(s)].Name);
  // Otherwise udQtyChange would take the loaded count for an edit.
  filling = true;
  ui->udQty->setValue(s < int(Wanted.size()) ? Wanted[size_t(s)] : 0);
  filling = false;
}

// Updates the one quantity cell instead of rebuilding the grid with all its pictures. The cell of
// symbol 0 keeps its X.
void TGMEAddCards::udQtyChange() {
  if (SelectedSymbol < 0 || SelectedSymbol >= int(Wanted.size())) return;
  Wanted[size_t(SelectedSymbol)] = ui->udQty->value();
  const int row = FindIntInArray(SelectedSymbol, rowSymbols);
  if (row >= 0 && SelectedSymbol != 0 && ui->DrawGrid->item(row, 2))
    ui->DrawGrid->item(row, 2)->setText(QString::number(Wanted[size_t(SelectedSymbol)]));
}

// Overwrites counts set one by one: with 3 chosen and five symbols, Wanted becomes {1, 3, 3, 3,
// 3}.
void TGMEAddCards::btnAddCrdsClick() {
  const int all = ui->udGlb->value();
  for (int& count : Wanted) count = all;
  if (!Wanted.empty()) Wanted[0] = 1;  // the back's entry, never used
  FillGrid();
}

void TGMEAddCards::TrackBar1Change() {
  ZoomPercent = ui->TrackBar1->value();
  FillGrid();
}

void TGMEAddCards::cmboSetChange() {
  const int entry = ui->cmboSet->currentIndex();
  if (entry < 0 || entry >= int(ComboSets.size())) return;
  ShowSet(ComboSets[size_t(entry)]);
}

void TGMEAddCards::btnAddCardSetClick() {
  if (ChooseAndAddUnitSet(CardSetKind) <= 0) return;
  FillCombo();
  if (ComboSets.empty()) return;
  // ShowSet is called directly because FillCombo may already have selected this entry, as with a
  // single set, and then no change signal would come.
  filling = true;
  ui->cmboSet->setCurrentIndex(int(ComboSets.size()) - 1);
  filling = false;
  ShowSet(ComboSets.back());
}

void TGMEAddCards::btnUpdateDeckClick() {
  // The cards wanted join the unit list (freed slots aside): a replay of the entry makes no more.
  int64_t wanted = 0;
  // Skips the back and takes negative counts as 0. The sum is 64 bits wide so that many large
  // counts cannot overflow it.
  for (size_t symbol = 1; symbol < Wanted.size(); ++symbol) wanted += std::max(0, Wanted[symbol]);
  if (int64_t(Units.size()) + wanted > MaxReplayUnits) {
    Dialogs().systemBox(QStringLiteral("Error"),
                        QStringLiteral("A deck may bring the game's pieces and cards to at most %1 in "
                                       "all: the %2 cards wanted cannot be made. Lower the counts "
                                       "and update the deck again.")
                            .arg(MaxReplayUnits)
                            .arg(wanted));
    // The form stays open with the counts intact, so they can be lowered.
    return;
  }
  const int cards = SetDeckComposition(Deck, SetShown, Wanted);
  // An emptied deck is a change too: the replay must empty it as well.
  if (cards >= 0) RecordContainerEdited(Deck, {0, 0, 0, 1}, SetShown, Wanted);
  // The card groups form takes Accepted as a change to the game.
  done(QDialog::Accepted);
}

// Wanted is simply discarded; the deck was not touched.
void TGMEAddCards::btnDoneClick() { done(QDialog::Rejected); }
