#pragma once
// File-system tests and folder walks. Nothing here ever asks the user anything; a path that
// cannot be reached simply answers false. Names are matched without regard to letter case.
#include <QString>
#include <vector>

// Appends the full path of every file or folder matching the pattern's name part ("*", "?")
// in the pattern's folder, then in each subfolder, depth first. Linked folders are not entered.
void ListFilesRecursive(const QString& pattern, std::vector<QString>& list);
// False for a path holding "*" or "?" or one that does not exist.
bool FileExistsSafe(const QString& path);
bool FolderExistsSafe(const QString& path);
// Why the file at `path` cannot be opened for reading, in words a box can put after the file's
// name: "not found" (saying where a symbolic link leads when it leads nowhere), "too many
// levels of symbolic links", "is a folder", else the system's own words; empty when it can.
QString WhyFileCannotBeRead(const QString& path);
// Drives do not exist here: every path is on a ready drive.
bool DriveIsReady(const QString& path);
// A stored path's drive letter means nothing here; the path is left as it is.
void ReplaceMissingDrive(QString& path);
// The root of the file system, "/".
QString SystemDriveRoot();
// The folder above `folder`, with a trailing '/'.
QString ParentFolder(const QString& folder);
