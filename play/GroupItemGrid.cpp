/*
 * Shows a scrollable column of equally high rows and leaves drawing and input to the handlers its
 * owner sets; an unset handler is skipped. Row count, row height and scroll bar value together
 * decide which row lies where, so a change to the rows or the viewport size goes through
 * UpdateScrollRange. RowAt and RowRect convert between viewport points and rows, and painting,
 * scrolling and mouse events rely on them.
 */
#include "GroupItemGrid.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

GroupItemGrid::GroupItemGrid(QWidget* parent) : QAbstractScrollArea(parent) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(true);
  QPalette palette = viewport()->palette();
  palette.setColor(QPalette::Window, Qt::white);
  viewport()->setPalette(palette);
  viewport()->setAcceptDrops(true);
  setAcceptDrops(true);
  // Without tracking, moves would arrive only while a button is held.
  viewport()->setMouseTracking(true);
  verticalScrollBar()->setSingleStep(8);
}

void GroupItemGrid::SetRowCount(int rows) {
  rows_ = std::max(rows, 0);
  UpdateScrollRange();
  viewport()->update();
}

void GroupItemGrid::SetRowHeight(int height) {
  // RowAt and paintEvent divide by the height, so it must never reach 0.
  if (height < 1) height = 1;
  if (height == rowHeight_) return;
  rowHeight_ = height;
  UpdateScrollRange();
  viewport()->update();
}

int GroupItemGrid::ColumnWidth() const { return std::max(viewport()->width(), 1); }

int GroupItemGrid::RowAt(const QPoint& point) const {
  if (point.y() < 0) return -1;
  // Scrolled by 50 with rows of 45, a point at y 45 gives 95 / 45, row 2.
  const int row = (point.y() + verticalScrollBar()->value()) / rowHeight_;
  return row < rows_ ? row : -1;
}

QRect GroupItemGrid::RowRect(int row) const {
  return QRect(0, row * rowHeight_ - verticalScrollBar()->value(), ColumnWidth(), rowHeight_);
}

void GroupItemGrid::ScrollToRow(int row) {
  if (row < 0 || row >= rows_) return;
  const QRect cell = RowRect(row);
  QScrollBar* bar = verticalScrollBar();
  // Scrolls no further than needed. QRect::bottom() is the last pixel inside the row, hence the +
  // 1 below: a row at 90 to 134 in a viewport 100 high scrolls by 35 and ends at 99.
  if (cell.top() < 0) bar->setValue(bar->value() + cell.top());
  else if (cell.bottom() >= viewport()->height())
    bar->setValue(bar->value() + cell.bottom() - viewport()->height() + 1);
}

bool GroupItemGrid::OnCells(const QPoint& point) const {
  return viewport()->rect().contains(point) && RowAt(point) >= 0;
}

void GroupItemGrid::UpdateScrollRange() {
  const int total = rows_ * rowHeight_;
  QScrollBar* bar = verticalScrollBar();
  bar->setPageStep(std::max(viewport()->height(), 1));
  // Setting the range also pulls the scroll value back inside it when rows are removed.
  bar->setRange(0, std::max(total - viewport()->height(), 0));
}

void GroupItemGrid::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  if (!drawRow || rows_ == 0) return;
  const int top = verticalScrollBar()->value();
  const int first = top / rowHeight_;
  // The row cut by the lower edge is included, but never one past the end.
  const int last = std::min(rows_ - 1, (top + viewport()->height()) / rowHeight_);
  for (int row = first; row <= last; ++row) drawRow(painter, row, RowRect(row));
}

void GroupItemGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollRange();
}

void GroupItemGrid::mousePressEvent(QMouseEvent* event) {
  if (pressed) pressed(event, RowAt(event->position().toPoint()));
}

void GroupItemGrid::mouseMoveEvent(QMouseEvent* event) {
  if (moved) moved(event, RowAt(event->position().toPoint()));
}

void GroupItemGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (released) released(event, RowAt(event->position().toPoint()));
}

void GroupItemGrid::dragEnterEvent(QDragEnterEvent* event) {
  if (dragEntered) dragEntered(event);
}

void GroupItemGrid::dragMoveEvent(QDragMoveEvent* event) {
  if (dragMoved) dragMoved(event);
}

void GroupItemGrid::dragLeaveEvent(QDragLeaveEvent* event) {
  if (dragLeft) dragLeft(event);
}

void GroupItemGrid::dropEvent(QDropEvent* event) {
  if (dropped) dropped(event, RowAt(event->position().toPoint()));
}
