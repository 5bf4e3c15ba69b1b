/*
 * Small helpers for binding window commands and fetching grid cells.
 */
#include "MapEditSupport.h"

#include "MainForm.h"
#include "MapGlobals.h"

#include <QTableWidget>
#include <utility>

void BindMapEditCommand(TMainForm& form, const char* objectName, std::function<void()> handler) {
  form.BindCommand(objectName, std::move(handler));
}

QTableWidgetItem* GridCell(QTableWidget* grid, int row, int column) {
  QTableWidgetItem* item = grid->item(row, column);
  if (!item) {
    // setItem hands the new item to the grid, which then owns and deletes it.
    item = new QTableWidgetItem;
    grid->setItem(row, column, item);
  }
  return item;
}
