#pragma once
// "Print Map": prints the whole map at the draw level, either scaled to fit one printer sheet
// or at a chosen scale cut into a grid of sheets, with a preview of the sheet layout and the
// system's print preview. The map is drawn through the renderer a strip at a time, so the
// memory printing takes does not grow with the map.
#include "PrintLayout.h"

#include <QDialog>
#include <QImage>
#include <memory>

class QPagedPaintDevice;
class QPainter;

namespace Ui {
class TPrintMap;
}

class TPrintMap : public QDialog {
  Q_OBJECT
 public:
  explicit TPrintMap(QWidget* owner);
  ~TPrintMap() override;
  Ui::TPrintMap* form() const { return ui.get(); }
  // The printer printed to (a QPrinter made by the print module); null when the module could not
  // be loaded, and then nothing is printed.
  QPagedPaintDevice* printer() { return printer_.get(); }

  int PrintScale = 100;
  int PrintSheetWidth = 5100;
  int PrintSheetHeight = 6600;

  // Draws the map's preview copy, fits the scale when asked, shows the layout, then offers
  // the print dialog. Runs when the dialog first shows.
  void Activate();
  PrintLayout Layout() const;
  void ScaleMapToSheet();
  void UpdatePrintPreview();
  // Prints every sheet to the printer, one page each, row by row; false (after a box) when
  // the printer could not be started.
  bool PrintMapPages(QPagedPaintDevice& target);
  void CBScaleToSheetClick();
  void ChangePrinterClick();
  void PreviewClick();
  const QImage& previewImage() const { return previewImage_; }
  const QImage& previewCopy() const { return previewCopy_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MakePreviewCopy();
  // The sheet becomes the printer's printable area: its page less its margins.
  void TakePrintableArea();

  std::unique_ptr<Ui::TPrintMap> ui;
  std::unique_ptr<QPagedPaintDevice> printer_;
  QImage previewCopy_;   // the whole map fitted into 800 x 600
  QImage previewImage_;  // what the preview panel shows
  bool ready_ = false;
  bool activated_ = false;
};

// Draws `source` (whole-map pixels) into `target` on the painter's device, a strip at a time.
void DrawMapPictureInStrips(QPainter& painter, const QRect& source, const QRectF& target);
// Prints every sheet of the layout to the printer, one page each, row by row; false when the
// printer could not be started or a page could not be begun.
bool PrintMapSheets(QPagedPaintDevice& target, const PrintLayout& layout);
