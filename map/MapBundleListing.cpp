/*
 * Shows the directory of a map bundle as a flat three-column table whose rows can be sorted and
 * marked. Loading fills the rows from the archive reader, and a heading click changes the sort
 * state; both then pass through one sorting step that reorders the rows in place. Each row carries
 * its own mark and the index of its name's sort key, so both survive reordering. The name lists
 * come out in the order currently shown.
 */
#include "MapBundleListing.h"

#include <QBrush>
#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <algorithm>
#include <numeric>

// A damaged directory still lists the entries read before the damage, so the returned code, not
// the row count, tells whether it was whole. The sort column and direction carry over from the
// previous bundle.
int MapBundleListing::load(const QString& path) {
  std::vector<MapArchiveEntry> entries;
  const int read = ReadMapArchiveDirectory(path, entries);
  beginResetModel();
  rows_.clear();
  rows_.reserve(entries.size());
  for (MapArchiveEntry& entry : entries) rows_.push_back({std::move(entry), false, 0});
  keys_.clear();
  // The reset ends before sorting, which announces its own layout change.
  endResetModel();
  sortRows();
  return read;
}

void MapBundleListing::clear() {
  beginResetModel();
  rows_.clear();
  keys_.clear();
  endResetModel();
  sortColumn_ = NameColumn;
  sortDirection_ = Unsorted;
}

// The direction flips even when the column changes: after names in Ascending, a click on Size
// sorts in Descending.
void MapBundleListing::clickHeading(int column) {
  if (column < NameColumn || column > SizeColumn) return;
  sortColumn_ = column;
  sortDirection_ = sortDirection_ == Ascending ? Descending : Ascending;
  sortRows();
}

// Ascending puts names in collation order but the newest dates and largest sizes first. Equal rows
// answer false both ways, as the stable sort requires, and so keep their previous order.
bool MapBundleListing::comesBefore(const Row& a, const Row& b) const {
  const bool up = sortDirection_ == Ascending;
  if (sortColumn_ == NameColumn) {
    const int order = keys_[a.key].compare(keys_[b.key]);
    return up ? order < 0 : order > 0;
  }
  // Dates compare as the unsigned values they are (the year sits in the top bits).
  if (sortColumn_ == DateColumn) {
    // From 2044 on the year field is at least 64, which sets the top bit and would make a signed
    // date negative.
    const uint32_t x = uint32_t(a.entry.date), y = uint32_t(b.entry.date);
    return up ? x > y : x < y;
  }
  return up ? a.entry.size > b.entry.size : a.entry.size < b.entry.size;
}

void MapBundleListing::sortRows() {
  if (rows_.empty()) return;
  // Keys are built once per load, at the first sort by name, and are never reordered themselves.
  if (sortColumn_ == NameColumn && keys_.empty()) {
    keys_.reserve(rows_.size());
    for (Row& row : rows_) {
      row.key = keys_.size();
      keys_.push_back(collator_.sortKey(row.entry.name));
    }
  }
  std::vector<size_t> order(rows_.size());
  std::iota(order.begin(), order.end(), size_t(0));
  std::stable_sort(order.begin(), order.end(),
                   [this](size_t a, size_t b) { return comesBefore(rows_[a], rows_[b]); });

  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  std::vector<Row> sorted;
  sorted.reserve(rows_.size());
  std::vector<int> newRow(rows_.size());
  for (size_t i = 0; i < order.size(); ++i) {
    // Inverts the permutation: order {2, 0, 1} gives newRow {1, 2, 0}, so old row 0 is now row 1.
    newRow[order[i]] = int(i);
    sorted.push_back(std::move(rows_[order[i]]));
  }
  rows_ = std::move(sorted);
  // Persistent indexes are remapped so that a view's selection follows its entries.
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex& index : before)
    after.push_back(this->index(newRow[size_t(index.row())], index.column()));
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void MapBundleListing::toggleMark(int row) {
  if (row < 0 || row >= count()) return;
  rows_[size_t(row)].marked = !rows_[size_t(row)].marked;
  // The mark colours the whole row, so every column is repainted.
  emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

bool MapBundleListing::anyMarked() const {
  return std::any_of(rows_.begin(), rows_.end(), [](const Row& row) { return row.marked; });
}

std::vector<QString> MapBundleListing::names() const {
  std::vector<QString> list;
  list.reserve(rows_.size());
  for (const Row& row : rows_) list.push_back(row.entry.name);
  return list;
}

QStringList MapBundleListing::markedNames() const {
  QStringList list;
  for (const Row& row : rows_)
    if (row.marked) list << row.entry.name;
  return list;
}

std::vector<QString> MapBundleListing::unmarkedNames() const {
  std::vector<QString> list;
  for (const Row& row : rows_)
    if (!row.marked) list.push_back(row.entry.name);
  return list;
}

QString MapBundleListing::SizeText(int32_t bytes) {
  // Zero and negative stored sizes also read as 1 KB. Above that a KB is 1000 bytes, rounded: 1600
  // gives 2 KB.
  if (bytes <= 999) return QStringLiteral("1 KB");
  return QLocale().toString(qRound64(double(bytes) * 0.001)) + QStringLiteral(" KB");
}

int MapBundleListing::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : count();
}

int MapBundleListing::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant MapBundleListing::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const Row& row = rows_[size_t(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      if (index.column() == NameColumn) return row.entry.name;
      if (index.column() == SizeColumn) return SizeText(row.entry.size);
      // A stored date that names no valid time leaves the cell blank.
      if (const QDateTime when = FromDosDateTime(row.entry.date); when.isValid())
        return QLocale().toString(when, QLocale::ShortFormat);
      return QString();
    case Qt::ForegroundRole:
      return row.marked ? QBrush(Qt::white) : QBrush(Qt::black);
    case Qt::BackgroundRole:
      return row.marked ? QGuiApplication::palette().brush(QPalette::Highlight) : QBrush(Qt::white);
    default:
      return {};
  }
}

QVariant MapBundleListing::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const headings[] = {"File", "Date", "Size"};
  return section >= 0 && section < 3 ? QString::fromLatin1(headings[section]) : QVariant();
}
