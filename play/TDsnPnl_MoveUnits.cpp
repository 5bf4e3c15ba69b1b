/*
 * Lists the pieces and unit pools for a structured movement and lets the player pick which pieces
 * move. Prepare fills both lists for a starting location; after that the mouse handlers and Select
 * All change GameVals.panelSelection, and gridMveDrawCell repaints the frames from it. A click on
 * a pool sends the pick there and closes the panel. FormClose ends the movement itself, so hiding
 * the panel is not enough.
 */
#include "TDsnPnl_MoveUnits.h"

#include "ForcePools.h"
#include "GameRecords.h"
#include "HelpViewer.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapUtilities.h"
#include "PiecePictures.h"
#include "StructuredMovement.h"
#include "TGMELocSelUnits.h"
#include "ui_TDsnPnl_MoveUnits.h"

#include <QMouseEvent>
#include <QPixmap>

namespace {
constexpr int Columns = 3;
constexpr int UnitCell = 55;
constexpr int PoolCell = 45;
constexpr TColor CellBackground = 0x008000;  // green
constexpr int PickedFrame = 0x00FFFF;        // yellow

QString LocationCaption(int location) {
  return location < 0 ? QStringLiteral("Loc: -") : QStringLiteral("Loc: ") + QString::number(location);
}
}  // namespace

TDsnPnl_MoveUnits::TDsnPnl_MoveUnits(TMainForm& main)
    : ui(std::make_unique<Ui::TDsnPnl_MoveUnits>()), main_(main) {
  ui->setupUi(this);
  locationPopup_ = new TGMELocSelUnits(&main);
  // A pick changed in the pop-up counts as a change by hand, so the next Select All picks instead
  // of clearing.
  locationPopup_->selectionChanged = [this] {
    pickedBySelectAll_ = false;
    gridMveDrawCell();
  };
  // The press itself picks (the left button only), as a click on a cell would only on release.
  ui->gridMve->viewport()->installEventFilter(this);
  connect(ui->btnSelAll, &QPushButton::clicked, this, [this] { btnSelAllClick(); });
  connect(ui->cbCellByCell, &QCheckBox::clicked, this, [this] { cbCellByCellClick(); });
  connect(ui->DrawGrid, &QTableWidget::cellClicked, this, [this](int row, int) { DrawGridClick(row); });
  connect(ui->btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
  // A game undo puts the group back a step.
  connect(&main, &TMainForm::piecesShownChanged, this, [this] { GroupMoved(); });
}

TDsnPnl_MoveUnits::~TDsnPnl_MoveUnits() = default;

bool TDsnPnl_MoveUnits::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui->gridMve->viewport() && event->type() == QEvent::MouseButtonPress) {
    auto* press = static_cast<QMouseEvent*>(event);
    // Other buttons are swallowed too, so that they neither pick nor reach the table's own
    // selection.
    if (press->button() != Qt::LeftButton) return true;
    const QModelIndex cell = ui->gridMve->indexAt(press->position().toPoint());
    if (cell.isValid()) gridMveMouseDown(cell.row(), cell.column());
    return true;
  }
  // A double click means the piece: its first press toggled it, the second leaves it picked.
  if (watched == ui->gridMve->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    auto* press = static_cast<QMouseEvent*>(event);
    const QModelIndex cell = ui->gridMve->indexAt(press->position().toPoint());
    if (press->button() == Qt::LeftButton && cell.isValid()) gridMveDoubleClick(cell.row(), cell.column());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TDsnPnl_MoveUnits::Prepare(int location) {
  ui->DrawGrid->setColumnWidth(0, PoolCell);
  ui->DrawGrid->setColumnWidth(1, 135);
  ListVisibleUnitPools(GameVals.loggedOnPlayer, visiblePools);
  ui->DrawGrid->setRowCount(int(visiblePools.size()));
  ui->DrawGrid->setEnabled(!visiblePools.empty());
  DrawGridDrawCell();
  // setChecked does not emit clicked, so showing the setting does not write it back to the
  // movement.
  ui->cbCellByCell->setChecked(StructuredMove.adjacentOnly == 1);
  startLocation = location;
  ui->lblHex->setText(LocationCaption(location));
  ListMovableUnitsAt(location, moveUnits);
  const int n = int(moveUnits.size());
  // Whole rows of three, at least one: 7 pieces give (7 + 2) / 3 = 3 rows.
  ui->gridMve->setRowCount(std::max(1, (n + Columns - 1) / Columns));
  GameVals.panelSelection = moveUnits;
  pickedBySelectAll_ = false;
  gridMveDrawCell();
}

void TDsnPnl_MoveUnits::GroupMoved() {
  ui->lblHex->setText(LocationCaption(StructuredMove.active ? StructuredMove.currentLocation : startLocation));
  pickedBySelectAll_ = false;
}

void TDsnPnl_MoveUnits::gridMveDrawCell() {
  QTableWidget* grid = ui->gridMve;
  grid->clearContents();
  for (int i = 0; i < int(moveUnits.size()); ++i) {
    const int unit = moveUnits[size_t(i)];
    const bool picked = FindIntInArray(unit, GameVals.panelSelection) >= 0;
    DrawUnitInBox(unitCellImage, unit, UnitCell, UnitCell, 6, CellBackground,
                  picked ? PickedFrame : -1);
    auto* item = new QTableWidgetItem;
    item->setData(Qt::DecorationRole, QPixmap::fromImage(unitCellImage));
    item->setData(Qt::UserRole, unit);
    grid->setItem(i / Columns, i % Columns, item);
  }
}

void TDsnPnl_MoveUnits::DrawGridDrawCell() {
  QTableWidget* grid = ui->DrawGrid;
  grid->clearContents();
  for (int row = 0; row < int(visiblePools.size()); ++row) {
    const int pool = visiblePools[size_t(row)];
    // A pool number out of range leaves its row blank instead of shifting the rest, since
    // DrawGridClick uses the row as the index into visiblePools.
    if (pool < 0 || pool >= int(GameVals.forcePools.size())) continue;
    // Emptied for each pool, so that a pool without a picture does not show the one before it.
    poolIcon = QImage();
    DrawForcePoolImage(1, pool, PoolCell, PoolCell, 2, 0x000000, poolIcon);
    auto* icon = new QTableWidgetItem;
    if (!poolIcon.isNull()) icon->setData(Qt::DecorationRole, QPixmap::fromImage(poolIcon));
    grid->setItem(row, 0, icon);
    grid->setItem(row, 1, new QTableWidgetItem(GameVals.forcePools[size_t(pool)].name));
  }
}

void TDsnPnl_MoveUnits::gridMveMouseDown(int row, int column) {
  const int i = column + Columns * row;
  // Blank cells can be clicked as well: with 7 pieces, row 2, column 1 gives index 7 and is
  // ignored.
  if (row < 0 || column < 0 || i >= int(moveUnits.size())) return;
  const int unit = moveUnits[size_t(i)];
  DynamicArray<int>& picked = GameVals.panelSelection;
  if (const int at = FindIntInArray(unit, picked); at >= 0) picked.erase(picked.begin() + at);
  else picked.push_back(unit);
  pickedBySelectAll_ = false;
  gridMveDrawCell();
}

void TDsnPnl_MoveUnits::gridMveDoubleClick(int row, int column) {
  const int i = column + Columns * row;
  if (row < 0 || column < 0 || i >= int(moveUnits.size())) return;
  const int unit = moveUnits[size_t(i)];
  // Adds the piece only if the first press took it off, so the double click does not put it in the
  // pick twice.
  if (FindIntInArray(unit, GameVals.panelSelection) < 0) GameVals.panelSelection.push_back(unit);
  pickedBySelectAll_ = false;
  gridMveDrawCell();
}

void TDsnPnl_MoveUnits::btnSelAllClick() {
  // After the panel opens, the first press picks all, the second clears and the third picks all
  // again. The comparison also catches a pick that was changed elsewhere while the flag was still
  // set.
  const bool clear = pickedBySelectAll_ && GameVals.panelSelection == moveUnits;
  if (clear) GameVals.panelSelection.clear();
  else GameVals.panelSelection = moveUnits;
  pickedBySelectAll_ = !clear;
  gridMveDrawCell();
}

void TDsnPnl_MoveUnits::cbCellByCellClick() {
  StructuredMove.adjacentOnly = ui->cbCellByCell->isChecked() ? 1 : 0;
}

void TDsnPnl_MoveUnits::DrawGridClick(int row) {
  if (row < 0 || row >= int(visiblePools.size())) return;
  // When the move to the pool returns false, the panel stays open and the movement goes on.
  if (!MoveSelectionToPool(visiblePools[size_t(row)])) return;
  main_.RedrawMap();
  ClosePanel();
}

void TDsnPnl_MoveUnits::btnHelpClick() {
  if (!helpForm) helpForm = new TGenericHelpForm(window(), QStringLiteral("QOR3 Unit Movement.rtf"));
  helpForm->show();
  helpForm->raise();
}

// Also reached through the closed handler of design mode 34, not only from ClosePanel.
void TDsnPnl_MoveUnits::FormClose() {
  EndStructuredMove();
  DesignMode = 0;
  if (locationPopup_->isVisible()) locationPopup_->close();
  main_.RedrawMap();
}

void TDsnPnl_MoveUnits::ClosePanel() {
  // Hiding ends nothing by itself: the mode and the movement each need their own call.
  hide();
  main_.EndDesignMode();
  FormClose();
}
