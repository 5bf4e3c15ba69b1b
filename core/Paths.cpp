#include "Paths.h"

#include "FileLimits.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <climits>
#include <list>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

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

// Adds the components of `local` to `pending`, the first last (the walk takes them from the
// back), "." dropped. False when the path is longer, or deeper, than any path can be.
bool PushComponents(QStringView local, std::vector<QStringView>& pending) {
  if (local.size() > MaxPathLength) return false;
  const size_t first = pending.size();
  int components = 0;
  for (qsizetype at = 0; at < local.size();) {
    qsizetype end = local.indexOf(QLatin1Char('/'), at);
    if (end < 0) end = local.size();
    if (end > at) {
      const QStringView part = local.sliced(at, end - at);
      if (++components > MaxPathComponents || part.size() > MaxPathComponentLength) return false;
      if (part != QLatin1Char('.')) pending.push_back(part);
    }
    at = end + 1;
  }
  std::reverse(pending.begin() + qsizetype(first), pending.end());
  return true;
}

// Whether `local` is as a walk leaves it: within the limits, with no "." or ".." component and
// no empty one. Most paths are, and need no walk.
bool AsWalked(QStringView local) {
  if (local.size() > MaxPathLength || local.startsWith(u'.')) return false;
  int slashes = 0;
  for (qsizetype at = local.indexOf(u'/'); at >= 0 && at + 1 < local.size(); at = local.indexOf(u'/', at + 1)) {
    if (++slashes >= MaxPathComponents || local[at + 1] == u'.' || local[at + 1] == u'/') return false;
  }
  return true;
}

bool IsParent(QStringView part) {
  return part.size() == 2 && part[0] == QLatin1Char('.') && part[1] == QLatin1Char('.');
}

enum class EntryKind { Missing, Link, Folder, Other };

EntryKind KindOf(const QString& path) {
  struct stat info {};
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return EntryKind::Missing;
  if (S_ISLNK(info.st_mode)) return EntryKind::Link;
  return S_ISDIR(info.st_mode) ? EntryKind::Folder : EntryKind::Other;
}


using FolderEntries = QHash<QString, QString>;  // case-folded name -> name on disk
// A folder as the file system knows it (device, inode): a path through a link back up, such
// as a folder linked to itself, reaches the same folder under ever new names.
using FolderId = std::pair<quint64, quint64>;
using FolderListings = QHash<FolderId, FolderEntries>;
// The listings of the folders looked in, and which folder each text named: a walk that looks
// in one folder again, or a scope's next path through it, asks the system nothing more.
struct FolderLookups {
  FolderListings listings;
  QHash<QString, FolderId> ids;
};
// One per thread: a scope on one thread never hands its listings to another.
thread_local FolderLookups* listingCache = nullptr;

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
// kept by the folder's identity in `lookups` (the scope's, when one lives), so a folder is
// listed once whatever names lead to it.
QString MatchInFolder(const QString& text, const QString& name, FolderLookups& lookups) {
  const QString folder = text.isEmpty() ? QStringLiteral(".") : text;
  FolderLookups& kept = listingCache ? *listingCache : lookups;
  auto known = kept.ids.constFind(folder);
  if (known == kept.ids.cend()) {
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
      return {};
    known = kept.ids.insert(folder, FolderId{quint64(info.st_dev), quint64(info.st_ino)});
  }
  auto it = kept.listings.find(*known);
  if (it == kept.listings.end()) it = kept.listings.insert(*known, ListFolder(folder));
  return it->value(name.toCaseFolded());
}

enum class Names { AsGiven, AnyCase };
enum class Walk { Done, Refused, NotThere };

// Walks the components of `local` (`pending`, from PushComponents) as the system does: each
// name is looked for in the folder the names before it lead to, and a ".." goes up from where
// the name before it leads. After a folder the ".." takes that name back in the text; a link
// before a ".." is first replaced by the path it holds, so the answer never says "link/..",
// which a textual clean-up (Qt's absolute paths make one) would read as the link's own folder.
// With Names::AnyCase each name becomes the existing entry of that name in any letter case,
// and a name that is not there ends the walk (NotThere) unless a ".." follows it. A ".." after
// a name that is no folder there (none, or a file) ends a `strict` walk as NotThere, as the
// system finds nothing by such a path; otherwise it takes the name back, so a stored path that
// detours through a folder since gone still leads home.
Walk WalkPath(const QString& local, std::vector<QStringView> pending, Names names, bool strict,
              QString& walked) {
  std::list<QString> targets;  // the paths the links hold, whose components are pending
  QString text = local.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
  text.reserve(local.size() + 1);
  std::vector<qsizetype> starts;  // where each name of `text` begins
  starts.reserve(pending.size());
  FolderLookups lookups;
  int links = 0;
  // The last name taken back by the ".." after it, and the text before it: a path that goes
  // into one folder and out again, over and over, looks at that folder once.
  QString detourFrom;
  QStringView detourName;
  while (!pending.empty()) {
    const QStringView part = pending.back();
    pending.pop_back();
    if (IsParent(part)) {
      if (starts.empty() || IsParent(QStringView(text).sliced(starts.back()).chopped(1))) {
        if (!text.startsWith(QLatin1Char('/'))) {  // "/.." is "/"
          starts.push_back(text.size());
          text += QLatin1String("../");
        }
        continue;
      }
      const qsizetype start = starts.back();
      starts.pop_back();
      text.chop(1);  // the name before, without its '/'
      const EntryKind kind = KindOf(text);
      if (kind == EntryKind::Link) {
        if (++links > MaxLinksFollowed) return Walk::Refused;
        const QString& target = targets.emplace_back(LinkTarget(text));
        if (target.isEmpty()) return Walk::NotThere;
        pending.push_back(part);
        if (!PushComponents(target, pending)) return Walk::Refused;
        if (target.startsWith(QLatin1Char('/'))) {
          text = QStringLiteral("/");
          starts.clear();
          continue;
        }
      } else if (kind != EntryKind::Folder && strict) {
        return Walk::NotThere;
      }
      text.truncate(start);
      continue;
    }
    const bool parentNext = !pending.empty() && IsParent(pending.back());
    if (parentNext && part == detourName && text == detourFrom) {
      pending.pop_back();  // taken back as it was the last time
      continue;
    }
    const qsizetype start = text.size();
    text += part;
    if (names == Names::AnyCase && !QFileInfo::exists(text)) {
      const QString entry = MatchInFolder(text.left(start), part.toString(), lookups);
      if (!entry.isEmpty()) {
        text.truncate(start);
        text += entry;
      } else if (!parentNext) {
        return Walk::NotThere;
      }
    }
    if (parentNext) {
      // Taken back at once unless it is a link, which the ".." goes up from.
      const EntryKind kind = KindOf(text);
      if (kind != EntryKind::Link) {
        if (kind != EntryKind::Folder && strict) return Walk::NotThere;
        text.truncate(start);
        pending.pop_back();
        detourFrom = text;
        detourName = part;
        continue;
      }
    }
    if (text.size() > MaxPathLength) return Walk::Refused;
    text += QLatin1Char('/');
    starts.push_back(start);
  }
  if (text.isEmpty()) text = QStringLiteral("./");
  if (text.size() > 1) text.chop(1);
  walked = local.endsWith(QLatin1Char('/')) ? WithTrailingSlash(text) : text;
  return Walk::Done;
}
}  // namespace

QString LinkTarget(const QString& path) {
  char target[PATH_MAX];
  const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
  if (length <= 0 || size_t(length) >= sizeof target) return {};
  return QFile::decodeName(QByteArray(target, qsizetype(length)));
}

uint64_t PathLookupFolderListings() { return folderListings; }

FolderListingCache::FolderListingCache() {
  if (!listingCache) {
    listingCache = new FolderLookups;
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
  if (local.isEmpty() || local.size() > MaxPathLength) return {};
  // The path as named first: one look at the file when it is there as given.
  if (AsWalked(local) && QFileInfo::exists(local)) return local;
  std::vector<QStringView> parts;
  if (!PushComponents(local, parts)) return {};
  QString found;
  switch (WalkPath(local, parts, Names::AsGiven, true, found)) {
    case Walk::Refused:
      return {};
    case Walk::Done:
      if (QFileInfo::exists(found)) return found;
      break;
    case Walk::NotThere:
      break;
  }
  return WalkPath(local, std::move(parts), Names::AnyCase, false, found) == Walk::Done ? found : QString();
}

QString SystemPath(const QString& local) {
  if (AsWalked(local)) return local;
  std::vector<QStringView> parts;
  QString walked;
  if (local.isEmpty() || !PushComponents(local, parts) ||
      WalkPath(local, std::move(parts), Names::AsGiven, true, walked) != Walk::Done)
    return {};
  return walked;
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
