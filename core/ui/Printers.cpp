/*
 * Loads the print module on first use and keeps the result, so a failed load is not retried.
 */
#include "Printers.h"

#include "ModuleEntry.h"

PrinterSupport* LoadedPrinterSupport() {
  static PrinterSupport* const support = []() -> PrinterSupport* {
    auto entry = reinterpret_cast<PrinterSupportEntry>(
        ModuleEntry(QStringLiteral("qor3print"), QStringLiteral(QOR3_PRINT_MODULE), "QOR3PrinterSupport"));
    return entry ? entry() : nullptr;
  }();
  return support;
}
