// A load reads over the unit and replay records the load before it replaced, and the writer
// fills whole records into the stream's buffer where they fit: neither may change what is read
// or written.
#include "BinaryIO.h"
#include "GameFile.h"
#include "GameFileContents.h"
#include "SampleGame.h"
#include "SmallBufferStream.h"

#include <memory>

namespace {

class GameFileReuseTest : public GameTest {
 protected:
  QByteArray Save(const QString& name) {
    const QString path = temp.file(name);
    EXPECT_TRUE(SaveGameFile(path, 0));
    return ReadAllBytes(path);
  }
  bool Load(const QString& name) { return LoadGameFile(temp.file(name), true, false, false); }
};

// The sample game grown: more and longer records of every kind, and the fields the file does
// not store set, so that a record read over one of these shows anything left from it.
void GrowSampleGame(int copies) {
  const units_struct first = Units[0];
  for (int i = 0; i < copies; ++i) {
    units_struct u = first;
    u.id = QStringLiteral("Copy %1 of the first unit").arg(i);
    u.typeName = QStringLiteral("A rather longer type name than the sample's, number %1").arg(i % 7);
    u.location = i;
    u.visibleTo = {1, 0, 1, 1, 0};
    for (int v = 0; v < 5; ++v) u.actionValues.push_back({v, i * v, QStringLiteral("text %1").arg(v)});
    Units.push_back(u);
  }
  for (units_struct& u : Units) {
    u.height = 9;
    u.pickId = 4;
  }
  replay_struct entry = ReplayLog[0];
  entry.UnitCopy = Units.back();
  entry.Flags = {7, 8};
  entry.ItemLists = {{1, 2}, {}, {3}};
  entry.Text = QStringLiteral("moved");
  entry.Texts = {QStringLiteral("one"), QString(), QStringLiteral("three")};
  for (int i = 0; i < copies; ++i) {
    entry.Location = i;
    ReplayLog.push_back(entry);
  }
}

bool NoUnstoredFieldsLeft() {
  bool none = true;
  for (const units_struct& u : Units) none = none && u.height == 0 && u.pickId == 0;
  for (const replay_struct& r : ReplayLog) none = none && r.UnitCopy.height == 0 && r.UnitCopy.pickId == 0;
  return none;
}

}  // namespace

TEST_F(GameFileReuseTest, LoadsOverLargerAndSmallerGamesReadEachFileExactly) {
  BuildSampleGame();
  const QByteArray small = Save(QStringLiteral("small.gme"));
  GrowSampleGame(300);
  const QByteArray large = Save(QStringLiteral("large.gme"));
  ASSERT_NE(small, large);

  // Each load reads over the records the one before replaced: fewer, more, the same.
  for (const char* name : {"small.gme", "large.gme", "large.gme", "small.gme", "large.gme"}) {
    const QString file = QString::fromLatin1(name);
    ASSERT_TRUE(Load(file)) << name;
    EXPECT_TRUE(NoUnstoredFieldsLeft()) << name;
    EXPECT_EQ(Save(QStringLiteral("again.gme")), file == QStringLiteral("small.gme") ? small : large)
        << name;
  }
}

TEST_F(GameFileReuseTest, FailedLoadLeavesTheOpenGameAndTheNextLoadIsExact) {
  BuildSampleGame();
  const QByteArray small = Save(QStringLiteral("small.gme"));
  GrowSampleGame(50);
  const QByteArray large = Save(QStringLiteral("large.gme"));
  WriteAllBytes(temp.file(QStringLiteral("cut.gme")), large.left(large.size() * 2 / 3));
  ASSERT_TRUE(Load(QStringLiteral("small.gme")));
  dialogs.expectSystemBox();  // the damaged file is reported
  EXPECT_FALSE(Load(QStringLiteral("cut.gme")));
  EXPECT_EQ(Save(QStringLiteral("again.gme")), small) << "the open game is kept";
  ASSERT_TRUE(Load(QStringLiteral("large.gme")));
  EXPECT_EQ(Save(QStringLiteral("again.gme")), large);
}

TEST_F(GameFileReuseTest, RecordsFilledIntoTheBufferAreTheBytesWrittenValueByValue) {
  BuildSampleGame();
  GrowSampleGame(3000);  // well over one stream buffer: records fall across its end
  const QString big = temp.file(QStringLiteral("big.bin"));
  FILE* out = OpenFileStream(big, "wb");
  ASSERT_NE(out, nullptr);
  ASSERT_TRUE(WriteGameBody(out));
  std::fclose(out);
  // A buffer smaller than any record: every record goes value by value.
  const QString small = temp.file(QStringLiteral("small.bin"));
  out = std::fopen(QFile::encodeName(small).constData(), "wb");
  ASSERT_NE(out, nullptr);
  std::unique_ptr<char[]> buffer(new char[7]);
  std::setvbuf(out, buffer.get(), _IOFBF, 7);
  ASSERT_TRUE(WriteGameBody(out));
  std::fclose(out);
  const QByteArray bytes = ReadAllBytes(big);
  EXPECT_GT(bytes.size(), 1 << 20);
  EXPECT_TRUE(bytes == ReadAllBytes(small));
}

TEST_F(GameFileReuseTest, RecordsReadAcrossEveryBufferEndAreTheRecordsWritten) {
  BuildSampleGame();
  GrowSampleGame(40);
  const QByteArray written = Save(QStringLiteral("grown.gme"));
  // Records of a larger game to read over: their texts, lists and unstored fields differ.
  GrowSampleGame(25);
  const DynamicArray<units_struct> otherUnits = Units;
  const DynamicArray<replay_struct> otherReplay = ReplayLog;
  const QString path = temp.file(QStringLiteral("grown.gme"));
  // Small buffers put the end of the buffer at every place in some record, where the record
  // is read value by value after a reading from the buffer fell short.
  for (size_t size : {1, 2, 3, 5, 8, 13, 64, 100, 333, 1000, 4096, 1 << 20}) {
    SmallBufferStream in(path, size);
    ASSERT_NE(in.f, nullptr);
    game_file_contents_struct contents;
    contents.units = otherUnits;
    contents.replayLog = otherReplay;
    QString error;
    const bool read = ParseGameFile(in.f, QString(), false, false, contents, error);
    ASSERT_TRUE(read) << error.toStdString() << ", buffer of " << size;
    Units = std::move(contents.units);
    ReplayLog = std::move(contents.replayLog);
    EXPECT_TRUE(NoUnstoredFieldsLeft()) << "buffer of " << size;
    EXPECT_TRUE(Save(QStringLiteral("again.gme")) == written) << "buffer of " << size;
  }
}
