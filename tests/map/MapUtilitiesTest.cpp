/*
 * Exercises small helpers shared by the map code: integer lists, seeded random numbers, time
 * stamps, sounds, palette colours, the overview bitmap, symbol names and map sheets. Most tests
 * call a helper directly and compare its result with fixed values, including empty lists and
 * indexes out of range. Helpers that work on global state, such as the sound player, the random
 * seed, the terrain names and MapSheets, are given that state first, and the sound test also puts
 * its changes back.
 */
#include "Folders.h"
#include "MapModelFixture.h"
#include "MapUtilities.h"
#include "Paths.h"
#include "ProgramRandom.h"

#include <QImage>
#include <algorithm>

namespace {
using Ints = DynamicArray<int>;
class MapUtilitiesTest : public MapModelTest {};
}  // namespace

TEST_F(MapUtilitiesTest, IntegerLists) {
  Ints list{5, 3, 5, 1};
  EXPECT_EQ(FindIntInArray(5, list), 0);
  EXPECT_EQ(FindIntInArray(9, list), -1);
  // Only the first match goes: of the two fives in {5, 3, 5, 1}, the later one stays.
  RemoveIntFromArray(5, list);
  EXPECT_EQ(list, (Ints{3, 5, 1}));
  RemoveIntFromArray(9, list);
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(MaxOfIntArray(list), 5);
  EXPECT_EQ(MinOfIntArray(list), 1);
  // An empty list gives 0, so a caller cannot tell it from a list whose largest or smallest value
  // is 0.
  EXPECT_EQ(MaxOfIntArray({}), 0);
  EXPECT_EQ(MinOfIntArray({}), 0);

  Ints sorted{3, 1, 3, 2};
  SortIntArray(sorted);
  EXPECT_EQ(sorted, (Ints{1, 2, 3, 3}));
  // Comparing by subtraction would overflow here, as INT32_MAX - (-1) does not fit in 32 bits.
  Ints extremes{INT32_MAX, -1, INT32_MIN, INT32_MAX};
  SortIntArray(extremes);
  EXPECT_EQ(extremes, (Ints{INT32_MIN, -1, INT32_MAX, INT32_MAX}));
  Ints empty;
  SortIntArray(empty);
  EXPECT_TRUE(empty.empty());
}

TEST_F(MapUtilitiesTest, ParallelSortMovesTheCompanion) {
  Ints keys{2, 5, 5};
  Ints companion{'a', 'b', 'c'};
  // The last argument chooses the order by key: 1 sorts downwards, 0 upwards. The companion values
  // follow their keys.
  SortParallelArrays(companion, keys, 1);
  EXPECT_EQ(keys, (Ints{5, 5, 2}));
  EXPECT_EQ(companion, (Ints{'b', 'c', 'a'}));
  SortParallelArrays(companion, keys, 0);
  EXPECT_EQ(keys, (Ints{2, 5, 5}));
  // The expected order is still exact: 'c' comes before 'b', where a stable sort would give 'b',
  // 'c'. Replacing the algorithm can therefore fail this line.
  EXPECT_EQ(companion, (Ints{'a', 'c', 'b'}));  // equal keys need not keep their order
}

TEST_F(MapUtilitiesTest, ShuffleIsASeededPermutation) {
  Ints list{7};
  // The old content is discarded, not added to: the 7 is gone for a count of 0, and a count of 1
  // gives just index 0.
  ShuffleIndices(0, list);
  EXPECT_TRUE(list.empty());
  ShuffleIndices(1, list);
  EXPECT_EQ(list, (Ints{0}));

  SeedProgramRandom(42);
  Ints first;
  ShuffleIndices(50, first);
  // Sorting a copy proves the permutation: the values must then be 0 to 49 with none missing or
  // repeated, while the shuffled order stays available for the comparison below.
  Ints sorted = first;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 50; ++i) EXPECT_EQ(sorted[size_t(i)], i);
  SeedProgramRandom(42);
  Ints again;
  ShuffleIndices(50, again);
  EXPECT_EQ(first, again);
  SeedProgramRandom(43);
  ShuffleIndices(50, again);
  EXPECT_NE(first, again);
}

TEST_F(MapUtilitiesTest, GeneratorSequence) {
  // The classic generator: seed 1 gives 41, 18467, 6334.
  SeedProgramRandom(1);
  // The exact values matter: another generator could still give repeatable shuffles and pass the
  // test above, but it would change what a given seed produces.
  EXPECT_EQ(ProgramRandom(), 41);
  EXPECT_EQ(ProgramRandom(), 18467);
  EXPECT_EQ(ProgramRandom(), 6334);
}

TEST_F(MapUtilitiesTest, TimeStamps) {
  // The parts are joined without padding, so 9:05:07 is "957". A stamp has 3 to 6 digits, and
  // different times can share one: by the same rule 1:23:04 and 12:03:04 both give "1234".
  EXPECT_EQ(TimeStampOf(9, 5, 7), QByteArray("957"));
  EXPECT_EQ(TimeStampOf(12, 0, 0), QByteArray("1200"));
  EXPECT_EQ(TimeStampOf(23, 59, 59), QByteArray("235959"));
  const QByteArray now = GetTimeStamp();
  EXPECT_GE(now.size(), 3);
  EXPECT_LE(now.size(), 6);
}

TEST_F(MapUtilitiesTest, SoundsGoThroughTheInstalledPlayer) {
  TempFolder dir;
  const QString savedFolder = ProgramFolder;
  ProgramFolder = dir.path();
  QDir().mkpath(dir.file("Sounds"));
  WriteAllBytes(dir.file("Sounds/Dice.wav"), "RIFF");
  WriteAllBytes(dir.file("here.wav"), "RIFF");

  QStringList played;
  InstallSoundPlayer([&played](const QString& path, int mode) {
    played << QStringLiteral("%1:%2").arg(ExtractFileName(path)).arg(mode);
    return true;
  });
  EXPECT_TRUE(PlaySoundFile(dir.file("here.wav"), 1));
  // The given path does not exist, so the bare name is looked up in "Sounds" under ProgramFolder,
  // and the player receives the spelling on disk, "Dice.wav".
  EXPECT_TRUE(PlaySoundFile(QStringLiteral("C:\\Elsewhere\\dice.wav"), 3));  // from "Sounds"
  EXPECT_FALSE(PlaySoundFile(dir.file("here.wav"), 4));
  EXPECT_FALSE(PlaySoundFile(dir.file("missing.wav"), 1));
  // Mode 4 and the missing file are turned down before the player is called, so they leave no
  // entry.
  EXPECT_EQ(played, (QStringList{QStringLiteral("here.wav:1"), QStringLiteral("Dice.wav:3")}));

  // The installed player holds a reference to the local list, so it must be removed before the
  // test returns.
  InstallSoundPlayer(nullptr);  // no audio: silence, never an error
  EXPECT_FALSE(PlaySoundFile(dir.file("here.wav"), 2));
  ProgramFolder = savedFolder;
}

TEST_F(MapUtilitiesTest, PaletteColours) {
  struct Case {
    int index;
    int red, green, blue;
  };
  for (const Case& c : {Case{0, 0, 0, 0}, Case{2, 0x80, 0, 0}, Case{10, 0, 0x80, 0xFF},
                        Case{16, 0xFF, 0, 0}, Case{50, 0xC1, 0x44, 0x1A}, Case{75, 0, 0xEA, 0},
                        Case{255, 0xCC, 0xFF, 0xFF}}) {
    EXPECT_EQ(GetPaletteColour(c.index), MakeColor(c.red, c.green, c.blue)) << c.index;
  }
  // One past each end of the range 0 to 255 gives 0.
  EXPECT_EQ(GetPaletteColour(256), 0);
  EXPECT_EQ(GetPaletteColour(-1), 0);
}

TEST_F(MapUtilitiesTest, OverviewCellsFillAcrossEdgesNotCorners) {
  SetMapSize(1, 3, 3);
  QImage bitmap(3 * 5 + 5, 3 * 5 + 5, QImage::Format_RGB32);
  // A new QImage has undefined pixels; the black fill is what lets an untouched cell, such as 2,
  // read as 0 at the end.
  bitmap.fill(Qt::black);
  const TColor white = MakeColor(255, 255, 255);
  const TColor blue = MakeColor(0, 0, 255);
  // Cells 0, 1 and 4 join along edges; 8 touches 4 only at a corner.
  for (int hex : {0, 1, 4, 8}) FillOverviewCell(hex, white, bitmap);
  EXPECT_EQ(GetOverviewCellOrigin(4), QPoint(5, 5));
  EXPECT_EQ(GetOverviewCellColour(4, bitmap), white);
  FloodFillOverviewCell(0, white, blue, bitmap);
  for (int hex : {0, 1, 4}) EXPECT_EQ(GetOverviewCellColour(hex, bitmap), blue) << hex;
  EXPECT_EQ(GetOverviewCellColour(8, bitmap), white);
  EXPECT_EQ(GetOverviewCellColour(2, bitmap), 0);
}

TEST_F(MapUtilitiesTest, SymbolNames) {
  // The last argument lets different indexes match by name: 0 and 2 are both "Forest". An index
  // without a name, such as 3 or -1, then matches nothing but itself.
  TheFakeTerrainSet().names = {QStringLiteral("Forest"), QStringLiteral("Clear"), QStringLiteral("Forest")};
  EXPECT_TRUE(SymbolNamesEqual(1, 1, false));
  EXPECT_TRUE(SymbolNamesEqual(9, 9, true));  // equal indices need no names
  EXPECT_FALSE(SymbolNamesEqual(0, 2, false));
  EXPECT_TRUE(SymbolNamesEqual(0, 2, true));
  EXPECT_FALSE(SymbolNamesEqual(0, 1, true));
  EXPECT_FALSE(SymbolNamesEqual(0, 3, true));
  EXPECT_FALSE(SymbolNamesEqual(-1, 0, true));
}

TEST_F(MapUtilitiesTest, DeleteMapSheet) {
  MapSheets.resize(3);
  MapSheets[0].Name = QStringLiteral("A");
  MapSheets[1].Name = QStringLiteral("B");
  MapSheets[2].Name = QStringLiteral("C");
  MapSheets[2].ColumnStart = 7;
  DeleteMapSheet(1);
  ASSERT_EQ(MapSheets.size(), 2u);
  EXPECT_EQ(MapSheets[1].Name, QStringLiteral("C"));
  EXPECT_EQ(MapSheets[1].ColumnStart, 7);
  // An index past the end is ignored and the remaining sheets stay.
  DeleteMapSheet(5);
  EXPECT_EQ(MapSheets.size(), 2u);
}
