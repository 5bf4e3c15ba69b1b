/*
 * Checks how SetUpFolders derives the global folder paths from a program folder and the global
 * Edition, and which folders it creates on the way. Each test builds a small tree in a temporary
 * folder, sets Edition, puts a TestDialogs in place, calls SetUpFolders and compares the globals
 * and the disk with what is expected. Edition 3 is the strict one here: it returns a negative code
 * for the first part of its installation found missing. The fixture restores Edition but not the
 * folder globals, so a test must call SetUpFolders before it reads them.
 */
#include "Edition.h"
#include "Folders.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
// GoogleTest builds a new fixture object for each test, so every test has its own temp_ and names
// such as prog can be used again.
class FolderSetUpTest : public ::testing::Test {
 protected:
  void SetUp() override { savedEdition_ = Edition; }
  void TearDown() override { Edition = savedEdition_; }
  // Creates the folder with its missing parents and returns the full path with a closing slash.
  // The tests rely on that slash, as they append names such as Maps/ directly to the result.
  QString make(const QString& relative) {
    const QString path = temp_.file(relative);
    EXPECT_TRUE(QDir().mkpath(path));
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
  }
  // Makes the parent folders first, so a file can be placed deep in the tree in one call.
  void touch(const QString& relative) {
    QDir().mkpath(QFileInfo(temp_.file(relative)).path());
    WriteAllBytes(temp_.file(relative), "x");
  }
  // False for a missing path and also for a plain file of that name.
  bool isFolder(const QString& path) { return QFileInfo(path).isDir(); }

  TempFolder temp_;
  // The starting value is replaced by SetUp before a test body runs.
  int savedEdition_ = 2;
};
}  // namespace

TEST_F(FolderSetUpTest, WithoutSharedFolderEverythingLivesBelowTheProgramFolder) {
  const struct {
    int edition;
    // True where Games and sys_temp are created on disk. GamesFolder is set to the same path
    // either way.
    bool gamesAndTemp;
  } cases[] = {{1, true}, {2, false}, {4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edition);
    // Each edition gets a program folder of its own (ed1/prog, ed2/prog, ed4/prog), so folders
    // made for one cannot satisfy the checks of the next.
    const QString program = make(QStringLiteral("ed%1/prog").arg(c.edition));
    Edition = c.edition;
    TestDialogs dialogs;
    EXPECT_EQ(SetUpFolders(program), 1);
    EXPECT_EQ(ProgramFolder, program);
    EXPECT_EQ(DataRootFolder, program);
    EXPECT_EQ(MapsFolder, program + QStringLiteral("Maps/"));
    EXPECT_EQ(SymbolSetsFolder, program + QStringLiteral("Symbol Sets/"));
    EXPECT_EQ(GamesFolder, program + QStringLiteral("Games/"));
    EXPECT_TRUE(DefaultGeoTerrainSet.isEmpty());
    EXPECT_TRUE(isFolder(MapsFolder));
    EXPECT_TRUE(isFolder(SymbolSetsFolder));
    EXPECT_TRUE(isFolder(program + QStringLiteral("QMD")));
    EXPECT_EQ(isFolder(program + QStringLiteral("Games")), c.gamesAndTemp);
    EXPECT_EQ(isFolder(program + QStringLiteral("sys_temp")), c.gamesAndTemp);
  }
}

TEST_F(FolderSetUpTest, SharedDataFolderIsTheDataRoot) {
  Edition = 2;
  TestDialogs dialogs;
  // The program inside a folder named like the shared folder.
  const QString inside = make(QStringLiteral("a/marn shared/prog"));
  EXPECT_EQ(SetUpFolders(inside), 1);
  EXPECT_EQ(DataRootFolder, temp_.file(QStringLiteral("a/marn shared/")));
  EXPECT_EQ(MapsFolder, DataRootFolder + QStringLiteral("Maps/"));
  EXPECT_TRUE(isFolder(MapsFolder));
  // Maps was made below the shared root, so none may appear in the program folder.
  EXPECT_FALSE(isFolder(inside + QStringLiteral("Maps")));
  // The shared folder beside the program folder.
  const QString beside = make(QStringLiteral("b/prog"));
  make(QStringLiteral("b/MARN Shared"));
  EXPECT_EQ(SetUpFolders(beside), 1);
  // The shared folder is recognised in either letter case, and the root keeps the spelling found
  // on disk: marn shared above, MARN Shared here.
  EXPECT_EQ(DataRootFolder, temp_.file(QStringLiteral("b/MARN Shared/")));
  // Games stays with the program even when the data root is elsewhere.
  EXPECT_EQ(GamesFolder, beside + QStringLiteral("Games/"));
}

TEST_F(FolderSetUpTest, DefaultGeomorphicSetPrefersTheNewFormat) {
  Edition = 2;
  TestDialogs dialogs;
  const QString program = make(QStringLiteral("prog"));
  touch(QStringLiteral("prog/Tessaron/Symbol Set/riduda horizontal hex.set"));
  SetUpFolders(program);
  EXPECT_EQ(DefaultGeoTerrainSet, program + QStringLiteral("Tessaron/Symbol Set/riduda horizontal hex.set"));
  touch(QStringLiteral("prog/Tessaron/Symbol Set/riduda horizontal hex.tst"));
  SetUpFolders(program);
  // Both files are present by now and the .tst one wins; the .set file served only while it was
  // alone.
  EXPECT_EQ(DefaultGeoTerrainSet, program + QStringLiteral("Tessaron/Symbol Set/riduda horizontal hex.tst"));
  // Only the base name counts: folder, extension and letter case are ignored, but the extra " 2"
  // below makes it another set.
  EXPECT_TRUE(IsDefaultGeomorphicSet(QStringLiteral("C:\\x\\RIDUDA Horizontal HEX.qcx")));
  EXPECT_FALSE(IsDefaultGeomorphicSet(QStringLiteral("riduda horizontal hex 2.tst")));
}

TEST_F(FolderSetUpTest, FolderThatCannotBeCreatedWarnsAndGoesOn) {
  // Of the editions tried in the first test only 1 creates Games, so it is the one that can fail
  // to.
  Edition = 1;
  const QString program = make(QStringLiteral("prog"));
  touch(QStringLiteral("prog/Maps"));  // a file where the folder should be
  touch(QStringLiteral("prog/Games"));
  TestDialogs dialogs;
  dialogs.expectNote().expectNote();
  EXPECT_EQ(SetUpFolders(program), 1);
  // An ASSERT, because the lines below index two entries and must not run if fewer dialogs came
  // up.
  ASSERT_EQ(dialogs.asked().size(), 2u);
  EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("Warning. Could not create default map directory."));
  EXPECT_EQ(dialogs.asked()[1].text, QStringLiteral("Warning. Could not create Game directory."));
  // sys_temp is still made after both failures, which shows that set-up did not stop at the first
  // one.
  EXPECT_TRUE(isFolder(program + QStringLiteral("sys_temp")));
}

TEST_F(FolderSetUpTest, TessaronChecksItsInstallationInOrder) {
  Edition = 3;
  const QString wrongPlace = make(QStringLiteral("elsewhere/Tessaron"));
  const QString program = make(QStringLiteral("x/MARN Shared/Tessaron"));
  // The rows build on each other and their order matters. Each sees the tree left by the rows
  // before it, plus what it adds itself, so the code moves from -1 (wrong place) through -2
  // (symbol set) and -3 (tiles) to -4 (palette) as the gaps are filled.
  const struct {
    const char* step;
    const char* addFile;
    const char* addFolder;
    QString at;
    int code;
    const char* reason;
  } steps[] = {
      {"outside the shared folder", nullptr, nullptr, wrongPlace, -1,
       "The Tessaron is not running from the correct MARN Shared directory."},
      {"no symbol set", nullptr, nullptr, program, -2,
       "The GeoMorphic Symbol Set (riduda horizontal hex.set) has not been properly installed."},
      {"old set only, no tiles", "x/MARN Shared/Tessaron/Symbol Set/riduda horizontal hex.set",
       nullptr, program, -3, "The GeoMorphic Tiles directory has not been properly installed."},
      {"no palette", nullptr, "x/MARN Shared/Tessaron/Tiles", program, -4,
       "The Tessaron System directory has not been properly installed."},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    if (s.addFile) touch(QString::fromLatin1(s.addFile));
    if (s.addFolder) make(QString::fromLatin1(s.addFolder));
    TestDialogs dialogs;
    // The answer is given beforehand because the box opens inside SetUpFolders.
    dialogs.answerButton(1);
    EXPECT_EQ(SetUpFolders(s.at), s.code);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    const MessageFormRequest& box = dialogs.asked()[0].form;
    EXPECT_EQ(box.caption, QStringLiteral("Tessaron"));
    EXPECT_EQ(box.type, QStringLiteral("mtConfirmation"));
    EXPECT_EQ(box.buttons, QStringLiteral("OK"));
    EXPECT_EQ(box.text,
              QStringLiteral("This installation of Tessaron is incorrect or incomplete.\n\r") +
                  QString::fromLatin1(s.reason) +
                  QStringLiteral("\n\rPlease re-install Tessaron to correct the problem.\n\r"
                                 "Tessaron will now close."));
  }
  // This file is the last missing piece, so the call that just returned -4 now returns 1.
  touch(QStringLiteral("x/MARN Shared/Tessaron/System/xpal.bmp"));
  TestDialogs dialogs;
  EXPECT_EQ(SetUpFolders(program), 1);
  EXPECT_EQ(DataRootFolder, temp_.file(QStringLiteral("x/MARN Shared/")));
  // Edition 3 uses the folder Symbol Set below the program, where the other editions use Symbol
  // Sets below the data root.
  EXPECT_EQ(SymbolSetsFolder, program + QStringLiteral("Symbol Set/"));
  EXPECT_EQ(MapsFolder, DataRootFolder + QStringLiteral("Maps/"));
  EXPECT_TRUE(isFolder(MapsFolder));
  EXPECT_FALSE(isFolder(program + QStringLiteral("QMD")));
}

TEST_F(FolderSetUpTest, TessaronTakesTheDataRootFromTheFirstTessaronFolder) {
  Edition = 3;
  // The pair of folder names occurs twice in this path, in different letter case, so the result
  // tells the first match from the last: the root must be the outer marn shared, not the inner
  // one.
  const QString program = make(QStringLiteral("marn shared/tessaron/MARN Shared/Tessaron"));
  touch(QStringLiteral("marn shared/tessaron/MARN Shared/Tessaron/Symbol Set/riduda horizontal hex.tst"));
  make(QStringLiteral("marn shared/tessaron/MARN Shared/Tessaron/Tiles"));
  touch(QStringLiteral("marn shared/tessaron/MARN Shared/Tessaron/System/xpal.bmp"));
  TestDialogs dialogs;
  EXPECT_EQ(SetUpFolders(program), 1);
  EXPECT_EQ(DataRootFolder, temp_.file(QStringLiteral("marn shared/")));
}

TEST_F(FolderSetUpTest, ExistingFoldersAreUsedWhateverTheirLetterCase) {
  Edition = 1;
  const QString program = make(QStringLiteral("prog"));
  make(QStringLiteral("prog/maps"));
  make(QStringLiteral("prog/SYMBOL SETS"));
  make(QStringLiteral("prog/games"));
  TestDialogs dialogs;
  EXPECT_EQ(SetUpFolders(program), 1);
  EXPECT_EQ(MapsFolder, program + QStringLiteral("maps/"));
  EXPECT_EQ(SymbolSetsFolder, program + QStringLiteral("SYMBOL SETS/"));
  EXPECT_EQ(GamesFolder, program + QStringLiteral("games/"));
  // These two checks need a file system that tells letter case apart, where Maps beside maps would
  // be a second folder.
  EXPECT_FALSE(isFolder(program + QStringLiteral("Maps")));
  EXPECT_FALSE(isFolder(program + QStringLiteral("Games")));
}
