#include "KnownFileStates.h"

#include "BinaryIO.h"
#include "ReplaceFile.h"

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

// Files noted by name and not yet given their key, oldest first: each is newer than what the
// keyed list holds for it.
struct noted_file_struct {
  QString path;
  file_state_struct state;
};
std::vector<noted_file_struct>& Noted() {
  static std::vector<noted_file_struct> noted;
  return noted;
}

void Note(const known_file_key& key, const file_state_struct& state);

// Gives every file noted by name its key, before anything is looked up by key.
void KeyNotedFiles() {
  std::vector<noted_file_struct>& noted = Noted();
  if (noted.empty()) return;
  const std::vector<noted_file_struct> files = std::move(noted);
  noted.clear();
  for (const noted_file_struct& file : files)
    // Keyed where a save lands: a file read through a link is the file the link leads to.
    if (const auto key = KnownFileKey(LandingPathOf(file.path))) Note(*key, file.state);
}

known_file_struct* Find(const known_file_key& key) {
  KeyNotedFiles();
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

bool AnyFileKnown() { return !Known().empty() || !Noted().empty(); }

bool IsKnownKey(const known_file_key& key) { return Find(key) != nullptr; }

bool ChangedSinceKnownKey(const known_file_key& key, const file_state_struct& now) {
  const known_file_struct* known = Find(key);
  return known && !(now == known->state);
}

namespace {
void Note(const known_file_key& key, const file_state_struct& state) {
  for (known_file_struct& file : Known())
    if (file.key == key) {
      file.state = state;
      return;
    }
  Known().push_back({key, state});
}
}  // namespace

void RememberFileStateAtKey(const known_file_key& key, const file_state_struct& state) {
  KeyNotedFiles();
  Note(key, state);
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

std::optional<file_state_struct> FileStateOf(FILE* stream) {
  struct stat status {};
  if (!ReadStreamStatus(stream, status)) return std::nullopt;
  return FileStateOf(status);
}

void RememberFileState(const QString& path, const file_state_struct& state) {
  // The newest note of a name goes last, after any other name of the same file.
  std::vector<noted_file_struct>& noted = Noted();
  for (auto file = noted.begin(); file != noted.end(); ++file)
    if (file->path == path) {
      noted.erase(file);
      break;
    }
  noted.push_back({path, state});
}

void ForgetKnownFileStates() {
  Known().clear();
  Noted().clear();
}
