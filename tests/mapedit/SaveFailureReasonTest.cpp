// Every save whose device fills after its first bytes keeps the previous file, and its box says,
// after its own words, why the file could not be written.
#include "LayerConfig.h"
#include "MapEditFixture.h"
#include "MapGlobals.h"
#include "MapSetFile.h"
#include "FileSearch.h"
#include "Paths.h"
#include "Preferences.h"
#include "RecentFiles.h"
#include "RotationTwinFile.h"
#include "SetLineDefinitionFile.h"
#include "SymbolSetFile.h"
#include "SymbolSetModel.h"
#include "TQORCreateWad.h"

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

using Kind = ScriptedDialogs::Kind;

// Runs a table of saves against files that may not grow past a limit, and checks what each leaves
// behind. The test first opens the sample map, fills the unit sets and makes a real bundle,
// because the rows save from that shared state. Each row names its target, limit, box and save
// call. The loop then treats every row alike: make sure a previous file exists, queue the answers,
// save under the limit, compare the box's text and the bytes on disk.
class SaveFailureReasonTest : public MapEditFixture {
 protected:
  // The file at `path`, made with a few bytes of its own when the program has not written it yet.
  static QByteArray existing(const QString& path) {
    // The placeholder is 13 bytes, longer than the limits of 8 and 2 that the small files get, so
    // the size check in the loop holds for it too.
    if (!QFileInfo::exists(path)) WriteAllBytes(path, "previous file");
    return ReadAllBytes(path);
  }
};

TEST_F(SaveFailureReasonTest, EverySaveThatFillsTheDeviceKeepsTheFileAndSaysWhy) {
  auto form = make();
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  const QString terrainSet = LocalPath(MapSymbolSetFile);
  const qsizetype setSize = ReadAllBytes(terrainSet).size();
  const QString sheet = FindPathNoCase(SheetFileName(terrainSet, 1, 1));
  // The limit for the sheet's row is the set file's size plus 100. With a set of 500 bytes the
  // limit is 600, so the set file itself still fits and the sheet is what fails.
  ASSERT_LT(setSize + 100, ReadAllBytes(sheet).size());
  const QString cardSet = folder.file(QStringLiteral("Symbol Sets/Cards.ust"));
  UnitSymbolSets = {TerrainSymbolSets[0]};
  const QString mapSet = folder.file(QStringLiteral("Maps/Tiles.qg3"));
  const QString bundle = folder.file(QStringLiteral("Maps/Bundles/Sample Map.QMD"));
  {
    // The bundle is made for real before any limit applies, so the later row has to replace an
    // existing archive.
    TQORCreateWad dialog(form.get());
    dialogs.expectNote();  // "Map Archive ... created."
    ASSERT_EQ(dialog.CreateArchive(), 1);
  }

  // Writing past a file size limit fails with EFBIG. Taking the text from strerror keeps the
  // comparison right in whatever language the system reports its errors.
  const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));  // the device's own words
  const struct Case {
    const char* name;
    QString file;   // the previous file, to be kept byte for byte
    long limit;     // the bytes any file may take before the device is full
    Kind box;
    QString words;  // the box's own words, before the reason
    std::function<void()> save;
  } cases[] = {
      {"terrain set", terrainSet, 8, Kind::SystemBox,
       QStringLiteral("Error: Could not open the terrain set file for write."),
       [] { EXPECT_EQ(WriteSymbolSetFile(MapSymbolSetFile, 1, 0, true), 0); }},
      {"terrain set's sheet", sheet, long(setSize) + 100, Kind::SystemBox,
       QStringLiteral("Error: Could not write the symbol sheets of ") + MapSymbolSetFile,
       [] { EXPECT_EQ(WriteSymbolSetFile(MapSymbolSetFile, 1, 0, true), 0); }},
      {"card set", cardSet, 8, Kind::SystemBox,
       QStringLiteral("Error: Could not open the unit set file for write."),
       [&] { EXPECT_EQ(WriteSymbolSetFile(cardSet, 2, 0, false), 0); }},
      {"map set", mapSet, 8, Kind::Standard, QStringLiteral("Could not open selected file for write: ") + mapSet,
       [&] {
         // The tile list is global: it is set to exactly one tile for this save and emptied again,
         // so later rows do not see it.
         GeoTiles.clear();
         geo_maps_struct tile;
         tile.MapPath = "Forest.qm3";
         tile.Columns = 10;
         tile.Rows = 10;
         GeoTiles.push_back(tile);
         EXPECT_EQ(WriteMapSetFile(mapSet), -1);
         GeoTiles.clear();
       }},
      {"map bundle", bundle, 1024, Kind::Note, QStringLiteral("Could not create map archive ") + bundle,
       [&] {
         TQORCreateWad dialog(form.get());
         EXPECT_EQ(dialog.CreateArchive(), -1);
       }},
      {"layer configuration", DefaultLayerConfigFile(), 8, Kind::SystemBox,
       QStringLiteral("Could not save Layer Configuration file."), [] { EXPECT_EQ(SaveDefaultLayerConfig(), -1); }},
      {"preferences", PreferencesFilePath(), 8, Kind::SystemBox, QStringLiteral("Could not save Preferences file."),
       [] { EXPECT_FALSE(SavePreferences()); }},
      {"recent file list", RecentFileListPath(), 2, Kind::SystemBox, QStringLiteral("Could not save recent file list"),
       [] { EXPECT_EQ(SaveRecentFileList(), 0); }},
      {"rotation twins", ChangeFileExt(terrainSet, QStringLiteral(".alt")), 2, Kind::SystemBox,
       QStringLiteral("Could not save alt syms file."), [] { EXPECT_EQ(SaveAltSymbolList(), -1); }},
      {"line definitions", ChangeFileExt(terrainSet, QStringLiteral(".ldf")), 2, Kind::Standard,
       QStringLiteral("Could not save line definition file."), [] { EXPECT_EQ(ExportLineDefinitionsToSet(), -1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray before = existing(c.file);
    ASSERT_GT(before.size(), c.limit);
    // Answers are queued before the save starts. The bundle asks whether to replace the file and
    // then shows its note, so the button's answer goes in first.
    if (c.file == bundle) dialogs.answerButton(1);  // Yes: replace the bundle
    if (c.box == Kind::SystemBox) dialogs.expectSystemBox();
    else if (c.box == Kind::Standard) dialogs.answerStandard(StandardButton::Ok);
    else dialogs.expectNote();
    // Remembering the count proves that the last box belongs to this row and is not left from the
    // one before.
    const size_t asked = dialogs.asked().size();
    {
      // The limit sits in a block of its own, so reading the file back and writing the next row's
      // placeholder run without it.
      FileSizeLimit full(c.limit);
      c.save();
    }
    // Greater, not exactly one more: the bundle row raises two boxes.
    ASSERT_GT(dialogs.asked().size(), asked);
    EXPECT_EQ(dialogs.asked().back().kind, c.box);
    EXPECT_EQ(dialogs.asked().back().text.toStdString(),
              (c.words + QStringLiteral("\nThe file could not be written: ") + reason + QLatin1Char('.')).toStdString());
    EXPECT_EQ(ReadAllBytes(c.file), before);
    EXPECT_TRUE(LeftoverTemporaries(ExtractFilePath(c.file)).isEmpty());
  }
}

}  // namespace
