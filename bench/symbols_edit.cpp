// The symbol editor's heavy steps: a region fill over a whole 512 x 512 symbol, and saving a
// set of 500 symbols at four levels (set file and every sheet, as "Save" does) against a plain
// write of the same bytes to the same folder.
#include "Folders.h"
#include "SheetPixels.h"
#include "SymbolCanvas.h"
#include "SymbolEdits.h"
#include "SymbolSetFile.h"
#include "SymbolSetModel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
void FloodFill512(benchmark::State& state) {
  // A checker of walls every 64 pixels with gaps, so the fill winds through every part.
  QImage base = NewSheetImage(512, 512, 0x00FF00);
  // Walls stand on rows 63, 127 and so on to 511, eight in all, and each is open at x = 5, 133,
  // 261 and 389. A fill from (0, 0) therefore gets from one band to the next through those four
  // pixels alone.
  for (int y = 63; y < 512; y += 64)
    for (int x = 0; x < 512; ++x)
      if (x % 128 != 5) base.setPixel(x, y, qRgb(255, 0, 0));
  int64_t pixels = 0;
  bool red = false;
  for (auto _ : state) {
    state.PauseTiming();
    // QImage shares its pixels until one copy is written, so the fill cannot mark base and each
    // iteration starts from the same walls.
    QImage image = base;
    state.ResumeTiming();
    pixels += CanvasFloodFill(image, 0, 0, {red ? 0x0000FF : 0xFF0000, 0});
    red = !red;
    benchmark::DoNotOptimize(image.constBits());
  }
  // pixels is the sum over every iteration, and kIsRate divides that sum by the measured time.
  state.counters["pixels/s"] = benchmark::Counter(double(pixels), benchmark::Counter::kIsRate);
}
BENCHMARK(FloodFill512)->Unit(benchmark::kMillisecond);

// Both save benchmarks work on this one set. The constructor fills the global set model, and later
// saves write from those globals, so code that changes UnitSymbolSets between runs changes what is
// measured.
struct BenchSet {
  QTemporaryDir dir;
  QString path;
  int64_t bytes = 0;
  BenchSet() {
    ProgramFolder = dir.path() + QStringLiteral("/");
    path = dir.path() + QStringLiteral("/Save.ust");
    UnitSymbolSets.assign(1, symbol_data{});
    CurrentUnitSet = 0;
    UnitSymbolSets[0].SetType = 2;
    UnitSymbolSets[0].UnitSetKind = 2;
    UnitSymbolSets[0].LevelCount = 4;
    ResetLevelImages(2, 0);
    for (int i = 0; i < 500; ++i)
      AddSymbol(2, QStringLiteral("Unit %1").arg(i), {20, 40, 60, 80}, {20, 40, 60, 80}, false);
    UnitSymbolSets[0].Path = UnitSymbolSetFile = path;
    // This first save has to come before the count below, which sums the sizes of the files it
    // leaves in the folder.
    WriteSymbolSetFile(path, 2, 0, true);
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
      bytes += QFile(dir.path() + QLatin1Char('/') + name).size();
  }
};

// Built on the first call and kept until the program exits, so the temporary folder outlasts every
// run that writes into it.
BenchSet& Set() {
  static BenchSet set;
  return set;
}

void SaveSetWithSheets(benchmark::State& state) {
  // Fetched ahead of the loop, so that adding 500 symbols and the first save stay out of the
  // timing.
  BenchSet& set = Set();
  for (auto _ : state) {
    if (WriteSymbolSetFile(set.path, 2, 0, true) != 1) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * set.bytes);
}
BENCHMARK(SaveSetWithSheets)->Unit(benchmark::kMillisecond)->UseRealTime();

void PlainWriteOfTheSameBytes(benchmark::State& state) {
  BenchSet& set = Set();
  QDir folder(set.dir.path());
  // Names and contents are gathered in memory first, which leaves only opening, writing and
  // closing inside the timed loop.
  QList<QByteArray> contents;
  QStringList targets;
  for (const QString& name : folder.entryList(QDir::Files)) {
    if (name.endsWith(QStringLiteral(".bak"))) continue;
    QFile file(folder.filePath(name));
    file.open(QIODevice::ReadOnly);
    contents.append(file.readAll());
    targets.append(folder.filePath(QStringLiteral("plain-") + name));
  }
  int64_t bytes = 0;
  for (const QByteArray& c : contents) bytes += c.size();
  for (auto _ : state) {
    for (int i = 0; i < contents.size(); ++i) {
      FILE* f = std::fopen(QFile::encodeName(targets[i]).constData(), "wb");
      std::fwrite(contents[i].constData(), 1, size_t(contents[i].size()), f);
      std::fclose(f);
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}
BENCHMARK(PlainWriteOfTheSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
