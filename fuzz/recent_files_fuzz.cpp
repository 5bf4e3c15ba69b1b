// The recent-map list ("qor3RecentFiles.lst" in the program folder).
#include "FuzzSupport.h"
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInputFile(data, size, RecentFileListPath());
  LoadRecentFileList();
  return 0;
}
