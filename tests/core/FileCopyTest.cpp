/*
 * Exercises the functions that copy, append, back up and set aside files, each test working in its
 * own TempFolder and reading the results back from disk. CopyFileBytes answers 1 for success and
 * -1 for refusal, while AppendFileToStream answers 0 on failure and raises a message box.
 * TestDialogs takes the place of those boxes: a test announces the boxes it expects before the
 * call and looks at what was asked afterwards. The preserve tests build on one rule, that a file
 * is kept in a folder beside the original under a name not yet taken there.
 */
#include "BinaryIO.h"
#include "FileCopy.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(FileCopy, CopyReplacesTheTargetExactly) {
  TempFolder t;
  // The bytes include 00 and FF, so a copy that treated the data as text and stopped at a zero
  // byte would come out short.
  const QByteArray ten = Hex("00 01 02 03 04 05 06 07 08 FF");
  WriteAllBytes(t.file("src"), ten);
  // The old target is longer than the source, 100 bytes against 10, so a copy that did not cut it
  // short would leave 90 bytes of z at the end.
  WriteAllBytes(t.file("dst"), QByteArray(100, 'z'));
  EXPECT_EQ(CopyFileBytes(t.file("src"), t.file("dst")), 1);
  EXPECT_EQ(ReadAllBytes(t.file("dst")), ten);
  WriteAllBytes(t.file("empty"), QByteArray());
  // An empty source counts as a success and must still create the target, although there is no
  // byte to write.
  EXPECT_EQ(CopyFileBytes(t.file("empty"), t.file("new")), 1);
  EXPECT_TRUE(QFile::exists(t.file("new")));
  EXPECT_EQ(ReadAllBytes(t.file("new")).size(), 0);
  // Larger than one copy block.
  QByteArray big(150000, '\0');
  // Each byte depends on its position modulo 256: index 37 gives 259, which is stored as 3.
  for (int i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  WriteAllBytes(t.file("big"), big);
  EXPECT_EQ(CopyFileBytes(t.file("big"), t.file("big copy")), 1);
  EXPECT_EQ(ReadAllBytes(t.file("big copy")), big);
}

TEST(FileCopy, CopyRefusesWhatWouldLoseData) {
  TempFolder t;
  WriteAllBytes(t.file("a"), "abc");
  EXPECT_EQ(CopyFileBytes(t.file("missing"), t.file("b")), -1);
  // A failed copy must not leave an empty target behind.
  EXPECT_FALSE(QFile::exists(t.file("b")));
  // Opening the target for writing would empty the source if both are the same file, so the
  // content is checked as well as the answer.
  EXPECT_EQ(CopyFileBytes(t.file("a"), t.file("a")), -1);  // onto itself
  EXPECT_EQ(ReadAllBytes(t.file("a")), QByteArray("abc"));
  EXPECT_EQ(CopyFileBytes(t.file("a"), t.file("no folder/b")), -1);
}

TEST(FileCopy, StreamAppendAndRest) {
  TempFolder t;
  TestDialogs dialogs;
  WriteAllBytes(t.file("turn"), "TURN");
  FILE* out = OpenFileStream(t.file("game"), "wb");
  ASSERT_TRUE(out);
  WriteByte(out, 0x7F);
  EXPECT_EQ(AppendFileToStream(t.file("turn"), out), 1);
  // Closing flushes the buffered bytes; reading the file back earlier could miss them.
  std::fclose(out);
  // The escape ends after 7F because T is not a hexadecimal digit, so the literal is that one byte
  // followed by TURN.
  EXPECT_EQ(ReadAllBytes(t.file("game")), QByteArray("\x7FTURN"));

  FILE* in = OpenFileStream(t.file("game"), "rb");
  ASSERT_TRUE(in);
  EXPECT_EQ(ReadByte(in), 0x7F);
  // One byte has been read already, so the copy starts at offset 1 and takes the remaining four;
  // it must not rewind the stream.
  EXPECT_EQ(CopyStreamToFile(in, t.file("rest")), 1);
  std::fclose(in);
  EXPECT_EQ(ReadAllBytes(t.file("rest")), QByteArray("TURN"));

  // Both failing calls below raise one box each, and the boxes have to be announced before they
  // appear.
  dialogs.expectSystemBox().expectSystemBox();
  EXPECT_EQ(AppendFileToStream(t.file("turn"), nullptr), 0);
  FILE* sink = OpenFileStream(t.file("sink"), "wb");
  EXPECT_EQ(AppendFileToStream(t.file("absent"), sink), 0);
  std::fclose(sink);
  // This is an ASSERT because the next lines index both entries.
  ASSERT_EQ(dialogs.asked().size(), 2u);
  EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("Dest file pointer is not valid."));
  EXPECT_EQ(dialogs.asked()[1].text, QStringLiteral("Error "));
}

TEST(FileCopy, CreateWithBackupKeepsThePreviousFile) {
  TempFolder t;
  WriteAllBytes(t.file("m.qm3"), "new-ish");
  WriteAllBytes(t.file("m.bak"), "oldest");
  // The previous content replaces the older backup in m.bak, and m.qm3 is left empty for new
  // content. One generation is kept, so "oldest" is gone.
  EXPECT_TRUE(CreateFileWithBackup(t.file("m.qm3")));
  EXPECT_EQ(ReadAllBytes(t.file("m.bak")), QByteArray("new-ish"));
  EXPECT_TRUE(QFile::exists(t.file("m.qm3")));
  EXPECT_EQ(ReadAllBytes(t.file("m.qm3")).size(), 0);
  // Having no previous file to back up is not a failure.
  EXPECT_TRUE(CreateFileWithBackup(t.file("fresh.dat")));
  EXPECT_TRUE(QFile::exists(t.file("fresh.dat")));
  EXPECT_FALSE(CreateFileWithBackup(t.file("no folder/x.dat")));
}

TEST(FileCopy, AutoPreserveMovesFilesAndSheets) {
  TempFolder t;
  TestDialogs dialogs;
  WriteAllBytes(t.file("a.set"), "set");
  WriteAllBytes(t.file("a-t1.BMP"), "t1");
  WriteAllBytes(t.file("a-u1.BMP"), "u1");
  WriteAllBytes(t.file("a-m1.BMP"), "m1");
  // The set and its m1 sheet are moved, whereas the t1 and u1 sheets are copied and stay beside
  // the original place.
  EXPECT_TRUE(MoveMapToAutoPreserve(t.file("a.set")));
  const QString kept = t.file("QOR3 Auto Preserve/");
  EXPECT_FALSE(QFile::exists(t.file("a.set")));
  EXPECT_EQ(ReadAllBytes(kept + "a.set"), QByteArray("set"));
  EXPECT_EQ(ReadAllBytes(t.file("a-t1.BMP")), QByteArray("t1"));
  EXPECT_EQ(ReadAllBytes(t.file("a-u1.BMP")), QByteArray("u1"));
  EXPECT_EQ(ReadAllBytes(kept + "a-t1.BMP"), QByteArray("t1"));
  EXPECT_EQ(ReadAllBytes(kept + "a-u1.BMP"), QByteArray("u1"));
  EXPECT_FALSE(QFile::exists(t.file("a-m1.BMP")));
  EXPECT_EQ(ReadAllBytes(kept + "a-m1.BMP"), QByteArray("m1"));

  QDir().mkpath(t.file("sub"));
  WriteAllBytes(t.file("sub/old.map"), "map");
  EXPECT_TRUE(MoveToAutoPreserve(t.file("sub/old.map")));
  // The folder is derived from the file's own path, so a file in sub is kept inside sub. The
  // returned path has no closing slash.
  EXPECT_EQ(AutoPreserveFolder(t.file("sub/old.map")), t.file("sub/QOR3 Auto Preserve"));
  EXPECT_EQ(ReadAllBytes(t.file("sub/QOR3 Auto Preserve/old.map")), QByteArray("map"));
}

// Files of names kept there before (another letter case counts as the same name) are never
// written over: the newcomer takes the first free name, a set with its sheets one name for all.
TEST(FileCopy, AutoPreserveKeepsWhatWasKeptBefore) {
  TempFolder t;
  TestDialogs dialogs;
  const QString kept = t.file("QOR3 Auto Preserve/");
  QDir().mkpath(kept);
  WriteAllBytes(kept + "War.ops", "first ops");
  // This name differs in case from the "War (2).ops" that would come next, yet it blocks it. The
  // newcomer therefore becomes number 3 and keeps its own spelling.
  WriteAllBytes(kept + "war (2).OPS", "second ops");
  WriteAllBytes(t.file("War.ops"), "third ops");
  EXPECT_TRUE(MoveToAutoPreserve(t.file("War.ops")));
  EXPECT_FALSE(QFile::exists(t.file("War.ops")));
  EXPECT_EQ(ReadAllBytes(kept + "War.ops"), QByteArray("first ops"));
  EXPECT_EQ(ReadAllBytes(kept + "war (2).OPS"), QByteArray("second ops"));
  EXPECT_EQ(ReadAllBytes(kept + "War (3).ops"), QByteArray("third ops"));

  // Only a sheet's name is taken there: the whole group moves on to the next free name.
  WriteAllBytes(kept + "a.set", "old set");
  // With a.set taken, the group would try "a (2)". Its set name is free but its mask name is not,
  // so everything moves on to "a (3)"; otherwise set and sheets would no longer share a name.
  WriteAllBytes(kept + "a (2)-m1.BMP", "old mask");
  WriteAllBytes(t.file("a.set"), "set");
  WriteAllBytes(t.file("a-T1.bmp"), "t1");
  WriteAllBytes(t.file("a-m1.BMP"), "m1");
  EXPECT_TRUE(MoveMapToAutoPreserve(t.file("a.set")));
  EXPECT_EQ(ReadAllBytes(kept + "a.set"), QByteArray("old set"));
  EXPECT_EQ(ReadAllBytes(kept + "a (2)-m1.BMP"), QByteArray("old mask"));
  EXPECT_FALSE(QFile::exists(kept + "a (2).set"));
  EXPECT_EQ(ReadAllBytes(kept + "a (3).set"), QByteArray("set"));
  EXPECT_EQ(ReadAllBytes(kept + "a (3)-T1.bmp"), QByteArray("t1"));
  EXPECT_EQ(ReadAllBytes(kept + "a (3)-m1.BMP"), QByteArray("m1"));
  EXPECT_EQ(ReadAllBytes(t.file("a-T1.bmp")), QByteArray("t1")) << "the sheet stays";
  EXPECT_FALSE(QFile::exists(t.file("a-m1.BMP"))) << "the mask goes";
  EXPECT_FALSE(QFile::exists(t.file("a.set")));
}

TEST(FileCopy, NoPreserveFolderWarnsAndKeepsTheFile) {
  TempFolder t;
  WriteAllBytes(t.file("b.set"), "set");
  // A plain file with the folder's name prevents the folder from being created, which forces the
  // failure.
  WriteAllBytes(t.file("QOR3 Auto Preserve"), "a file in the way");
  TestDialogs dialogs;
  dialogs.expectSystemBox();
  EXPECT_FALSE(MoveToAutoPreserve(t.file("b.set")));
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("Warning. Could not find or create auto preserve directory."));
  EXPECT_EQ(ReadAllBytes(t.file("b.set")), QByteArray("set"));
}

TEST(FileCopy, AFileAboutToBeReplacedIsKeptUnderAFreeName) {
  TempFolder t;
  // The string starts out filled so that the check below proves the call clears it when there is
  // nothing to keep.
  QString kept = QStringLiteral("x");
  EXPECT_TRUE(PreserveBeforeReplacing(t.file("game.gme"), &kept)) << "nothing there, nothing to keep";
  EXPECT_TRUE(kept.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(t.file("QOR3 Auto Preserve")));
  const QString folder = t.file("QOR3 Auto Preserve/");
  // Each round replaces the file and preserves it again, so the copies get the plain name, then
  // (2), then (3). The returned path must point at the copy made in that round.
  for (const char* version : {"first", "second", "third"}) {
    WriteAllBytes(t.file("game.gme"), version);
    ASSERT_TRUE(PreserveBeforeReplacing(t.file("game.gme"), &kept));
    EXPECT_EQ(ReadAllBytes(t.file("game.gme")), QByteArray(version)) << "the file itself stays";
    EXPECT_EQ(ReadAllBytes(kept), QByteArray(version));
  }
  EXPECT_EQ(ReadAllBytes(folder + "game.gme"), QByteArray("first"));
  EXPECT_EQ(ReadAllBytes(folder + "game (2).gme"), QByteArray("second"));
  EXPECT_EQ(ReadAllBytes(folder + "game (3).gme"), QByteArray("third"));
}
