#include "EntryPoint.h"

#include "Edition.h"
#include "QtDialogs.h"

#include <QApplication>
#include <QMainWindow>

int RunProgram(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("QOR3"));
  QtDialogs dialogs;
  InstallDialogs(&dialogs);
  Edition = ConfiguredEdition();

  QMainWindow window;
  window.setWindowTitle(EditionName(Edition));
  window.resize(1024, 768);
  window.show();
  return application.exec();
}
