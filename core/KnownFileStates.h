#pragma once
// What this program last saw of the files it opens and saves for the user (the game, the map):
// their state on disk when it last read or wrote them. A save that would replace such a file
// asks first when the disk no longer holds that state, so that another program's (or another
// run's) save of the same file is not lost without a word.
#include <QString>
#include <cstdint>
#include <optional>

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

// Notes the state the file at `path` has now: this program has just read it.
void RememberFileState(const QString& path);
// Notes `state` for `path`: this program has just written the file that holds it.
void RememberFileState(const QString& path, const file_state_struct& state);
// Whether this program has read or written the file at `path`.
bool IsKnownFile(const QString& path);
// Whether the file at `path` is known and the disk now holds something else there: changed,
// replaced or removed since this program last read or wrote it.
bool ChangedSinceKnown(const QString& path);
// Forgets every file (a test's fresh start).
void ForgetKnownFileStates();
