/*
 * Drives zoom level changes on the edited symbol set from a list of its levels. FillLevelList
 * caches the cell sizes in Widths and Heights, one entry per list row, and ShowNewSize reads them
 * to preview a result without touching the set. Resizing and removing are handed to
 * ResizeZoomLevel and RemoveZoomLevel; the list is then rebuilt, because cached sizes and row
 * numbers may no longer fit, and the map is refreshed. updating_ is raised while code fills the
 * controls, so that their change signals are not taken for user input.
 */
#include "ReSizeSyms.h"

#include "DisplayLevel.h"
#include "MapGlobals.h"
#include "MapViewState.h"
#include "SymbolCells.h"
#include "SymbolEditorState.h"
#include "SymbolSetModel.h"
#include "ZoomLevelResize.h"
#include "ui_TReSizeSyms.h"

#include <QApplication>
#include <algorithm>

TReSizeSyms::TReSizeSyms(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TReSizeSyms>()) {
  ui->setupUi(this);
  connect(ui->LevelBox, &QListWidget::currentRowChanged, this, [this] {
    if (!updating_) LevelBoxClick();
  });
  connect(ui->meWd, qOverload<int>(&QSpinBox::valueChanged), this, [this] {
    if (!updating_) meWdChange();
  });
  connect(ui->rbInc, &QRadioButton::clicked, this, [this] { ShowNewSize(); });
  connect(ui->rbDec, &QRadioButton::clicked, this, [this] { ShowNewSize(); });
  connect(ui->btnReSze, &QPushButton::clicked, this, [this] { btnReSzeClick(); });
  connect(ui->btnXLvl, &QPushButton::clicked, this, [this] { btnXLvlClick(); });
  connect(ui->btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
}

TReSizeSyms::~TReSizeSyms() = default;

void TReSizeSyms::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!activated_) FormActivate();
}

// Folds the edited kind into the two values used here: 1 stays terrain, every other kind becomes
// 2.
int TReSizeSyms::SetType() const { return SymEdSetKind == 1 ? 1 : 2; }

void TReSizeSyms::FormActivate() {
  activated_ = true;
  ui->Label4->setText(QStringLiteral("Progress:-"));
  ui->ProgressBar1->setValue(0);
  FillLevelList();
  updating_ = true;
  ui->meWd->setValue(0);
  updating_ = false;
  ShowNewSize();
}

// Rebuilds the rows and the size cache together, so that row i always matches Widths[i] and
// Heights[i]. Without a set the list stays empty.
void TReSizeSyms::FillLevelList(int select) {
  updating_ = true;
  ui->LevelBox->clear();
  Widths.clear();
  Heights.clear();
  const symbol_data* set = SymbolSetFor(SetType(), -1);
  const QString kind = SetType() == 1 ? QStringLiteral(" Cell Size: ") : QStringLiteral(" Unit Size: ");
  const int levels = set ? set->LevelCount : 0;
  for (int i = 0; i < levels; ++i) {
    const QSize size = set->Symbols.empty() ? QSize(0, 0) : SymbolCellSize(set->Symbols[0], i);
    Widths.push_back(size.width());
    Heights.push_back(size.height());
    ui->LevelBox->addItem(QStringLiteral("Zoom Level ") + QString::number(i + 1) + kind +
                          QString::number(size.width()) + QStringLiteral("x") +
                          QString::number(size.height()));
  }
  // The selection is clamped because the level asked for may be gone: after removing index 3 of
  // four levels, 3 becomes 2. The test for levels keeps the clamp's upper bound from falling below
  // 0.
  if (levels > 0) ui->LevelBox->setCurrentRow(std::clamp(select, 0, levels - 1));
  ui->btnXLvl->setEnabled(levels > 1 && ui->LevelBox->currentRow() >= 0);
  updating_ = false;
}

void TReSizeSyms::ShowNewSize() {
  const int k = ui->LevelBox->currentRow();
  if (k < 0 || k >= int(Widths.size())) {
    ui->lblSze->setText(QStringLiteral("Zoom Level -"));
    return;
  }
  const bool increase = ui->rbInc->isChecked();
  const int amount = ui->meWd->value();
  ui->lblSze->setText(QStringLiteral("Zoom Level ") + QString::number(k + 1) +
                      (SetType() == 1 ? QStringLiteral(" Cell Size: ") : QStringLiteral(" Unit Size: ")) +
                      QString::number(NewCellSize(Widths[k], increase, amount)) + QStringLiteral("x") +
                      QString::number(NewCellSize(Heights[k], increase, amount)));
}

void TReSizeSyms::LevelBoxClick() {
  const symbol_data* set = SymbolSetFor(SetType(), -1);
  ui->btnXLvl->setEnabled(set && set->LevelCount > 1);
  ShowNewSize();
}

void TReSizeSyms::meWdChange() { ShowNewSize(); }

void TReSizeSyms::ResizeSelectedLevel() {
  const int k = ui->LevelBox->currentRow();
  const int amount = ui->meWd->value();
  const symbol_data* set = SymbolSetFor(SetType(), -1);
  if (!set || amount < 1 || k < 0) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const int N = int(set->Symbols.size());
  ui->Label4->setText(SetType() == 1 ? QStringLiteral("Terrain Symbols") : QStringLiteral("Unit Symbols"));
  // A range of 0 to 0 would turn the bar into a busy indicator, hence at least 1 for an empty set.
  ui->ProgressBar1->setRange(0, std::max(1, N));
  ui->ProgressBar1->setValue(SetType() == 1 ? 0 : 1);
  const int t = ResizeZoomLevel(SetType(), k, ui->rbInc->isChecked(), amount, ui->CheckBox1->isChecked(),
                                [this](int j) { ui->ProgressBar1->setValue(j); });
  ui->Label4->setText(QStringLiteral("Progress: Done"));
  ui->ProgressBar1->setValue(0);
  // A result of 0 or more is the level to select; a negative one keeps the old row.
  FillLevelList(t >= 0 ? t : k);
  ShowNewSize();
  QApplication::restoreOverrideCursor();
}

void TReSizeSyms::btnReSzeClick() {
  ResizeSelectedLevel();
  RedrawAfterChange();
}

void TReSizeSyms::btnXLvlClick() {
  const int k = ui->LevelBox->currentRow();
  if (!RemoveZoomLevel(SetType(), k)) return;
  // Passing the same index selects the level that moved up into the gap, or the new last one.
  FillLevelList(k);
  ShowNewSize();
  RedrawAfterChange();
}

void TReSizeSyms::RedrawAfterChange() {
  if (MapData.Loaded) BuildScaledZoomLevel(ZoomPercent, -1);
  // An empty std::function throws when called, so the dialog also works with no redraw installed.
  if (redrawMap) redrawMap();
}

void TReSizeSyms::btnOkClick() { done(QDialog::Accepted); }
