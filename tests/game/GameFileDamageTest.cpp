// Damaged game files: every cut-off length, absurd counts, wrong markers and newer versions are
// refused with a box, and the game that was open stays exactly as it was.
#include "GameFile.h"
#include "SampleGame.h"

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
