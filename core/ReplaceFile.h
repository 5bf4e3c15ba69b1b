#pragma once
// The one place where a saved file lands. The new content goes to a temporary file beside the
// target, which is renamed over the target only when every byte was written, so a failed save
// never destroys the previous file. The target is the path as named, letter case and all (a
// file whose name differs only in case is another file); a target that is a symbolic link
// stays one, and the file it leads to gets the new content, unless the saver asks for the link
// itself to be replaced (TargetLink); a replaced file keeps its permissions; a read-only file
// is not replaced; a file this program read or wrote and someone else changed since is replaced
// only when the user says so. Every failure carries the system's reason.
#include "KnownFileStates.h"

#include <QImage>
#include <QString>
#include <cstdio>
#include <functional>
#include <sys/types.h>

// How a save came out.
struct SaveOutcome {
  enum class Result { Written, Failed, Kept };
  Result result = Result::Failed;
  // The system's error number of the step that failed; 0 when the writer gave up on its own.
  int error = 0;
  // Why it failed, in words (the system's text for `error`, or the refusal's own); empty when
  // it was written, kept, or the writer gave up on its own.
  QString reason;

  bool written() const { return result == Result::Written; }
  // The user chose to keep the file on disk: nothing was written, and nothing failed.
  bool kept() const { return result == Result::Kept; }
  static SaveOutcome Written() { return {Result::Written, 0, {}}; }
  static SaveOutcome Failed(int error);
  static SaveOutcome Refused(int error, const QString& reason) { return {Result::Failed, error, reason}; }
};

// What a save's box says after its own words about why the file was not written: the note on
// the refused text when a text the file cannot keep stopped the save (`refusedText` not null),
// else "\nThe file could not be written: <reason>."; empty when neither is known.
QString NotWrittenNote(const QString& reason, const QString& refusedText = QString());

// Whether the landing notes the file it wrote, so that a later save of it notices when someone
// else changed it in between: done for the user's own files (the game, the map). A file noted
// before (read by its opener) is kept up to date whatever the writer says.
enum class FileTracking { IfKnown, Remember };

// While one lives, the saves of files that belong together (a symbol set and its sheets) ask
// about files changed on disk once: the first answer holds for every file staged after it.
class ChangedFilesAskedOnce {
 public:
  ChangedFilesAskedOnce();
  ~ChangedFilesAskedOnce();
  ChangedFilesAskedOnce(const ChangedFilesAskedOnce&) = delete;
  ChangedFilesAskedOnce& operator=(const ChangedFilesAskedOnce&) = delete;
  std::optional<bool> replace;  // the answer given, once asked

 private:
  ChangedFilesAskedOnce* outer_;
};

// What a save does with a target that is a symbolic link. A user's own file (a map, a set)
// stays a link and the file it leads to gets the new content. A file unpacked into a folder
// replaces the link itself, whatever it leads to (a file, a folder, nothing), so nothing outside
// that folder is written.
enum class TargetLink { Followed, Replaced };

// `write` fills the open stream and answers false on its own errors (errno set, when it is the
// system's error). On success the target holds the new content; on any failure (the writer's,
// a short write, a failed flush or close, a failed rename, a refusal) the target is as it was
// and the temporary file is gone.
SaveOutcome SaveFileReplacing(const QString& target, const std::function<bool(FILE*)>& write,
                              FileTracking tracking = FileTracking::IfKnown,
                              TargetLink link = TargetLink::Followed);
// The same, answering only whether the target now holds the new content.
bool WriteFileReplacing(const QString& target, const std::function<bool(FILE*)>& write);
// The files replaced by saves whose blocks the file system is still being given back, off the
// saving thread (measurements wait for none to be left before timing anything else).
int ReplacedFilesBeingReleased();

// The file a save of `target` lands in: `target` as named, the link followed when it is a
// symbolic link (a chain of them to its end).
QString LandingPathOf(const QString& target);

// A save in its two halves, for savers that replace several files at once: each is staged
// (checked and written to its temporary), and only when every one was staged are they landed.
// A staged file neither landed nor kept is removed with its stager.
class StagedReplacement {
 public:
  StagedReplacement() = default;
  StagedReplacement(StagedReplacement&& other) noexcept;
  StagedReplacement& operator=(StagedReplacement&& other) noexcept;
  StagedReplacement(const StagedReplacement&) = delete;
  StagedReplacement& operator=(const StagedReplacement&) = delete;
  ~StagedReplacement();

  SaveOutcome stage(const QString& target, const std::function<bool(FILE*)>& write,
                    FileTracking tracking = FileTracking::IfKnown, TargetLink link = TargetLink::Followed);
  // Renames the staged temporary over the file; the temporary is gone either way.
  SaveOutcome land();
  void discard();
  // The file this lands in (links followed, unless replaced).
  const QString& landing() const { return landing_; }

 private:
  QString landing_;
  QString temporary_;
  bool replacing_ = false;  // a file stood there when staged
  mode_t mode_ = 0;         // its permissions, which the new file takes
  std::optional<known_file_key> known_;  // its key among the known files, when one is to be noted
  file_state_struct written_;  // the new file's state on disk, noted once it has landed
  FileTracking tracking_ = FileTracking::IfKnown;
};

// The bytes of `image` as a BMP file; empty when it cannot be encoded.
QByteArray BmpFileBytes(const QImage& image);
// A writer of `bytes` whole, for the savers above (`bytes` must outlive it).
std::function<bool(FILE*)> BytesWriter(const QByteArray& bytes);
// Saves `image` as a BMP file the same way: the target is replaced only by a whole picture.
SaveOutcome SaveBitmapFileReplacing(const QString& target, const QImage& image,
                                    FileTracking tracking = FileTracking::IfKnown);
// The same, answering only whether the target now holds the picture.
bool SaveBitmapReplacing(const QString& target, const QImage& image);

// The temporary file of a save.
// Creates a new temporary file beside `target` under a name no file has yet
// ("<target>.<random>.saving", the target's name cut short where that would be longer than a
// name or path can be), so a temporary left behind by an earlier save (or another program's)
// never blocks this one and is never overwritten. Null when none can be created (errno says why).
FILE* CreateTemporaryBeside(const QString& target, QString& temporary);
// Flushes and closes the stream; `ok` is the writer's own answer. True when every byte reached
// the file; otherwise the temporary is removed.
bool FinishTemporary(FILE* stream, const QString& temporary, bool ok);
