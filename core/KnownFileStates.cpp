#include "KnownFileStates.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <sys/stat.h>

namespace {

QHash<QString, file_state_struct>& Known() {
  static QHash<QString, file_state_struct> known;
  return known;
}

// One name for one file however it is reached: through links and relative or absolute names.
QString KeyOf(const QString& path) {
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  if (!canonical.isEmpty()) return canonical;
  const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
  return (folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName();
}

}  // namespace

std::optional<file_state_struct> FileStateOf(const QString& path) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) return std::nullopt;
  file_state_struct state;
  state.device = uint64_t(status.st_dev);
  state.inode = uint64_t(status.st_ino);
  state.size = int64_t(status.st_size);
  state.modifiedSeconds = int64_t(status.st_mtim.tv_sec);
  state.modifiedNanoseconds = int64_t(status.st_mtim.tv_nsec);
  return state;
}

void RememberFileState(const QString& path) {
  if (const auto state = FileStateOf(path)) RememberFileState(path, *state);
}

void RememberFileState(const QString& path, const file_state_struct& state) { Known().insert(KeyOf(path), state); }

bool IsKnownFile(const QString& path) { return !Known().isEmpty() && Known().contains(KeyOf(path)); }

bool ChangedSinceKnown(const QString& path) {
  if (Known().isEmpty()) return false;
  const auto known = Known().constFind(KeyOf(path));
  return known != Known().constEnd() && FileStateOf(path) != std::optional(known.value());
}

void ForgetKnownFileStates() { Known().clear(); }
