// The bundle utility on a bundle of many files: selecting it (the directory read, sorted and
// shown) and a heading click (sorted by that column and shown again), each up to the painted
// dialog. Entries are named, dated and sized in a shuffled order, so every sort has work to do.
// The goal for 64,000 entries is well under a second for either.
#include "FrameCount.h"
#include "Folders.h"
#include "MapArchive.h"
#include "ScriptedDialogs.h"
#include "TUtilities.h"
#include "ui_TUtilities.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

QByteArray Int(uint32_t v) {
  return QByteArray(1, char(v >> 24)) + char(v >> 16) + char(v >> 8) + char(v);
}

// A bundle of `count` empty files; the separators after the directory and after each file are
// all a bundle of empty files holds besides its directory.
QByteArray ManyFileBundle(int count) {
  QByteArray bytes = Int(uint32_t(count));
  for (int i = 0; i < count; ++i) {
    const uint32_t shuffled = uint32_t(i) * 2654435761u % uint32_t(count);
    const QByteArray name = "Tile " + QByteArray::number(shuffled) + (i % 3 ? " L2.bmp" : ".qm3");
    // 1990-2017, any month and day up to the 28th, any hour.
    const uint32_t date = (10 + shuffled % 28) << 25 | (1 + shuffled % 12) << 21 |
                          (1 + shuffled % 28) << 16 | (shuffled % 24) << 11;
    bytes += name + '\0' + Int(0) + Int(date);
  }
  bytes += Int(MapArchiveSeparator);
  for (int i = 0; i < count; ++i) bytes += Int(MapArchiveSeparator);
  return bytes;
}

class ManyFileUtility {
 public:
  explicit ManyFileUtility(int count) {
    dialogs_.onUnexpected = [](const QString&) {};
    previousDialogs_ = InstallDialogs(&dialogs_);
    savedRoot_ = DataRootFolder;
    DataRootFolder = dir_.path() + QLatin1Char('/');
    QDir().mkpath(DataRootFolder + QStringLiteral("Maps/Bundles"));
    QFile file(DataRootFolder + QStringLiteral("Maps/Bundles/Many.qmd"));
    if (file.open(QIODevice::WriteOnly)) file.write(ManyFileBundle(count));
    file.close();
    dialog_ = std::make_unique<TUtilities>(nullptr);
    dialog_->resize(800, 600);
    dialog_->show();
  }
  ~ManyFileUtility() {
    dialog_.reset();
    DataRootFolder = savedRoot_;
    InstallDialogs(previousDialogs_);
  }
  TUtilities& dialog() { return *dialog_; }
  void paint() { dialog_->form()->Grid->repaint(); }

 private:
  ScriptedDialogs dialogs_;
  DialogSeam* previousDialogs_ = nullptr;
  QTemporaryDir dir_;
  QString savedRoot_;
  std::unique_ptr<TUtilities> dialog_;
};

void BM_SelectBundle(benchmark::State& state) {
  ManyFileUtility utility(int(state.range(0)));
  for (auto _ : state) {
    QOR3_MEASURE_BEGIN();
    utility.dialog().QMDListClick(0);
    utility.paint();
    QOR3_MEASURE_END();
    if (utility.dialog().Names().size() != size_t(state.range(0))) {
      state.SkipWithError("the bundle was not listed whole");
      break;
    }
  }
}
BENCHMARK(BM_SelectBundle)->Arg(4000)->Arg(64000)->Unit(benchmark::kMillisecond);

// Argument 1 is the column: 0 name, 1 date, 2 size.
void BM_SortBundleByColumn(benchmark::State& state) {
  ManyFileUtility utility(int(state.range(0)));
  utility.dialog().QMDListClick(0);
  for (auto _ : state) {
    QOR3_MEASURE_BEGIN();
    utility.dialog().HeaderClick(int(state.range(1)));
    utility.paint();
    QOR3_MEASURE_END();
  }
}
BENCHMARK(BM_SortBundleByColumn)
    ->ArgsProduct({{4000, 64000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
