/*
 * Tests paths, walks folders and puts open failures into words, on a system without drive letters.
 * The existence tests and the walk first pass the path to FindPathNoCase and go on with the
 * spelling it finds on disk; an empty answer ends the work with false or with nothing listed.
 * WhyFileCannotBeRead instead opens the path exactly as given. No state is kept between calls.
 */
#include "FileSystem.h"

#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool HasWildcard(const QString& path) {
  return path.contains(QLatin1Char('*')) || path.contains(QLatin1Char('?'));
}

// `folder` must end in '/', because entry names are appended to it directly.
void ListInFolder(const QString& folder, const QRegularExpression& match,
                  std::vector<QString>& list) {
  const QDir dir(folder);
  const QFileInfoList entries = dir.entryInfoList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& entry : entries)
    if (match.match(entry.fileName()).hasMatch()) list.push_back(folder + entry.fileName());
  // A second pass, so that a folder's own matches come before those of its subfolders. Folders are
  // entered whether or not their names match, so "*.txt" still reaches files deep below. A linked
  // folder can be listed but is not entered, so a link to a folder above cannot make the walk
  // endless.
  for (const QFileInfo& entry : entries)
    if (entry.isDir() && !entry.isSymLink())
      ListInFolder(folder + entry.fileName() + QLatin1Char('/'), match, list);
}
}  // namespace

void ListFilesRecursive(const QString& pattern, std::vector<QString>& list) {
  const QString local = LocalPath(pattern);
  QString folder = ExtractFilePath(local);
  const QString name = ExtractFileName(local);
  if (folder.isEmpty()) folder = QStringLiteral("./");
  const QString found = FindPathNoCase(folder);
  if (found.isEmpty() || !QFileInfo(found).isDir()) return;
  // The whole name has to match: "a?.txt" takes "AB.txt" but not "ab.txt.bak".
  const QRegularExpression match(
      QRegularExpression::anchoredPattern(QRegularExpression::wildcardToRegularExpression(
          name, QRegularExpression::UnanchoredWildcardConversion)),
      QRegularExpression::CaseInsensitiveOption);
  ListInFolder(WithTrailingSlash(found), match, list);
}

bool FileExistsSafe(const QString& path) {
  if (HasWildcard(path) || !DriveIsReady(path)) return false;
  const QString found = FindPathNoCase(path);
  // QFileInfo follows symbolic links, so a link to a file counts as a file and a dangling one does
  // not.
  return !found.isEmpty() && QFileInfo(found).isFile();
}

bool FolderExistsSafe(const QString& path) {
  if (HasWildcard(path) || !DriveIsReady(path)) return false;
  const QString found = FindPathNoCase(path);
  return !found.isEmpty() && QFileInfo(found).isDir();
}

QString WhyFileCannotBeRead(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  // Not blocking: opening a named pipe to ask about it must not wait for a writer.
  const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor >= 0) {
    struct stat status {};
    // Opening a folder read-only succeeds, so the descriptor has to be asked what it is.
    const bool folder = ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode);
    ::close(descriptor);
    return folder ? QStringLiteral("is a folder") : QString();
  }
  // Saved at once, since later calls may change errno.
  const int error = errno;
  switch (error) {
    case ENOENT: {
      // ENOENT comes both for a missing name and for a link whose target is missing; the link's
      // target tells them apart.
      const QString link = LinkTarget(path);
      if (link.isEmpty()) return QStringLiteral("not found");
      return QStringLiteral("not found (it is a symbolic link to ") + link + QLatin1Char(')');
    }
    case ELOOP: return QStringLiteral("too many levels of symbolic links");
    case EISDIR: return QStringLiteral("is a folder");
    default: {
      QString words = QString::fromLocal8Bit(std::strerror(error));
      if (!words.isEmpty()) words[0] = words[0].toLower();
      return words;
    }
  }
}

bool DriveIsReady(const QString&) { return true; }

void ReplaceMissingDrive(QString&) {}

QString SystemDriveRoot() { return QStringLiteral("/"); }

QString ParentFolder(const QString& folder) {
  QString f = LocalPath(folder);
  while (f.size() > 1 && f.endsWith(QLatin1Char('/'))) f.chop(1);
  // "/a/b/" is first cut to "/a/b" and gives "/a/"; "/a", "/" and a name without any '/' give "/".
  const qsizetype cut = f.lastIndexOf(QLatin1Char('/'));
  if (cut <= 0) return QStringLiteral("/");
  return f.left(cut + 1);
}
