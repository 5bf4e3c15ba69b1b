// Damaged map files: every cut-off length, flipped bytes, wrong markers and absurd counts are
// refused with a box, and the map that was open stays loaded exactly as it was.
#include "Folders.h"
#include "MapFile.h"
#include "MapFileTestMap.h"
#include "MapTileRead.h"
#include "MemoryBudget.h"

#include <QtEndian>

namespace {

// Records every box and answers it as its OK button would.
class RecordingDialogs : public ScriptedDialogs {
 public:
  RecordingDialogs() {
    onUnexpected = [](const QString&) {};
  }
};

class MapFileDamageTest : public MapFileModelTest {
 protected:
  void SetUp() override {
    MapFileModelTest::SetUp();
    TestDialogs dialogs;
    // A small map with every kind, written as the good file...
    BuildEveryKindMap(3, 2, 2);
    ASSERT_EQ(WriteMapFile(temp.file(QStringLiteral("good.qm3"))), 1);
    good = ReadAllBytes(temp.file(QStringLiteral("good.qm3")));
    // ...and another map, the one open while the damaged files are read.
    ResetMapFileGlobals();
    TheFakeTerrainSet().levels = 2;
    SetMapSize(1, 2, 2);
    MapPath = temp.file(QStringLiteral("open.qm3"));
    layer_struct& layer = AddLayer(LayerSymbols, QStringLiteral("Open map"));
    layer.Symbols = {{1}, {2}, {3}, {4}};
    ASSERT_EQ(WriteMapFile(MapPath), 1);
    openBytes = ReadAllBytes(MapPath);
  }

  // Reads `bytes` as a map; expects a refusal with at least one box and the open map intact.
  void ExpectRefused(const QByteArray& bytes, const std::string& what) {
    const QString path = temp.file(QStringLiteral("bad.qm3"));
    WriteAllBytes(path, bytes);
    RecordingDialogs dialogs;
    EXPECT_EQ(ReadMapFile(path, QString(), 'S'), 0) << what;
    EXPECT_FALSE(dialogs.asked().empty()) << what << ": no box told the user";
    EXPECT_EQ(MapPath, temp.file(QStringLiteral("open.qm3"))) << what;
    ASSERT_EQ(WriteMapFileCopyQuietly(temp.file(QStringLiteral("after.qm3"))), 1);
    EXPECT_EQ(ReadAllBytes(temp.file(QStringLiteral("after.qm3"))), openBytes) << what << ": the open map changed";
  }

  static void PutInt(QByteArray& bytes, qsizetype at, uint32_t value) {
    qToBigEndian(value, bytes.data() + at);
  }

  QByteArray good;
  QByteArray openBytes;
};

TEST_F(MapFileDamageTest, EveryCutOffLengthIsRefused) {
  // The reader stops at the reserved int; the last 16 bytes are never read.
  for (qsizetype length = 0; length < good.size() - 16; ++length)
    ExpectRefused(good.left(length), "cut at " + std::to_string(length));
}

TEST_F(MapFileDamageTest, WrongSectionMarkersAreRefused) {
  // Every 0xFE of the file that closes a section, turned into another byte.
  int refused = 0;
  for (qsizetype at = 0; at < good.size() - 16; ++at) {
    if (uint8_t(good[at]) != 0xFE) continue;
    QByteArray bytes = good;
    bytes[at] = 0x7E;
    const QString path = temp.file(QStringLiteral("marker.qm3"));
    WriteAllBytes(path, bytes);
    RecordingDialogs dialogs;
    if (ReadMapFile(path, QString(), 'S') == 0) {
      ++refused;
      EXPECT_FALSE(dialogs.asked().empty());
      EXPECT_EQ(MapPath, temp.file(QStringLiteral("open.qm3")));
    } else {
      // Only the line-definition block may go on after its warning.
      ASSERT_EQ(dialogs.asked().size(), 1u) << at;
      EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("Line Definitions Read Error."));
      return;
    }
  }
  EXPECT_GE(refused, 10);
}

TEST_F(MapFileDamageTest, FlippedBytesNeverCrashOrHalfLoad) {
  for (qsizetype at = 0; at < good.size() - 16; at += 3) {
    QByteArray bytes = good;
    bytes[at] = char(~uint8_t(bytes[at]));
    const QString path = temp.file(QStringLiteral("flip.qm3"));
    WriteAllBytes(path, bytes);
    RecordingDialogs dialogs;
    if (ReadMapFile(path, QString(), 'S') == 1) {
      // A flip inside plain data reads as other data; the map is then whole.
      EXPECT_EQ(MapLayers.size(), LayerDrawOrder.size());
      ResetMapFileGlobals();
      TheFakeTerrainSet().levels = 2;
      SetMapSize(1, 2, 2);
      MapPath = temp.file(QStringLiteral("open.qm3"));
      ASSERT_EQ(ReadMapFile(MapPath, QString(), 'S'), 1);
    } else {
      EXPECT_FALSE(dialogs.asked().empty()) << at;
      EXPECT_EQ(MapPath, temp.file(QStringLiteral("open.qm3")));
    }
  }
}

TEST_F(MapFileDamageTest, AbsurdCountsAreRefusedWithoutHugeAllocations) {
  SKIP_WITHOUT_MEMORY_BUDGET();
  // Offsets in the good file: header ints after the two strings.
  const qsizetype setEnd = good.indexOf('\0', 8);
  const qsizetype ecxEnd = good.indexOf('\0', setEnd + 1);
  const qsizetype columns = ecxEnd + 3;
  const qsizetype rows = columns + 4;
  const qsizetype levels = rows + 4;
  const qsizetype descriptionEnd = good.indexOf('\0', levels + 4);
  const qsizetype layerCount = descriptionEnd + 2;
  const qsizetype firstRecord = layerCount + 4;
  // The symbol layer's hex count: after kind, on, 2 level bytes, config, name, description
  // and three ints.
  const qsizetype nameEnd = good.indexOf('\0', firstRecord + 5);
  const qsizetype symbolDescriptionEnd = good.indexOf('\0', nameEnd + 1);
  const qsizetype symbolHexes = symbolDescriptionEnd + 1 + 12;
  ASSERT_EQ(qFromBigEndian<uint32_t>(good.constData() + columns), 3u);
  ASSERT_EQ(qFromBigEndian<uint32_t>(good.constData() + layerCount), 9u);
  ASSERT_EQ(qFromBigEndian<uint32_t>(good.constData() + symbolHexes), 6u);

  const struct {
    qsizetype at;
    uint32_t value;
    const char* what;
  } cases[] = {
      {columns, 0x80000000u, "negative columns"},
      {columns, 0x40000000, "2^31 hexes"},
      {rows, 0x7FFFFFFF, "huge rows"},
      {levels, 0x7FFFFFFF, "huge level count"},
      {layerCount, 0x7FFFFFFF, "2^31 layers"},
      {layerCount, 0xFFFFFFFF, "negative layer count"},
      {symbolHexes, 0x7FFFFFFF, "huge per-hex count"},
      {symbolHexes, 7, "more hexes than the map"},
      {symbolHexes + 4, 0x40000000, "huge symbol count in a hex"},
  };
  for (const auto& c : cases) {
    QByteArray bytes = good;
    PutInt(bytes, c.at, c.value);
    // First in a child whose memory may grow by 64 MB: a reader that believed the count would
    // fail to allocate there. Only a reader that stays within it is then run here.
    const QString path = temp.file(QStringLiteral("absurd.qm3"));
    WriteAllBytes(path, bytes);
    const BudgetRun run = RunWithinMemoryBudget(64 * MiB, [path] {
      RecordingDialogs quiet;
      return ReadMapFile(path, QString(), 'S') == 0 && !quiet.asked().empty();
    });
    EXPECT_EQ(run, BudgetRun::Passed) << c.what;
    if (run == BudgetRun::Passed) ExpectRefused(bytes, c.what);
  }
}

TEST_F(MapFileDamageTest, DamagedTileAddsNothing) {
  QByteArray bytes = good;
  bytes.truncate(good.size() / 2);
  WriteAllBytes(temp.file(QStringLiteral("tile.qm3")), bytes);
  MapPath = temp.file(QStringLiteral("tile.qm3"));
  const size_t slotCount = MapLayers.size();
  RecordingDialogs dialogs;
  geo_maps_struct tile;
  EXPECT_EQ(LoadTileLayersForMerge(tile), -1);
  EXPECT_FALSE(dialogs.asked().empty());
  EXPECT_EQ(MapLayers.size(), slotCount);
}

}  // namespace
