// What the main window sets up at start: every layer's start values, the symbol-set clearer of
// the data reset, and a sound player that stays silent instead of failing.
#include "FileSearch.h"
#include "FindFileForm.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "MapUtilities.h"
#include "MapViewState.h"
#include "ResetData.h"
#include "SoundPlayback.h"
#include "SymbolSetModel.h"
#include "TestSupport.h"
#include "ZoomGeometry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {
class ProgramStartTest : public ::testing::Test {
 protected:
  std::unique_ptr<TMainForm> make() {
    qputenv("QOR3_EDITION", "1");
    MainFormOptions options;
    options.programFolder = folder.path();
    return std::make_unique<TMainForm>(options);
  }
  void TearDown() override {
    qunsetenv("QOR3_EDITION");
    MapData = map_data_struct();
    MapPath.clear();
    MapChanged = 0;
    TerrainSymbolSets.clear();
  }
  TempFolder folder;
  TestDialogs dialogs;
};

// Sets every global the start-up defaults cover to a value they never take at start.
void DirtyStartValues() {
  MapChanged = 1;
  MapData.Loaded = true;
  MapData.UndoList.resize(2);
  MapLayers.resize(3);
  StagedHexLine.resize(4);
  StagedHexSide.clear();
  NoGridOverlay = 1;
  MapSymbolSetFile = QStringLiteral("old.set");
  UnitSymbolSetFile = QStringLiteral("old.uni");
  CurrentUnitSet = 3;
  MapBuilderShown = true;
  MapMenuProfile = 2;
  HandoffCommand = 3;
  CurrentElevation = 7;
  ElevationDisplay = 1;
  DesignMode = 4;
  StoreViewInMap = 0;
  ShowMapText = false;
  CurrentMapSymbol = 12;
  CurrentLineType = 5;
  LineClickStage = 2;
  KeepLayerOrder = true;
  ObjectPickMap = QImage(4, 4, QImage::Format_RGB32);
}

void ExpectStartValues() {
  EXPECT_EQ(MapChanged, 0);
  EXPECT_FALSE(MapData.Loaded);
  EXPECT_TRUE(MapData.UndoList.empty());
  EXPECT_TRUE(MapLayers.empty());
  EXPECT_EQ(StagedHexLine.size(), 1u);
  EXPECT_EQ(StagedHexSide.size(), 1u);
  EXPECT_EQ(NoGridOverlay, 0);
  EXPECT_TRUE(MapSymbolSetFile.isEmpty());
  EXPECT_TRUE(UnitSymbolSetFile.isEmpty());
  EXPECT_EQ(CurrentUnitSet, 0);
  EXPECT_FALSE(MapBuilderShown);
  EXPECT_EQ(MapMenuProfile, 1);
  EXPECT_EQ(HandoffCommand, 0);
  EXPECT_EQ(CurrentElevation, 0);
  EXPECT_EQ(ElevationDisplay, 0);
  EXPECT_EQ(DesignMode, 0);
  EXPECT_EQ(StoreViewInMap, 1);
  EXPECT_TRUE(ShowMapText);
  EXPECT_EQ(CurrentMapSymbol, 0);
  EXPECT_EQ(CurrentLineType, 0);
  EXPECT_EQ(LineClickStage, 0);
  EXPECT_FALSE(KeepLayerOrder);
  EXPECT_TRUE(ObjectPickMap.isNull());
}
}  // namespace

TEST_F(ProgramStartTest, CreatingTheWindowPutsEveryLayersGlobalsBackToTheirStartValues) {
  DirtyStartValues();
  auto form = make();
  ASSERT_FALSE(StartupFailed);
  ExpectStartValues();
}

TEST_F(ProgramStartTest, ASecondWindowStartsFromTheSameValues) {
  auto first = make();
  first.reset();
  DirtyStartValues();
  auto second = make();
  ExpectStartValues();
}

TEST_F(ProgramStartTest, ResettingTheDataFreesTheSymbolSets) {
  auto form = make();
  TerrainSymbolSets.resize(1);
  UnitSymbolSets.resize(2);
  ResetAllData();
  EXPECT_TRUE(TerrainSymbolSets.empty());
  EXPECT_TRUE(UnitSymbolSets.empty());
}

TEST_F(ProgramStartTest, SoundsThatCannotPlayStaySilent) {
  auto form = make();
  const QString missing = folder.path() + QStringLiteral("nothing.wav");
  for (int mode : {1, 2, 3}) {
    SCOPED_TRACE(mode);
    EXPECT_FALSE(PlaySoundFile(missing, mode));
    EXPECT_FALSE(PlaySoundWithQt(missing, mode));
  }
  // A file that is no sound at all: whatever the device, no box (TestDialogs would fail),
  // no hang in the synchronous mode.
  for (const char* name : {"broken.wav", "broken.mp3"}) {
    const QString path = folder.path() + QString::fromLatin1(name);
    WriteAllBytes(path, Hex("52 49 46 46 00 01"));
    for (int mode : {1, 2, 3}) PlaySoundFile(path, mode);
    EXPECT_FALSE(PlaySoundWithQt(path, 4));
  }
}

// The player is a module of its own, loaded with the first sound there is to play: a sound it
// cannot play reaches it and stays silent, without a hang in the synchronous mode.
TEST_F(ProgramStartTest, TheSoundModuleIsLoadedForTheFirstSoundAndStaysSilentOnABrokenOne) {
  auto form = make();
  const auto moduleLoaded = [] {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libqor3sound");
  };
  const QString path = folder.path() + QStringLiteral("broken.wav");
  WriteAllBytes(path, Hex("52 49 46 46 00 01"));
  EXPECT_FALSE(PlaySoundWithQt(path, 2));
  EXPECT_TRUE(moduleLoaded());
}

TEST_F(ProgramStartTest, AFileSearchShowsItsProgressWindow) {
  auto form = make();
  QDir(folder.path()).mkpath(QStringLiteral("deep/er"));
  WriteAllBytes(folder.path() + QStringLiteral("deep/er/wanted.qm3"), QByteArray("x"));
  // The search lets events run while it works; a timer then sees what is on screen.
  QString shownLabel;
  QTimer::singleShot(0, [&] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* progress = dynamic_cast<TFindFileForm*>(window); progress && progress->isVisible())
        shownLabel = progress->Label1->text();
  });
  DynamicArray<QString> found, searched;
  SearchFolderList(QStringLiteral("wanted.qm3"), QString(), folder.path(), false, false, true,
                   false, false, true, found, searched);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(shownLabel.contains(QStringLiteral("wanted.qm3"))) << shownLabel.toStdString();
}
