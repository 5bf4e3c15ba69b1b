// The recent-map list file and the automatic backup beside the open map.
#include "Edition.h"
#include "FileSearch.h"
#include "FileText.h"
#include "Folders.h"
#include "MapFile.h"
#include "MapFileTestMap.h"
#include "MapLayers.h"
#include "Paths.h"
#include "Preferences.h"
#include "RecentFiles.h"
#include "ReplaceFile.h"

#include <QImage>

#include <QDir>
#include <cerrno>
#include <cstring>

namespace {

class RecentFilesBackupTest : public MapFileModelTest {
 protected:
  void SetUp() override {
    MapFileModelTest::SetUp();
    RecentMaps.clear();
  }
  void TearDown() override {
    RecentMaps.clear();
    Edition = ConfiguredEdition();
    Prefs.suppressMapBackup = false;
    MapFileModelTest::TearDown();
  }
  // A map named `map` in the temporary folder whose image layer shows one picture, chosen from
  // the file `picture` there (made as a green picture of 4 x 3).
  void OpenMapWithPicture(const QString& map, const QString& picture) {
    BuildEveryKindMap(2, 2, 2);
    ASSERT_TRUE(QDir().mkpath(ExtractFilePath(temp.file(picture))));
    QImage pixels(4, 3, QImage::Format_RGB32);
    pixels.fill(qRgb(10, 200, 30));
    ASSERT_TRUE(pixels.save(temp.file(picture), "PNG"));
    MapPath = temp.file(map);
    layer_struct& images = MapLayers[6];
    images.Images.resize(1);
    images.Images[0].FileName = temp.file(picture);
    ASSERT_EQ(LoadImageLayerFiles(), 0);
  }
};

TEST_F(RecentFilesBackupTest, ListFileIsACountAndThePaths) {
  TestDialogs dialogs;
  WriteAllBytes(temp.file(QStringLiteral("a.qm3")), "a");
  WriteAllBytes(temp.file(QStringLiteral("b.qm3")), "b");
  RecentMaps = {temp.file(QStringLiteral("b.qm3")), temp.file(QStringLiteral("a.qm3"))};
  ASSERT_EQ(SaveRecentFileList(), 1);
  const QByteArray expected = Hex("00 00 00 02") + temp.file(QStringLiteral("b.qm3")).toLatin1() + '\0' +
                              temp.file(QStringLiteral("a.qm3")).toLatin1() + '\0';
  EXPECT_EQ(ReadAllBytes(temp.file(QStringLiteral("qor3RecentFiles.lst"))), expected);
  RecentMaps.clear();
  LoadRecentFileList();
  EXPECT_EQ(RecentMaps, (DynamicArray<QString>{temp.file(QStringLiteral("b.qm3")), temp.file(QStringLiteral("a.qm3"))}));
}

TEST_F(RecentFilesBackupTest, DeletedMapsDropOutOnLoadAndOnSave) {
  TestDialogs dialogs;
  WriteAllBytes(temp.file(QStringLiteral("kept.qm3")), "k");
  WriteAllBytes(temp.file(QStringLiteral("qor3RecentFiles.lst")),
                Hex("00 00 00 02") + "/no/such/map.qm3" + '\0' + temp.file(QStringLiteral("kept.qm3")).toLatin1() + '\0');
  LoadRecentFileList();
  EXPECT_EQ(RecentMaps, (DynamicArray<QString>{temp.file(QStringLiteral("kept.qm3"))}));

  RecentMaps.push_back(QStringLiteral("/gone/too.qm3"));
  ASSERT_EQ(SaveRecentFileList(), 1);
  EXPECT_EQ(RecentMaps.size(), 1u);
}

// A map whose path the list file's 8-bit text cannot hold stays in the list for the run, in its
// place, and only the file leaves it out.
TEST_F(RecentFilesBackupTest, PathTheListFileCannotHoldStaysForTheRun) {
  TestDialogs dialogs;
  ASSERT_TRUE(QDir().mkpath(temp.file(QStringLiteral("Карты-地図"))));
  const QString wide = temp.file(QStringLiteral("Карты-地図/JA-copy.qm3"));
  const QString plain = temp.file(QStringLiteral("JourneyA.QM3"));
  WriteAllBytes(wide, "w");
  WriteAllBytes(plain, "p");
  RecentMaps = {wide, plain};
  ASSERT_EQ(SaveRecentFileList(), 1);
  EXPECT_EQ(RecentMaps, (DynamicArray<QString>{wide, plain}));
  EXPECT_EQ(ReadAllBytes(temp.file(QStringLiteral("qor3RecentFiles.lst"))),
            Hex("00 00 00 01") + plain.toLatin1() + '\0');
  LoadRecentFileList();
  EXPECT_EQ(RecentMaps, (DynamicArray<QString>{plain})) << "the next run";
}

TEST_F(RecentFilesBackupTest, MissingListEmptiesTheList) {
  TestDialogs dialogs;
  RecentMaps = {QStringLiteral("x")};
  LoadRecentFileList();
  EXPECT_TRUE(RecentMaps.empty());
}

TEST_F(RecentFilesBackupTest, ListThatCannotBeSavedIsReportedAndKept) {
  TestDialogs dialogs;
  RecentMaps = {QStringLiteral("/gone/map.qm3")};
  dialogs.expectSystemBox();
  {
    FileSizeLimit full(2);
    EXPECT_EQ(SaveRecentFileList(), 0);
  }
  EXPECT_TRUE(LeftoverTemporaries(temp.path()).isEmpty());
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("Could not save recent file list") +
                                          QStringLiteral("\nThe file could not be written: ") + QString::fromLocal8Bit(std::strerror(EFBIG)) + QLatin1Char('.'));
  EXPECT_EQ(RecentMaps, (DynamicArray<QString>{QStringLiteral("/gone/map.qm3")}));
}

TEST_F(RecentFilesBackupTest, BackupIsTheMapBesideItselfWithBak) {
  TestDialogs dialogs;
  BuildEveryKindMap(3, 3, 2);
  MapPath = temp.file(QStringLiteral("Forest.qm3"));
  ASSERT_EQ(WriteMapFile(MapPath), 1);
  MapChanged = 1;
  EXPECT_EQ(AutoSaveMapBackup(), 1);
  EXPECT_EQ(ReadAllBytes(temp.file(QStringLiteral("Forest.bak"))), ReadAllBytes(MapPath));
  EXPECT_EQ(MapChanged, 1);
  EXPECT_EQ(MapPath, temp.file(QStringLiteral("Forest.qm3")));
  MapChanged = 0;
}

TEST_F(RecentFilesBackupTest, NoBackupWhenNotDue) {
  TestDialogs dialogs;
  BuildEveryKindMap(2, 2, 2);
  MapPath = temp.file(QStringLiteral("Forest.qm3"));
  const QString backup = temp.file(QStringLiteral("Forest.bak"));
  EXPECT_EQ(AutoSaveMapBackup(true), 0) << "builder showing";
  Edition = 3;
  EXPECT_EQ(AutoSaveMapBackup(), 0) << "edition 3";
  Edition = 2;
  Prefs.suppressMapBackup = true;
  EXPECT_EQ(AutoSaveMapBackup(), 0) << "suppressed while a map opens";
  Prefs.suppressMapBackup = false;
  MapData.Loaded = false;
  EXPECT_EQ(AutoSaveMapBackup(), 0) << "no map";
  EXPECT_FALSE(QFile::exists(backup));
}

TEST_F(RecentFilesBackupTest, FailingBackupIsReportedOnceUntilItWorksAgain) {
  TestDialogs dialogs;
  BuildEveryKindMap(2, 2, 2);
  MapPath = temp.file(QStringLiteral("Forest.qm3"));
  dialogs.answerStandard(StandardButton::Ok);
  {
    FileSizeLimit full(16);
    EXPECT_EQ(AutoSaveMapBackup(), -1);
    EXPECT_EQ(AutoSaveMapBackup(), -1);
  }
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_TRUE(LeftoverTemporaries(temp.path()).isEmpty());
  EXPECT_EQ(AutoSaveMapBackup(), 1);
  dialogs.answerStandard(StandardButton::Ok);
  {
    FileSizeLimit full(16);
    EXPECT_EQ(AutoSaveMapBackup(), -1);
  }
  EXPECT_EQ(dialogs.asked().size(), 2u);
}

// A picture chosen from a folder whose name the map file cannot keep is stored by its name
// alone, which the reader looks for beside the map: the backup brings it there, so the backup
// opens with its picture before the map was ever saved.
TEST_F(RecentFilesBackupTest, BackupBringsAPictureItNamesByItsNameAloneBesideTheMap) {
  TestDialogs dialogs;
  ASSERT_TRUE(QDir().mkpath(temp.file(QStringLiteral("maps"))));
  ASSERT_NO_FATAL_FAILURE(OpenMapWithPicture(QStringLiteral("maps/Forest.qm3"), QStringLiteral("\u5730\u56F3/Castle.png")));
  ASSERT_EQ(AutoSaveMapBackup(), 1);
  EXPECT_EQ(MapChanged, 0);

  ResetMapFileGlobals();
  TheFakeTerrainSet().levels = 2;
  ASSERT_EQ(ReadMapFile(temp.file(QStringLiteral("maps/Forest.bak")), QString(), 'S'), 1);
  const layer_struct& read = MapLayers[6];
  ASSERT_EQ(read.Images.size(), 1u);
  ASSERT_FALSE(read.Images[0].Pictures.empty());
  ASSERT_TRUE(read.Images[0].Pictures[0]);
  EXPECT_EQ(read.Images[0].Pictures[0]->size(), QSize(4, 3));
  EXPECT_EQ(read.Images[0].Pictures[0]->pixelColor(0, 0), QColor(10, 200, 30));
}

// A picture whose own name the map file cannot keep: no backup is written, and the box says
// which name stopped it.
TEST_F(RecentFilesBackupTest, BackupOfAPictureNameTheFileCannotKeepIsRefusedWithTheName) {
  TestDialogs dialogs;
  ASSERT_NO_FATAL_FAILURE(OpenMapWithPicture(QStringLiteral("Forest.qm3"), QStringLiteral("pics/\u57CE.png")));
  dialogs.answerStandard(StandardButton::Ok);
  EXPECT_EQ(AutoSaveMapBackup(), -1);
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("Could not save map file: ") + MapBackupPath() +
                                         QStringLiteral("\n") + RefusedTextNote(QStringLiteral("\u57CE.png")));
  EXPECT_FALSE(QFile::exists(MapBackupPath()));
  EXPECT_TRUE(LeftoverTemporaries(temp.path()).isEmpty());
}

// The backup, or the user's own save, of a map whose picture it brings beside the map, refused
// because the device is full: no copy is left beside the map, the open map names its picture
// where it lies, the older backup stays, and the box says what the system said.
TEST_F(RecentFilesBackupTest, AMapWriteThatDoesNotFitLeavesNoPictureBroughtBesideTheMap) {
  QImage green(4, 3, QImage::Format_RGB32);
  green.fill(qRgb(10, 200, 30));
  const long pictureBytes = long(BmpFileBytes(green).size());
  const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
  const struct {
    const char* what;
    const char* folder;
    bool backup;  // else the user's own save
    long room;
  } cases[] = {
      {"a backup with room for the picture only", "a", true, pictureBytes},
      {"a backup with room for neither", "b", true, 16},
      {"the user's save with room for the picture only", "c", false, pictureBytes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestDialogs dialogs;
    ResetMapFileGlobals();
    const QString folder = QString::fromLatin1(c.folder);
    ASSERT_TRUE(QDir().mkpath(temp.file(folder)));
    ASSERT_NO_FATAL_FAILURE(OpenMapWithPicture(folder + QStringLiteral("/Forest.qm3"), QStringLiteral("\u5730\u56F3/Other.png")));
    const QString picture = MapLayers[6].Images[0].FileName;
    const QString brought = temp.file(folder + QStringLiteral("/Other.bmp"));
    const QByteArray olderBackup("an older backup");
    WriteAllBytes(MapBackupPath(), olderBackup);
    QString note;
    {
      FileSizeLimit full(c.room);
      if (c.backup) {
        EXPECT_EQ(WriteMapFileBackup(MapBackupPath(), note), 0);
      } else {
        dialogs.answerStandard(StandardButton::Ok);
        EXPECT_EQ(WriteMapFile(MapPath), 0);
        ASSERT_EQ(dialogs.asked().size(), 1u);
        const QString box = QStringLiteral("Could not save map file: ") + MapPath;
        ASSERT_TRUE(dialogs.asked()[0].text.startsWith(box));
        note = dialogs.asked()[0].text.mid(box.size());
      }
    }
    const QString reason = c.room < pictureBytes ? QStringLiteral("its picture ") + picture +
                                                       QStringLiteral(" could not be saved beside the map: ") + tooLarge
                                                 : tooLarge;
    EXPECT_EQ(note, QStringLiteral("\nThe file could not be written: ") + reason + QLatin1Char('.'));
    EXPECT_FALSE(QFile::exists(brought));
    EXPECT_EQ(MapLayers[6].Images[0].FileName, picture);
    EXPECT_EQ(ReadAllBytes(MapBackupPath()), olderBackup);
    EXPECT_EQ(QFile::exists(MapPath), false) << "no map file where none was";
    EXPECT_TRUE(LeftoverTemporaries(temp.file(folder)).isEmpty());

    // With room again the picture is brought, and the map written naming it there.
    ASSERT_EQ(c.backup ? WriteMapFileBackup(MapBackupPath(), note) : WriteMapFile(MapPath), 1);
    EXPECT_EQ(QImage(brought).size(), QSize(4, 3));
    EXPECT_EQ(MapLayers[6].Images[0].FileName, brought);
  }
}

}  // namespace
