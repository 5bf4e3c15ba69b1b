/*
 * Previews and runs a repacking of the edited set's sheets. A change of the cells-per-row box
 * recomputes the projected sheet size without touching the set; the first button repacks the
 * loaded set and then writes it to its file. SymEdSetKind chooses the set throughout: 1 means
 * terrain, and other values mean the current unit set.
 */
#include "DefragSyms.h"

#include "SheetRepacking.h"
#include "SymbolEditorState.h"
#include "SymbolSetFile.h"
#include "SymbolSetModel.h"
#include "ui_TDefragSyms.h"

#include <QApplication>
#include <algorithm>

TDefragSyms::TDefragSyms(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TDefragSyms>()) {
  ui->setupUi(this);
  connect(ui->Z1EB, qOverload<int>(&QSpinBox::valueChanged), this, [this] {
    if (!updating_) Z1EBChange();
  });
  connect(ui->Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(ui->Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

TDefragSyms::~TDefragSyms() = default;

void TDefragSyms::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!activated_) FormActivate();
}

// The guard keeps setValue from starting a projection of its own, so the one at the end is the
// only one.
void TDefragSyms::FormActivate() {
  activated_ = true;
  CellsPerRow = 50;
  updating_ = true;
  ui->Z1EB->setValue(50);
  updating_ = false;
  ProjectSheetSizes(50);
}

void TDefragSyms::Z1EBChange() {
  CellsPerRow = ui->Z1EB->value();
  ProjectSheetSizes(CellsPerRow);
}

void TDefragSyms::ProjectSheetSizes(int perRow) {
  // The projection treats fewer than 10 cells a row as 10; CellsPerRow keeps the number as
  // entered.
  perRow = std::max(10, perRow);
  TerrainProjection = UnitProjection = QSize();
  const int setType = SymEdSetKind == 1 ? 1 : 2;
  if (const symbol_data* set = SymbolSetFor(setType, -1))
    (setType == 1 ? TerrainProjection : UnitProjection) = ProjectRepackedSheet(*set, perRow);
  ShowProjection();
}

// All four labels go back to a dash first, so the pair of the set not being edited never shows old
// numbers. The size reads height first, then width.
void TDefragSyms::ShowProjection() {
  for (QLabel* label : {ui->Label10, ui->Label7, ui->Label11, ui->Label8})
    label->setText(QStringLiteral("-"));
  const auto show = [](const symbol_data* set, const QSize& size, QLabel* count, QLabel* extent) {
    if (!set) return;
    count->setText(QString::number(set->Symbols.size()));
    extent->setText(QString::number(size.height()) + QStringLiteral(" x ") + QString::number(size.width()));
  };
  if (SymEdSetKind == 1)
    show(SymbolSetFor(1, -1), TerrainProjection, ui->Label10, ui->Label7);
  else
    show(SymbolSetFor(2, -1), UnitProjection, ui->Label11, ui->Label8);
}

int TDefragSyms::DefragmentSet(int perRow) {
  const int setType = SymEdSetKind == 1 ? 1 : 2;
  const symbol_data* set = SymbolSetFor(setType, -1);
  if (!set) return 0;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const int symbols = int(set->Symbols.size());
  const QString lead = setType == 1 ? QStringLiteral("Map/Board Level ") : QStringLiteral("Game Piece Level ");
  int shownLevel = -1;
  // The callback runs for each symbol, but the range and caption are renewed only when the level
  // changes.
  RepackSymbolSheets(setType, std::max(1, perRow), [&](int level, int symbol) {
    if (level != shownLevel) {
      shownLevel = level;
      // The maximum is at least 1, because Qt shows a bar with the range 0 to 0 as a busy
      // indicator.
      ui->ProgressBar1->setRange(setType == 1 ? 0 : 1, std::max(1, symbols));
      ui->Label1->setText(lead + QString::number(level + 1));
      // repaint draws at once; a queued update would wait until this function returns to the event
      // loop.
      ui->Panel1->repaint();
    }
    ui->ProgressBar1->setValue(symbol);
  });
  const QString& path = setType == 1 ? MapSymbolSetFile : UnitSymbolSetFile;
  // With no file path the set stays repacked in memory only, and the result is 0.
  const int written = path.isEmpty() ? 0 : WriteSymbolSetFile(path, setType, -1, true);
  QApplication::restoreOverrideCursor();
  return written;
}

void TDefragSyms::Button1Click() {
  DefragmentSet(ui->Z1EB->value());
  done(QDialog::Accepted);
}

void TDefragSyms::Button2Click() { done(QDialog::Rejected); }
