// Printing the sample map: the whole map drawn piece by piece matches one whole picture, the
// sheet layout and its labels, and real PDF output checked page by page.
#include "ColorHelpers.h"
#include "MainState.h"
#include "MapEditFixture.h"
#include "MapRegionRender.h"
#include "MapRenderer.h"
#include "ModalDialogs.h"
#include "Preferences.h"
#include "PrintLayout.h"
#include "TPrintMap.h"
#include "ui_TMainForm.h"
#include "ui_TPrintMap.h"
#include "ViewGeometry.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>
#include <map>

namespace {

// The whole map's picture in one buffer, as the view's renderer draws it.
QImage WholePicture() {
  const QSize size = WholeMapPixelSize();
  QImage picture(size, QImage::Format_RGB32);
  std::swap(MapBuffer, picture);
  const auto saved = std::make_tuple(MapBufferWidth, MapBufferHeight, ViewTopLeftHex);
  MapBufferWidth = size.width();
  MapBufferHeight = size.height();
  ViewTopLeftHex = 0;
  DrawMapView();
  std::tie(MapBufferWidth, MapBufferHeight, ViewTopLeftHex) = saved;
  std::swap(MapBuffer, picture);
  return picture;
}

// The whole map's picture as it goes on paper.
QImage PaperPicture() {
  QImage picture;
  EXPECT_TRUE(RenderMapRegion(QRect(QPoint(0, 0), WholeMapPixelSize()), picture));
  return picture;
}

// The image streams of a PDF written with lossless images: raw RGB, deflated.
struct PdfImage {
  int width = 0, height = 0;
  QImage image;
};

struct PdfFile {
  int pages = 0;
  std::vector<QSizeF> mediaBoxes;
  std::vector<PdfImage> images;
};

PdfFile ReadPdf(const QString& path) {
  PdfFile pdf;
  const QByteArray bytes = ReadAllBytes(path);
  pdf.pages = int(bytes.count("/Type /Page\n")) + int(bytes.count("/Type /Page\r")) +
              int(bytes.count("/Type /Page ")) + int(bytes.count("/Type /Page/"));
  static const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
  for (auto m = box.globalMatch(QString::fromLatin1(bytes)); m.hasNext();) {
    const auto match = m.next();
    pdf.mediaBoxes.push_back(QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()));
  }
  static const QRegularExpression image(
      QStringLiteral("/Subtype /Image\\s*/Width (\\d+)\\s*/Height (\\d+)"));
  const QString text = QString::fromLatin1(bytes);
  for (auto m = image.globalMatch(text); m.hasNext();) {
    const auto match = m.next();
    PdfImage found;
    found.width = match.captured(1).toInt();
    found.height = match.captured(2).toInt();
    const qsizetype start = bytes.indexOf("stream\n", match.capturedEnd()) + 7;
    const qsizetype end = bytes.indexOf("endstream", start);
    if (start < 7 || end < 0) continue;
    const qsizetype expected = qsizetype(found.width) * found.height * 3;
    QByteArray packed(4, '\0');
    packed[0] = char((expected >> 24) & 0xFF);
    packed[1] = char((expected >> 16) & 0xFF);
    packed[2] = char((expected >> 8) & 0xFF);
    packed[3] = char(expected & 0xFF);
    packed += bytes.mid(start, end - start);
    const QByteArray raw = qUncompress(packed);
    if (raw.size() < expected) continue;
    found.image = QImage(reinterpret_cast<const uchar*>(raw.constData()), found.width,
                         found.height, found.width * 3, QImage::Format_RGB888)
                      .convertToFormat(QImage::Format_RGB32);
    pdf.images.push_back(found);
  }
  return pdf;
}

std::map<QRgb, int> Colours(const QImage& image) {
  std::map<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y) | 0xFF000000u];
  return counts;
}

class PrintMapTest : public MapEditFixture {
 protected:
  void SetUp() override {
    MapEditFixture::SetUp();
    if (IsSkipped()) return;
    form = make();
    ASSERT_EQ(form->OpenMap(sample, false), 1);
  }
  void TearDown() override {
    form.reset();
    MapEditFixture::TearDown();
  }
  // A dialog shown and activated as the user sees it, the print dialog cancelled.
  std::unique_ptr<TPrintMap> open() {
    auto dialog = std::make_unique<TPrintMap>(form.get());
    dialogs.answerPrint(false);
    dialog->resize(1100, 700);
    dialog->show();
    QCoreApplication::processEvents();
    return dialog;
  }
  void printToPdf(TPrintMap& dialog, const QString& file, QSizeF sheetInches) {
    ASSERT_NE(dialog.printer(), nullptr) << "the print module was not loaded";
    QPrinter& printer = static_cast<QPrinter&>(*dialog.printer());
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setResolution(100);
    printer.setPageSize(QPageSize(sheetInches, QPageSize::Inch));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));  // the whole page is the sheet
    dialogs.answerPrint(true);
    dialog.form()->Button1->click();  // "Change Printer"
  }
  std::unique_ptr<TMainForm> form;
};

}  // namespace

TEST_F(PrintMapTest, PiecesOfTheMapMatchTheWholePicture) {
  const QImage view = WholePicture();
  ASSERT_FALSE(view.isNull());
  const QSize size = view.size();
  const QImage viewBefore = MapBuffer;
  const int topLeft = ViewTopLeftHex;
  // The picture for paper is the view's, but for white paper where the view shows the table
  // around the edge hexes.
  const QImage whole = PaperPicture();
  ASSERT_EQ(whole.size(), size);
  const QRgb table = TColorToRgb(Prefs.tableColor) | 0xFF000000u;
  int papered = 0;
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) {
      if (whole.pixel(x, y) == view.pixel(x, y)) continue;
      ++papered;
      ASSERT_EQ(whole.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
      ASSERT_EQ(view.pixel(x, y), table) << x << "," << y;
    }
  EXPECT_GT(papered, 0);
  const QRect regions[] = {
      QRect(QPoint(0, 0), size),
      QRect(0, 0, 37, 23),
      QRect(size.width() / 3, size.height() / 2, size.width() / 3, 41),
      QRect(size.width() - 50, size.height() - 30, 50, 30),
      QRect(7, size.height() / 4, size.width() - 7, 1),
  };
  for (const QRect& region : regions) {
    QImage piece;
    ASSERT_TRUE(RenderMapRegion(region, piece));
    EXPECT_EQ(piece, whole.copy(region)) << region.x() << "," << region.y() << " "
                                         << region.width() << "x" << region.height();
  }
  // The view keeps its own picture and place.
  EXPECT_EQ(MapBuffer, viewBefore);
  EXPECT_EQ(ViewTopLeftHex, topLeft);
}

TEST_F(PrintMapTest, SheetLayoutAndFittingScale) {
  PrintLayout layout;
  layout.picture = QSize(3000, 2000);
  EXPECT_EQ(layout.scaleToOneSheet(), 170);
  layout.picture = QSize(12000, 7000);
  EXPECT_EQ(layout.across(), 3);
  EXPECT_EQ(layout.down(), 2);
  EXPECT_EQ(layout.pageCount(), 6);
  const std::vector<PrintSheet> sheets = layout.sheets();
  ASSERT_EQ(sheets.size(), 6u);
  EXPECT_EQ(sheets[1].row, 0);
  EXPECT_EQ(sheets[1].column, 1);
  EXPECT_EQ(sheets[1].source, QRect(5100, 0, 5100, 6600));
  EXPECT_EQ(sheets[5].source, QRect(10200, 6600, 1800, 400));
  EXPECT_EQ(sheets[5].target, QRect(0, 0, 1800, 400));
  layout.scale = 50;  // 6000 x 3500: one row of two sheets
  EXPECT_EQ(layout.pageCount(), 2);
  EXPECT_EQ(layout.sheets()[1].source, QRect(10200, 0, 1800, 7000));
  EXPECT_EQ(layout.sheets()[1].target, QRect(0, 0, 900, 3500));
  layout.picture = QSize(100, 40000);  // one column
  layout.scale = 100;
  EXPECT_EQ(layout.across(), 1);
  EXPECT_EQ(layout.pageCount(), 7);
  layout.picture = QSize(60000, 60000);  // too big for one sheet even at the smallest scale
  EXPECT_EQ(layout.scaleToOneSheet(), 10);
}

TEST_F(PrintMapTest, LabelsFollowTheScaleAndTheSheets) {
  auto dialog = open();
  Ui::TPrintMap* ui = dialog->form();
  const QSize whole = WholeMapPixelSize();
  PrintLayout layout;
  layout.picture = whole;
  layout.sheet = QSize(dialog->PrintSheetWidth, dialog->PrintSheetHeight);
  EXPECT_EQ(dialog->PrintScale, layout.scaleToOneSheet());
  EXPECT_EQ(ui->EBScale->value(), dialog->PrintScale);
  EXPECT_FALSE(ui->EBScale->isEnabled());
  EXPECT_EQ(ui->lblPages->text(), QStringLiteral("Print Pages: 1"));
  EXPECT_EQ(ui->lblMapSze->text(),
            QStringLiteral("Map Size:  %1 x %2").arg(whole.width()).arg(whole.height()));
  // The sheet is the printer's printable area: a letter page at 600 dots per inch, less margins.
  ASSERT_NE(dialog->printer(), nullptr) << "the print module was not loaded";
  EXPECT_EQ(ui->Label4->text(), QStringLiteral("Page Size: %1 x %2")
                                    .arg(dialog->printer()->width())
                                    .arg(dialog->printer()->height()));
  EXPECT_LE(dialog->PrintSheetWidth, 5100);
  EXPECT_LE(dialog->PrintSheetHeight, 6600);
  ui->CBScaleToSheet->click();
  EXPECT_TRUE(ui->EBScale->isEnabled());
  // Large enough for a grid of sheets.
  layout.scale = 1000;
  ui->EBScale->setValue(1000);
  EXPECT_EQ(dialog->PrintScale, 1000);
  const QString expected =
      layout.across() > 1 && layout.down() > 1
          ? QStringLiteral("Print Pages: %1 Rows: %2 X Cols: %3")
                .arg(layout.pageCount()).arg(layout.down()).arg(layout.across())
          : QStringLiteral("Print Pages: %1").arg(layout.pageCount());
  EXPECT_EQ(ui->lblPages->text(), expected);
  EXPECT_EQ(ui->lblScaled->text(), QStringLiteral("Scaled Size: Width: %1 Height: %2")
                                       .arg(layout.scaled().width())
                                       .arg(layout.scaled().height()));
  // The preview shows the map's picture in its top-left corner.
  EXPECT_FALSE(dialog->previewCopy().isNull());
  EXPECT_LE(dialog->previewCopy().width(), 800);
  EXPECT_LE(dialog->previewCopy().height(), 600);
  // The map is drawn from the preview's top-left corner (around hex 0's corner lies paper).
  int drawn = 0;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x)
      if (dialog->previewImage().pixel(x, y) != qRgb(255, 255, 255)) ++drawn;
  EXPECT_GT(drawn, 0);
}

// Enter in "Print Scale" takes the typed scale and stays in the box: it presses no button, so
// neither the printer box opens nor the dialog closes.
TEST_F(PrintMapTest, EnterInThePrintScaleTakesTheValueAndPressesNoButton) {
  auto dialog = open();
  Ui::TPrintMap* ui = dialog->form();
  ui->CBScaleToSheet->click();
  ASSERT_TRUE(ui->EBScale->isEnabled());
  std::vector<QString> unexpected;
  dialogs.onUnexpected = [&unexpected](const QString& box) { unexpected.push_back(box); };
  const size_t asked = dialogs.asked().size();
  const struct {
    Qt::Key key;
    const char* typed;
    int scale;
  } cases[] = {{Qt::Key_Return, "250", 250}, {Qt::Key_Enter, "370", 370}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ui->EBScale->selectAll();
    QTest::keyClicks(ui->EBScale, QString::fromLatin1(c.typed));
    QTest::keyClick(ui->EBScale, c.key);
    EXPECT_EQ(dialog->PrintScale, c.scale);
    EXPECT_EQ(ui->EBScale->value(), c.scale);
    EXPECT_EQ(dialogs.asked().size(), asked) << "a box was opened";
    EXPECT_TRUE(unexpected.empty());
    EXPECT_TRUE(dialog->isVisible());
  }
}

TEST_F(PrintMapTest, OneSheetPrintsThePictureOnOnePage) {
  auto dialog = open();
  const QString pdf = folder.file("one.pdf");
  const QSize whole = WholeMapPixelSize();
  printToPdf(*dialog, pdf, QSizeF(8, 6));
  EXPECT_EQ(dialog->PrintSheetWidth, 800);
  EXPECT_EQ(dialog->PrintSheetHeight, 600);
  dialog->form()->printBtn->click();
  const PdfFile file = ReadPdf(pdf);
  EXPECT_EQ(file.pages, 1);
  ASSERT_FALSE(file.mediaBoxes.empty());
  EXPECT_NEAR(file.mediaBoxes[0].width(), 8 * 72, 1);
  EXPECT_NEAR(file.mediaBoxes[0].height(), 6 * 72, 1);
  // The map's own pixels, unblended: its most common colours are on the page.
  ASSERT_FALSE(file.images.empty());
  std::map<QRgb, int> printed;
  for (const PdfImage& image : file.images)
    for (const auto& [colour, count] : Colours(image.image)) printed[colour] += count;
  const std::map<QRgb, int> map = Colours(PaperPicture());
  std::vector<std::pair<int, QRgb>> common;
  for (const auto& [colour, count] : map) common.push_back({count, colour});
  std::sort(common.rbegin(), common.rend());
  for (size_t i = 0; i < std::min<size_t>(5, common.size()); ++i)
    EXPECT_TRUE(printed.count(common[i].second)) << std::hex << common[i].second;
  EXPECT_GT(whole.width(), 0);
}

TEST_F(PrintMapTest, AChosenScalePrintsAGridOfSheetsRowByRow) {
  auto dialog = open();
  const QString pdf = folder.file("grid.pdf");
  printToPdf(*dialog, pdf, QSizeF(2, 1.5));
  dialog->form()->CBScaleToSheet->click();
  dialog->form()->EBScale->setValue(100);
  PrintLayout layout = dialog->Layout();
  ASSERT_GT(layout.across(), 1);
  ASSERT_GT(layout.down(), 1);
  dialog->form()->printBtn->click();
  const PdfFile file = ReadPdf(pdf);
  EXPECT_EQ(file.pages, layout.pageCount());
  ASSERT_EQ(int(file.mediaBoxes.size()), layout.pageCount());
  for (const QSizeF& box : file.mediaBoxes) {
    EXPECT_NEAR(box.width(), 2 * 72, 1);
    EXPECT_NEAR(box.height(), 1.5 * 72, 1);
  }
  // At scale 100 each sheet holds its part of the map's picture pixel for pixel, sheets in
  // rows from the top, each row from the left.
  const QImage whole = PaperPicture();
  const std::vector<PrintSheet> sheets = layout.sheets();
  ASSERT_EQ(file.images.size(), sheets.size());
  for (size_t i = 0; i < sheets.size(); ++i) {
    EXPECT_EQ(sheets[i].target.size(), sheets[i].source.size());
    EXPECT_EQ(file.images[i].image, whole.copy(sheets[i].source)) << "sheet " << i;
  }
}

TEST_F(PrintMapTest, APrinterThatCannotStartIsReported) {
  auto dialog = open();
  ASSERT_NE(dialog->printer(), nullptr) << "the print module was not loaded";
  QPrinter& printer = static_cast<QPrinter&>(*dialog->printer());
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(folder.file("no/such/folder/x.pdf"));
  dialogs.expectSystemBox();
  EXPECT_FALSE(dialog->PrintMapPages(printer));
  EXPECT_EQ(dialogs.asked().back().text, QStringLiteral("The map could not be printed."));
}

TEST_F(PrintMapTest, ThePreviewDrawsThePagesThroughTheSameRoute) {
  auto dialog = open();
  int pagesSeen = -1;
  auto previous = SetModalRunner([&pagesSeen](QDialog& shown) {
    auto* preview = qobject_cast<QPrintPreviewDialog*>(&shown);
    if (!preview) return 0;
    QPrinter target(QPrinter::HighResolution);
    target.setOutputFormat(QPrinter::PdfFormat);
    target.setOutputFileName(QString());
    // The preview asks for the pages through paintRequested.
    QTemporaryDir dir;
    target.setOutputFileName(dir.filePath(QStringLiteral("p.pdf")));
    emit preview->paintRequested(&target);
    pagesSeen = ReadPdf(dir.filePath(QStringLiteral("p.pdf"))).pages;
    return 1;
  });
  dialog->form()->previewBtn->click();
  SetModalRunner(previous);
  EXPECT_EQ(pagesSeen, 1);
}

TEST_F(PrintMapTest, TheCommandOpensTheDialogAndTheViewIsDrawnAgain) {
  EXPECT_TRUE(form->form()->MM_PrintMap->isEnabled());
  bool shown = false;
  auto previous = SetModalRunner([&shown](QDialog& dialog) {
    shown = dialog.windowTitle() == QStringLiteral("PrintMap");
    return 1;
  });
  const int topLeft = ViewTopLeftHex;
  form->form()->MM_PrintMap->trigger();
  SetModalRunner(previous);
  EXPECT_TRUE(shown);
  EXPECT_EQ(ViewTopLeftHex, topLeft);
}

// Every hex of the map is on the paper whole: the picture reaches the end of the last column's
// cells and of the staggered half hexes of the bottom row, and what lies outside the edge hexes
// is paper, not the table's colour. A sheet is the printer's printable area, inside its margins.
TEST_F(PrintMapTest, EveryHexIsOnThePaperWholeAndInsideThePrintersMargins) {
  const QSize whole = WholeMapPixelSize();
  ViewGeometry view = CurrentViewGeometry();
  view.topLeft = 0;
  ASSERT_EQ(view.gridType, 1);
  const QRect paper(QPoint(0, 0), whole);
  for (int hex = 0; hex < MapData.HexCount; ++hex) {
    int x = 0, y = 0;
    HexToBufferPixelIn(view, hex, false, x, y);
    ASSERT_TRUE(paper.contains(QRect(x, y, view.cellSize, view.cellSize))) << "hex " << hex;
  }
  QImage picture;
  ASSERT_TRUE(RenderMapRegion(paper, picture));
  // Outside hex 0's slanted top-left edge, and above the first odd column's top hex.
  EXPECT_EQ(picture.pixel(1, 1), qRgb(255, 255, 255));
  EXPECT_EQ(picture.pixel(view.pitchX + view.cellSize / 2, 1), qRgb(255, 255, 255));
  // Inside hex 0 the map is drawn as the view draws it.
  EXPECT_EQ(picture.pixel(view.cellSize / 2, view.cellSize / 2), WholePicture().pixel(view.cellSize / 2, view.cellSize / 2));

  auto dialog = open();
  ASSERT_NE(dialog->printer(), nullptr) << "the print module was not loaded";
  QPrinter& printer = static_cast<QPrinter&>(*dialog->printer());
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(folder.file("margins.pdf"));
  printer.setResolution(100);
  printer.setPageSize(QPageSize(QSizeF(8, 6), QPageSize::Inch));
  printer.setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Inch);
  dialogs.answerPrint(true);
  dialog->form()->Button1->click();  // "Change Printer"
  EXPECT_EQ(dialog->PrintSheetWidth, 600);
  EXPECT_EQ(dialog->PrintSheetHeight, 400);
  EXPECT_EQ(dialog->form()->Label4->text(), QStringLiteral("Page Size: 600 x 400"));
}
