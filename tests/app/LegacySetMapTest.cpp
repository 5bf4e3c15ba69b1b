// A map whose terrain set is a previous-version collection (".set") opens in the main window:
// the collection is converted beside itself and its grid-sides flag takes effect.
#include "LegacyFileBytes.h"
#include "MainFormExtensions.h"
#include "MainWindowTestSupport.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "ProgramExtensions.h"
#include "SymbolSetModel.h"
#include "TestSupport.h"
#include "ZoomGeometry.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

namespace {
class LegacySetMapTest : public ProgramWindowTest {
 protected:
  void TearDown() override {
    ForgetMainWindowMap();
    GridSidesFlag = 0;
  }
  // A program folder below `root` whose sample map names "Default Terrain.set", which replaces
  // the shipped terrain set.
  QString MapNamingOldSet(const QString& root, int gridSides) {
    QDir().mkpath(root);
    CopySampleMapData(root);
    const QString sets = root + QStringLiteral("Symbol Sets/");
    for (const QString& f : QDir(sets).entryList({QStringLiteral("Default Terrain*")}, QDir::Files))
      EXPECT_TRUE(QFile::remove(sets + f));
    LegacyBytes set = LegacySetFixture(254, 301);
    set.data[3] = char(gridSides);
    EXPECT_TRUE(WriteLegacySetFiles(sets + QStringLiteral("Default Terrain"), set));
    const QString map = root + QStringLiteral("Maps/Sample Map.qm3");
    QByteArray bytes = ReadAllBytes(map);
    const int at = bytes.indexOf("Default Terrain.tst");
    EXPECT_GT(at, 0);
    bytes.replace(at, 19, "Default Terrain.set");
    WriteAllBytes(map, bytes);
    return map;
  }
  TempFolder folder;
  TestDialogs dialogs;
};
}  // namespace

TEST_F(LegacySetMapTest, AMapNamingAnOldSetOpensWithTheConvertedSet) {
  struct Case {
    int gridSides;
    bool overlayColourOffered;
  };
  for (const Case& c : {Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(c.gridSides);
    const QString root = folder.file(QStringLiteral("case%1/").arg(c.gridSides));
    const QString map = MapNamingOldSet(root, c.gridSides);
    auto form = ShowMainWindow(root);
    ASSERT_EQ(form->OpenMap(map, false), 1);
    form->ReturnToMapMode();
    EXPECT_TRUE(MapData.Loaded);
    ASSERT_FALSE(TerrainSymbolSets.empty());
    EXPECT_EQ(TerrainSymbolSets[0].Symbols.size(), 2u);
    EXPECT_EQ(QFileInfo(MapSymbolSetFile).fileName(), QStringLiteral("Default Terrain.tst"));
    const QString sets = root + QStringLiteral("Symbol Sets/");
    EXPECT_TRUE(QFileInfo::exists(sets + QStringLiteral("Default Terrain.tst")));
    EXPECT_TRUE(QFileInfo::exists(sets + QStringLiteral("Default Terrain.ust")));
    // The collection itself is kept aside; its sheets stay in use beside the new sets.
    EXPECT_FALSE(QFileInfo::exists(sets + QStringLiteral("Default Terrain.set")));
    EXPECT_TRUE(QFileInfo::exists(sets + QStringLiteral("QOR3 Auto Preserve/Default Terrain.set")));
    EXPECT_TRUE(QFileInfo::exists(sets + QStringLiteral("Default Terrain-t1.BMP")));
    EXPECT_EQ(GridSidesFlag, c.gridSides);
    QAction* overlay = form->findChild<QAction*>(QStringLiteral("MM_SetOverlaySym"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->isEnabled(), c.overlayColourOffered);
    form.reset();
    TearDown();
  }
}
