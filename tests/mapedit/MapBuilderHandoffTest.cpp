// Edition 3, started by another program through "system/GM_Process.txt": the builder opens a
// moment after the main window as the working window, "Done" answers through
// "system/GM_Exit.txt", and closing the builder ends the program. Runs on the shipped
// geomorphic set and tiles laid out as the edition's installation expects them.
#include "MainWindowTestSupport.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "MapSetFile.h"
#include "ModalDialogs.h"
#include "ProgramExtensions.h"
#include "TGEOLoadTile.h"
#include "TRIDUdaBuilder.h"
#include "TestSupport.h"
#include "TileFolder.h"
#include "ui_TRIDUdaBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

namespace {
class MapBuilderHandoffTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString data = QStringLiteral(QOR3_DATA "/");
    if (!QFileInfo::exists(data + QStringLiteral("Tessaron/Tiles/Crossroads.qm3")))
      GTEST_SKIP() << "no geomorphic tiles shipped";
    shared = folder.path() + QStringLiteral("MARN Shared/");
    program = shared + QStringLiteral("Tessaron/");
    CopyShippedData(shared, {QStringLiteral("Tessaron/Symbol Set"), QStringLiteral("Tessaron/Tiles")});
    QDir().mkpath(program + QStringLiteral("System"));
    QDir().mkpath(program + QStringLiteral("system"));
    QFile::copy(data + QStringLiteral("system/xpal.bmp"), program + QStringLiteral("System/xpal.bmp"));
    TileFilePaths.clear();
    previousRunner = SetModalRunner([this](QDialog& dialog) {
      auto* picker = qobject_cast<TGEOLoadTile*>(&dialog);
      if (!picker || pickQueue.isEmpty()) {
        ADD_FAILURE() << "unexpected dialog";
        return int(QDialog::Rejected);
      }
      const QString wanted = pickQueue.takeFirst();
      int row = -1;
      for (int i = 0; i < TileFilePaths.size(); ++i)
        if (QFileInfo(TileFilePaths[i]).fileName() == wanted) row = i;
      if (row < 0) picker->Button3Click();
      else {
        picker->GeoGridClick(row);
        picker->Button2Click();
      }
      return picker->result();
    });
  }
  void TearDown() override {
    if (previousRunner) SetModalRunner(previousRunner);
    form.reset();
    qunsetenv("QOR3_EDITION");
    GeoTiles.clear();
    TileFilePaths.clear();
    MapSetPath.clear();
    MapPath.clear();
    MapData.Loaded = false;
    MapChanged = 0;
    MapKind = 1;
  }
  void start(const QByteArray& handoff) {
    WriteAllBytes(program + QStringLiteral("system/GM_Process.txt"), handoff);
    RegisterProgramExtensions();
    form = ShowMainWindow(program, 3);
  }
  // The builder opens on the start timer's tick.
  TRIDUdaBuilder* tickStartTimer() {
    EXPECT_TRUE(form->ShowMapBuilderTimer.isActive());
    EXPECT_EQ(form->ShowMapBuilderTimer.interval(), 1000);
    form->ShowMapBuilderTimer.setInterval(0);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(form->ShowMapBuilderTimer.isActive());
    return RIDUdaBuilder;
  }
  QByteArray exitFile() const { return ReadAllBytes(program + QStringLiteral("system/GM_Exit.txt")); }

  TempFolder folder;
  TestDialogs dialogs;
  QString shared, program;
  QStringList pickQueue;
  std::unique_ptr<TMainForm> form;
  std::function<int(QDialog&)> previousRunner;
};
}  // namespace

TEST_F(MapBuilderHandoffTest, CreateSavesTheSetSilentlyAndNamesTheBuiltMap) {
  start(QByteArray("Fort\0second\0CREATE\0", 19));
  ASSERT_EQ(HandoffCommand, 2);
  dialogs.answerButton(2);  // "How would you like to begin?" Create Map
  pickQueue << QStringLiteral("Crossroads.qm3");
  TRIDUdaBuilder* builder = tickStartTimer();
  ASSERT_NE(builder, nullptr);
  EXPECT_TRUE(builder->isVisible());
  ASSERT_EQ(GeoTiles.size(), 1u);
  pickQueue << QStringLiteral("River Bend.qm3");
  builder->AddTileClick();
  ASSERT_EQ(GeoTiles.size(), 2u);
  const int columns = MapData.Columns;

  builder->form()->OK->click();  // no question: the set is saved under its fixed name
  const QString set = shared + QStringLiteral("Maps/sysRidUda.qg3");
  const QString builtMap = shared + QStringLiteral("Maps/sysRidUda.QM3");
  EXPECT_TRUE(QFileInfo::exists(set));
  ASSERT_TRUE(QFileInfo::exists(builtMap));
  EXPECT_EQ(exitFile(), builtMap.toLatin1() + Hex("00 0D 0D 0A"));
  // Closing the builder ends the program, and the hand-off file goes with it.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_FALSE(builder->isVisible());
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("system/GM_Process.txt")));
  // The map written beside the set is the built one.
  ASSERT_EQ(ReadMapSetFile(set), 1);
  EXPECT_EQ(GeoTiles.size(), 2u);
  EXPECT_EQ(GeoTiles[1].FirstColumn + GeoTiles[1].Columns, columns);
}

TEST_F(MapBuilderHandoffTest, EditWithoutASavedSetAnswersXCreate) {
  start(QByteArray("Fort\0second\0EDIT\0", 17));
  dialogs.answerButton(2);
  pickQueue << QStringLiteral("Lake Shore.qm3");
  TRIDUdaBuilder* builder = tickStartTimer();
  ASSERT_NE(builder, nullptr);
  ASSERT_EQ(GeoTiles.size(), 1u);
  ASSERT_TRUE(builder->SetChanged);
  dialogs.answerButton(2);  // "Save changes to geomorpic map set?" No
  builder->form()->OK->click();
  EXPECT_EQ(exitFile(), QByteArray("XCREATE") + Hex("00 0D 0D 0A"));
  EXPECT_FALSE(QFileInfo::exists(shared + QStringLiteral("Maps/sysRidUda.qg3")));
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_FALSE(form->isVisible());
}

TEST_F(MapBuilderHandoffTest, ABatchBuildKeepsTheWindowAlmostTransparentAndShowsNoBuilder) {
  start(QByteArray("Fort\0second\0BUILD\0", 18));
  ASSERT_EQ(HandoffCommand, 3);
  EXPECT_NEAR(form->windowOpacity(), 10.0 / 255.0, 0.01);
  EXPECT_FALSE(form->ShowMapBuilderTimer.isActive());
  EXPECT_TRUE(RIDUdaBuilder == nullptr || !RIDUdaBuilder->isVisible());
}
