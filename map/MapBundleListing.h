#pragma once
// The files of one map bundle as the bundle utility shows them: a table of name, date and size
// with a mark per file, in the order of one column.
//
// Sorting moves the rows it holds and tells views where each went, so a view keeps its place on
// a file (persistent indexes follow it) and nothing is built again; names are compared through
// collation keys made once per bundle. A bundle of tens of thousands of files lists and sorts
// in a moment. Each view asks only for the cells it paints.
#include "MapArchive.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QStringList>
#include <vector>

class MapBundleListing : public QAbstractTableModel {
 public:
  enum Column { NameColumn = 0, DateColumn = 1, SizeColumn = 2 };
  // Direction 1: names A to Z, newest or largest first; any other: the reverse.
  enum Direction { Unsorted = 0, Ascending = 1, Descending = 2 };

  using QAbstractTableModel::QAbstractTableModel;

  // Lists the directory of the bundle at `path`, every mark cleared, in the current order.
  // Answers ReadMapArchiveDirectory's code; a damaged directory lists the entries read before
  // the damage.
  int load(const QString& path);
  // No files; the order goes back to column 0, direction 0 (names Z to A).
  void clear();

  // A heading click: sorts by `column` (0 to 2), direction 1 when it was 0 or 2, else 2.
  void clickHeading(int column);
  int sortColumn() const { return sortColumn_; }
  int sortDirection() const { return sortDirection_; }

  void toggleMark(int row);
  bool isMarked(int row) const { return rows_[size_t(row)].marked; }
  bool anyMarked() const;
  // Names in display order: all of them, the marked ones, the unmarked ones.
  std::vector<QString> names() const;
  QStringList markedNames() const;
  std::vector<QString> unmarkedNames() const;
  const MapArchiveEntry& entry(int row) const { return rows_[size_t(row)].entry; }
  int count() const { return int(rows_.size()); }

  // The size column's text: whole kilobytes, never under "1 KB".
  static QString SizeText(int32_t bytes);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  struct Row {
    MapArchiveEntry entry;
    bool marked = false;
    size_t key = 0;  // the name's collation key in keys_
  };
  // Stable: files that compare equal keep the order they had.
  void sortRows();
  bool comesBefore(const Row& a, const Row& b) const;

  std::vector<Row> rows_;
  std::vector<QCollatorSortKey> keys_;  // one per file, made for the first sort by name
  QCollator collator_;                  // the comparison QString::localeAwareCompare makes
  int sortColumn_ = NameColumn;
  int sortDirection_ = Unsorted;
};
