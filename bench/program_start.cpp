// The program's start to its first drawn frame of the sample map, beside the start of an empty
// Qt main window, both as whole processes (start_probe, beside the program). The goal is a start
// within 1.5 times the empty window's. Runs on the platform QT_QPA_PLATFORM names (offscreen
// unless it is set).
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

bool RunProbe(const QStringList& arguments) {
  QProcess probe;
  probe.setProgram(QStringLiteral(QOR3_START_PROBE));
  probe.setArguments(arguments);
  probe.setWorkingDirectory(QStringLiteral(QOR3_PROGRAM_FOLDER));
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe.setProcessEnvironment(environment);
  }
  probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  probe.start();
  return probe.waitForFinished(60000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

void Measure(benchmark::State& state, const QStringList& arguments) {
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    if (!RunProbe(arguments)) {
      state.SkipWithError("the probe did not start and end cleanly");
      break;
    }
    state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
  }
}

void BM_StartToDrawnSampleMap(benchmark::State& state) {
  Measure(state, {QStringLiteral(QOR3_PROGRAM_FOLDER "/Maps/Sample Map.qm3")});
}
BENCHMARK(BM_StartToDrawnSampleMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartOfAnEmptyQtMainWindow(benchmark::State& state) {
  Measure(state, {QStringLiteral("--empty")});
}
BENCHMARK(BM_StartOfAnEmptyQtMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
