#include "RecentFiles.h"

#include "BinaryIO.h"
#include "DialogSeam.h"
#include "Edition.h"
#include "FileSearch.h"
#include "FileSystem.h"
#include "Folders.h"
#include "MapFile.h"
#include "MapGlobals.h"
#include "Paths.h"
#include "Preferences.h"
#include "ReplaceFile.h"

#include <algorithm>

DynamicArray<QString> RecentMaps;

namespace {
bool backupFailureShown = false;

bool PathExists(const QString& path) { return FileExistsSafe(LocalPath(path)); }
}  // namespace

QString RecentFileListPath() { return ProgramFolder + QStringLiteral("qor3RecentFiles.lst"); }

int SaveRecentFileList() {
  DynamicArray<QString> kept;
  for (const QString& path : RecentMaps)
    if (PathExists(path)) kept.push_back(path);
  const bool written = WriteFileReplacing(RecentFileListPath(), [&kept](FILE* stream) {
    WriteBigEndianInt(stream, static_cast<int32_t>(kept.size()));
    for (const QString& path : kept) WriteString(stream, path);
    return true;
  });
  if (!written) {
    Dialogs().systemBox(QStringLiteral("Error"), QStringLiteral("Could not save recent file list"));
    return 0;
  }
  RecentMaps = std::move(kept);
  return 1;
}

void LoadRecentFileList() {
  RecentMaps.clear();
  const QString path = RecentFileListPath();
  if (!FileExistsSafe(path)) return;
  FILE* stream = OpenFileStream(FindPathNoCase(path), "rb");
  if (!stream) {
    Dialogs().systemBox(QStringLiteral("Error"), QStringLiteral("Could not load recent file list"));
    return;
  }
  const int64_t left = BytesLeft(stream);
  // Each entry takes at least its zero byte.
  const int64_t count = std::clamp<int64_t>(ReadBigEndianInt(stream), 0, left);
  for (int64_t i = 0; i < count && !std::feof(stream); ++i) {
    const QString entry = ReadString(stream);
    if (!std::feof(stream) && PathExists(entry)) RecentMaps.push_back(entry);
  }
  std::fclose(stream);
}

QString MapBackupPath() { return ChangeFileExt(LocalPath(MapPath), QStringLiteral(".bak")); }

int AutoSaveMapBackup(bool builderShown) {
  if (!MapData.Loaded || MapPath.isEmpty() || builderShown || Edition == 3 ||
      Prefs.suppressMapBackup || FileSearchInProgress())
    return 0;
  if (WriteMapFileCopyQuietly(MapBackupPath()) == 1) {
    backupFailureShown = false;
    return 1;
  }
  if (!backupFailureShown) {
    backupFailureShown = true;
    Dialogs().standardMessage(QStringLiteral("Could not save map file: ") + MapBackupPath(),
                              MessageKind::Error, {StandardButton::Ok});
  }
  return -1;
}
