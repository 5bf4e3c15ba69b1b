/*
 * Turns a symbol index and set into a square picture, or into a table cell with that picture as
 * its icon.
 */
#include "GridSymbols.h"

#include "Bitmaps.h"
#include "PiecePictures.h"
#include "SymbolSetModel.h"

#include <QIcon>
#include <QPixmap>
#include <QTableWidgetItem>

QImage FittedSymbolPicture(int symbol, int set, int level, int size) {
  QImage picture;
  if (symbol >= 0 && set >= 0 && set < int(UnitSymbolSets.size())) CopySymbolBitmap(2, set, symbol, level, picture);
  // One test serves both a copy skipped for a bad index and one that yielded no picture.
  if (picture.isNull()) {
    picture = QImage(size, size, QImage::Format_RGB32);
    picture.fill(Qt::black);
  }
  FitBitmapCentered(picture, size, size);
  return picture;
}

QTableWidgetItem* SymbolGridCell(int symbol, int set) {
  auto* cell = new QTableWidgetItem;
  cell->setIcon(QIcon(QPixmap::fromImage(FittedSymbolPicture(symbol, set, 2))));
  return cell;
}
