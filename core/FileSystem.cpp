#include "FileSystem.h"

#include "Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
bool HasWildcard(const QString& path) {
  return path.contains(QLatin1Char('*')) || path.contains(QLatin1Char('?'));
}

void ListInFolder(const QString& folder, const QRegularExpression& match,
                  std::vector<QString>& list) {
  const QDir dir(folder);
  const QFileInfoList entries = dir.entryInfoList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& entry : entries)
    if (match.match(entry.fileName()).hasMatch()) list.push_back(folder + entry.fileName());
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
  const QRegularExpression match(
      QRegularExpression::anchoredPattern(QRegularExpression::wildcardToRegularExpression(
          name, QRegularExpression::UnanchoredWildcardConversion)),
      QRegularExpression::CaseInsensitiveOption);
  ListInFolder(WithTrailingSlash(found), match, list);
}

bool FileExistsSafe(const QString& path) {
  if (HasWildcard(path) || !DriveIsReady(path)) return false;
  const QString found = FindPathNoCase(path);
  return !found.isEmpty() && QFileInfo(found).isFile();
}

bool FolderExistsSafe(const QString& path) {
  if (HasWildcard(path) || !DriveIsReady(path)) return false;
  const QString found = FindPathNoCase(path);
  return !found.isEmpty() && QFileInfo(found).isDir();
}

bool DriveIsReady(const QString&) { return true; }

void ReplaceMissingDrive(QString&) {}

QString SystemDriveRoot() { return QStringLiteral("/"); }

QString ParentFolder(const QString& folder) {
  QString f = LocalPath(folder);
  while (f.size() > 1 && f.endsWith(QLatin1Char('/'))) f.chop(1);
  const qsizetype cut = f.lastIndexOf(QLatin1Char('/'));
  if (cut <= 0) return QStringLiteral("/");
  return f.left(cut + 1);
}
