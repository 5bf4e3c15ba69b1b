#include "SafeSave.h"

#include "BinaryIO.h"
#include "Paths.h"

#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace {
QString TempNameBeside(const QString& path) {
  return path + QStringLiteral(".%1.part").arg(::getpid());
}

bool ReplaceWith(const QString& temp, const QString& path) {
  if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) == 0)
    return true;
  QFile::remove(temp);
  return false;
}
}  // namespace

QString WriteTargetFor(const QString& path) { return ResolvePath(path); }

bool SaveStreamSafely(const QString& path, const std::function<void(FILE*)>& write) {
  const QString target = WriteTargetFor(path);
  const QString temp = TempNameBeside(target);
  FILE* stream = OpenFileStream(temp, "wb");
  if (!stream) return false;
  write(stream);
  const bool failed = std::ferror(stream) != 0;
  if (std::fclose(stream) != 0 || failed) {
    QFile::remove(temp);
    return false;
  }
  return ReplaceWith(temp, target);
}

bool SaveBitmapSafely(const QString& path, const QImage& image) {
  if (image.isNull()) return false;
  const QString target = WriteTargetFor(path);
  const QString temp = TempNameBeside(target);
  if (!image.save(temp, "BMP")) {
    QFile::remove(temp);
    return false;
  }
  return ReplaceWith(temp, target);
}
