#pragma once
// Map bundles (".qmd"): a map packed with the files it needs (its symbol-set files and the
// pictures of its picture layers) so it can be handed on and unpacked elsewhere. The bundle keeps
// plain file names and modification times; two fixed separator numbers are its only check.
//
//   count N (> 0), then N directory entries: name (zero-ended, each character its Latin-1
//   byte), size, date
//   separator 0x00FA00FA
//   per file, in directory order: its bytes, then the separator
//
// Integers are 32-bit signed, most significant byte first; dates are MS-DOS date-and-time
// values in local time.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

constexpr int32_t MapArchiveSeparator = 0x00FA00FA;
// Contents are copied through a buffer of this many bytes.
constexpr int MapArchiveCopyBuffer = 64000;

struct MapArchiveEntry {
  QString name;
  int32_t size = 0;
  int32_t date = 0;
};

// Return codes of the extractors besides the file count.
enum MapArchiveError {
  ArchiveMissing = -1,        // no bundle, or the destination folder cannot be made
  ArchiveEmpty = -2,          // a count of 0 or less
  ArchiveDirectoryBad = -3,   // the directory is damaged or its separator is wrong
  ArchiveContentsBad = -4,    // a file's bytes are cut short or its separator is wrong
  ArchiveUnsafeName = -5,     // a stored name is not a plain file name
  ArchiveWriteFailed = -6,    // a file could not be written into the destination
  ArchiveNoNames = -7,        // nothing asked for
  ArchiveNameRefused = -8,    // the destination cannot take a stored name (too long once
                              // encoded, or the name of a folder or other non-file there)
  ArchiveOverItself = -9,     // a file would be written over the bundle being read
  ArchiveTooManyFiles = -10,  // more files listed than a bundle may hold (MaxMapBundleEntries)
};

// MS-DOS date and time (date in the high 16 bits) of a local time, and back. Years before 1980
// become 1980; a value that names no valid time gives an invalid QDateTime.
int32_t DosDateTime(const QDateTime& local);
QDateTime FromDosDateTime(int32_t value);

// Packs `files` (full paths, in order) into `archivePath`, each under its own file name, or
// under `names[i]` when `names` is given (one name per file). Asks before an existing bundle is
// replaced. 1 written, 0 the user declined, -1 failure (an existing bundle is then unchanged;
// `reason`, when given, then holds the system's words for what failed, or stays empty).
int WriteMapArchive(const std::vector<QString>& files, const QString& archivePath, QString* reason = nullptr,
                    const std::vector<QString>& names = {});

// Unpacks every file (or only those whose stored name is one of `names`) into the folder of
// `destination` (everything up to its last '/'). The whole bundle, and the place of every file
// to be written, is checked before anything is written: a damaged bundle, or one with a file the
// destination cannot take or that would land on the bundle itself, writes nothing. Each file is
// written whole or not at all.
// Returns the bundle's file count or a MapArchiveError.
int ExtractMapArchive(const QString& archivePath, const QString& destination, bool showMessages);
int ExtractMapArchiveFiles(const QString& archivePath, const QString& destination,
                           const QStringList& names, bool showMessages);

// Reads the directory alone. 1 when it and its separator are whole; otherwise a MapArchiveError
// with the entries read so far left in `entries`.
int ReadMapArchiveDirectory(const QString& archivePath, std::vector<MapArchiveEntry>& entries);

// Plain files matching a path with wildcards (such as folder + "*.*"), each as the pattern's
// folder + its name, sorted by name; returns the count.
int ListFilesMatching(const QString& pattern, std::vector<QString>& names);
// Plain files of `folder` (ending in '/') whose names begin with `prefix` in any case, each as
// folder + its name, sorted by name; returns the count. The prefix is taken as it is written:
// a name holding '[', ']', '*' or '?' matches only names that begin with those very characters.
int ListFilesBeginningWith(const QString& folder, const QString& prefix, std::vector<QString>& names);

// True when `name` can only name a file directly inside a folder: not empty, not "." or "..",
// no separator of any system, no drive, not too long.
bool IsPlainArchiveName(const QString& name);
