/*
 * Checks the small text, path and file helpers by their results. The path tests turn stored
 * Windows paths into local ones by text alone, then look files up on disk whatever their letter
 * case. The disk tests build their own tree in a TempFolder, so the expected paths are put
 * together from that folder.
 */
#include "FileSystem.h"
#include "GeneralUtils.h"
#include "Paths.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(GeneralUtils, IsIntegerCString) {
  // One leading minus is allowed, and at least one digit must follow. The last entry is a byte
  // above 127, which is negative where char is signed.
  for (const char* bad : {"", "-", "+7", "7-", "--7", "1.5", "\xb7"}) EXPECT_FALSE(IsIntegerCString(bad)) << bad;
  for (const char* good : {"-7", "007", "0"}) EXPECT_TRUE(IsIntegerCString(good)) << good;
  EXPECT_FALSE(IsIntegerCString(nullptr));
}

TEST(GeneralUtils, TextHelpers) {
  EXPECT_EQ(IntsToText({3, -1, 20}), QStringLiteral("3, -1, 20"));
  EXPECT_EQ(IntsToText({42}), QStringLiteral("42"));
  EXPECT_EQ(IntsToText({}), QString());
  // The minus goes too: the digits are joined as 1, 2, 7 and form no signed number.
  EXPECT_EQ(KeepDigits(QStringLiteral("a1 b-2x7")), QStringLiteral("127"));
  EXPECT_EQ(WaitMilliseconds(0), 1);
  EXPECT_EQ(WaitMilliseconds(-5), 1);
  int a = 1, b = 2;
  SwapInts(a, b);
  // Gives 21 only if both values changed places; left alone they would give 12.
  EXPECT_EQ(a * 10 + b, 21);
}

TEST(Paths, StoredWindowsPathsBecomeLocal) {
  EXPECT_EQ(LocalPath(QStringLiteral("C:\\Maps\\a.qm3")), QStringLiteral("/Maps/a.qm3"));
  EXPECT_EQ(LocalPath(QStringLiteral("system\\GM_Process.txt")), QStringLiteral("system/GM_Process.txt"));
  EXPECT_EQ(LocalPath(QStringLiteral("/tmp/x")), QStringLiteral("/tmp/x"));
  EXPECT_EQ(ExtractFileName(QStringLiteral("C:\\a\\b.tst")), QStringLiteral("b.tst"));
  EXPECT_EQ(ExtractFilePath(QStringLiteral("/a/b.tst")), QStringLiteral("/a/"));
  // The dot belongs to the folder's name, so the file has no extension.
  EXPECT_EQ(ExtractFileExt(QStringLiteral("/a.b/c")), QString());
  EXPECT_EQ(ChangeFileExt(QStringLiteral("/m/x.qm3"), QStringLiteral(".bak")), QStringLiteral("/m/x.bak"));
  EXPECT_EQ(WithTrailingSlash(QStringLiteral("/a//")), QStringLiteral("/a/"));
}

TEST(Paths, FindsFilesWhateverTheirLetterCase) {
  TempFolder dir;
  QDir(dir.path()).mkpath(QStringLiteral("Symbol Sets/Basic"));
  WriteAllBytes(dir.file("Symbol Sets/Basic/Terrain-T1.bmp"), "x");
  // Differs from the real path in the case of each part and in its separators, so both have to be
  // reconciled.
  const QString wanted = dir.path() + QStringLiteral("symbol sets\\BASIC\\terrain-t1.BMP");
  EXPECT_EQ(FindPathNoCase(wanted), dir.file("Symbol Sets/Basic/Terrain-T1.bmp"));
  EXPECT_TRUE(FileExistsSafe(wanted));
  EXPECT_TRUE(FolderExistsSafe(dir.path() + QStringLiteral("SYMBOL SETS")));
  EXPECT_FALSE(FileExistsSafe(dir.path() + QStringLiteral("Symbol Sets")));
  EXPECT_EQ(FindPathNoCase(dir.file("nothing/here.bmp")), QString());
  // With no match on disk FindPathNoCase gives an empty string, but ResolvePath hands the path
  // back, so a file about to be created still has a name.
  EXPECT_EQ(ResolvePath(dir.file("new.qm3")), dir.file("new.qm3"));
}

TEST(FileSystem, WildcardsNeverExist) {
  TempFolder dir;
  WriteAllBytes(dir.file("a1.txt"), "x");
  // The file a1.txt fits both patterns, so a false answer comes from the wildcard itself.
  EXPECT_FALSE(FileExistsSafe(dir.file("a?.txt")));
  EXPECT_FALSE(FileExistsSafe(dir.file("*.txt")));
  EXPECT_TRUE(DriveIsReady(QStringLiteral("C:\\x")));
  EXPECT_EQ(SystemDriveRoot(), QStringLiteral("/"));
  EXPECT_EQ(ParentFolder(QStringLiteral("/a/b/")), QStringLiteral("/a/"));
  EXPECT_EQ(ParentFolder(QStringLiteral("/a")), QStringLiteral("/"));
}

TEST(FileSystem, ListFilesRecursiveWalksDepthFirst) {
  TempFolder dir;
  QDir(dir.path()).mkpath(QStringLiteral("b/deep"));
  QDir(dir.path()).mkpath(QStringLiteral("c"));
  WriteAllBytes(dir.file("Map.qm3"), "x");
  WriteAllBytes(dir.file("b/one.QM3"), "x");
  WriteAllBytes(dir.file("b/deep/two.qm3"), "x");
  WriteAllBytes(dir.file("c/three.txt"), "x");
  // The link leads back to b. Following it would list the files of b a second time under c/loop.
  QFile::link(dir.path() + QStringLiteral("b"), dir.path() + QStringLiteral("c/loop"));
  std::vector<QString> list;
  ListFilesRecursive(dir.path() + QStringLiteral("*.qm3"), list);
  // A folder's own files come before those of its subfolders, and one.QM3 matches in spite of its
  // capitals.
  EXPECT_EQ(list, (std::vector<QString>{dir.file("Map.qm3"), dir.file("b/one.QM3"),
                                         dir.file("b/deep/two.qm3")}));
  list.clear();
  ListFilesRecursive(dir.path() + QStringLiteral("missing/*.qm3"), list);
  EXPECT_TRUE(list.empty());
}
