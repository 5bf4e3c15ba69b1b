// The replacing writer every save goes through: the target ends up holding either the new bytes
// or exactly the old ones, whatever fails and wherever it fails, and no temporary is left.
#include "BinaryIO.h"
#include "KnownFileStates.h"
#include "ReplaceFile.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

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

bool WriteNew(FILE* stream) { return std::fputs("new", stream) >= 0; }

mode_t ModeOf(const QString& path) {
  struct stat status {};
  return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// A target that is a symbolic link stays one: the file it leads to (through a chain of links,
// relative or absolute) gets the new bytes, and its temporary was made beside that file.
TEST(ReplaceFile, ALinkStaysALinkAndTheFileItLeadsToIsReplaced) {
  TempFolder folder;
  ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("real"))));
  const QString real = folder.file(QStringLiteral("real/game.gme"));
  WriteAllBytes(real, kOld);
  const QString link = folder.file(QStringLiteral("game.gme"));
  const QString second = folder.file(QStringLiteral("shortcut.gme"));
  ASSERT_EQ(::symlink("real/game.gme", QFile::encodeName(link).constData()), 0);
  ASSERT_EQ(::symlink(QFile::encodeName(link).constData(), QFile::encodeName(second).constData()), 0);
  for (const QString& target : {link, second}) {
    SCOPED_TRACE(target.toStdString());
    WriteAllBytes(real, kOld);
    EXPECT_TRUE(WriteFileReplacing(target, WriteNew));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo(second).isSymLink());
    EXPECT_EQ(ReadAllBytes(real), QByteArray("new"));
    EXPECT_TRUE(LeftoverTemporaries(folder.path()).isEmpty());
    EXPECT_TRUE(LeftoverTemporaries(folder.file(QStringLiteral("real"))).isEmpty());
  }
  EXPECT_EQ(LandingPathOf(second), real);
}

// A link replaced as an entry (a file unpacked into a folder): the new file takes the link's
// place and what it led to keeps its bytes; a write that fails on its way leaves the link.
TEST(ReplaceFile, ALinkReplacedAsAnEntryNeverWritesWhatItLeadsTo) {
  TempFolder folder;
  ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("real"))));
  ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("out"))));
  const QString real = folder.file(QStringLiteral("real/game.gme"));
  WriteAllBytes(real, kOld);
  const QString link = folder.file(QStringLiteral("out/game.gme"));
  ASSERT_EQ(::symlink("../real/game.gme", QFile::encodeName(link).constData()), 0);

  const SaveOutcome failed = SaveFileReplacing(link, [](FILE* stream) { return RunWriter(Writer::FailsAfterWriting, stream); },
                                               FileTracking::IfKnown, TargetLink::Replaced);
  EXPECT_FALSE(failed.written());
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(ReadAllBytes(real), kOld);

  EXPECT_TRUE(SaveFileReplacing(link, WriteNew, FileTracking::IfKnown, TargetLink::Replaced).written());
  EXPECT_FALSE(QFileInfo(link).isSymLink());
  EXPECT_EQ(ReadAllBytes(link), QByteArray("new"));
  EXPECT_EQ(ReadAllBytes(real), kOld);
  EXPECT_TRUE(LeftoverTemporaries(folder.file(QStringLiteral("out"))).isEmpty());
  EXPECT_TRUE(LeftoverTemporaries(folder.file(QStringLiteral("real"))).isEmpty());
}

// The replaced file's permissions go to the new one: a private game stays private.
TEST(ReplaceFile, AReplacedFileKeepsItsPermissions) {
  for (const mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0664), mode_t(0755)}) {
    SCOPED_TRACE(mode);
    TempFolder folder;
    const QString target = folder.file(QStringLiteral("game.gme"));
    WriteAllBytes(target, kOld);
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), mode), 0);
    EXPECT_TRUE(WriteFileReplacing(target, WriteNew));
    EXPECT_EQ(ReadAllBytes(target), QByteArray("new"));
    EXPECT_EQ(ModeOf(target), mode);
  }
}

// A file nobody may write is not replaced, and the outcome says so. Decided by the file's own
// permission bits, so it holds for a user the system lets write anything too.
TEST(ReplaceFile, AReadOnlyFileIsNotReplaced) {
  for (const mode_t mode : {mode_t(0444), mode_t(0400), mode_t(0555)}) {
    SCOPED_TRACE(mode);
    TempFolder folder;
    const QString target = folder.file(QStringLiteral("game.gme"));
    WriteAllBytes(target, kOld);
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), mode), 0);
    const SaveOutcome outcome = SaveFileReplacing(target, WriteNew);
    EXPECT_FALSE(outcome.written());
    EXPECT_FALSE(outcome.kept());
    EXPECT_EQ(outcome.reason, QStringLiteral("the file is read-only"));
    EXPECT_EQ(ReadAllBytes(target), kOld);
    EXPECT_EQ(ModeOf(target), mode);
    EXPECT_TRUE(LeftoverTemporaries(folder.path()).isEmpty());
  }
}

// The disk fills after the writer has put bytes in the temporary: the previous file stays byte
// for byte, and the outcome carries the system's own reason (also for a full disk found only
// when the stream is flushed at the end).
TEST(ReplaceFile, AFailedWriteCarriesTheSystemsReason) {
  TempFolder folder;
  const QString target = folder.file(QStringLiteral("game.gme"));
  WriteAllBytes(target, kOld);
  const SaveOutcome full = SaveFileReplacing(target, [](FILE* stream) {
    std::fwrite(kNew.constData(), 1, size_t(kNew.size()), stream);
    std::fflush(stream);
    errno = ENOSPC;
    return false;
  });
  EXPECT_FALSE(full.written());
  EXPECT_EQ(full.error, ENOSPC);
  EXPECT_EQ(full.reason, QString::fromLocal8Bit(std::strerror(ENOSPC)));
  EXPECT_EQ(ReadAllBytes(target), kOld);
  EXPECT_TRUE(LeftoverTemporaries(folder.path()).isEmpty());

  SaveOutcome atFlush;
  {
    FileSizeLimit limit(4096);
    atFlush = SaveFileReplacing(target, [](FILE* stream) { return RunWriter(Writer::DeviceFullAtFlush, stream); });
  }
  EXPECT_EQ(atFlush.error, EFBIG);
  EXPECT_EQ(atFlush.reason, QString::fromLocal8Bit(std::strerror(EFBIG)));
  EXPECT_EQ(ReadAllBytes(target), kOld);

  const SaveOutcome noFolder = SaveFileReplacing(folder.file(QStringLiteral("missing/game.gme")), WriteNew);
  EXPECT_EQ(noFolder.error, ENOENT);
  EXPECT_FALSE(noFolder.reason.isEmpty());
}

// A file this program read or wrote, changed on disk since by someone else: the save asks
// first. No keeps the disk as it is; Yes replaces it. A file unchanged since asks nothing.
TEST(ReplaceFile, AFileChangedOnDiskSinceItWasReadIsReplacedOnlyWhenTheUserSaysSo) {
  enum class Change { None, RewrittenInPlace, ReplacedByAnotherFile, Removed };
  const struct {
    const char* what;
    Change change;
    int answer;  // 1 Yes, 2 No; 0 when nothing is to be asked
    bool replaced;
  } cases[] = {
      {"unchanged", Change::None, 0, true},
      {"rewritten in place, No", Change::RewrittenInPlace, 2, false},
      {"rewritten in place, Yes", Change::RewrittenInPlace, 1, true},
      {"replaced by another program's save, No", Change::ReplacedByAnotherFile, 2, false},
      // Moved aside or deleted (an import keeps the user's file aside first): nothing to lose.
      {"removed", Change::Removed, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetKnownFileStates();
    TestDialogs dialogs;
    TempFolder folder;
    const QString target = folder.file(QStringLiteral("game.gme"));
    WriteAllBytes(target, kOld);
    RememberFileState(target);  // as an opener does
    const QByteArray theirs("another run's save of the same game");
    if (c.change == Change::RewrittenInPlace) {
      QFile file(target);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(theirs);
    } else if (c.change == Change::ReplacedByAnotherFile) {
      // Same size, new file: only its identity tells.
      const QByteArray same(kOld.size(), 'x');
      WriteAllBytes(folder.file(QStringLiteral("theirs")), same);
      ASSERT_TRUE(QFile::remove(target));
      ASSERT_TRUE(QFile::rename(folder.file(QStringLiteral("theirs")), target));
    } else if (c.change == Change::Removed) {
      ASSERT_TRUE(QFile::rename(target, folder.file(QStringLiteral("kept aside"))));
    }
    const QByteArray onDisk = ReadAllBytes(target);
    if (c.answer) dialogs.answerButton(c.answer);
    const SaveOutcome outcome = SaveFileReplacing(target, WriteNew);
    EXPECT_EQ(outcome.written(), c.replaced);
    EXPECT_EQ(outcome.kept(), !c.replaced);
    EXPECT_EQ(ReadAllBytes(target), c.replaced ? QByteArray("new") : onDisk);
    ASSERT_EQ(dialogs.asked().size(), c.answer ? 1u : 0u);
    if (c.answer) {
      EXPECT_EQ(dialogs.asked()[0].form.buttons, QStringLiteral("Yes|No"));
      EXPECT_TRUE(dialogs.asked()[0].form.text.contains(target)) << dialogs.asked()[0].form.text.toStdString();
    }
    EXPECT_TRUE(LeftoverTemporaries(folder.path()).isEmpty());
    // What this program wrote is known now: its next save asks nothing.
    if (c.replaced) {
      EXPECT_TRUE(SaveFileReplacing(target, WriteNew).written());
    }
  }
  ForgetKnownFileStates();
}

// An opener notes the state its read stream saw, without looking at the disk again; read again
// through another name of the same file (a linked folder), the later reading is what counts.
TEST(ReplaceFile, TheLaterOfTwoReadingsThroughDifferentNamesIsWhatASaveComparesWith) {
  ForgetKnownFileStates();
  TestDialogs dialogs;
  TempFolder folder;
  ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("games"))));
  ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("games")), folder.file(QStringLiteral("linked"))));
  const QString target = folder.file(QStringLiteral("games/game.gme"));
  const QString throughLink = folder.file(QStringLiteral("linked/game.gme"));
  const auto readAs = [](const QString& path) {
    FILE* stream = OpenFileStream(path, "rb");
    ASSERT_NE(stream, nullptr);
    const auto state = FileStateOf(stream);
    std::fclose(stream);
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state, FileStateOf(path));
    RememberFileState(path, *state);
  };
  WriteAllBytes(target, kOld);
  readAs(target);
  readAs(throughLink);
  WriteAllBytes(target, "another run's save of the same game");
  readAs(target);  // the user opened the changed file under its first name
  EXPECT_TRUE(SaveFileReplacing(target, WriteNew).written());
  EXPECT_TRUE(dialogs.asked().empty()) << "the file was read as it is on disk";
  ForgetKnownFileStates();
}

// A writer that notes its file (the user's own saves) notices another's save after its own.
TEST(ReplaceFile, ASaveThatNotesItsFileNoticesAChangeAfterIt) {
  ForgetKnownFileStates();
  TestDialogs dialogs;
  TempFolder folder;
  const QString target = folder.file(QStringLiteral("map.qm3"));
  ASSERT_TRUE(SaveFileReplacing(target, WriteNew, FileTracking::Remember).written());
  EXPECT_TRUE(SaveFileReplacing(target, WriteNew, FileTracking::Remember).written()) << "its own save asks nothing";
  WriteAllBytes(target, "someone else's, longer");
  dialogs.answerButton(2);
  EXPECT_TRUE(SaveFileReplacing(target, WriteNew, FileTracking::Remember).kept());
  EXPECT_EQ(ReadAllBytes(target), QByteArray("someone else's, longer"));
  // A file nobody noted is replaced as before, however it changed.
  const QString other = folder.file(QStringLiteral("other.qm3"));
  ASSERT_TRUE(WriteFileReplacing(other, WriteNew));
  WriteAllBytes(other, "changed");
  EXPECT_TRUE(WriteFileReplacing(other, WriteNew));
  EXPECT_EQ(dialogs.asked().size(), 1u);
  ForgetKnownFileStates();
}

// A file read through a link and changed on disk since, at the file the link leads to: the save
// through the same link asks first, as it would for the file's own name.
TEST(ReplaceFile, AFileReadThroughALinkAndChangedSinceAsksBeforeItIsReplaced) {
  ForgetKnownFileStates();
  TestDialogs dialogs;
  TempFolder folder;
  ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("real"))));
  const QString target = folder.file(QStringLiteral("real/game.gme"));
  const QString link = folder.file(QStringLiteral("game.gme"));
  WriteAllBytes(target, kOld);
  ASSERT_TRUE(QFile::link(QStringLiteral("real/game.gme"), link));
  RememberFileState(link);  // as an opener does, by the name it was given
  WriteAllBytes(target, "another run's save of the same game");
  dialogs.answerButton(2);
  EXPECT_TRUE(SaveFileReplacing(link, WriteNew).kept());
  EXPECT_EQ(ReadAllBytes(target), QByteArray("another run's save of the same game"));
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_TRUE(dialogs.asked()[0].form.text.contains(target)) << dialogs.asked()[0].form.text.toStdString();
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  ForgetKnownFileStates();
}

// A link whose ".." come after a linked folder ("sets" -> far/deep/sets, and there game.gme ->
// ../real/game.gme): the save lands where the system finds the file, and the question before
// replacing it names that file, not the decoy that "sets/../real" names read as text.
TEST(ReplaceFile, ALinkThroughALinkedFolderLandsWhereTheSystemFindsItsFile) {
  ForgetKnownFileStates();
  TestDialogs dialogs;
  TempFolder folder;
  for (const char* path : {"far/deep/sets", "far/deep/real", "real"})
    ASSERT_TRUE(QDir().mkpath(folder.file(QString::fromUtf8(path))));
  const QString target = folder.file(QStringLiteral("far/deep/real/game.gme"));
  const QString decoy = folder.file(QStringLiteral("real/game.gme"));
  WriteAllBytes(target, kOld);
  WriteAllBytes(decoy, "decoy");
  ASSERT_TRUE(QFile::link(QStringLiteral("far/deep/sets"), folder.file(QStringLiteral("sets"))));
  ASSERT_TRUE(QFile::link(QStringLiteral("../real/game.gme"), folder.file(QStringLiteral("far/deep/sets/game.gme"))));
  const QString link = folder.file(QStringLiteral("game.gme"));
  ASSERT_TRUE(QFile::link(QStringLiteral("sets/game.gme"), link));
  EXPECT_EQ(LandingPathOf(link), target);

  RememberFileState(link);
  WriteAllBytes(target, "another run's save of the same game");
  dialogs.answerButton(2);
  EXPECT_TRUE(SaveFileReplacing(link, WriteNew).kept());
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_TRUE(dialogs.asked()[0].form.text.contains(target)) << dialogs.asked()[0].form.text.toStdString();
  EXPECT_FALSE(dialogs.asked()[0].form.text.contains(decoy)) << dialogs.asked()[0].form.text.toStdString();
  dialogs.answerButton(1);
  EXPECT_TRUE(SaveFileReplacing(link, WriteNew).written());
  EXPECT_EQ(ReadAllBytes(target), QByteArray("new"));
  EXPECT_EQ(ReadAllBytes(decoy), QByteArray("decoy"));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  // Through a folder that is not there the system reaches nothing, and neither does a save.
  const QString gone = folder.file(QStringLiteral("gone.gme"));
  ASSERT_TRUE(QFile::link(QStringLiteral("gone/../real/game.gme"), gone));
  EXPECT_FALSE(WriteFileReplacing(gone, WriteNew));
  EXPECT_EQ(ReadAllBytes(decoy), QByteArray("decoy"));
  ForgetKnownFileStates();
}

// The saves of files that belong together ask once while they are saved as one: the answer to
// the first changed file holds for the others.
TEST(ReplaceFile, FilesSavedTogetherAskAboutChangesOnce) {
  for (const int answer : {1, 2}) {
    SCOPED_TRACE(answer == 1 ? "Yes" : "No");
    ForgetKnownFileStates();
    TestDialogs dialogs;
    TempFolder folder;
    const QString first = folder.file(QStringLiteral("set.ust"));
    const QString second = folder.file(QStringLiteral("set-u1.BMP"));
    for (const QString& file : {first, second}) {
      ASSERT_TRUE(SaveFileReplacing(file, WriteNew, FileTracking::Remember).written());
      WriteAllBytes(file, "another run's save");
    }
    dialogs.answerButton(answer);
    {
      const ChangedFilesAskedOnce askOnce;
      for (const QString& file : {first, second})
        EXPECT_EQ(SaveFileReplacing(file, WriteNew).written(), answer == 1);
    }
    EXPECT_EQ(dialogs.asked().size(), 1u);
    // Outside the scope each file is asked about on its own again.
    WriteAllBytes(first, "changed again");
    WriteAllBytes(second, "changed again");
    dialogs.answerButton(2).answerButton(2);
    EXPECT_TRUE(SaveFileReplacing(first, WriteNew).kept());
    EXPECT_TRUE(SaveFileReplacing(second, WriteNew).kept());
    EXPECT_EQ(dialogs.asked().size(), 3u);
  }
  ForgetKnownFileStates();
}

}  // namespace
