// The map file: byte-exact round trips, hand-built files of the current and an older version,
// and what the reader and writer do with the open map.
#include "Folders.h"
#include "MapFile.h"
#include "MapFileTestMap.h"
#include "MapLayers.h"

#include <QDir>
#include <QImage>
#include <cerrno>
#include <cstring>

namespace {

// Drives the map writer and reader through the global open map. A typical test builds a map in the
// globals, writes it to the temporary folder, resets the globals, reads the file back and compares
// both the globals and a second writing with what went in. The terrain set belongs to that state
// too, because its level count decides how long the per-level fields are written. Other tests
// start from fixed or patched bytes, so that the reader is not judged by its own writer alone.
class MapFileTest : public MapFileModelTest {
 protected:
  // Writes the open map and answers the file's bytes.
  QByteArray WriteBytes(const QString& name = QStringLiteral("map.qm3")) {
    // EXPECT rather than ASSERT, because an ASSERT cannot leave a function that returns a value.
    // After a failed write the test goes on with whatever the file holds, which is why callers
    // check the size or search the bytes.
    EXPECT_EQ(WriteMapFile(temp.file(name)), 1);
    return ReadAllBytes(temp.file(name));
  }
};

TEST_F(MapFileTest, EveryKindWrittenReadAndWrittenAgainIsByteIdentical) {
  TestDialogs dialogs;
  BuildEveryKindMap(7, 5, 4);
  const QByteArray first = WriteBytes(QStringLiteral("first.qm3"));
  ASSERT_FALSE(first.isEmpty());

  ResetMapFileGlobals();
  // The set's values are given again after the reset because the second writing depends on them as
  // the first did; another level count would change the length of every per-level field.
  TheFakeTerrainSet().levels = 4;
  TheFakeTerrainSet().gridType = 2;
  ASSERT_EQ(ReadMapFile(temp.file(QStringLiteral("first.qm3")), QString(), 'S'), 1);
  EXPECT_EQ(MapData.Columns, 7);
  EXPECT_EQ(MapData.Rows, 5);
  EXPECT_EQ(MapData.HexCount, 35);
  ASSERT_EQ(MapLayers.size(), 9u);
  EXPECT_EQ(LayerDrawOrder, (DynamicArray<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  // These spot checks catch what comparing the two files cannot: a field the writer left out would
  // be missing from both, and the files would still be equal.
  EXPECT_EQ(MapLayers[1].HexLines[4], (map_hexline_type_struct{{1, 4, 0x81}}));
  EXPECT_EQ(MapLayers[4].Texts[10][0].Text, QByteArray("Hill 10"));
  EXPECT_EQ(MapLayers[4].Texts[10][0].Sizes, (DynamicArray<int32_t>{8, 9, 10, 11}));
  EXPECT_EQ(MapLayers[8].Objects[3].Text, QStringLiteral("Ford"));
  EXPECT_EQ(MapLayers[8].Objects[3].FontStyle, FontStyleBold | FontStyleStrikeOut);
  EXPECT_EQ(MapLayers[8].Objects[0].X1, (DynamicArray<int32_t>{0, 0}));
  EXPECT_EQ(MapSheets.size(), 2u);
  EXPECT_EQ(LineDefinitions.size(), 3u);
  EXPECT_EQ(ViewTopLeftHex, 17);
  EXPECT_EQ(ZoomPercent, 75);
  for (const layer_struct& layer : MapLayers) EXPECT_EQ(layer.State, 1);

  EXPECT_EQ(WriteBytes(QStringLiteral("second.qm3")), first);
}

// Hex lists are taken whole from the read buffer when they lie in it and value by value when
// they run across its end: a map of a few megabytes, with lists of every length from empty to
// past the inline room, puts lists across every buffer boundary.
TEST_F(MapFileTest, BigMapReadsBackWhereverItsListsMeetTheReadBuffersEnd) {
  TestDialogs dialogs;
  BuildEveryKindMap(300, 300, 4);
  for (size_t i = 0; i < MapLayers[0].Symbols.size(); ++i) {
    MapLayers[0].Symbols[i].clear();
    // List lengths cycle through 0 to 12 symbols, 0 to 5 lines and 0 to 6 sides. Hex 15, for
    // example, gets two symbols (15 % 13) with the values 15 and 16, three lines (15 % 6) and one
    // side (15 % 7) holding {1, 15}.
    for (size_t k = 0; k < i % 13; ++k) MapLayers[0].Symbols[i].push_back(int32_t(i + k) % 50);
    MapLayers[1].HexLines[i].clear();
    // The low and high bytes of the hex number go into the entry, so a list that lands on a
    // neighbouring hex shows up as a wrong value even where the lengths agree.
    for (size_t k = 0; k < i % 6; ++k) MapLayers[1].HexLines[i].push_back({uint8_t(k), uint8_t(i), uint8_t(i >> 8)});
    MapLayers[2].HexSides[i].clear();
    for (size_t k = 0; k < i % 7; ++k) MapLayers[2].HexSides[i].push_back({uint8_t(k + 1), uint8_t(i)});
  }
  // A copy, since the reset and the reading replace the contents of MapLayers itself.
  const DynamicArray<layer_struct> written = MapLayers;
  const QByteArray first = WriteBytes(QStringLiteral("big.qm3"));
  // Guards the test's purpose: should the map ever be written much smaller, the lists might no
  // longer meet a buffer's end and the comparisons would pass without proving anything.
  ASSERT_GT(first.size(), 4 << 20);

  ResetMapFileGlobals();
  TheFakeTerrainSet().levels = 4;
  TheFakeTerrainSet().gridType = 2;
  ASSERT_EQ(ReadMapFile(temp.file(QStringLiteral("big.qm3")), QString(), 'S'), 1);
  ASSERT_EQ(MapLayers.size(), written.size());
  // Compared inside EXPECT_TRUE so that a mismatch reports a plain false instead of printing parts
  // of very large containers.
  EXPECT_TRUE(MapLayers[0].Symbols == written[0].Symbols);
  EXPECT_TRUE(MapLayers[1].HexLines == written[1].HexLines);
  EXPECT_TRUE(MapLayers[2].HexSides == written[2].HexSides);
  EXPECT_TRUE(WriteBytes(QStringLiteral("again.qm3")) == first);
}

// Runs of empty hexes are passed over several at a time: runs of every length from none to
// past forty, odd and even, between written hexes of every list kind, meet the read buffer's end
// at every offset; a wholly empty layer of an odd number of hexes ends just before the next
// layer, which must not be eaten into.
TEST_F(MapFileTest, RunsOfEmptyHexesOfEveryLengthReadBackWherever) {
  TestDialogs dialogs;
  constexpr int kLevels = 2;
  TheFakeTerrainSet().levels = kLevels;
  SetMapSize(2, 601, 599);
  // 359999 hexes, an odd number, as the wholly empty layer needs.
  constexpr size_t hexes = 601 * 599;
  AddLayer(LayerSymbols, QStringLiteral("Terrain"));
  AddLayer(LayerHexLines, QStringLiteral("Roads"));
  AddLayer(LayerHexSides, QStringLiteral("Walls"));
  AddLayer(LayerText, QStringLiteral("Labels"));
  AddLayer(LayerSymbols, QStringLiteral("Nothing"));
  AddLayer(LayerSymbols, QStringLiteral("Last"));
  // The references are taken after the last AddLayer, so no later growth of MapLayers can move the
  // layers from under them.
  layer_struct& symbols = MapLayers[0];
  layer_struct& lines = MapLayers[1];
  layer_struct& sides = MapLayers[2];
  layer_struct& texts = MapLayers[3];
  layer_struct& last = MapLayers[5];
  MapLayers[4].Symbols.resize(hexes);
  symbols.Symbols.resize(hexes);
  lines.HexLines.resize(hexes);
  sides.HexSides.resize(hexes);
  texts.Texts.resize(hexes);
  last.Symbols.resize(hexes);
  // Written hexes lie `gap` apart, the gap running through 0..42 (a different phase per layer).
  const auto writtenHexes = [](size_t phase, auto write) {
    // The position moves on by the old gap before the gap grows, so the order of the two steps
    // matters. With phase 0 the written hexes are 0, 1, 3, 6, 10 and so on, leaving runs of 0, 1,
    // 2 and 3 empty hexes between them. After a gap of 42 it starts again at 0; one full round
    // covers 946 hexes, so each run length recurs hundreds of times at different places in the
    // file.
    for (size_t i = 0, gap = phase; i < hexes; i += gap + 1, gap = (gap + 1) % 43) write(i);
  };
  writtenHexes(0, [&](size_t i) { symbols.Symbols[i] = {int32_t(i), int32_t(i % 7)}; });
  writtenHexes(5, [&](size_t i) { lines.HexLines[i] = {{uint8_t(i), uint8_t(i >> 8), 1}}; });
  writtenHexes(11, [&](size_t i) { sides.HexSides[i] = {{uint8_t(i), 2}, {3, uint8_t(i >> 8)}, {4, 5}}; });
  writtenHexes(17, [&](size_t i) {
    text_struct text;
    text.Text = QByteArray::number(qulonglong(i));
    text.FontName = "Arial";
    text.Sizes.assign(kLevels, 8);
    text.Positions.assign(kLevels, int32_t(i % 9));
    texts.Texts[i].push_back(text);
  });
  last.Symbols[0] = {1};
  // With just the first and last hex filled, the layer holds one run of 359997 empty hexes. The
  // first hex also shows whether reading resumed at the right place after the empty layer before
  // it.
  last.Symbols[hexes - 1] = {2, 3, 4};
  const DynamicArray<layer_struct> written = MapLayers;
  const QByteArray first = WriteBytes(QStringLiteral("runs.qm3"));
  ASSERT_GT(first.size(), 3 << 20);

  ResetMapFileGlobals();
  TheFakeTerrainSet().levels = kLevels;
  TheFakeTerrainSet().gridType = 2;
  ASSERT_EQ(ReadMapFile(temp.file(QStringLiteral("runs.qm3")), QString(), 'S'), 1);
  ASSERT_EQ(MapLayers.size(), written.size());
  EXPECT_TRUE(MapLayers[0].Symbols == written[0].Symbols);
  EXPECT_TRUE(MapLayers[1].HexLines == written[1].HexLines);
  EXPECT_TRUE(MapLayers[2].HexSides == written[2].HexSides);
  ASSERT_EQ(MapLayers[3].Texts.size(), hexes);
  // Compared hex by hex, with the sizes first so that indexing the first text is valid. ASSERT
  // stops at the first difference and names its hex.
  for (size_t i = 0; i < hexes; ++i) {
    ASSERT_EQ(MapLayers[3].Texts[i].size(), written[3].Texts[i].size()) << i;
    if (!written[3].Texts[i].empty()) {
      ASSERT_EQ(MapLayers[3].Texts[i][0].Text, written[3].Texts[i][0].Text) << i;
    }
  }
  EXPECT_TRUE(MapLayers[4].Symbols == written[4].Symbols);
  EXPECT_EQ(MapLayers[5].Name, QStringLiteral("Last"));
  EXPECT_TRUE(MapLayers[5].Symbols == written[5].Symbols);
  EXPECT_TRUE(WriteBytes(QStringLiteral("again.qm3")) == first);
}

// A hex's texts are taken whole from the read buffer when they lie in it and value by value when
// they run across its end: texts of every length (none, a few bytes, a few hundred, one just
// within the longest a string may be), fonts the same as the text before, another or none,
// one to three texts a hex, put every field of a text across a buffer boundary somewhere.
TEST_F(MapFileTest, TextsReadBackWhereverOneMeetsTheReadBuffersEnd) {
  TestDialogs dialogs;
  constexpr int kLevels = 4;
  TheFakeTerrainSet().levels = kLevels;
  SetMapSize(2, 150, 140);
  layer_struct& texts = AddLayer(LayerText, QStringLiteral("Labels"));
  const size_t hexes = 150 * 140;
  texts.Texts.resize(hexes);
  const QByteArray fonts[] = {"Arial", "Arial", "Times New Roman", "", "Arial"};
  // The step depends on the hex, so the loop visits 0, 1, 3, 4, 6, 7 and so on. Multiples of three
  // get one text, the hexes after them get two, and the remaining hexes stay empty.
  for (size_t i = 0; i < hexes; i += 1 + i % 3) {
    for (size_t k = 0; k <= i % 3; ++k) {
      text_struct text;
      // Multiplying by a large odd number makes all four bytes vary from hex to hex, so a colour
      // put together from the wrong bytes does not pass.
      text.Colour = int32_t(i * 2654435761u);
      text.Style = uint8_t(i + k);
      // The tests apply in order, so a multiple of 17 is empty even if it is also a multiple of
      // 101. Hex 34 gets empty texts, hex 202 gets texts of 602 characters (400 + 202), and hex 4
      // gets one of four and one of five characters.
      const size_t length = i % 17 == 0 ? 0 : i % 101 == 0 ? 400 + i % 300 : (i + k) % 23;
      text.Text = QByteArray(qsizetype(length), char('a' + (i + k) % 26));
      // The first letter tells the texts of one hex apart, A for the first and B for the second,
      // so swapped texts are noticed. An empty text has no first character to set.
      if (length > 0) text.Text[0] = char('A' + k);
      // The first texts use Arial, Arial, Times New Roman, none, Arial, Arial in turn. That covers
      // a font repeated from the text before, a changed one, and a return from no font, both
      // within a hex and from one hex to the next.
      text.FontName = fonts[(i + k) % 5];
      for (int level = 0; level < kLevels; ++level) {
        text.Sizes.push_back(int32_t(i + k) * 3 + level);
        text.Positions.push_back(int32_t(i + k + level) % 9);
      }
      texts.Texts[i].push_back(text);
    }
  }
  // Hex 10500 is a multiple of three and so was given a text above; front() relies on that. If the
  // map's size or the loop's step changes, the chosen hex must still be one that was filled.
  texts.Texts[hexes / 2].front().Text = QByteArray(29999, 'L');  // the longest a string may be
  const DynamicArray<layer_struct> written = MapLayers;
  const QByteArray first = WriteBytes(QStringLiteral("texts.qm3"));
  ASSERT_GT(first.size(), 1 << 20);

  ResetMapFileGlobals();
  TheFakeTerrainSet().levels = kLevels;
  TheFakeTerrainSet().gridType = 2;
  ASSERT_EQ(ReadMapFile(temp.file(QStringLiteral("texts.qm3")), QString(), 'S'), 1);
  ASSERT_EQ(MapLayers.size(), 1u);
  const auto& read = MapLayers[0].Texts;
  const auto& wrote = written[0].Texts;
  ASSERT_EQ(read.size(), hexes);
  for (size_t i = 0; i < hexes; ++i) {
    // The counts must agree before the inner loop, which indexes both lists by the size of the one
    // read.
    ASSERT_EQ(read[i].size(), wrote[i].size()) << i;
    for (size_t k = 0; k < read[i].size(); ++k) {
      const text_struct& a = read[i][k];
      const text_struct& b = wrote[i][k];
      ASSERT_EQ(a.Colour, b.Colour) << i;
      ASSERT_EQ(a.Style, b.Style) << i;
      ASSERT_EQ(a.Text, b.Text) << i;
      ASSERT_EQ(a.FontName, b.FontName) << i;
      ASSERT_EQ(a.Sizes, b.Sizes) << i;
      ASSERT_EQ(a.Positions, b.Positions) << i;
    }
  }
  EXPECT_TRUE(WriteBytes(QStringLiteral("again.qm3")) == first);
}

TEST_F(MapFileTest, ElevationsReadBackWhereverAValueMeetsTheReadBuffersEnd) {
  TestDialogs dialogs;
  TheFakeTerrainSet().levels = 2;
  // A layer name one to four characters long moves the elevations a byte at a time against
  // the reader's buffer, so in one of the runs a value is split across two fills of it.
  for (int nameLength = 1; nameLength <= 4; ++nameLength) {
    ResetMapFileGlobals();
    SetMapSize(2, 600, 600);
    layer_struct& elevations = AddLayer(LayerElevations, QString(nameLength, QLatin1Char('E')));
    // 360000 values of four bytes make 1440000 bytes, enough on their own to pass the size check
    // below.
    elevations.Elevations.resize(600 * 600);
    // The odd multiplier gives each hex a different 32-bit value, negative ones included, so a
    // value joined from the wrong halves or shifted by a byte cannot match.
    for (size_t i = 0; i < elevations.Elevations.size(); ++i) elevations.Elevations[i] = int32_t(i * 2654435761u);
    // Copied before the reset, because the reference points into MapLayers, which the reset and
    // the reading replace.
    const DynamicArray<int32_t> written = elevations.Elevations;
    const QByteArray bytes = WriteBytes();
    ASSERT_GT(bytes.size(), 1 << 20);

    ResetMapFileGlobals();
    ASSERT_EQ(ReadMapFile(temp.file(QStringLiteral("map.qm3")), QString(), 'S'), 1) << nameLength;
    ASSERT_EQ(MapLayers.size(), 1u);
    EXPECT_TRUE(MapLayers[0].Elevations == written) << nameLength;
  }
}

TEST_F(MapFileTest, HandBuiltCurrentVersionFileReadsEveryField) {
  TestDialogs dialogs;
  // Fixed bytes tie the reader to the stored layout itself. A round trip alone would still succeed
  // if reader and writer changed together and could no longer read existing files.
  const QByteArray fixture = ReadHexFixture(QStringLiteral("every-kind-v307.hex"));
  ASSERT_FALSE(fixture.isEmpty());
  WriteAllBytes(temp.file(QStringLiteral("tiny.qm3")), fixture);
  // Two levels, to match the pairs of per-level values in the fixture, such as the text sizes 10
  // and 12; the writing at the end needs the same count to give the same bytes.
  TheFakeTerrainSet().levels = 2;
  TheFakeTerrainSet().gridType = 2;

  ASSERT_EQ(ReadMapFile(temp.file(QStringLiteral("tiny.qm3")), QString(), 'S'), 1);
  EXPECT_EQ(MapFileVersion, 307);
  EXPECT_EQ(MapSymbolSetFile, QStringLiteral("Set.tst"));
  EXPECT_EQ(MapEcxFile, QStringLiteral("generic.ecx"));
  EXPECT_EQ(MapKind, 1);
  EXPECT_EQ(MapDescription, QStringLiteral("Tiny"));
  EXPECT_EQ(MapData.HexCount, 2);
  EXPECT_EQ(MapPath, temp.file(QStringLiteral("tiny.qm3")));
  ASSERT_EQ(MapLayers.size(), 9u);

  const layer_struct& symbols = MapLayers[0];
  EXPECT_EQ(symbols.LevelOn, (DynamicArray<uint8_t>{1, 0}));
  EXPECT_EQ(symbols.Name, QStringLiteral("S"));
  EXPECT_EQ(symbols.Description, QStringLiteral("d"));
  EXPECT_EQ(symbols.ZoomTo, 200);
  EXPECT_EQ(symbols.Symbols, (DynamicArray<map_ter_sym_struct>{{5, 7}, {}}));
  EXPECT_EQ(MapLayers[1].PinLevel, -1);
  EXPECT_EQ(MapLayers[1].ConfigFlag, 1);
  EXPECT_EQ(MapLayers[1].HexLines[0], (map_hexline_type_struct{{1, 0x12, 0}}));
  EXPECT_EQ(MapLayers[2].HexSides[1], (map_hexside_type_struct{{2, 5}}));
  EXPECT_EQ(MapLayers[3].On, 0) << "elevation layers come back hidden";
  EXPECT_EQ(MapLayers[3].Elevations, (DynamicArray<int32_t>{100, -5}));
  const text_struct& text = MapLayers[4].Texts[0][0];
  EXPECT_EQ(text.Colour, 0xFF);
  EXPECT_EQ(text.Style, TextStyleBold);
  EXPECT_EQ(text.Text, QByteArray("Ford"));
  EXPECT_EQ(text.FontName, QByteArray("Arial"));
  EXPECT_EQ(text.Sizes, (DynamicArray<int32_t>{10, 12}));
  EXPECT_EQ(text.Positions, (DynamicArray<int32_t>{4, 5}));
  EXPECT_EQ(MapLayers[5].GridColour, 0x00010203) << "a version 307 grid keeps its colour";
  const map_image_struct& image = MapLayers[6].Images[0];
  EXPECT_EQ(image.Transparent, 1);
  EXPECT_EQ(image.Position, (DynamicArray<QPoint>{QPoint(3, 4)}));
  EXPECT_EQ(image.FileName, QStringLiteral("pic.bmp"));
  EXPECT_EQ(MapLayers[7].Kind, LayerImageAlt);
  const vectortype_struct& line = MapLayers[8].Objects[0];
  EXPECT_EQ(line.Y2, (DynamicArray<int32_t>{4, 0}));
  EXPECT_EQ(line.PenColour, 0x00FF0000);
  EXPECT_EQ(line.PenWidth, (DynamicArray<int32_t>{2, 0}));
  EXPECT_EQ(line.BrushPattern, -1);
  const vectortype_struct& label = MapLayers[8].Objects[1];
  EXPECT_EQ(label.FontStyle, FontStyleBold | FontStyleUnderline);
  EXPECT_EQ(label.Angle, 90);
  EXPECT_EQ(label.FontSize, (DynamicArray<int32_t>{12, 0}));
  EXPECT_EQ(label.Text, QStringLiteral("Bridge"));
  EXPECT_EQ(label.FontName, QStringLiteral("Times"));
  EXPECT_EQ(label.BrushColour, 0x00FFFFFF);
  ASSERT_EQ(MapSheets.size(), 1u);
  EXPECT_EQ(MapSheets[0].LastColumn, 1);
  EXPECT_EQ(MapSheets[0].Flags, SheetNumericColumns | SheetNumericRows);
  EXPECT_EQ(MapSheets[0].ColumnChars, 2);
  EXPECT_EQ(MapSheets[0].ColumnStart, 1);
  ASSERT_EQ(LineDefinitions.size(), 1u);
  EXPECT_EQ(LineDefinitions[0].Name, QByteArray("Road"));
  EXPECT_EQ(LineDefinitions[0].Colour, 0x4080);
  EXPECT_EQ(StoreViewInMap, 1);
  EXPECT_EQ(ViewTopLeftHex, 1);
  EXPECT_EQ(ZoomPercent, 50);
  ASSERT_EQ(GeoTiles.size(), 1u);
  EXPECT_EQ(GeoTiles[0].Columns, 2);
  EXPECT_EQ(GeoTiles[0].GridType, 2);
  EXPECT_EQ(GeoTiles[0].FirstColumn, 0);

  // Written back it is the same file, the shown elevation flag aside.
  QByteArray expected = fixture;
  const QByteArray elevationRecord = Hex("04 01 01 01 00");
  // The pattern is the record's kind, its shown flag, two level flags and one more byte, followed
  // by the first letter of the name to make the match more exact. The byte after the kind is
  // therefore the shown flag: the file stores 1, the reader hides the layer, and the writer stores
  // that 0.
  const qsizetype at = expected.indexOf(elevationRecord + "E");
  ASSERT_GT(at, 0);
  expected[at + 1] = 0;
  EXPECT_EQ(WriteBytes(), expected);
}

TEST_F(MapFileTest, ByteFieldsStoredAsIntsKeepTheirLowByte) {
  TestDialogs dialogs;
  QByteArray bytes = ReadHexFixture(QStringLiteral("every-kind-v307.hex"));
  // The hex line's Bits1 (0x12), the side's Bits (5) and the text's style (0x10), each given
  // high bytes that the byte fields cannot hold.
  const QByteArray line = Hex("00 00 00 01 00 00 00 12 00 00 00 00");
  const QByteArray side = Hex("00 00 00 02 00 00 00 05 FE");
  const QByteArray style = Hex("00 00 00 10") + "Ford";
  ASSERT_GT(bytes.indexOf(line), 0);
  // Integers are stored with the high byte first, so each patch lands above the byte that must
  // survive. The line's value becomes 0x7F12 and must read as 0x12, the side's becomes 0x0105 and
  // must read as 5, and the style becomes 0x00330010 and must read as 0x10.
  bytes[bytes.indexOf(line) + 6] = 0x7F;
  bytes[bytes.indexOf(side) + 6] = 0x01;
  bytes[bytes.indexOf(style) + 1] = 0x33;
  WriteAllBytes(temp.file(QStringLiteral("wide.qm3")), bytes);
  ASSERT_EQ(ReadMapFile(temp.file(QStringLiteral("wide.qm3")), QString(), 'S'), 1);
  EXPECT_EQ(MapLayers[1].HexLines[0][0].Bits1, 0x12);
  EXPECT_EQ(MapLayers[2].HexSides[1][0].Bits, 5);
  EXPECT_EQ(MapLayers[4].Texts[0][0].Style, 0x10);
}

TEST_F(MapFileTest, OlderVersionGetsTheDefaultsOfWhatItLacks) {
  TestDialogs dialogs;
  WriteAllBytes(temp.file(QStringLiteral("old.qm3")), ReadHexFixture(QStringLiteral("old-v302.hex")));
  ASSERT_EQ(ReadMapFile(temp.file(QStringLiteral("old.qm3")), QString(), 'S'), 1);
  EXPECT_EQ(MapFileVersion, 302);
  EXPECT_EQ(MapKind, 3);
  EXPECT_EQ(MapDescription, QStringLiteral("-"));
  ASSERT_EQ(MapLayers.size(), 3u);
  // Descriptions, level flags, pin level and zoom range came after version 302, so every layer
  // gets the same defaults for them, while the symbols, texts and line widths checked below come
  // from the file.
  for (const layer_struct& layer : MapLayers) {
    EXPECT_EQ(layer.Description, QStringLiteral("-"));
    EXPECT_EQ(layer.PinLevel, -1);
    EXPECT_EQ(layer.ZoomFrom, 0);
    EXPECT_EQ(layer.ZoomTo, 200);
    EXPECT_EQ(layer.LevelOn, (DynamicArray<uint8_t>{1, 1, 1}));
  }
  EXPECT_EQ(MapLayers[0].ConfigFlag, 1);
  EXPECT_EQ(MapLayers[0].Symbols, (DynamicArray<map_ter_sym_struct>{{4}, {9}}));
  EXPECT_EQ(MapLayers[1].GridColour, DefaultGridColour);
  EXPECT_EQ(MapLayers[2].Texts[0][0].Sizes, (DynamicArray<int32_t>{8, 9, 10}));
  EXPECT_EQ(MapLayers[2].Texts[0][0].Positions, (DynamicArray<int32_t>{0, 1, 2}));
  ASSERT_EQ(LineDefinitions.size(), 1u);
  EXPECT_EQ(LineDefinitions[0].Widths, (DynamicArray<int32_t>{1, 2, 3}));
  EXPECT_EQ(ZoomPercent, 100);
  EXPECT_EQ(GeoTiles[0].GridType, 1);
}

TEST_F(MapFileTest, VersionsBetweenGetDefaultsOnlyForFieldsAddedAfterThem) {
  TestDialogs dialogs;
  // A map written now, then relabelled: the layer records of 304 and 305 hold descriptions but
  // no pin level or zoom range. Build such a file from a current one by cutting those ints.
  TheFakeTerrainSet().levels = 1;
  // One level, so the record searched for below has a single level flag between the shown flag and
  // the byte before the name.
  SetMapSize(1, 1, 1);
  layer_struct& grid = AddLayer(LayerGrid, QStringLiteral("G"));
  grid.GridColour = 0x123456;
  QByteArray bytes = WriteBytes();
  const QByteArray record = Hex("06 01 01 00") + "G" + '\0' + "G notes" + '\0';
  const qsizetype at = bytes.indexOf(record);
  ASSERT_GT(at, 0);
  // Three four-byte integers follow the description: the pin level and the two ends of the zoom
  // range.
  bytes.remove(at + record.size(), 12);
  // The version is a four-byte integer at offset 4, high byte first. 307 is 0x0133 and 305 is
  // 0x0131, so changing the last byte is enough.
  bytes[7] = char(0x31);  // version 305
  WriteAllBytes(temp.file(QStringLiteral("v305.qm3")), bytes);

  ResetMapFileGlobals();
  ASSERT_EQ(ReadMapFile(temp.file(QStringLiteral("v305.qm3")), QString(), 'S'), 1);
  ASSERT_EQ(MapLayers.size(), 1u);
  EXPECT_EQ(MapLayers[0].Description, QStringLiteral("G notes"));
  EXPECT_EQ(MapLayers[0].PinLevel, -1);
  EXPECT_EQ(MapLayers[0].ZoomTo, 200);
  EXPECT_EQ(MapLayers[0].GridColour, DefaultGridColour) << "grid colours before 307 are replaced";
}

TEST_F(MapFileTest, EachVersionFrom302To307ReadsWhatItHoldsAndANewerOneIsRefused) {
  // One map written now, then cut down to each older version's layout: 303 added the per-level
  // flags, 304 the descriptions (305 nothing more), 306 the pin level and zoom range, 307 kept
  // the grid colour as stored.
  TheFakeTerrainSet().levels = 2;
  SetMapSize(2, 1, 1);
  MapDescription = QStringLiteral("About");
  layer_struct& grid = AddLayer(LayerGrid, QStringLiteral("G"));
  grid.GridColour = 0x123456;
  grid.LevelOn = {1, 0};
  const QByteArray current = WriteBytes();
  const QByteArray mapDescription = QByteArray("About") + '\0' + char(SectionEnd);
  const QByteArray recordHead = Hex("06 01 01 00 00") + "G" + '\0';
  // The cuts below find their place by searching, so each pattern must occur exactly once; a
  // second match could lead a cut into unrelated bytes.
  ASSERT_EQ(current.count(mapDescription), 1);
  ASSERT_EQ(current.count(recordHead + "G notes" + '\0'), 1);
  // Cuts the fields from the back of the layer record to the front, so that the offsets worked out
  // at the start stay valid: first the 12 bytes after the description, then the description's 8.
  // Removing the map's description can shift the record, so its head is searched for again before
  // the level flags go. Version 302 takes every cut and loses 28 bytes in all; 306 and later lose
  // none.
  auto asVersion = [&](int version) {
    QByteArray bytes = current;
    const qsizetype record = bytes.indexOf(recordHead);
    const qsizetype afterName = record + recordHead.size();
    if (version < 306) bytes.remove(afterName + 8, 12);  // pin level, zoom from, zoom to
    if (version < 304) {
      bytes.remove(afterName, 8);                          // "G notes"
      bytes.remove(bytes.indexOf(mapDescription), 6);      // "About"
    }
    if (version < 303) bytes.remove(bytes.indexOf(recordHead) + 2, 2);  // the two level flags
    // Writes the two low bytes of the version, high byte first: 302 becomes 01 2E and 307 becomes
    // 01 33. The two bytes above them stay zero.
    bytes[6] = char(version >> 8);
    bytes[7] = char(version & 0xFF);
    return bytes;
  };
  struct Case {
    int version;
    const char* description;
    DynamicArray<uint8_t> levelOn;
    int pinLevel, zoomFrom, zoomTo;
    TColor gridColour;
  };
  // The stored flags are {1, 0}, so the {1, 1} of version 302 proves a default and not a stored
  // value. Likewise the pin level 1 and zoom range 10 to 150, which AddLayer gave the layer,
  // differ from the defaults -1 and 0 to 200.
  const Case cases[] = {
      {302, "-", {1, 1}, -1, 0, 200, DefaultGridColour},
      {303, "-", {1, 0}, -1, 0, 200, DefaultGridColour},
      {304, "G notes", {1, 0}, -1, 0, 200, DefaultGridColour},
      {305, "G notes", {1, 0}, -1, 0, 200, DefaultGridColour},
      {306, "G notes", {1, 0}, 1, 10, 150, DefaultGridColour},
      {307, "G notes", {1, 0}, 1, 10, 150, 0x123456},
  };
  for (const Case& c : cases) {
    TestDialogs dialogs;
    const QString name = QStringLiteral("v%1.qm3").arg(c.version);
    WriteAllBytes(temp.file(name), asVersion(c.version));
    ResetMapFileGlobals();
    // Set before each reading, as the two level flags expected in every row need a set of two
    // levels.
    TheFakeTerrainSet().levels = 2;
    ASSERT_EQ(ReadMapFile(temp.file(name), QString(), 'S'), 1) << c.version;
    EXPECT_EQ(MapFileVersion, c.version);
    EXPECT_EQ(MapDescription, c.version >= 304 ? QStringLiteral("About") : QStringLiteral("-"));
    ASSERT_EQ(MapLayers.size(), 1u) << c.version;
    const layer_struct& layer = MapLayers[0];
    EXPECT_EQ(layer.Name, QStringLiteral("G")) << c.version;
    EXPECT_EQ(layer.Description, QString::fromLatin1(c.description)) << c.version;
    EXPECT_EQ(layer.LevelOn, c.levelOn) << c.version;
    EXPECT_EQ(layer.PinLevel, c.pinLevel) << c.version;
    EXPECT_EQ(layer.ZoomFrom, c.zoomFrom) << c.version;
    EXPECT_EQ(layer.ZoomTo, c.zoomTo) << c.version;
    EXPECT_EQ(layer.GridColour, c.gridColour) << c.version;
  }

  // A newer file is refused with a clear message and the open map stays as it is.
  TestDialogs dialogs;
  dialogs.expectSystemBox();
  const QString path = MapPath;
  // No cut applies to 308, so the file is a sound current one but for its number, and the refusal
  // can come from nothing else.
  WriteAllBytes(temp.file(QStringLiteral("v308.qm3")), asVersion(308));
  EXPECT_EQ(ReadMapFile(temp.file(QStringLiteral("v308.qm3")), QString(), 'S'), 0);
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_TRUE(dialogs.asked()[0].text.contains(QStringLiteral("newer version"))) << dialogs.asked()[0].text.toStdString();
  EXPECT_TRUE(dialogs.asked()[0].text.contains(QStringLiteral("308")));
  // The open map is the one left by the last row of the table, so 307 must stay last for this and
  // the grid colour below to hold.
  EXPECT_EQ(MapFileVersion, 307);
  EXPECT_EQ(MapPath, path);
  ASSERT_EQ(MapLayers.size(), 1u);
  EXPECT_EQ(MapLayers[0].GridColour, 0x123456);
}

// A file that is no map at all (a picture renamed, text, a file cut before its version) says so,
// instead of naming a "newer version" made of its first bytes, and leaves the open map alone.
TEST_F(MapFileTest, AFileThatIsNoMapIsCalledSoAndTheOpenMapStays) {
  TestDialogs dialogs;
  BuildEveryKindMap(3, 3, 2);
  const QString path = MapPath;
  const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");
  QByteArray markOnly = WriteBytes().left(8);
  // The first eight bytes are the mark and the version. Changing the low byte of 307 (0x0133) to 5
  // gives 0x0105, or 261, which is below 302, the oldest version read in these tests.
  markOnly[7] = 5;  // the right mark with a version below any map's
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"picture.qm3", png},
      {"text.qm3", QByteArray("Hello, this is a note and no map at all.\n")},
      {"cut.qm3", QByteArray::fromHex("0000012c")},
      {"old.qm3", markOnly},
  };
  for (const auto& c : cases) {
    // Each case has its own dialogs, so the count of one box below belongs to this refusal alone.
    TestDialogs refused;
    refused.expectSystemBox();
    const QString file = temp.file(QString::fromLatin1(c.name));
    WriteAllBytes(file, c.bytes);
    EXPECT_EQ(ReadMapFile(file, QString(), 'S'), 0) << c.name;
    ASSERT_EQ(refused.asked().size(), 1u) << c.name;
    const QString text = refused.asked()[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("not a map file"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("version"))) << text.toStdString();
    EXPECT_EQ(MapPath, path);
    EXPECT_EQ(MapLayers.size(), 9u) << c.name;
  }
}

TEST_F(MapFileTest, ViewIsStoredOnlyWhenAskedAndRestoredOnlyWhenOpening) {
  TestDialogs dialogs;
  BuildEveryKindMap(3, 3, 2);
  StoreViewInMap = 0;
  WriteBytes();
  // Changed after the writing, so the 0 and 100 expected below can only come from the reading,
  // which falls back to them when the file stores no view.
  ViewTopLeftHex = 5;
  ZoomPercent = 60;
  ASSERT_EQ(ReadMapFile(temp.file(QStringLiteral("map.qm3")), QString(), 'S'), 1);
  EXPECT_EQ(StoreViewInMap, 0);
  EXPECT_EQ(ViewTopLeftHex, 0);
  EXPECT_EQ(ZoomPercent, 100);

  StoreViewInMap = 1;
  ViewTopLeftHex = 4;
  ZoomPercent = 150;
  WriteBytes();
  // The open view now differs from the stored 4 and 150. Mode U must leave 2 and 80 standing, and
  // mode S, reading the same file, must bring the stored values back.
  ViewTopLeftHex = 2;
  ZoomPercent = 80;
  const QString pathBefore = MapPath;
  ASSERT_EQ(ReadMapFile(temp.file(QStringLiteral("map.qm3")), QString(), 'U'), 1);
  EXPECT_EQ(ViewTopLeftHex, 2) << "an undo reload leaves the view alone";
  EXPECT_EQ(ZoomPercent, 80);
  EXPECT_EQ(MapPath, pathBefore);
  ASSERT_EQ(ReadMapFile(temp.file(QStringLiteral("map.qm3")), QString(), 'S'), 1);
  EXPECT_EQ(ViewTopLeftHex, 4);
  EXPECT_EQ(ZoomPercent, 150);
}

TEST_F(MapFileTest, PerLevelFieldsAreWrittenForExactlyTheSetsLevels) {
  TestDialogs dialogs;
  BuildEveryKindMap(2, 2, 4);
  MapLayers[0].LevelOn = {0, 1};  // wrong length: written as L bytes equal to On
  MapLayers[0].On = 1;
  // With four levels, the six sizes are cut to the first four, and the single position is filled
  // up with zeros to {1, 0, 0, 0}.
  MapLayers[4].Texts[0][0].Sizes = {20, 21, 22, 23, 24, 25};
  MapLayers[4].Texts[0][0].Positions = {1};
  WriteBytes();
  ResetMapFileGlobals();
  TheFakeTerrainSet().levels = 4;
  ASSERT_EQ(ReadMapFile(temp.file(QStringLiteral("map.qm3")), QString(), 'S'), 1);
  EXPECT_EQ(MapLayers[0].LevelOn, (DynamicArray<uint8_t>{1, 1, 1, 1}));
  EXPECT_EQ(MapLayers[4].Texts[0][0].Sizes, (DynamicArray<int32_t>{20, 21, 22, 23}));
  EXPECT_EQ(MapLayers[4].Texts[0][0].Positions, (DynamicArray<int32_t>{1, 0, 0, 0}));
}

TEST_F(MapFileTest, TrailingBytesAreNeverRead) {
  TestDialogs dialogs;
  BuildEveryKindMap(2, 2, 2);
  QByteArray bytes = WriteBytes();
  // The last 16 bytes (draw sequence, end mark, options) may be anything, even missing.
  for (qsizetype i = bytes.size() - 16; i < bytes.size(); ++i) bytes[i] = char(0xAB);
  WriteAllBytes(temp.file(QStringLiteral("odd.qm3")), bytes);
  EXPECT_EQ(ReadMapFile(temp.file(QStringLiteral("odd.qm3")), QString(), 'S'), 1);
  WriteAllBytes(temp.file(QStringLiteral("short.qm3")), bytes.left(bytes.size() - 16));
  EXPECT_EQ(ReadMapFile(temp.file(QStringLiteral("short.qm3")), QString(), 'S'), 1);
}

TEST_F(MapFileTest, CompanionNameGetsItsDefaults) {
  TestDialogs dialogs;
  // An empty companion name becomes generic.ecx, unless the symbol set is the one named in the
  // second row, which is recognised without its folder and in any letter case. A name already
  // given is kept. The writer puts the default into MapEcxFile itself, so each case has to set
  // both names afresh.
  const struct {
    const char* set;
    const char* ecx;
    const char* expected;
  } cases[] = {
      {"Desert.tst", "", "generic.ecx"},
      {"C:\\Sets\\Riduda Horizontal Hex.set", "", "riduda horizontal hex.ecx"},
      {"riduda horizontal hex.set", "mine.ecx", "mine.ecx"},
  };
  for (const auto& c : cases) {
    MapSymbolSetFile = QString::fromLatin1(c.set);
    MapEcxFile = QString::fromLatin1(c.ecx);
    WriteBytes();
    EXPECT_EQ(MapEcxFile, QString::fromLatin1(c.expected)) << c.set;
  }
}

TEST_F(MapFileTest, MissingFilesAreFoundInModeSOnlyAndChangeNothingOtherwise) {
  TestDialogs dialogs;
  BuildEveryKindMap(2, 2, 2);
  QDir().mkpath(temp.file(QStringLiteral("moved")));
  EXPECT_EQ(WriteMapFile(temp.file(QStringLiteral("moved/Forest.qm3"))), 1);
  // A path that no file here has, so any reading that touched MapPath would show.
  MapPath = temp.file(QStringLiteral("keep.qm3"));
  const size_t layers = MapLayers.size();

  // Mode U gives up on a missing file or a folder even though a search folder is passed. Mode S
  // does search, but answers 0 as well when no file of that name turns up.
  EXPECT_EQ(ReadMapFile(temp.file(QStringLiteral("gone.qm3")), temp.path(), 'U'), 0);
  EXPECT_EQ(ReadMapFile(temp.file(QStringLiteral("moved")), temp.path(), 'U'), 0) << "a folder";
  EXPECT_EQ(ReadMapFile(temp.file(QStringLiteral("nowhere.qm3")), temp.path(), 'S'), 0);
  EXPECT_EQ(MapLayers.size(), layers);
  EXPECT_EQ(MapPath, temp.file(QStringLiteral("keep.qm3")));

  // A stored Windows path whose file has moved is found by its name.
  ASSERT_EQ(ReadMapFile(QStringLiteral("D:\\Old Maps\\forest.QM3"), temp.path(), 'S'), 1);
  // The file lies one folder below the search folder and differs in letter case, so the search
  // goes into subfolders and ignores case. Canonical paths are compared because the same file may
  // be reached by differently spelled paths, for instance through a symbolic link.
  EXPECT_EQ(QFileInfo(MapPath).canonicalFilePath(),
            QFileInfo(temp.file(QStringLiteral("moved/Forest.qm3"))).canonicalFilePath());
}

TEST_F(MapFileTest, FailedSaveKeepsThePreviousFileAndSaysSo) {
  TestDialogs dialogs;
  BuildEveryKindMap(2, 2, 2);
  const QByteArray before = WriteBytes();
  // Makes the new contents differ from the saved ones, so an overwritten file could not pass for
  // the old one.
  MapDescription = QStringLiteral("changed");
  dialogs.answerStandard(StandardButton::Ok);
  {
    // The device fills up after the first bytes of the new file.
    FileSizeLimit full(16);
    // The limit lasts until the end of this block, so the checks after it run with normal file
    // writing.
    EXPECT_EQ(WriteMapFile(temp.file(QStringLiteral("map.qm3"))), 0);
  }
  // A failed save must also clear away the partly written file, not just spare the old one.
  EXPECT_TRUE(LeftoverTemporaries(temp.path()).isEmpty());
  // Exactly one box is shown. Its reason is the system's text for EFBIG, the error for a file
  // grown past its size limit, which is how the full device is imitated here.
  ASSERT_EQ(dialogs.asked().size(), 1u);
  // The box says why, in the system's words.
  EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("Could not save map file: ") + temp.file(QStringLiteral("map.qm3")) +
                                         QStringLiteral("\nThe file could not be written: ") +
                                         QString::fromLocal8Bit(std::strerror(EFBIG)) + QLatin1Char('.'));
  EXPECT_EQ(ReadAllBytes(temp.file(QStringLiteral("map.qm3"))), before);
}

TEST_F(MapFileTest, SavingBringsPicturesBesideTheMapButCopiesDoNot) {
  TestDialogs dialogs;
  BuildEveryKindMap(2, 2, 2);
  QDir().mkpath(temp.file(QStringLiteral("pics")));
  QDir().mkpath(temp.file(QStringLiteral("maps")));
  QImage picture(4, 3, QImage::Format_RGB32);
  picture.fill(qRgb(10, 200, 30));
  ASSERT_TRUE(picture.save(temp.file(QStringLiteral("pics/Castle.jpg")), "JPG"));
  ASSERT_TRUE(picture.save(temp.file(QStringLiteral("maps/Keep.bmp")), "BMP"));
  MapPath = temp.file(QStringLiteral("maps/Forest.qm3"));
  layer_struct& images = MapLayers[6];
  images.Images.resize(2);
  // One picture lies outside the map's folder and in another format, the other already beside the
  // map as a bitmap, so a save has to treat them differently.
  images.Images[0].FileName = temp.file(QStringLiteral("pics/Castle.jpg"));
  images.Images[1].FileName = temp.file(QStringLiteral("maps/Keep.bmp"));
  images.Images[1].Position = {QPoint(1, 1)};
  LoadImageLayerFiles();

  ASSERT_EQ(WriteMapFileCopy(temp.file(QStringLiteral("snapshot.dat"))), 1);
  EXPECT_EQ(images.Images[0].FileName, temp.file(QStringLiteral("pics/Castle.jpg")));
  EXPECT_FALSE(QFile::exists(temp.file(QStringLiteral("maps/Castle.bmp"))));

  // Unlike the copy above, a save converts the outside picture to a bitmap beside the map and
  // changes its name in the open map before the name is written, so the file already holds the new
  // path. The picture that was there keeps its name.
  ASSERT_EQ(WriteMapFile(MapPath), 1);
  EXPECT_EQ(images.Images[0].FileName, temp.file(QStringLiteral("maps/Castle.bmp")));
  EXPECT_EQ(QImage(temp.file(QStringLiteral("maps/Castle.bmp"))).size(), QSize(4, 3));
  EXPECT_EQ(images.Images[1].FileName, temp.file(QStringLiteral("maps/Keep.bmp")));
  EXPECT_TRUE(ReadAllBytes(MapPath).contains(temp.file(QStringLiteral("maps/Castle.bmp")).toLatin1()));
}

TEST_F(MapFileTest, PicturesOfTheSameBaseNameNeverOverwriteEachOther) {
  TestDialogs dialogs;
  BuildEveryKindMap(2, 2, 2);
  QDir().mkpath(temp.file(QStringLiteral("pics")));
  QDir().mkpath(temp.file(QStringLiteral("maps")));
  const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
  // The third entry repeats the first on purpose, so the loop below creates just two files for
  // three images.
  const char* const files[] = {"pics/Tower.png", "pics/Tower.jpg", "pics/Tower.png"};
  for (int i = 0; i < 2; ++i) {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(colours[i]);
    ASSERT_TRUE(picture.save(temp.file(QString::fromLatin1(files[i]))));
  }
  // Someone's own picture of that name is already beside the map.
  QImage own(3, 3, QImage::Format_RGB32);
  own.fill(colours[2]);
  ASSERT_TRUE(own.save(temp.file(QStringLiteral("maps/Tower.bmp")), "BMP"));
  const QByteArray ownBytes = ReadAllBytes(temp.file(QStringLiteral("maps/Tower.bmp")));
  MapPath = temp.file(QStringLiteral("maps/Keep.qm3"));
  layer_struct& images = MapLayers[6];
  images.Images.resize(3);
  for (int i = 0; i < 3; ++i) images.Images[size_t(i)].FileName = temp.file(QString::fromLatin1(files[i]));
  LoadImageLayerFiles();

  ASSERT_EQ(WriteMapFile(MapPath), 1);
  EXPECT_EQ(ReadAllBytes(temp.file(QStringLiteral("maps/Tower.bmp"))), ownBytes);
  // Tower.bmp is taken, so the numbering starts at 2: the PNG becomes Tower 2, the JPEG, a
  // different file, becomes Tower 3, and the repeated PNG reuses Tower 2.
  EXPECT_EQ(images.Images[0].FileName, temp.file(QStringLiteral("maps/Tower 2.bmp")));
  EXPECT_EQ(images.Images[1].FileName, temp.file(QStringLiteral("maps/Tower 3.bmp")));
  EXPECT_EQ(images.Images[2].FileName, images.Images[0].FileName) << "one picture used twice is copied once";
  // The colour proves which source was copied. Red came from the PNG, which is lossless, so the
  // pixel can be compared exactly.
  EXPECT_EQ(QImage(temp.file(QStringLiteral("maps/Tower 2.bmp"))).pixelColor(0, 0), QColor(Qt::red));
  EXPECT_FALSE(QFile::exists(temp.file(QStringLiteral("maps/Tower 4.bmp"))));
}

// Every numbered name beside the map taken: the picture is not brought there, and no file there
// is written over; the map names the picture where it lies.
TEST_F(MapFileTest, APictureWithNoFreeNameBesideTheMapOverwritesNothing) {
  TestDialogs dialogs;
  BuildEveryKindMap(2, 2, 2);
  QDir().mkpath(temp.file(QStringLiteral("pics")));
  QDir().mkpath(temp.file(QStringLiteral("maps")));
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(temp.file(QStringLiteral("pics/Tower.png"))));
  WriteAllBytes(temp.file(QStringLiteral("maps/Tower.bmp")), "someone's own");
  // Together with the plain name this takes every number up to 9999, the point by which the search
  // for a free name must have given up.
  for (int n = 2; n < 10000; ++n)
    WriteAllBytes(temp.file(QStringLiteral("maps/Tower %1.bmp").arg(n)), "someone's own");
  MapPath = temp.file(QStringLiteral("maps/Keep.qm3"));
  layer_struct& images = MapLayers[6];
  images.Images.resize(1);
  images.Images[0].FileName = temp.file(QStringLiteral("pics/Tower.png"));
  LoadImageLayerFiles();

  // The save still succeeds: a picture that cannot be brought along is no reason to refuse the
  // map.
  ASSERT_EQ(WriteMapFile(MapPath), 1);
  EXPECT_EQ(images.Images[0].FileName, temp.file(QStringLiteral("pics/Tower.png")));
  EXPECT_EQ(ReadAllBytes(temp.file(QStringLiteral("maps/Tower 9999.bmp"))), "someone's own");
  EXPECT_EQ(ReadAllBytes(temp.file(QStringLiteral("maps/Tower.bmp"))), "someone's own");
}

TEST_F(MapFileTest, ReadingReplacesTheWholeOpenMap) {
  TestDialogs dialogs;
  BuildEveryKindMap(4, 4, 2);
  WriteBytes(QStringLiteral("big.qm3"));
  ResetMapFileGlobals();
  TheFakeTerrainSet().levels = 2;
  SetMapSize(1, 1, 1);
  AddLayer(LayerGrid, QStringLiteral("only"));
  WriteBytes(QStringLiteral("small.qm3"));

  // The big map fills the layers, draw order, sheets and line definitions first. The small one has
  // a single layer and no sheets or lines, so anything the second reading appended to or failed to
  // clear would remain visible.
  ASSERT_EQ(ReadMapFile(temp.file(QStringLiteral("big.qm3")), QString(), 'S'), 1);
  ASSERT_EQ(ReadMapFile(temp.file(QStringLiteral("small.qm3")), QString(), 'S'), 1);
  EXPECT_EQ(MapLayers.size(), 1u);
  EXPECT_EQ(LayerDrawOrder, (DynamicArray<int32_t>{0}));
  EXPECT_TRUE(MapSheets.empty());
  EXPECT_TRUE(LineDefinitions.empty());
  EXPECT_EQ(MapData.HexCount, 1);
}

}  // namespace
