#include "FileCopy.h"

#include "BinaryIO.h"
#include "DialogSeam.h"
#include "FileSystem.h"
#include "Paths.h"
#include "ReplaceFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

namespace {
constexpr size_t kCopyBlock = 64000;

// Copies everything left in `in` to `out`. False on a read or write error.
bool CopyRest(FILE* in, FILE* out) {
  std::vector<char> buffer(kCopyBlock);
  for (;;) {
    const size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
    if (n == 0) break;
    if (std::fwrite(buffer.data(), 1, n, out) != n) return false;
  }
  return !std::ferror(in);
}

QString Existing(const QString& path) {
  const QString found = FindPathNoCase(path);
  return !found.isEmpty() && QFileInfo(found).isFile() ? found : QString();
}

void WarnNoPreserveFolder() {
  Dialogs().systemBox(QStringLiteral("Warning"),
                      QStringLiteral("Warning. Could not find or create auto preserve directory."));
}
}  // namespace

int CopyFileBytes(const QString& source, const QString& target) {
  const QString from = Existing(source);
  if (from.isEmpty()) return -1;
  const QString to = ResolvePath(target);
  const QFileInfo toInfo(to);
  if (toInfo.exists() && toInfo.canonicalFilePath() == QFileInfo(from).canonicalFilePath())
    return -1;
  FILE* in = OpenFileStream(from, "rb");
  if (!in) return -1;
  const bool ok = WriteFileReplacing(to, [in](FILE* out) { return CopyRest(in, out); });
  std::fclose(in);
  return ok ? 1 : -1;
}

int AppendFileToStream(const QString& name, FILE* stream) {
  if (!stream) {
    Dialogs().systemBox(QStringLiteral("Error"), QStringLiteral("Dest file pointer is not valid."));
    return 0;
  }
  const QString path = Existing(name);
  FILE* in = path.isEmpty() ? nullptr : OpenFileStream(path, "rb");
  if (!in) {
    Dialogs().systemBox(QStringLiteral("Error"), QStringLiteral("Error "));
    return 0;
  }
  const bool ok = CopyRest(in, stream);
  std::fclose(in);
  return ok ? 1 : 0;
}

int CopyStreamToFile(FILE* stream, const QString& name) {
  if (!stream) return 0;
  return WriteFileReplacing(ResolvePath(name), [stream](FILE* out) { return CopyRest(stream, out); })
             ? 1
             : 0;
}

bool CreateFileWithBackup(const QString& name) {
  const QString existing = Existing(name);
  const QString target = existing.isEmpty() ? LocalPath(name) : existing;
  QString backup;
  if (!existing.isEmpty()) {
    backup = ChangeFileExt(existing, QStringLiteral(".bak"));
    const QString oldBackup = Existing(backup);
    if (!oldBackup.isEmpty()) {
      backup = oldBackup;
      QFile::remove(oldBackup);
    }
    if (!QFile::rename(existing, backup)) return false;
  }
  QFile created(target);
  if (!created.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    if (!backup.isEmpty()) QFile::rename(backup, existing);
    return false;
  }
  created.close();
  return true;
}

QString AutoPreserveFolder(const QString& file) {
  QString folder = ExtractFilePath(LocalPath(file));
  if (folder.isEmpty()) folder = QStringLiteral("./");
  const QString wanted = folder + QStringLiteral("QOR3 Auto Preserve");
  const QString found = FindPathNoCase(wanted);
  if (!found.isEmpty() && QFileInfo(found).isDir()) return found;
  if (!QDir().mkpath(wanted)) return {};
  return wanted;
}

bool MoveToAutoPreserve(const QString& file) {
  const QString folder = AutoPreserveFolder(file);
  if (folder.isEmpty()) {
    WarnNoPreserveFolder();
    return false;
  }
  const QString source = Existing(file);
  if (source.isEmpty()) return false;
  const QString copy = folder + QLatin1Char('/') + ExtractFileName(source);
  if (CopyFileBytes(source, copy) != 1) return false;
  // Only a complete copy lets the original go.
  if (QFileInfo(copy).size() != QFileInfo(source).size()) return false;
  return QFile::remove(source);
}

bool PreserveBeforeReplacing(const QString& file, QString* keptAs) {
  if (keptAs) keptAs->clear();
  const QString source = Existing(ResolvePath(file));
  if (source.isEmpty()) return true;
  const QString folder = AutoPreserveFolder(source);
  if (folder.isEmpty()) {
    WarnNoPreserveFolder();
    return false;
  }
  const QString name = ExtractFileName(source);
  const QString stem = ChangeFileExt(name, QString());
  const QString extension = ExtractFileExt(name);
  QString copy = folder + QLatin1Char('/') + name;
  // A folder holding this many copies of one name is no place to keep another.
  for (int n = 2; !FindPathNoCase(copy).isEmpty(); ++n) {
    if (n > 10000) return false;
    copy = folder + QLatin1Char('/') + stem + QStringLiteral(" (%1)").arg(n) + extension;
  }
  if (CopyFileBytes(source, copy) != 1 || QFileInfo(copy).size() != QFileInfo(source).size()) return false;
  if (keptAs) *keptAs = copy;
  return true;
}

bool MoveMapToAutoPreserve(const QString& file) {
  const QString folder = AutoPreserveFolder(file);
  if (folder.isEmpty()) {
    WarnNoPreserveFolder();
    return false;
  }
  const QString stem = ChangeFileExt(LocalPath(file), QString());
  if (!MoveToAutoPreserve(file)) return false;
  for (int i = 1; i <= 3; ++i) {
    for (const char* kept : {"-t", "-u"}) {
      const QString sheet = Existing(stem + QLatin1String(kept) + QString::number(i) + QStringLiteral(".BMP"));
      if (!sheet.isEmpty()) CopyFileBytes(sheet, folder + QLatin1Char('/') + ExtractFileName(sheet));
    }
    if (!Existing(stem + QStringLiteral("-m") + QString::number(i) + QStringLiteral(".BMP")).isEmpty())
      MoveToAutoPreserve(stem + QStringLiteral("-m") + QString::number(i) + QStringLiteral(".BMP"));
  }
  return true;
}
