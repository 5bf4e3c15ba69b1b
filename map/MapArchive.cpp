#include "MapArchive.h"

#include "BinaryIO.h"
#include "DialogSeam.h"
#include "FileLimits.h"
#include "ReplaceFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <sys/stat.h>

namespace {

bool PutInt(FILE* out, int32_t value) {
  const uint32_t v = uint32_t(value);
  const unsigned char bytes[4] = {uchar(v >> 24), uchar(v >> 16), uchar(v >> 8), uchar(v)};
  return std::fwrite(bytes, 1, 4, out) == 4;
}

// Each character as its byte, then a zero byte; a name the bundle cannot keep (a character
// above U+00FF) is refused, since it would come back as another name.
bool PutName(FILE* out, const QString& name) {
  WriteString(out, name);
  return !std::ferror(out);
}

// Reads the bundle through a count of the bytes left, so that nothing stored can make it read
// past the end or allocate more than the file could fill.
class ArchiveReader {
 public:
  explicit ArchiveReader(QFile& file) : file_(file), left_(file.size() - file.pos()) {}
  bool ok() const { return ok_; }
  int64_t left() const { return left_; }

  int32_t integer() {
    unsigned char b[4];
    if (!take(b, 4)) return 0;
    return int32_t(uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3]);
  }
  // Bytes up to a zero byte, each the character of its Latin-1 value, as the writer stored
  // them. A name longer than any folder entry can be is damage, not a name.
  QString name() {
    QString text;
    for (;;) {
      char c;
      if (!take(&c, 1)) return {};
      if (c == 0) return text;
      if (text.size() >= MaxPathComponentLength) {
        ok_ = false;
        return {};
      }
      text.append(QChar(char16_t(uchar(c))));
    }
  }
  bool skip(int64_t n) {
    if (!ok_ || n < 0 || n > left_ || !file_.seek(file_.pos() + n)) return ok_ = false;
    left_ -= n;
    return true;
  }
  bool read(char* into, int64_t n) { return take(into, n); }

 private:
  bool take(void* into, int64_t n) {
    if (!ok_ || n > left_ || file_.read(static_cast<char*>(into), n) != n) return ok_ = false;
    left_ -= n;
    return true;
  }
  QFile& file_;
  int64_t left_;
  bool ok_ = true;
};

// Reads the count and the directory; the reader stands after the directory's separator when
// the answer is 1.
int ReadDirectory(ArchiveReader& in, std::vector<MapArchiveEntry>& entries) {
  entries.clear();
  const int32_t count = in.integer();
  if (!in.ok() || count <= 0) return ArchiveEmpty;
  // Each entry takes at least 9 bytes (an empty name, a size and a date).
  if (count > in.left() / 9) return ArchiveDirectoryBad;
  if (count > MaxMapBundleEntries) return ArchiveTooManyFiles;
  for (int32_t i = 0; i < count; ++i) {
    MapArchiveEntry entry;
    entry.name = in.name();
    entry.size = in.integer();
    entry.date = in.integer();
    if (!in.ok()) return ArchiveDirectoryBad;
    entries.push_back(entry);
  }
  if (in.integer() != MapArchiveSeparator || !in.ok()) return ArchiveDirectoryBad;
  return 1;
}

// The folder a destination path names: everything up to its last '/'.
QString DestinationFolder(const QString& destination) {
  const qsizetype slash = destination.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : destination.left(slash + 1);
}

// The outermost folder of `folder` that does not exist yet; empty when it all exists.
QString FirstMissingFolder(const QString& folder) {
  QString missing;
  for (QString path = QDir(folder).absolutePath(); !QFileInfo::exists(path);) {
    missing = path;
    const QString parent = QFileInfo(path).path();
    if (parent == path) break;
    path = parent;
  }
  return missing;
}

// Removes `folder` and its parents up to `firstMade` (the outermost one this run made), while
// they are empty.
void RemoveMadeFolders(const QString& folder, const QString& firstMade) {
  if (firstMade.isEmpty()) return;
  for (QString path = QDir(folder).absolutePath(); QDir().rmdir(path) && path != firstMade;) {
    const QString parent = QFileInfo(path).path();
    if (parent == path) return;
    path = parent;
  }
}

// Whether `target` is the file at `archive`: the same folder entry, or (when it exists) the same
// file on disk under another name, such as a hard link or a name differing in case on a file
// system that ignores case. A symbolic link there is not the bundle: it is replaced, not
// written through.
bool IsTheBundle(const QString& target, const QString& archive) {
  const QFileInfo a(target), b(archive);
  if (QFileInfo(a.path()).canonicalFilePath() + QLatin1Char('/') + a.fileName() ==
      QFileInfo(b.path()).canonicalFilePath() + QLatin1Char('/') + b.fileName())
    return true;
  struct stat x {}, y {};
  return ::lstat(QFile::encodeName(target).constData(), &x) == 0 &&
         ::stat(QFile::encodeName(archive).constData(), &y) == 0 && x.st_dev == y.st_dev &&
         x.st_ino == y.st_ino;
}

// Why the file `name` cannot be written into `folder`, or empty when it can. The system counts
// the bytes of the encoded name, which can be three for one stored character.
QString UnwritableReason(const QString& folder, const QString& name) {
  if (QFile::encodeName(name).size() > MaxPathComponentLength)
    return QStringLiteral("its name is longer than a file name can be");
  const QString target = folder + name;
  if (QFile::encodeName(QDir(folder).absoluteFilePath(name)).size() > MaxPathLength)
    return QStringLiteral("its path is longer than a path can be");
  // A symbolic link of that name is an entry the file replaces, whatever it leads to.
  const QFileInfo info(target);
  if (!info.isSymLink() && info.exists() && !info.isFile())
    return QStringLiteral("the destination holds a folder or other non-file of that name");
  return {};
}

// The question before a file already in the destination is replaced. A symbolic link is said
// to be one, with where it leads, since what it leads to is left as it is.
QString OverwriteQuestion(const QString& target, const QFileInfo& entry) {
  const QString exists =
      entry.isSymLink()
          ? QStringLiteral("File ") + target + QStringLiteral(" already exists as a symbolic link to ") +
                entry.symLinkTarget() + QStringLiteral(".\n\r") +
                QStringLiteral("Overwriting replaces the link with the file from the bundle; what the link "
                               "leads to is left as it is.\n\r")
          : QStringLiteral("File ") + target + QStringLiteral(" already exists.\n\r");
  return exists + QStringLiteral("Do you want to overwrite it?");
}

void Tell(bool showMessages, const QString& text) {
  if (showMessages) Dialogs().showMessage(text);
}

bool AskOverwrite(const QString& path) {
  return ShowMessageDialog(QStringLiteral("Overwrite file?"),
                           QStringLiteral("File ") + path + QStringLiteral(" already exists.\n\r") +
                               QStringLiteral("Do you want to overwrite it?"),
                           QStringLiteral("mtConfirmation"), QStringLiteral("Yes|No")) == 1;
}

int Extract(const QString& archivePath, const QString& destination, const QStringList* wanted,
            bool showMessages) {
  if (!QFileInfo(archivePath).isFile()) {
    if (!wanted) Tell(showMessages, QStringLiteral("Could not open file ") + archivePath);
    return ArchiveMissing;
  }
  QFile file(archivePath);
  if (!file.open(QIODevice::ReadOnly)) {
    Tell(showMessages, QStringLiteral("Could not open file ") + archivePath);
    return ArchiveMissing;
  }
  const QString folder = DestinationFolder(destination);
  if (folder.isEmpty()) {
    Tell(showMessages, QStringLiteral("Error: Could not create destination directory."));
    return ArchiveMissing;
  }

  ArchiveReader in(file);
  std::vector<MapArchiveEntry> entries;
  const int directory = ReadDirectory(in, entries);
  if (directory == ArchiveEmpty) {
    Tell(showMessages, QStringLiteral("Error: No files in archive."));
    return ArchiveEmpty;
  }
  if (directory == ArchiveTooManyFiles) {
    Tell(showMessages, QStringLiteral("The bundle cannot be unpacked: it lists more files than a "
                                      "bundle may hold (%1).").arg(MaxMapBundleEntries));
    return ArchiveTooManyFiles;
  }
  if (directory != 1) {
    Tell(showMessages, QStringLiteral("The bundle cannot be unpacked: its list of files is "
                                      "damaged or cut short."));
    return ArchiveDirectoryBad;
  }
  for (const MapArchiveEntry& entry : entries) {
    if (!IsPlainArchiveName(entry.name)) {
      Tell(showMessages, QStringLiteral("Extract Error: the archive names a file outside its "
                                        "folder: ") + entry.name);
      return ArchiveUnsafeName;
    }
  }

  // Every file's bytes and separator must be there before anything is written: a bundle cut
  // short leaves no half-written file behind.
  const qint64 contentsStart = file.pos();
  for (const MapArchiveEntry& entry : entries) {
    if (!in.skip(entry.size) || in.integer() != MapArchiveSeparator || !in.ok()) {
      Tell(showMessages, QStringLiteral("The bundle cannot be unpacked: the contents of ") +
                             entry.name + QStringLiteral(" are damaged or cut short."));
      return ArchiveContentsBad;
    }
  }
  file.seek(contentsStart);

  // Every file to be written needs a place the destination can take, checked before the first
  // is written, so an extraction is whole or nothing.
  for (const MapArchiveEntry& entry : entries) {
    if (wanted && !wanted->contains(entry.name)) continue;
    if (const QString why = UnwritableReason(folder, entry.name); !why.isEmpty()) {
      Tell(showMessages, QStringLiteral("The bundle cannot be unpacked into ") + folder +
                             QStringLiteral(": the file ") + entry.name + QStringLiteral(" cannot be written there (") +
                             why + QStringLiteral(")."));
      return ArchiveNameRefused;
    }
    if (IsTheBundle(folder + entry.name, archivePath)) {
      Tell(showMessages, QStringLiteral("The bundle cannot be unpacked into its own folder: its file ") +
                             entry.name + QStringLiteral(" would replace the bundle itself."));
      return ArchiveOverItself;
    }
  }

  // The destination is made only for a bundle that can be unpacked, so a refused one leaves no
  // empty folder behind; folders made here go again when not one file could be written.
  const QString firstMade = FirstMissingFolder(folder);
  if (!QDir().mkpath(folder)) {
    Tell(showMessages, QStringLiteral("Error: Could not create destination directory."));
    return ArchiveMissing;
  }
  int writtenFiles = 0;
  bool overwriteAll = false;
  QByteArray buffer(MapArchiveCopyBuffer, Qt::Uninitialized);
  for (const MapArchiveEntry& entry : entries) {
    const qint64 start = file.pos();
    const qint64 next = start + entry.size + 4;
    const QString target = folder + entry.name;
    bool write = !wanted || wanted->contains(entry.name);
    const QFileInfo existing(target);
    if (write && (existing.exists() || existing.isSymLink()) && !overwriteAll) {
      bool all = false;
      const int answer = ShowMessageDialogEx(
          QStringLiteral("Overwrite file?"), OverwriteQuestion(target, existing),
          QString(), QStringLiteral("Yes|No"), QString(), QStringLiteral("Overwrite all files"), all);
      overwriteAll = all;
      write = answer == 1;
    }
    if (write) {
      const SaveOutcome written = SaveFileReplacing(target, [&](FILE* out) {
        for (qint64 left = entry.size; left > 0;) {
          const qint64 piece = std::min<qint64>(left, MapArchiveCopyBuffer);
          if (file.read(buffer.data(), piece) != piece) return false;
          if (std::fwrite(buffer.constData(), 1, size_t(piece), out) != size_t(piece)) return false;
          left -= piece;
        }
        return true;
      }, FileTracking::IfKnown, TargetLink::Replaced);
      if (!written.written()) {
        if (writtenFiles == 0) RemoveMadeFolders(folder, firstMade);
        Tell(showMessages, QStringLiteral("Could not write file ") + target + NotWrittenNote(written.reason));
        return ArchiveWriteFailed;
      }
      ++writtenFiles;
      const QDateTime when = FromDosDateTime(entry.date);
      if (when.isValid()) {
        QFile done(target);
        if (done.open(QIODevice::ReadWrite))
          done.setFileTime(when, QFileDevice::FileModificationTime);
      }
    }
    file.seek(next);
  }
  return int(entries.size());
}

}  // namespace

int32_t DosDateTime(const QDateTime& local) {
  const QDateTime t = local.toLocalTime();
  const QDate d = t.date();
  const QTime h = t.time();
  if (!d.isValid() || d.year() < 1980) return int32_t((1u << 21) | (1u << 16));  // 1980-01-01
  const uint32_t year = uint32_t(std::min(d.year() - 1980, 127));
  const uint32_t value = year << 25 | uint32_t(d.month()) << 21 | uint32_t(d.day()) << 16 |
                         uint32_t(h.hour()) << 11 | uint32_t(h.minute()) << 5 |
                         uint32_t(h.second() / 2);
  return int32_t(value);
}

QDateTime FromDosDateTime(int32_t value) {
  const uint32_t v = uint32_t(value);
  const QDate date(int(v >> 25) + 1980, int(v >> 21 & 15), int(v >> 16 & 31));
  const QTime time(int(v >> 11 & 31), int(v >> 5 & 63), int(v & 31) * 2);
  if (!date.isValid() || !time.isValid()) return {};
  return QDateTime(date, time);
}

bool IsPlainArchiveName(const QString& name) {
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
  if (name.size() > MaxPathComponentLength) return false;
  if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) return false;
  if (name.contains(QLatin1Char(':'))) return false;  // drives and alternate streams
  for (QChar c : name)
    if (c.unicode() == 0) return false;
  return true;
}

int WriteMapArchive(const std::vector<QString>& files, const QString& archivePath, QString* reason,
                    const std::vector<QString>& names) {
  if (reason) reason->clear();
  if (files.empty() || (!names.empty() && names.size() != files.size())) return -1;
  if (QFileInfo::exists(archivePath) && !AskOverwrite(archivePath)) return 0;

  std::vector<MapArchiveEntry> entries;
  for (size_t i = 0; i < files.size(); ++i) {
    const QFileInfo info(files[i]);
    if (!info.isFile() || info.size() > std::numeric_limits<int32_t>::max()) return -1;
    entries.push_back({names.empty() ? info.fileName() : names[i], int32_t(info.size()), DosDateTime(info.lastModified())});
  }

  QByteArray buffer(MapArchiveCopyBuffer, Qt::Uninitialized);
  const SaveOutcome written = SaveFileReplacing(archivePath, [&](FILE* out) {
    if (!PutInt(out, int32_t(entries.size()))) return false;
    for (const MapArchiveEntry& entry : entries)
      if (!PutName(out, entry.name) || !PutInt(out, entry.size) || !PutInt(out, entry.date))
        return false;
    if (!PutInt(out, MapArchiveSeparator)) return false;
    for (size_t i = 0; i < files.size(); ++i) {
      QFile in(files[i]);
      if (!in.open(QIODevice::ReadOnly)) return false;
      // The size stored in the directory is what the reader trusts: copy exactly that much.
      for (qint64 left = entries[i].size; left > 0;) {
        const qint64 piece = in.read(buffer.data(), std::min<qint64>(left, MapArchiveCopyBuffer));
        if (piece <= 0) return false;
        if (std::fwrite(buffer.constData(), 1, size_t(piece), out) != size_t(piece)) return false;
        left -= piece;
      }
      if (!PutInt(out, MapArchiveSeparator)) return false;
    }
    return true;
  });
  if (!written.written() && reason) *reason = written.reason;
  return written.written() ? 1 : -1;
}

int ExtractMapArchive(const QString& archivePath, const QString& destination, bool showMessages) {
  return Extract(archivePath, destination, nullptr, showMessages);
}

int ExtractMapArchiveFiles(const QString& archivePath, const QString& destination,
                           const QStringList& names, bool showMessages) {
  if (names.isEmpty()) return ArchiveNoNames;
  return Extract(archivePath, destination, &names, showMessages);
}

int ReadMapArchiveDirectory(const QString& archivePath, std::vector<MapArchiveEntry>& entries) {
  entries.clear();
  QFile file(archivePath);
  if (!file.open(QIODevice::ReadOnly)) return ArchiveMissing;
  ArchiveReader in(file);
  return ReadDirectory(in, entries);
}

int ListFilesMatching(const QString& pattern, std::vector<QString>& names) {
  const qsizetype slash = pattern.lastIndexOf(QLatin1Char('/'));
  const QString folder = slash < 0 ? QString() : pattern.left(slash + 1);
  QString filter = slash < 0 ? pattern : pattern.mid(slash + 1);
  // A trailing "*.*" also takes names without an extension, as the pattern always has.
  if (filter.endsWith(QLatin1String("*.*"))) filter.chop(2);
  const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
  const QStringList found = dir.entryList({filter}, QDir::Files | QDir::Hidden, QDir::Name);
  for (const QString& name : found) names.push_back(folder + name);
  return int(found.size());
}

int ListFilesBeginningWith(const QString& folder, const QString& prefix, std::vector<QString>& names) {
  const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
  int count = 0;
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
    if (!name.startsWith(prefix, Qt::CaseInsensitive)) continue;
    names.push_back(folder + name);
    ++count;
  }
  return count;
}
