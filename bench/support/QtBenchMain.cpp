// The main of benchmarks that draw or show windows. The application object lives in main, so it
// is gone before the program's statics, Qt's font cache among them, are torn down; one kept in
// a function's static outlives that cache and leaves its fonts behind as leaks at exit.
#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
  // Drawing needs no screen: run headless unless told otherwise.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  int appArgc = 1;
  QApplication app(appArgc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
