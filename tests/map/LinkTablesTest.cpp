// The line/symbol link table (configurations, file writing, symbol generation) and the
// symbol/elevation links (file, bands, shading).
#include "ElevationShading.h"
#include "LineSymbolGeneration.h"
#include "LineSymLinks.h"
#include "MapLayers.h"
#include "MapModelFixture.h"

#include <QFile>

namespace {
const QString OneLineType = QStringLiteral(QOR3_FIXTURES "/map/one-line-type.qcx");

class LinkTablesTest : public MapModelTest {
 protected:
  TempFolder dir;
  void SetUp() override {
    MapModelTest::SetUp();
    // Symbols 0 to 99 exist in the set. Tests below rely on 100, 500 and 900 being outside it.
    for (int i = 0; i < 100; ++i) TheFakeTerrainSet().names << QStringLiteral("Sym %1").arg(i);
  }
  void lineTypes(int n) {
    LineDefinitions.assign(size_t(n), linedefs_struct{});
  }
  // Puts the layer last in the draw order, which is the top, and hands the slot back so that the
  // call can wrap an Alloc function.
  int layerOnTop(int slot) {
    LayerDrawOrder.push_back(slot);
    return slot;
  }
};

// ---- link file ----

TEST_F(LinkTablesTest, WritesTheHandBuiltFileByteForByte) {
  // The same content as the fixture file: one entry of 24 values, all unlinked except code 3.
  line_to_sym_link_struct entry(24, NoLinkSymbol);
  entry[3] = 300;
  ASSERT_TRUE(WriteLineSymLinkTable(dir.file("links.qcx"), {entry}).written());
  EXPECT_EQ(ReadAllBytes(dir.file("links.qcx")), ReadAllBytes(OneLineType));
}

TEST_F(LinkTablesTest, WrittenTablesReadBackUnchanged) {
  const DynamicArray<line_to_sym_link_struct> table{{0, 249, 250, 62499}, {}, {NoLinkSymbol}};
  ASSERT_TRUE(WriteLineSymLinkTable(dir.file("t.qcx"), table).written());
  // The table count comes first, then each entry as its own count and its values, all in base 250:
  // 249 is 00 F9, 250 is 01 00, and 32000 = 128 * 250 is 80 00. The empty entry still writes its
  // count 00 00, without which the entries after it would be read out of step.
  EXPECT_EQ(ReadAllBytes(dir.file("t.qcx")),
            Hex("00 03 00 04 00 00 00 F9 01 00 F9 F9 00 00 00 01 80 00"));
  DynamicArray<line_to_sym_link_struct> read;
  QString error;
  ASSERT_EQ(ParseLineSymLinkFile(dir.file("t.qcx"), read, error), 1) << error.toStdString();
  EXPECT_EQ(read, table);
}

TEST_F(LinkTablesTest, AValueBeyondTwoDigitsIsRefusedAndTheOldFileKept) {
  WriteAllBytes(dir.file("t.qcx"), "old");
  // 62499 is the largest value two base-250 digits can hold. 62500 = 250 * 250 would need a third
  // digit, and a negative value has no digits at all.
  EXPECT_FALSE(WriteLineSymLinkTable(dir.file("t.qcx"), {{62500}}).written());
  EXPECT_FALSE(WriteLineSymLinkTable(dir.file("t.qcx"), {{-1}}).written());
  EXPECT_EQ(ReadAllBytes(dir.file("t.qcx")), QByteArray("old"));
}

TEST_F(LinkTablesTest, AFailedWriteKeepsThePreviousFile) {
  WriteAllBytes(dir.file("t.qcx"), "old");
  {
    // The table needs 2 + 2 + 24 * 2 = 52 bytes, so a limit of 6 stops the write partway. The
    // inner block lifts the limit before the old file is checked.
    FileSizeLimit full(6);
    EXPECT_FALSE(WriteLineSymLinkTable(dir.file("t.qcx"), {line_to_sym_link_struct(24, 5)}).written());
  }
  EXPECT_EQ(ReadAllBytes(dir.file("t.qcx")), QByteArray("old"));
  EXPECT_TRUE(LeftoverTemporaries(dir.path()).isEmpty());
}

// ---- configurations ----

TEST_F(LinkTablesTest, ConfigurationNamesPerGrid) {
  // Indices run through sides, then lines from the center, then pairs of directions. Grids 1 and 2
  // have 3 + 6 + 15 = 24, the pairs starting at 9; grid 3 has 2 + 8 + 28 = 38, the pairs starting
  // at 10. An index outside the range, or a grid other than these three, gives an empty name. The
  // double space in "Side:  W" is part of the expected text.
  struct Case {
    int grid, index;
    const char* name;
  } cases[] = {
      {1, 0, "Side: SW"},          {1, 2, "Side: N"},
      {1, 3, "Line: Center -> N"}, {1, 8, "Line: Center -> NW"},
      {1, 9, "MultiLine: N -> NE"}, {1, 13, "MultiLine: N -> NW"},
      {1, 14, "MultiLine: NE -> SE"}, {1, 23, "MultiLine: SW -> NW"},
      {1, 24, ""},                 {2, 1, "Side: W"},
      {2, 3, "Line: Center -> NW"}, {2, 11, "MultiLine: NW -> SE"},
      {2, 20, "MultiLine: E -> W"}, {2, 23, "MultiLine: SW -> W"},
      {3, 0, "Side:  W"},          {3, 1, "Side: N"},
      {3, 9, "Line: Center -> NW"}, {3, 10, "MultiLine: N -> NE"},
      {3, 26, "MultiLine: E -> W"}, {3, 37, "MultiLine: W -> NW"},
      {3, 38, ""},                 {0, 0, ""},
      {4, 3, ""},                  {1, -1, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LineConfigurationName(c.grid, c.index), QString::fromLatin1(c.name))
        << c.grid << " " << c.index;
  EXPECT_EQ(LineConfigurationCount(1), 24);
  EXPECT_EQ(LineConfigurationCount(2), 24);
  EXPECT_EQ(LineConfigurationCount(3), 38);
  EXPECT_EQ(LineConfigurationCount(0), 0);
}

TEST_F(LinkTablesTest, DirectionBytesGiveOneConfigurationTheLastTestedWinning) {
  // Each byte gives at most one configuration, even with several bits set. On grid 1 the first
  // byte 0x01 gives 3, 0x05 gives 4 and 0x45 gives 5, as the bit tested later replaces the earlier
  // result. Zero means that no bit the grid uses was set; it cannot be mistaken for a line,
  // because line configurations start at 3 on grids 1 and 2 and at 2 on grid 3.
  struct Case {
    int grid;
    uint8_t first, second;
    int a, b;
  } cases[] = {
      {1, 0x01, 0x80, 3, 6}, {1, 0x45, 0x00, 5, 0}, {1, 0x05, 0x22, 4, 8}, {1, 0x02, 0x01, 0, 0},
      {2, 0x04, 0x20, 4, 7}, {2, 0x50, 0x0A, 6, 3}, {2, 0x01, 0x80, 0, 0},
      {3, 0x01, 0x80, 2, 6}, {3, 0x55, 0xAA, 5, 9}, {3, 0x10, 0x08, 4, 8},
      {0, 0xFF, 0xFF, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LineConfigurationOfFirstBits(c.grid, c.first), c.a) << c.grid << " " << int(c.first);
    EXPECT_EQ(LineConfigurationOfSecondBits(c.grid, c.second), c.b) << c.grid << " " << int(c.second);
  }
}

TEST_F(LinkTablesTest, AFreshTableHasAnEntryPerLineTypeAndAValuePerConfiguration) {
  lineTypes(3);
  TheFakeTerrainSet().gridType = 1;
  InitLineSymLinks();
  ASSERT_EQ(LineSymLinks.size(), 3u);
  for (const auto& entry : LineSymLinks) EXPECT_EQ(entry, line_to_sym_link_struct(24, NoLinkSymbol));
  TheFakeTerrainSet().gridType = 3;
  // A second call rebuilds the table: the entries have the 38 values of grid 3, with nothing left
  // of the 24-value ones.
  InitLineSymLinks();
  EXPECT_EQ(LineSymLinks[2], line_to_sym_link_struct(38, NoLinkSymbol));
}

TEST_F(LinkTablesTest, OnlyValidSymbolsAreLinked) {
  // Valid symbols here are 0 to 99, so 99 is the last one accepted. NoLinkSymbol (32000), 100 and
  // -3 all give -1.
  LineSymLinks = {{7, NoLinkSymbol, 100, -3, 99}};
  EXPECT_EQ(LinkedSymbol(0, 0), 7);
  EXPECT_EQ(LinkedSymbol(0, 1), -1);
  EXPECT_EQ(LinkedSymbol(0, 2), -1);  // the set holds 100 symbols
  EXPECT_EQ(LinkedSymbol(0, 3), -1);
  EXPECT_EQ(LinkedSymbol(0, 4), 99);
  // Code 5 is past the end of the entry and type 1 past the end of the table. Both give -1 instead
  // of reading out of bounds.
  EXPECT_EQ(LinkedSymbol(0, 5), -1);
  EXPECT_EQ(LinkedSymbol(1, 0), -1);
}

// ---- generating symbols ----

class GenerateTest : public LinkTablesTest {
 protected:
  int lines = -1, sides = -1, symbols = -1;
  void SetUp() override {
    LinkTablesTest::SetUp();
    SetMapSize(1, 4, 3);
    lineTypes(2);
    symbols = layerOnTop(AllocSymbolLayer());
    lines = layerOnTop(AllocHexLineLayer());
    sides = layerOnTop(AllocHexSideLayer());
    // Must come after lineTypes(2): the table gets one entry per line type, and the tests write
    // straight into LineSymLinks[0] and LineSymLinks[1].
    InitLineSymLinks();
  }
  DynamicArray<int> symbolsAt(int hex) {
    const auto& list = MapLayers[size_t(symbols)].Symbols[size_t(hex)];
    return DynamicArray<int>(list.begin(), list.end());
  }
};

TEST_F(GenerateTest, LinesAddTheirLinkedSymbolsOnTopOnce) {
  MapLayers[size_t(symbols)].Symbols[5].push_back(1);
  // A line of type 0 whose bytes 0x01 and 0x80 give configurations 3 and 6, which the next lines
  // link to symbols 7 and 9.
  MapLayers[size_t(lines)].HexLines[5].push_back({0, 0x01, 0x80});
  LineSymLinks[0][3] = 7;
  LineSymLinks[0][6] = 9;
  EXPECT_EQ(GenerateLinkedSymbols(lines, symbols, {0}), 2);
  EXPECT_EQ(symbolsAt(5), (DynamicArray<int>{1, 7, 9}));
  // The result counts symbols added. Both are already in the hex, so a repeated run adds none and
  // the list does not grow.
  EXPECT_EQ(GenerateLinkedSymbols(lines, symbols, {0}), 0);
  EXPECT_EQ(symbolsAt(5), (DynamicArray<int>{1, 7, 9}));
}

TEST_F(GenerateTest, SidesAddTheirConfigurationsInSideOrder) {
  // Bit n of the side mask stands for configuration n. 1 | 4 sets bits 0 and 2, so symbols 11 and
  // 13 are added and 12, linked to configuration 1, is not.
  MapLayers[size_t(sides)].HexSides[2].push_back({1, 1 | 4});
  LineSymLinks[1][0] = 11;
  LineSymLinks[1][1] = 12;
  LineSymLinks[1][2] = 13;
  EXPECT_EQ(GenerateLinkedSymbols(sides, symbols, {1}), 2);
  EXPECT_EQ(symbolsAt(2), (DynamicArray<int>{11, 13}));
}

TEST_F(GenerateTest, UnchosenUnlinkedAndUnknownLinksAddNothing) {
  MapLayers[size_t(lines)].HexLines[0].push_back({0, 0x01, 0x00});
  MapLayers[size_t(lines)].HexLines[1].push_back({1, 0x01, 0x80});
  MapLayers[size_t(lines)].HexLines[2].push_back({5, 0x01, 0x80});  // no entry for type 5
  LineSymLinks[0][3] = 7;
  LineSymLinks[1][6] = 500;  // beyond the set
  // Each line fails for its own reason: type 0 is not among the chosen types, type 1 has no link
  // for configuration 3 and an unknown symbol for 6, and type 5 has no table entry.
  EXPECT_EQ(GenerateLinkedSymbols(lines, symbols, {1, 5}), 0);
  EXPECT_EQ(GenerateLinkedSymbols(lines, symbols, {}), 0);
  EXPECT_EQ(GenerateLinkedSymbols(lines, lines, {0}), 0);  // not a symbol layer
  EXPECT_TRUE(symbolsAt(0).empty());
  // Choosing type 0 now adds its symbol, which shows that only the choice held it back before.
  EXPECT_EQ(GenerateLinkedSymbols(lines, symbols, {0}), 1);
  EXPECT_EQ(symbolsAt(0), (DynamicArray<int>{7}));
}

TEST_F(GenerateTest, LineTypesAreListedInOrderOfFirstAppearance) {
  MapLayers[size_t(lines)].HexLines[3].push_back({1, 1, 0});
  MapLayers[size_t(lines)].HexLines[7].push_back({0, 1, 0});
  MapLayers[size_t(lines)].HexLines[7].push_back({1, 1, 0});
  MapLayers[size_t(sides)].HexSides[0].push_back({4, 1});
  // Hexes are scanned in rising order, so type 1 in hex 3 comes before type 0 in hex 7, and the
  // second line of type 1 is not listed again.
  EXPECT_EQ(LineTypesInLayer(lines), (DynamicArray<int>{1, 0}));
  EXPECT_EQ(LineTypesInLayer(sides), (DynamicArray<int>{4}));
  EXPECT_TRUE(LineTypesInLayer(symbols).empty());
}

// ---- elevation shading ----

class ShadingTest : public LinkTablesTest {
 protected:
  int elevation = -1;
  // Makes a map with one hex per value, so that hex i has height values[i] and results can be
  // compared with the list position by position.
  void heights(const DynamicArray<int>& values) {
    SetMapSize(1, int(values.size()), 1);
    elevation = layerOnTop(AllocElevationLayer());
    MapLayers[size_t(elevation)].Elevations.assign(values.begin(), values.end());
  }
  // Reduces each hex to one number: its symbol if it holds exactly one, -1 if it holds none, -2 if
  // it holds several. The negative marks cannot be confused with symbol numbers.
  DynamicArray<int> shadingOf(int slot) {
    DynamicArray<int> firsts;
    for (const auto& list : MapLayers[size_t(slot)].Symbols)
      firsts.push_back(list.size() == 1 ? list[0] : (list.empty() ? -1 : -2));
    return firsts;
  }
};

TEST_F(ShadingTest, SurveyStartsFromZeroAndClamps) {
  heights({5, 40000, 5, 12});
  // Min and Max both start at 0, so a map with only positive heights still has Min 0, and one with
  // only negative heights has Max 0. Values holds the distinct heights in rising order and is not
  // clamped, which is why 40000 stays in it.
  elevation_survey_struct s = SurveyElevations(elevation);
  EXPECT_EQ(s.Min, 0);
  EXPECT_EQ(s.Max, 32000);
  EXPECT_EQ(s.Values, (DynamicArray<int>{5, 12, 40000}));
  MapLayers[size_t(elevation)].Elevations = {-40000, -32001, -3};
  s = SurveyElevations(elevation);
  EXPECT_EQ(s.Min, -32000);
  EXPECT_EQ(s.Max, 0);
  MapLayers[size_t(elevation)].Elevations = {-32001, 1, 1, 1};
  EXPECT_EQ(SurveyElevations(elevation).Min, -32001);
}

TEST_F(ShadingTest, BandsAsTheListShowsThem) {
  // The range is the span divided by n, rounded down: -10..23 in two bands gives 33 / 2 = 16.
  // Neighbouring bands share a bound, here 6, and the last band ends at Max (23) although 6 + 16
  // is only 22. With n = 0 the whole span is one band, so nothing is divided by zero.
  struct Case {
    int min, max, n, k, low, high, range;
  } cases[] = {
      {0, 100, 4, 0, 0, 25, 25}, {0, 100, 4, 3, 75, 100, 25},
      {-10, 23, 2, 0, -10, 6, 16}, {-10, 23, 2, 1, 6, 23, 16},
      {0, 0, 2, 0, 0, 0, 0},       {0, 10, 3, 1, 3, 6, 3},
      {0, 7, 0, 0, 0, 7, 7},
  };
  for (const Case& c : cases) {
    elevation_survey_struct s;
    s.Min = c.min;
    s.Max = c.max;
    int low = 0, high = 0;
    ElevationBand(s, c.n, c.k, low, high);
    EXPECT_EQ(low, c.low) << c.min << ".." << c.max << " k " << c.k;
    EXPECT_EQ(high, c.high) << c.min << ".." << c.max << " k " << c.k;
    EXPECT_EQ(RangePerSymbol(s, c.n), c.range);
  }
}

TEST_F(ShadingTest, OneSymbolPerDistinctValue) {
  heights({20, 0, 10, 10});
  const elevation_survey_struct s = SurveyElevations(elevation);
  int shading = -1;
  ASSERT_EQ(ApplyElevationShading(elevation, s, {4, 5, 6}, &shading), ShadingResult::Applied);
  EXPECT_EQ(MapLayers[size_t(shading)].Name, QStringLiteral("Elevation Shading"));
  EXPECT_EQ(LayerDrawOrder.back(), shading);
  // Symbols go to the heights in rising order, not in hex order: 0 gets 4, 10 gets 5 and 20 gets
  // 6.
  EXPECT_EQ(shadingOf(shading), (DynamicArray<int>{6, 4, 5, 5}));
}

TEST_F(ShadingTest, BandsTheFirstHoldingAValueWinning) {
  DynamicArray<int> values;
  // Hex i has height 5 * i up to index 20, and 26 is added at the end. These 22 distinct heights
  // are more than the four symbols, so bands 25 wide are used.
  for (int v = 0; v <= 100; v += 5) values.push_back(v);
  values.push_back(26);
  heights(values);
  const elevation_survey_struct s = SurveyElevations(elevation);
  int shading = -1;
  ApplyElevationShading(elevation, s, {1, 2, 3, 4}, &shading);
  const DynamicArray<int> got = shadingOf(shading);
  EXPECT_EQ(got[5], 1);    // 25: in the first band
  EXPECT_EQ(got.back(), 2);  // 26
  EXPECT_EQ(got[10], 2);   // 50
  EXPECT_EQ(got[16], 4);   // 80
  EXPECT_EQ(got[20], 4);   // 100
}

TEST_F(ShadingTest, NegativeHeightsAndAFlatMap) {
  heights({-10, 0, 6, 7, 23});
  int shading = -1;
  ApplyElevationShading(elevation, SurveyElevations(elevation), {8, 9}, &shading);
  // The bands are -10..6 and 6..23. Height 6 lies on the shared bound and goes to the first, while
  // 7 is in the second.
  EXPECT_EQ(shadingOf(shading), (DynamicArray<int>{8, 8, 8, 9, 9}));

  ResetMapModel();
  // The names are added again after the reset, because a symbol that is not in the set is not
  // drawn.
  for (int i = 0; i < 100; ++i) TheFakeTerrainSet().names << QStringLiteral("Sym %1").arg(i);
  heights({0, 0, 0});
  ApplyElevationShading(elevation, SurveyElevations(elevation), {3, 4}, &shading);
  // A flat map has one distinct height and a band of 0..0, so every hex takes the first symbol and
  // the second is unused.
  EXPECT_EQ(shadingOf(shading), (DynamicArray<int>{3, 3, 3}));
}

TEST_F(ShadingTest, TheShadingLayerIsFoundByNameAndEveryShadedHexHoldsOneSymbol) {
  heights({0, 10, 20});
  const int mine = layerOnTop(AllocSymbolLayer());
  MapLayers[size_t(mine)].Name = QStringLiteral("elevation SHADING");
  // Three symbols beforehand, so that a hex left alone shows as -2 and a shaded one as a single
  // symbol.
  MapLayers[size_t(mine)].Symbols[1] = {70, 71, 72};
  int shading = -1;
  ApplyElevationShading(elevation, SurveyElevations(elevation), {4, 500, 6}, &shading);
  // The name is matched without regard to letter case. The existing layer is used again instead of
  // a new one being made, and its name is rewritten in the standard spelling.
  EXPECT_EQ(shading, mine);
  EXPECT_EQ(MapLayers[size_t(mine)].Name, QStringLiteral("Elevation Shading"));
  // Symbol 500 is not in the set: that hex keeps its list.
  EXPECT_EQ(shadingOf(mine), (DynamicArray<int>{4, -2, 6}));
  // The slot given here is a symbol layer, not an elevation layer, so there are no heights to
  // shade by.
  EXPECT_EQ(ApplyElevationShading(mine, SurveyElevations(elevation), {1}), ShadingResult::NoLayer);
}

// ---- .qex file ----

TEST_F(ShadingTest, LinkFileByteForByte) {
  // Four-byte integers, high byte first: the version 3, the count 3, then the links 5, 300 (01 2C)
  // and 0.
  const QByteArray bytes = Hex("00 00 00 03 00 00 00 03 00 00 00 05 00 00 01 2C 00 00 00 00");
  ASSERT_TRUE(WriteSymElevLinkFile(dir.file("a.qex"), {5, 300, 0}));
  EXPECT_EQ(ReadAllBytes(dir.file("a.qex")), bytes);
  // Starts with a 9 to show that a successful read replaces the list and does not append to it.
  DynamicArray<int> links{9};
  QString error;
  ASSERT_EQ(ReadSymElevLinkFile(dir.file("a.qex"), links, error), 1);
  EXPECT_EQ(links, (DynamicArray<int>{5, 300, 0}));
}

TEST_F(ShadingTest, LinkFileOfAnotherVersionOrNoCountChangesNothing) {
  // A result of 0 means another version or a count of zero or less, and comes without an error
  // text. A result of -1 means a damaged or cut file and comes with one. In both cases the
  // caller's list is untouched.
  struct Case {
    const char* bytes;
    int result;
  } cases[] = {
      {"00 00 00 02 00 00 00 01 00 00 00 05", 0},
      {"00 00 00 03 00 00 00 00", 0},
      {"00 00 00 03 FF FF FF FF", 0},
      {"00 00 00 03 7F FF FF FF 00 00 00 01", -1},  // absurd count: refused unread
      {"00 00 00 03 00 00 00 02 00 00 00 01 00", -1},
      {"00 00 00 03 00 00", -1},
      {"", -1},
  };
  for (const Case& c : cases) {
    WriteAllBytes(dir.file("b.qex"), Hex(c.bytes));
    DynamicArray<int> links{9, 8};
    QString error;
    EXPECT_EQ(ReadSymElevLinkFile(dir.file("b.qex"), links, error), c.result) << c.bytes;
    EXPECT_EQ(links, (DynamicArray<int>{9, 8})) << c.bytes;
    EXPECT_EQ(error.isEmpty(), c.result == 0) << c.bytes;
  }
}

TEST_F(ShadingTest, NegativeValuesAreSkippedAndUnknownSymbolsRemoved) {
  // Five links are stored: 5, 900, -2, 901 and 6. The read drops -2 but keeps 900 and 901, since
  // it does not check links against the set.
  WriteAllBytes(dir.file("c.qex"),
                Hex("00 00 00 03 00 00 00 05 00 00 00 05 00 00 03 84 FF FF FF FE 00 00 03 85 "
                    "00 00 00 06"));
  DynamicArray<int> links;
  QString error;
  ASSERT_EQ(ReadSymElevLinkFile(dir.file("c.qex"), links, error), 1);
  EXPECT_EQ(links, (DynamicArray<int>{5, 900, 901, 6}));
  // 900 and 901 now stand side by side, so this also catches a removal that skips the element
  // after the one it erased.
  EXPECT_EQ(RemoveUnknownSymbols(links, 100), 2);
  EXPECT_EQ(links, (DynamicArray<int>{5, 6}));
}

TEST_F(ShadingTest, AFailedLinkFileSaveKeepsThePreviousFile) {
  WriteAllBytes(dir.file("d.qex"), "old");
  {
    // The file needs 4 + 4 + 3 * 4 = 20 bytes, so the write fails partway.
    FileSizeLimit full(6);
    EXPECT_FALSE(WriteSymElevLinkFile(dir.file("d.qex"), {1, 2, 3}));
  }
  EXPECT_EQ(ReadAllBytes(dir.file("d.qex")), QByteArray("old"));
  EXPECT_TRUE(LeftoverTemporaries(dir.path()).isEmpty());
}

TEST_F(ShadingTest, DefaultLinkFileFollowsTheSymbolSetElseTheMap) {
  MapPath = QStringLiteral("/maps/m.qm3");
  // With no symbol set file, the name comes from the map path with its extension replaced. Once a
  // symbol set file is known, it takes precedence.
  EXPECT_EQ(DefaultSymElevLinkFile(), QStringLiteral("/maps/m.QEX"));
  MapSymbolSetFile = QStringLiteral("/sets/Terrain.tst");
  EXPECT_EQ(DefaultSymElevLinkFile(), QStringLiteral("/sets/Terrain.QEX"));
  // Cleared so that the set name does not carry over into a later test.
  MapSymbolSetFile.clear();
}

}  // namespace
