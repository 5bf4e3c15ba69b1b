/*
 * Gives tests dialogs that fail instead of waiting, file helpers working on raw bytes, and
 * process-wide conditions that last for a scope. The file-size limit and the TMPDIR override save
 * the old state when built and restore it when destroyed, so nested ones must end in reverse
 * order. Most checks here record a failure and let the test run on.
 */
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

TestDialogs::TestDialogs() {
  onUnexpected = [](const QString& what) {
    ADD_FAILURE() << "Unscripted dialog: " << what.toStdString();
  };
}

TestDialogs::~TestDialogs() {
  // An ASSERT cannot be used in a destructor, since it returns a value-less result from the
  // function; EXPECT only records the failure.
  EXPECT_TRUE(allAnswered()) << "a scripted dialog answer was never asked for";
}

TempFolder::TempFolder() { EXPECT_TRUE(dir_.isValid()); }

QString TempFolder::path() const { return dir_.path() + QLatin1Char('/'); }

void CopyShippedData(const QString& folder, const QStringList& subfolders) {
  for (const QString& sub : subfolders) {
    const QString target = folder + sub + QLatin1Char('/');
    QDir().mkpath(target);
    // Without the Subdirectories flag the iterator stays in this one folder. QFile::copy never
    // overwrites, so a file already in the target keeps its content.
    QDirIterator it(QStringLiteral(QOR3_DATA "/") + sub, QDir::Files);
    while (it.hasNext()) {
      const QString path = it.next();
      QFile::copy(path, target + QFileInfo(path).fileName());
    }
  }
}

bool SampleMapShipped() { return QFileInfo::exists(QStringLiteral(QOR3_DATA "/Maps/Sample Map.qm3")); }

void CopySampleMapData(const QString& folder) {
  CopyShippedData(folder, {QStringLiteral("Maps"), QStringLiteral("Symbol Sets"), QStringLiteral("system")});
}

FileSizeLimit::FileSizeLimit(long bytes) {
  // Past the limit the kernel sends SIGXFSZ, which would end the test; ignored, the write fails.
  previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  // Only the soft limit is changed: lowering the hard one could not be undone without privileges.
  previousSoft_ = long(limit.rlim_cur);
  limit.rlim_cur = rlim_t(bytes);
  EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = rlim_t(previousSoft_);
  EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  // Restored after the limit, so that no write can meet the old handler while the low limit still
  // holds.
  std::signal(SIGXFSZ, previousHandler_);
}

TempFolderOverride::TempFolderOverride(const QString& folder)
    : previous_(qgetenv("TMPDIR")), hadPrevious_(qEnvironmentVariableIsSet("TMPDIR")) {
  qputenv("TMPDIR", QFile::encodeName(folder));
}

TempFolderOverride::~TempFolderOverride() {
  // qgetenv gives an empty array both for an unset variable and for an empty one, so the flag
  // decides which state comes back.
  if (hadPrevious_) qputenv("TMPDIR", previous_);
  else qunsetenv("TMPDIR");
}

QStringList LeftoverTemporaries(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral("*.saving")}, QDir::AllEntries | QDir::Hidden);
}

QByteArray ReadAllBytes(const QString& path) {
  QFile f(path);
  // A file that cannot be opened reads the same as an empty one.
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void WriteAllBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  // A failed ASSERT leaves only this function; the calling test goes on.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  f.write(bytes);
}

QByteArray Hex(const char* spaced) {
  return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

bool SaveFilledPng(const QString& path, int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(qRgb(7, 8, 9));
  return picture.save(path, "PNG");
}

void WriteBmpHeaderOnly(const QString& path, int width, int height) {
  QByteArray bytes;
  const auto le16 = [&bytes](uint16_t v) { bytes.append(char(v & 0xFF)).append(char(v >> 8)); };
  const auto le32 = [&le16](uint32_t v) {
    le16(uint16_t(v & 0xFFFF));
    le16(uint16_t(v >> 16));
  };
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16. With a
  // height of 2 that declares 32 pixel bytes and a file size of 86, while 54 bytes are written.
  const uint32_t rowBytes = (uint32_t(width) * 3 + 3) / 4 * 4;
  const uint32_t pixelBytes = rowBytes * uint32_t(std::abs(height));  // negative: top row first
  bytes.append("BM");
  le32(54 + pixelBytes);  // the file size the header claims
  le32(0);
  le32(54);               // pixels start after the two headers
  le32(40);
  le32(uint32_t(width));
  le32(uint32_t(height));
  le16(1);
  le16(24);
  le32(0);                // no compression
  le32(pixelBytes);
  le32(2835);
  le32(2835);
  le32(0);
  le32(0);
  WriteAllBytes(path, bytes);
}
