#pragma once
// The recent-map list, kept across runs in "qor3RecentFiles.lst" in the program folder, and the
// automatic backup of the open map beside itself with the extension ".bak".
#include "ArrayHelpers.h"

#include <QString>

// Most recent first; the main window keeps entries unique without regard to letter case.
extern DynamicArray<QString> RecentMaps;

QString RecentFileListPath();
// Drops entries whose file is gone, then writes the list (its MaxRecentFiles most recent
// entries; a path the file's 8-bit text cannot hold stays in memory only). 1 written; 0 after
// the box "Could not save recent file list" (the list in memory unchanged, missing files
// included).
int SaveRecentFileList();
// Replaces RecentMaps by the stored entries whose files still exist, of the MaxRecentFiles most
// recent ones; a damaged file leaves RecentMaps as it was.
void LoadRecentFileList();

// Writes the open map to MapPath with the extension ".bak" when a map is loaded, it has a path,
// no file search is running, the builder window is not showing, the edition is not 3 and the
// preferences do not suppress backups. 1 written, 0 not due, -1 failed. A failure is reported
// once; further failures stay quiet until a backup succeeds again.
int AutoSaveMapBackup(bool builderShown = false);
QString MapBackupPath();
