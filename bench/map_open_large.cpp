// The first open of a 1000 x 1000 map laid out as the shipped layer configuration lays a map
// out: two symbol layers, an empty hex-side layer, a line layer, elevations, an empty text
// layer and the grid. Each open runs in a child process of its own, so the map is read into
// memory nothing has used yet, as when the program has just started; beside it a plain fread
// of the file's bytes into fresh memory, the same way. Both report the peak memory the child
// gained over what it started with, beside the file's size; and the two taken in turn, each
// open beside the read after it, for the ratio in every run (BM_FirstOpenBesidePlainRead, with
// the first uses of memory and the system time each took). The open readies its layers' pages
// on helper threads as it reads, so its cpu_ms, summed over its threads, may exceed its time.
// Then writing the map over its file
// (in one child holding the map), beside a plain fwrite of as many bytes over a file of theirs.
#include "BenchMap.h"
#include "BenchTiming.h"
#include "MapFile.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "TerrainSetLink.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr int kSide = 1000;
constexpr int kLevels = 4;

layer_struct& AddLayer(uint8_t kind, const char* name) { return AddNamedBenchLayer(kind, name, kLevels); }

void BuildLargeMap() {
  StartBenchMap(kSide, kLevels);
  const size_t hexes = size_t(MapData.HexCount);

  layer_struct& surface = AddLayer(LayerSymbols, "Surface Terrain");
  surface.Symbols.resize(hexes);
  for (size_t i = 0; i < hexes; ++i) {
    surface.Symbols[i].push_back(int32_t(i % 40));
    if (i % 3 == 0) surface.Symbols[i].push_back(int32_t(i % 7 + 40));
  }
  layer_struct& features = AddLayer(LayerSymbols, "Terrain Features");
  features.Symbols.resize(hexes);
  for (size_t i = 0; i < hexes; i += 4) features.Symbols[i].push_back(int32_t(50 + i % 9));
  AddLayer(LayerHexSides, "Hex Sides").HexSides.resize(hexes);
  layer_struct& lines = AddLayer(LayerHexLines, "Roads and Rivers");
  lines.HexLines.resize(hexes);
  for (size_t i = 0; i < hexes; i += 5) lines.HexLines[i].push_back({uint8_t(i % 2), uint8_t(1 << (i % 6)), 0});
  layer_struct& elevations = AddLayer(LayerElevations, "Elevation");
  elevations.Elevations.resize(hexes);
  for (size_t i = 0; i < hexes; ++i) elevations.Elevations[i] = int32_t(i % 13) * 10;
  AddLayer(LayerText, "Labels").Texts.resize(hexes);
  AddLayer(LayerGrid, "Grid").GridColour = 0x464646;
  LineDefinitions.resize(2);
  for (linedefs_struct& def : LineDefinitions) def.Widths.assign(kLevels + 1, 2);
}

// The value of a "Vm...:" line of /proc/self/status, in bytes.
double StatusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size())) * 1024.0;
  return 0;
}

double Seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }
rusage Usage() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage;
}

// What one child measured.
struct Measure {
  double seconds = 0;
  double cpuSeconds = 0;  // user and system time: less disturbed than the wall by a busy machine
  double peakGain = 0;  // peak resident bytes over those at the start
  double faults = 0;    // first uses of memory pages (minor faults)
  double systemSeconds = 0;
  int ok = 0;
};

// Runs `work` in a child process and answers its time and memory. The child's peak is reset to
// its resident size first, so the peak it gains is the work's alone.
template <class Work>
Measure InChild(Work work) {
  int pipeEnds[2];
  Measure measure;
  if (pipe(pipeEnds) != 0) return measure;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    if (FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
      std::fputs("5", clear);
      std::fclose(clear);
    }
    Measure own;
    const double before = StatusBytes("VmRSS:");
    const rusage usageBefore = Usage();
    const auto start = std::chrono::steady_clock::now();
    own.ok = work() ? 1 : 0;
    own.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const rusage usage = Usage();
    own.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime) - Seconds(usageBefore.ru_utime) -
                     Seconds(usageBefore.ru_stime);
    own.systemSeconds = Seconds(usage.ru_stime) - Seconds(usageBefore.ru_stime);
    own.faults = double(usage.ru_minflt - usageBefore.ru_minflt);
    own.peakGain = StatusBytes("VmHWM:") - before;
    const ssize_t written = write(pipeEnds[1], &own, sizeof own);
    _exit(written == ssize_t(sizeof own) ? 0 : 1);
  }
  close(pipeEnds[1]);
  if (child > 0) {
    if (read(pipeEnds[0], &measure, sizeof measure) != ssize_t(sizeof measure)) measure = Measure{};
    waitpid(child, nullptr, 0);
  }
  close(pipeEnds[0]);
  return measure;
}

struct Fixture {
  QTemporaryDir dir;
  QString path;
  int64_t bytes = 0;
  Fixture() {
    path = dir.path() + QStringLiteral("/large.qm3");
    // Built and written in a child too, so this process holds none of the map's memory.
    const QString target = path;
    InChild([&target] {
      BuildLargeMap();
      return WriteMapFileCopyQuietly(target) == 1;
    });
    bytes = QFile(path).size();
  }
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

template <class Work>
void RunInChildren(benchmark::State& state, Work work) {
  Fixture& fixture = TheFixture();
  if (fixture.bytes <= 0) {
    state.SkipWithError("the map was not written");
    return;
  }
  double peak = 0;
  double cpu = 0;
  for (auto _ : state) {
    const Measure measure = InChild(work);
    if (!measure.ok) {
      state.SkipWithError("the child failed");
      break;
    }
    state.SetIterationTime(measure.seconds);
    peak = std::max(peak, measure.peakGain);
    cpu += measure.cpuSeconds;
  }
  state.counters["cpu_ms"] = state.iterations() > 0 ? cpu * 1e3 / double(state.iterations()) : 0;
  state.counters["file_MB"] = double(fixture.bytes) / 1e6;
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["peak_per_file"] = peak / double(fixture.bytes);
  state.SetBytesProcessed(state.iterations() * fixture.bytes);
}

void BM_FirstOpenLargeMap(benchmark::State& state) {
  const QString path = TheFixture().path;
  RunInChildren(state, [&path] {
    InstallTerrainSetLink(BenchTerrainLink(kLevels));
    return ReadMapFile(path, QString(), 'U') == 1 && MapLayers.size() == 7;
  });
}
BENCHMARK(BM_FirstOpenLargeMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// The same bytes read with plain stdio into memory allocated for them.
// The floor: the whole file read with one fread into memory fresh from the allocator.
bool PlainReadIntoFreshMemory(const QByteArray& name, size_t bytes) {
  char* memory = static_cast<char*>(std::malloc(bytes));
  FILE* stream = std::fopen(name.constData(), "rb");
  const bool read = memory && stream && std::fread(memory, 1, bytes, stream) == bytes;
  if (stream) std::fclose(stream);
  benchmark::DoNotOptimize(memory);
  return read;
}

void BM_PlainFreadFreshMemory(benchmark::State& state) {
  const QByteArray name = QFile::encodeName(TheFixture().path);
  const size_t bytes = size_t(TheFixture().bytes);
  // The memory is left to the child's exit, as the open map's is.
  RunInChildren(state, [&name, bytes] { return PlainReadIntoFreshMemory(name, bytes); });
}
BENCHMARK(BM_PlainFreadFreshMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// The goal holds in every run, not only in the median: each first open is taken in turn with a
// plain read, and each open is set beside the read taken right after it, so that both see the
// same state of the machine's memory. Reported: the open's and the read's median, the ratio of
// the medians, and the smallest and largest ratio of one open to its read (the goal is 1.5).
void BM_FirstOpenBesidePlainRead(benchmark::State& state) {
  constexpr int kPairs = 25;
  const QString path = TheFixture().path;
  const QByteArray name = QFile::encodeName(path);
  const size_t bytes = size_t(TheFixture().bytes);
  if (bytes == 0) {
    state.SkipWithError("the map was not written");
    return;
  }
  const auto open = [&path] {
    InstallTerrainSetLink(BenchTerrainLink(kLevels));
    return ReadMapFile(path, QString(), 'U') == 1 && MapLayers.size() == 7;
  };
  const auto plain = [&name, bytes] { return PlainReadIntoFreshMemory(name, bytes); };
  std::vector<double> opens, reads, ratios;
  double openFaults = 0, readFaults = 0, openSystem = 0, readSystem = 0;
  for (auto _ : state) {
    opens.clear();
    reads.clear();
    ratios.clear();
    for (int i = 0; i < kPairs; ++i) {
      const Measure opened = InChild(open);
      const Measure read = InChild(plain);
      if (!opened.ok || !read.ok || read.seconds <= 0) {
        state.SkipWithError("a child failed");
        return;
      }
      openFaults += opened.faults / kPairs;
      readFaults += read.faults / kPairs;
      openSystem += opened.systemSeconds / kPairs;
      readSystem += read.systemSeconds / kPairs;
      opens.push_back(opened.seconds);
      reads.push_back(read.seconds);
      ratios.push_back(opened.seconds / read.seconds);
    }
    state.SetIterationTime(Median(opens));
  }
  state.counters["open_ms"] = Median(opens) * 1e3;
  state.counters["open_min_ms"] = *std::min_element(opens.begin(), opens.end()) * 1e3;
  state.counters["open_max_ms"] = *std::max_element(opens.begin(), opens.end()) * 1e3;
  state.counters["plain_ms"] = Median(reads) * 1e3;
  state.counters["plain_max_ms"] = *std::max_element(reads.begin(), reads.end()) * 1e3;
  state.counters["x_plain"] = Median(opens) / Median(reads);
  state.counters["x_min"] = *std::min_element(ratios.begin(), ratios.end());
  state.counters["x_max"] = *std::max_element(ratios.begin(), ratios.end());
  state.counters["share_over_1.5"] =
      double(std::count_if(ratios.begin(), ratios.end(), [](double x) { return x > 1.5; })) / kPairs;
  state.counters["open_faults"] = openFaults;
  state.counters["plain_faults"] = readFaults;
  state.counters["open_sys_ms"] = openSystem * 1e3;
  state.counters["plain_sys_ms"] = readSystem * 1e3;
}
BENCHMARK(BM_FirstOpenBesidePlainRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Each write replaces the file the one before left, as a save does.
void BM_WriteLargeMap(benchmark::State& state) {
  const QString path = TheFixture().path + QStringLiteral(".copy");
  const int iterations = 15;
  std::vector<double> seconds(iterations, 0);
  InChild([&path, &seconds] {
    BuildLargeMap();
    bool ok = WriteMapFileCopyQuietly(path) == 1;
    for (double& s : seconds) {
      const auto start = std::chrono::steady_clock::now();
      ok = WriteMapFileCopyQuietly(path) == 1 && ok;
      s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // The child's times travel back in the file the parent reads.
    FILE* out = std::fopen(QFile::encodeName(path + QStringLiteral(".times")).constData(), "wb");
    if (!out) return false;
    ok = std::fwrite(seconds.data(), sizeof(double), seconds.size(), out) == seconds.size() && ok;
    return std::fclose(out) == 0 && ok;
  });
  FILE* in = std::fopen(QFile::encodeName(path + QStringLiteral(".times")).constData(), "rb");
  const bool read = in && std::fread(seconds.data(), sizeof(double), seconds.size(), in) == seconds.size();
  if (in) std::fclose(in);
  if (!read) {
    state.SkipWithError("the writes failed");
    return;
  }
  size_t i = 0;
  for (auto _ : state) state.SetIterationTime(seconds[i++ % seconds.size()]);
  state.SetBytesProcessed(state.iterations() * TheFixture().bytes);
}
BENCHMARK(BM_WriteLargeMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_PlainFwriteOverFile(benchmark::State& state) {
  const QByteArray bytes(int(TheFixture().bytes), 'x');
  const QByteArray name = QFile::encodeName(TheFixture().path + QStringLiteral(".plain"));
  for (auto _ : state) {
    FILE* stream = std::fopen(name.constData(), "wb");
    if (!stream || std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) != size_t(bytes.size()))
      state.SkipWithError("write failed");
    if (stream) std::fclose(stream);
  }
  state.SetBytesProcessed(state.iterations() * TheFixture().bytes);
}
BENCHMARK(BM_PlainFwriteOverFile)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
