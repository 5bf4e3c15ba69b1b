/*
 * Fills a grid with the game's unit templates each time the window is shown, and ends the dialog
 * with a result worked out from the row last clicked. FormActivate fills TemplateRows and the grid
 * in the same order, so a grid row number is also a position in TemplateRows. A click stores that
 * number, and the button handler later turns it into a unit index.
 */
#include "TGMEGetUnitFromTemplate.h"

#include "Bitmaps.h"
#include "GameRecords.h"
#include "PiecePictures.h"
#include "UnitRecords.h"
#include "ui_TGMEGetUnitFromTemplate.h"

namespace {
constexpr int RowHeight = 60;

// Gives a null image when there is no symbol to scale; the grid cell then stays without an icon.
QImage TemplatePicture(const units_struct& unit) {
  QImage symbol;
  CopySymbolBitmap(2, unit.symbolSet, unit.symbol, 2, symbol);
  QImage fitted;
  if (!symbol.isNull()) StretchBitmap(symbol, fitted, RowHeight, RowHeight, true);
  return fitted;
}
}  // namespace

TGMEGetUnitFromTemplate::TGMEGetUnitFromTemplate(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TGMEGetUnitFromTemplate>()) {
  ui->setupUi(this);
  ui->DrawGrid->setColumnWidth(0, 55);
  ui->DrawGrid->setColumnWidth(1, 120);
  ui->DrawGrid->verticalHeader()->setDefaultSectionSize(RowHeight);
  ui->DrawGrid->setIconSize(QSize(RowHeight - 6, RowHeight - 6));
  connect(ui->DrawGrid, &QTableWidget::cellClicked, this, [this](int row, int) { DrawGridClick(row); });
  connect(ui->mdeBtn, &QPushButton::clicked, this, [this] { mdeBtnClick(); });
  connect(ui->btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
}

TGMEGetUnitFromTemplate::~TGMEGetUnitFromTemplate() = default;

void TGMEGetUnitFromTemplate::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TGMEGetUnitFromTemplate::FormActivate() {
  ListTemplates(TemplateRows, FlipTargets);
  QTableWidget* grid = ui->DrawGrid;
  grid->setRowCount(int(TemplateRows.size()));
  for (int row = 0; row < int(TemplateRows.size()); ++row) {
    const int unit = TemplateRows[size_t(row)];
    const units_struct& shown = Units[size_t(unit)];
    auto* picture = new QTableWidgetItem;
    const QImage image = TemplatePicture(shown);
    if (!image.isNull()) picture->setIcon(QIcon(QPixmap::fromImage(image)));
    grid->setItem(row, 0, picture);
    grid->setItem(row, 1,
                  new QTableWidgetItem(DescribeUnit(unit, false, false) + QStringLiteral(" (") +
                                       QString::number(unit) + QStringLiteral(")  > ") +
                                       QString::number(shown.symbol)));
  }
  if (!TemplateRows.empty()) grid->selectRow(0);
  // Row numbers hold only for the list just filled, so a click from an earlier showing must not
  // count.
  PickedRow = -1;
}

void TGMEGetUnitFromTemplate::DrawGridClick(int row) { PickedRow = row; }

void TGMEGetUnitFromTemplate::mdeBtnClick() {
  // The first row is shown selected, but only a clicked row counts.
  const bool picked = PickedRow >= 0 && PickedRow < int(TemplateRows.size());
  // The + 1 keeps unit index 0 apart from QDialog::Rejected, which is 0: template 0 ends the
  // dialog with 1, template 7 with 8.
  done(picked ? TemplateRows[size_t(PickedRow)] + 1 : -1);
}

void TGMEGetUnitFromTemplate::btnCloseClick() { done(-1); }
