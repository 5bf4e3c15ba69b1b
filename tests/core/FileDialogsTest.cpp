/*
 * Checks the open and save dialog requests that belong to each numbered kind of file: title,
 * starting folder, default extension and filter. The folders come from global variables, so the
 * fixture sets them to known paths before each test and puts the old values back afterwards. Some
 * tests build a request directly, while others go through the Show functions, where TestDialogs
 * supplies the user's answer and records the request for inspection. No real dialog or folder is
 * needed, since the paths are compared as text.
 */
#include "Edition.h"
#include "FileDialogs.h"
#include "Folders.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {
class FileDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The values are assigned by position, so their order has to match the members of Saved:
    // edition, maps, sets, root, games.
    saved_ = {Edition, MapsFolder, SymbolSetsFolder, DataRootFolder, GamesFolder};
    MapsFolder = QStringLiteral("/d/Maps/");
    SymbolSetsFolder = QStringLiteral("/d/Symbol Sets/");
    DataRootFolder = QStringLiteral("/d/");
    GamesFolder = QStringLiteral("/p/Games/");
  }
  // The edition is restored too, although SetUp leaves it alone, because tests in this fixture
  // change it.
  void TearDown() override {
    Edition = saved_.edition;
    MapsFolder = saved_.maps;
    SymbolSetsFolder = saved_.sets;
    DataRootFolder = saved_.root;
    GamesFolder = saved_.games;
  }
  struct Saved {
    int edition;
    QString maps, sets, root, games;
  } saved_;
};
}  // namespace

TEST_F(FileDialogsTest, OpenKindsSetTitleFolderExtensionAndFilter) {
  // The edition has to be fixed here because the filter of kind 1 depends on it: edition 1 also
  // offers *.map files, edition 2 does not.
  Edition = 1;
  const struct {
    int kind;
    const char* title;
    const char* folder;
    const char* extension;
    const char* filter;
  } kinds[] = {
      {1, "Open Map", "/d/Maps/", ".qm3", "QOR 3 Map Files (*.qm3)|*.qm3|QOR Map Files (*.map)|*.map|All Files|*.*"},
      {2, "Open Tile", "/d/Tessaron/Tiles/", ".qm3", "QOR 3 Map Files (*.qm3)|*.qm3|All Files|*.*"},
      {3, "Open Symbol Set", "/d/Symbol Sets/", ".set", "QOR 2 Symbol Set Files (*.set)|*.set|All Files|*.*"},
      {4, "Open Image", "/d/", ".bmp", "BMP Files (*.bmp)|*.bmp|All Files|*.*"},
      {5, "Open RidUda Source File", "/d/Maps/", ".qg3", "RidUda Source Files (*.qg3)|*.qg3|All Files|*.*"},
      {6, "Open Terrain Symbol Set", "/d/Symbol Sets/", ".TSet", "QOR 3 Terrain Symbol Sets (*.tst)|*.tst|All Files|*.*"},
      {7, "Open Unit Symbol Set", "/d/Symbol Sets/", ".ust", "QOR 3 Unit Symbol Sets (*.ust)|*.ust|All Files|*.*"},
      {8, "Open QOR3 Game", "/p/Games/", ".gme", "QOR 3 Games (*.gme)|*.gme|QOR 2 Games|*.ops|All Files|*.*"},
      {9, "Open Unit Symbol Set", "/d/Symbol Sets/", ".ust", "QOR 3 Unit Symbol Sets (*.ust)|*.ust|QOR2 Symbol Sets (*.set)|*.set"},
      {10, "Open Image", "/d/Symbol Sets/", ".bmp", "Images (*.bmp)|*.bmp|PNG File (*.png)|*.png|JPG File (*.jpg)|*.jpg"},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    // A new TestDialogs for each row keeps the record to one request, so index 0 belongs to the
    // row being tested.
    TestDialogs dialogs;
    // The answer is queued before the call, and ShowOpenDialog must hand it back unchanged.
    dialogs.answerOpen(QStringLiteral("/chosen"));
    EXPECT_EQ(ShowOpenDialog(k.kind), QStringLiteral("/chosen"));
    ASSERT_EQ(dialogs.asked().size(), 1u);
    const FileDialogRequest& r = dialogs.asked()[0].file;
    EXPECT_EQ(r.title, QString::fromLatin1(k.title));
    EXPECT_EQ(r.folder, QString::fromLatin1(k.folder));
    EXPECT_EQ(r.defaultExtension, QString::fromLatin1(k.extension));
    EXPECT_EQ(r.filter, QString::fromLatin1(k.filter));
    // Opening proposes no file name, unlike saving, where the caller passes one.
    EXPECT_TRUE(r.fileName.isEmpty());
  }
}

// Edition 2 drops the *.map entry when opening but keeps it when saving. A change to one filter
// must therefore not be carried over to the other.
TEST_F(FileDialogsTest, MapsOfThePreviousVersionAreNotOfferedInEditionTwo) {
  Edition = 2;
  EXPECT_EQ(OpenDialogRequest(1).filter, QStringLiteral("QOR 3 Map Files (*.qm3)|*.qm3|All Files|*.*"));
  EXPECT_EQ(SaveDialogRequest(1).filter,
            QStringLiteral("QOR 3 Map Files (*.qm3)|*.qm3|QOR Map Files (*.map)|*.map|All Files|*.*"));
  // Kind 11 is beyond the last open kind in the table above and gives a request without a title.
  EXPECT_TRUE(OpenDialogRequest(11).title.isEmpty());
}

TEST_F(FileDialogsTest, SaveKinds) {
  const struct {
    int kind;
    const char* title;
    const char* extension;
    const char* filter;
  } kinds[] = {
      {2, "Save Tile", ".qm3", "QOR 3 Map Files (*.qm3)|*.qm3|All Files|*.*"},
      {3, "Save Symbol Set", ".set", "QOR 3 Symbol Set Files (*.set)|*.set|All Files|*.*"},
      {4, "Export Image", ".bmp", "BMP Files (*.bmp)|*.bmp|All Files|*.*"},
      {5, "Save RidUda Source File", ".qg3", "RidUda Map Source Files (*.qg3)|*.qg3|All Files|*.*"},
      {6, "Save Terrain Symbol Set", ".tst", "QOR 3 Terrain Symbol Set Files (*.tst)|*.tst|All Files|*.*"},
      {7, "Save Unit Symbol Set", ".ust", "QOR 3 Symbol Set Files (*.ust)|*.ust|All Files|*.*"},
      {8, "Save QOR 3 Game", ".gme", "QOR 3 Game Files (*.gme)|*.gme|All Files|*.*"},
  };
  // The request is built without showing a dialog, so no answer has to be queued.
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    const FileDialogRequest r = SaveDialogRequest(k.kind);
    EXPECT_EQ(r.title, QString::fromLatin1(k.title));
    EXPECT_EQ(r.defaultExtension, QString::fromLatin1(k.extension));
    EXPECT_EQ(r.filter, QString::fromLatin1(k.filter));
  }
  // Tiles have no folder variable of their own here; the path is the data root "/d/" followed by
  // "Tessaron/Tiles/".
  EXPECT_EQ(SaveDialogRequest(2).folder, QStringLiteral("/d/Tessaron/Tiles/"));
}

TEST_F(FileDialogsTest, SaveFolderAndProposedNameAndCancel) {
  TestDialogs dialogs;
  // Answers are used in the order they are queued: the first save gets a path, the second is
  // cancelled, which std::nullopt stands for. The caller sees a cancel as an empty string.
  dialogs.answerSave(QStringLiteral("/x/a.qm3")).answerSave(std::nullopt);
  EXPECT_EQ(ShowSaveDialog(1, QStringLiteral("a.qm3"), QString()), QStringLiteral("/x/a.qm3"));
  EXPECT_EQ(ShowSaveDialog(8, QStringLiteral("g.gme"), QStringLiteral("/elsewhere/")), QString());
  ASSERT_EQ(dialogs.asked().size(), 2u);
  // An empty folder argument falls back to the usual folder of the kind, here the maps folder,
  // while a given folder takes its place, as the second request shows.
  EXPECT_EQ(dialogs.asked()[0].file.folder, QStringLiteral("/d/Maps/"));
  EXPECT_EQ(dialogs.asked()[0].file.fileName, QStringLiteral("a.qm3"));
  EXPECT_EQ(dialogs.asked()[1].file.folder, QStringLiteral("/elsewhere/"));
  EXPECT_EQ(dialogs.asked()[1].file.fileName, QStringLiteral("g.gme"));
}
