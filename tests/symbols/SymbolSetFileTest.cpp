#include "BinaryIO.h"
#include "SymbolEdits.h"
#include "SymbolSetFile.h"
#include "TerrainSetLink.h"
#include "SymbolTestSets.h"
#include "MemoryBudget.h"
#include "Paths.h"
#include "ZoomGeometry.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

namespace {
// A unit set file of version 301 built by hand from the format table: one level, two
// symbols, one view name, a stored order 1, 0 and the signature.
const char* const UnitSetBytes =
    "00 00 01 2D  00 00 00 02  00 00 00 00  00 00 00 00  00 00 00 01"  // 301, unit, 0, 0, L=1
    " 00 00 00 02  00 00 00 01  46 72 6F 6E 74 00"                       // N=2, K=1, "Front"
    " 41 00  00 00 00 00  00 00 00 00  00 00 00 09  00 00 00 07"           // "A" 0,0,9,7
    " 00 00 00 05  00 00 00 01  00 00 00 01  00 00 00 01"                  // stored 5, M=1, (1,1)
    " 42 00  00 00 00 0A  00 00 00 00  00 00 00 13  00 00 00 07"           // "B" 10,0,19,7
    " 00 00 00 00  00 00 00 00"                                            // stored 0, M=0
    " 00 00 00 02  00 00 00 01  00 00 00 00  00 00 FA 00"                  // order 1, 0, 64000
    " 51 4F 52 20 33 20 53 79 6D 53 65 74 00";                             // "QOR 3 SymSet"
// Offset of the order block in UnitSetBytes.
constexpr int UnitSetOrderOffset = 94;

// A 2 x 2 24-bit BMP written by hand: top row black, red; bottom row (1,2,3), white.
const char* const TinyBmpBytes =
    "42 4D 46 00 00 00 00 00 00 00 36 00 00 00"
    " 28 00 00 00 02 00 00 00 02 00 00 00 01 00 18 00 00 00 00 00 10 00 00 00"
    " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
    " 03 02 01 FF FF FF 00 00"
    " 00 00 00 00 00 FF 00 00";

symbol_data UnitSetAsInFixture() {
  symbol_data set;
  set.SetType = 2;
  set.LevelCount = 1;
  set.ViewNames = {QStringLiteral("Front")};
  symbol_data_struct a;
  a.Name = QStringLiteral("A");
  a.Left = {0}; a.Top = {0}; a.Right = {9}; a.Bottom = {7};
  a.StoredInt = 5;
  a.GameViews = {{1, 1}};
  symbol_data_struct b;
  b.Name = QStringLiteral("B");
  b.Left = {10}; b.Top = {0}; b.Right = {19}; b.Bottom = {7};
  set.Symbols = {a, b};
  set.SavedOrder = {1, 0};
  set.DisplayOrder = {1, 0};
  set.LevelImages.resize(1);
  set.LevelImages[0].Sheet = QImage(20, 8, SheetFormat);
  set.LevelImages[0].Sheet.fill(qRgb(9, 9, 9));
  return set;
}

bool SameSymbols(const symbol_data& a, const symbol_data& b) {
  if (a.Symbols.size() != b.Symbols.size()) return false;
  for (size_t i = 0; i < a.Symbols.size(); ++i) {
    const symbol_data_struct &x = a.Symbols[i], &y = b.Symbols[i];
    if (x.Name != y.Name || x.StoredInt != y.StoredInt || x.GameViews.size() != y.GameViews.size())
      return false;
    for (int k = 0; k < a.LevelCount; ++k)
      if (x.Left[k] != y.Left[k] || x.Right[k] != y.Right[k] || x.Top[k] != y.Top[k] ||
          x.Bottom[k] != y.Bottom[k])
        return false;
    for (size_t v = 0; v < x.GameViews.size(); ++v)
      if (x.GameViews[v].AltSymbol != y.GameViews[v].AltSymbol ||
          x.GameViews[v].CanRotate != y.GameViews[v].CanRotate)
        return false;
  }
  return true;
}
}  // namespace

using SymbolSetFile = SymbolTest;

TEST_F(SymbolSetFile, ReadsHandBuiltUnitSet) {
  const QString path = temp.file("Armour.ust");
  WriteAllBytes(path, Hex(UnitSetBytes));
  symbol_data set;
  ASSERT_EQ(ReadSymbolSetFile(path, 2, set), 1);
  EXPECT_EQ(set.SetType, 2);
  EXPECT_EQ(set.LevelCount, 1);
  EXPECT_EQ(set.SymbolCount, 2);
  EXPECT_EQ(set.ViewNames, (DynamicArray<QString>{QStringLiteral("Front")}));
  EXPECT_TRUE(SameSymbols(set, UnitSetAsInFixture()));
  EXPECT_EQ(set.Symbols[0].Loaded, 1);
  EXPECT_EQ(set.DisplayOrder, (DynamicArray<int>{1, 0}));
  EXPECT_EQ(set.SavedOrder, (DynamicArray<int>{1, 0}));
  EXPECT_EQ(set.Signature, QStringLiteral("QOR 3 SymSet"));
}

TEST_F(SymbolSetFile, WritesTheFixtureByteForByte) {
  UnitSymbolSets = {UnitSetAsInFixture()};
  const QString path = temp.file("Armour.ust");
  ASSERT_EQ(WriteSymbolSetFile(path, 2, 0, false), 1);
  EXPECT_EQ(ReadAllBytes(path), Hex(UnitSetBytes));
}

// A symbol or view name the set file cannot keep stops the save with a box naming it; the set
// file on disk stays as it was.
TEST_F(SymbolSetFile, ANameTheFileCannotKeepIsRefusedAndThePreviousFileStays) {
  UnitSymbolSets = {UnitSetAsInFixture()};
  const QString path = temp.file("Armour.ust");
  ASSERT_EQ(WriteSymbolSetFile(path, 2, 0, false), 1);
  for (const bool view : {false, true}) {
    UnitSymbolSets = {UnitSetAsInFixture()};
    QString& name = view ? UnitSymbolSets[0].ViewNames[0] : UnitSymbolSets[0].Symbols[1].Name;
    name = QStringLiteral("\u4E00 tank");
    TestDialogs boxes;
    boxes.expectSystemBox();
    EXPECT_EQ(WriteSymbolSetFile(path, 2, 0, false), 0);
    ASSERT_EQ(boxes.asked().size(), 1u);
    EXPECT_EQ(boxes.asked()[0].text,
              QStringLiteral("Error: The unit set was not saved: the text \"\u4E00 tank\" holds characters "
                             "the file cannot keep: \u4E00 (U+4E00)."));
    EXPECT_EQ(ReadAllBytes(path), Hex(UnitSetBytes));
    EXPECT_TRUE(LeftoverTemporaries(temp.path()).isEmpty());
  }
}

TEST_F(SymbolSetFile, ReadsAHandBuiltSheet) {
  WriteAllBytes(temp.file("Tiny.ust"),
                Hex("00 00 01 2D 00 00 00 02 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 01"
                    " 00 00 00 00 41 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 01"
                    " 00 00 00 00 00 00 00 00"));
  WriteAllBytes(temp.file("Tiny-u1.BMP"), Hex(TinyBmpBytes));
  symbol_data set;
  ASSERT_EQ(ReadSymbolSetFile(temp.file("Tiny.ust"), 2, set), 1);
  EXPECT_EQ(set.Signature, QString());  // order block and signature missing: version 301 cut short
  ASSERT_EQ(ReadSetSheetsInto(temp.file("Tiny.ust"), 2, set), 1);
  const QImage& sheet = set.LevelImages[0].Sheet;
  EXPECT_EQ(sheet.pixel(0, 0) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(sheet.pixel(1, 0) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(sheet.pixel(0, 1) & 0xFFFFFF, 0x010203u);
  EXPECT_EQ(sheet.pixel(1, 1) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_TRUE(set.LevelImages[0].Mask.isNull());  // made only when asked for
  EXPECT_EQ(LevelMask(set.LevelImages[0]).constScanLine(0)[0], 255);
  EXPECT_EQ(LevelMask(set.LevelImages[0]).constScanLine(1)[0], 0);
  // A later edit of the sheet is in the next answer.
  set.LevelImages[0].Sheet.setPixel(0, 1, qRgb(0, 0, 0));
  EXPECT_EQ(LevelMask(set.LevelImages[0]).constScanLine(1)[0], 255);
}

TEST_F(SymbolSetFile, ThreeLevelSetRoundTripsByteForByteAndPixelForPixel) {
  symbol_data& made = MakeTerrainSet(3, {10, 20, 40}, 7);
  made.ViewNames = {QStringLiteral("Winter"), QStringLiteral("Caf\u00e9")};
  made.Symbols[2].GameViews = {{4, 1}, {-1, 0}};
  made.Symbols[3].StoredInt = -77;
  made.SavedOrder = {6, 5, 4, 3, 2, 1, 0};
  made.Path = MapSymbolSetFile = temp.file("Woods.tst");
  ASSERT_EQ(WriteSymbolSetFile(MapSymbolSetFile, 1, 0, true), 1);
  const QByteArray first = ReadAllBytes(MapSymbolSetFile);
  // Sheets are 24-bit BMPs, one per level.
  for (int n = 1; n <= 3; ++n) {
    const QByteArray bmp = ReadAllBytes(temp.file(QStringLiteral("Woods-t%1.BMP").arg(n)));
    ASSERT_GT(bmp.size(), 30);
    EXPECT_EQ(bmp.left(2), QByteArray("BM"));
    EXPECT_EQ(uint8_t(bmp[28]), 24) << n;
  }

  symbol_data read;
  ASSERT_EQ(ReadSymbolSetFile(MapSymbolSetFile, 1, read), 1);
  ASSERT_EQ(ReadSetSheetsInto(MapSymbolSetFile, 1, read), 1);
  EXPECT_EQ(read.GridType, 3);
  EXPECT_EQ(read.HexFlag, 0);
  EXPECT_EQ(read.ViewNames, made.ViewNames);
  EXPECT_TRUE(SameSymbols(read, made));
  EXPECT_EQ(read.SavedOrder, made.SavedOrder);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(read.LevelImages[k].Sheet, made.LevelImages[k].Sheet.convertToFormat(SheetFormat)) << k;

  // Written again from what was read: the same bytes, the same sheets.
  TerrainSymbolSets[0] = read;
  const QString again = temp.file("again/Woods.tst");
  QDir().mkpath(temp.file("again"));
  ASSERT_EQ(WriteSymbolSetFile(again, 1, 0, true), 1);
  EXPECT_EQ(ReadAllBytes(again), first);
  for (int n = 1; n <= 3; ++n) {
    const QString name = QStringLiteral("Woods-t%1.BMP").arg(n);
    EXPECT_EQ(ReadAllBytes(temp.file("again/" + name)), ReadAllBytes(temp.file(name))) << n;
  }
}

TEST_F(SymbolSetFile, OlderVersionsAndDamagedOrderBlocksFallBackToSetOrder) {
  struct Case {
    const char* what;
    int version;
    QByteArray tail;  // bytes after the symbol records
    QString signature;
  };
  const QByteArray whole = Hex(UnitSetBytes);
  const QByteArray body = whole.mid(4, UnitSetOrderOffset - 4);
  const QByteArray goodOrder = whole.mid(UnitSetOrderOffset, 16);
  const QByteArray signature = whole.mid(UnitSetOrderOffset + 16);
  for (const Case& c : {
           Case{"v300 has an order block but no signature", 300, goodOrder, QString()},
           Case{"v299 has neither", 299, QByteArray(), QString()},
           Case{"count differs", 301, Hex("00 00 00 01 00 00 00 01 00 00 FA 00") + signature,
                QStringLiteral("QOR 3 SymSet")},
           Case{"wrong marker", 301, Hex("00 00 00 02 00 00 00 01 00 00 00 00 00 00 FA 01") + signature,
                QStringLiteral("QOR 3 SymSet")},
           Case{"empty block of a new set", 301, Hex("00 00 00 00 00 00 FA 00") + signature,
                QStringLiteral("QOR 3 SymSet")},
           Case{"repeated index", 301, Hex("00 00 00 02 00 00 00 01 00 00 00 01 00 00 FA 00") + signature,
                QStringLiteral("QOR 3 SymSet")},
           Case{"index equal to the count", 301,
                Hex("00 00 00 02 00 00 00 00 00 00 00 02 00 00 FA 00") + signature,
                QStringLiteral("QOR 3 SymSet")},
           Case{"negative index", 301, Hex("00 00 00 02 FF FF FF FF 00 00 00 00 00 00 FA 00") + signature,
                QStringLiteral("QOR 3 SymSet")},
       }) {
    QByteArray bytes = Hex("00 00 00 00");
    bytes[2] = char(c.version >> 8);
    bytes[3] = char(c.version & 0xFF);
    bytes += body + c.tail;
    WriteAllBytes(temp.file("v.ust"), bytes);
    symbol_data set;
    ASSERT_EQ(ReadSymbolSetFile(temp.file("v.ust"), 2, set), 1) << c.what;
    const DynamicArray<int> expected =
        c.version == 300 ? DynamicArray<int>{1, 0} : DynamicArray<int>{0, 1};
    EXPECT_EQ(set.SavedOrder, expected) << c.what;
    // The whole block is read whatever it holds, so the signature after it is found.
    EXPECT_EQ(set.Signature, c.signature) << c.what;
  }
}

TEST_F(SymbolSetFile, SetTypeZeroCountsAsAskedAndOtherTypeIsRefused) {
  QByteArray bytes = Hex(UnitSetBytes);
  bytes[7] = 0;  // set type 0
  WriteAllBytes(temp.file("z.ust"), bytes);
  symbol_data set;
  EXPECT_EQ(ReadSymbolSetFile(temp.file("z.ust"), 2, set), 1);
  EXPECT_EQ(set.SetType, 2);

  WriteAllBytes(temp.file("u.ust"), Hex(UnitSetBytes));
  dialogs().expectSystemBox();
  symbol_data terrain;
  EXPECT_EQ(ReadSymbolSetFile(temp.file("u.ust"), 1, terrain), 0);
  EXPECT_EQ(dialogs().asked().back().text, QStringLiteral("Error: Symbol Set type mismatch."));
  EXPECT_TRUE(terrain.Symbols.empty());
}

TEST_F(SymbolSetFile, UnitSetIgnoresStoredGridTypeAndHexFlag) {
  QByteArray bytes = Hex(UnitSetBytes);
  bytes[11] = 2;
  bytes[15] = 1;
  WriteAllBytes(temp.file("g.ust"), bytes);
  symbol_data set;
  ASSERT_EQ(ReadSymbolSetFile(temp.file("g.ust"), 2, set), 1);
  EXPECT_EQ(set.GridType, 0);
  EXPECT_EQ(set.HexFlag, 0);
}

TEST_F(SymbolSetFile, TruncatedFilesAreRefusedWithAMessage) {
  const QByteArray whole = Hex(UnitSetBytes);
  for (int length = 0; length < UnitSetOrderOffset; ++length) {
    WriteAllBytes(temp.file("t.ust"), whole.left(length));
    dialogs().expectSystemBox();
    symbol_data set;
    EXPECT_EQ(ReadSymbolSetFile(temp.file("t.ust"), 2, set), 0) << length;
    EXPECT_TRUE(set.Symbols.empty()) << length;
  }
  EXPECT_TRUE(dialogs().asked().back().text.startsWith(QStringLiteral("Error: The symbol set file")));
}

TEST_F(SymbolSetFile, AbsurdCountsAreRefusedWithoutHugeAllocations) {
  SKIP_WITHOUT_MEMORY_BUDGET();
  struct Case { const char* what; int offset; const char* value; };
  for (const Case& c : {Case{"levels", 16, "00 01 00 00"}, Case{"negative levels", 16, "FF FF FF FF"},
                        Case{"symbols", 20, "7F FF FF FF"}, Case{"negative symbols", 20, "80 00 00 00"},
                        Case{"views", 24, "7F FF FF FF"}, Case{"symbol views", 56, "40 00 00 00"}}) {
    QByteArray bytes = Hex(UnitSetBytes);
    bytes.replace(c.offset, 4, Hex(c.value));
    WriteAllBytes(temp.file("a.ust"), bytes);
    // In a child whose memory may grow by 32 MB, where a reader that believed the count fails.
    const QString path = temp.file("a.ust");
    const BudgetRun run = RunWithinMemoryBudget(32 * MiB, [path] {
      TestDialogs local;
      local.expectSystemBox();
      symbol_data set;
      return ReadSymbolSetFile(path, 2, set) == 0 && local.asked().size() == 1;
    });
    EXPECT_EQ(run, BudgetRun::Passed) << c.what;
    dialogs().expectSystemBox();
    symbol_data set;
    EXPECT_EQ(ReadSymbolSetFile(temp.file("a.ust"), 2, set), 0) << c.what;
  }
}

TEST_F(SymbolSetFile, LevelsAreStoredSmallestFirstWithTheirSheetsAndAsTheyAreWithout) {
  // Levels made as 100 px then 50 px.
  symbol_data& set = MakeTerrainSet(3, {100, 50}, 1);
  set.Path = MapSymbolSetFile = temp.file("Big.tst");
  ASSERT_EQ(WriteSymbolSetFile(MapSymbolSetFile, 1, 0, true), 1);
  symbol_data read;
  ASSERT_EQ(ReadSymbolSetFile(MapSymbolSetFile, 1, read), 1);
  EXPECT_EQ(read.Symbols[0].Right, (DynamicArray<int>{49, 99}));
  EXPECT_EQ(QImage(temp.file("Big-t1.BMP")).width(), 50);
  EXPECT_EQ(QImage(temp.file("Big-t2.BMP")).width(), 100);
  // Without its sheets the file keeps the set's own order, the order of sheets written in place
  // beside it (as a converted set's old sheets are): the records and the sheets still agree.
  set.Path = MapSymbolSetFile = temp.file("Own.tst");
  for (int k = 0; k < 2; ++k)
    ASSERT_TRUE(set.LevelImages[k].Sheet.save(SheetFileName(MapSymbolSetFile, 1, k + 1), "BMP"));
  ASSERT_EQ(WriteSymbolSetFile(MapSymbolSetFile, 1, 0, false), 1);
  ASSERT_EQ(ReadSymbolSetFile(MapSymbolSetFile, 1, read), 1);
  EXPECT_EQ(read.Symbols[0].Right, (DynamicArray<int>{99, 49}));
  ASSERT_EQ(ReadSetSheetsInto(MapSymbolSetFile, 1, read), 1);
  EXPECT_EQ(CellPicture(read, 0, 0), CellPicture(set, 0, 0));
}

TEST_F(SymbolSetFile, DisplayLevelIsNeverWritten) {
  symbol_data& set = MakeTerrainSet(3, {10, 20, 40}, 2);
  set.LevelImages.push_back(set.LevelImages.back());  // a display level behind the own ones
  set.Path = MapSymbolSetFile = temp.file("D.tst");
  ASSERT_EQ(WriteSymbolSetFile(MapSymbolSetFile, 1, 0, true), 1);
  symbol_data read;
  ASSERT_EQ(ReadSymbolSetFile(MapSymbolSetFile, 1, read), 1);
  EXPECT_EQ(read.LevelCount, 3);
  EXPECT_FALSE(QFile::exists(temp.file("D-t4.BMP")));
}

TEST_F(SymbolSetFile, SheetsAreFoundWhateverTheirLetterCaseAndNotDuplicated) {
  symbol_data& set = MakeUnitSet({6}, {4}, 2);
  set.Path = UnitSymbolSetFile = temp.file("Case.ust");
  ASSERT_EQ(WriteSymbolSetFile(UnitSymbolSetFile, 2, -1, true), 1);
  QFile::rename(temp.file("Case-u1.BMP"), temp.file("Case-U1.bmp"));
  symbol_data read;
  ASSERT_EQ(ReadSymbolSetFile(UnitSymbolSetFile, 2, read), 1);
  ASSERT_EQ(ReadSetSheetsInto(UnitSymbolSetFile, 2, read), 1);
  EXPECT_EQ(read.LevelImages[0].Sheet, set.LevelImages[0].Sheet);
  ASSERT_EQ(WriteSymbolSetFile(UnitSymbolSetFile, 2, -1, true), 1);
  const QStringList files = QDir(temp.path()).entryList({QStringLiteral("Case-*.bmp")}, QDir::Files);
  EXPECT_EQ(files, QStringList{QStringLiteral("Case-U1.bmp")});
}

TEST_F(SymbolSetFile, TooSmallSheetIsRefusedAndAMissingOneLeavesItsLevelEmpty) {
  symbol_data& made = MakeUnitSet({6, 12}, {4, 8}, 3);
  made.Path = UnitSymbolSetFile = temp.file("S.ust");
  ASSERT_EQ(WriteSymbolSetFile(UnitSymbolSetFile, 2, -1, true), 1);

  symbol_data read;
  ASSERT_EQ(ReadSymbolSetFile(UnitSymbolSetFile, 2, read), 1);
  ASSERT_EQ(ReadSetSheetsInto(UnitSymbolSetFile, 2, read), 1);
  const QImage kept = read.LevelImages[1].Sheet;

  QImage(10, 8, QImage::Format_RGB32).save(temp.file("S-u2.BMP"), "BMP");  // narrower than 3 cells
  dialogs().expectSystemBox();
  EXPECT_EQ(ReadSetSheetsInto(UnitSymbolSetFile, 2, read), 0);
  EXPECT_TRUE(dialogs().asked().back().text.contains(QStringLiteral("smaller than its cells")));
  EXPECT_EQ(read.LevelImages[1].Sheet, kept);
  EXPECT_EQ(NoGridOverlay, 0);

  // A sheet that is not there: its level holds every cell, all transparent; the others load.
  QFile::remove(temp.file("S-u2.BMP"));
  const size_t asked = dialogs().asked().size();
  ASSERT_EQ(ReadSetSheetsInto(UnitSymbolSetFile, 2, read), 1);
  EXPECT_EQ(dialogs().asked().size(), asked);
  EXPECT_EQ(read.LevelImages[1].Sheet.size(), QSize(36, 8));
  EXPECT_EQ(CellPicture(read, 2, 1).pixel(5, 5), qRgb(0, 0, 0));
  EXPECT_EQ(CellPicture(read, 2, 0), CellPicture(made, 2, 0));
  EXPECT_EQ(NoGridOverlay, 1);
}

namespace {
// `bytes` with the little-endian field of `size` bytes at `at` set to `value`.
QByteArray WithField(QByteArray bytes, int at, int size, uint32_t value) {
  for (int i = 0; i < size; ++i) bytes[at + i] = char(value >> (8 * i));
  return bytes;
}

int32_t FieldOf(const QByteArray& bytes, int at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | uchar(bytes[at + i]);
  return int32_t(value);
}

// An uncompressed BMP (as the picture library writes one, bottom row first) stored top row
// first: its height negative, its rows in the other order.
QByteArray TopRowFirst(const QByteArray& bmp) {
  const int start = FieldOf(bmp, 10), width = FieldOf(bmp, 18), height = FieldOf(bmp, 22);
  const int stride = (width * int(uchar(bmp[28])) + 31) / 32 * 4;
  QByteArray flipped = WithField(bmp, 22, 4, uint32_t(-height));
  for (int row = 0; row < height; ++row)
    flipped.replace(start + row * stride, stride, bmp.mid(start + (height - 1 - row) * stride, stride));
  return flipped;
}

// An 8-bit BMP (bottom row first) with its rows as run-length data of `bits` 8 or 4: a run for
// each pixel, each row ended, the end of the picture marked, and no image size, as some writers
// leave it. The 4-bit one keeps the first 16 colours of the table.
struct RunLengthSheet {
  QByteArray bytes;
  int dataStart = 0;
};
RunLengthSheet RunLength(const QByteArray& indexed, int bits) {
  const int start = FieldOf(indexed, 10), width = FieldOf(indexed, 18), height = FieldOf(indexed, 22);
  const int stride = (width + 3) / 4 * 4;
  const int colours = bits == 8 ? (start - 54) / 4 : 16;
  QByteArray header = indexed.left(54 + colours * 4);
  header = WithField(header, 28, 2, uint32_t(bits));
  header = WithField(header, 30, 4, bits == 8 ? 1 : 2);
  header = WithField(header, 34, 4, 0);
  header = WithField(header, 46, 4, uint32_t(colours));
  header = WithField(header, 10, 4, uint32_t(header.size()));
  QByteArray runs;
  for (int row = 0; row < height; ++row) {
    for (int x = 0; x < width; ++x) {
      const uchar index = uchar(indexed[start + row * stride + x]);
      runs += char(1);
      runs += char(bits == 8 ? index : (index & 15) << 4);
    }
    runs += QByteArray(2, '\0');
  }
  runs += Hex("00 01");
  QByteArray whole = header + runs;
  return {WithField(whole, 2, 4, uint32_t(whole.size())), int(header.size())};
}
}  // namespace

// A sheet cut short anywhere, or with a header field that tells more than the file holds or
// that no BMP has, is refused with the box naming it, as one cut inside its header is; the set
// keeps the sheets it had. (The picture library alone makes up the pixels such a file lacks.)
TEST_F(SymbolSetFile, ASheetCutShortOrDamagedIsRefusedNamingItAndTheSetKeepsItsSheets) {
  symbol_data& made = MakeUnitSet({6, 12}, {4, 8}, 3);
  made.Path = UnitSymbolSetFile = temp.file("S.ust");
  ASSERT_EQ(WriteSymbolSetFile(UnitSymbolSetFile, 2, -1, true), 1);
  const QString sheet = FindPathNoCase(temp.file("S-u2.BMP"));
  const QByteArray whole = ReadAllBytes(sheet);
  // The sheet as written: a 24-bit picture 36 x 8, its rows right after the 54-byte header.
  ASSERT_EQ(whole.size(), 54 + 8 * 36 * 3);
  symbol_data read;
  ASSERT_EQ(ReadSymbolSetFile(UnitSymbolSetFile, 2, read), 1);
  ASSERT_EQ(ReadSetSheetsInto(UnitSymbolSetFile, 2, read), 1);
  const QImage kept = read.LevelImages[1].Sheet;
  QImage indexed = kept.convertToFormat(QImage::Format_Indexed8);
  QImage mono = kept.convertToFormat(QImage::Format_Mono);
  const QByteArray indexedBytes = indexed.save(sheet, "BMP") ? ReadAllBytes(sheet) : QByteArray();
  const QByteArray monoBytes = mono.save(sheet, "BMP") ? ReadAllBytes(sheet) : QByteArray();
  const RunLengthSheet rle8 = RunLength(indexedBytes, 8);
  const RunLengthSheet rle4 = RunLength(indexedBytes, 4);

  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"cut inside the header", whole.left(30)},
      {"cut just past the header", whole.left(54)},
      {"cut in the middle of the rows", whole.left(54 + 4 * 36 * 3 + 7)},
      {"one byte short", whole.left(whole.size() - 1)},
      {"more rows than the file holds", WithField(whole, 22, 4, 9)},
      {"wider than the file holds", WithField(whole, 18, 4, 37)},
      {"more bits a pixel than the file holds", WithField(whole, 28, 2, 32)},
      {"rows said to start past the header", WithField(whole, 10, 4, 55)},
      {"rows said to start past the end", WithField(whole, 10, 4, uint32_t(whole.size()))},
      {"a header of no size a BMP has", WithField(whole, 14, 4, 41)},
      {"no width", WithField(whole, 18, 4, 0)},
      {"no height", WithField(whole, 22, 4, 0)},
      {"top row first, cut in the middle of the rows", TopRowFirst(whole).left(54 + 4 * 36 * 3 + 7)},
      {"run-length 8 bits cut to half its runs", rle8.bytes.left(rle8.dataStart + (rle8.bytes.size() - rle8.dataStart) / 2)},
      {"run-length 8 bits cut just before its last run",
       rle8.bytes.left(rle8.bytes.size() - 6)},
      {"run-length 4 bits cut to half its runs", rle4.bytes.left(rle4.dataStart + (rle4.bytes.size() - rle4.dataStart) / 2)},
      {"run-length 8 bits, its image size more than it holds",
       WithField(rle8.bytes, 34, 4, uint32_t(rle8.bytes.size() - rle8.dataStart + 1))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAllBytes(sheet, c.bytes);
    QString error;
    EXPECT_EQ(ReadSetSheetsInto(UnitSymbolSetFile, 2, read, &error), 0);
    EXPECT_EQ(error, QStringLiteral("Error: Could not read symbol sheet: ") + SheetFileName(UnitSymbolSetFile, 2, 2));
    EXPECT_EQ(read.LevelImages[1].Sheet, kept);
  }

  // Sound sheets of every layout the picture library reads load as it reads them, whatever
  // follows their rows.
  const struct {
    const char* what;
    QByteArray bytes;
    QImage shows;
  } sound[] = {
      {"24 bits", whole, kept},
      {"24 bits and bytes after the rows", whole + QByteArray(5, 'x'), kept},
      {"24 bits stored top row first", TopRowFirst(whole), kept},
      {"8 bits and a colour table", indexedBytes, indexed.convertToFormat(SheetFormat)},
      {"8 bits stored top row first", TopRowFirst(indexedBytes), indexed.convertToFormat(SheetFormat)},
      {"1 bit", monoBytes, mono.convertToFormat(SheetFormat)},
      {"run-length 8 bits", rle8.bytes, indexed.convertToFormat(SheetFormat)},
      {"run-length 8 bits with its image size", WithField(rle8.bytes, 34, 4, uint32_t(rle8.bytes.size() - rle8.dataStart)),
       indexed.convertToFormat(SheetFormat)},
      {"run-length 8 bits, the end of the last row and of the picture left out",
       rle8.bytes.left(rle8.bytes.size() - 4), indexed.convertToFormat(SheetFormat)},
      {"run-length 4 bits", rle4.bytes, QImage::fromData(rle4.bytes, "BMP").convertToFormat(SheetFormat)},
  };
  for (const auto& c : sound) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(QImage::fromData(c.bytes, "BMP").convertToFormat(SheetFormat), c.shows) << "as the picture library reads it";
    WriteAllBytes(sheet, c.bytes);
    QString error;
    EXPECT_EQ(ReadSetSheetsInto(UnitSymbolSetFile, 2, read, &error), 1) << error.toStdString();
    EXPECT_EQ(read.LevelImages[1].Sheet.convertToFormat(SheetFormat), c.shows);
  }

  // A terrain set's sheet is read the same way.
  symbol_data& terrain = MakeTerrainSet(2, {10, 20}, 3);
  terrain.Path = MapSymbolSetFile = temp.file("T.tst");
  ASSERT_EQ(WriteSymbolSetFile(MapSymbolSetFile, 1, -1, true), 1);
  symbol_data readTerrain;
  ASSERT_EQ(ReadSymbolSetFile(MapSymbolSetFile, 1, readTerrain), 1);
  ASSERT_EQ(ReadSetSheetsInto(MapSymbolSetFile, 1, readTerrain), 1);
  const QImage terrainSheet = readTerrain.LevelImages[1].Sheet;
  const QString terrainFile = FindPathNoCase(SheetFileName(MapSymbolSetFile, 1, 2));
  WriteAllBytes(terrainFile, TopRowFirst(ReadAllBytes(terrainFile)));
  readTerrain.LevelImages[1].Sheet = QImage();
  QString error;
  EXPECT_EQ(ReadSetSheetsInto(MapSymbolSetFile, 1, readTerrain, &error), 1) << error.toStdString();
  EXPECT_EQ(readTerrain.LevelImages[1].Sheet, terrainSheet);
}

TEST_F(SymbolSetFile, FailedSaveLeavesThePreviousFile) {
  UnitSymbolSets = {UnitSetAsInFixture()};
  const QString path = temp.file("Keep.ust");
  WriteAllBytes(path, QByteArray("old"));
  dialogs().expectSystemBox();
  {
    // The device fills up after the first bytes of the new file.
    FileSizeLimit full(8);
    EXPECT_EQ(WriteSymbolSetFile(path, 2, 0, false), 0);
  }
  EXPECT_EQ(ReadAllBytes(path), QByteArray("old"));
  EXPECT_TRUE(LeftoverTemporaries(temp.path()).isEmpty());
}

TEST_F(SymbolSetFile, FailedSheetWriteIsReportedAndLeavesTheSetFileAndEverySheet) {
  symbol_data& set = MakeUnitSet({6, 12, 18}, {4, 8, 12}, 3);
  set.Path = UnitSymbolSetFile = temp.file("Three.ust");
  ASSERT_EQ(WriteSymbolSetFile(UnitSymbolSetFile, 2, -1, true), 1);
  const char* names[] = {"Three.ust", "Three-u1.BMP", "Three-u2.BMP", "Three-u3.BMP"};
  QByteArray before[4];
  for (int i = 0; i < 4; ++i) before[i] = ReadAllBytes(temp.file(names[i]));

  // The first sheet and the set file change; the second sheet cannot be written.
  AddSymbol(2, QStringLiteral("more"), {4, 8, 12}, {6, 12, 18}, false);
  UnitSymbolSets[CurrentUnitSet].LevelImages[0].Sheet.setPixel(1, 1, qRgb(1, 2, 3));
  dialogs().expectSystemBox();
  {
    // Room for the set file and the first sheet; the larger sheets fill the device.
    FileSizeLimit full(long(before[1].size()) * 2);
    EXPECT_EQ(WriteSymbolSetFile(UnitSymbolSetFile, 2, -1, true), 0);
  }
  EXPECT_EQ(dialogs().asked().back().text,
            QStringLiteral("Error: Could not write the symbol sheets of ") + UnitSymbolSetFile +
                QStringLiteral("\nThe file could not be written: ") + QString::fromLocal8Bit(std::strerror(EFBIG)) + QLatin1Char('.'));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ReadAllBytes(temp.file(names[i])), before[i]) << names[i];
  EXPECT_TRUE(LeftoverTemporaries(temp.path()).isEmpty());

  // With room again the same save replaces all four.
  ASSERT_EQ(WriteSymbolSetFile(UnitSymbolSetFile, 2, -1, true), 1);
  for (int i = 0; i < 4; ++i) EXPECT_NE(ReadAllBytes(temp.file(names[i])), before[i]) << names[i];
}

TEST_F(SymbolSetFile, PairIsSavedUnderOneBaseName) {
  MakeTerrainSet(3, {10}, 1);
  MakeUnitSet({10}, {10}, 1);
  EXPECT_EQ(SaveSymbolSetPair(QString()), 0);
  EXPECT_EQ(SaveSymbolSetPair(temp.file("Pair")), 1);
  for (const char* name : {"Pair.tst", "Pair.ust", "Pair-t1.BMP", "Pair-u1.BMP"})
    EXPECT_TRUE(QFile::exists(temp.file(name))) << name;
}

TEST_F(SymbolSetFile, ReplacedSheetIsKeptAsBackup) {
  symbol_data& set = MakeUnitSet({6}, {4}, 1);
  set.Path = UnitSymbolSetFile = temp.file("B.ust");
  ASSERT_EQ(WriteSymbolSetFile(UnitSymbolSetFile, 2, -1, true), 1);
  const QByteArray first = ReadAllBytes(temp.file("B-u1.BMP"));
  EXPECT_FALSE(QFile::exists(temp.file("B-u1.bak")));
  AddSymbol(2, QStringLiteral("more"), {4}, {6}, false);
  ASSERT_EQ(WriteSymbolSetFile(UnitSymbolSetFile, 2, -1, true), 1);
  EXPECT_EQ(ReadAllBytes(temp.file("B-u1.bak")), first);
  EXPECT_NE(ReadAllBytes(temp.file("B-u1.BMP")), first);
}

namespace {
// Notes the save temporaries left in a folder whenever a plain box is shown.
class TemporariesSeenByBoxes : public TestDialogs {
 public:
  explicit TemporariesSeenByBoxes(QString folder) : folder_(std::move(folder)) {}
  void systemBox(const QString& caption, const QString& text) override {
    seen.push_back(LeftoverTemporaries(folder_));
    TestDialogs::systemBox(caption, text);
  }
  std::vector<QStringList> seen;

 private:
  QString folder_;
};
}  // namespace

// The older backups are kept as well: none is replaced before every new one was written whole,
// and the box says why the one that did not fit did not.
TEST_F(SymbolSetFile, BackupThatCannotBeWrittenStopsTheSaveBeforeAnyFileIsReplaced) {
  const char* names[] = {"Three.ust",    "Three-u1.BMP", "Three-u2.BMP", "Three-u3.BMP",
                         "Three-u1.bak", "Three-u2.bak", "Three-u3.bak"};
  struct Case {
    const char* what;
    int blockedSheet;  // 1 to 3: the sheet whose backup cannot be written
    bool folderNamedLikeTheBackup;
    int error;  // what the system says of it
  };
  for (const Case& c : {Case{"a folder named like the backup", 2, true, EISDIR},
                        Case{"the device full while the backup is copied", 3, false, EFBIG}}) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    FreeAllSymbolSets();
    symbol_data& set = MakeUnitSet({6, 12, 18}, {4, 8, 12}, 3);
    set.Path = UnitSymbolSetFile = folder.file("Three.ust");
    ASSERT_EQ(WriteSymbolSetFile(UnitSymbolSetFile, 2, -1, true), 1);
    // Each sheet has an older backup, of an earlier save.
    for (int i = 4; i < 7; ++i) WriteAllBytes(folder.file(names[i]), QByteArray("older backup ") + names[i]);
    const QString blocked = folder.file(names[c.blockedSheet]);
    long room = 0;
    for (const char* name : names) room = std::max(room, long(ReadAllBytes(folder.file(name)).size()));
    if (c.folderNamedLikeTheBackup) {
      const QString backup = ChangeFileExt(blocked, QStringLiteral(".bak"));
      ASSERT_TRUE(QFile::remove(backup) && QDir().mkdir(backup));
      room = 1L << 30;
    } else {
      // The sheet on disk is larger than anything the save writes: only its copy fills the device.
      WriteAllBytes(blocked, QByteArray(int(room) * 4, 'o'));
    }
    QByteArray before[7];
    for (int i = 0; i < 7; ++i) before[i] = ReadAllBytes(folder.file(names[i]));

    set.LevelImages[0].Sheet.setPixel(1, 1, qRgb(1, 2, 3));
    set.Symbols[0].Name = QStringLiteral("renamed");
    // The sheet made larger on disk is a change since the set was written: the user says to
    // replace it, and only its backup stops the save.
    TemporariesSeenByBoxes boxes(folder.path());
    if (!c.folderNamedLikeTheBackup) boxes.answerButton(1);
    boxes.expectSystemBox();
    {
      FileSizeLimit full(room);
      EXPECT_EQ(WriteSymbolSetFile(UnitSymbolSetFile, 2, -1, true), 0);
      // One sheet alone is not written over its previous file either.
      EXPECT_FALSE(WriteSheetFile(blocked, c.blockedSheet - 1, 2, -1));
    }
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0], QStringList()) << "nothing staged is left while the box is up";
    EXPECT_EQ(boxes.asked().back().text,
              QStringLiteral("Error: Could not keep the previous symbol sheets of ") + UnitSymbolSetFile +
                  QStringLiteral(" as backups; nothing was saved.\nThe file could not be written: ") +
                  QString::fromLocal8Bit(std::strerror(c.error)) + QLatin1Char('.'));
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(ReadAllBytes(folder.file(names[i])), before[i]) << names[i];
    EXPECT_TRUE(LeftoverTemporaries(folder.path()).isEmpty());
  }
}

// One sheet written on its own whose new picture does not fit: the sheet and its older backup
// stay as they were.
TEST_F(SymbolSetFile, OneSheetThatDoesNotFitLeavesItAndItsOlderBackup) {
  symbol_data& set = MakeUnitSet({6, 40}, {4, 40}, 3);
  set.Path = UnitSymbolSetFile = temp.file("Two.ust");
  ASSERT_EQ(WriteSymbolSetFile(UnitSymbolSetFile, 2, -1, true), 1);
  const QString sheet = FindPathNoCase(temp.file("Two-u2.BMP"));
  ASSERT_TRUE(WriteSheetFile(sheet, 1, 2, -1));
  const QString backup = temp.file("Two-u2.bak");
  // The sheet on disk is small: its copy fits, the new sheet does not.
  WriteAllBytes(sheet, QByteArray(100, 's'));
  WriteAllBytes(backup, QByteArray(50, 'b'));
  dialogs().answerButton(1);  // the sheet changed on disk: replace it
  {
    FileSizeLimit full(1000);
    EXPECT_FALSE(WriteSheetFile(sheet, 1, 2, -1));
  }
  EXPECT_EQ(ReadAllBytes(sheet), QByteArray(100, 's'));
  EXPECT_EQ(ReadAllBytes(backup), QByteArray(50, 'b'));
  EXPECT_TRUE(LeftoverTemporaries(temp.path()).isEmpty());
}

TEST_F(SymbolSetFile, MapModelSeesTheLoadedTerrainSet) {
  EXPECT_FALSE(TerrainSetLoaded());
  MakeTerrainSet(2, {10, 20}, 3);
  MapSymbolSetFile = temp.file("Seen.tst");
  EXPECT_TRUE(TerrainSetLoaded());
  EXPECT_EQ(TerrainGridType(), 2);
  EXPECT_TRUE(TerrainHexFlag());
  EXPECT_EQ(TerrainSymbolCount(), 3);
  EXPECT_EQ(TerrainSymbolName(2), QStringLiteral("Sym 2"));
  EXPECT_EQ(TerrainZoomLevelCount(), 2);
  EXPECT_EQ(TerrainSetFileName(), temp.file("Seen.tst"));
}

TEST_F(SymbolSetFile, AnotherSetIsReadIntoTheCallersVariablesOnly) {
  symbol_data& made = MakeTerrainSet(2, {10, 20}, 3);
  made.SavedOrder = {2, 1, 0};
  made.Path = MapSymbolSetFile = temp.file("Other.tst");
  ASSERT_EQ(WriteSymbolSetFile(MapSymbolSetFile, 1, 0, false), 1);
  MakeTerrainSet(3, {30}, 1);
  int grid = 0, hex = 0, levels = 0;
  DynamicArray<symbol_data_struct> symbols;
  symbol_header_struct header;
  DynamicArray<int> order;
  QString signature = QStringLiteral("kept");
  ASSERT_EQ(ReadTerrainSetFileInto(temp.file("Other.tst"), 1, grid, hex, levels, symbols, header,
                                   order, signature), 1);
  EXPECT_EQ(grid, 2);
  EXPECT_EQ(hex, 1);
  EXPECT_EQ(levels, 2);
  EXPECT_EQ(symbols.size(), 3u);
  EXPECT_EQ(header.SymbolCount, 3);
  EXPECT_EQ(order, (DynamicArray<int>{2, 1, 0}));
  EXPECT_EQ(signature, QStringLiteral("QOR 3 SymSet"));
  EXPECT_EQ(TerrainSymbolSets[0].Symbols.size(), 1u);  // the loaded set is untouched
  // Asked as another type, the grid type and hex flag are not taken.
  ASSERT_EQ(ReadTerrainSetFileInto(temp.file("Other.tst"), 2, grid, hex, levels, symbols, header,
                                   order, signature), 1);
  EXPECT_EQ(grid, -1);
  EXPECT_EQ(hex, -1);
  EXPECT_EQ(ReadTerrainSetFileInto(temp.file("None.tst"), 1, grid, hex, levels, symbols, header,
                                   order, signature), 0);
}

// A set file that cannot be opened is named in the box with the reason, whichever of the two
// readers opens it: read from a map or a game, the box is all that tells the user which set.
TEST_F(SymbolSetFile, ASetFileThatCannotBeOpenedIsNamedWithTheReason) {
  const QString real = temp.file("real.ust");
  WriteAllBytes(real, Hex(UnitSetBytes));
  QDir().mkpath(temp.file("folder"));
  // A chain longer than the system follows, ending at the real set.
  QString next = real;
  for (int i = 0; i < 45; ++i) {
    const QString link = temp.file(QStringLiteral("chain%1.ust").arg(i));
    ASSERT_TRUE(QFile::link(next, link));
    next = link;
  }
  ASSERT_TRUE(QFile::link(temp.file("loopB.ust"), temp.file("loopA.ust")));
  ASSERT_TRUE(QFile::link(temp.file("loopA.ust"), temp.file("loopB.ust")));
  ASSERT_TRUE(QFile::link(temp.file("self.ust"), temp.file("self.ust")));
  ASSERT_TRUE(QFile::link(temp.file("gone.ust"), temp.file("dangling.ust")));
  ASSERT_TRUE(QFile::link(temp.file("folder"), temp.file("linkedFolder.ust")));
  const struct {
    QString path;
    QString reason;
  } cases[] = {
      {temp.file("loopA.ust"), "too many levels of symbolic links"},
      {temp.file("self.ust"), "too many levels of symbolic links"},
      {next, "too many levels of symbolic links"},
      {temp.file("dangling.ust"), "not found (it is a symbolic link to " + temp.file("gone.ust") + ")"},
      {temp.file("linkedFolder.ust"), "is a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    dialogs().expectSystemBox().expectSystemBox();
    symbol_data set;
    EXPECT_EQ(ReadSymbolSetFile(c.path, 2, set), 0);
    EXPECT_TRUE(set.Symbols.empty());
    int grid = 0, hex = 0, levels = 0;
    DynamicArray<symbol_data_struct> symbols;
    symbol_header_struct header;
    DynamicArray<int> order;
    QString signature;
    EXPECT_EQ(ReadTerrainSetFileInto(c.path, 2, grid, hex, levels, symbols, header, order, signature), 0);
    const auto& asked = dialogs().asked();
    ASSERT_GE(asked.size(), 2u);
    const QString named = "\n\r" + c.path + ": " + c.reason + ".";
    EXPECT_EQ(asked[asked.size() - 2].caption, "Error");
    EXPECT_EQ(asked[asked.size() - 2].text, "Error: Could not open the set file." + named);
    EXPECT_EQ(asked.back().text, "Error: Could not open the terrain set file for reading." + named);
  }
}
