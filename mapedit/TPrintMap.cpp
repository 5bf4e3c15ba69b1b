/*
 * Prints the whole map over one or more sheets and shows beforehand how the sheets cover it.
 * Layout gathers picture size, sheet size and scale, and both the panel's preview and the printing
 * work from it, so they agree on the sheets. The map is rendered in strips, both for paper and for
 * a small copy that the panel's preview is scaled from. The first showing makes that copy, and
 * UpdatePrintPreview draws nothing until ready_ is set. Printing and the separate print preview
 * share PrintMapPages.
 */
#include "TPrintMap.h"

#include "DialogSeam.h"
#include "EnterKey.h"
#include "MapRegionRender.h"
#include "ModalDialogs.h"
#include "Printers.h"
#include "ui_TPrintMap.h"

#include <QApplication>
#include <QPageSize>
#include <QPainter>
#include <cmath>

namespace {
// One strip of the map picture is kept near this size while printing or previewing.
constexpr qint64 StripBytes = 8 * 1024 * 1024;
// The box the map's small copy is fitted into: a picture of 4000 x 1000 becomes 800 x 200.
constexpr int PreviewWidth = 800;
constexpr int PreviewHeight = 600;

// Largest size of the picture's proportions within the box.
QSize FitKeepingProportions(QSize picture, QSize box) {
  if (picture.isEmpty() || box.isEmpty()) return QSize();
  return picture.scaled(box, Qt::KeepAspectRatio);
}
}  // namespace

void DrawMapPictureInStrips(QPainter& painter, const QRect& source, const QRectF& target) {
  if (source.isEmpty() || target.isEmpty()) return;
  const int step = StripHeightFor(source.width(), StripBytes);
  // Target units per picture row. Each strip is placed from the start of the source, so rounding
  // does not add up: 1000 rows on a height of 3000 give 3, and the strip from row 200 starts 600
  // below the top.
  const double perRow = target.height() / source.height();
  QImage strip;
  for (int y = source.top(); y <= source.bottom(); y += step) {
    // The last strip takes what is left: 1000 rows in steps of 300 end with a strip of 100.
    const QRect part(source.left(), y, source.width(), std::min(step, source.bottom() + 1 - y));
    if (!RenderMapRegion(part, strip)) return;
    const QRectF into(target.left(), target.top() + (y - source.top()) * perRow, target.width(),
                      part.height() * perRow);
    painter.drawImage(into, strip);
  }
}

TPrintMap::TPrintMap(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TPrintMap>()) {
  ui->setupUi(this);
  // The default sheet is a letter page at 600 dots per inch. A sheet is the part of the page the
  // printer can print on: drawing starts inside its margins, so no hex is lost at the paper's
  // edge.
  if (PrinterSupport* printers = LoadedPrinterSupport())
    printer_ = printers->makePrinter(600, QPageSize(QPageSize::Letter));
  TakePrintableArea();
  ui->EBScale->setEnabled(false);
  connect(ui->CBScaleToSheet, &QCheckBox::clicked, this, [this] { CBScaleToSheetClick(); });
  connect(ui->EBScale, &QSpinBox::valueChanged, this, [this](int value) {
    PrintScale = value;
    UpdatePrintPreview();
  });
  // Enter in the scale box takes the scale typed there and stays in the box: it is no press
  // of the dialog's default button.
  ui->EBScale->installEventFilter(this);
  connect(ui->Button1, &QPushButton::clicked, this, [this] { ChangePrinterClick(); });
  connect(ui->previewBtn, &QPushButton::clicked, this, [this] { PreviewClick(); });
  connect(ui->printBtn, &QPushButton::clicked, this, [this] {
    if (printer_) PrintMapPages(*printer_);
    else Dialogs().systemBox(QStringLiteral("Error"), QStringLiteral("The map could not be printed."));
  });
  connect(ui->okBtn, &QPushButton::clicked, this, [this] { accept(); });
}

TPrintMap::~TPrintMap() = default;

bool TPrintMap::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui->EBScale && IsEnterPress(event)) {
    // Takes the typed text at once, which raises valueChanged if the number differs; returning
    // true below keeps the key from the dialog.
    ui->EBScale->interpretText();
    ui->EBScale->selectAll();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TPrintMap::TakePrintableArea() {
  if (!printer_) return;
  // Without a full page the printer's own size is the area within its margins.
  LoadedPrinterSupport()->keepWithinMargins(*printer_);
  // At least 1, because UpdatePrintPreview divides by the paper size made from these.
  PrintSheetWidth = std::max(1, printer_->width());
  PrintSheetHeight = std::max(1, printer_->height());
}

void TPrintMap::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Later showings keep the copy and do not ask for a printer again.
  if (!activated_) Activate();
}

// Built afresh on each call, so a changed scale or sheet counts at once.
PrintLayout TPrintMap::Layout() const {
  PrintLayout layout;
  layout.picture = WholeMapPixelSize();
  layout.sheet = QSize(PrintSheetWidth, PrintSheetHeight);
  layout.scale = PrintScale;
  return layout;
}

void TPrintMap::MakePreviewCopy() {
  const QSize whole = WholeMapPixelSize();
  const QSize size = FitKeepingProportions(whole, QSize(PreviewWidth, PreviewHeight));
  // Cleared first, so an empty map leaves a null image, which UpdatePrintPreview tests for.
  previewCopy_ = QImage();
  if (size.isEmpty()) return;
  previewCopy_ = QImage(size, QImage::Format_RGB32);
  previewCopy_.fill(Qt::white);
  QPainter painter(&previewCopy_);
  DrawMapPictureInStrips(painter, QRect(QPoint(0, 0), whole), QRectF(QPointF(0, 0), size));
}

void TPrintMap::Activate() {
  activated_ = true;
  ready_ = false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  MakePreviewCopy();
  QApplication::restoreOverrideCursor();
  // The fitted scale has to be settled before the first preview is drawn from it.
  if (ui->CBScaleToSheet->isChecked()) ScaleMapToSheet();
  ready_ = true;
  UpdatePrintPreview();
  // The printer chosen here is the one printed to; the sheet keeps its size.
  if (printer_) Dialogs().printDialog(*printer_);
}

void TPrintMap::ScaleMapToSheet() {
  PrintScale = Layout().scaleToOneSheet();
  // Without the block, setValue would run the scale handler and draw the preview, which the
  // callers do themselves afterwards. PrintScale is set directly, so it does not depend on that
  // signal.
  const QSignalBlocker quiet(ui->EBScale);
  ui->EBScale->setValue(PrintScale);
}

void TPrintMap::CBScaleToSheetClick() {
  const bool fit = ui->CBScaleToSheet->isChecked();
  ui->EBScale->setEnabled(!fit);
  if (fit) ScaleMapToSheet();
  UpdatePrintPreview();
}

void TPrintMap::ChangePrinterClick() {
  if (printer_ && Dialogs().printDialog(*printer_)) {
    // The sheet size is read first, because the fitted scale is worked out from it.
    TakePrintableArea();
    if (ui->CBScaleToSheet->isChecked()) ScaleMapToSheet();
  }
  UpdatePrintPreview();
}

void TPrintMap::UpdatePrintPreview() {
  if (!ready_) return;
  const PrintLayout layout = Layout();
  const int a = layout.across(), b = layout.down();
  const QSize scaled = layout.scaled();
  // The paper the sheets make together.
  const double paperW = double(a) * PrintSheetWidth;
  const double paperH = double(b) * PrintSheetHeight;
  const int panelW = ui->pnlPreview->width() - 10;
  const int panelH = ui->pnlPreview->height() - 10;
  // Paper dots per preview pixel, taking the larger ratio so the paper fits both ways. Paper of
  // 10000 x 6600 on a panel of 400 x 330 gives 25 and 20, so f is 25 and the image 400 x 264.
  const double f = std::max(paperW / std::max(1, panelW), paperH / std::max(1, panelH));
  const int pw = std::max(1, int(paperW / f));
  const int ph = std::max(1, int(paperH / f));
  previewImage_ = QImage(pw, ph, QImage::Format_RGB32);
  previewImage_.fill(Qt::white);
  // The division drops a remainder, so one pixel is added to let the cells reach the edge: 400
  // pixels for three sheets give 134 each, not 133.
  const int cw = a > 1 ? pw / a + 1 : pw;
  const int ch = b > 1 ? ph / b + 1 : ph;

  ui->lblScaled->setText(QStringLiteral("Scaled Size: Width: %1 Height: %2")
                             .arg(scaled.width())
                             .arg(scaled.height()));
  const int pages = layout.pageCount();
  QString pagesText = QStringLiteral("Print Pages: 1");
  if (!ui->CBScaleToSheet->isChecked()) {
    pagesText = QStringLiteral("Print Pages: %1").arg(pages);
    if (pages > 1 && a > 1 && b > 1) pagesText += QStringLiteral(" Rows: %1 X Cols: %2").arg(b).arg(a);
  }
  ui->lblPages->setText(pagesText);

  QPainter painter(&previewImage_);
  if (!previewCopy_.isNull()) {
    // The scaled map's share of the paper in preview pixels, rounded up so that a thin map does
    // not vanish: 5000 of 10000 dots on a 400 pixel image take 200.
    const QSize box(int(std::ceil(scaled.width() * pw / paperW)),
                    int(std::ceil(scaled.height() * ph / paperH)));
    const QSize fit = FitKeepingProportions(previewCopy_.size(), box);
    if (!fit.isEmpty())
      painter.drawImage(QPoint(0, 0), previewCopy_.scaled(fit, Qt::IgnoreAspectRatio,
                                                          Qt::FastTransformation));
  }
  const QSize picture = WholeMapPixelSize();
  ui->lblMapSze->setText(QStringLiteral("Map Size:  %1 x %2").arg(picture.width()).arg(picture.height()));
  ui->Label4->setText(QStringLiteral("Page Size: %1 x %2").arg(PrintSheetWidth).arg(PrintSheetHeight));

  if (pages > 1) {
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::NoBrush);
    auto outline = [&painter](int l, int t, int r, int btm) {
      painter.drawRect(QRect(QPoint(l, t), QPoint(r, btm)));
    };
    if (a >= 2 && b >= 2) {
      for (int i = 0; i < b; ++i)
        for (int j = 0; j < a; ++j) outline(j * cw, i * ch, (j + 1) * cw, (i + 1) * ch);
    } else if (a >= 2) {
      // The far edge is held inside the image so the last line shows: with three cells of 134 on
      // 400 pixels it would fall at 402 and is drawn at 399.
      for (int j = 0; j < a; ++j) outline(j * cw, 0, std::min((j + 1) * cw, pw - 1), ch);
    } else {
      for (int i = 0; i < b; ++i) outline(0, i * ch, cw, std::min((i + 1) * ch, ph - 1));
    }
  }
  painter.end();
  ui->mapImage->setPixmap(QPixmap::fromImage(previewImage_));
}

// Prints one page per sheet and stops at the first page that cannot be started. Returns false when
// there are no sheets, or when the device cannot be opened, advanced or finished.
bool PrintMapSheets(QPagedPaintDevice& target, const PrintLayout& layout) {
  const std::vector<PrintSheet> sheets = layout.sheets();
  if (sheets.empty()) return false;
  QPainter painter;
  if (!painter.begin(&target)) return false;
  // Map pixels are stretched without blending and stored without loss, so pure colours stay
  // exact on paper.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setRenderHint(QPainter::LosslessImageRendering, true);
  bool ok = true;
  for (size_t i = 0; i < sheets.size() && ok; ++i) {
    // Beginning to paint already opens the first page, so a new one is asked for only from the
    // second sheet on.
    if (i > 0) ok = target.newPage();
    if (ok) DrawMapPictureInStrips(painter, sheets[i].source, QRectF(sheets[i].target));
  }
  // end() stands first so that it runs even after a failed page; the other way round, the short
  // circuit would skip it.
  return painter.end() && ok;
}

bool TPrintMap::PrintMapPages(QPagedPaintDevice& target) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = PrintMapSheets(target, Layout());
  // The wait cursor goes before the error box appears, so the box is not shown under it.
  QApplication::restoreOverrideCursor();
  if (!ok) Dialogs().systemBox(QStringLiteral("Error"), QStringLiteral("The map could not be printed."));
  return ok;
}

void TPrintMap::PreviewClick() {
  // The preview draws its pages by calling back into this dialog. It lives only within this call,
  // so the captured `this` outlasts it.
  const std::unique_ptr<QDialog> preview =
      printer_ ? LoadedPrinterSupport()->makePreview(*printer_, this,
                                                     [this](QPagedPaintDevice& shown) { PrintMapPages(shown); })
               : nullptr;
  if (preview) RunModal(*preview);
  else Dialogs().systemBox(QStringLiteral("Error"), QStringLiteral("The map could not be printed."));
}
