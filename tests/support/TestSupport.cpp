#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

TestDialogs::TestDialogs() {
  onUnexpected = [](const QString& what) {
    ADD_FAILURE() << "Unscripted dialog: " << what.toStdString();
  };
}

TestDialogs::~TestDialogs() {
  EXPECT_TRUE(allAnswered()) << "a scripted dialog answer was never asked for";
}

TempFolder::TempFolder() { EXPECT_TRUE(dir_.isValid()); }

QString TempFolder::path() const { return dir_.path() + QLatin1Char('/'); }

QByteArray ReadAllBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void WriteAllBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  f.write(bytes);
}

QByteArray Hex(const char* spaced) {
  return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}
