// The game file byte for byte: the writer against a file built from the layout, the reader
// against files of every version it takes, and the round trip.
#include "BinaryIO.h"
#include "GameFile.h"
#include "GameFileContents.h"
#include "MemoryBudget.h"
#include "Paths.h"
#include "SampleGame.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

namespace {

class GameFileTest : public GameTest {
 protected:
  // The shipped sample map and symbol sets, copied into the program folder (where the map's
  // terrain set, named without a folder, is searched for); answers that folder.
  QString CopyShippedMapAndSets() {
    CopyShippedData(temp.path(), {QStringLiteral("Maps"), QStringLiteral("Symbol Sets")});
    return temp.path();
  }
  QString Save(const QString& name, int mode = 0) {
    const QString path = temp.file(name);
    EXPECT_TRUE(SaveGameFile(path, mode));
    return path;
  }
};

TEST_F(GameFileTest, WriterLaysOutEveryFieldAsTheLayoutGives) {
  BuildSampleGame();
  const QByteArray expected = SampleGameBytes(303, CurrentPreferenceBytes());
  EXPECT_EQ(ReadAllBytes(Save(QStringLiteral("a.gme"))), expected);
}

TEST_F(GameFileTest, SavedGameReadsBackToTheSameBytesAndRecords) {
  BuildSampleGame();
  const QByteArray first = ReadAllBytes(Save(QStringLiteral("a.gme")));
  ResetGameGlobals();
  BuildSampleGame();  // the unit sets stay loaded; everything of the game is read back
  ClearGameRecords(false, false);
  TerrainEffects.clear();
  ASSERT_TRUE(LoadGameFile(temp.file(QStringLiteral("a.gme")), true, false, false));
  EXPECT_EQ(ReadAllBytes(Save(QStringLiteral("b.gme"))), first);

  ASSERT_EQ(Units.size(), 3u);
  EXPECT_EQ(Units[1].kind, -1) << "the free slot keeps its index";
  EXPECT_EQ(Units[0].height, 0) << "height is not stored";
  EXPECT_EQ(Units[0].pickId, 0) << "the pick id is not stored";
  EXPECT_EQ(Units[0].legacyGrid[7][3], 32);
  EXPECT_EQ(ActionValues[0].combatDisplay, 0) << "the combat display is not stored";
  EXPECT_TRUE(Players[1].legacyText.isEmpty());
  EXPECT_EQ(Players[1].stackSymbolSets, DynamicArray<int>{1});
  EXPECT_EQ(LegacySettings.legacyByteA, -2);
  EXPECT_EQ(GameVals.infoPages[0].lines.size(), 2u);
  EXPECT_TRUE(GameVals.infoPages[1].image.isNull()) << "its picture is not beside the game";
  EXPECT_EQ(ReplayLog[0].UnitCopy.owner, UnusedUnitCopyOwner);
}

TEST_F(GameFileTest, EmptyGameWritesZeroCountsAndReadsBackEmpty) {
  const QByteArray bytes = ReadAllBytes(Save(QStringLiteral("empty.gme")));
  Units.resize(2);
  ASSERT_TRUE(LoadGameFile(temp.file(QStringLiteral("empty.gme")), true, false, false));
  EXPECT_TRUE(Units.empty());
  EXPECT_TRUE(Players.empty());
  EXPECT_TRUE(ReplayLog.empty());
  EXPECT_EQ(ReadAllBytes(Save(QStringLiteral("again.gme"))), bytes);
}

// Older files: the same game in the layout of each version, and what the reader makes of it.
TEST_F(GameFileTest, OlderVersionsReadWithTheirDefaults) {
  const QByteArray preferences = CurrentPreferenceBytes();
  struct Case {
    int version;
    int firstIsMaster, secondIsMaster, firstReserved1;
  };
  for (const Case& c : {Case{300, 1, 0, 255}, Case{301, 1, 0, -1}, Case{302, 1, 0, -1}}) {
    SCOPED_TRACE(c.version);
    ResetGameGlobals();
    Prefs.unitStackMax = 9;  // the file's preferences replace it from version 302 on
    const QString path = temp.file(QStringLiteral("old.gme"));
    WriteAllBytes(path, SampleGameBytes(c.version, preferences));
    ASSERT_TRUE(LoadGameFile(path, true, false, false));
    ASSERT_EQ(Players.size(), 2u);
    EXPECT_EQ(Players[0].gameMaster, c.firstIsMaster);
    EXPECT_EQ(Players[1].gameMaster, c.secondIsMaster);
    EXPECT_EQ(Players[0].reserved1, c.firstReserved1);
    EXPECT_EQ(Players[1].reserved1, 3);
    EXPECT_EQ(Prefs.unitStackMax, c.version >= 302 ? 5 : 9);
    ASSERT_EQ(ReplayLog.size(), 1u) << "the replay log follows directly";
    EXPECT_EQ(ReplayLog[0].Texts.size(), 2u);
  }
}

TEST_F(GameFileTest, SetKindOfOlderFilesComesFromTheFirstUnitThatUsesTheSet) {
  Units.resize(4);
  Units[0].symbolSet = 2;
  Units[0].kind = 4;  // a template counts as a piece
  Units[1].symbolSet = 1;
  Units[1].kind = 2;
  Units[2].symbolSet = 2;
  Units[2].kind = 2;
  EXPECT_EQ(SymbolSetKindFromUnits(0), 2) << "default records use set 0 as pieces";
  EXPECT_EQ(SymbolSetKindFromUnits(1), 3);
  EXPECT_EQ(SymbolSetKindFromUnits(2), 2);
  EXPECT_EQ(SymbolSetKindFromUnits(5), 0);
}

TEST_F(GameFileTest, PicturePageLoadsOnlyByItsBareNameBesideTheGame) {
  BuildSampleGame();
  GameVals.infoPages[1].imageFile = QStringLiteral("..\\..\\Elsewhere\\PIC.bmp");
  Save(QStringLiteral("g.gme"));
  QImage picture(4, 3, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(temp.file(QStringLiteral("pic.bmp")), "BMP"));
  ASSERT_TRUE(LoadGameFile(temp.file(QStringLiteral("g.gme")), true, false, false));
  EXPECT_EQ(GameVals.infoPages[1].image.size(), QSize(4, 3));
  EXPECT_EQ(GameVals.infoPages[1].imageFile, QStringLiteral("..\\..\\Elsewhere\\PIC.bmp"))
      << "the stored name is kept as it was";
  EXPECT_TRUE(GameVals.infoPages[0].imageFile.isEmpty());
}

TEST_F(GameFileTest, PagesNamingOnePictureShareOneDecodedCopy) {
  // A file of a few kilobytes can hold thousands of pages naming one picture: each once listed
  // the game's folder and decoded the picture again, so memory and time grew with the pages.
  BuildSampleGame();
  infoPage_struct page = GameVals.infoPages[1];
  page.imageFile = QStringLiteral("PIC.BMP");  // the file is "pic.bmp": the folder is listed
  GameVals.infoPages.assign(3000, page);
  Save(QStringLiteral("g.gme"));
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(temp.file(QStringLiteral("pic.bmp")), "BMP"));
  const uint64_t before = PathLookupFolderListings();
  ASSERT_TRUE(LoadGameFile(temp.file(QStringLiteral("g.gme")), true, false, false));
  EXPECT_LE(PathLookupFolderListings() - before, 1u);
  ASSERT_EQ(GameVals.infoPages.size(), 3000u);
  const qint64 shared = GameVals.infoPages[0].image.cacheKey();
  EXPECT_EQ(GameVals.infoPages[0].image.size(), QSize(40, 30));
  for (const infoPage_struct& read : GameVals.infoPages)
    ASSERT_EQ(read.image.cacheKey(), shared) << "every page shares the one decoded picture";
}

// A PNG of 57 bytes whose header claims 6000 x 6000 pixels (36 million): the header, an empty
// data chunk and the end chunk. The image library would decode it into 144 MB.
const char* const kLargePngBytes =
    "89 50 4E 47 0D 0A 1A 0A 00 00 00 0D 49 48 44 52 00 00 17 70 00 00 17 70 08 02 00 00 00 "
    "6C 36 10 14 00 00 00 00 49 44 41 54 35 AF 06 1E 00 00 00 00 49 45 4E 44 AE 42 60 82";

// Picture pages naming each file, in order.
void NamePicturePages(std::initializer_list<const char*> files) {
  GameVals.infoPages.clear();
  for (const char* file : files) {
    infoPage_struct page;
    page.pageKind = 2;
    page.title = QString::fromLatin1(file);
    page.imageFile = QString::fromLatin1(file);
    GameVals.infoPages.push_back(page);
  }
}

TEST_F(GameFileTest, PagePicturesAreDecodedWhileTheyFitInOneBudgetForTheWholeFile) {
  auto save = [&](const char* name, int w, int h) {
    ASSERT_TRUE(SaveFilledPng(temp.file(QString::fromLatin1(name)), w, h));
  };
  save("a.png", 10, 10);
  save("b.png", 10, 20);
  save("c.png", 10, 10);
  WriteAllBytes(temp.file(QStringLiteral("large.png")), Hex(kLargePngBytes));
  const char* files[] = {"a.png", "b.png", "a.png", "c.png", "large.png"};
  NamePicturePages({"a.png", "b.png", "a.png", "c.png", "large.png"});
  const QString path = Save(QStringLiteral("g.gme"));

  struct Case {
    int64_t budget;
    std::array<bool, 5> loaded;
    bool overBudget;
  };
  // 250 pixels: a (100) fits, b (200) no longer does, a again costs nothing, c (100) fits.
  for (const Case& c : {Case{250, {true, false, true, true, false}, true},
                        Case{400, {true, true, true, true, false}, true},
                        Case{MaxGamePagePicturePixels, {true, true, true, true, false}, true}}) {
    FILE* stream = std::fopen(QFile::encodeName(path).constData(), "rb");
    ASSERT_TRUE(stream);
    game_file_contents_struct contents;
    QString error;
    const bool read = ParseGameFile(stream, temp.path(), false, false, contents, error, c.budget);
    std::fclose(stream);
    ASSERT_TRUE(read) << error.toStdString();
    ASSERT_EQ(contents.infoPages.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
      EXPECT_EQ(!contents.infoPages[i].image.isNull(), c.loaded[i]) << files[i] << " in " << c.budget;
    EXPECT_EQ(contents.pagePicturesOverBudget, c.overBudget) << c.budget;
    EXPECT_EQ(contents.infoPages[3].image.size(), QSize(10, 10));
  }
}

TEST_F(GameFileTest, PagePicturesBeyondTheBudgetStayEmptyAndOneBoxSaysSo) {
  QImage small(4, 3, QImage::Format_RGB32);
  small.fill(Qt::red);
  ASSERT_TRUE(small.save(temp.file(QStringLiteral("small.bmp")), "BMP"));
  WriteAllBytes(temp.file(QStringLiteral("large.png")), Hex(kLargePngBytes));
  WriteAllBytes(temp.file(QStringLiteral("larger.png")), Hex(kLargePngBytes));
  NamePicturePages({"large.png", "small.bmp", "larger.png", "large.png"});
  const QString path = Save(QStringLiteral("g.gme"));
  ClearGameRecords(false, false);

  dialogs.expectSystemBox();
  ASSERT_TRUE(LoadGameFile(path, true, false, false));
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].text,
            QStringLiteral("Some pictures of this game's pages were not loaded: together they are "
                           "larger than the program can hold."));
  ASSERT_EQ(GameVals.infoPages.size(), 4u);
  EXPECT_TRUE(GameVals.infoPages[0].image.isNull());
  EXPECT_EQ(GameVals.infoPages[1].image.size(), QSize(4, 3));
  EXPECT_TRUE(GameVals.infoPages[2].image.isNull());
  EXPECT_TRUE(GameVals.infoPages[3].image.isNull());
  EXPECT_EQ(GameVals.infoPages[0].imageFile, QStringLiteral("large.png")) << "the name is kept";
}

TEST_F(GameFileTest, TextPageOfMillionsOfEmptyLinesCostsAboutWhatItsBytesCost) {
  SKIP_WITHOUT_MEMORY_BUDGET();
  // Four million lines of one zero byte each. Held as a string per line they took 24 bytes of
  // memory for each byte of the file, 96 MB here.
  infoPage_struct page;
  page.title = QStringLiteral("Notes");
  page.lines = {QStringLiteral("x")};
  GameVals.infoPages = {page};
  QByteArray bytes = ReadAllBytes(Save(QStringLiteral("one.gme")));
  const QByteArray oneLine("Notes\0\0\0\0\1x\0", 12);
  const qsizetype at = bytes.indexOf(oneLine);
  ASSERT_GE(at, 0);
  constexpr int32_t kLines = 4 * 1024 * 1024;
  char count[4];
  qToBigEndian(kLines, count);
  bytes.replace(at + 6, 6, QByteArray(count, 4) + QByteArray(kLines, '\0'));
  const QString path = temp.file(QStringLiteral("many.gme"));
  WriteAllBytes(path, bytes);
  ClearGameRecords(false, false);

  const QString again = temp.file(QStringLiteral("again.gme"));
  const BudgetRun run = RunWithinMemoryBudget(40 * MiB, [&] {
    if (!LoadGameFile(path, true, false, false) || GameVals.infoPages.size() != 1) return false;
    if (GameVals.infoPages[0].lines.size() != kLines) return false;
    return SaveGameFile(again, 0);
  });
  EXPECT_EQ(run, BudgetRun::Passed);
  EXPECT_TRUE(ReadAllBytes(again) == bytes) << "the lines are written back as they were read";
}

TEST_F(GameFileTest, StartedGameCarriesTheTurnStartFileAndOpeningWritesItBack) {
  BuildSampleGame();
  GameVals.turn = 2;
  ASSERT_TRUE(WriteReplayStartFile());
  const QByteArray turnStart = ReadAllBytes(ReplayStartFile());
  GameVals.turn = 3;
  const QByteArray saved = ReadAllBytes(Save(QStringLiteral("started.gme")));
  EXPECT_TRUE(saved.endsWith(turnStart));
  EXPECT_EQ(saved.size(), SampleGameBytes(303, CurrentPreferenceBytes()).size() + turnStart.size());
  QFile::remove(ReplayStartFile());
  ASSERT_TRUE(LoadGameFile(temp.file(QStringLiteral("started.gme")), true, false, false));
  EXPECT_EQ(GameVals.turn, 3);
  EXPECT_EQ(ReadAllBytes(ReplayStartFile()), turnStart);
}

TEST_F(GameFileTest, GameInSetUpCarriesNoTurnStartAndOpeningItDropsAnOldOne) {
  BuildSampleGame();
  ReplayLog.clear();  // nothing recorded in the set-up yet
  WriteAllBytes(ReplayStartFile(), QByteArray("another game's turn start"));
  const QByteArray saved = ReadAllBytes(Save(QStringLiteral("setup.gme")));
  EXPECT_EQ(saved, GameBodyBytes()) << "the game alone";
  ASSERT_TRUE(LoadGameFile(temp.file(QStringLiteral("setup.gme")), true, false, false));
  EXPECT_FALSE(QFile::exists(ReplayStartFile()));
}

// Something recorded in the set-up replays onto the set-up it was made on: the save carries the
// turn start after the log, as a started game's does, and opening it writes the turn start back.
// The bytes up to the end of the log are those of the game alone, so a reader that looks for
// no turn start in the set-up reads the same game and leaves the rest unread.
TEST_F(GameFileTest, GameInSetUpWithEntriesCarriesItsTurnStartAfterTheLog) {
  BuildSampleGame();
  ASSERT_EQ(GameVals.turn, 0);
  ASSERT_EQ(ReplayLog.size(), 1u);
  ASSERT_TRUE(WriteReplayStartFile());
  const QByteArray turnStart = ReadAllBytes(ReplayStartFile());
  ASSERT_FALSE(turnStart.isEmpty());
  const QByteArray body = SampleGameBytes(303, CurrentPreferenceBytes());
  const QByteArray saved = ReadAllBytes(Save(QStringLiteral("setup.gme")));
  EXPECT_EQ(saved, body + turnStart);

  QFile::remove(ReplayStartFile());
  ASSERT_TRUE(LoadGameFile(temp.file(QStringLiteral("setup.gme")), true, false, false));
  EXPECT_EQ(GameVals.turn, 0);
  EXPECT_EQ(ReplayLog.size(), 1u);
  EXPECT_EQ(ReadAllBytes(ReplayStartFile()), turnStart);

  // Read only as far as the log, the file gives the game a save without a turn start gives.
  FILE* stream = OpenFileStream(temp.file(QStringLiteral("setup.gme")), "rb");
  ASSERT_NE(stream, nullptr);
  game_file_contents_struct contents;
  QString error;
  EXPECT_TRUE(ParseGameFile(stream, QString(), false, false, contents, error)) << error.toStdString();
  EXPECT_EQ(std::ftell(stream), long(body.size()));
  std::fclose(stream);
  EXPECT_EQ(contents.turn, 0);
  EXPECT_EQ(contents.replayLog.size(), 1u);

  // One whose turn start is cut short is refused, as a started game's is.
  WriteAllBytes(temp.file(QStringLiteral("cut.gme")), saved.left(saved.size() - turnStart.size() / 2));
  dialogs.expectSystemBox();
  EXPECT_FALSE(LoadGameFile(temp.file(QStringLiteral("cut.gme")), true, false, false));
}

// A started game that never had a turn start (as one opened from a file that carried none) is
// saved as whole as it came, without a word.
TEST_F(GameFileTest, StartedGameWithoutTurnStartFileStillSaves) {
  BuildSampleGame();
  GameVals.turn = 1;
  const QByteArray saved = ReadAllBytes(Save(QStringLiteral("started.gme")));
  EXPECT_EQ(saved.size(), SampleGameBytes(303, CurrentPreferenceBytes()).size())
      << "the body alone";
  ASSERT_TRUE(LoadGameFile(temp.file(QStringLiteral("started.gme")), true, false, false));
  EXPECT_EQ(GameVals.turn, 1);
  EXPECT_FALSE(QFile::exists(ReplayStartFile())) << "no empty turn start file is made";
}

TEST_F(GameFileTest, UnitRecordAloneReadsBackAsWritten) {
  BuildSampleGame();
  const QString path = temp.file(QStringLiteral("unit.bin"));
  FILE* out = OpenFileStream(path, "wb");
  WriteUnitRecord(Units[0], out);
  std::fclose(out);
  units_struct read;
  FILE* in = OpenFileStream(path, "rb");
  EXPECT_TRUE(ReadUnitRecord(read, in));
  std::fclose(in);
  EXPECT_EQ(read.actionValues.size(), 2u);
  EXPECT_EQ(read.actionValues[1].text, QStringLiteral("hi"));
  EXPECT_EQ(read.legacyRow[7], 207);
  const QByteArray bytes = ReadAllBytes(path);
  WriteAllBytes(path, bytes.left(bytes.size() - 1));
  in = OpenFileStream(path, "rb");
  EXPECT_FALSE(ReadUnitRecord(read, in)) << "a record cut short is told";
  std::fclose(in);
}

TEST_F(GameFileTest, GameFileNamesEndInGme) {
  EXPECT_TRUE(IsGameFileName(QStringLiteral("C:\\Games\\a.GmE")));
  EXPECT_FALSE(IsGameFileName(QStringLiteral("a.ops")));
  EXPECT_FALSE(IsGameFileName(QStringLiteral("gme")));
}

TEST_F(GameFileTest, UnwritableTargetIsReported) {
  dialogs.expectSystemBox();
  EXPECT_FALSE(SaveGameFile(temp.file(QStringLiteral("no folder/a.gme")), 0));
  EXPECT_EQ(dialogs.asked().back().text,
            QStringLiteral("Error: The game was not saved. The game file \"") + temp.file(QStringLiteral("no folder/a.gme")) +
                QStringLiteral("\" could not be written: ") + QString::fromLocal8Bit(std::strerror(ENOENT)) + QLatin1Char('.'));
}

}  // namespace

namespace {

// A game on the shipped sample map with the shipped unit set: opening it loads both.
TEST_F(GameFileTest, OpeningAGameLoadsItsMapAndSymbolSets) {
  const QString data = CopyShippedMapAndSets();
  MapPath = data + QStringLiteral("Maps/Sample Map.qm3");
  symbol_data units;
  units.Path = data + QStringLiteral("Symbol Sets/Default Units.ust");
  units.UnitSetKind = 3;
  UnitSymbolSets.push_back(units);
  Units.resize(1);
  Units[0].location = 40;
  const QByteArray saved = ReadAllBytes(Save(QStringLiteral("on sample.gme")));

  ResetGameGlobals();
  MapData.GameArraysBuilt = true;  // line of sight's arrays of the map open before
  ASSERT_TRUE(LoadGameFile(temp.file(QStringLiteral("on sample.gme")), false, false, false));
  EXPECT_TRUE(MapData.Loaded);
  EXPECT_EQ(MapData.Columns, 30);
  EXPECT_EQ(MapData.HexScale, 100);
  EXPECT_FALSE(MapData.GameArraysBuilt) << "line of sight builds its arrays anew for this map";
  ASSERT_EQ(TerrainSymbolSets.size(), 1u);
  EXPECT_FALSE(TerrainSymbolSets[0].Symbols.empty());
  ASSERT_EQ(UnitSymbolSets.size(), 1u);
  EXPECT_EQ(UnitSymbolSets[0].UnitSetKind, 3) << "the kind the file gives";
  EXPECT_EQ(UnitSymbolSets[0].Path, units.Path);
  EXPECT_EQ(UnitSymbolSetFile, units.Path);
  EXPECT_EQ(Units[0].location, 40);
  EXPECT_EQ(ReadAllBytes(Save(QStringLiteral("again.gme"))), saved);
}

TEST_F(GameFileTest, OlderFileTakesItsSetKindFromTheUnits) {
  const QString data = CopyShippedMapAndSets();
  ByteBuilder b;
  b.i32(302).str(QFile::encodeName(data + QStringLiteral("Maps/Sample Map.qm3")).constData());
  b.i32(1).str(QFile::encodeName(data + QStringLiteral("Symbol Sets/Default Units.ust")).constData());
  QByteArray game = b.bytes();
  // The rest: the empty game's body after its set list, with one card unit.
  Units.resize(1);
  Units[0].kind = 2;
  Units[0].symbolSet = 0;
  const QByteArray empty = ReadAllBytes(Save(QStringLiteral("tmp.gme")));
  game += empty.mid(4 + 1 + 4);  // past version, empty map path and the zero set count
  const QString path = temp.file(QStringLiteral("v302.gme"));
  WriteAllBytes(path, game);
  ResetGameGlobals();
  ASSERT_TRUE(LoadGameFile(path, false, false, false));
  ASSERT_EQ(UnitSymbolSets.size(), 1u);
  EXPECT_EQ(UnitSymbolSets[0].UnitSetKind, 3) << "used first by a card";
}

TEST_F(GameFileTest, AUnitSetListedManyTimesIsReadOnce) {
  // A game file of a few kilobytes can list one set thousands of times, under ever other
  // spellings of its path; each listing once read the set and its sheets again.
  const QString data = CopyShippedMapAndSets();
  // Folder listings made by opening a game that lists the set `count` times. The file is
  // "Default Units.ust": every spelling has to be matched in its folder, and each read of the
  // set did that again.
  const auto listingsToOpen = [&](int count) {
    ResetGameGlobals();
    MapPath = data + QStringLiteral("Maps/Sample Map.qm3");
    symbol_data units;
    units.UnitSetKind = 2;
    for (int i = 0; i < count; ++i) {
      units.Path = data + QStringLiteral("Symbol Sets/") + QStringLiteral("./").repeated(i % 30) +
                   QStringLiteral("DEFAULT UNITS.UST");
      UnitSymbolSets.push_back(units);
    }
    UnitSymbolSets.back().UnitSetKind = 3;
    Save(QStringLiteral("listed.gme"));
    ResetGameGlobals();
    const uint64_t before = PathLookupFolderListings();
    EXPECT_TRUE(LoadGameFile(temp.file(QStringLiteral("listed.gme")), false, false, false));
    return PathLookupFolderListings() - before;
  };
  const uint64_t once = listingsToOpen(1);
  EXPECT_LE(listingsToOpen(300), once);
  ASSERT_EQ(UnitSymbolSets.size(), 1u);
  EXPECT_FALSE(UnitSymbolSets[0].Symbols.empty());
  EXPECT_EQ(UnitSymbolSets[0].UnitSetKind, 3) << "the kind of the last listing, as before";
}

// A game whose map is found nowhere (the path, nor the bare name below the game's folder), or
// whose map name is damaged, is refused with a box naming the map, before anything of the open
// game goes.
TEST_F(GameFileTest, AGameWhoseMapIsFoundNowhereIsRefusedAndTheOpenGameStays) {
  const QString names[] = {temp.file(QStringLiteral("gone.qm3")), QStringLiteral("\x01\x7f/\xfe"),
                           QString(), temp.path()};
  for (const QString& name : names) {
    MapPath = name;
    Units.resize(1);
    Units[0].id = QStringLiteral("saved");
    const QString game = Save(QStringLiteral("g.gme"));
    Units[0].id = QStringLiteral("open");
    MapPath = QStringLiteral("open.qm3");
    MapData.Loaded = true;
    dialogs.expectSystemBox();
    EXPECT_FALSE(LoadGameFile(game, false, false, false));
    ASSERT_FALSE(dialogs.asked().empty());
    EXPECT_EQ(dialogs.asked().back().caption, QStringLiteral("Error"));
    EXPECT_EQ(dialogs.asked().back().text, QStringLiteral("Could not locate map ") + name);
    ASSERT_EQ(Units.size(), 1u);
    EXPECT_EQ(Units[0].id, QStringLiteral("open")) << name.toStdString();
    EXPECT_EQ(MapPath, QStringLiteral("open.qm3"));
    EXPECT_TRUE(MapData.Loaded);
  }
}

}  // namespace
