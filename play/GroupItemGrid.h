#pragma once
// The one-column grid of a floating group window: rows of one height, painted by the window
// (only the rows in view), scrolled vertically. Mouse presses, moves and releases and the
// drags that pass over it go to the window's handlers with the row under the pointer (-1 below
// the last row).
#include <QAbstractScrollArea>
#include <functional>

class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;

class GroupItemGrid : public QAbstractScrollArea {
 public:
  explicit GroupItemGrid(QWidget* parent = nullptr);

  void SetRowCount(int rows);
  int RowCount() const { return rows_; }
  void SetRowHeight(int height);
  int RowHeight() const { return rowHeight_; }
  int ColumnWidth() const;
  // The row at a point of the viewport; -1 below the last row.
  int RowAt(const QPoint& point) const;
  // The viewport rectangle of a row (scrolled).
  QRect RowRect(int row) const;
  // Scrolls so that the row is in view.
  void ScrollToRow(int row);
  // Whether the point lies on the grid's cells (the rows in view, not below them).
  bool OnCells(const QPoint& point) const;

  std::function<void(QPainter& painter, int row, const QRect& cell)> drawRow;
  std::function<void(QMouseEvent* event, int row)> pressed;
  std::function<void(QMouseEvent* event, int row)> moved;
  std::function<void(QMouseEvent* event, int row)> released;
  std::function<void(QDragEnterEvent* event)> dragEntered;
  std::function<void(QDragMoveEvent* event)> dragMoved;
  std::function<void(QDragLeaveEvent* event)> dragLeft;
  std::function<void(QDropEvent* event, int row)> dropped;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void UpdateScrollRange();
  int rows_ = 0;
  int rowHeight_ = 45;
};
