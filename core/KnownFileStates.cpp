#include "KnownFileStates.h"

#include <QFile>
#include <QFileInfo>
#include <vector>
#include <sys/stat.h>

namespace {

struct known_file_struct {
  known_file_key key;
  file_state_struct state;
};

// The files the user opens and saves in a run: a handful, looked through in turn.
std::vector<known_file_struct>& Known() {
  static std::vector<known_file_struct> known;
  return known;
}

known_file_struct* Find(const known_file_key& key) {
  for (known_file_struct& file : Known())
    if (file.key == key) return &file;
  return nullptr;
}

}  // namespace

std::optional<known_file_key> KnownFileKey(const QString& path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  const QByteArray folder = slash < 0 ? QByteArrayLiteral(".") : slash == 0 ? QByteArrayLiteral("/")
                                                                            : QFile::encodeName(path.left(slash));
  struct stat status {};
  if (::stat(folder.constData(), &status) != 0) return std::nullopt;
  return known_file_key{uint64_t(status.st_dev), uint64_t(status.st_ino), path.mid(slash + 1)};
}

bool AnyFileKnown() { return !Known().empty(); }

bool IsKnownKey(const known_file_key& key) { return Find(key) != nullptr; }

bool ChangedSinceKnownKey(const known_file_key& key, const std::optional<file_state_struct>& now) {
  const known_file_struct* known = Find(key);
  return known && !(now && *now == known->state);
}

void RememberFileStateAtKey(const known_file_key& key, const file_state_struct& state) {
  if (known_file_struct* known = Find(key)) known->state = state;
  else Known().push_back({key, state});
}

std::optional<file_state_struct> FileStateOf(const QString& path) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) return std::nullopt;
  return FileStateOf(status);
}

file_state_struct FileStateOf(const struct stat& status) {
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

void RememberFileState(const QString& path, const file_state_struct& state) {
  if (const auto key = KnownFileKey(path)) RememberFileStateAtKey(*key, state);
}

bool IsKnownFile(const QString& path) {
  if (!AnyFileKnown()) return false;
  const auto key = KnownFileKey(path);
  return key && IsKnownKey(*key);
}

bool ChangedSinceKnown(const QString& path) {
  if (!AnyFileKnown()) return false;
  const auto key = KnownFileKey(path);
  return key && ChangedSinceKnownKey(*key, FileStateOf(path));
}

void ForgetKnownFileStates() { Known().clear(); }
