/*
 * Links each template unit to the template it flips to, using two grids that list the same
 * templates in the same order: a row is picked in DrawGrid, then a click in tmplateGrd names its
 * target. TemplateRows and FlipTargets run in parallel, and row r of either grid stands for entry
 * r - 1 because row 0 is the heading. Both setting and removing a target go through SetFlipTarget,
 * which changes the unit inside a game action, then updates FlipTargets and redraws that one row.
 */
#include "TGMEFlipDefs.h"

#include "GameAction.h"
#include "GameRecords.h"
#include "GridSymbols.h"
#include "HelpViewer.h"
#include "PlayerEditRights.h"
#include "ReplayRecording.h"
#include "UnitRecords.h"
#include "ui_TGMEFlipDefs.h"

namespace {
constexpr int RowHeight = 55;

QTableWidgetItem* TextCell(const QString& text) {
  auto* cell = new QTableWidgetItem(text);
  cell->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
  return cell;
}

// The bounds check lets callers pass an index that is -1 or no longer fits Units.
bool IsTemplate(int unit) { return unit >= 0 && unit < int(Units.size()) && Units[size_t(unit)].kind == 4; }

// The header row names the columns and cannot be picked.
void FillHeaderRow(QTableWidget* grid, const QStringList& texts) {
  // Columns without a text still get an empty cell, so that the flags below cover the whole row.
  for (int column = 0; column < grid->columnCount(); ++column) {
    QTableWidgetItem* cell = TextCell(column < texts.size() ? texts[column] : QString());
    // Leaving out the selectable and editable flags is what keeps the heading from being picked or
    // typed into.
    cell->setFlags(Qt::ItemIsEnabled);
    grid->setItem(0, column, cell);
  }
}

void SetUpGrid(QTableWidget* grid, std::initializer_list<int> widths) {
  int column = 0;
  for (int width : widths) grid->setColumnWidth(column++, width);
  grid->verticalHeader()->setDefaultSectionSize(RowHeight);
  grid->setIconSize(QSize(RowHeight - 5, RowHeight - 5));
}
}  // namespace

TGMEFlipDefs::TGMEFlipDefs(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TGMEFlipDefs>()) {
  ui->setupUi(this);
  SetUpGrid(ui->DrawGrid, {55, 120, 55, 120});
  SetUpGrid(ui->tmplateGrd, {55, 120});
  // A click on the heading drops the current pick, so a target click after it changes nothing
  // until a definition is picked again.
  connect(ui->DrawGrid, &QTableWidget::cellClicked, this, [this](int row, int) {
    if (row < 1) ui->DrawGrid->clearSelection();
  });
  connect(ui->tmplateGrd, &QTableWidget::cellClicked, this, [this](int row, int) { tmplateGrdClick(row); });
  connect(ui->btnRemDef, &QPushButton::clicked, this, [this] { btnRemDefClick(); });
  connect(ui->btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
  connect(ui->btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
}

TGMEFlipDefs::~TGMEFlipDefs() = default;

void TGMEFlipDefs::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TGMEFlipDefs::FormActivate() {
  // Each showing starts with no change made, so its first change is recorded again.
  FlipsChanged = false;
  ListTemplates(TemplateRows, FlipTargets);
  FillGrids();
  // Without the right to edit, the definitions can still be read; only the two ways of changing
  // them are disabled.
  const bool editable = MayEditUnitRecords();
  ui->tmplateGrd->setEnabled(editable);
  ui->btnRemDef->setEnabled(editable);
}

void TGMEFlipDefs::FillGrids() {
  // One row more than the templates, for the heading: 4 templates give 5 rows.
  const int rows = int(TemplateRows.size()) + 1;
  QTableWidget* definitions = ui->DrawGrid;
  QTableWidget* targets = ui->tmplateGrd;
  definitions->clearContents();
  targets->clearContents();
  // With no templates there is nothing to name either.
  definitions->setRowCount(TemplateRows.empty() ? 0 : rows);
  targets->setRowCount(TemplateRows.empty() ? 0 : rows);
  if (TemplateRows.empty()) return;
  FillHeaderRow(definitions, {QString(), QStringLiteral("Template"), QString(), QStringLiteral("Flip To")});
  FillHeaderRow(targets, {QString(), QStringLiteral("Template")});
  for (int position = 0; position < int(TemplateRows.size()); ++position) {
    const int unit = TemplateRows[size_t(position)];
    const units_struct& shown = Units[size_t(unit)];
    targets->setItem(position + 1, 0, SymbolGridCell(shown.symbol, shown.symbolSet));
    targets->setItem(position + 1, 1, TextCell(DescribeUnit(unit, false, false)));
    ShowDefinitionRow(position);
  }
  // After a refill no definition counts as picked.
  definitions->clearSelection();
  targets->clearSelection();
}

void TGMEFlipDefs::ShowDefinitionRow(int position) {
  if (position < 0 || position >= int(TemplateRows.size())) return;
  QTableWidget* grid = ui->DrawGrid;
  const int unit = TemplateRows[size_t(position)];
  const units_struct& shown = Units[size_t(unit)];
  const int target = FlipTargets[size_t(position)];
  // A target of -1 or one past the end of Units is shown as no flip instead of being used as an
  // index.
  const bool flips = target >= 0 && target < int(Units.size());
  grid->setItem(position + 1, 0, SymbolGridCell(shown.symbol, shown.symbolSet));
  grid->setItem(position + 1, 1, TextCell(DescribeUnit(unit, false, false)));
  // A black square when it flips to nothing.
  grid->setItem(position + 1, 2, flips ? SymbolGridCell(Units[size_t(target)].symbol, Units[size_t(target)].symbolSet)
                                       : SymbolGridCell(-1, -1));
  grid->setItem(position + 1, 3, TextCell(flips ? DescribeUnit(target, false, false) : QStringLiteral("-")));
}

// Gives the position in TemplateRows, or -1 for none. The current row outlives clearSelection, so
// the row must also be selected to count; grid row 3 gives position 2.
int TGMEFlipDefs::PickedDefinition() const {
  QTableWidget* grid = ui->DrawGrid;
  const int row = grid->currentRow();
  if (row < 1 || row > int(TemplateRows.size()) || !grid->selectionModel()->isRowSelected(row, QModelIndex()))
    return -1;
  return row - 1;
}

// A target of -1 removes the link. The right to edit is checked here too, so the rule does not
// rest on the disabled widgets alone.
void TGMEFlipDefs::SetFlipTarget(int position, int target) {
  if (!MayEditUnitRecords() || position < 0 || position >= int(TemplateRows.size())) return;
  const int unit = TemplateRows[size_t(position)];
  game_action_struct action;
  action.caption = QStringLiteral("Flip Definitions");
  action.undoCode = -1;
  action.change = [unit, target](DynamicArray<int>&) {
    // The list may have been changed under a long-open dialog: only templates take part.
    if (!IsTemplate(unit) || (target >= 0 && !IsTemplate(target))) return false;
    // Picking the target already stored changes nothing, so no change is reported.
    if (Units[size_t(unit)].flipTo == target) return false;
    Units[size_t(unit)].flipTo = target;
    return true;
  };
  // One entry for the showing, with its first change.
  if (!FlipsChanged) action.record = [] { RecordFlipDefsChanged(); };
  // When the action does not go through, FlipsChanged stays as it was, so the log entry is still
  // left for the first change that succeeds.
  if (!PerformGameAction(std::move(action))) return;
  FlipsChanged = true;
  // Read back from the unit, so the grid shows what the record now holds.
  FlipTargets[size_t(position)] = Units[size_t(unit)].flipTo;
  ShowDefinitionRow(position);
}

void TGMEFlipDefs::tmplateGrdClick(int row) {
  const int picked = PickedDefinition();
  if (picked < 0 || row < 1 || row > int(TemplateRows.size())) return;
  // With definition row 2 picked and target row 4 clicked, the unit at TemplateRows[1] gets the
  // one at TemplateRows[3] as its target.
  SetFlipTarget(picked, TemplateRows[size_t(row - 1)]);
}

void TGMEFlipDefs::btnRemDefClick() {
  const int picked = PickedDefinition();
  if (picked < 0) return;
  SetFlipTarget(picked, -1);
}

// The log's entry was left with the showing's first change.
void TGMEFlipDefs::btnOkClick() { done(1); }

void TGMEFlipDefs::btnHelpClick() {
  // The help window is created on the first click and used again while it exists; raise brings it
  // forward when it is already open behind another window.
  if (!helpForm) helpForm = new TGenericHelpForm(this, QStringLiteral("QOR3 Flip Definitions.rtf"));
  helpForm->show();
  helpForm->raise();
}
