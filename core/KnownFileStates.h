#pragma once
// What this program last saw of the files it opens and saves for the user (the game, the map,
// symbol sets and their sheets):
// their state on disk when it last read or wrote them. A save that would replace such a file
// asks first when the disk no longer holds that state, so that another program's (or another
// run's) save of the same file is not lost without a word.
#include <QString>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <sys/stat.h>

struct file_state_struct {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modifiedSeconds = 0;
  int64_t modifiedNanoseconds = 0;
  bool operator==(const file_state_struct&) const = default;
};

// The state of the file at `path` now (links followed); nullopt when there is none.
std::optional<file_state_struct> FileStateOf(const QString& path);
// The state a file's status (as stat gives it) tells.
file_state_struct FileStateOf(const struct stat& status);
// The state of the file a read stream of OpenFileStream was opened on, as it was at the open
// (no system call); nullopt for any other stream.
std::optional<file_state_struct> FileStateOf(FILE* stream);

// Notes the state the file at `path` has now: this program has just read it.
void RememberFileState(const QString& path);
// Notes `state` for `path`: this program has just read or written the file that holds it. The
// file's folder is looked up only when a save asks about it, so a reader pays nothing for it.
void RememberFileState(const QString& path, const file_state_struct& state);
// Whether any file is noted at all (nothing to look up otherwise).
bool AnyFileKnown();
// A file by its folder's identity on disk and its own name, so that every way to it (through
// linked folders, relative or absolute names) meets in one entry.
struct known_file_key {
  uint64_t folderDevice = 0;
  uint64_t folderInode = 0;
  QString name;
  bool operator==(const known_file_key&) const = default;
};
// The key of the file at `path`; nullopt when its folder is not there.
std::optional<known_file_key> KnownFileKey(const QString& path);
// Whether this program has read or written the file of the key.
bool IsKnownKey(const known_file_key& key);
// Whether the file of the key is known and `now`, the state of the file there now, is another:
// changed or replaced since this program last read or wrote it.
bool ChangedSinceKnownKey(const known_file_key& key, const file_state_struct& now);
void RememberFileStateAtKey(const known_file_key& key, const file_state_struct& state);
// Forgets every file (a test's fresh start).
void ForgetKnownFileStates();
