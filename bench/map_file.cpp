// Writing and reading a 500 x 500 map with one layer of every kind through the map file, each
// beside a plain fwrite / fread of the same number of bytes. The reads report their page
// faults per read (`faults`).
#include "BenchMap.h"
#include "FrameCount.h"
#include "MapFile.h"
#include "MapGlobals.h"
#include "MapViewState.h"
#include "TerrainSetLink.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {
constexpr int kSide = 500;
constexpr int kLevels = 4;

layer_struct& AddLayer(uint8_t kind, const char* name) { return AddNamedBenchLayer(kind, name, kLevels); }

// `picture` is the file every picture of the picture layer names.
void BuildBigMap(const QString& picture) {
  StartBenchMap(kSide, kLevels);
  const size_t hexes = size_t(MapData.HexCount);

  layer_struct& symbols = AddLayer(LayerSymbols, "Terrain");
  symbols.Symbols.resize(hexes);
  for (size_t i = 0; i < hexes; ++i) {
    symbols.Symbols[i].push_back(int32_t(i % 40));
    if (i % 3 == 0) symbols.Symbols[i].push_back(int32_t(i % 7 + 40));
  }
  layer_struct& lines = AddLayer(LayerHexLines, "Roads");
  lines.HexLines.resize(hexes);
  for (size_t i = 0; i < hexes; i += 3) lines.HexLines[i].push_back({1, uint8_t(i), 0});
  layer_struct& sides = AddLayer(LayerHexSides, "Walls");
  sides.HexSides.resize(hexes);
  for (size_t i = 1; i < hexes; i += 3) sides.HexSides[i].push_back({2, 5});
  layer_struct& elevations = AddLayer(LayerElevations, "Elevation");
  elevations.Elevations.resize(hexes);
  for (size_t i = 0; i < hexes; ++i) elevations.Elevations[i] = int32_t(i % 13) * 10;
  layer_struct& texts = AddLayer(LayerText, "Labels");
  texts.Texts.resize(hexes);
  LabelEveryNthHex(texts, 20, "Village ", 10, kLevels);
  AddLayer(LayerGrid, "Grid").GridColour = 0x464646;
  layer_struct& images = AddLayer(LayerImage, "Pictures");
  images.Images.resize(20);
  for (map_image_struct& image : images.Images) {
    image.FileName = picture;
    image.Position = {QPoint(10, 10)};
  }
  layer_struct& objects = AddLayer(LayerObjects, "Sketch");
  objects.Objects.resize(2000);
  for (size_t i = 0; i < objects.Objects.size(); ++i) {
    vectortype_struct& object = objects.Objects[i];
    object.Kind = int32_t(i % 4);
    object.X1 = object.Y1 = object.X2 = object.Y2 = {int32_t(i), 0};
    object.PenWidth = object.FontSize = {1, 0};
    if (object.Kind == ObjectText) object.Text = QStringLiteral("Note");
  }
  LineDefinitions.resize(4);
  for (linedefs_struct& def : LineDefinitions) def.Widths.assign(kLevels + 1, 2);
}

struct Fixture {
  QTemporaryDir dir;
  QString path;
  int64_t bytes = 0;
  Fixture() {
    // The pictures are named beside the map, as a map's pictures usually are, so that looking
    // them up lists the map's folder, not whichever folder the benchmark was started in.
    BuildBigMap(dir.path() + QStringLiteral("/picture.bmp"));
    path = dir.path() + QStringLiteral("/big.qm3");
    WriteMapFileCopyQuietly(path);
    bytes = QFile(path).size();
  }
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

void BM_WriteMapFile(benchmark::State& state) {
  Fixture& fixture = TheFixture();
  for (auto _ : state) {
    QOR3_MEASURE_BEGIN();
    const int written = WriteMapFileCopyQuietly(fixture.path);
    QOR3_MEASURE_END();
    if (written != 1) state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(state.iterations() * fixture.bytes);
}
BENCHMARK(BM_WriteMapFile)->Unit(benchmark::kMillisecond);

// First uses of memory pages (minor page faults) of the whole process so far.
double PageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_minflt);
}

// Each read replaces the map the one before read, as opening one map after another does. The
// page faults are those of one read (its layers' memory), beside those of the plain read.
void BM_ReadMapFile(benchmark::State& state) {
  Fixture& fixture = TheFixture();
  const double faultsBefore = PageFaults();
  for (auto _ : state) {
    QOR3_MEASURE_BEGIN();
    const int read = ReadMapFile(fixture.path, QString(), 'U');
    QOR3_MEASURE_END();
    if (read != 1) state.SkipWithError("read failed");
  }
  state.SetBytesProcessed(state.iterations() * fixture.bytes);
  state.counters["faults"] = (PageFaults() - faultsBefore) / double(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_ReadMapFile)->Unit(benchmark::kMillisecond);

// The same bytes through plain stdio, for the speed the disk cache and the library allow.
void BM_PlainFwrite(benchmark::State& state) {
  Fixture& fixture = TheFixture();
  const QByteArray bytes(int(fixture.bytes), 'x');
  const QByteArray name = QFile::encodeName(fixture.dir.path() + QStringLiteral("/plain.bin"));
  for (auto _ : state) {
    FILE* stream = std::fopen(name.constData(), "wb");
    if (!stream || std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) != size_t(bytes.size()))
      state.SkipWithError("write failed");
    if (stream) std::fclose(stream);
  }
  state.SetBytesProcessed(state.iterations() * fixture.bytes);
}
BENCHMARK(BM_PlainFwrite)->Unit(benchmark::kMillisecond);

void BM_PlainFread(benchmark::State& state) {
  Fixture& fixture = TheFixture();
  QByteArray bytes(int(fixture.bytes), '\0');
  const QByteArray name = QFile::encodeName(fixture.path);
  const double faultsBefore = PageFaults();
  for (auto _ : state) {
    FILE* stream = std::fopen(name.constData(), "rb");
    if (!stream || std::fread(bytes.data(), 1, size_t(bytes.size()), stream) != size_t(bytes.size()))
      state.SkipWithError("read failed");
    if (stream) std::fclose(stream);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * fixture.bytes);
  state.counters["faults"] = (PageFaults() - faultsBefore) / double(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_PlainFread)->Unit(benchmark::kMillisecond);

}  // namespace
