/*
 * Prepares the process the fuzz targets run in and hands them their input as files or streams.
 * libFuzzer calls LLVMFuzzerInitialize once before the first input, which creates the Qt
 * application, installs the silent dialogs and points the folder globals at a temporary folder.
 * The input helpers build on that folder, so relative names work only after this call. With the
 * seeds argument, the process writes seeds and exits instead of fuzzing.
 */
#include "FuzzSupport.h"

#include "BinaryIO.h"
#include "DialogSeam.h"
#include "Folders.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>

namespace {

// Never reset, so a caller compares the values from before and after a read. The pickers and the
// input box are not counted.
int boxesShown = 0;

// Every box is answered as if the user closed it: the readers' error paths run, nothing waits.
class QuietDialogs : public DialogSeam {
 public:
  MessageFormResult messageForm(const MessageFormRequest&) override {
    ++boxesShown;
    return {};
  }
  void systemBox(const QString&, const QString&) override { ++boxesShown; }
  StandardButton standardMessage(const QString&, MessageKind,
                                 const QList<StandardButton>& buttons) override {
    ++boxesShown;
    // The least committing button wins: Yes and No without Cancel gives No. Ok is the answer when
    // neither Cancel nor No is offered.
    return buttons.contains(StandardButton::Cancel) ? StandardButton::Cancel
           : buttons.contains(StandardButton::No)   ? StandardButton::No
                                                    : StandardButton::Ok;
  }
  void showMessage(const QString&) override { ++boxesShown; }
  std::optional<QString> inputBox(const QString&, const QString&, const QString&) override {
    return std::nullopt;
  }
  std::optional<QString> openFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> saveFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<TColor> chooseColor(TColor) override { return std::nullopt; }
  std::optional<QFont> chooseFont(const QFont&) override { return std::nullopt; }
  bool printDialog(QPagedPaintDevice&) override { return false; }
};

QString& ScratchFolder() {
  static QString folder;
  return folder;
}

}  // namespace

QString FuzzFolder() { return ScratchFolder(); }

int FuzzBoxesShown() { return boxesShown; }

QString FuzzInputFile(const uint8_t* data, size_t size, const QString& name) {
  const QString path = QDir::isAbsolutePath(name) ? name : ScratchFolder() + name;
  // Opening for writing truncates, so one name can serve every input without bytes of a longer
  // earlier one remaining.
  FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
  if (!file) std::abort();  // the scratch folder is gone: nothing this run finds would count
  // An empty input may come with a null pointer; the file is still created, with no bytes in it.
  if (size) std::fwrite(data, 1, size, file);
  std::fclose(file);
  return path;
}

FuzzStream FuzzInputStream(const uint8_t* data, size_t size) {
  return FuzzStream(OpenFileStream(FuzzInputFile(data, size, QStringLiteral("input.bin")), "rb"));
}

bool WriteSeedFile(const QString& path, const std::function<void(FILE*)>& write) {
  FILE* file = OpenFileStream(path, "wb");
  if (!file) return false;
  write(file);
  // Closing flushes what is still buffered, so a write that fails only at that point is reported
  // too.
  return std::fclose(file) == 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Has to precede the application, which picks its platform plugin when constructed. A value
  // already set is respected.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Kept for the whole run: the readers' pictures and fonts need the application, and it must
  // outlive every cache Qt fills while they run.
  static int qtArgc = 1;
  // Qt gets the program name alone, so libFuzzer's options never reach its own argument parsing.
  // It keeps using these variables, hence the statics.
  static char* qtArgv[] = {(*argv)[0], nullptr};
  static QGuiApplication* application = new QGuiApplication(qtArgc, qtArgv);
  (void)application;
  static QuietDialogs dialogs;
  InstallDialogs(&dialogs);

  // Static so that the folder lasts for the whole run; its destructor removes it at a normal exit.
  static QTemporaryDir scratch;
  if (!scratch.isValid()) std::abort();
  ScratchFolder() = scratch.path() + QLatin1Char('/');
  ProgramFolder = DataRootFolder = ScratchFolder();
  MapsFolder = ScratchFolder() + QStringLiteral("Maps/");
  SymbolSetsFolder = ScratchFolder() + QStringLiteral("Symbol Sets/");
  GamesFolder = ScratchFolder() + QStringLiteral("Games/");
  for (const QString& folder : {MapsFolder, SymbolSetsFolder, GamesFolder, SystemFolder()})
    QDir().mkpath(folder);

  // `-seeds=<folder>`: write the seed corpus and stop.
  for (int i = 1; i < *argc; ++i) {
    const char* arg = (*argv)[i];
    if (std::strncmp(arg, "-seeds=", 7) != 0) continue;
    // The 7 is the length of "-seeds=", so "-seeds=out" leaves "out", resolved against the current
    // directory.
    const QString folder = QDir(QString::fromLocal8Bit(arg + 7)).absolutePath() + QLatin1Char('/');
    QDir().mkpath(folder);
    WriteFuzzSeeds(folder);
    const bool any = !QDir(folder).entryList(QDir::Files).isEmpty();
    std::fprintf(stderr, any ? "seeds written to %s\n" : "no seeds written to %s\n", arg + 7);
    std::exit(any ? 0 : 1);
  }
  return 0;
}
