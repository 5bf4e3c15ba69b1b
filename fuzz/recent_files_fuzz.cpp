// The recent-map list ("qor3RecentFiles.lst" in the program folder). A list is in use before
// each input: a file the reader reports as damaged must leave it as it was.
#include "FuzzSupport.h"
#include "ModelSnapshots.h"
#include "RecentFiles.h"

#include <QDir>
#include <QFile>

void WriteFuzzSeeds(const QString& folder) {
  // Entries whose files exist wherever the fuzzer runs, so they are kept.
  RecentMaps = {QDir::rootPath(), QDir::tempPath(), QStringLiteral("/nowhere/Gone.qm3")};
  if (SaveRecentFileList() == 1)
    QFile::rename(RecentFileListPath(), folder + QStringLiteral("recent.lst"));
  RecentMaps.clear();
  if (SaveRecentFileList() == 1)
    QFile::rename(RecentFileListPath(), folder + QStringLiteral("empty.lst"));
}

namespace {

QByteArray InUse() {
  QByteArray out;
  SnapshotPut(out, RecentMaps);
  return out;
}

QByteArray SetGoodList() {
  RecentMaps = {FuzzFolder(), QDir::tempPath()};
  return InUse();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QByteArray good = SetGoodList();
  FuzzInputFile(data, size, RecentFileListPath());
  const int boxes = FuzzBoxesShown();
  LoadRecentFileList();
  // The reader answers nothing: a box is how it reports the failure.
  if (FuzzBoxesShown() == boxes)
    good = SetGoodList();
  else
    RequireUnchanged(good, InUse(), "a recent list the reader refused changed the list in use");
  return 0;
}
