#pragma once
// Printers, the system's print dialog and its print preview. They are built as a module of
// their own (core/ui/print/, qor3print) that the program loads when it first prints, so a start
// neither loads the print libraries nor binds their symbols. Only this header is shared; the
// printers it makes are handled as the paged paint devices they are.
#include <QPagedPaintDevice>
#include <functional>
#include <memory>

class QDialog;
class QPageSize;
class QWidget;

class PrinterSupport {
 public:
  virtual ~PrinterSupport() = default;
  // The system's default printer at high resolution, `dotsPerInch` dots per inch, on `page`.
  virtual std::unique_ptr<QPagedPaintDevice> makePrinter(int dotsPerInch, const QPageSize& page) = 0;
  // The printer prints within its page's margins: its size is then the area inside them.
  virtual void keepWithinMargins(QPagedPaintDevice& printer) = 0;
  // The system's print dialog for a printer made here; false when it is cancelled (or the
  // device is no printer).
  virtual bool runPrintDialog(QPagedPaintDevice& printer, QWidget* owner) = 0;
  // The system's print preview of a printer made here, not yet shown; it asks for its pages
  // through `paint`, with the printer it previews on.
  virtual std::unique_ptr<QDialog> makePreview(QPagedPaintDevice& printer, QWidget* owner,
                                               std::function<void(QPagedPaintDevice&)> paint) = 0;
};

// The module's entry; the module exports it unmangled.
using PrinterSupportEntry = PrinterSupport* (*)();

// The printers of the loaded module, loaded with the first call; null when it cannot be loaded.
PrinterSupport* LoadedPrinterSupport();
