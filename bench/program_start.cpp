// The program's start to its first drawn frame of the sample map, beside the start of an empty
// Qt main window, both as whole processes (start_probe, beside the program). The goal is a start
// within 1.5 times the empty window's. Then the start without a map to the main window's first
// frame beside its fair floor (start_floor: a Qt main window with 8 menus, a toolbar of 20
// pictured tools whose pictures are read as the program reads its own, a status bar and a text
// label), on the wall clock and, where valgrind is installed, in instructions counted by
// callgrind over each whole process: the stable figure on a shared machine, whose goal is 1.25.
// Runs on the platform QT_QPA_PLATFORM names (offscreen unless it is set).
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

bool RunProbe(const QStringList& arguments, const QString& program = QStringLiteral(QOR3_START_PROBE)) {
  QProcess probe;
  probe.setProgram(program);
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

void Measure(benchmark::State& state, const QStringList& arguments,
             const QString& program = QStringLiteral(QOR3_START_PROBE)) {
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    if (!RunProbe(arguments, program)) {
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

void BM_StartToTheMainWindowsFirstFrame(benchmark::State& state) {
  Measure(state, {QStringLiteral("--window")});
}
BENCHMARK(BM_StartToTheMainWindowsFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartOfTheMainWindowsFloor(benchmark::State& state) {
  Measure(state, {}, QStringLiteral(QOR3_START_FLOOR));
}
BENCHMARK(BM_StartOfTheMainWindowsFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The instructions of one whole process under callgrind; 0 when it could not be counted.
double Instructions(const QString& program, const QStringList& arguments) {
  QProcess valgrind;
  valgrind.setProgram(QStringLiteral("valgrind"));
  valgrind.setArguments(QStringList{QStringLiteral("--tool=callgrind"), QStringLiteral("--callgrind-out-file=/dev/null"),
                                    program} +
                        arguments);
  valgrind.setWorkingDirectory(QStringLiteral(QOR3_PROGRAM_FOLDER));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  valgrind.setProcessEnvironment(environment);
  valgrind.start();
  if (!valgrind.waitForFinished(600000) || valgrind.exitCode() != 0) return 0;
  // "==pid== Collected : 101333841"
  const QString report = QString::fromLocal8Bit(valgrind.readAllStandardError());
  const qsizetype at = report.indexOf(QStringLiteral("Collected : "));
  if (at < 0) return 0;
  return report.mid(at + 12).section(QLatin1Char('\n'), 0, 0).trimmed().toDouble();
}

// The goal's own figure: instructions from the start to the main window's first frame over
// those of its floor, each process counted whole.
void BM_StartInstructionsBesideTheFloor(benchmark::State& state) {
  double window = 0;
  double floor = 0;
  for (auto _ : state) {
    window = Instructions(QStringLiteral(QOR3_START_PROBE), {QStringLiteral("--window")});
    floor = Instructions(QStringLiteral(QOR3_START_FLOOR), {});
    if (window <= 0 || floor <= 0) {
      state.SkipWithError("callgrind (valgrind) could not count the starts");
      return;
    }
  }
  state.counters["window_Minstr"] = window / 1e6;
  state.counters["floor_Minstr"] = floor / 1e6;
  state.counters["x_floor"] = window / floor;
}
BENCHMARK(BM_StartInstructionsBesideTheFloor)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
