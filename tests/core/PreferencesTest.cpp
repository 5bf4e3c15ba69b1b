/*
 * Checks how the preferences record is read, written and defaulted, comparing bytes with two
 * records laid out by hand. The fixture points ProgramFolder at a temporary folder and picks
 * edition 2, so LoadPreferences and SavePreferences work on mbprefs.dat there, while
 * WritePreferences and ReadPreferences take an open stream and can carry the same record inside
 * another file. The values live in globals, Prefs and some symbol editor settings, so Prefs is
 * cleared before a read to prove that what is checked came from the file. A damaged file is moved
 * aside and defaults take its place; a failed save leaves the old file as it was.
 */
#include "BinaryIO.h"
#include "Edition.h"
#include "Folders.h"
#include "Preferences.h"
#include "SymbolEditorSettings.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>

namespace {
// The default record, laid out by hand from the record's table: 107 bytes.
const char* const kDefaultRecord =
    "00 00 00 65"  // version 101
    " 01"          // uiTheme
    " 00 01 03 01" // spare bytes
    " 00"          // spareInt
    " 00 00 00 00 00 00 00 FF 00 46 46 46"  // table, selected hex, spare colours
    " 00 00 00 00"                          // no placements
    " 00 00 00 01 00 00 00 01"              // one message switch, on
    " 00"                                   // no table picture
    " 00 FF FF FF 00 00 00 01 00 00 00 01 00 00 00 00 00 00 FF 00 00 00 00 05"
    " 00 00 00 05 00 00 00 01 00 00 00 00 00 00 00 05 00 00 00 0A 00 00 00 00"
    " 00 00 00 01 00 00 00 3C 00 00 00 64 00 00 00 00 00 00 00 0A 00 00 00 0A";

// A record with one placement holding reserved lists, a table picture name and changed values.
const char* const kChangedRecord =
    "00 00 00 65 00 09 08 07 06 C8"
    " 00 11 22 33 00 00 00 FE 00 01 02 03"
    " 00 00 00 01"                                      // one placement
    " 00 00 00 01 FF FF FF CE 00 00 00 0A 00 00 02 80 00 00 01 E0 00 00 00 07"
    " 00 00 00 02 00 00 00 04 00 00 00 05 00 00 00 00"  // lists: [4, 5], []
    " 00 00 00 02 00 00 00 00 00 00 00 01"              // switches 0, 1
    " 66 65 6C 74 2E 62 6D 70 00"                       // "felt.bmp"
    " 00 00 00 80 00 00 00 00 00 00 00 02 00 00 00 01 00 12 34 56 00 00 00 07"
    " 00 00 00 08 00 00 00 03 00 00 00 04 00 00 00 06 00 00 00 0B 00 00 00 01"
    " 00 00 00 00 00 00 00 32 00 00 00 5A 00 00 00 01 00 00 00 0C 00 00 00 0D";

// Edition and Prefs are globals that outlive a test, so the fixture sets them before each test and
// puts them back afterwards.
class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedEdition_ = Edition;
    ProgramFolder = folder_.path();
    Edition = 2;
    Prefs = game_prefs_struct{};
  }
  void TearDown() override {
    Edition = savedEdition_;
    // The order matters: SetDefaultPreferences leaves placements and the table picture alone, so
    // the whole struct is replaced first and the defaults are set on top.
    Prefs = game_prefs_struct{};
    SetDefaultPreferences();
  }
  QString prefsFile() const { return folder_.file(QStringLiteral("mbprefs.dat")); }

  TempFolder folder_;
  int savedEdition_ = 2;
};
}  // namespace

TEST_F(PreferencesTest, FirstStartWritesTheDefaultRecord) {
  TestDialogs dialogs;
  LoadPreferences();
  const QByteArray bytes = ReadAllBytes(prefsFile());
  // 35 bytes up to and including the zero that ends the empty picture name, then 18 fields of four
  // bytes: 35 + 72 = 107.
  EXPECT_EQ(bytes.size(), 107);
  EXPECT_EQ(bytes.toHex(' '), Hex(kDefaultRecord).toHex(' '));
  EXPECT_FALSE(QFile::exists(folder_.file(QStringLiteral("qor3prefs.dat"))));
  EXPECT_FALSE(QFile::exists(folder_.file(QStringLiteral("zuravero.dat"))));
}

TEST_F(PreferencesTest, EachEditionHasItsOwnFile) {
  EXPECT_EQ(PreferencesFileName(1), QStringLiteral("qor3prefs.dat"));
  EXPECT_EQ(PreferencesFileName(2), QStringLiteral("mbprefs.dat"));
  EXPECT_EQ(PreferencesFileName(3), QStringLiteral("zuravero.dat"));
  // A number beyond the three editions falls back on the file of edition 1.
  EXPECT_EQ(PreferencesFileName(4), QStringLiteral("qor3prefs.dat"));
  TestDialogs dialogs;
  Edition = 3;
  // Differs from the default of 1, so the two reads below show which edition's file was opened.
  Prefs.uiTheme = 0;
  ASSERT_TRUE(SavePreferences());
  Edition = 2;
  EXPECT_EQ(ReadThemeFlag(), 1);  // edition 2 has no file yet
  Edition = 3;
  EXPECT_EQ(ReadThemeFlag(), 0);
}

TEST_F(PreferencesTest, HandBuiltRecordReadsIntoEveryFieldAndWritesBackByteForByte) {
  // The record stores only the picture's name; the pixels are loaded from this folder during the
  // read, which is why the 4 x 3 size can be checked below.
  QDir().mkpath(folder_.file(QStringLiteral("sys images")));
  QImage felt(4, 3, QImage::Format_RGB32);
  felt.fill(qRgb(0, 128, 0));
  ASSERT_TRUE(felt.save(folder_.file(QStringLiteral("sys images/felt.bmp")), "BMP"));
  WriteAllBytes(prefsFile(), Hex(kChangedRecord));
  TestDialogs dialogs;
  LoadPreferences();

  EXPECT_EQ(Prefs.uiTheme, 0);
  EXPECT_EQ(Prefs.spareBytes[0], 9);
  EXPECT_EQ(Prefs.spareBytes[3], 6);
  EXPECT_EQ(Prefs.spareInt, -56);  // one signed byte: 200 comes back negative
  EXPECT_EQ(Prefs.tableColor, 0x112233);
  EXPECT_EQ(Prefs.selectedHexColor, 0xFE);
  EXPECT_EQ(Prefs.spareColor, 0x010203);
  ASSERT_EQ(Prefs.formPlacements.size(), 1u);
  const form_size_struct& f = Prefs.formPlacements[0];
  EXPECT_EQ(f.maximized, 1);
  // Stored as FF FF FF CE: positions are signed, since a window may start left of the screen's
  // origin.
  EXPECT_EQ(f.left, -50);
  EXPECT_EQ(f.top, 10);
  EXPECT_EQ(f.width, 640);
  EXPECT_EQ(f.height, 480);
  EXPECT_EQ(f.reserved, 7);
  EXPECT_EQ(f.reservedList1, (DynamicArray<int32_t>{4, 5}));
  EXPECT_TRUE(f.reservedList2.empty());
  EXPECT_EQ(Prefs.messageSwitches, (DynamicArray<int>{0, 1}));
  EXPECT_EQ(Prefs.tableImageFile, QStringLiteral("felt.bmp"));
  EXPECT_EQ(Prefs.tableImage.size(), QSize(4, 3));
  EXPECT_EQ(Prefs.elevationTextColor, 0x80);
  EXPECT_EQ(Prefs.autoScroll, 0);
  // From here seven fields in the middle of the record land in symbol editor globals, not in
  // Prefs; the record returns to Prefs at unitStackMax. Clearing Prefs therefore does not reset
  // them.
  EXPECT_EQ(SymEdToolsLayout, 2);
  EXPECT_EQ(SymEdGridOverlay, 1);
  EXPECT_EQ(TransparentColor, 0x123456);
  EXPECT_EQ(SymEdAirbrushSize, 7);
  EXPECT_EQ(SymEdAirbrushFlow, 8);
  EXPECT_EQ(SymEdPenWidth, 3);
  EXPECT_EQ(SymEdBrushStyle, 4);
  EXPECT_EQ(Prefs.unitStackMax, 6);
  EXPECT_EQ(Prefs.unitStackOffsetPct, 11);
  EXPECT_EQ(Prefs.multiSymDisplay, 1);
  EXPECT_EQ(Prefs.unitScaling, 0);
  EXPECT_EQ(Prefs.unitScalePct, 50);
  EXPECT_EQ(Prefs.cardScalePct, 90);
  EXPECT_EQ(Prefs.showMoveCombatIndicator, 1);
  EXPECT_EQ(Prefs.cardStackMax, 12);
  EXPECT_EQ(Prefs.cardStackOffsetPct, 13);
  // Not stored: defaults after a read.
  EXPECT_EQ(Prefs.scrollBandWidth, 10);
  EXPECT_EQ(Prefs.scrollDelayMs, 200);

  // With the old file gone, the bytes compared below can only come from this save.
  QFile::remove(prefsFile());
  ASSERT_TRUE(SavePreferences());
  EXPECT_EQ(ReadAllBytes(prefsFile()).toHex(' '), Hex(kChangedRecord).toHex(' '));
}

TEST_F(PreferencesTest, RecordTravelsInsideAnotherFile) {
  SetDefaultPreferences();
  Prefs.tableImageFile = QStringLiteral("/somewhere/else/cloth.jpg");  // stored by name only
  Prefs.formPlacements.resize(2);
  Prefs.formPlacements[1].width = 300;
  const QString path = folder_.file(QStringLiteral("game.bin"));
  FILE* out = OpenFileStream(path, "wb");
  ASSERT_TRUE(out);
  // An int before the record and a byte after it stand for the surrounding file; both must come
  // back intact, so neither writing nor reading may touch the neighbouring bytes.
  WriteBigEndianInt(out, 32771);
  ASSERT_TRUE(WritePreferences(out));
  WriteByte(out, 0xAB);
  std::fclose(out);

  Prefs = game_prefs_struct{};
  FILE* in = OpenFileStream(path, "rb");
  ASSERT_TRUE(in);
  EXPECT_EQ(ReadBigEndianInt(in), 32771);
  ASSERT_TRUE(ReadPreferences(in));
  EXPECT_EQ(ReadByte(in), 0xAB);  // the reader stops right after the record
  std::fclose(in);
  // The folder part was dropped on writing. No such picture exists in "sys images", yet the read
  // succeeds and keeps the name: a missing picture is not damage.
  EXPECT_EQ(Prefs.tableImageFile, QStringLiteral("cloth.jpg"));
  ASSERT_EQ(Prefs.formPlacements.size(), 2u);
  EXPECT_EQ(Prefs.formPlacements[1].width, 300);
}

TEST_F(PreferencesTest, DamagedFileGivesDefaultsAndIsKeptAside) {
  const QByteArray good = Hex(kChangedRecord);
  QByteArray absurdCount = good;
  // The placement count follows 4 version bytes, 1 theme byte, 4 spare bytes, 1 spareInt byte and
  // three colours of 4 bytes: 4 + 1 + 4 + 1 + 12 = 22.
  absurdCount.replace(22, 4, Hex("7F FF FF FF"));
  QByteArray negativeCount = good;
  negativeCount.replace(22, 4, Hex("FF FF FF FF"));
  // Here the empty name ends at offset 34, elevationTextColor takes 35 to 38 and the flag starts
  // at 39. The record keeps its right length, so only a check of the value itself can refuse it.
  QByteArray absurdFlag = Hex(kDefaultRecord);
  absurdFlag.replace(39, 4, Hex("00 00 00 07"));  // autoScroll
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"version only", good.left(4)},
      {"cut in a placement", good.left(40)},
      {"cut in the name", good.left(80)},
      {"last byte missing", good.left(good.size() - 1)},
      {"trailing bytes", good + Hex("00")},
      {"placement count too large", absurdCount},
      {"negative count", negativeCount},
      {"scroll flag 7", absurdFlag},
  };
  // An empty file counts as damaged, unlike a missing one, and so do trailing bytes, which
  // ReadPreferences would simply leave in the stream.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs = game_prefs_struct{};
    Prefs.unitStackMax = 99;  // a start value the defaults must replace
    TransparentColor = 0x123;
    WriteAllBytes(prefsFile(), c.bytes);
    TestDialogs dialogs;
    dialogs.expectSystemBox();
    LoadPreferences();
    EXPECT_EQ(Prefs.unitStackMax, 5);
    EXPECT_EQ(Prefs.uiTheme, 1);
    // Setting defaults does not clear placements, so this needs its own check: with only the last
    // byte missing, the record's placement is complete before the damage shows, and it must still
    // not survive.
    EXPECT_TRUE(Prefs.formPlacements.empty());
    EXPECT_EQ(Prefs.messageSwitches, DynamicArray<int>{1});
    EXPECT_EQ(TransparentColor, 0x00FF00);
    // Moved aside at once, and said where; the defaults written at exit destroy nothing.
    const QString aside = prefsFile() + QStringLiteral(".damaged");
    EXPECT_EQ(ReadAllBytes(aside), c.bytes);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_TRUE(dialogs.asked()[0].text.endsWith(aside));
    ASSERT_TRUE(SavePreferences());
    EXPECT_EQ(ReadAllBytes(prefsFile()), Hex(kDefaultRecord));
    EXPECT_EQ(ReadAllBytes(aside), c.bytes);
    // Otherwise the next case would find the name taken and its file would go to ".damaged-2".
    QFile::remove(aside);
  }
}

// The name for the file kept aside is numbered when it is already taken, so the earlier copy keeps
// its content.
TEST_F(PreferencesTest, ASecondDamagedFileDoesNotReplaceTheFirstOneKeptAside) {
  WriteAllBytes(prefsFile() + QStringLiteral(".damaged"), "first");
  WriteAllBytes(prefsFile(), "second");
  TestDialogs dialogs;
  dialogs.expectSystemBox();
  LoadPreferences();
  EXPECT_EQ(ReadAllBytes(prefsFile() + QStringLiteral(".damaged")), QByteArray("first"));
  EXPECT_EQ(ReadAllBytes(prefsFile() + QStringLiteral(".damaged-2")), QByteArray("second"));
}

TEST_F(PreferencesTest, TablePictureIsLookedUpByItsNameInSysImagesOnly) {
  // A picture outside "sys images" that a crafted record (inside a game handed over by another
  // player, say) could point at.
  QDir().mkpath(folder_.file(QStringLiteral("sys images")));
  QDir().mkpath(folder_.file(QStringLiteral("elsewhere")));
  // The pictures outside "sys images" are 5 x 5 and the one inside is 2 x 2, so the size loaded
  // tells which file was opened.
  QImage outside(5, 5, QImage::Format_RGB32);
  outside.fill(Qt::red);
  ASSERT_TRUE(outside.save(folder_.file(QStringLiteral("elsewhere/x.bmp")), "BMP"));
  ASSERT_TRUE(outside.save(folder_.file(QStringLiteral("felt.bmp")), "BMP"));
  QImage inside(2, 2, QImage::Format_RGB32);
  inside.fill(Qt::green);
  ASSERT_TRUE(inside.save(folder_.file(QStringLiteral("sys images/felt.bmp")), "BMP"));

  const QByteArray record = Hex(kChangedRecord);
  const qsizetype name = record.indexOf("felt.bmp");
  const struct {
    const char* stored;
    QString fileName;  // as held after reading
    QSize picture;     // of the table picture loaded, 0 x 0 for none
  } cases[] = {
      {"../elsewhere/x.bmp", QStringLiteral("x.bmp"), QSize(0, 0)},
      {"..\\..\\elsewhere\\x.bmp", QStringLiteral("x.bmp"), QSize(0, 0)},
      {"../felt.bmp", QStringLiteral("felt.bmp"), QSize(2, 2)},
      {"C:\\Games\\felt.bmp", QStringLiteral("felt.bmp"), QSize(2, 2)},
      {"..", QString(), QSize(0, 0)},
      {"felt.bmp", QStringLiteral("felt.bmp"), QSize(2, 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    QByteArray bytes = record;
    // Only the 8 characters of the name are replaced; its closing zero stays, and the fields after
    // it move along with the new length.
    bytes.replace(name, 8, QByteArray(c.stored));
    FILE* in = OpenFileStream(folder_.file(QStringLiteral("game.bin")), "wb");
    ASSERT_TRUE(in);
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), in);
    std::fclose(in);
    Prefs = game_prefs_struct{};
    in = OpenFileStream(folder_.file(QStringLiteral("game.bin")), "rb");
    ASSERT_TRUE(ReadPreferences(in));
    std::fclose(in);
    // Slashes and backslashes both count as separators, on whatever system wrote the record.
    // "x.bmp" is kept as a name although nothing is loaded for it, while ".." leaves no name.
    EXPECT_EQ(Prefs.tableImageFile, c.fileName);
    EXPECT_EQ(Prefs.tableImage.size(), c.picture);
  }
  // A name as long as a crafted record can make it is no name at all.
  QByteArray bytes = record;
  bytes.replace(name, 8, QByteArray(30000, 'n'));
  WriteAllBytes(folder_.file(QStringLiteral("game.bin")), bytes);
  Prefs = game_prefs_struct{};
  FILE* in = OpenFileStream(folder_.file(QStringLiteral("game.bin")), "rb");
  // The overlong name is dropped without making the record damaged: the read still succeeds.
  ASSERT_TRUE(ReadPreferences(in));
  std::fclose(in);
  EXPECT_TRUE(Prefs.tableImageFile.isEmpty());
}

TEST_F(PreferencesTest, ThemeFlagDefaultsToLightWithoutAFile) {
  EXPECT_EQ(ReadThemeFlag(), 1);
  // Four bytes hold just the version, so the flag is missing and light is assumed. With a fifth
  // byte the flag is read, although the rest of the record is absent: this reader does not ask for
  // a whole record.
  WriteAllBytes(prefsFile(), Hex("00 00 00 65"));
  EXPECT_EQ(ReadThemeFlag(), 1);
  WriteAllBytes(prefsFile(), Hex("00 00 00 65 00"));
  EXPECT_EQ(ReadThemeFlag(), 0);
}

TEST_F(PreferencesTest, FailedSaveKeepsThePreviousFileAndSaysSo) {
  WriteAllBytes(prefsFile(), Hex(kDefaultRecord));
  Prefs.tableColor = 0x123456;  // the new record differs from the one on disk
  TestDialogs dialogs;
  dialogs.expectSystemBox();
  {
    // The save reaches the very file checked below, and the device fills up on its way.
    FileSizeLimit full(8);
    EXPECT_FALSE(SavePreferences());
  }
  // One box only, giving the system's own reason for the failure after the general message.
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("Could not save Preferences file.") +
                                          QStringLiteral("\nThe file could not be written: ") + QString::fromLocal8Bit(std::strerror(EFBIG)) + QLatin1Char('.'));
  // The 107 bytes of the old record are still whole, although the new one could not be written
  // past the limit of 8, and no half-written temporary file stays behind.
  EXPECT_EQ(ReadAllBytes(prefsFile()), Hex(kDefaultRecord));
  EXPECT_TRUE(LeftoverTemporaries(folder_.path()).isEmpty());
}

TEST_F(PreferencesTest, DefaultsLeavePlacementsAndTablePictureAlone) {
  Prefs.formPlacements.resize(1);
  Prefs.tableImage = QImage(2, 2, QImage::Format_RGB32);
  Prefs.tableImageFile = QStringLiteral("x.bmp");
  Prefs.messageSwitches = {0, 0, 0};
  SetDefaultPreferences();
  EXPECT_EQ(Prefs.formPlacements.size(), 1u);
  EXPECT_FALSE(Prefs.tableImage.isNull());
  // The name goes although the loaded picture stays, so after this call the two no longer belong
  // together.
  EXPECT_TRUE(Prefs.tableImageFile.isEmpty());
  EXPECT_EQ(Prefs.messageSwitches, DynamicArray<int>{1});
}
