// Map bundles (".qmd"): the directory reader and extraction into a scratch folder, which must
// never write outside that folder whatever the names say.
#include "FuzzSupport.h"
#include "MapArchive.h"

#include <QDir>
#include <QFile>
#include <cstdlib>

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

}  // namespace

// The bundles are made by the program's own writer from real files, so the sources go into a
// scratch subfolder first: a short one, an empty one and one of 300 equal bytes.
void WriteFuzzSeeds(const QString& folder) {
  const QString source = folder + QStringLiteral("src/");
  QDir().mkpath(source);
  WriteFile(source + QStringLiteral("Alpine.qm3"), "map bytes");
  WriteFile(source + QStringLiteral("empty.bin"), QByteArray());
  WriteFile(source + QStringLiteral("Alpine.tst"), QByteArray(300, 'z'));
  WriteMapArchive({source + QStringLiteral("Alpine.qm3")}, folder + QStringLiteral("one.qmd"));
  WriteMapArchive({source + QStringLiteral("Alpine.qm3"), source + QStringLiteral("empty.bin"),
                   source + QStringLiteral("Alpine.tst")},
                  folder + QStringLiteral("three.qmd"));
  // Only the two bundles may stay behind, or the loose sources would lie among the seeds.
  QDir(source).removeRecursively();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString input = FuzzInputFile(data, size, QStringLiteral("input.qmd"));
  std::vector<MapArchiveEntry> entries;
  ReadMapArchiveDirectory(input, entries);

  const QString root = FuzzFolder() + QStringLiteral("extract/");
  const QString inside = root + QStringLiteral("in/");
  // Files left by the previous input would trip the checks below, so each run starts from an empty
  // tree.
  QDir(root).removeRecursively();
  QDir().mkpath(inside);
  ExtractMapArchive(input, inside + QStringLiteral("x.qmd"), false);
  // Whatever was written stays directly inside the chosen folder.
  const QStringList beside = QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  // An entry named "../b.bin" that was followed literally would land beside "in", where this
  // listing, hidden files included, shows it.
  if (beside != QStringList{QStringLiteral("in")}) std::abort();
  // A folder here means a name such as "a/b.bin" was taken as a path.
  if (!QDir(inside).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty()) std::abort();
  return 0;
}
