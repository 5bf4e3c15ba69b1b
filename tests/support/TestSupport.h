#pragma once
// Shared test helpers: a scripted dialog seam that fails the test on an unscripted box,
// temporary folders, and byte-level file access.
#include "ScriptedDialogs.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// ScriptedDialogs whose unscripted boxes become test failures (not aborts).
class TestDialogs : public ScriptedDialogs {
 public:
  TestDialogs();
  ~TestDialogs() override;  // fails the test when scripted answers were left unused
};

// A fresh temporary folder; path() ends in '/'.
class TempFolder {
 public:
  TempFolder();
  QString path() const;
  QString file(const QString& name) const { return path() + name; }

 private:
  QTemporaryDir dir_;
};

// Copies the files (not the folders below) of each named folder of the shipped program folder
// into the same folder below `folder` (which ends in '/').
void CopyShippedData(const QString& folder, const QStringList& subfolders);

// Whether the shipped program folder holds the sample map; tests that open it skip without.
bool SampleMapShipped();

// Copies what the sample map opens with (its folder, the symbol sets and the system files)
// into `folder`, which ends in '/'.
void CopySampleMapData(const QString& folder);

// While it lives, every write that would take a file of this process past `bytes` bytes fails
// (EFBIG), as on a full device: a save writes its first bytes and then fails on its way.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(long bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  long previousSoft_ = 0;
  void (*previousHandler_)(int) = nullptr;
};

// While it lives, the user's temporary folder (TMPDIR) is `folder`. A folder below a regular
// file is one where nothing can be made, as on a machine whose temporary folder cannot be
// written (root ignores permission bits, so the failure is made this way).
class TempFolderOverride {
 public:
  explicit TempFolderOverride(const QString& folder);
  ~TempFolderOverride();
  TempFolderOverride(const TempFolderOverride&) = delete;
  TempFolderOverride& operator=(const TempFolderOverride&) = delete;

 private:
  QByteArray previous_;
  bool hadPrevious_ = false;
};

// Names of the save temporaries ("*.saving") left in a folder.
QStringList LeftoverTemporaries(const QString& folder);

QByteArray ReadAllBytes(const QString& path);
void WriteAllBytes(const QString& path, const QByteArray& bytes);
// "FF FF FF FE" -> bytes.
QByteArray Hex(const char* spaced);
// Writes a BMP file whose header declares a 24-bit picture of width x height pixels but which
// holds no pixels: its size is read from the header, and decoding it fails. Pictures beyond what
// a map may hold are tested with such files, never by decoding gigabytes.
void WriteBmpHeaderOnly(const QString& path, int width, int height);
// Saves a width x height PNG of one colour; false when it could not be written.
bool SaveFilledPng(const QString& path, int width, int height);
