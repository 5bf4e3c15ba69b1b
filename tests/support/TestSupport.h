#pragma once
// Shared test helpers: a scripted dialog seam that fails the test on an unscripted box,
// temporary folders, and byte-level file access.
#include "ScriptedDialogs.h"

#include <QByteArray>
#include <QString>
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

QByteArray ReadAllBytes(const QString& path);
void WriteAllBytes(const QString& path, const QByteArray& bytes);
// "FF FF FF FE" -> bytes.
QByteArray Hex(const char* spaced);
