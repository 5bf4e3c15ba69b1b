#include "RecentFiles.h"

#include "BinaryIO.h"
#include "DialogSeam.h"
#include "Edition.h"
#include "FileLimits.h"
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
    if (int(kept.size()) < MaxRecentFiles && PathExists(path)) kept.push_back(path);
  // A path the list's 8-bit text cannot keep is left out of the file rather than fail the whole
  // list; it stays in the list for this run, so the menu goes on opening what it shows.
  DynamicArray<QString> stored;
  for (const QString& path : kept)
    if (IsFileText(path)) stored.push_back(path);
  const SaveOutcome written = SaveFileReplacing(RecentFileListPath(), [&stored](FILE* stream) {
    WriteBigEndianInt(stream, static_cast<int32_t>(stored.size()));
    for (const QString& path : stored) WriteString(stream, path);
    return true;
  });
  if (!written.written()) {
    Dialogs().systemBox(QStringLiteral("Error"),
                        QStringLiteral("Could not save recent file list") + NotWrittenNote(written.reason));
    return 0;
  }
  RecentMaps = std::move(kept);
  return 1;
}

void LoadRecentFileList() {
  const QString path = RecentFileListPath();
  if (!FileExistsSafe(path)) {
    RecentMaps.clear();
    return;
  }
  FILE* stream = OpenFileStream(FindPathNoCase(path), "rb");
  if (!stream) {
    RecentMaps.clear();
    Dialogs().systemBox(QStringLiteral("Error"), QStringLiteral("Could not load recent file list"));
    return;
  }
  // Read apart and taken over only when the file is whole: the count, then exactly that many
  // paths, each ended by its zero byte, and nothing after them. Only the most recent entries
  // are kept (and each then looked up), however many the file holds.
  const int64_t left = BytesLeft(stream);
  const int32_t count = left >= 4 ? ReadBigEndianInt(stream) : -1;
  // Each entry takes at least its zero byte.
  bool whole = count >= 0 && count <= left - 4;
  DynamicArray<QString> paths;
  for (int32_t i = 0; whole && i < count; ++i) {
    QString entry = ReadString(stream);
    whole = !std::feof(stream);
    if (i < MaxRecentFiles) paths.push_back(std::move(entry));
  }
  whole = whole && ReadByte(stream) == -1;
  std::fclose(stream);
  if (!whole) {
    Dialogs().systemBox(QStringLiteral("Error"),
                        QStringLiteral("Could not load recent file list: the file is damaged.\n") +
                            path);
    return;
  }
  DynamicArray<QString> kept;
  const FolderListingCache listings;
  for (const QString& entry : paths)
    if (PathExists(entry)) kept.push_back(entry);
  RecentMaps = std::move(kept);
}

QString MapBackupPath() { return ChangeFileExt(LocalPath(MapPath), QStringLiteral(".bak")); }

int AutoSaveMapBackup(bool builderShown) {
  if (!MapData.Loaded || MapPath.isEmpty() || builderShown || Edition == 3 ||
      Prefs.suppressMapBackup || FileSearchInProgress())
    return 0;
  QString whyNot;
  if (WriteMapFileBackup(MapBackupPath(), whyNot) == 1) {
    backupFailureShown = false;
    return 1;
  }
  if (!backupFailureShown) {
    backupFailureShown = true;
    Dialogs().standardMessage(QStringLiteral("Could not save map file: ") + MapBackupPath() + whyNot,
                              MessageKind::Error, {StandardButton::Ok});
  }
  return -1;
}
