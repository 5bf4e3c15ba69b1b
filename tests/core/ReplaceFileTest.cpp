// The replacing writer every save goes through: the target ends up holding either the new bytes
// or exactly the old ones, whatever fails and wherever it fails, and no temporary is left.
#include "BinaryIO.h"
#include "ReplaceFile.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QByteArray kOld("previous content");
// More than the file-size limit below, less than one stream buffer: it reaches the file only
// when the stream is flushed at the end.
const QByteArray kNew(64 * 1024, 'n');

enum class Writer { Succeeds, FailsAfterWriting, FailsBeforeWriting, DeviceFullAtFlush };

struct ReplaceCase {
  const char* name;
  Writer writer;
  bool targetExisted;
  bool staleTemporaries;  // temporaries of an earlier failed save lie beside the target
  bool replaced;
};

bool RunWriter(Writer writer, FILE* stream) {
  switch (writer) {
    case Writer::FailsBeforeWriting:
      return false;
    case Writer::FailsAfterWriting:
      // The bytes really reach the temporary file before the writer reports its own error.
      std::fwrite(kNew.constData(), 1, size_t(kNew.size()), stream);
      std::fflush(stream);
      return false;
    case Writer::Succeeds:
    case Writer::DeviceFullAtFlush:
      return std::fwrite(kNew.constData(), 1, size_t(kNew.size()), stream) == size_t(kNew.size());
  }
  return false;
}

class ReplaceFileTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceFileTest, TargetHoldsTheNewOrExactlyTheOldBytesAndNoTemporaryIsLeft) {
  const ReplaceCase& c = GetParam();
  TempFolder folder;
  const QString target = folder.file(QStringLiteral("map.qm3"));
  if (c.targetExisted) WriteAllBytes(target, kOld);
  QStringList stale;
  if (c.staleTemporaries) {
    // What earlier saves may have left: a file and a folder of temporary-like names.
    WriteAllBytes(target + QStringLiteral(".saving"), "stale");
    WriteAllBytes(target + QStringLiteral(".abc123.saving"), "stale");
    ASSERT_TRUE(QDir().mkpath(target + QStringLiteral(".xyz789.saving")));
    stale = LeftoverTemporaries(folder.path());
  }

  bool written = false;
  {
    std::optional<FileSizeLimit> full;
    if (c.writer == Writer::DeviceFullAtFlush) full.emplace(4096);
    written = WriteFileReplacing(target, [&](FILE* stream) { return RunWriter(c.writer, stream); });
  }

  EXPECT_EQ(written, c.replaced);
  if (c.replaced) {
    EXPECT_EQ(ReadAllBytes(target), kNew);
  } else if (c.targetExisted) {
    EXPECT_EQ(ReadAllBytes(target), kOld);
  } else {
    EXPECT_FALSE(QFile::exists(target));
  }
  // Our own temporary is gone; what others left is neither used nor removed.
  EXPECT_EQ(LeftoverTemporaries(folder.path()), stale);
  if (c.staleTemporaries) {
    EXPECT_EQ(ReadAllBytes(target + QStringLiteral(".saving")), "stale");
  }
}

const ReplaceCase kCases[] = {
    {"WriterSucceeds", Writer::Succeeds, true, false, true},
    {"WriterSucceedsWithoutAPreviousFile", Writer::Succeeds, false, false, true},
    {"WriterFailsAfterWritingBytes", Writer::FailsAfterWriting, true, false, false},
    {"WriterFailsBeforeWriting", Writer::FailsBeforeWriting, true, false, false},
    {"DeviceFullAtTheFinalFlush", Writer::DeviceFullAtFlush, true, false, false},
    {"DeviceFullWithoutAPreviousFile", Writer::DeviceFullAtFlush, false, false, false},
    {"StaleTemporariesDoNotBlockASave", Writer::Succeeds, true, true, true},
    {"StaleTemporariesAndAFailedSave", Writer::FailsAfterWriting, true, true, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceFileTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReplaceFile, EachSaveUsesATemporaryOfItsOwn) {
  TempFolder folder;
  const QString target = folder.file(QStringLiteral("list.lst"));
  QString first, second;
  FILE* a = CreateTemporaryBeside(target, first);
  FILE* b = CreateTemporaryBeside(target, second);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(first, second);
  EXPECT_TRUE(first.startsWith(target + QLatin1Char('.')));
  EXPECT_TRUE(FinishTemporary(a, first, true));
  EXPECT_FALSE(FinishTemporary(b, second, false));
  EXPECT_TRUE(QFile::exists(first));
  EXPECT_FALSE(QFile::exists(second));
}

// A target whose name is as long as a name can be (255 bytes once encoded, some characters
// taking three) is written: its temporary's name is cut short to fit beside it.
TEST(ReplaceFile, ANameAsLongAsTheSystemTakesIsWritten) {
  const QString names[] = {QString(255, QLatin1Char('n')), QString(85, QChar(0xFFE9)),
                           QString(120, QChar(0x00E9)) + QStringLiteral("abcdefghijklmno"),
                           QStringLiteral("\U0001F600").repeated(63) + QStringLiteral("abc")};
  for (const QString& name : names) {
    SCOPED_TRACE(name.size());
    TempFolder folder;
    const QString target = folder.file(name);
    ASSERT_LE(QFile::encodeName(name).size(), 255);
    EXPECT_TRUE(WriteFileReplacing(target, [](FILE* out) { return std::fputs("new", out) >= 0; }));
    EXPECT_EQ(ReadAllBytes(target), QByteArray("new"));
    EXPECT_TRUE(LeftoverTemporaries(folder.path()).isEmpty());
  }
}

TEST(ReplaceFile, AFolderThatTakesNoNewFileFailsAndLeavesTheTarget) {
  TempFolder folder;
  const QString target = folder.file(QStringLiteral("missing/map.qm3"));
  EXPECT_FALSE(WriteFileReplacing(target, [](FILE*) { return true; }));
  EXPECT_FALSE(QFile::exists(target));
}

}  // namespace
