#include "Paths.h"

#include "FileLimits.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <atomic>
#include <sys/stat.h>
#include <utility>

bool HasDrivePart(const QString& path) {
  return path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter();
}

QString LocalPath(const QString& stored) {
  QString p = stored;
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (HasDrivePart(p)) p.remove(0, 2);
  return p;
}

namespace {
std::atomic<uint64_t> folderListings{0};

// Splits a local path into its components with "." dropped and each ".." taken back against
// the component before it, so a stored "a/x/../x/../b" walks only "a/b". Leading ".." of a
// relative path stay. False when the path is longer, or deeper, than any path can be.
bool SplitResolved(const QString& local, QStringList& parts) {
  if (local.size() > MaxPathLength) return false;
  const bool absolute = local.startsWith(QLatin1Char('/'));
  int components = 0;
  for (const QStringView part : QStringView(local).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (++components > MaxPathComponents || part.size() > MaxPathComponentLength) return false;
    if (part == QLatin1String(".")) continue;
    if (part == QLatin1String("..")) {
      if (!parts.isEmpty() && parts.last() != QLatin1String(".."))
        parts.removeLast();
      else if (!absolute)
        parts.append(part.toString());  // "/.." is "/"
      continue;
    }
    parts.append(part.toString());
  }
  return true;
}

using FolderEntries = QHash<QString, QString>;  // case-folded name -> name on disk
// A folder as the file system knows it (device, inode): a path through a link back up, such
// as a folder linked to itself, reaches the same folder under ever new names.
using FolderId = std::pair<quint64, quint64>;
using FolderListings = QHash<FolderId, FolderEntries>;
// One per thread: a scope on one thread never hands its listings to another.
thread_local FolderListings* listingCache = nullptr;

FolderEntries ListFolder(const QString& folder) {
  ++folderListings;
  FolderEntries entries;
  QDirIterator it(folder,
                  QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  while (it.hasNext()) {
    it.next();
    const QString entry = it.fileName();
    // Names that differ only in case: the first in name order, whatever the listing order.
    QString& kept = entries[entry.toCaseFolded()];
    if (kept.isEmpty() || entry < kept) kept = entry;
  }
  return entries;
}

// The entry of `folder` whose name equals `name` without regard to case, or "". Listings are
// kept by the folder's identity in `listings` (the scope's, when one lives), so a folder is
// listed once whatever names lead to it.
QString MatchInFolder(const QString& text, const QString& name, FolderListings& listings) {
  const QString folder = text.isEmpty() ? QStringLiteral(".") : text;
  struct stat info {};
  if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
    return {};
  FolderListings& kept = listingCache ? *listingCache : listings;
  const FolderId id{quint64(info.st_dev), quint64(info.st_ino)};
  auto it = kept.find(id);
  if (it == kept.end()) it = kept.insert(id, ListFolder(folder));
  return it->value(name.toCaseFolded());
}
}  // namespace

uint64_t PathLookupFolderListings() { return folderListings; }

FolderListingCache::FolderListingCache() {
  if (!listingCache) {
    listingCache = new FolderListings;
    owner_ = true;
  }
}

FolderListingCache::~FolderListingCache() {
  if (!owner_) return;
  delete listingCache;
  listingCache = nullptr;
}

QString FindPathNoCase(const QString& path) {
  const QString local = LocalPath(path);
  if (local.isEmpty()) return {};
  QStringList parts;
  if (!SplitResolved(local, parts)) return {};
  const bool absolute = local.startsWith(QLatin1Char('/'));
  QString resolved = (absolute ? QStringLiteral("/") : QString()) + parts.join(QLatin1Char('/'));
  if (resolved.isEmpty()) resolved = QStringLiteral(".");
  if (QFileInfo::exists(resolved))
    return local.endsWith(QLatin1Char('/')) ? WithTrailingSlash(resolved) : resolved;

  // Each step goes one folder deeper, and a folder reached again through a link is not listed
  // again, so no folder is listed twice in one look-up.
  FolderListings listings;
  QString current = absolute ? QStringLiteral("/") : QString();
  for (const QString& part : parts) {
    const QString candidate = current + part;
    QString next;
    if (part == QLatin1String("..") || QFileInfo::exists(candidate)) {
      next = candidate;
    } else {
      const QString entry = MatchInFolder(current, part, listings);
      if (entry.isEmpty()) return {};
      next = current + entry;
    }
    current = next + QLatin1Char('/');
  }
  current.chop(1);
  if (local.endsWith(QLatin1Char('/'))) current += QLatin1Char('/');
  return current;
}

QString ResolvePath(const QString& path) {
  const QString found = FindPathNoCase(path);
  return found.isEmpty() ? LocalPath(path) : found;
}

QString ExtractFilePath(const QString& path) {
  const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return cut < 0 ? QString() : path.left(cut + 1);
}

QString ExtractFileName(const QString& path) {
  const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return path.mid(cut + 1);
}

QString StoredBareName(const QString& stored) {
  const QString name = ExtractFileName(stored);
  if (name == QLatin1String(".") || name == QLatin1String("..") ||
      name.size() > MaxPathComponentLength)
    return {};
  return name;
}

QString FindBesideFile(const QString& file, const QString& name) {
  const QString folder = ExtractFilePath(LocalPath(file));
  const QString bare = StoredBareName(name);
  if (folder.isEmpty() || bare.isEmpty()) return {};
  return FindPathNoCase(folder + bare);
}

QString ExtractFileExt(const QString& path) {
  const QString name = ExtractFileName(path);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : name.mid(dot);
}

QString ChangeFileExt(const QString& path, const QString& extension) {
  const QString ext = ExtractFileExt(path);
  return path.left(path.size() - ext.size()) + extension;
}

QString WithTrailingSlash(const QString& folder) {
  QString f = folder;
  while (f.endsWith(QLatin1Char('/')) && f.size() > 1) f.chop(1);
  if (!f.endsWith(QLatin1Char('/'))) f += QLatin1Char('/');
  return f;
}
