// Damaged game files: every cut-off length, absurd counts, wrong markers and newer versions are
// refused with a box, and the game that was open stays exactly as it was.
#include "GameFile.h"
#include "MemoryBudget.h"
#include "SampleGame.h"

#include <functional>

namespace {

class RecordingDialogs : public ScriptedDialogs {
 public:
  RecordingDialogs() {
    onUnexpected = [](const QString&) {};
  }
};

class GameFileDamageTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BuildSampleGame();
    good = SampleGameBytes(303, CurrentPreferenceBytes());
    // The game open while the damaged files are read: another one.
    ClearGameRecords(false, false);
    AddOpenGame();
    ASSERT_TRUE(SaveGameFile(temp.file(QStringLiteral("open.gme")), 0));
    openBytes = ReadAllBytes(temp.file(QStringLiteral("open.gme")));
  }

  static void AddOpenGame() {
    Units.resize(1);
    Units[0].id = QStringLiteral("Open");
    Players.resize(1);
    Players[0].name = QStringLiteral("Keeper");
    GameVals.gameLoaded = true;
    Prefs.unitStackMax = 7;
  }

  void ExpectRefused(const QByteArray& bytes, const std::string& what) {
    const QString path = temp.file(QStringLiteral("bad.gme"));
    WriteAllBytes(path, bytes);
    {
      RecordingDialogs boxes;
      EXPECT_FALSE(LoadGameFile(path, true, false, false)) << what;
      EXPECT_FALSE(boxes.asked().empty()) << what << ": no box told the user";
    }
    EXPECT_TRUE(GameVals.gameLoaded) << what;
    EXPECT_EQ(Prefs.unitStackMax, 7) << what << ": the preferences changed";
    const QString after = temp.file(QStringLiteral("after.gme"));
    ASSERT_TRUE(SaveGameFile(after, 0));
    EXPECT_EQ(ReadAllBytes(after), openBytes) << what << ": the open game changed";
  }

  static void PutInt(QByteArray& bytes, qsizetype at, int32_t value) {
    qToBigEndian(value, bytes.data() + at);
  }

  QByteArray good;
  QByteArray openBytes;
};

TEST_F(GameFileDamageTest, EveryCutOffLengthIsRefused) {
  for (qsizetype length = 0; length < good.size(); ++length)
    ExpectRefused(good.left(length), "cut at " + std::to_string(length));
}

// A started game's file carries the turn start after its body: a file cut anywhere inside
// those bytes, or with a byte too many after them, is refused before the open game, started
// too, or its turn start file is touched.
TEST_F(GameFileDamageTest, CutInsideTheTurnStartIsRefusedAndTheOpenTurnStartKept) {
  // The sample game on its own, not after the open game's unit (its deck names its own card).
  ClearGameRecords(false, false);
  BuildSampleGame();
  GameVals.turn = 2;
  ASSERT_TRUE(WriteReplayStartFile());
  GameVals.turn = 3;
  const QString startedPath = temp.file(QStringLiteral("started.gme"));
  ASSERT_TRUE(SaveGameFile(startedPath, 0));
  const QByteArray started = ReadAllBytes(startedPath);
  const qsizetype body = started.size() - ReadAllBytes(ReplayStartFile()).size();
  ASSERT_GT(body, 0);
  ASSERT_GT(started.size(), body);

  ClearGameRecords(false, false);
  AddOpenGame();
  GameVals.turn = 1;
  ASSERT_TRUE(WriteReplayStartFile());
  const QByteArray openTurnStart = ReadAllBytes(ReplayStartFile());
  ASSERT_TRUE(SaveGameFile(temp.file(QStringLiteral("open.gme")), 0));
  openBytes = ReadAllBytes(temp.file(QStringLiteral("open.gme")));

  for (qsizetype length = body + 1; length < started.size(); ++length) {
    ExpectRefused(started.left(length), "cut at " + std::to_string(length));
    ASSERT_EQ(ReadAllBytes(ReplayStartFile()), openTurnStart) << "cut at " << length;
  }
  ExpectRefused(started + QByteArray(1, '\0'), "a byte after the turn start");
  EXPECT_EQ(ReadAllBytes(ReplayStartFile()), openTurnStart);

  // The same file whole opens, and its turn start replaces the open one.
  ASSERT_TRUE(LoadGameFile(startedPath, true, false, false));
  EXPECT_EQ(GameVals.turn, 3);
  EXPECT_EQ(ReadAllBytes(ReplayStartFile()), started.mid(body));
}

TEST_F(GameFileDamageTest, TheWholeFileReadsWhereItsPrefixesDoNot) {
  const QString path = temp.file(QStringLiteral("good.gme"));
  WriteAllBytes(path, good);
  EXPECT_TRUE(LoadGameFile(path, true, false, false));
  EXPECT_EQ(Units.size(), 3u);
}

TEST_F(GameFileDamageTest, NewerVersionIsRefusedSayingSo) {
  QByteArray bytes = good;
  PutInt(bytes, 0, 304);
  ExpectRefused(bytes, "version 304");
  const QString path = temp.file(QStringLiteral("bad.gme"));
  RecordingDialogs boxes;
  LoadGameFile(path, true, false, false);
  ASSERT_EQ(boxes.asked().size(), 1u);
  EXPECT_TRUE(boxes.asked()[0].text.contains(QStringLiteral("version 304"))) << boxes.asked()[0].text.toStdString();
}

TEST_F(GameFileDamageTest, AbsurdCountsAreRefusedWithoutAllocatingForThem) {
  // Offsets of counts in the sample file: sets, units, and the replay log's count.
  const qsizetype sets = 4 + qsizetype(strlen("C:\\Maps\\m.qm3")) + 1;
  const qsizetype units = sets + 4 + 6 + 4 + 6 + 4;
  struct Case {
    qsizetype at;
    int32_t value;
    const char* what;
  };
  for (const Case& c : {Case{sets, 0x7FFFFFFF, "sets"}, Case{sets, -1, "negative sets"},
                        Case{units, 0x7FFFFFFF, "units"}, Case{units, -16843009, "units -1 bytes"},
                        Case{units, 1000000, "a million units"}}) {
    QByteArray bytes = good;
    PutInt(bytes, c.at, c.value);
    ExpectRefused(bytes, c.what);
  }
}

TEST_F(GameFileDamageTest, CountsOfMoreRecordsThanTheFileHoldsWholeAreRefusedBeforeTheyAreMade) {
  SKIP_WITHOUT_MEMORY_BUDGET();
  // Where a list's count sits and the bytes of its smallest record, both from the writer: a game
  // saved without the list and with one default record differ from the count on.
  struct List {
    const char* what;
    std::function<void()> addOne;
    QByteArray prefix;
    qsizetype recordBytes = 0;
  };
  List lists[] = {{"units", [] { Units.resize(1); }, {}, 0},
                  {"replay entries", [] { ReplayLog.resize(1); }, {}, 0}};
  const QString probe = temp.file(QStringLiteral("probe.gme"));
  for (List& list : lists) {
    ClearGameRecords(false, false);
    ReplayLog.clear();
    ASSERT_TRUE(SaveGameFile(probe, 0));
    const QByteArray without = ReadAllBytes(probe);
    list.addOne();
    ASSERT_TRUE(SaveGameFile(probe, 0));
    const QByteArray with = ReadAllBytes(probe);
    qsizetype differ = 0;
    while (differ < without.size() && without[differ] == with[differ]) ++differ;
    ASSERT_GE(differ, 3) << list.what;
    list.prefix = without.left(differ - 3);
    list.recordBytes = with.size() - without.size();
    ASSERT_GT(list.recordBytes, 1) << list.what;
  }

  // After the count, megabytes of zeros, which read as a run of empty records. A count the zeros
  // could hold at one byte, or at one byte short of a record, each makes records of hundreds of
  // bytes in memory beyond what a few megabytes allow if it is let through.
  constexpr qsizetype kZeros = 16 * MiB;
  const QString path = temp.file(QStringLiteral("bad.gme"));
  for (const List& list : lists) {
    for (const qsizetype bytesEach : {qsizetype(1), list.recordBytes - 1}) {
      char count[4];
      qToBigEndian(int32_t(kZeros / bytesEach), count);
      WriteAllBytes(path, list.prefix + QByteArray(count, 4) + QByteArray(kZeros, '\0'));
      const BudgetRun run = RunWithinMemoryBudget(16 * MiB, [&path] {
        RecordingDialogs boxes;
        return !LoadGameFile(path, true, false, false) && !boxes.asked().empty();
      });
      EXPECT_EQ(run, BudgetRun::Passed) << list.what << " at " << bytesEach << " bytes each";
    }
  }
}

TEST_F(GameFileDamageTest, WrongSectionMarkerIsRefused) {
  for (int32_t marker : {64000, 64001, 33000, 33001, 32769, 32770, 32771}) {
    char raw[4];
    qToBigEndian(marker, raw);
    const qsizetype at = good.indexOf(QByteArray(raw, 4));
    ASSERT_GE(at, 0) << marker;
    QByteArray bytes = good;
    PutInt(bytes, at, marker + 1);
    ExpectRefused(bytes, "marker " + std::to_string(marker));
  }
}

TEST_F(GameFileDamageTest, StringRunningToTheEndIsRefused) {
  QByteArray bytes = good;
  bytes.truncate(bytes.size() - 2);  // the last text loses its zero byte
  bytes.append("bb");
  ExpectRefused(bytes, "unterminated text");
}

TEST_F(GameFileDamageTest, MissingFileFailsQuietlyAndKeepsTheGame) {
  EXPECT_FALSE(LoadGameFile(temp.file(QStringLiteral("none.gme")), false, false, false));
  EXPECT_TRUE(GameVals.gameLoaded);
  EXPECT_EQ(Units.size(), 1u);
}

}  // namespace

namespace {
// A pool may list only the game's own units, each unit in one place only.
TEST_F(GameFileDamageTest, PoolsNamingAMissingUnitOrOneUnitTwiceAreRefusedSayingWhy) {
  const struct {
    const char* what;
    DynamicArray<int> notInPlay;  // the sample's deck lists unit 2
    const char* told;
  } cases[] = {
      {"a unit past the end", {3}, "does not exist"},
      {"a negative unit", {-1}, "does not exist"},
      {"one unit twice in a pool", {0, 0}, "a second time"},
      {"one unit in two pools", {2}, "a second time"},
  };
  const auto openSets = UnitSymbolSets;
  DynamicArray<QByteArray> files;
  for (const auto& c : cases) {
    ClearGameRecords(false, false);
    BuildSampleGame();
    GameVals.forcePools[0].members = c.notInPlay;
    const QString path = temp.file(QStringLiteral("pools.gme"));
    ASSERT_TRUE(SaveGameFile(path, 0)) << c.what;
    files.push_back(ReadAllBytes(path));
  }
  // Back to the open game as the fixture saved it.
  ASSERT_TRUE(LoadGameFile(temp.file(QStringLiteral("open.gme")), true, false, false));
  UnitSymbolSets = openSets;
  GameVals.gameLoaded = true;
  Prefs.unitStackMax = 7;
  for (size_t i = 0; i < files.size(); ++i) {
    const auto& c = cases[i];
    ExpectRefused(files[i], c.what);
    RecordingDialogs boxes;
    LoadGameFile(temp.file(QStringLiteral("bad.gme")), true, false, false);
    ASSERT_EQ(boxes.asked().size(), 1u) << c.what;
    EXPECT_TRUE(boxes.asked()[0].text.contains(QString::fromLatin1(c.told)))
        << c.what << ": " << boxes.asked()[0].text.toStdString();
  }
  // The same game with its pools sound reads.
  ClearGameRecords(false, false);
  BuildSampleGame();
  GameVals.forcePools[0].members = {0, 1};
  const QString path = temp.file(QStringLiteral("sound.gme"));
  ASSERT_TRUE(SaveGameFile(path, 0));
  EXPECT_TRUE(LoadGameFile(path, true, false, false));
  EXPECT_EQ(GameVals.forcePools[0].members, (DynamicArray<int>{0, 1}));
}
}  // namespace
