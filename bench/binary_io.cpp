// Reading and writing a 50 MB stream of BE32 values and strings through the file primitives,
// beside a plain fread of the same bytes.
#include "BinaryIO.h"
#include "FrameCount.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <vector>

namespace {
// A record like those of the map and set files: eight BE32 values and a 23-character name.
constexpr int kValuesPerRecord = 8;
// 8 values of 4 bytes plus 24 for the string, one more than its 23 characters, make 56. The
// readers' loop bounds and the reported byte counts rest on this, so a change to the name or the
// record layout has to be carried over here.
constexpr int kRecordBytes = kValuesPerRecord * 4 + 24;
// Integer division gives 892,857 records, or 49,999,992 bytes.
constexpr int kRecords = 50 * 1000 * 1000 / kRecordBytes;
const QString kName = QStringLiteral("Forest with light scrub");

struct Stream {
  QTemporaryDir dir;
  QString path;
  Stream() {
    path = dir.path() + QStringLiteral("/stream.bin");
    FILE* f = OpenFileStream(path, "wb");
    for (int i = 0; i < kRecords; ++i) {
      // The product is taken unsigned because it passes 32 bits for the later records (892,856 *
      // 7919 is about 7.07 billion), and only unsigned arithmetic wraps with a defined result.
      for (int v = 0; v < kValuesPerRecord; ++v)
        WriteBigEndianInt(f, static_cast<int32_t>(static_cast<uint32_t>(i + v) * 7919u));
      WriteString(f, kName);
    }
    std::fclose(f);
  }
};

// Built on the first call and kept until exit. The read benchmarks call it ahead of their loops,
// so writing the stream is not timed.
Stream& Shared() {
  static Stream stream;
  return stream;
}

// The same bytes read as BE32 values only: the cost of the integer primitive alone.
void BM_ReadBigEndianOnly(benchmark::State& state) {
  const QString& path = Shared().path;
  // The names' bytes are read as integers too: a record of 56 bytes is exactly 14 values, so
  // 12,499,998 reads end on the last byte.
  const int64_t values = int64_t(kRecords) * kRecordBytes / 4;
  for (auto _ : state) {
    FILE* f = OpenFileStream(path, "rb");
    int64_t sum = 0;
    for (int64_t i = 0; i < values; ++i) sum += ReadBigEndianInt(f);
    std::fclose(f);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * values * 4);
}

void BM_WritePrimitives(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/w.bin");
  for (auto _ : state) {
    // Mode "wb" empties the file, so each iteration writes the same amount.
    FILE* f = OpenFileStream(path, "wb");
    QOR3_MEASURE_BEGIN();
    for (int i = 0; i < kRecords; ++i) {
      for (int v = 0; v < kValuesPerRecord; ++v) WriteBigEndianInt(f, i + v);
      WriteString(f, kName);
    }
    QOR3_MEASURE_END();
    std::fclose(f);
  }
  state.SetBytesProcessed(state.iterations() * int64_t(kRecords) * kRecordBytes);
}

void BM_ReadPrimitives(benchmark::State& state) {
  const QString& path = Shared().path;
  for (auto _ : state) {
    FILE* f = OpenFileStream(path, "rb");
    int64_t sum = 0;
    for (int i = 0; i < kRecords; ++i) {
      for (int v = 0; v < kValuesPerRecord; ++v) sum += ReadBigEndianInt(f);
      // The string has to be read after its eight values, as written, or every later read is out
      // of step.
      sum += ReadString(f).size();
    }
    std::fclose(f);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * int64_t(kRecords) * kRecordBytes);
}

void BM_ReadPlainFread(benchmark::State& state) {
  const QString& path = Shared().path;
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    FILE* f = std::fopen(QFile::encodeName(path).constData(), "rb");
    int64_t sum = 0;
    // Only the last byte of each chunk is summed, which leaves the cost almost wholly to fread;
    // the test for n > 0 also keeps n - 1 in range.
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) sum += buffer[n - 1];
    std::fclose(f);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * int64_t(kRecords) * kRecordBytes);
}
}  // namespace

BENCHMARK(BM_ReadPlainFread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPrimitives)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBigEndianOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePrimitives)->Unit(benchmark::kMillisecond);
