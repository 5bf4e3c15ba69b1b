// What a bundle of the open map packs when its terrain set is included: every file named after
// the set, whatever characters the set's name holds, and no other file.
#include "MapBundleFiles.h"
#include "MapGlobals.h"
#include "MapModelFixture.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <algorithm>

namespace {
class MapBundleFilesTest : public MapModelTest {
 protected:
  void TearDown() override {
    MapSymbolSetFile.clear();
    MapModelTest::TearDown();
  }
};
}  // namespace

// Each set's name holds a character a file pattern would read as a wildcard; beside its own
// files lie files that pattern would take as well (or instead).
TEST_F(MapBundleFilesTest, TheSetsNameIsTakenLiterally) {
  const struct {
    const char* set;
    std::vector<const char*> own;     // besides the set file, in name order
    std::vector<const char*> others;  // matched by the name read as a pattern
  } cases[] = {
      {"Set[1]", {"SET[1]_ZM1.BMP", "Set[1].ldf"}, {"Set1.tst", "Set1_ZM0.bmp"}},
      {"[Set", {"[Set_ZM0.bmp"}, {"Set.tst"}},
      {"Set]", {"Set]_ZM0.bmp"}, {"Set.tst"}},
      {"Set[!x]", {}, {"Sety.tst", "Set!.tst"}},
      {"Set*", {"Set*_ZM0.bmp"}, {"Setup.tst", "Set.tst"}},
      {"Set?", {}, {"Setx.tst", "Set.tst"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    TempFolder dir;
    MapPath = dir.file("map.qm3");
    WriteAllBytes(MapPath, "map");
    MapSymbolSetFile = dir.file(QString::fromUtf8(c.set) + ".tst");
    WriteAllBytes(MapSymbolSetFile, "set");
    for (const char* name : c.own) WriteAllBytes(dir.file(QString::fromUtf8(name)), "own");
    for (const char* name : c.others) WriteAllBytes(dir.file(QString::fromUtf8(name)), "other");

    const MapBundleFiles bundle = CollectMapBundleFiles(true);
    EXPECT_TRUE(bundle.error.isEmpty()) << bundle.error.toStdString();
    QStringList packed;
    for (const QString& path : bundle.files) packed << QFileInfo(path).fileName();
    QStringList expected{"map.qm3"};
    for (const char* name : c.own) expected << QString::fromUtf8(name);
    expected << QString::fromUtf8(c.set) + ".tst";
    std::sort(expected.begin() + 1, expected.end());
    std::sort(packed.begin() + std::min<qsizetype>(1, packed.size()), packed.end());
    EXPECT_EQ(packed, expected);
  }
}
