/*
 * Chooses the name a file is saved under and hands the writing to the replacing writer, for one
 * file or for a batch. A batch is staged file by file and then committed or discarded.
 */
#include "SafeSave.h"

#include "FileCopy.h"
#include "Paths.h"

#include <QFile>

QString WriteTargetFor(const QString& path) { return LocalPath(path); }

QString SheetWriteTarget(const QString& path) {
  const QString local = LocalPath(path);
  const QString found = FindPathNoCase(local);
  if (found.isEmpty() || found == local || found.size() != local.size()) return local;
  // The part the program adds begins at the name's last "-"; everything before it, the folder
  // and the set's own name, must be the same to the letter.
  const qsizetype added = local.lastIndexOf(QLatin1Char('-'));
  // "maps/Foo-t1.BMP" is reused for "maps/Foo-T1.bmp", but "maps/foo-t1.BMP" is not. A "-" found
  // only in a folder name doesn't count.
  if (added <= local.lastIndexOf(QLatin1Char('/')) || found.left(added) != local.left(added)) return local;
  return found;
}

SaveOutcome SaveStreamSafely(const QString& path, const std::function<void(FILE*)>& write,
                             FileTracking tracking) {
  return SaveFileReplacing(WriteTargetFor(path), [&](FILE* stream) {
    write(stream);
    return true;
  }, tracking);
}

SaveOutcome SaveBitmapSafely(const QString& path, const QImage& image, FileTracking tracking) {
  return SaveBitmapFileReplacing(SheetWriteTarget(path), image, tracking);
}

// A failure keeps the files staged earlier, and commit doesn't look at it, so a caller that wants
// all or nothing must not commit after a false. A later success doesn't clear the stored failure
// either: reason() and kept() mean something only after a false.
bool StagedFiles::stageBytes(const QString& path, const std::function<bool(FILE*)>& write) {
  StagedReplacement file;
  const SaveOutcome staged = file.stage(path, write, tracking_);
  if (!staged.written()) {
    failure_ = staged;
    return false;
  }
  staged_.push_back(std::move(file));
  return true;
}

bool StagedFiles::stageStream(const QString& path, const std::function<void(FILE*)>& write) {
  return stageBytes(WriteTargetFor(path), [&](FILE* stream) {
    write(stream);
    return true;
  });
}

bool StagedFiles::stageBitmap(const QString& path, const QImage& image) {
  const QByteArray bytes = BmpFileBytes(image);
  // An image that yields no bytes is refused before any temporary file is made.
  if (bytes.isEmpty()) {
    failure_ = SaveOutcome::Failed(0);
    return false;
  }
  return stageBytes(SheetWriteTarget(path), BytesWriter(bytes));
}

bool StagedFiles::stageCopy(const QString& source, const QString& path) {
  return stageBytes(WriteTargetFor(path), FileBytesWriter(source));
}

bool StagedFiles::commit(const std::function<void(const QString&)>& beforeReplace) {
  bool ok = true;
  // Goes on after a failed rename, so the other files are still replaced; the first failure is the
  // one kept for reason(). The batch is empty afterwards either way and can't be committed again.
  for (StagedReplacement& file : staged_) {
    if (beforeReplace && QFile::exists(file.landing())) beforeReplace(file.landing());
    if (const SaveOutcome landed = file.land(); !landed.written()) {
      if (ok) failure_ = landed;
      ok = false;
    }
  }
  staged_.clear();
  return ok;
}

void StagedFiles::discard() { staged_.clear(); }
