// Printers and the system's print dialogs (Printers.h) on Qt's print support, built as a module
// of its own (qor3print) that the program loads when it first prints.
#include "Printers.h"

#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <utility>

namespace {

// Puts QPrinter and Qt's print dialogs behind PrinterSupport. makePrinter hands out a QPrinter as
// a plain paged device, and the other methods cast it back, so a device of another kind is left
// alone, or gets false or null.
class QtPrinterSupport : public PrinterSupport {
 public:
  std::unique_ptr<QPagedPaintDevice> makePrinter(int dotsPerInch, const QPageSize& page) override {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setResolution(dotsPerInch);
    printer->setPageSize(page);
    printer->setFullPage(false);
    return printer;
  }
  void keepWithinMargins(QPagedPaintDevice& device) override {
    if (auto* printer = dynamic_cast<QPrinter*>(&device)) printer->setFullPage(false);
  }
  bool runPrintDialog(QPagedPaintDevice& device, QWidget* owner) override {
    auto* printer = dynamic_cast<QPrinter*>(&device);
    // The caller gets the same false for a device that is no QPrinter as for a cancelled dialog.
    if (!printer) return false;
    QPrintDialog dialog(printer, owner);
    return dialog.exec() == QDialog::Accepted;
  }
  std::unique_ptr<QDialog> makePreview(QPagedPaintDevice& device, QWidget* owner,
                                       std::function<void(QPagedPaintDevice&)> paint) override {
    auto* printer = dynamic_cast<QPrinter*>(&device);
    if (!printer) return nullptr;
    // The preview keeps a pointer to the caller's printer without owning it, so the device must
    // outlive the dialog.
    auto preview = std::make_unique<QPrintPreviewDialog>(printer, owner);
    // The connection holds its own copy of the callback, which can run repeatedly, so whatever it
    // captures must last as long as the preview.
    QObject::connect(preview.get(), &QPrintPreviewDialog::paintRequested, preview.get(),
                     [paint = std::move(paint)](QPrinter* shown) { paint(*shown); });
    return preview;
  }
};

}  // namespace

// C linkage keeps the exported name unmangled, so it can be looked up by name. The static object
// stays owned here: callers must not delete it.
extern "C" Q_DECL_EXPORT PrinterSupport* QOR3PrinterSupport() {
  static QtPrinterSupport support;
  return &support;
}
