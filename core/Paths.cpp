#include "Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

bool HasDrivePart(const QString& path) {
  return path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter();
}

QString LocalPath(const QString& stored) {
  QString p = stored;
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (HasDrivePart(p)) p.remove(0, 2);
  return p;
}

QString FindPathNoCase(const QString& path) {
  const QString local = LocalPath(path);
  if (local.isEmpty()) return {};
  if (QFileInfo::exists(local)) return local;

  const bool absolute = local.startsWith(QLatin1Char('/'));
  const QStringList parts = local.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString current = absolute ? QStringLiteral("/") : QString();
  for (const QString& part : parts) {
    const QString candidate = current + part;
    QString next;
    if (part == QLatin1String(".") || part == QLatin1String("..") ||
        QFileInfo::exists(candidate)) {
      next = candidate;
    } else {
      const QDir dir(current.isEmpty() ? QStringLiteral(".") : current);
      const QStringList entries =
          dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
      for (const QString& entry : entries) {
        if (entry.compare(part, Qt::CaseInsensitive) == 0) {
          next = current + entry;
          break;
        }
      }
      if (next.isEmpty()) return {};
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
