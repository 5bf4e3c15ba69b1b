/*
 * Checks the stored form of a list of line definitions in both directions, with hand-written bytes
 * as the reference. A block that opens with 10300 (0x283C) goes on with a width count and a
 * definition count; the smaller opening numbers tried here are themselves the definition count of
 * an older layout with three widths each. Both layouts end with 0xFE. Damaged blocks must raise
 * one box, stop at a defined place and cost little memory.
 */
#include "BinaryIO.h"
#include "LineDefinitions.h"
#include "MapModelFixture.h"
#include "MemoryBudget.h"

#include <functional>

namespace {
class LineDefinitionsTest : public MapModelTest {
 protected:
  TempFolder dir;

  // The stream is closed before the file is read back, since bytes still in its buffer would be
  // absent from the result.
  QByteArray Written(const std::function<void(FILE*)>& write) {
    const QString path = dir.file("written.bin");
    FILE* f = OpenFileStream(path, "wb");
    EXPECT_NE(f, nullptr);
    write(f);
    std::fclose(f);
    return ReadAllBytes(path);
  }

  // Reads one block from `bytes`; `after` receives the next byte of the stream (-1 at the end).
  // The block is expected whole exactly when the test scripted no box for it.
  DynamicArray<linedefs_struct> Read(const QByteArray& bytes, int* after = nullptr) {
    // Asked before the read, because the read uses up the scripted box and would change the
    // answer.
    const bool damaged = !dialogs.allAnswered();
    const QString path = dir.file("read.bin");
    WriteAllBytes(path, bytes);
    FILE* f = OpenFileStream(path, "rb");
    EXPECT_NE(f, nullptr);
    DynamicArray<linedefs_struct> list(3);  // replaced by what the block holds
    EXPECT_EQ(ReadLineDefinitions(f, list), !damaged);
    if (after) *after = ReadByte(f);
    std::fclose(f);
    return list;
  }
};

linedefs_struct Def(const char* name, int pen, TColor colour, DynamicArray<int32_t> widths) {
  linedefs_struct d;
  d.Name = name;
  d.PenStyle = pen;
  d.Colour = colour;
  d.Widths = std::move(widths);
  return d;
}

// Two definitions with four widths each, laid out by hand.
const char* const TwoRoadsBlock =
    "00 00 28 3C  00 00 00 04  00 00 00 02 "
    "52 6F 61 64 00  00 00 00 01  00 00 00 FF  00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04 "
    "52 69 76 E9 72 00  00 00 00 04  00 FF 00 00  00 00 00 02 00 00 00 03 00 00 00 05 00 00 00 08 "
    "FE";
}  // namespace

TEST_F(LineDefinitionsTest, EmptyListIsThirteenBytes) {
  // Three 4-byte numbers and the end mark: 3 * 4 + 1 = 13.
  const QByteArray bytes = Written([](FILE* f) { WriteLineDefinitions(f, {}); });
  EXPECT_EQ(bytes, Hex("00 00 28 3C 00 00 00 00 00 00 00 00 FE"));
  int after = 0;
  EXPECT_TRUE(Read(bytes, &after).empty());
  EXPECT_EQ(after, -1);
}

TEST_F(LineDefinitionsTest, BlockByteForByte) {
  // Numbers are stored high byte first, so colour 0xFF0000 becomes 00 FF 00 00. The character \xE9
  // stays a single byte in the file and is not turned into a UTF-8 pair.
  const DynamicArray<linedefs_struct> list = {Def("Road", 1, 0xFF, {1, 2, 3, 4}),
                                              Def("Riv\xE9r", 4, 0xFF0000, {2, 3, 5, 8})};
  LineDefinitions = list;
  EXPECT_EQ(Written([](FILE* f) { WriteLineDefinitions(f); }), Hex(TwoRoadsBlock));

  const DynamicArray<linedefs_struct> read = Read(Hex(TwoRoadsBlock));
  ASSERT_EQ(read.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(read[i].Name, list[i].Name);
    EXPECT_EQ(read[i].PenStyle, list[i].PenStyle);
    EXPECT_EQ(read[i].Colour, list[i].Colour);
    EXPECT_EQ(read[i].Widths, list[i].Widths);
  }
  EXPECT_EQ(Written([&](FILE* f) { WriteLineDefinitions(f, read); }), Hex(TwoRoadsBlock));
}

TEST_F(LineDefinitionsTest, OlderLayoutHasThreeWidths) {
  // The opening 2 is the definition count itself; no width count follows it.
  const QByteArray bytes = Hex(
      "00 00 00 02 "
      "41 00  00 00 00 01  00 00 00 00  00 00 00 01 00 00 00 02 00 00 00 03 "
      "42 00  00 00 00 02  00 00 00 07  00 00 00 04 00 00 00 05 00 00 00 06 "
      "FE");
  const DynamicArray<linedefs_struct> read = Read(bytes);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].Name, QByteArray("A"));
  EXPECT_EQ(read[0].Widths, (DynamicArray<int32_t>{1, 2, 3}));
  EXPECT_EQ(read[1].Colour, 7);
  EXPECT_EQ(read[1].Widths, (DynamicArray<int32_t>{4, 5, 6}));
}

TEST_F(LineDefinitionsTest, Count10299IsAnOlderLayoutCount) {
  // 0x283B is 10299, one below the marker 10300, so it must still be taken as a count. Each record
  // has 21 bytes: an empty name (1), pen and colour (8) and three widths (12).
  QByteArray bytes = Hex("00 00 28 3B");
  const QByteArray one = Hex("00  00 00 00 01  00 00 00 00  00 00 00 01 00 00 00 01 00 00 00 01");
  for (int i = 0; i < 10299; ++i) bytes += one;
  bytes += Hex("FE");
  const DynamicArray<linedefs_struct> read = Read(bytes);
  ASSERT_EQ(read.size(), 10299u);
  EXPECT_EQ(read.back().Widths.size(), 3u);
}

TEST_F(LineDefinitionsTest, StrayByteIsReportedAndSkipped) {
  dialogs.expectSystemBox();
  int after = 0;
  const DynamicArray<linedefs_struct> read =
      Read(Hex("00 00 28 3C 00 00 00 01 00 00 00 01 41 00 00 00 00 01 00 00 00 09 00 00 00 03 "
               "07 FE 12 34"),
           &after);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].Widths, (DynamicArray<int32_t>{3}));
  // The stray 0x07 is skipped up to and including 0xFE; 0x12 already belongs to whatever follows
  // the block.
  EXPECT_EQ(after, 0x12);
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].caption, QStringLiteral("Warning"));
  EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("Line Definitions Read Error."));
}

TEST_F(LineDefinitionsTest, CutOffBlockStopsAtTheEnd) {
  dialogs.expectSystemBox();
  int after = 0;
  // The bytes end after the pen style, before the colour. The search for 0xFE has to give up at
  // the end of the file.
  Read(Hex("00 00 28 3C 00 00 00 01 00 00 00 01 41 00 00 00 00 01"), &after);
  EXPECT_EQ(after, -1);
}

TEST_F(LineDefinitionsTest, AbsurdCountsAllocateNothingHuge) {
  SKIP_WITHOUT_MEMORY_BUDGET();
  // Read in a child whose memory may grow by 32 MB: a reader that believed the counts would
  // fail to allocate there (2^31 definitions, or widths for 2^31 levels).
  for (const char* spaced : {"00 00 28 3C 7F FF FF FF 7F FF FF FF 41 00 00 00",
                             "00 00 28 3C 00 00 00 03 FF FF FF F0 00",
                             "00 00 28 3C 00 00 00 01 7F FF FF FF 41 00 00 00 00 01"}) {
    const QString path = dir.file("absurd.bin");
    WriteAllBytes(path, Hex(spaced));
    // Widths for 2^31 - 1 levels would take about 8 GB for a single definition, far above the 32
    // MB allowed.
    const BudgetRun run = RunWithinMemoryBudget(32 * MiB, [path] {
      ScriptedDialogs quiet;
      quiet.onUnexpected = [](const QString&) {};
      FILE* f = OpenFileStream(path, "rb");
      if (!f) return false;
      DynamicArray<linedefs_struct> list;
      const bool whole = ReadLineDefinitions(f, list);
      std::fclose(f);
      // At most the definition already begun may remain, and the damage is reported once.
      return !whole && list.size() <= 1 && quiet.asked().size() == 1;
    });
    EXPECT_EQ(run, BudgetRun::Passed) << spaced;
  }
  dialogs.expectSystemBox();
  const DynamicArray<linedefs_struct> read =
      Read(Hex("00 00 28 3C 7F FF FF FF 7F FF FF FF 41 00 00 00"));
  EXPECT_LE(read.size(), 1u);
  // FF FF FF F0 is -16 as a signed number; such a count yields no definitions.
  dialogs.expectSystemBox();
  EXPECT_TRUE(Read(Hex("00 00 28 3C 00 00 00 03 FF FF FF F0 00")).empty());
}

TEST_F(LineDefinitionsTest, ShorterWidthListsArePadded) {
  const QByteArray bytes = Written([](FILE* f) {
    // A block has one width count for all its definitions, so beside {5, 6} the list {7} is filled
    // up with a zero.
    WriteLineDefinitions(f, {Def("A", 1, 0, {5, 6}), Def("B", 1, 0, {7})});
  });
  const DynamicArray<linedefs_struct> read = Read(bytes);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1].Widths, (DynamicArray<int32_t>{7, 0}));
}
