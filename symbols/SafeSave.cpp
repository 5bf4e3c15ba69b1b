#include "SafeSave.h"

#include "BinaryIO.h"
#include "Paths.h"
#include "ReplaceFile.h"

#include <QFile>

QString WriteTargetFor(const QString& path) { return ResolvePath(path); }

bool SaveStreamSafely(const QString& path, const std::function<void(FILE*)>& write) {
  return WriteFileReplacing(WriteTargetFor(path), [&](FILE* stream) {
    write(stream);
    return true;
  });
}

bool SaveBitmapSafely(const QString& path, const QImage& image) {
  return SaveBitmapReplacing(WriteTargetFor(path), image);
}

StagedFiles::~StagedFiles() { discard(); }

bool StagedFiles::stageBytes(const QString& path, const std::function<bool(FILE*)>& write) {
  const QString target = WriteTargetFor(path);
  QString temporary;
  FILE* stream = CreateTemporaryBeside(target, temporary);
  if (!stream || !FinishTemporary(stream, temporary, write(stream))) return false;
  staged_.push_back({temporary, target});
  return true;
}

bool StagedFiles::stageStream(const QString& path, const std::function<void(FILE*)>& write) {
  return stageBytes(path, [&](FILE* stream) {
    write(stream);
    return true;
  });
}

bool StagedFiles::stageBitmap(const QString& path, const QImage& image) {
  const QByteArray bytes = BmpFileBytes(image);
  if (bytes.isEmpty()) return false;
  return stageBytes(path, [&](FILE* stream) {
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size());
  });
}

bool StagedFiles::commit(const std::function<void(const QString&)>& beforeReplace) {
  bool ok = true;
  for (const Staged& file : staged_) {
    if (beforeReplace && QFile::exists(file.target)) beforeReplace(file.target);
    if (std::rename(QFile::encodeName(file.temporary).constData(),
                    QFile::encodeName(file.target).constData()) != 0) {
      QFile::remove(file.temporary);
      ok = false;
    }
  }
  staged_.clear();
  return ok;
}

void StagedFiles::discard() {
  for (const Staged& file : staged_) QFile::remove(file.temporary);
  staged_.clear();
}
