#include "Printers.h"

#include <QCoreApplication>
#include <QLibrary>

PrinterSupport* LoadedPrinterSupport() {
  // The module lies beside the executable; a test program lies elsewhere in the build tree and
  // finds it where it was built.
  static PrinterSupport* const support = []() -> PrinterSupport* {
    for (const QString& file : {QCoreApplication::applicationDirPath() + QStringLiteral("/qor3print"),
                                QStringLiteral(QOR3_PRINT_MODULE)}) {
      QLibrary module(file);
      if (auto entry = reinterpret_cast<PrinterSupportEntry>(module.resolve("QOR3PrinterSupport"))) return entry();
    }
    return nullptr;
  }();
  return support;
}
