#include "EntryPoint.h"

#include "Edition.h"
#include "Folders.h"
#include "MainForm.h"
#include "Preferences.h"
#include "ProgramRandom.h"
#include "QtDialogs.h"
#include "WindowStyles.h"

#include <QApplication>

int RunProgram(int argc, char** argv) {
  QApplication application(argc, argv);
  // Dice and shuffles must not repeat from one run to the next.
  SeedProgramRandomFromSystem();
  QtDialogs dialogs;
  InstallDialogs(&dialogs);

  // The window style comes from the running edition's preferences file, read before any
  // window exists.
  Edition = ConfiguredEdition();
  ProgramFolder = QApplication::applicationDirPath() + QLatin1Char('/');
  ApplyWindowStyle(application, ReadThemeFlag());
  QApplication::setApplicationName(QStringLiteral("QOR3"));

  MainFormOptions options;
  options.programFolder = QApplication::applicationDirPath();
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  options.arguments = arguments;
  TMainForm window(options);
  window.show();
  return application.exec();
}
