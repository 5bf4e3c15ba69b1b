/*
 * Loads a picture, lets six spin boxes describe a grid of cells on it, and hands picture and grid
 * to ImportSheetSymbols. Grid is the shared state, in sheet pixels: the boxes write it through
 * EditChange, FitRegionToSheet has it adjusted to the picture's size, and RedrawSheet paints the
 * result. A change of grid, colour or window size ends in RedrawSheet, which does nothing until a
 * sheet is loaded. updating_ marks the times the code itself sets the boxes, so that their signals
 * do not come back as edits.
 */
#include "SymImportSheet.h"

#include "Bitmaps.h"
#include "DialogSeam.h"
#include "FileDialogs.h"
#include "Paths.h"
#include "PictureBox.h"
#include "SheetPixels.h"
#include "SymbolSetModel.h"
#include "ui_TSymImportSheet.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>

TSymImportSheet::TSymImportSheet(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TSymImportSheet>()) {
  ui->setupUi(this);
  ui->imgSheet->setStretch(false);
  ui->symImg->setStretch(false);
  ui->symBoxImg->fill(TColorToRgb(SymbolBoxColor));
  ui->regBoxImg->fill(TColorToRgb(RegionColor));
  for (QSpinBox* box : {ui->udSymWd, ui->udSymHt, ui->udRegionX, ui->udRegionY, ui->udRegionWd, ui->udRegionHt})
    connect(box, qOverload<int>(&QSpinBox::valueChanged), this, [this] {
      if (!updating_) EditChange();
    });
  connect(ui->Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(ui->Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(ui->cbGrid, &QCheckBox::clicked, this, [this] { RedrawSheet(); });
  connect(ui->btnImport, &QPushButton::clicked, this, [this] { btnImportClick(); });
  ui->symBoxImg->onPress = [this](QMouseEvent*) { symBoxImgClick(); };
  ui->regBoxImg->onPress = [this](QMouseEvent*) { regBoxImgClick(); };
}

TSymImportSheet::~TSymImportSheet() = default;

void TSymImportSheet::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window can get several show events. The start state is set on the first only, so showing the
  // dialog again does not lock the controls of a sheet already loaded.
  if (!shown_) FormShow();
}

void TSymImportSheet::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  RedrawSheet();
}

void TSymImportSheet::FormShow() {
  shown_ = true;
  ui->imgSheet->fill(qRgb(128, 128, 128));
  ui->symImg->fill(qRgb(128, 128, 128));
  ui->cntrlPnl->setEnabled(false);
  ui->btnImport->setEnabled(false);
}

void TSymImportSheet::Button1Click() {
  const QString path = ShowOpenDialog(4);
  if (path.isEmpty() || FindPathNoCase(path).isEmpty()) return;
  QString error;
  QImage sheet = ReadPictureFile(FindPathNoCase(path), error);
  if (sheet.isNull()) {
    // The sheet loaded before, if any, stays.
    Dialogs().systemBox(QStringLiteral("Error"), QStringLiteral("Error: Could not read the picture ") + path);
    return;
  }
  SheetImage = sheet;
  Grid = symbol_sheet_grid{};
  // setValue emits valueChanged at once, and EditChange reads all six boxes. Without the flag the
  // first setValue would copy the boxes still holding the old sheet's values over the fresh Grid.
  updating_ = true;
  ui->udSymWd->setValue(Grid.SymbolWidth);
  ui->udSymHt->setValue(Grid.SymbolHeight);
  ui->udRegionX->setValue(Grid.Left);
  ui->udRegionY->setValue(Grid.Top);
  ui->udRegionWd->setValue(Grid.Columns);
  ui->udRegionHt->setValue(Grid.Rows);
  updating_ = false;
  RedrawSheet();
  ui->cntrlPnl->setEnabled(true);
  ui->btnImport->setEnabled(true);
}

void TSymImportSheet::Button2Click() { done(1); }

void TSymImportSheet::EditChange() {
  Grid.SymbolWidth = ui->udSymWd->value();
  Grid.SymbolHeight = ui->udSymHt->value();
  Grid.Left = ui->udRegionX->value();
  Grid.Top = ui->udRegionY->value();
  Grid.Columns = ui->udRegionWd->value();
  Grid.Rows = ui->udRegionHt->value();
  RedrawSheet();
}

// Sheet pixels per shown pixel, the larger of the two ratios so that both sides fit. A 2000 by
// 1000 sheet in a 500 by 500 box gives max(4, 2) = 4, and a cell starting at sheet x 300 is
// outlined at 75. The box size must be worked out as in RedrawSheet, or the outlines no longer lie
// over the picture.
float TSymImportSheet::SheetScale() const {
  const QSize view = ui->imgSheet->size().expandedTo(ui->imgSheet->minimumSize());
  if (SheetImage.isNull() || view.isEmpty()) return 1.0f;
  return std::max(float(SheetImage.width()) / float(view.width()),
                  float(SheetImage.height()) / float(view.height()));
}

// The adjusted counts go back into the boxes, so the user sees the grid that will be imported.
// updating_ keeps that from calling EditChange, which would run RedrawSheet inside RedrawSheet.
void TSymImportSheet::FitRegionToSheet() {
  if (SheetImage.isNull()) return;
  FitGridToSheet(Grid, SheetImage.size());
  updating_ = true;
  ui->udRegionWd->setValue(Grid.Columns);
  ui->udRegionHt->setValue(Grid.Rows);
  updating_ = false;
}

void TSymImportSheet::RedrawSheet() {
  if (SheetImage.isNull()) return;
  const QSize view = ui->imgSheet->size().expandedTo(ui->imgSheet->minimumSize());
  SheetView = CreateFittedBitmap(SheetImage, view.width(), view.height()).convertToFormat(SheetFormat);
  // Comes before the outlines, because the region's right and bottom below depend on the adjusted
  // columns and rows.
  FitRegionToSheet();
  SheetScaleValue = SheetScale();
  const float scale = SheetScaleValue;
  const auto v = [scale](int sheetValue) { return int(std::trunc(float(sheetValue) / scale)); };
  QPainter painter(&SheetView);
  // The first symbol's cell, hatched.
  painter.setPen(QPen(QColor::fromRgb(TColorToRgb(SymbolBoxColor)), 1));
  painter.setBrush(QBrush(QColor::fromRgb(TColorToRgb(SymbolBoxColor)), Qt::BDiagPattern));
  const int a = v(Grid.Left), b = v(Grid.Top);
  painter.drawRect(QRect(QPoint(a, b), QPoint(a + v(Grid.SymbolWidth), b + v(Grid.SymbolHeight))));
  // The whole region, and with "Show Grid" its column boundaries.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor::fromRgb(TColorToRgb(RegionColor)), 2));
  painter.drawRect(QRect(QPoint(v(Grid.Left), v(Grid.Top)), QPoint(v(Grid.Right()), v(Grid.Bottom()))));
  if (ui->cbGrid->isChecked()) {
    painter.setPen(QPen(QColor::fromRgb(TColorToRgb(RegionColor)), 1));
    const int step = v(Grid.SymbolWidth);
    int x = v(Grid.Left);
    for (int c = 0; c < Grid.Columns; ++c, x += step)
      painter.drawRect(QRect(QPoint(x, v(Grid.Top)), QPoint(x + step, v(Grid.Bottom()))));
  }
  painter.end();
  ui->imgSheet->setPicture(SheetView);
  // Cut from SheetImage, not SheetView, so that it shows the cell at the sheet's own resolution
  // and without the outlines.
  QImage first = NewSheetImage(Grid.SymbolWidth, Grid.SymbolHeight);
  CopyPixels(SheetImage, QRect(Grid.Left, Grid.Top, Grid.SymbolWidth, Grid.SymbolHeight), first, QPoint(0, 0));
  ui->symImg->setPicture(StretchNearest(first, 200, 200));
}

void TSymImportSheet::regBoxImgClick() {
  if (const std::optional<TColor> colour = Dialogs().chooseColor(RegionColor)) {
    RegionColor = *colour;
    ui->regBoxImg->fill(TColorToRgb(RegionColor));
    RedrawSheet();
  }
}

void TSymImportSheet::symBoxImgClick() {
  if (const std::optional<TColor> colour = Dialogs().chooseColor(SymbolBoxColor)) {
    SymbolBoxColor = *colour;
    ui->symBoxImg->fill(TColorToRgb(SymbolBoxColor));
    RedrawSheet();
  }
}

void TSymImportSheet::btnImportClick() {
  if (SheetImage.isNull()) return;
  DynamicArray<int> widths, heights;
  GetUnitCellSizes(CurrentUnitSet, widths, heights);
  // New cells take their size from the set, so a missing set, no level at all or a width of 0 or
  // less stops the import before anything is added.
  if (!SymbolSetFor(2, -1) || widths.empty() ||
      std::any_of(widths.begin(), widths.end(), [](int w) { return w <= 0; })) {
    Dialogs().systemBox(QStringLiteral("Error"),
                        QStringLiteral("Error: The unit set has no symbol to take the cell size from."));
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The dialog stays open, so another region or sheet can be imported next. Override cursors
  // stack, so the one set above needs exactly one restore.
  ImportSheetSymbols(SheetImage, Grid, ui->Edit1->text());
  QApplication::restoreOverrideCursor();
}
