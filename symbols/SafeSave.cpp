#include "SafeSave.h"

#include "Paths.h"
#include "ReplaceFile.h"

#include <QBuffer>

QString WriteTargetFor(const QString& path) { return ResolvePath(path); }

bool SaveStreamSafely(const QString& path, const std::function<void(FILE*)>& write) {
  return WriteFileReplacing(WriteTargetFor(path), [&](FILE* stream) {
    write(stream);
    return true;
  });
}

bool SaveBitmapSafely(const QString& path, const QImage& image) {
  if (image.isNull()) return false;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "BMP")) return false;
  return WriteFileReplacing(WriteTargetFor(path), [&](FILE* stream) {
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size());
  });
}
