#pragma once
// Paths as the program stores them (Windows style: backslashes, drive letters, any letter case)
// and as this system opens them ('/' separators, names matched without regard to case).
#include <QString>

// "C:\Maps\a.qm3" -> "/Maps/a.qm3"-style local text: backslashes become '/', a drive prefix
// "X:" is dropped. Local paths pass through unchanged.
QString LocalPath(const QString& stored);
// True when the stored text begins with a drive part such as "C:".
bool HasDrivePart(const QString& path);
// The existing file or folder that `path` names when every component is matched without
// regard to letter case; empty when there is none. An exact match is taken first.
QString FindPathNoCase(const QString& path);
// FindPathNoCase, or the local form of `path` unchanged when nothing matches (for writing).
QString ResolvePath(const QString& path);
// Folder part with its trailing '/', "" when there is none.
QString ExtractFilePath(const QString& path);
// Name after the last separator ('/' or '\').
QString ExtractFileName(const QString& path);
// Extension with its dot (".qm3"), "" when there is none.
QString ExtractFileExt(const QString& path);
QString ChangeFileExt(const QString& path, const QString& extension);
// Folder text with exactly one trailing '/'.
QString WithTrailingSlash(const QString& folder);
