/*
 * Shows two grids, the unit pools the logged-on player may see and the units of the chosen pool,
 * and keeps the units picked from them in GameVals.panelSelection. Prepare refills visiblePools
 * and calls ShowPoolUnits, which builds poolUnits from poolRow_ and empties the pick; clicks then
 * change only the pick. The grids hold no items: delegates paint each cell straight from these
 * arrays, so a change to the arrays or the pick shows only after the viewport is updated. After
 * ForgetChoices no pools are listed until Prepare runs again.
 */
#include "TDsnPnl_PlaceUnits.h"

#include "ForcePools.h"
#include "GameRecords.h"
#include "HelpViewer.h"
#include "MainForm.h"
#include "PiecePictures.h"
#include "Visibility.h"
#include "ui_TDsnPnl_PlaceUnits.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <functional>

TDsnPnl_PlaceUnits* DsnPnl_PlaceUnits = nullptr;

namespace {
constexpr int UnitsPerRow = 3;
constexpr int UnitCellSize = 55;
constexpr int PoolIconSize = 45;
constexpr TColor UnitCellBackground = 0x008000;  // green
constexpr int PickedFrameColour = 0x00FFFF;       // yellow

// Draws a grid's cells with the panel's own pictures, over the usual row highlight.
class CellPainter : public QStyledItemDelegate {
 public:
  using Paint = std::function<void(QPainter&, const QRect&, int column, int row)>;
  CellPainter(QObject* parent, Paint paint) : QStyledItemDelegate(parent), paint_(std::move(paint)) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // The base class paints first so that the row highlight lies under the picture. The clip keeps
    // a picture larger than its cell out of the neighbouring cells, and save and restore stop it
    // from reaching the cells painted next with the same painter.
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setClipRect(option.rect);
    paint_(*painter, option.rect, index.column(), index.row());
    painter->restore();
  }

 private:
  Paint paint_;
};

// A pool number is an index into GameVals.forcePools, so it is checked here before it is used to
// read a pool.
bool ValidPool(int pool) { return pool >= 0 && pool < int(GameVals.forcePools.size()); }
}  // namespace

TDsnPnl_PlaceUnits::TDsnPnl_PlaceUnits(TMainForm& main)
    : ui(std::make_unique<Ui::TDsnPnl_PlaceUnits>()), main_(main) {
  ui->setupUi(this);
  ui->DrawGrid->setColumnWidth(0, PoolIconSize);
  ui->DrawGrid->setColumnWidth(1, 135);
  // A view does not own its delegate; the panel, given as parent, deletes it, so the captured this
  // outlives every paint.
  ui->DrawGrid->setItemDelegate(new CellPainter(this, [this](QPainter& p, const QRect& cell, int c, int r) {
    PaintPoolCell(p, cell, c, r);
  }));
  ui->gridPlc->setItemDelegate(new CellPainter(this, [this](QPainter& p, const QRect& cell, int c, int r) {
    PaintUnitCell(p, cell, c, r);
  }));
  ui->gridPlc->setRowCount(1);
  // Mouse events of a scrolling view arrive at its viewport, not at the grid, so the filter has to
  // sit there.
  ui->gridPlc->viewport()->installEventFilter(this);
  connect(ui->DrawGrid, &QTableWidget::cellClicked, this, [this](int row, int) { DrawGridClick(row); });
  connect(ui->btnSelAll, &QPushButton::clicked, this, [this] { btnSelAllClick(); });
  connect(ui->btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
}

TDsnPnl_PlaceUnits::~TDsnPnl_PlaceUnits() = default;

void TDsnPnl_PlaceUnits::Prepare() {
  ListVisibleUnitPools(GameVals.loggedOnPlayer, visiblePools);
  ui->DrawGrid->setRowCount(int(visiblePools.size()));
  ui->DrawGrid->setEnabled(!visiblePools.empty());
  // Setting the current cell by code sends no cellClicked, so the pool is shown again with nothing
  // picked. If the list is now too short for poolRow_, ShowPoolUnits lists no units until a row is
  // clicked.
  if (poolRow_ < int(visiblePools.size())) ui->DrawGrid->setCurrentCell(poolRow_, 0);
  ui->DrawGrid->viewport()->update();
  ShowPoolUnits();
}

void TDsnPnl_PlaceUnits::ShowPoolUnits() {
  poolUnits.clear();
  GameVals.panelSelection.clear();
  pickedBySelectAll_ = false;
  const int row = poolRow_;
  if (row >= 0 && row < int(visiblePools.size()) && ValidPool(visiblePools[size_t(row)])) {
    DynamicArray<int> all;
    ListPoolUnits(visiblePools[size_t(row)], all);
    // Pieces the player may not see are never offered, whatever pool holds them.
    for (int unit : all)
      if (IsUnitVisible(unit)) poolUnits.push_back(unit);
  }
  const int n = int(poolUnits.size());
  ui->gridPlc->setEnabled(n > 0);
  // Rounds up to whole rows: 7 units give (7 + 2) / 3 = 3 rows, and an empty pool still keeps one
  // blank row.
  ui->gridPlc->setRowCount(std::max(1, (n + UnitsPerRow - 1) / UnitsPerRow));
  ui->gridPlc->viewport()->update();
}

void TDsnPnl_PlaceUnits::ForgetChoices() {
  poolRow_ = 0;
  // The list must be empty before ShowPoolUnits runs; otherwise row 0 would still find a pool and
  // list its units.
  visiblePools.clear();
  ui->DrawGrid->setRowCount(0);
  ShowPoolUnits();
}

void TDsnPnl_PlaceUnits::DrawGridClick(int row) {
  poolRow_ = row;
  // This empties the pick and resets pickedBySelectAll_, so the whole pool can be picked only
  // after it. As the flag stays false, the first "Select All" after a row click picks the pool
  // again and the second one clears it.
  ShowPoolUnits();
  // Choosing a pool picks all its units at once.
  GameVals.panelSelection = poolUnits;
  ui->gridPlc->viewport()->update();
}

void TDsnPnl_PlaceUnits::btnSelAllClick() {
  // Both tests are needed: the flag tells a "Select All" pick from one made by a row click, and
  // the comparison catches a panelSelection changed elsewhere since.
  const bool clear = pickedBySelectAll_ && GameVals.panelSelection == poolUnits;
  if (clear) GameVals.panelSelection.clear();
  else GameVals.panelSelection = poolUnits;
  pickedBySelectAll_ = !clear;
  ui->gridPlc->viewport()->update();
}

void TDsnPnl_PlaceUnits::gridPlcMouseDown(int column, int row) {
  // A column past the third would otherwise be counted as a cell of the next row.
  if (column < 0 || column >= UnitsPerRow || row < 0) return;
  // Units run along the rows: column 1 of row 2 is 1 + 3 * 2 = 7, the eighth unit. Blank cells
  // after the last unit give an index past the end and are ignored.
  const int i = column + UnitsPerRow * row;
  if (i >= int(poolUnits.size())) return;
  const int unit = poolUnits[size_t(i)];
  DynamicArray<int>& picked = GameVals.panelSelection;
  int at = -1;
  if (FindIntIndex(unit, picked, at)) RemoveIntAt(at, picked);
  else picked.push_back(unit);
  // A pick changed by hand no longer counts as made by "Select All", even if it again holds the
  // whole pool, so the next press picks all.
  pickedBySelectAll_ = false;
  ui->gridPlc->viewport()->update();
  main_.SetStatusText(QStringLiteral("Select units to place then click a map location to place them."));
}

void TDsnPnl_PlaceUnits::btnHelpClick() {
  if (!helpForm) helpForm = new TGenericHelpForm(this, QStringLiteral("QOR3 Place Units.rtf"));
  helpForm->show();
  helpForm->raise();
}

bool TDsnPnl_PlaceUnits::eventFilter(QObject* watched, QEvent* event) {
  // Presses of the other buttons are swallowed too, without changing the pick.
  if (watched == ui->gridPlc->viewport() && event->type() == QEvent::MouseButtonPress) {
    auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() == Qt::LeftButton) {
      const QModelIndex index = ui->gridPlc->indexAt(press->position().toPoint());
      if (index.isValid()) gridPlcMouseDown(index.column(), index.row());
    }
    return true;  // the grid itself selects nothing
  }
  return QWidget::eventFilter(watched, event);
}

void TDsnPnl_PlaceUnits::PaintPoolCell(QPainter& painter, const QRect& cell, int column, int row) {
  if (row < 0 || row >= int(visiblePools.size())) return;
  const int pool = visiblePools[size_t(row)];
  if (!ValidPool(pool)) return;
  const QPoint at = cell.topLeft() + QPoint(2, 2);
  if (column == 0) {
    DrawForcePoolImage(UnitPoolKind, pool, PoolIconSize, PoolIconSize, 2, 0, poolIcon);
    if (!poolIcon.isNull()) painter.drawImage(at, poolIcon);
  } else if (column == 1) {
    painter.drawText(QRect(at, cell.bottomRight()), Qt::AlignLeft | Qt::AlignTop,
                     GameVals.forcePools[size_t(pool)].name);
  }
}

void TDsnPnl_PlaceUnits::PaintUnitCell(QPainter& painter, const QRect& cell, int column, int row) {
  const int i = column + UnitsPerRow * row;
  // The last row may have cells without a unit; they keep only what the base delegate painted.
  if (column < 0 || row < 0 || i >= int(poolUnits.size())) return;
  const int unit = poolUnits[size_t(i)];
  const bool picked = ContainsInt(unit, GameVals.panelSelection);
  DrawUnitInBox(unitCellImage, unit, UnitCellSize, UnitCellSize, 6, UnitCellBackground,
                picked ? PickedFrameColour : -1);
  painter.drawImage(cell.topLeft() + QPoint(2, 2), unitCellImage);
}
