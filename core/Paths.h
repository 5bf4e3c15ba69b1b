#pragma once
// Paths as the program stores them (Windows style: backslashes, drive letters, any letter case)
// and as this system opens them ('/' separators, names matched without regard to case).
#include <QString>
#include <cstdint>

// "C:\Maps\a.qm3" -> "/Maps/a.qm3"-style local text: backslashes become '/', a drive prefix
// "X:" is dropped. Local paths pass through unchanged.
QString LocalPath(const QString& stored);
// True when the stored text begins with a drive part such as "C:".
bool HasDrivePart(const QString& path);
// The existing file or folder that `path` names when every component is matched without
// regard to letter case; empty when there is none. An exact match is taken first. The path is
// walked as SystemPath walks it (a ".." after a link goes up from where the link leads), but a
// ".." after a name that is no folder takes that name back (a stored path may detour through a
// folder since gone). A path longer or deeper than any real one is refused at once; a look-up
// lists each folder at most once.
QString FindPathNoCase(const QString& path);
// The local path `local` as the system walks it, names kept as given: "." dropped, and
// each ".." taking back the name before it, or, when that name is a link, going up from where
// the link leads (the link is replaced by the path it holds). So the answer names what the
// system reaches, and says no "link/.." that a textual clean-up would send elsewhere. Empty
// where the system reaches nothing by the path: a ".." after a name that is no folder there, a
// path longer or deeper than any real one, or one through more links than the system follows.
// A name that is not there without a ".." after it stays (the file a save is to create).
QString SystemPath(const QString& local);
// The path the symbolic link at `path` holds, as it holds it; empty when `path` is no link or
// it cannot be read.
QString LinkTarget(const QString& path);
// How many folders the look-ups above have listed since the program started.
uint64_t PathLookupFolderListings();
// While one lives, FindPathNoCase lists each folder once and reuses the listing, and asks the
// system once which folder a folder's path names, so a reader that looks up many stored paths
// (a map's pictures, the recent list) lists each folder at most once however many paths pass
// through it. Nested scopes share the outermost one's listings.
// Folders changed while it lives are not seen again: keep it to one reader's look-ups.
class FolderListingCache {
 public:
  FolderListingCache();
  ~FolderListingCache();
  FolderListingCache(const FolderListingCache&) = delete;
  FolderListingCache& operator=(const FolderListingCache&) = delete;

 private:
  bool owner_ = false;
};
// FindPathNoCase, or the local form of `path` unchanged when nothing matches (for writing).
QString ResolvePath(const QString& path);
// Folder part with its trailing '/', "" when there is none.
QString ExtractFilePath(const QString& path);
// Name after the last separator ('/' or '\').
QString ExtractFileName(const QString& path);
// The name part of a stored path, for a file that is looked up by its name alone in one of the
// program's own folders; "" when no usable name is left ("." or "..", or a name longer than any
// folder entry can have), so a stored name can never lead out of that folder.
QString StoredBareName(const QString& stored);
// Where the files that a saved file names by their names alone lie: beside it. The existing
// entry of the bare name of `name` (StoredBareName) in the folder of `file`, names matched in
// any letter case; empty when there is none, or when `file` names no folder.
QString FindBesideFile(const QString& file, const QString& name);
// Extension with its dot (".qm3"), "" when there is none.
QString ExtractFileExt(const QString& path);
QString ChangeFileExt(const QString& path, const QString& extension);
// Folder text with exactly one trailing '/'.
QString WithTrailingSlash(const QString& folder);
