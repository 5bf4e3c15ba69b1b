// What a bundle of the open map packs when its terrain set is included: every file named after
// the set, whatever characters the set's name holds, and no other file; for a set that is a
// link, its files where the set lies.
#include "MapBundleFiles.h"
#include "MapGlobals.h"
#include "MapModelFixture.h"
#include "Paths.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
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

// The terrain set is a link: the set's own files come from where the file the link leads to
// lies, packed under the set's name as the map has it; a file named after the link beside it
// comes along unless the set has its own file of that name.
TEST_F(MapBundleFilesTest, ASetThatIsALinkIsCollectedWhereItLies) {
  const struct {
    const char* what;
    const char* link;  // beside the map
    bool relative;
  } cases[] = {{"absolute link of the set's name", "Woods.tst", false},
               {"relative link of another name", "Terrain.tst", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    ASSERT_TRUE(QDir().mkpath(dir.file("shared")));
    MapPath = dir.file("map.qm3");
    WriteAllBytes(MapPath, "map");
    const char* const own[] = {"Woods.tst", "Woods-T1.bmp", "Woods.alt", "Woods.ldf", "Woods.qcx"};
    for (const char* name : own) WriteAllBytes(dir.file(QStringLiteral("shared/") + name), name);
    const QString link = dir.file(QString::fromUtf8(c.link));
    ASSERT_TRUE(QFile::link(c.relative ? QStringLiteral("shared/Woods.tst") : dir.file("shared/Woods.tst"), link));
    const QString named = ChangeFileExt(QString::fromUtf8(c.link), QString());
    WriteAllBytes(dir.file(named + ".ust"), "unit set beside the link");
    WriteAllBytes(dir.file(named + ".ALT"), "stale twins beside the link");
    MapSymbolSetFile = link;

    const MapBundleFiles bundle = CollectMapBundleFiles(true);
    EXPECT_TRUE(bundle.error.isEmpty()) << bundle.error.toStdString();
    ASSERT_EQ(bundle.names.size(), bundle.files.size());
    QStringList packed;
    for (size_t i = 0; i < bundle.files.size(); ++i)
      packed << bundle.names[i] + " <- " + QString::fromUtf8(ReadAllBytes(bundle.files[i]));
    QStringList expected{"map.qm3 <- map"};
    for (const char* name : own) expected << named + QString::fromUtf8(name).mid(5) + " <- " + name;
    expected << named + ".ust <- unit set beside the link";
    std::sort(expected.begin() + 1, expected.end());
    std::sort(packed.begin() + std::min<qsizetype>(1, packed.size()), packed.end());
    EXPECT_EQ(packed, expected);
  }
}
