// Printing a whole map to PDF on a grid of 4 x 4 sheets at scale 100: the time, and the peak
// memory of a process that does nothing else (the print runs in a child process, whose peak
// resident size is reported as "peak_MiB"). The map is drawn a strip at a time, so the peak
// should not grow with the map: compare the 150 x 150 and 300 x 300 runs.
#include "BenchMap.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "MapRegionRender.h"
#include "MapRenderer.h"
#include "MapViewState.h"
#include "PrintLayout.h"
#include "TPrintMap.h"
#include "ZoomGeometry.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <cmath>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr int SymbolCount = 8;
constexpr int Cell = 40;

// A vertical-hex map of `size` x `size` hexes, two symbols per hex and a hex-line layer.
void BuildMap(int size) {
  UseBenchTerrainSet(SymbolCount, {Cell, Cell});
  DrawBenchTerrainLastLevel();
  StartEmptyMap(size, size);
  UseBenchLineDefinitions();
  AddBenchLayer(BenchSymbolLayer(SymbolCount));
  AddBenchLayer(BenchHexLineLayer(3));
  UseBenchView(1920, 1080, 0);
}

// Prints the map at scale 100 on 4 x 4 sheets of a 300-dpi printer.
bool PrintFourByFour(const QString& file) {
  PrintLayout layout;
  layout.picture = WholeMapPixelSize();
  const QSize sheet((layout.picture.width() + 3) / 4, (layout.picture.height() + 3) / 4);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  printer.setResolution(300);
  // Page sizes are kept in whole points: the sheet is rounded up to them, so that four sheets
  // still cover the picture.
  printer.setPageSize(QPageSize(QSizeF(std::ceil(sheet.width() * 72.0 / 300.0), std::ceil(sheet.height() * 72.0 / 300.0)),
                                QPageSize::Point));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
  printer.setFullPage(true);
  layout.sheet = QSize(printer.width(), printer.height());
  layout.scale = 100;
  return layout.pageCount() == 16 && PrintMapSheets(printer, layout);
}

void BM_PrintToPdfFourByFour(benchmark::State& state) {
  const int size = int(state.range(0));
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("map.pdf"));
  long peakKiB = 0;
  for (auto _ : state) {
    // A child process of its own, so its peak resident size is this print's alone.
    const pid_t child = fork();
    if (child == 0) {
      BuildMap(size);
      _exit(PrintFourByFour(file) ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("printing failed");
    peakKiB = std::max(peakKiB, usage.ru_maxrss);
  }
  state.counters["peak_MiB"] = double(peakKiB) / 1024.0;
  state.counters["pdf_MiB"] = double(QFileInfo(file).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_PrintToPdfFourByFour)->Arg(75)->Arg(150)->Arg(225)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(2);
}  // namespace
