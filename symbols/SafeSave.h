#pragma once
// Saving through the core's replacing writer (a temporary file beside the target, renamed over
// it only when everything was written), under the name as given: a file whose name differs
// only in letter case is another file, and is left alone.
#include "ReplaceFile.h"

#include <QImage>
#include <QString>
#include <cstdio>
#include <functional>
#include <vector>

// The name to write `path` under: the path as given, in the system's form.
QString WriteTargetFor(const QString& path);
// The name to write the symbol sheet `path` under. A sheet is named after its set, the program
// adding the level ("-T1.bmp" on creation, "-t1.BMP" later): an existing sheet whose name
// differs only in the case of that added part is the same sheet and is replaced, so each level
// keeps one file. A sheet whose set name differs in case belongs to another set, and is left.
QString SheetWriteTarget(const QString& path);
// Runs `write` on a stream of a temporary file beside `path` and renames it over `path`.
// Not written (and no change to `path`) when the file cannot be created or any write fails.
SaveOutcome SaveStreamSafely(const QString& path, const std::function<void(FILE*)>& write,
                             FileTracking tracking = FileTracking::IfKnown);
// Saves a symbol sheet as BMP the same way, under SheetWriteTarget's name.
SaveOutcome SaveBitmapSafely(const QString& path, const QImage& image,
                             FileTracking tracking = FileTracking::IfKnown);

// Several files saved as one: each is written to its temporary file first; only when every one
// was written whole are they renamed over their targets, so a failed write leaves all the
// previous files as they were. Temporary files still staged when the batch ends are removed.
class StagedFiles {
 public:
  explicit StagedFiles(FileTracking tracking = FileTracking::IfKnown) : tracking_(tracking) {}
  bool stageStream(const QString& path, const std::function<void(FILE*)>& write);
  // A symbol sheet, under SheetWriteTarget's name.
  bool stageBitmap(const QString& path, const QImage& image);
  // A copy of every byte of the file `source`.
  bool stageCopy(const QString& source, const QString& path);
  // Renames every staged file over its target, in the order staged; `beforeReplace` runs on
  // each existing target first (e.g. to keep a backup). False when a rename failed.
  bool commit(const std::function<void(const QString& target)>& beforeReplace = {});
  void discard();
  // Why the last stage or commit that failed did (the system's words); empty when unknown.
  const QString& reason() const { return failure_.reason; }
  // Whether the last stage that failed did because the user kept a file changed on disk.
  bool kept() const { return failure_.kept(); }

 private:
  bool stageBytes(const QString& path, const std::function<bool(FILE*)>& write);
  std::vector<StagedReplacement> staged_;
  SaveOutcome failure_;
  FileTracking tracking_;
};
