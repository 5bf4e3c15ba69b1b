// Case-blind look-ups of stored paths a crafted map or list may hold: a 30,000-character path
// that detours through a real folder in the wrong letter case, the same detours within the
// system's path limit, and a recent-file list of such paths.
#include "Folders.h"
#include "Paths.h"
#include "RecentFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
struct Folder {
  QTemporaryDir dir;
  QString root;
  Folder() {
    root = dir.path() + QLatin1Char('/');
    QDir(root).mkpath(QStringLiteral("Maps"));
    // A large folder, as a user's map folder may be.
    for (int i = 0; i < 2000; ++i) {
      QFile file(root + QStringLiteral("Maps/map %1.qm3").arg(i));
      file.open(QIODevice::WriteOnly);
    }
  }
  QString Detour(int count) const {
    return root + QStringLiteral("MAPS/../").repeated(count) + QStringLiteral("maps/MAP 7.QM3");
  }
};

Folder& Shared() {
  static Folder folder;
  return folder;
}

void BM_LookUpPathBeyondTheLimit(benchmark::State& state) {
  const QString path = Shared().Detour(3700);  // about 30,000 characters
  for (auto _ : state) benchmark::DoNotOptimize(FindPathNoCase(path));
}

void BM_LookUpDetoursWithinTheLimit(benchmark::State& state) {
  const QString path = Shared().Detour(60);
  for (auto _ : state) benchmark::DoNotOptimize(FindPathNoCase(path));
}

void BM_LoadRecentListOfCraftedPaths(benchmark::State& state) {
  const QString saved = ProgramFolder;
  ProgramFolder = Shared().root;
  QFile list(RecentFileListPath());
  list.open(QIODevice::WriteOnly);
  const int count = int(state.range(0));
  const QByteArray entry = Shared().Detour(60).toLatin1() + '\0';
  list.write(QByteArray::fromHex(QByteArray::number(count, 16).rightJustified(8, '0')));
  for (int i = 0; i < count; ++i) list.write(entry);
  list.close();
  for (auto _ : state) {
    LoadRecentFileList();
    benchmark::DoNotOptimize(RecentMaps.size());
  }
  ProgramFolder = saved;
}
}  // namespace

BENCHMARK(BM_LookUpPathBeyondTheLimit);
BENCHMARK(BM_LookUpDetoursWithinTheLimit);
BENCHMARK(BM_LoadRecentListOfCraftedPaths)->Arg(100)->Arg(1000);
