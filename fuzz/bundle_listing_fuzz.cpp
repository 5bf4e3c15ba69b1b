// The bundle utility's list of a bundle's files, as the utility builds it: the directory read,
// sorted by every column both ways, marked, and every cell asked for as a view paints it. Each
// sort must keep the same files and put them in the column's order.
#include "FuzzSupport.h"
#include "MapArchive.h"
#include "MapBundleListing.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdlib>

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// Whether row `a` may stand before row `b` in the listing's current order.
bool InOrder(const MapBundleListing& listing, int a, int b) {
  const MapArchiveEntry& x = listing.entry(a);
  const MapArchiveEntry& y = listing.entry(b);
  const bool up = listing.sortDirection() == MapBundleListing::Ascending;
  switch (listing.sortColumn()) {
    case MapBundleListing::DateColumn:
      return up ? uint32_t(x.date) >= uint32_t(y.date) : uint32_t(x.date) <= uint32_t(y.date);
    case MapBundleListing::SizeColumn:
      return up ? x.size >= y.size : x.size <= y.size;
    default: {
      const int order = QString::localeAwareCompare(x.name, y.name);
      return up ? order <= 0 : order >= 0;
    }
  }
}

}  // namespace

void WriteFuzzSeeds(const QString& folder) {
  const QString source = folder + QStringLiteral("src/");
  QDir().mkpath(source);
  WriteFile(source + QStringLiteral("Alpine.qm3"), "map bytes");
  WriteFile(source + QStringLiteral("alpine.tst"), QByteArray(300, 'z'));
  WriteFile(source + QStringLiteral("Alpine_ZM0.BMP"), QByteArray(1500, 'b'));
  WriteFile(source + QStringLiteral("caf\u00E9.bmp"), QByteArray());
  WriteMapArchive({source + QStringLiteral("Alpine.qm3")}, folder + QStringLiteral("one.qmd"));
  WriteMapArchive({source + QStringLiteral("Alpine.qm3"), source + QStringLiteral("alpine.tst"),
                   source + QStringLiteral("Alpine_ZM0.BMP"), source + QStringLiteral("caf\u00E9.bmp")},
                  folder + QStringLiteral("four.qmd"));
  QDir(source).removeRecursively();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString input = FuzzInputFile(data, size, QStringLiteral("input.qmd"));
  MapBundleListing listing;
  listing.load(input);
  std::vector<QString> files = listing.names();
  std::sort(files.begin(), files.end());
  if (size > 0) listing.toggleMark(int(data[0]) % std::max(1, listing.count()));
  const QStringList marked = listing.markedNames();

  for (const int column : {0, 1, 2, 2, 1, 0}) {
    listing.clickHeading(column);
    for (int row = 1; row < listing.count(); ++row)
      if (!InOrder(listing, row - 1, row)) std::abort();
    std::vector<QString> now = listing.names();
    std::sort(now.begin(), now.end());
    if (now != files || listing.markedNames().size() != marked.size()) std::abort();
  }
  for (int row = 0; row < listing.rowCount(); ++row)
    for (int column = 0; column < listing.columnCount(); ++column)
      for (const int role : {Qt::DisplayRole, Qt::ForegroundRole, Qt::BackgroundRole})
        (void)listing.data(listing.index(row, column), role);
  for (int column = -1; column <= 3; ++column) (void)listing.headerData(column, Qt::Horizontal);
  listing.clear();
  return 0;
}
