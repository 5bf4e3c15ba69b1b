/*
 * Builds old-format map files in memory, reads them through the legacy reader and checks the
 * result at two stages. Reading fills global state such as HexTypes, HexSideList and BaseMapList;
 * ConvertLegacyMapToLayers then turns that state into MapLayers and empties the arrays, so checks
 * on raw values have to come before the conversion. Damaged input is made by editing fixture bytes
 * at computed offsets, which ties those tests to the field order of the format. Message boxes are
 * scripted on the dialogs object before the read that raises them.
 */
#include "LegacyFileBytes.h"
#include "LegacyMapFile.h"
#include "MapLayers.h"
#include "MapModelFixture.h"
#include "Folders.h"
#include "MapUtilities.h"
#include "MemoryBudget.h"
#include "Paths.h"

#include <QDir>

namespace {
class LegacyMap : public MapModelTest {
 protected:
  void SetUp() override {
    MapModelTest::SetUp();
    // Known values go in before the test reads anything: the option bytes are all 1, so a file
    // that stores other values can be told from one that stores none, and three levels match the
    // three sizes and widths expected below.
    ProgramFolder = temp.path();
    TerrainDrawSequence = {0, 1, 2, 3, 4, 5, 6, 7};
    MapOptionBytes = {1, 1, 1, 1, 1, 1, 1};
    TheFakeTerrainSet().levels = 3;
    TheFakeTerrainSet().gridType = 1;
  }
  void TearDown() override {
    // The legacy arrays are globals, and a test that reads without converting leaves them filled,
    // so they are emptied here for the next one.
    ClearLegacyMapArrays();
    MapModelTest::TearDown();
  }
  // Writes the bytes as a legacy map and reads it through MapPath.
  int Read(const LegacyBytes& bytes, const char* name = "Old.MAP") {
    path = temp.file(name);
    EXPECT_TRUE(bytes.save(path));
    MapPath = path;
    return ReadLegacyMapFile(QString());
  }
  int LayerNamed(const char* name) {
    // Searches the draw order but returns the slot in MapLayers, which is what callers index with;
    // -1 means that no layer in the draw order has the name.
    for (int slot : LayerDrawOrder)
      if (MapLayers[size_t(slot)].Name == QLatin1String(name)) return slot;
    return -1;
  }
  std::vector<int32_t> Symbols(const char* layer, int hex) {
    const int slot = LayerNamed(layer);
    // The -1 entry marks a missing layer, so that it cannot be mistaken for a layer whose hex
    // holds no symbols.
    if (slot < 0) return {-1};
    const auto& list = MapLayers[size_t(slot)].Symbols[size_t(hex)];
    return std::vector<int32_t>(list.begin(), list.end());
  }
  QString SetFile() { return temp.file("Woods.tst"); }
  TempFolder temp;
  QString path;
};
}  // namespace

TEST_F(LegacyMap, HandBuiltMapImportsToTheExpectedLayers) {
  ASSERT_EQ(Read(LegacyMapFixture(215, "C:\\Sets\\Woods.tst")), 1);
  EXPECT_EQ(MapFileVersion, 215);
  EXPECT_EQ(MapSymbolSetFile, QStringLiteral("C:\\Sets\\Woods.tst"));
  EXPECT_EQ(MapData.Columns, 4);
  EXPECT_EQ(MapData.Rows, 3);
  EXPECT_EQ(ViewTopLeftHex, 6);
  EXPECT_EQ(StoreViewInMap, 1);
  EXPECT_EQ(LegacyOverlaySymbol, 9);
  EXPECT_EQ(LegacyPitchTrim, 0);
  EXPECT_EQ(MapOptionBytes, (DynamicArray<uint8_t>{1, 0, 1, 0, 1, 0, 1}));
  ASSERT_EQ(MapSheets.size(), 1u);
  EXPECT_EQ(MapSheets[0].Name, QStringLiteral("Main"));
  EXPECT_EQ(MapSheets[0].LastColumn, 3);
  EXPECT_EQ(MapSheets[0].Flags, 0);  // the last sheet is always off-board
  EXPECT_EQ(MapSheets[0].ColumnStart, 3);
  EXPECT_EQ(MapSheets[0].RowStart, 4);
  EXPECT_EQ(MapTextList.size(), 1u);  // the text beyond the map is dropped
  ASSERT_EQ(HexSideList.size(), 2u);
  EXPECT_EQ(HexSideList[1].Type, 0);  // type 12 of 3 definitions

  ASSERT_TRUE(ConvertLegacyMapToLayers());
  EXPECT_EQ(MapHasLayers, 1);
  QStringList names;
  for (int slot : LayerDrawOrder) names << MapLayers[size_t(slot)].Name;
  EXPECT_EQ(names, (QStringList{"Primary Symbols", "Secondary Symbols", "Attributes", "Hex Lines",
                                "Hex Sides", "Elevations", "Text", "QOR2 Map Overlay", "Grid Layer"}));
  EXPECT_EQ(Symbols("Primary Symbols", 4), std::vector<int32_t>{1});
  EXPECT_EQ(Symbols("Secondary Symbols", 2), std::vector<int32_t>{5});
  EXPECT_TRUE(Symbols("Secondary Symbols", 3).empty());
  EXPECT_EQ(Symbols("Attributes", 3), (std::vector<int32_t>{7, 8}));
  // The overlay symbol 9 read from the file ends up in a layer of its own, here at the last hex, 4
  // * 3 - 1 = 11, and that layer starts switched off.
  EXPECT_EQ(Symbols("QOR2 Map Overlay", 11), std::vector<int32_t>{9});
  EXPECT_EQ(MapLayers[size_t(LayerNamed("QOR2 Map Overlay"))].On, 0);
  EXPECT_EQ(MapLayers[size_t(LayerNamed("Grid Layer"))].GridColour, 0x464646);
  const layer_struct& elevations = MapLayers[size_t(LayerNamed("Elevations"))];
  EXPECT_EQ(elevations.On, 0);
  EXPECT_EQ(elevations.Elevations[7], 70);
  const auto& line = MapLayers[size_t(LayerNamed("Hex Lines"))].HexLines[4];
  ASSERT_EQ(line.size(), 1u);
  EXPECT_EQ(line[0], (hxline_struct{2, 0x01, 0x00}));
  const auto& sides = MapLayers[size_t(LayerNamed("Hex Sides"))].HexSides;
  EXPECT_EQ(sides[1][0], (hxside_struct{1, 4}));
  EXPECT_EQ(sides[6][0], (hxside_struct{0, 2}));
  const auto& texts = MapLayers[size_t(LayerNamed("Text"))].Texts[5];
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Text, QByteArray("Hill 203"));
  EXPECT_EQ(texts[0].FontName, QByteArray("Arial"));
  EXPECT_EQ(texts[0].Colour, 7);
  EXPECT_EQ(texts[0].Sizes, (DynamicArray<int32_t>{8, 10, 12}));
  EXPECT_EQ(texts[0].Positions, (DynamicArray<int32_t>{1, 2, 3}));
  EXPECT_EQ(texts[0].Style, 0x10);
  // The unused definition is left out; the control byte of "River" is dropped.
  ASSERT_EQ(LineDefinitions.size(), 2u);
  EXPECT_EQ(LineDefinitions[0].Name, QByteArray("Road"));
  EXPECT_EQ(LineDefinitions[0].Colour, GetPaletteColour(18));
  EXPECT_EQ(LineDefinitions[0].Widths, (DynamicArray<int32_t>{2, 3, 4}));
  EXPECT_EQ(LineDefinitions[1].Name, QByteArray("River"));
  EXPECT_EQ(LineDefinitions[1].PenStyle, 4);
  // The arrays are emptied once converted, and a map with layers is not converted again.
  EXPECT_TRUE(HexTypes.empty());
  EXPECT_FALSE(ConvertLegacyMapToLayers());
}

TEST_F(LegacyMap, OldVersionsTakeTheOverlayFromTheFirstElevation) {
  LegacyBytes bytes = LegacyMapFixture(206, "Woods.tst");
  // Hex 0's elevation (bytes 3 and 4 of its record) becomes 9 * 250 + 1.
  const int hex0 = 1 + 2 + 10 + 1 + 4 + 1;
  bytes.data[hex0 + 4] = char(9);
  bytes.data[hex0 + 5] = char(1);
  ASSERT_EQ(Read(bytes), 1);
  // For version 206 the overlay symbol comes from hex 0's elevation field, high base-250 digit
  // first: 9 * 250 + 1 = 2251. The loop below shows that the number is not also kept as a height.
  EXPECT_EQ(LegacyOverlaySymbol, 2251);
  EXPECT_EQ(LegacyPitchTrim, 1);
  EXPECT_EQ(MapOptionBytes, (DynamicArray<uint8_t>(7, 1)));
  for (const HexType_struct& hex : HexTypes) EXPECT_EQ(hex.Elevation, 0);
}

TEST_F(LegacyMap, AVersion207FileEndingBeforeTheOverlayHasNone) {
  LegacyBytes bytes = LegacyMapFixture(207, "Woods.tst");
  bytes.data.chop(3);
  ASSERT_EQ(Read(bytes), 1);
  // A file that stops here is not treated as damaged: the read succeeds, -1 records that there is
  // no overlay symbol, and the conversion adds no layer for it.
  EXPECT_EQ(LegacyOverlaySymbol, -1);
  ASSERT_TRUE(ConvertLegacyMapToLayers());
  EXPECT_EQ(LayerNamed("QOR2 Map Overlay"), -1);
}

TEST_F(LegacyMap, ADrawSequenceOutOfOrderIsResetWithAMessage) {
  dialogs.answerStandard(StandardButton::Ok);
  // 6 is missing and 7 appears twice, so this is no permutation of 0 to 7. The whole sequence goes
  // back to its natural order and the map is still accepted.
  ASSERT_EQ(Read(LegacyMapFixture(215, "Woods.tst", {0, 1, 2, 3, 4, 5, 7, 7})), 1);
  EXPECT_EQ(TerrainDrawSequence, (DynamicArray<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_TRUE(dialogs.asked()[0].text.startsWith("The Terrain Item Draw Sequence appears to be out of order."));
  EXPECT_TRUE(dialogs.asked()[0].text.contains(" \n\rYou should save"));
}

TEST_F(LegacyMap, ADamagedListEndIsReportedAndReadingGoesOn) {
  LegacyBytes bytes = LegacyMapFixture(215, "Woods.tst");
  // The text section's end mark becomes junk followed by the real mark.
  const int textsEnd = bytes.data.indexOf("Gone") + 5 + 1 + 3 + 3 + 1;
  ASSERT_EQ(uint8_t(bytes.data[textsEnd]), 0xFE);
  bytes.data.insert(textsEnd, "\x33\x44", 2);
  dialogs.expectSystemBox();
  ASSERT_EQ(Read(bytes), 1);
  EXPECT_EQ(dialogs.asked()[0].caption, QStringLiteral("Warning"));
  EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("QOR2 Map Text Error."));
  // The sides and the overlay symbol lie behind the texts in the file, so right values here show
  // that reading resumed just after the real mark.
  EXPECT_EQ(HexSideList.size(), 2u);
  EXPECT_EQ(LegacyOverlaySymbol, 9);
}

TEST_F(LegacyMap, PictureListBecomesAnImageLayer) {
  LegacyBytes list;
  list.b250(1).text("C:\\Maps\\Base.bmp");
  // 16000000 is above 250 * 250 * 250 = 15625000, so it comes back right only if a fourth base-250
  // digit is read.
  for (int k = 0; k < 6; ++k) list.b250int(k == 4 ? 16000000 : 100 + k);
  list.text("");
  list.fill(24, 0);
  ASSERT_TRUE(list.save(temp.file("Old.SML")));
  ASSERT_EQ(Read(LegacyMapFixture(215, "Woods.tst")), 1);
  ASSERT_EQ(BaseMapList.size(), 1u);  // the empty last entry is dropped
  EXPECT_EQ(BaseMapList[0].Suffix, QStringLiteral("-L"));
  ASSERT_TRUE(ConvertLegacyMapToLayers());
  const int images = LayerNamed("Images");
  ASSERT_GE(images, 0);
  EXPECT_EQ(MapLayers[size_t(images)].PinLevel, 100);
  ASSERT_EQ(MapLayers[size_t(images)].Images.size(), 1u);
  const map_image_struct& image = MapLayers[size_t(images)].Images[0];
  // The listed name loses its extension and gains the suffix -L, the number 3 of the highest
  // level, and .BMP.
  EXPECT_EQ(image.FileName, QStringLiteral("C:\\Maps\\Base-L3.BMP"));
  EXPECT_EQ(image.Extra, 100);
  EXPECT_EQ(image.Position.at(0), QPoint(16000000, 105));
}

TEST_F(LegacyMap, TheTerrainSetsOwnPicturesJoinWhenAllThreeExist) {
  // One byte of content is enough, since this step looks for the files and does not need real
  // pictures. Lower-case names here and the upper-case one below must both match.
  for (int k = 1; k <= 2; ++k) ASSERT_TRUE(LegacyBytes().byte(1).save(temp.file(QStringLiteral("Woods-z%1.bmp").arg(k).toUtf8())));
  AddSetBaseImages(SetFile());
  EXPECT_TRUE(BaseMapList.empty());
  ASSERT_TRUE(LegacyBytes().byte(1).save(temp.file("Woods-Z3.BMP")));
  AddSetBaseImages(SetFile());
  ASSERT_EQ(BaseMapList.size(), 1u);
  EXPECT_EQ(BaseMapList[0].Suffix, QStringLiteral("-Z"));
  EXPECT_EQ(BaseMapList[0].BaseName, ChangeFileExt(SetFile(), QString()));
}

TEST_F(LegacyMap, TheTailIsReadWholeWithOrWithoutItsFirstEndMark) {
  // The end mark after the elevation flag, one unused byte, then the sheet numbers' mark.
  const int mark = LegacyMapFixture(215, "Woods.tst").data.indexOf("Main") + 52;
  // The intact file has to come first: asked() keeps its boxes over both rounds, so the expected
  // counts 0 and 1 hold in this order alone.
  for (const int endMark : {0xFE, 0x33}) {
    SCOPED_TRACE(endMark);
    LegacyBytes bytes = LegacyMapFixture(215, "Woods.tst");
    ASSERT_EQ(uint8_t(bytes.data[mark]), 0xFE);
    ASSERT_EQ(uint8_t(bytes.data[mark + 2]), 0xFE);
    // With 0x33 here, the next 0xFE is two bytes on and belongs to the sheet numbers. A reader
    // that skips ahead to that mark must not then expect it a second time, or the rest of the tail
    // would be read out of step.
    bytes.data[mark] = char(endMark);
    const bool marked = endMark == 0xFE;
    if (!marked) dialogs.expectSystemBox();
    ASSERT_EQ(Read(bytes), 1);
    // No other box: in particular no draw sequence message.
    ASSERT_EQ(dialogs.asked().size(), marked ? 0u : 1u);
    if (!marked) {
      EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("Elevations General Error."));
    }
    EXPECT_EQ(MapSheets.at(0).ColumnStart, 3);
    EXPECT_EQ(MapSheets.at(0).RowStart, 4);
    EXPECT_EQ(LegacyOverlaySymbol, 9);
    EXPECT_EQ(LegacyPitchTrim, 0);
    EXPECT_EQ(TerrainDrawSequence, (DynamicArray<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(MapOptionBytes, (DynamicArray<uint8_t>{1, 0, 1, 0, 1, 0, 1}));
  }
}

TEST_F(LegacyMap, TheSetsOwnPicturesAreFoundFromTheMapsFolderAndLoaded) {
  // The map names its set by an old path; the set's pictures lie below the map's folder.
  QDir().mkpath(temp.file("Maps/Sets"));
  for (int k = 1; k <= 3; ++k) {
    // Each level gets its own size, 10k by 8k, so the 30 x 24 checked at the end shows that level
    // 3's picture was loaded.
    QImage picture(10 * k, 8 * k, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(temp.file(QStringLiteral("Maps/Sets/Woods-Z%1.BMP").arg(k).toUtf8()), "BMP"));
  }
  ASSERT_EQ(Read(LegacyMapFixture(215, "C:\\Old\\Sets\\Woods.set"), "Maps/Old.MAP"), 1);
  ASSERT_EQ(BaseMapList.size(), 1u);
  EXPECT_EQ(BaseMapList[0].Suffix, QStringLiteral("-Z"));
  ASSERT_TRUE(ConvertLegacyMapToLayers());
  const int images = LayerNamed("Images");
  ASSERT_GE(images, 0);
  ASSERT_EQ(MapLayers[size_t(images)].Images.size(), 1u);
  const map_image_struct& image = MapLayers[size_t(images)].Images[0];
  EXPECT_EQ(FindPathNoCase(LocalPath(image.FileName)),
            temp.file("Maps/Sets/Woods-Z3.BMP"));
  ASSERT_FALSE(image.Pictures.empty());
  ASSERT_TRUE(image.Pictures[0]);
  EXPECT_EQ(image.Pictures[0]->size(), QSize(30, 24));
}

TEST_F(LegacyMap, FirstVersionAndDamagedFilesAreRefusedAndChangeNothing) {
  struct Case {
    const char* what;
    QByteArray bytes;
    QString caption, text;
  };
  const QByteArray good = LegacyMapFixture(215, "Woods.tst").data;
  QByteArray badHeader = good;
  // Index 18 is the header's end mark. Twelve hex records of 7 bytes then put the hexes' own mark
  // at 19 + 84 = 103.
  badHeader[1 + 2 + 10 + 1 + 4] = 0x33;
  QByteArray badHexes = good;
  badHexes[1 + 2 + 10 + 1 + 4 + 1 + 12 * 7] = 0x33;
  LegacyBytes huge;
  // 62000 is 248 * 250, so both sizes fit their two-digit fields, yet the product is 3844000000
  // hexes, more than a signed 32-bit index can count.
  huge.byte(0xFD).bytes({0, 215}).text("Woods.tst").byte(1).b250(62000).b250(62000).byte(0xFE);
  LegacyBytes manyTexts;
  manyTexts.byte(0xFD).bytes({0, 215}).text("Woods.tst").byte(1).b250(1).b250(1).byte(0xFE);
  // One 7-byte hex record keeps this 1 x 1 map valid up to the text count, which then promises
  // 62000 texts with 40 bytes left.
  manyTexts.b250(1).b250(1).b250(1).byte(0).byte(0xFE).b250(62000).fill(40, 0);
  const QString damaged = QStringLiteral("The QOR2 map file is damaged or cut short (%1).");
  // The cut at 40 bytes keeps the header and three of the twelve hex records: (40 - 19) / 7 = 3.
  const Case cases[] = {
      {"first version", QByteArray("\x05\x00", 2), "QOR2 File Load", "The selected file appears to be in QOR 1 format"},
      {"empty", QByteArray(), "QOR2 File Load", "The selected file appears to be in QOR 1 format"},
      {"header mark", badHeader, "Warning", "Max Val Error."},
      {"hex mark", badHexes, "Warning", "QOR2 Hex Load Failure."},
      {"huge map", huge.data, "File Error", "The QOR2 map has 62000 x 62000 hexes, which this program cannot open."},
      {"absurd text count", manyTexts.data, "File Error", damaged.arg("texts")},
      {"cut in the hexes", good.left(40), "File Error", damaged.arg("hexes")},
      {"cut in the tail", good.left(good.indexOf("Main") + 25), "File Error", damaged.arg("view settings")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // These marker values play the part of a map already open; a refused read must leave all of
    // them as they are.
    MapData.Columns = 77;
    MapSymbolSetFile = QStringLiteral("kept");
    HexTypes.assign(1, {});
    dialogs.expectSystemBox();
    LegacyBytes bytes;
    bytes.data = c.bytes;
    EXPECT_EQ(Read(bytes), 0);
    ASSERT_FALSE(dialogs.asked().empty());
    EXPECT_EQ(dialogs.asked().back().caption, c.caption);
    EXPECT_EQ(dialogs.asked().back().text, c.text);
    EXPECT_EQ(MapData.Columns, 77);
    EXPECT_EQ(MapSymbolSetFile, QStringLiteral("kept"));
    EXPECT_EQ(HexTypes.size(), 1u);
  }
}

TEST_F(LegacyMap, EveryCutOfTheFileIsReadOrRefusedWithinAFewMegabytes) {
  SKIP_WITHOUT_MEMORY_BUDGET();
  const QByteArray good = LegacyMapFixture(215, "Woods.tst").data;
  const QString file = temp.file("cut.MAP");
  // The work runs in a child process, where a failed gtest check would not reach this one, so the
  // lambda reports through its return value.
  const BudgetRun run = RunWithinMemoryBudget(64 * MiB, [&] {
    ScriptedDialogs quiet;
    quiet.onUnexpected = [](const QString&) {};
    for (int n = 0; n < good.size(); ++n) {
      LegacyBytes bytes;
      bytes.data = good.left(n);
      if (!bytes.save(file)) return false;
      MapPath = file;
      legacy_map_struct map;
      legacy_message_struct refusal;
      DynamicArray<legacy_message_struct> warnings;
      FILE* f = std::fopen(file.toLocal8Bit().constData(), "rb");
      if (!f) return false;
      const int read = ParseLegacyMapStream(f, LegacyReadPurpose::Map, map, refusal, warnings);
      std::fclose(f);
      // Up to the elevation flag every field is needed.
      if (n < good.indexOf("Main") + 10 + 5 + 1 + 2 + 5 + 1 + 28 && read != 0) return false;
      // Losing the last byte alone is tolerated: the map must still be read.
      if (n == good.size() - 1 && read != 1) return false;
      if (read == 0 && refusal.text.isEmpty()) return false;
    }
    return true;
  });
  EXPECT_EQ(run, BudgetRun::Passed);
}
