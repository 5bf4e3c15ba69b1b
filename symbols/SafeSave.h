#pragma once
// Saving through the core's replacing writer (a temporary file beside the target, renamed over
// it only when everything was written), aimed at the existing case variant of the name.
#include <QImage>
#include <QString>
#include <cstdio>
#include <functional>
#include <vector>

// The name to write `path` under: an existing file whose name differs only in letter case is
// reused, so a save never leaves two case variants of one file.
QString WriteTargetFor(const QString& path);
// Runs `write` on a stream of a temporary file beside `path` and renames it over `path`.
// False (and no change to `path`) when the file cannot be created or any write fails.
bool SaveStreamSafely(const QString& path, const std::function<void(FILE*)>& write);
// Saves a bitmap as BMP the same way.
bool SaveBitmapSafely(const QString& path, const QImage& image);

// Several files saved as one: each is written to its temporary file first; only when every one
// was written whole are they renamed over their targets, so a failed write leaves all the
// previous files as they were. Temporary files still staged when the batch ends are removed.
class StagedFiles {
 public:
  ~StagedFiles();
  bool stageStream(const QString& path, const std::function<void(FILE*)>& write);
  bool stageBitmap(const QString& path, const QImage& image);
  // Renames every staged file over its target, in the order staged; `beforeReplace` runs on
  // each existing target first (e.g. to keep a backup). False when a rename failed.
  bool commit(const std::function<void(const QString& target)>& beforeReplace = {});
  void discard();

 private:
  struct Staged {
    QString temporary;
    QString target;
  };
  bool stageBytes(const QString& path, const std::function<bool(FILE*)>& write);
  std::vector<Staged> staged_;
};
