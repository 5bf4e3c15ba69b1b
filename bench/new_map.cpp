// Creating a new 500 x 500 map with the shipped default layer configuration, and cutting a
// 10,000 x 10,000 pixel picture into a new map's picture layer (nine pieces written beside the
// map). The cut reports how many copies of the picture were in memory at the peak.
#include "BenchMap.h"
#include "Folders.h"
#include "MapFile.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "NewMap.h"
#include "NewMapPictures.h"
#include "TerrainSetLink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

namespace {
void InstallTerrain() {
  terrain_set_link_struct link = BenchTerrainLink(4);
  link.SymbolCount = [] { return 2; };
  link.SymbolName = [](int i) { return i == 0 ? QStringLiteral("Grid") : QStringLiteral("Open"); };
  InstallTerrainSetLink(link);
}

// The program folder of the benchmark: a temporary one holding the shipped configuration.
// `configured` says whether the shipped layer configuration could be laid there.
QTemporaryDir& ProgramDir(bool* configuredOut = nullptr) {
  static QTemporaryDir dir;
  static bool prepared = false;
  static bool configured = false;
  if (!prepared) {
    prepared = true;
    // The shipped configuration of the source tree this benchmark was built from.
    const QString shipped = QStringLiteral(QOR3_DATA "/system/Default Layer Config.dlc");
    QDir().mkpath(dir.path() + QStringLiteral("/system"));
    configured = QFile::copy(shipped, dir.path() + QStringLiteral("/system/Default Layer Config.dlc"));
    ProgramFolder = dir.path() + QLatin1Char('/');
  }
  if (configuredOut) *configuredOut = configured;
  return dir;
}

// Peak resident memory of the process so far, in bytes.
double PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) * 1024.0;
  return 0;
}

void BM_CreateNewMap500x500(benchmark::State& state) {
  bool configured = false;
  ProgramDir(&configured);
  if (!configured) {
    state.SkipWithError("the shipped layer configuration was not found");
    return;
  }
  InstallTerrain();
  for (auto _ : state) {
    BuildNewMapLayers(500, 500, 1, 0);
    benchmark::DoNotOptimize(MapLayers.data());
  }
  state.counters["layers"] = double(LayerDrawOrder.size());
  ClearMapLayers();
}
BENCHMARK(BM_CreateNewMap500x500)->Unit(benchmark::kMillisecond);

void BM_CreateAndWriteNewMap500x500(benchmark::State& state) {
  QTemporaryDir& dir = ProgramDir();
  InstallTerrain();
  MapSymbolSetFile = QStringLiteral("Terrain.tst");
  const QString path = dir.path() + QStringLiteral("/New.QM3");
  for (auto _ : state) {
    BuildNewMapLayers(500, 500, 1, 0);
    MapPath = path;
    if (WriteMapFile(path) != 1) state.SkipWithError("map not written");
  }
  ClearMapLayers();
}
BENCHMARK(BM_CreateAndWriteNewMap500x500)->Unit(benchmark::kMillisecond);

void BM_CutPicture10000(benchmark::State& state) {
  QTemporaryDir dir;
  const QString source = dir.path() + QStringLiteral("/scan.bmp");
  {
    QImage picture(10000, 10000, QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y) {
      uchar* row = picture.scanLine(y);
      for (int x = 0; x < picture.width() * 3; ++x) row[x] = uchar((x + y) & 0xFF);
    }
    if (!picture.save(source, "BMP")) {
      state.SkipWithError("picture not written");
      return;
    }
  }
  InstallTerrain();
  MapData.Columns = 100;
  MapData.Rows = 100;
  MapData.HexCount = 10000;
  MapPath = dir.path() + QStringLiteral("/Big.QM3");
  new_map_picture_struct picture;
  picture.path = source;
  picture.chop = 1;
  // Forget the peak of making the source picture: only the cut counts.
  std::ofstream("/proc/self/clear_refs") << "5";
  const double before = PeakResidentBytes();
  for (auto _ : state) {
    QString error;
    const int slot = MakeNewMapPictureLayer(picture, 0, 4, QSize(), {}, error);
    if (slot < 0) {
      state.SkipWithError("picture not cut");
      break;
    }
    FreeLayerContents(slot);
  }
  // One copy is the picture held as 32-bit pixels.
  const double copy = 10000.0 * 10000.0 * 4.0;
  state.counters["peak_copies"] = (PeakResidentBytes() - before) / copy;
}
BENCHMARK(BM_CutPicture10000)->Unit(benchmark::kSecond)->Iterations(2);
}  // namespace
