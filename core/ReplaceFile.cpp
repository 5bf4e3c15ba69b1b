#include "ReplaceFile.h"

#include "BinaryIO.h"
#include "FileLimits.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <system_error>
#include <thread>
#include <unistd.h>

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

}  // namespace

FILE* CreateTemporaryBeside(const QString& target, QString& temporary) {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    QString tag;
    for (int i = 0; i < 6; ++i)
      tag += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    temporary = TemporaryName(target, tag);
    errno = 0;
    if (FILE* stream = OpenFileStream(temporary, "wbx")) return stream;
    if (errno != EEXIST) break;  // the folder cannot take a new file: another name will not help
  }
  temporary.clear();
  return nullptr;
}

bool FinishTemporary(FILE* stream, const QString& temporary, bool ok) {
  ok = std::fflush(stream) == 0 && ok && !std::ferror(stream);
  ok = std::fclose(stream) == 0 && ok;
  if (!ok) QFile::remove(temporary);
  return ok;
}

bool WriteFileReplacing(const QString& target, const std::function<bool(FILE*)>& write) {
  QString temporary;
  FILE* stream = CreateTemporaryBeside(target, temporary);
  if (!stream) return false;
  if (!FinishTemporary(stream, temporary, write(stream))) return false;
  const QByteArray targetName = QFile::encodeName(target);
  // The file being replaced is held until after the rename, so that giving its blocks back
  // (which waits for the disk where the file system discards freed blocks) happens when this
  // hold is let go, off the saving thread, instead of inside the rename.
  const int replaced = ::open(targetName.constData(), O_PATH | O_CLOEXEC);
  if (std::rename(QFile::encodeName(temporary).constData(), targetName.constData()) != 0) {
    if (replaced >= 0) ::close(replaced);
    QFile::remove(temporary);
    return false;
  }
  if (replaced >= 0) ReleaseInBackground(replaced);
  return true;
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

bool SaveBitmapReplacing(const QString& target, const QImage& image) {
  const QByteArray bytes = BmpFileBytes(image);
  if (bytes.isEmpty()) return false;
  return WriteFileReplacing(target, [&](FILE* stream) {
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size());
  });
}
