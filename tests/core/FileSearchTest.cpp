/*
 * Tests the search for files and folders that are no longer where a saved path says, together with
 * the folder lists and file filters that support it. A fixture builds a small data tree in a
 * temporary folder and points the global ProgramFolder at it, so results depend on files the test
 * has put there. LocateFile is the quiet entry, which gives up with an empty string;
 * FindFileOrFolder can also ask the user, with TestDialogs giving the answers. Below them, the
 * list functions decide which folders are visited and in what order, and SearchFolderTree walks
 * one folder with its subfolders, optionally limited by a SearchBudget.
 */
#include "FileSearch.h"
#include "FileLimits.h"
#include "Folders.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <gtest/gtest.h>

namespace {
// A machine with a shared data folder: T/MARN Shared/ holding the program folder "prog".
class FileSearchTest : public ::testing::Test {
 protected:
  // ProgramFolder is global, so its value is saved before it is redirected and TearDown restores
  // it. The program folder sits directly inside the shared folder, which lets the shared folder be
  // found as its parent.
  void SetUp() override {
    savedProgram_ = ProgramFolder;
    shared_ = temp_.file(QStringLiteral("MARN Shared/"));
    ProgramFolder = shared_ + QStringLiteral("prog/");
    QDir().mkpath(ProgramFolder);
  }
  void TearDown() override { ProgramFolder = savedProgram_; }
  // Creates the folders a relative path needs, writes a one-byte file there and returns the full
  // path, ready to be compared with a search result.
  QString put(const QString& relative) {
    const QString path = temp_.file(relative);
    QDir().mkpath(QFileInfo(path).path());
    WriteAllBytes(path, "x");
    return path;
  }

  TempFolder temp_;
  QString shared_;
  QString savedProgram_;
};
}  // namespace

TEST_F(FileSearchTest, FindsAMovedFileByItsBareNameWithoutAsking) {
  TestDialogs dialogs;  // any box would fail the test
  const QString moved = put(QStringLiteral("MARN Shared/prog/Symbol Sets/old/Terrain.tst"));
  // The stored path is a Windows one that does not exist here, and its name differs in case. Only
  // "terrain.TST" is used for the search, and the result carries the spelling found on disk.
  EXPECT_EQ(LocateFile(QStringLiteral("D:\\Games\\QOR\\terrain.TST"), QStringLiteral("D:\\Games\\QOR")),
            moved);
  EXPECT_TRUE(LocateFile(QStringLiteral("C:\\nowhere\\absent.tst"), QString()).isEmpty());
  EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(FileSearchTest, SearchOrderDecidesWhichCopyIsFound) {
  TestDialogs dialogs;
  const QString start = temp_.file(QStringLiteral("maps here/"));
  const QString inStart = put(QStringLiteral("maps here/deep/w.qm3"));
  const QString inProgram = put(QStringLiteral("MARN Shared/prog/x/w.qm3"));
  const QString inSharedMaps = put(QStringLiteral("MARN Shared/Maps/w.qm3"));
  const QString inCorvel = put(QStringLiteral("MARN Shared/Corvel/w.qm3"));
  // Steps of the order: start folder, program folder, the kind's usual folders in their order.
  for (const QString& expected : {inStart, inProgram, inSharedMaps, inCorvel}) {
    // Each round deletes the copy it has just found, so the next round must fall through to the
    // next place in the order. After four rounds no copy is left and the result is empty.
    EXPECT_EQ(LocateFile(QStringLiteral("w.qm3"), start), expected);
    QFile::remove(expected);
  }
  EXPECT_TRUE(LocateFile(QStringLiteral("w.qm3"), start).isEmpty());
}

TEST_F(FileSearchTest, SearchListOrder) {
  const QString start = temp_.file(QStringLiteral("start/"));
  for (const char* folder : {"start", "MARN Shared/prog/Symbol Sets", "MARN Shared/Symbol Sets",
                             "MARN Shared/Tessaron", "MARN Shared/Corvel", "MARN Shared/Maps",
                             "MARN Shared/JUX"})
    QDir().mkpath(temp_.file(QString::fromLatin1(folder)));
  const DynamicArray<SearchListEntry> list =
      BuildSearchList(QStringLiteral("a.tst"), start, true, false, false, true, true);
  QStringList folders;
  // The temporary path differs from run to run, so it is cut off before comparing: what remains of
  // the first entry is "start/".
  for (const SearchListEntry& e : list) folders << e.folder.mid(temp_.path().size());
  // Usual folders of a terrain set, then the standard folders below the program's parent.
  EXPECT_EQ(folders, (QStringList{"start/", "MARN Shared/prog/", "MARN Shared/prog/Symbol Sets/",
                                  "MARN Shared/Symbol Sets/", "MARN Shared/Tessaron/",
                                  "MARN Shared/Corvel/", "MARN Shared/", "MARN Shared/Tessaron/",
                                  "MARN Shared/JUX/", "MARN Shared/Maps/"}));
  // Guards the three index accesses below.
  ASSERT_GE(list.size(), 3u);
  // Among the first three entries, the flag is set for the program folder alone.
  EXPECT_FALSE(list[0].shown);
  EXPECT_TRUE(list[1].shown);
  EXPECT_FALSE(list[2].shown);
}

TEST_F(FileSearchTest, TheFileSystemRootIsNeverAStartFolder) {
  // A damaged file naming its set "C:\\x.tst" gives the root as the folder to search from.
  const DynamicArray<SearchListEntry> list =
      BuildSearchList(QStringLiteral("a.tst"), QStringLiteral("/"), false, false, false, false, false);
  // Walking from the root would mean going through the whole file system, so it must not appear
  // anywhere in the list, not just be missing from the first place.
  for (const SearchListEntry& e : list) EXPECT_NE(e.folder, QStringLiteral("/"));
  ASSERT_FALSE(list.empty());
  EXPECT_TRUE(list[0].folder.endsWith(QStringLiteral("MARN Shared/prog/"))) << list[0].folder.toStdString();
}

TEST_F(FileSearchTest, NamesThatCannotBeFilesAreNotSearched) {
  // These two files really exist, so the empty results below come from the name being turned down
  // and not from a failed search. "NULL.x" is refused in any case, as is a name without an
  // extension or with nothing before it.
  put(QStringLiteral("MARN Shared/prog/NULL.x"));
  put(QStringLiteral("MARN Shared/prog/noext"));
  EXPECT_TRUE(LocateFile(QStringLiteral("NULL.x"), QString()).isEmpty());
  EXPECT_TRUE(LocateFile(QStringLiteral("null.X"), QString()).isEmpty());
  EXPECT_TRUE(LocateFile(QStringLiteral("noext"), QString()).isEmpty());
  EXPECT_TRUE(LocateFile(QStringLiteral(".x"), QString()).isEmpty());
}

TEST_F(FileSearchTest, MissingStartFolderStartsInTheProgramFolder) {
  const QString inProgram = put(QStringLiteral("MARN Shared/prog/Symbol Sets/u.ust"));
  // A start folder that does not exist is no reason to fail; the search goes on with the program
  // folder.
  EXPECT_EQ(LocateFile(QStringLiteral("E:\\gone\\u.ust"), temp_.file(QStringLiteral("gone"))), inProgram);
}

TEST_F(FileSearchTest, AFolderListedTwiceIsSearchedOnce) {
  const QString file = put(QStringLiteral("MARN Shared/prog/Maps/m.qm3"));
  // A second walk through Maps/ would add the same path again, so a single entry in found shows
  // that the repeated folder was skipped.
  DynamicArray<QString> found;
  DynamicArray<QString> searched;
  // The start folder is the program folder, and Maps/ is also a usual folder of maps.
  SearchFolderList(QStringLiteral("m.qm3"), QString(), ProgramFolder, true, false, false, false,
                   false, false, found, searched);
  EXPECT_EQ(found, DynamicArray<QString>{file});
}

TEST_F(FileSearchTest, TreeWalkTakesSubfoldersInNameOrderAndSkipsLinkedFolders) {
  const QString root = temp_.file(QStringLiteral("walk/"));
  const QString top = put(QStringLiteral("walk/s.tst"));
  const QString inA = put(QStringLiteral("walk/a/s.tst"));
  // The file is named in capitals and lies two levels down, so this copy tests both the case rule
  // and the depth of the walk.
  const QString inB = put(QStringLiteral("walk/b/deep/S.TST"));
  put(QStringLiteral("walk/c/other.tst"));
  // A link back to the top would find every copy again, and forever.
  ASSERT_TRUE(QFile::link(root, root + QStringLiteral("c/loop")));
  DynamicArray<QString> found;
  SearchFolderTree(root + QStringLiteral("s.tst"), QString(), found, false, {}, nullptr);
  // The order matters as well as the content: a folder's own files come before those of its
  // subfolders, and a/ comes before b/.
  EXPECT_EQ(found, (DynamicArray<QString>{top, inA, inB}));
  found.clear();
  // With an empty file path, the second argument gives the place to start and the name of the
  // folder sought. The result has the spelling on disk and a closing slash.
  SearchFolderTree(QString(), root + QStringLiteral("DEEP"), found, false, {}, nullptr);
  EXPECT_EQ(found, DynamicArray<QString>{root + QStringLiteral("b/deep/")});
}

// Each row lists the files a pattern must find. In "set ?1?.tst" each question mark stands for one
// character, so "[1]" fits the three places, while "Set 1.tst" has just one character there and
// does not match.
TEST_F(FileSearchTest, ANameMatchesInAnyCaseAndOnlyStarsAndQuestionMarksAreWildcards) {
  const QString root = temp_.file(QStringLiteral("names/"));
  const QString bracketed = put(QStringLiteral("names/Set [1].TST"));
  const QString other = put(QStringLiteral("names/Set 1.tst"));
  const QString dotted = put(QStringLiteral("names/sub/a+b.tst"));
  const struct {
    const char* sought;
    DynamicArray<QString> expected;
  } cases[] = {
      {"set [1].tst", {bracketed}},    // brackets are part of the name, not a set of characters
      {"SET 1.TST", {other}},
      {"a+b.tst", {dotted}},           // nor is any other pattern character special
      {"set ?1?.tst", {bracketed}},
      {"*.tst", {bracketed, other, dotted}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sought);
    DynamicArray<QString> found;
    SearchFolderTree(root + QLatin1String(c.sought), QString(), found, false, {}, nullptr);
    // Both sides are sorted because this test is about which names match, not about the order of
    // the walk.
    std::sort(found.begin(), found.end());
    DynamicArray<QString> expected = c.expected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
  }
}

TEST_F(FileSearchTest, ABudgetStopsTheWalkAfterThatManyFolders) {
  const QString root = temp_.file(QStringLiteral("walk/"));
  put(QStringLiteral("walk/a/x"));
  put(QStringLiteral("walk/b/x"));
  const QString target = put(QStringLiteral("walk/c/s.tst"));
  // The walk lists walk/, then a/, b/, c/ in name order: the file needs four folders.
  struct Case {
    int folders;
    bool found;
  };
  for (const Case c : {Case{3, false}, Case{4, true}}) {
    // The budget is changed by the walk, so each case needs its own. With 3 folders the walk ends
    // after b/ and c/ is not reached; with 4 it gets there.
    SearchBudget budget{c.folders};
    DynamicArray<QString> found;
    SearchFolderTree(root + QStringLiteral("s.tst"), QString(), found, true, {}, nullptr, &budget);
    EXPECT_EQ(found, c.found ? DynamicArray<QString>{target} : DynamicArray<QString>{}) << c.folders;
    // The cut flag tells a search that was stopped early from one that finished. Using exactly the
    // whole allowance, as in the case of 4, does not count as cut.
    EXPECT_EQ(budget.cut, !c.found) << c.folders;
  }
}

// A start folder holding more folders than an unasked pass may list, with the file sought in
// the last of them.
class LargeStartFolderTest : public FileSearchTest {
 protected:
  // The base SetUp has to run first, since it prepares the program folder and the data tree around
  // it.
  void SetUp() override {
    FileSearchTest::SetUp();
    start_ = temp_.file(QStringLiteral("large/"));
    // Numbers are padded to five digits, giving f00000, f00001 and so on, so name order equals
    // number order and zz comes last. The start folder itself counts too, so the limit is used up
    // before zz is reached.
    for (int i = 0; i < MaxUnaskedSearchFolders; ++i)
      QDir().mkpath(start_ + QStringLiteral("f%1").arg(i, 5, 10, QLatin1Char('0')));
    deep_ = put(QStringLiteral("large/zz/t.tst"));
  }
  QString start_;
  QString deep_;
};

TEST_F(LargeStartFolderTest, AQuietLookUpWalksAFileNamedFolderOnlySoFarThenTheProgramFolders) {
  TestDialogs dialogs;
  // The file does exist in zz, but a quiet search stops at its limit and reports nothing rather
  // than asking.
  EXPECT_TRUE(LocateFile(QStringLiteral("t.tst"), start_).isEmpty());
  // The start folder's cut walk does not keep the program's own folders from being searched.
  const QString inProgram = put(QStringLiteral("MARN Shared/prog/Symbol Sets/t.tst"));
  // The limit on the start folder must not use up the search of the program folders, which still
  // finds its copy.
  EXPECT_EQ(LocateFile(QStringLiteral("C:\\large\\t.tst"), start_), inProgram);
  EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(LargeStartFolderTest, ASearchTheUserContinuesWalksTheCutFolderWhole) {
  // The drive search is confined to the test's own folder, so the continued search does not wander
  // over the real drives. The list is global and is emptied again at the end.
  DriveSearchRoots = {start_};
  TestDialogs dialogs;
  dialogs.answerButton(1);  // "Continue Auto-Seach"
  SearchOptions options;
  options.quiet = false;
  DynamicArray<QString> found;
  EXPECT_EQ(FindFileOrFolder(QStringLiteral("t.tst"), QString(), start_, options, found, QString()),
            deep_);
  // One question is enough: once the user continues, the file is found and no manual search is
  // offered.
  EXPECT_EQ(dialogs.asked().size(), 1u);
  DriveSearchRoots.clear();
}

TEST_F(FileSearchTest, FolderSearchFindsAFolderByName) {
  put(QStringLiteral("MARN Shared/prog/a/b/Tiles/t.qm3"));
  DynamicArray<QString> found;
  SearchOptions options;
  // An empty file name with a folder name makes this a folder search. "tiles" matches "Tiles", and
  // the result keeps the spelling on disk.
  const QString result = FindFileOrFolder(QString(), QStringLiteral("tiles"), ProgramFolder,
                                          options, found, QString());
  EXPECT_EQ(result, ProgramFolder + QStringLiteral("a/b/Tiles/"));
}

TEST_F(FileSearchTest, LouderSearchAsksThenLetsTheUserChoose) {
  DriveSearchRoots = {temp_.file(QStringLiteral("drive/"))};
  // The drive folder exists but is empty, so the continued search finds nothing and the dialogue
  // goes on to its manual stage.
  QDir().mkpath(DriveSearchRoots[0]);
  TestDialogs dialogs;
  // The answers follow the order of the dialogs: continue the automatic search, accept the manual
  // one, then pick a file. The chosen path is returned although its name was not found by any
  // search.
  dialogs.answerButton(1).answerButton(1).answerOpen(QStringLiteral("/chosen/z.ldf"));
  SearchOptions options;
  options.quiet = false;
  DynamicArray<QString> found;
  EXPECT_EQ(FindFileOrFolder(QStringLiteral("z.ldf"), QString(), QString(), options, found,
                             QStringLiteral("A note.")),
            QStringLiteral("/chosen/z.ldf"));
  ASSERT_EQ(dialogs.asked().size(), 3u);
  EXPECT_EQ(dialogs.asked()[0].form.caption, QStringLiteral("Not Found: Continue Search?"));
  EXPECT_EQ(dialogs.asked()[0].form.buttons, QStringLiteral("Continue Auto-Seach|Manual Search|Cancel"));
  EXPECT_EQ(dialogs.asked()[0].form.text,
            QStringLiteral("The file: z.ldf was not found in the standard program folders. \n\r\n\r"
                           "A note.\n\r\n\rTo continue to auto-search for it, click that button "
                           "below.  Otherwise, please find it manually.\n\r\n\r"));
  EXPECT_EQ(dialogs.asked()[1].form.caption, QStringLiteral("Not Found: Search Manually?"));
  EXPECT_EQ(dialogs.asked()[2].file.title, QStringLiteral("Find File Manually:"));
  // The extension is taken from the name sought, and the filter shows it in capitals.
  EXPECT_EQ(dialogs.asked()[2].file.defaultExtension, QStringLiteral(".ldf"));
  EXPECT_EQ(dialogs.asked()[2].file.filter,
            QStringLiteral("Symbol Set - Line Links (*.LDF)|*.LDF|All Files/Folders (*.*)|*.*"));
  DriveSearchRoots.clear();
}

TEST_F(FileSearchTest, SharedDataFolderIsFoundWithoutMovingTheCurrentFolder) {
  // The current folder belongs to the whole process, so changing it during the search would affect
  // relative paths elsewhere.
  const QString before = QDir::currentPath();
  EXPECT_EQ(FindSharedDataFolder(), shared_);
  EXPECT_EQ(QDir::currentPath(), before);
  // The second layout has the shared folder next to the program folder instead of around it. It is
  // not found until it exists, and then in any letter case, returned as spelled on disk.
  ProgramFolder = temp_.file(QStringLiteral("plain/prog/"));
  QDir().mkpath(ProgramFolder);
  EXPECT_TRUE(FindSharedDataFolder().isEmpty());
  QDir().mkpath(temp_.file(QStringLiteral("plain/marn shared")));
  EXPECT_EQ(FindSharedDataFolder(), temp_.file(QStringLiteral("plain/marn shared/")));
}

TEST_F(FileSearchTest, UsualFoldersByExtension) {
  const QString p = ProgramFolder;
  const QString s = shared_;
  // The same array serves several calls, and each comparison expects just the latest folders, so
  // the function must replace the old content and not add to it.
  DynamicArray<QString> folders;
  // Folders are listed whether or not they exist, since SetUp creates none of these subfolders.
  // The order depends on the kind: terrain sets put the shared folders first, maps put the
  // program's own first.
  DefaultFoldersForExtension(QStringLiteral("Riduda Horizontal Hex.tst"), folders);
  EXPECT_EQ(folders, (DynamicArray<QString>{s + "Tessaron/Symbol Set/", s + "Symbol Sets/",
                                            s + "Corvel/", p + "Symbol Sets/"}));
  DefaultFoldersForExtension(QStringLiteral("x.map"), folders);
  EXPECT_EQ(folders, (DynamicArray<QString>{p + "Maps/", s + "Maps/"}));
  DefaultFoldersForExtension(QStringLiteral("x.wav"), folders);
  EXPECT_EQ(folders, (DynamicArray<QString>{p + "Sounds/"}));
  // Without a shared folder its rows are left out.
  ProgramFolder = temp_.file(QStringLiteral("lone/prog/"));
  QDir().mkpath(ProgramFolder);
  DefaultFoldersForExtension(QStringLiteral("x.qm3"), folders);
  EXPECT_EQ(folders, (DynamicArray<QString>{ProgramFolder + "Maps/"}));
}

// The filter starts with the entry for the given extension, may add a wider group, and ends with
// the entry for all files. Labels separate patterns with commas, the patterns themselves use
// semicolons.
TEST(FileFilter, EntriesByExtension) {
  EXPECT_EQ(FileFilterForExtensions(QStringLiteral(".bmp")),
            QStringLiteral("Windows Bitmap Files (*.BMP)|*.BMP|All Graphic Files (*.BMP,*.JPG,*.GIF,"
                           "*.JPEG,*JPE,*.PNG)|*.BMP;*.JPG;*.GIF;*.JPEG;*JPE;*.PNG|"
                           "All Files/Folders (*.*)|*.*"));
  // An unknown extension still gets an entry of its own, built from its letters in capitals.
  EXPECT_EQ(FileFilterForExtensions(QStringLiteral(".xyz")),
            QStringLiteral(".XYZ File (*.XYZ)|*.XYZ|All Files/Folders (*.*)|*.*"));
  EXPECT_EQ(FileFilterForExtensions(QStringLiteral(".ust")),
            QStringLiteral("JUX/QOR3 Unit Symbol Sets (*.UST)|*.UST|Unit Symbol Files (*.UST)|*.UST|"
                           "All Files/Folders (*.*)|*.*"));
  EXPECT_EQ(FileFilterForExtensions(QString()), QStringLiteral("All Files/Folders (*.*)|*.*"));
  EXPECT_EQ(FileFilterForExtensions(QStringLiteral(".html")),
            QStringLiteral("Hypertext/Web Files (*.HTML)|*.HTML|All Web-Type Files (*.HTM,*.HTML,"
                           "*.ASP)|*.HTM;*.HTML;*.ASP|All Files/Folders (*.*)|*.*"));
}
