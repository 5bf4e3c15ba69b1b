#include "ReplaceFile.h"

#include "BinaryIO.h"
#include "DialogSeam.h"
#include "FileLimits.h"
#include "FileText.h"
#include "KnownFileStates.h"
#include "Paths.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

// "<target>.<tag>.saving", its file name cut short where the whole would be longer than a name
// or a path can be: any target the system can take then has a temporary it can take too.
QString TemporaryName(const QString& target, const QString& tag) {
  const QString suffix = QLatin1Char('.') + tag + QStringLiteral(".saving");
  const qsizetype slash = target.lastIndexOf(QLatin1Char('/'));
  const QString folder = target.left(slash + 1);
  QString name = target.mid(slash + 1);
  const qsizetype folderBytes = QFile::encodeName(folder).size();
  for (;;) {
    const qsizetype nameBytes = QFile::encodeName(name + suffix).size();
    if (name.isEmpty() || (nameBytes <= MaxPathComponentLength && folderBytes + nameBytes <= MaxPathLength)) break;
    name.chop(name.size() >= 2 && name.back().isLowSurrogate() ? 2 : 1);
  }
  return folder + name + suffix;
}

std::atomic<int> releasing{0};

// Closes the descriptor on a thread of its own; on this thread when none can be started.
void ReleaseInBackground(int descriptor) {
  ++releasing;
  try {
    std::thread([descriptor] {
      ::close(descriptor);
      --releasing;
    }).detach();
  } catch (const std::system_error&) {
    ::close(descriptor);
    --releasing;
  }
}

// Flushes and closes `stream`; on failure removes the temporary and leaves in `error` the first
// error the system gave (kept when one is there already).
bool FinishStream(FILE* stream, const QString& temporary, bool ok, int& error) {
  errno = 0;
  if (std::fflush(stream) != 0 && !error) error = errno ? errno : EIO;
  ok = ok && !error && !std::ferror(stream);
  errno = 0;
  if (std::fclose(stream) != 0) {
    if (!error) error = errno ? errno : EIO;
    ok = false;
  }
  if (!ok) QFile::remove(temporary);
  return ok;
}

ChangedFilesAskedOnce* askedOnce = nullptr;

// The question before a save replaces a file someone else changed since this program read or
// wrote it: true to replace it all the same.
bool UserReplacesChangedFile(const QString& path) {
  if (askedOnce && askedOnce->replace) return *askedOnce->replace;
  const bool replace = ShowMessageDialog(QStringLiteral("File Changed"),
                           QStringLiteral("The file ") + QFileInfo(path).absoluteFilePath() +
                               QStringLiteral(" has been changed on disk since this program opened "
                                              "or saved it (perhaps by another program, or by this "
                                              "one running again). Replace it with what is saved now?"),
                           QStringLiteral("mtConfirmation"), QStringLiteral("Yes|No")) == 1;
  if (askedOnce) askedOnce->replace = replace;
  return replace;
}

}  // namespace

ChangedFilesAskedOnce::ChangedFilesAskedOnce() : outer_(std::exchange(askedOnce, this)) {}

ChangedFilesAskedOnce::~ChangedFilesAskedOnce() { askedOnce = outer_; }

FILE* CreateTemporaryBeside(const QString& target, QString& temporary) {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Six letters from one draw: a name no other save is using, not a secret.
    quint64 draw = QRandomGenerator::global()->generate64();
    char tag[6];
    for (char& letter : tag) {
      letter = letters[draw % (sizeof letters - 1)];
      draw /= sizeof letters - 1;
    }
    temporary = TemporaryName(target, QLatin1String(tag, sizeof tag));
    errno = 0;
    if (FILE* stream = OpenFileStream(temporary, "wbx")) return stream;
    if (errno != EEXIST) break;  // the folder cannot take a new file: another name will not help
  }
  const int error = errno;
  temporary.clear();
  errno = error;
  return nullptr;
}

bool FinishTemporary(FILE* stream, const QString& temporary, bool ok) {
  int error = 0;
  return FinishStream(stream, temporary, ok, error);
}

SaveOutcome SaveOutcome::Failed(int error) {
  return {Result::Failed, error, error ? QString::fromLocal8Bit(std::strerror(error)) : QString()};
}

QString NotWrittenNote(const QString& reason, const QString& refusedText) {
  if (!refusedText.isNull()) return QStringLiteral("\n") + RefusedTextNote(refusedText);
  if (reason.isEmpty()) return QString();
  return QStringLiteral("\nThe file could not be written: ") + reason + QLatin1Char('.');
}

namespace {
// LandingPathOf, which also answers the landing's own status (`exists` false when there is none).
QString Landing(const QString& target, struct stat& status, bool& exists) {
  QString path = target;
  for (int hop = 0;; ++hop) {
    const QByteArray name = QFile::encodeName(path);
    exists = ::lstat(name.constData(), &status) == 0;
    if (!exists || !S_ISLNK(status.st_mode) || hop == MaxLinksFollowed) return path;
    const QString to = LinkTarget(path);
    if (to.isEmpty()) return path;
    const QString joined =
        to.startsWith(QLatin1Char('/')) ? to : path.left(path.lastIndexOf(QLatin1Char('/')) + 1) + to;
    // Walked as the system walks it: a ".." the link holds goes up from where the folders
    // before it lead, and the text says so (a message's clean-up of it names the same file).
    const QString walked = SystemPath(joined);
    path = walked.isEmpty() ? joined : walked;
  }
}
}  // namespace

QString LandingPathOf(const QString& target) {
  struct stat status {};
  bool exists = false;
  return Landing(target, status, exists);
}

StagedReplacement::StagedReplacement(StagedReplacement&& other) noexcept { *this = std::move(other); }

StagedReplacement& StagedReplacement::operator=(StagedReplacement&& other) noexcept {
  if (this != &other) {
    discard();
    landing_ = std::move(other.landing_);
    temporary_ = std::exchange(other.temporary_, QString());
    replacing_ = other.replacing_;
    mode_ = other.mode_;
    known_ = std::move(other.known_);
    written_ = other.written_;
    tracking_ = other.tracking_;
  }
  return *this;
}

StagedReplacement::~StagedReplacement() { discard(); }

void StagedReplacement::discard() {
  if (!temporary_.isEmpty()) QFile::remove(temporary_);
  temporary_.clear();
}

SaveOutcome StagedReplacement::stage(const QString& target, const std::function<bool(FILE*)>& write,
                                     FileTracking tracking, TargetLink link) {
  discard();
  struct stat status {};
  bool exists = false;
  if (link == TargetLink::Followed) {
    landing_ = Landing(target, status, exists);
  } else {
    // The link is an entry like any other, renamed over; it keeps nothing of what it leads to.
    landing_ = target;
    exists = ::lstat(QFile::encodeName(target).constData(), &status) == 0 && !S_ISLNK(status.st_mode);
  }
  tracking_ = tracking;
  replacing_ = false;
  // Looked up only where there is something to note or to compare with.
  known_ = tracking == FileTracking::Remember || AnyFileKnown() ? KnownFileKey(landing_) : std::nullopt;
  if (exists) {
    const QByteArray name = QFile::encodeName(landing_);
    if (S_ISLNK(status.st_mode)) return SaveOutcome::Failed(ELOOP);  // links that lead in a circle
    if (S_ISDIR(status.st_mode)) return SaveOutcome::Failed(EISDIR);
    replacing_ = true;
    mode_ = status.st_mode & 0777;
    // Decided by the file's own permissions, the way a file manager shows them, and so also for
    // a user the system would let write anything.
    if ((status.st_mode & 0222) == 0) return SaveOutcome::Refused(EACCES, QStringLiteral("the file is read-only"));
    if (::access(name.constData(), W_OK) != 0) return SaveOutcome::Failed(errno);
    if (known_ && ChangedSinceKnownKey(*known_, FileStateOf(status)) && !UserReplacesChangedFile(landing_))
      return {SaveOutcome::Result::Kept, 0, {}};
  }

  QString temporary;
  FILE* stream = CreateTemporaryBeside(landing_, temporary);
  if (!stream) return SaveOutcome::Failed(errno ? errno : EIO);
  // The new file has the permissions of the one it replaces (a private game stays private).
  if (replacing_ && ::chmod(QFile::encodeName(temporary).constData(), mode_) != 0) {
    const int error = errno;
    std::fclose(stream);
    QFile::remove(temporary);
    return SaveOutcome::Failed(error);
  }
  errno = 0;
  const bool wrote = write(stream);
  int error = !wrote || std::ferror(stream) ? errno : 0;
  if (!FinishStream(stream, temporary, wrote && !error, error)) return SaveOutcome::Failed(error);
  if (known_)
    if (const auto state = FileStateOf(temporary)) written_ = *state;
  temporary_ = temporary;
  return SaveOutcome::Written();
}

SaveOutcome StagedReplacement::land() {
  if (temporary_.isEmpty()) return SaveOutcome::Failed(ENOENT);
  const QString temporary = std::exchange(temporary_, QString());
  const QByteArray landingName = QFile::encodeName(landing_);
  // The file being replaced is held until after the rename, so that giving its blocks back
  // (which waits for the disk where the file system discards freed blocks) happens when this
  // hold is let go, off the saving thread, instead of inside the rename.
  const int replaced = replacing_ ? ::open(landingName.constData(), O_PATH | O_CLOEXEC) : -1;
  if (std::rename(QFile::encodeName(temporary).constData(), landingName.constData()) != 0) {
    const int error = errno;
    if (replaced >= 0) ::close(replaced);
    QFile::remove(temporary);
    return SaveOutcome::Failed(error);
  }
  if (replaced >= 0) ReleaseInBackground(replaced);
  if (known_ && (tracking_ == FileTracking::Remember || IsKnownKey(*known_))) RememberFileStateAtKey(*known_, written_);
  return SaveOutcome::Written();
}

SaveOutcome SaveFileReplacing(const QString& target, const std::function<bool(FILE*)>& write,
                              FileTracking tracking, TargetLink link) {
  StagedReplacement file;
  const SaveOutcome staged = file.stage(target, write, tracking, link);
  return staged.written() ? file.land() : staged;
}

bool WriteFileReplacing(const QString& target, const std::function<bool(FILE*)>& write) {
  return SaveFileReplacing(target, write).written();
}

int ReplacedFilesBeingReleased() { return releasing.load(); }

QByteArray BmpFileBytes(const QImage& image) {
  QByteArray bytes;
  if (image.isNull()) return bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "BMP")) bytes.clear();
  return bytes;
}

std::function<bool(FILE*)> BytesWriter(const QByteArray& bytes) {
  return [&bytes](FILE* stream) {
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size());
  };
}

SaveOutcome SaveBitmapFileReplacing(const QString& target, const QImage& image, FileTracking tracking) {
  const QByteArray bytes = BmpFileBytes(image);
  if (bytes.isEmpty()) return SaveOutcome::Failed(0);
  return SaveFileReplacing(target, BytesWriter(bytes), tracking);
}

bool SaveBitmapReplacing(const QString& target, const QImage& image) {
  return SaveBitmapFileReplacing(target, image).written();
}
