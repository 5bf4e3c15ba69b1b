/*
 * Copies, backs up and sets aside whole files. CopyRest moves the bytes for every copy made here,
 * and Existing turns a given name into the path of a file that is there, or an empty string. The
 * auto-preserve functions find the folder, then a free name in it, copy through CopyFileBytes and
 * compare sizes; only after that may an original be deleted. Failures are told by the return
 * value, and some also show a box through Dialogs(), which needs an installed implementation.
 */
#include "FileCopy.h"

#include "BinaryIO.h"
#include "DialogSeam.h"
#include "FileSystem.h"
#include "Paths.h"
#include "ReplaceFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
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
  // fread gives 0 both at the end and on an error; ferror tells them apart. 150000 bytes go as
  // 64000, 64000 and 22000.
  return !std::ferror(in);
}

// Empty when nothing is found or when the name belongs to a folder, so callers need to test only
// for empty.
QString Existing(const QString& path) {
  const QString found = FindPathNoCase(path);
  return !found.isEmpty() && QFileInfo(found).isFile() ? found : QString();
}

// A copy of `name` in the preserve folder under a name no file there has: the name itself, else
// "<stem> (2)<ext>", "(3)" and so on, so no copy kept before is ever written over. Empty when
// the folder already holds so many copies of the name that it is no place to keep another.
constexpr int kMostCopiesOfOneName = 10000;

QString FreeCopyPath(const QString& folder, const QString& name) {
  const QString stem = ChangeFileExt(name, QString());
  const QString extension = ExtractFileExt(name);
  QString copy = folder + QLatin1Char('/') + name;
  for (int n = 2; !FindPathNoCase(copy).isEmpty(); ++n) {
    // The plain name and the numbers 2 to 10000 are tried, 10000 names in all, before giving up.
    if (n > kMostCopiesOfOneName) return {};
    copy = folder + QLatin1Char('/') + stem + QStringLiteral(" (%1)").arg(n) + extension;
  }
  return copy;
}

void WarnNoPreserveFolder() {
  Dialogs().systemBox(QStringLiteral("Warning"),
                      QStringLiteral("Warning. Could not find or create auto preserve directory."));
}
}  // namespace

int CopyFileBytes(const QString& source, const QString& target) {
  const QString from = Existing(source);
  if (from.isEmpty()) return -1;
  const QString to = LocalPath(target);
  const QFileInfo toInfo(to);
  // Canonical paths are compared, so a link to the source or another way of writing its path is
  // recognised as the same file.
  if (toInfo.exists() && toInfo.canonicalFilePath() == QFileInfo(from).canonicalFilePath())
    return -1;
  FILE* in = OpenFileStream(from, "rb");
  if (!in) return -1;
  const bool ok = WriteFileReplacing(to, [in](FILE* out) { return CopyRest(in, out); });
  std::fclose(in);
  return ok ? 1 : -1;
}

std::function<bool(FILE*)> FileBytesWriter(const QString& source) {
  // The name is captured by value and the file opened only when the writer runs, so it must still
  // exist then.
  return [source](FILE* out) {
    FILE* in = OpenFileStream(source, "rb");
    if (!in) return false;
    const bool ok = CopyRest(in, out);
    // fclose may change errno, and the caller is to see the error of the copy itself.
    const int error = errno;
    std::fclose(in);
    errno = error;
    return ok;
  };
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
  // Copying starts at the stream's current position; the stream stays open and still belongs to
  // the caller.
  return WriteFileReplacing(LocalPath(name), [stream](FILE* out) { return CopyRest(stream, out); })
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
      // QFile::rename does not overwrite, so the older backup has to go first.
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
  // A bare file name has no folder part, so the working folder is used.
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
  const QString copy = FreeCopyPath(folder, ExtractFileName(source));
  // CopyFileBytes fails with -1, which would pass as true, hence the comparison with 1.
  if (copy.isEmpty() || CopyFileBytes(source, copy) != 1) return false;
  // Only a complete copy lets the original go.
  if (QFileInfo(copy).size() != QFileInfo(source).size()) return false;
  return QFile::remove(source);
}

bool PreserveBeforeReplacing(const QString& file, QString* keptAs) {
  if (keptAs) keptAs->clear();
  // Looked up before the folder, so that a missing file creates no folder and counts as success.
  const QString source = Existing(ResolvePath(file));
  if (source.isEmpty()) return true;
  const QString folder = AutoPreserveFolder(source);
  if (folder.isEmpty()) {
    WarnNoPreserveFolder();
    return false;
  }
  const QString copy = FreeCopyPath(folder, ExtractFileName(source));
  if (copy.isEmpty()) return false;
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
  const QString source = Existing(file);
  if (source.isEmpty()) return false;
  const QString stem = ChangeFileExt(source, QString());
  // Cutting this many characters off a sheet's name leaves its tail: for "Forest.set" it is 6, and
  // "Forest-t1.BMP" gives "-t1.BMP".
  const qsizetype stemLength = ExtractFileName(stem).size();
  // The sheets that go along, each known by what follows the set's name in its own ("-t1.BMP").
  struct Sheet {
    QString path;
    QString tail;
    bool move;
  };
  std::vector<Sheet> sheets;
  // Up to nine sheets, three kinds with three numbers; those not found are left out, and only the
  // "-m" kind is marked to be moved.
  for (int i = 1; i <= 3; ++i)
    for (const char* kind : {"-t", "-u", "-m"}) {
      const QString sheet = Existing(stem + QLatin1String(kind) + QString::number(i) + QStringLiteral(".BMP"));
      if (!sheet.isEmpty())
        sheets.push_back({sheet, ExtractFileName(sheet).mid(stemLength), kind[1] == 'm'});
    }
  // One free name for the whole group, so a set kept there is found with its own sheets and
  // nothing kept there before is written over.
  const QString name = ExtractFileName(source);
  const QString extension = ExtractFileExt(name);
  const QString plain = ChangeFileExt(name, QString());
  const QString into = folder + QLatin1Char('/');
  // A name is taken if the set or any one of its sheets would meet something already there: when
  // the group has a "-t1" sheet, a lone "Forest-t1.BMP" in the folder sends all of it on to
  // "Forest (2)".
  auto taken = [&](const QString& kept) {
    if (!FindPathNoCase(into + kept + extension).isEmpty()) return true;
    for (const Sheet& sheet : sheets)
      if (!FindPathNoCase(into + kept + sheet.tail).isEmpty()) return true;
    return false;
  };
  QString kept = plain;
  for (int n = 2; taken(kept); ++n) {
    if (n > kMostCopiesOfOneName) return false;
    kept = plain + QStringLiteral(" (%1)").arg(n);
  }
  // Only a complete copy lets an original go.
  auto copied = [](const QString& from, const QString& to) {
    return CopyFileBytes(from, to) == 1 && QFileInfo(to).size() == QFileInfo(from).size();
  };
  // The set goes first; if its copy or removal fails, the sheets have not been touched.
  if (!copied(source, into + kept + extension) || !QFile::remove(source)) return false;
  // The originals of "-t" and "-u" sheets stay, and so does a "-m" one whose copy is not complete.
  for (const Sheet& sheet : sheets)
    if (copied(sheet.path, into + kept + sheet.tail) && sheet.move) QFile::remove(sheet.path);
  return true;
}
