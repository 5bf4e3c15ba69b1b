// Map undo by whole-map snapshot files in the undo folder.
#include "Edition.h"
#include "Folders.h"
#include "MapFile.h"
#include "MapFileTestMap.h"
#include "MapLayers.h"
#include "MapUndo.h"

#include <QDir>
#include <QImage>

namespace {

// Runs the map undo from recording to restoring and compares whole maps byte for byte. An edit
// first stores its caption with PrepareGameUndo, then RecordOrRestoreMapUndo(1) writes the map to
// a numbered file and adds an entry to MapData.UndoList, and only then does the map change.
// RecordOrRestoreMapUndo(2) goes the other way: it takes the last entry, reads its file back and
// drops both. The installed link reports back through hints and restores. Map, undo list and
// Edition are globals, so TearDown puts the edition back and unhooks the link.
class UndoSnapshotTest : public MapFileModelTest {
 protected:
  void SetUp() override {
    MapFileModelTest::SetUp();
    QDir().mkpath(UndoFolder());
    map_undo_link_struct link;
    link.UpdateUndoButton = [this](const QString& caption) { hints.push_back(caption); };
    link.AfterRestore = [this] { ++restores; };
    InstallMapUndoLink(link);
    BuildEveryKindMap(4, 3, 2);
  }
  void TearDown() override {
    // The callbacks hold this fixture's address, so an empty link replaces them before the fixture
    // goes away.
    InstallMapUndoLink({});
    Edition = ConfiguredEdition();
    MapFileModelTest::TearDown();
  }
  // One undoable edit: snapshot, then change a hex.
  void Edit(const QString& caption, int symbol) {
    PrepareGameUndo(-1, caption);
    RecordOrRestoreMapUndo(1);
    // The snapshot is already taken here, so it holds the hex as it was before this symbol.
    MapLayers[0].Symbols[0] = {symbol};
  }
  QByteArray CurrentMapBytes() {
    EXPECT_EQ(WriteMapFileCopy(temp.file(QStringLiteral("now.qm3"))), 1);
    return ReadAllBytes(temp.file(QStringLiteral("now.qm3")));
  }

  // Captions in the order the button received them; the last is what it shows now, and an empty
  // one means nothing is left to undo.
  DynamicArray<QString> hints;
  int restores = 0;
};

TEST_F(UndoSnapshotTest, PrepareSetsCaptionAndCodeAndEmptiesTheLists) {
  PendingUndo.FirstList = {1};
  PendingUndo.SecondList = {2};
  PendingUndo.LayerList = {3};
  PrepareGameUndo(-1, QStringLiteral("Map Fill"));
  EXPECT_EQ(PendingUndo.Caption, QStringLiteral("Map Fill"));
  EXPECT_EQ(PendingUndo.Code, -1);
  EXPECT_TRUE(PendingUndo.FirstList.empty());
  EXPECT_TRUE(PendingUndo.SecondList.empty());
  EXPECT_TRUE(PendingUndo.LayerList.empty());
}

TEST_F(UndoSnapshotTest, UndoRestoresTheMapByteForByteAndReusesTheFreedNumber) {
  TestDialogs dialogs;
  const QByteArray original = CurrentMapBytes();
  Edit(QStringLiteral("Terrain Change"), 40);
  const QByteArray afterFirst = CurrentMapBytes();
  Edit(QStringLiteral("Map lines change"), 41);
  Edit(QStringLiteral("Map Fill"), 42);
  for (int n : {0, 1, 2}) EXPECT_TRUE(QFile::exists(MapUndoFile(n))) << n;
  EXPECT_EQ(MapData.UndoList.size(), 3u);
  EXPECT_EQ(MapData.UndoList[2].Code, 0) << "the code is the game undo's";
  EXPECT_EQ(hints.back(), QStringLiteral("Map Fill"));

  // Takes back the third edit: snapshot 2 was written before symbol 42 was set, so the hex returns
  // to 41.
  RecordOrRestoreMapUndo(2);
  EXPECT_FALSE(QFile::exists(MapUndoFile(2)));
  EXPECT_EQ(MapData.UndoList.size(), 2u);
  EXPECT_EQ(hints.back(), QStringLiteral("Map lines change"));
  EXPECT_EQ(MapLayers[0].Symbols[0], (map_ter_sym_struct{41}));
  EXPECT_TRUE(MapData.Loaded);
  EXPECT_EQ(restores, 1);

  Edit(QStringLiteral("Location Clear"), 43);
  EXPECT_TRUE(QFile::exists(MapUndoFile(2))) << "the next edit writes number 2 again";
  // Snapshot 2 now holds symbol 41 and snapshot 1 holds 40, so two undos pass from 43 to 41 to 40,
  // the state of afterFirst.
  RecordOrRestoreMapUndo(2);
  RecordOrRestoreMapUndo(2);
  EXPECT_EQ(CurrentMapBytes(), afterFirst);
  RecordOrRestoreMapUndo(2);
  EXPECT_EQ(CurrentMapBytes(), original);
  EXPECT_TRUE(hints.back().isEmpty()) << "nothing left: the button goes blank";
  EXPECT_TRUE(MapData.UndoList.empty());
  RecordOrRestoreMapUndo(2);  // nothing to undo: nothing happens
  // One undo, then two, then one make four; the call on the empty list adds none.
  EXPECT_EQ(restores, 4);
}

TEST_F(UndoSnapshotTest, UndoKeepsTheViewAndShowsTheListedLayers) {
  TestDialogs dialogs;
  // The layer is hidden before the snapshot is written, so reading the file back alone would leave
  // it hidden; the entry's LayerList is what turns it on.
  MapLayers[1].On = 0;
  Edit(QStringLiteral("Map Operation"), 7);
  MapData.UndoList.back().LayerList = {1, 99};  // a slot past the table is skipped
  // Changed after the snapshot, so undo has to keep these later values while the map itself goes
  // back.
  ViewTopLeftHex = 3;
  ZoomPercent = 130;
  RecordOrRestoreMapUndo(2);
  EXPECT_EQ(MapLayers[1].On, 1);
  EXPECT_EQ(ViewTopLeftHex, 3);
  EXPECT_EQ(ZoomPercent, 130);
}

TEST_F(UndoSnapshotTest, MissingSnapshotLeavesTheMapAndDropsTheEntry) {
  TestDialogs dialogs;
  Edit(QStringLiteral("Terrain Change"), 9);
  QFile::remove(MapUndoFile(0));
  const QByteArray before = CurrentMapBytes();
  // With its file gone the entry cannot restore anything: the hex keeps symbol 9, and the entry
  // goes so that the next undo does not meet it again.
  RecordOrRestoreMapUndo(2);
  EXPECT_EQ(CurrentMapBytes(), before);
  EXPECT_TRUE(MapData.UndoList.empty());
}

TEST_F(UndoSnapshotTest, MissingSnapshotLeavesHiddenLayersHidden) {
  TestDialogs dialogs;
  MapLayers[1].On = 0;
  Edit(QStringLiteral("Map Operation"), 7);
  MapData.UndoList.back().LayerList = {1};
  QFile::remove(MapUndoFile(0));
  const QByteArray before = CurrentMapBytes();
  // Listed layers are shown only once a snapshot has been read, so a failed undo must not turn
  // layer 1 on.
  RecordOrRestoreMapUndo(2);
  EXPECT_EQ(MapLayers[1].On, 0);
  EXPECT_EQ(CurrentMapBytes(), before);
  EXPECT_TRUE(MapData.UndoList.empty());
}

TEST_F(UndoSnapshotTest, SnapshotThatCannotBeWrittenStaysOnTheList) {
  TestDialogs dialogs;
  QDir(UndoFolder()).removeRecursively();
  // The answer is set before the edit, since the failed write asks while the snapshot is being
  // recorded.
  dialogs.answerStandard(StandardButton::Ok);
  Edit(QStringLiteral("Terrain Change"), 9);
  EXPECT_EQ(MapData.UndoList.size(), 1u);
  RecordOrRestoreMapUndo(2);
  EXPECT_EQ(MapLayers[0].Symbols[0], (map_ter_sym_struct{9}));
  EXPECT_TRUE(MapData.UndoList.empty());
}

TEST_F(UndoSnapshotTest, StartEmptiesTheUndoFolderOutsideEditionThree) {
  TestDialogs dialogs;
  QDir().mkpath(UndoFolder() + QStringLiteral("old"));
  WriteAllBytes(UndoFolder() + QStringLiteral("op_0.dat"), "x");
  WriteAllBytes(UndoFolder() + QStringLiteral("gm_3.dat"), "x");
  WriteAllBytes(UndoFolder() + QStringLiteral("old/op_9.dat"), "x");
  WriteAllBytes(UndoFolder() + QStringLiteral("notes.txt"), "x");
  MapData.UndoList.resize(2);

  Edition = 3;
  ClearUndoFolderAtStart();
  EXPECT_EQ(MapData.UndoList.size(), 2u);
  EXPECT_TRUE(QFile::exists(UndoFolder() + QStringLiteral("op_0.dat")));

  Edition = 2;
  ClearUndoFolderAtStart();
  EXPECT_TRUE(MapData.UndoList.empty());
  EXPECT_FALSE(QFile::exists(UndoFolder() + QStringLiteral("op_0.dat")));
  EXPECT_FALSE(QFile::exists(UndoFolder() + QStringLiteral("gm_3.dat")));
  EXPECT_FALSE(QFile::exists(UndoFolder() + QStringLiteral("old/op_9.dat")));
  EXPECT_TRUE(QFile::exists(UndoFolder() + QStringLiteral("notes.txt")));

  QDir(UndoFolder()).removeRecursively();
  ClearUndoFolderAtStart();
  EXPECT_TRUE(QDir(UndoFolder()).exists()) << "a missing undo folder is created";
}

TEST_F(UndoSnapshotTest, UndoFolderThatCannotBeCreatedIsReported) {
  TestDialogs dialogs;
  QDir(UndoFolder()).removeRecursively();
  // A plain file with the folder's own name keeps the folder from being created.
  WriteAllBytes(temp.file(QStringLiteral("undo")), "a file in the way");
  dialogs.expectNote();
  Edition = 2;
  ClearUndoFolderAtStart();
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("Warning. Could not create Undo directory."));
}

TEST_F(UndoSnapshotTest, DiscardingDropsEveryEntryAndItsFile) {
  TestDialogs dialogs;
  Edit(QStringLiteral("Terrain Change"), 1);
  Edit(QStringLiteral("Terrain Change"), 2);
  DiscardMapUndo();
  EXPECT_TRUE(MapData.UndoList.empty());
  EXPECT_FALSE(QFile::exists(MapUndoFile(0)));
  EXPECT_FALSE(QFile::exists(MapUndoFile(1)));
  EXPECT_TRUE(hints.back().isEmpty());
}

}  // namespace

// A picture from a folder the map file cannot name is stored in a snapshot by its bare name;
// undo gives the picture back its whole name, and with it the picture, wherever it lies.
TEST_F(UndoSnapshotTest, UndoFindsAPictureFromAFolderTheFileCannotNameAgain) {
  TestDialogs dialogs;
  MapPath = temp.file(QStringLiteral("maps/Front.qm3"));
  const QString photos = temp.file(QStringLiteral("\u0424\u043E\u0442\u043E/"));
  ASSERT_TRUE(QDir().mkpath(photos));
  QImage picture(9, 5, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(photos + QStringLiteral("castle.jpg")));
  ASSERT_TRUE(picture.save(temp.file(QStringLiteral("plain.png"))));
  layer_struct& images = MapLayers[6];
  images.Images.resize(2);
  images.Images[0].FileName = photos + QStringLiteral("castle.jpg");
  images.Images[1].FileName = temp.file(QStringLiteral("plain.png"));
  LoadImageLayerFiles();
  // Snapshot 0 holds both pictures; the next one is written after the first picture is erased and
  // holds only plain.png. Two undos therefore have to bring castle.jpg back from snapshot 0.
  Edit(QStringLiteral("Add Image"), 40);
  images.Images.erase(images.Images.begin());
  Edit(QStringLiteral("Terrain Change"), 41);
  RecordOrRestoreMapUndo(2);
  RecordOrRestoreMapUndo(2);
  ASSERT_EQ(MapLayers[6].Images.size(), 2u);
  for (const map_image_struct& image : MapLayers[6].Images) {
    ASSERT_TRUE(image.Pictures[0]) << image.FileName.toStdString();
    // JPEG does not keep exact pixels, so the size shows that the picture was loaded.
    EXPECT_EQ(image.Pictures[0]->size(), QSize(9, 5));
  }
  EXPECT_EQ(MapLayers[6].Images[0].FileName, photos + QStringLiteral("castle.jpg"));
  EXPECT_EQ(MapLayers[6].Images[1].FileName, temp.file(QStringLiteral("plain.png")));
}
