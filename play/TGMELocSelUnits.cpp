/*
 * Draws the movable units of one location as grid items and toggles them in
 * GameVals.panelSelection, calling selectionChanged after each change made here. ShowLocation
 * fills locationUnits; DrawGridDrawCell only redraws that list against the current pick and does
 * not look up the location again. The event filter takes over double clicks so that both clicks
 * together always end with the unit picked.
 */
#include "TGMELocSelUnits.h"

#include "GameRecords.h"
#include "MapUtilities.h"
#include "PiecePictures.h"
#include "StructuredMovement.h"
#include "ui_TGMELocSelUnits.h"

#include <QMouseEvent>
#include <QPixmap>

namespace {
constexpr int Columns = 4;
constexpr int Cell = 45;
constexpr TColor Picked = 0x0000FF;  // red
constexpr TColor NotPicked = 0x000000;
}  // namespace

TGMELocSelUnits::TGMELocSelUnits(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TGMELocSelUnits>()) {
  ui->setupUi(this);
  connect(ui->DrawGrid, &QTableWidget::cellClicked, this,
          [this](int row, int column) { DrawGridClick(row, column); });
  ui->DrawGrid->viewport()->installEventFilter(this);
}

TGMELocSelUnits::~TGMELocSelUnits() = default;

bool TGMELocSelUnits::eventFilter(QObject* watched, QEvent* event) {
  // The first click of a double click toggled the piece; the second must not toggle it back.
  if (watched == ui->DrawGrid->viewport()) {
    if (event->type() == QEvent::MouseButtonDblClick) {
      auto* press = static_cast<QMouseEvent*>(event);
      const QModelIndex cell = ui->DrawGrid->indexAt(press->position().toPoint());
      if (press->button() == Qt::LeftButton && cell.isValid()) DrawGridDoubleClick(cell.row(), cell.column());
      // The grid sends cellClicked when the button is released, so the release that follows a
      // double click has to be swallowed as well; otherwise DrawGridClick would toggle the unit
      // once more.
      endingDoubleClick_ = true;
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && endingDoubleClick_) {
      endingDoubleClick_ = false;
      return true;
    }
    // A new press starts a new click, so a flag left over from a release that never reached the
    // viewport must not swallow this one's release.
    if (event->type() == QEvent::MouseButtonPress) endingDoubleClick_ = false;
  }
  return QDialog::eventFilter(watched, event);
}

void TGMELocSelUnits::ShowLocation(int location) {
  ListMovableUnitsAt(location, locationUnits);
  for (int c = 0; c < 3; ++c) ui->DrawGrid->setColumnWidth(c, Cell);
  DrawGridDrawCell();
  if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
  show();
  raise();
}

void TGMELocSelUnits::DrawGridDrawCell() {
  QTableWidget* grid = ui->DrawGrid;
  const int n = int(locationUnits.size());
  grid->clearContents();
  // Rounds up to whole rows: 9 units give (9 + 3) / 4 = 3 rows, and an empty location still shows
  // one blank row.
  grid->setRowCount(std::max(1, (n + Columns - 1) / Columns));
  for (int i = 0; i < n; ++i) {
    const int unit = locationUnits[size_t(i)];
    const bool picked = FindIntInArray(unit, GameVals.panelSelection) >= 0;
    DrawUnitInBox(unitCellImage, unit, Cell, Cell, 0, picked ? Picked : NotPicked, -1);
    auto* item = new QTableWidgetItem;
    // The one image is drawn over for each unit, so the item gets a pixmap made from it at this
    // point.
    item->setData(Qt::DecorationRole, QPixmap::fromImage(unitCellImage));
    item->setData(Qt::UserRole, unit);
    grid->setItem(i / Columns, i % Columns, item);
  }
}

void TGMELocSelUnits::DrawGridClick(int row, int column) {
  // Column 1 of row 2 is 1 + 4 * 2 = 9, the tenth unit; a blank cell after the last unit falls
  // outside the list and is ignored.
  const int i = column + Columns * row;
  if (i < 0 || i >= int(locationUnits.size())) return;
  const int unit = locationUnits[size_t(i)];
  DynamicArray<int>& picked = GameVals.panelSelection;
  if (const int at = FindIntInArray(unit, picked); at >= 0) picked.erase(picked.begin() + at);
  else picked.push_back(unit);
  DrawGridDrawCell();
  if (selectionChanged) selectionChanged();
}

void TGMELocSelUnits::DrawGridDoubleClick(int row, int column) {
  const int i = column + Columns * row;
  if (i < 0 || i >= int(locationUnits.size())) return;
  const int unit = locationUnits[size_t(i)];
  // The first click has already toggled the unit. If it was unpicked, that click picked it and
  // nothing is left to do; if it was picked, that click removed it and it is added again below,
  // now at the end of the list.
  if (FindIntInArray(unit, GameVals.panelSelection) >= 0) return;
  GameVals.panelSelection.push_back(unit);
  DrawGridDrawCell();
  if (selectionChanged) selectionChanged();
}
