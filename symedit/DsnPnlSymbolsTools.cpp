// The symbol editor's drawing tools: modes, colours, the mouse in the drawing grid and the
// single-click tools. Every tool draws into the working image of the current level only.
#include "DsnPnlSymbols.h"

#include "Bitmaps.h"
#include "DialogSeam.h"
#include "FileDialogs.h"
#include "MainState.h"
#include "PictureBox.h"
#include "SheetPixels.h"
#include "SymbolEditorSettings.h"
#include "SymbolEditorState.h"
#include "SymbolEdits.h"
#include "SymbolSetModel.h"
#include "ZoomGeometry.h"
#include "ui_TDsnPnl_Symbols.h"

#include <QApplication>
#include <QClipboard>
#include <QImageReader>
#include <QMimeData>
#include <QMouseEvent>

namespace {
constexpr TColor White = 0xFFFFFF;

// Turns pure black (0) into NearBlack and passes any other value through. The grid picker, the
// palette and the colour dialogs send their colours through it; ScaleDnClick, by contrast, uses 0
// on purpose, to fill the unused part of a cell.
TColor NotBlack(TColor colour) { return colour == 0 ? NearBlack : colour; }

struct ModeLook {
  int mode;
  const char* label;
  Qt::CursorShape cursor;
};
// The mode numbers must agree with the codes in SetDrawMode. A mode without a row here leaves the
// label and cursor as they are; 25, the text mode, is handled in ShowModeLabel before the search.
constexpr ModeLook kModes[] = {
    {1, "Draw", Qt::ArrowCursor},          {2, "Grab Color", Qt::ArrowCursor},
    {3, "Rectangle", Qt::CrossCursor},     {4, "Ellipse", Qt::CrossCursor},
    {5, "Line", Qt::ArrowCursor},          {6, "Region Fill", Qt::ArrowCursor},
    {7, "Switch Color", Qt::ArrowCursor},  {8, "AirBrush", Qt::ArrowCursor},
    {21, "Select Region", Qt::CrossCursor}, {22, "Paste Region", Qt::SizeAllCursor},
};
}  // namespace

// Mode 22 without a clip image is refused before anything changes, so the current mode, its button
// and its pen stay in force.
void TDsnPnl_Symbols::SetDrawMode(int mode) {
  if (mode == 22 && SymEdClipImage.isNull()) return;
  ui->SetPasteMde->setEnabled(!SymEdClipImage.isNull());
  for (QWidget* w : {static_cast<QWidget*>(ui->TxtX_Left), static_cast<QWidget*>(ui->TxtX_Right),
                     static_cast<QWidget*>(ui->TxtY_Up), static_cast<QWidget*>(ui->TxtY_Down),
                     static_cast<QWidget*>(ui->TxtFnt), static_cast<QWidget*>(ui->SymTxt)})
    w->setEnabled(false);
  // Kept for the colour grab, which goes back to the tool used before it: from 5 to 2 this holds
  // 5, and after the pick SetDrawMode(5) leaves 2 here.
  SymEdPrevDrawMode = SymEdDrawMode;
  SymEdDrawMode = mode;
  // Modes below 20 start with the left-button colours; 21, 22 and 25 get the white band pen.
  SetPenColors(mode < 20 ? 1 : 3);
  ui->DrwGrd->setCursor(Qt::ArrowCursor);
  ShowModeLabel(mode);
  QAbstractButton* buttons[] = {ui->SetDrwMde, ui->SetGrbClr, ui->SldRct, ui->Ellipse, ui->SetLine,
                                ui->FillReg, ui->SwitchClr, ui->AirBrush, ui->SetGrbMde,
                                ui->SetPasteMde, ui->SetTxtMde};
  const int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 21, 22, 25};
  // Buttons and codes are paired by position, so both arrays must keep the same order and the
  // count of 11: index 8 pairs SetGrbMde with code 21.
  for (int i = 0; i < 11; ++i)
    if (codes[i] == mode) buttons[i]->setChecked(true);
  if (mode == 22) ui->SE_ExportImage->setEnabled(true);
  if (mode == 25) {
    for (QWidget* w : {static_cast<QWidget*>(ui->TxtX_Left), static_cast<QWidget*>(ui->TxtX_Right),
                       static_cast<QWidget*>(ui->TxtY_Up), static_cast<QWidget*>(ui->TxtY_Down),
                       static_cast<QWidget*>(ui->TxtFnt), static_cast<QWidget*>(ui->SymTxt)})
      w->setEnabled(true);
  }
}

void TDsnPnl_Symbols::ShowModeLabel(int mode) {
  if (mode == 25) {
    ui->DrwLbl->setText(QStringLiteral("Symbol Text"));
    return;
  }
  for (const ModeLook& look : kModes)
    if (look.mode == mode) {
      ui->DMdLbl->setText(QString::fromLatin1(look.label));
      ui->DrwGrd->setCursor(look.cursor);
    }
}

// With 1 the primary colour draws and the secondary fills, with 2 they change places, and any
// other value gives the white band. DrwGrdMouseDown passes 2 for the right button.
void TDsnPnl_Symbols::SetPenColors(int which) {
  pen_.width = std::max(1, SymEdPenWidth);
  pen_.style = SymEdPenStyle;
  if (which == 1 || which == 2) {
    const TColor primary = which == 1 ? SymEdPrimaryColor : SymEdSecondaryColor;
    const TColor secondary = which == 1 ? SymEdSecondaryColor : SymEdPrimaryColor;
    pen_.colour = primary;
    brush_ = {secondary, SymEdBrushStyle};
    SymEdPenColor = primary;
  } else {
    // The selection band: a white outline, nothing filled.
    pen_ = {White, 1, 0};
    brush_ = {White, 1};
    SymEdPenColor = White;
  }
}

void TDsnPnl_Symbols::ShowColors() {
  FillSwatch(ui->imgPClr, SymEdPrimaryColor);
  FillSwatch(ui->imgSClr, SymEdSecondaryColor);
  if (SymEdDrawMode != 0) SetPenColors(1);
}

// Dots add to the working image, while rectangle, ellipse, line and selection band first go back
// to the top undo image, so each mouse move replaces the shape drawn by the last one. That relies
// on the PushUndo done at mouse down.
void TDsnPnl_Symbols::DrawShape(int x1, int y1, int x2, int y2) {
  QImage& image = WorkingImage();
  switch (SymEdDrawMode) {
    case 1:
      CanvasDot(image, x2, y2, pen_);
      break;
    case 3:
    case 21:
      RestoreFromUndoTop();
      CanvasRectangle(image, x1, y1, x2, y2, pen_, brush_);
      break;
    case 4:
      RestoreFromUndoTop();
      CanvasEllipse(image, x1, y1, x2, y2, pen_, brush_);
      break;
    case 5:
      RestoreFromUndoTop();
      CanvasLine(image, x1, y1, x2, y2, pen_);
      // The end pixel is set by hand so that the line includes the pixel under the cursor. The
      // bounds test is needed because a drag may end outside the image, where setPixel is not
      // valid.
      if (image.rect().contains(x2, y2)) image.setPixel(x2, y2, TColorToRgb(SymEdPenColor) | 0xFF000000u);
      break;
    default:
      break;
  }
  RedrawEditGrid();
}

// Nothing is restored first, so the spray builds up with every press and move of one stroke.
void TDsnPnl_Symbols::SprayAirbrush(int x, int y) {
  CanvasSpray(WorkingImage(), x, y, SymEdAirbrushSize, SymEdAirbrushFlow, SymEdPenColor, random);
  RedrawEditGrid();
}

void TDsnPnl_Symbols::PasteClipImage(int x, int y) {
  RestoreFromUndoTop();
  CanvasPaste(WorkingImage(), SymEdClipImage, x, y);
  RedrawEditGrid();
}

void TDsnPnl_Symbols::SwitchColor(TColor from, TColor to) {
  RestoreFromUndoTop();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  CanvasSwitchColor(WorkingImage(), from, to);
  QApplication::restoreOverrideCursor();
  RedrawEditGrid();
}

// Whole-number division maps the mouse to an image pixel: at scale 8, position 17 gives 2. The
// result is not checked against the image size, so callers must expect pixels outside it. On
// false, x and y are left untouched.
bool TDsnPnl_Symbols::GridPixel(QMouseEvent* event, int& x, int& y) const {
  if (SymEdPixelScale <= 0) return false;
  const QPoint at = event->position().toPoint();
  x = at.x() / SymEdPixelScale;
  y = at.y() / SymEdPixelScale;
  return true;
}

void TDsnPnl_Symbols::DrwGrdMouseDown(int x, int y, bool right) {
  if (SymEdSetKind < 0 || SymEdSymbol < 0 || !Editing()) return;
  // A nonzero tool marks the open symbol as changed: SymGridClick then saves it before opening
  // another, and ApplySort keeps it open.
  SymEdTool = 8;
  // The step is pushed before any tool draws, because the shape, paste and switch tools restore
  // from it.
  PushUndo();
  QImage& image = WorkingImage();
  if (SymEdDrawMode == 22 && right) {
    RestoreFromUndoTop();
    return;
  }
  if (SymEdDrawMode == 2) {
    if (image.rect().contains(x, y)) {
      const TColor picked = NotBlack(RgbToTColor(image.pixel(x, y)));
      (right ? SymEdSecondaryColor : SymEdPrimaryColor) = picked;
    }
    ShowColors();
    const int previous = SymEdPrevDrawMode;
    // Only the drawing tools 1 and 3 to 8 are returned to. After 21, 22 or 25 the grab mode stays
    // on until another mode is chosen.
    if (previous == 1 || (previous >= 3 && previous <= 8)) SetDrawMode(previous);
    return;
  }
  if (SymEdDrawMode == 6) {
    CanvasFloodFill(image, x, y, {right ? SymEdSecondaryColor : SymEdPrimaryColor, brush_.style});
    RedrawEditGrid();
    return;
  }
  if (SymEdDrawMode == 7) {
    if (image.rect().contains(x, y))
      SwitchColor(RgbToTColor(image.pixel(x, y)), right ? SymEdSecondaryColor : SymEdPrimaryColor);
    return;
  }
  // Colours are chosen only when a stroke starts, so pressing the second button during a drag does
  // not swap them. Modes from 20 up keep the white band pen.
  if (!SymEdPenDown && SymEdDrawMode < 20) SetPenColors(right ? 2 : 1);
  SymEdPenDown = 1;
  SymEdAnchorX = x;
  SymEdAnchorY = y;
  // Modes 3, 4, 5 and 21 only set the anchor here; their shape first appears with a mouse move, so
  // a plain click draws nothing.
  switch (SymEdDrawMode) {
    case 1: DrawShape(x, y, x, y); break;
    case 8: SprayAirbrush(x, y); break;
    case 22: PasteClipImage(x, y); break;
    default: break;
  }
}

void TDsnPnl_Symbols::DrwGrdMouseMove(int x, int y) {
  if (SymEdPixelScale == 0) return;
  if (SymEdPenDown && Editing()) {
    switch (SymEdDrawMode) {
      case 1: DrawShape(x, y, x, y); break;
      case 3:
      case 4:
      // The box shapes get a far corner one past the cursor pixel, the line gets the pixel itself:
      // a drag from 2,2 to 5,5 passes 6,6 here and 5,5 for mode 5.
      case 21: DrawShape(SymEdAnchorX, SymEdAnchorY, x + 1, y + 1); break;
      case 5: DrawShape(SymEdAnchorX, SymEdAnchorY, x, y); break;
      case 8: SprayAirbrush(x, y); break;
      default: break;
    }
  }
  ui->DrwLbl->setText(QStringLiteral(" (") + QString::number(x) + QLatin1Char(',') +
                      QString::number(y) + QLatin1Char(')'));
}

void TDsnPnl_Symbols::DrwGrdMouseUp(int x, int y) {
  const bool wasDown = SymEdPenDown != 0;
  SymEdPenDown = 0;
  if (SymEdDrawMode == 21 && wasDown && Editing()) {
    // The selection band was drawn into the working image itself, so it must be taken off before
    // the copy or its white outline would end up in the clip image.
    RestoreFromUndoTop();
    const QRect region = CanvasSelection({SymEdAnchorX, SymEdAnchorY}, {x, y});
    SymEdClipImage = NewSheetImage(region.width(), region.height());
    CopyPixels(WorkingImage(), region, SymEdClipImage, QPoint(0, 0));
    SetDrawMode(22);
  }
  SymEdAnchorX = SymEdAnchorY = 0;
}

void TDsnPnl_Symbols::ClrImgClick() {
  if (!Editing()) return;
  SymEdTool = 2;
  // Each one-click tool is a step of its own: "UnDo" takes back this one, not the stroke before.
  PushUndo();
  WorkingImage().fill(TColorToRgb(SymEdSecondaryColor) | 0xFF000000u);
  RedrawEditGrid();
}

// The grid type comes from the terrain set even while units are edited; without that set, or
// without a positive cell width, no outline is drawn.
void TDsnPnl_Symbols::DrwHexClick() {
  if (!Editing()) return;
  SymEdTool = 3;
  PushUndo();
  const symbol_data* terrain = SymbolSetFor(1, -1);
  int height = -1, width = -1;
  GetTerrainCellSize(SymEdLevel, height, width);
  SetPenColors(1);
  if (terrain && width > 0) CanvasHexOutline(WorkingImage(), width, terrain->GridType, SymEdPrimaryColor);
  RedrawEditGrid();
  // SetPenColors(1) above replaced the band pen, which modes from 21 up need back.
  if (SymEdDrawMode >= 21) SetPenColors(3);
}

void TDsnPnl_Symbols::FlipSymClick() {
  if (!Editing()) return;
  SymEdTool = 5;
  PushUndo();
  // The working image goes into its level first, since the flip acts on the level image and would
  // otherwise miss the latest strokes.
  StoreWorkingImage();
  FlipBitmapVertically(SymEdLevelImages[SymEdLevel]);
  if (SymEdLevel < int(genuine_.size()) && !genuine_[SymEdLevel].isNull())
    genuine_[SymEdLevel] = genuine_[SymEdLevel].mirrored(false, true);
  UpdateMenusAndPreview();
  RedrawEditGrid();
}

void TDsnPnl_Symbols::MirSymClick() {
  if (!Editing()) return;
  SymEdTool = 6;
  PushUndo();
  StoreWorkingImage();
  MirrorBitmapHorizontally(SymEdLevelImages[SymEdLevel]);
  // The genuine pixels are mirrored along with the picture so that the two still match position by
  // position.
  if (SymEdLevel < int(genuine_.size()) && !genuine_[SymEdLevel].isNull())
    genuine_[SymEdLevel] = genuine_[SymEdLevel].mirrored(true, false);
  UpdateMenusAndPreview();
  RedrawEditGrid();
}

void TDsnPnl_Symbols::ScaleDnClick() {
  if (!Editing() || SymEdLevel < 1) return;
  const int lower = SymEdLevel - 1;
  // The editor goes on at the lower level: as with "-", the steps of the level above go, and
  // the first "UnDo" there brings back the lower image as it was.
  ClearUndo();
  // Must come before the lower image is overwritten below.
  PushLevelUndo(lower);
  SymEdTool = 4;
  StoreWorkingImage();
  TransparentToBlack();
  // The lower level keeps its cell size: the scaled picture sits at its top-left and the rest
  // of the cell is transparent, so the saved cell holds nothing of the old picture.
  const QImage& upper = SymEdLevelImages[SymEdLevel];
  QImage& target = SymEdLevelImages[lower];
  // The target's old size is read before the assignment replaces it, which is how the cell keeps
  // its dimensions.
  target = CanvasScaledCopy(upper, target.width(), target.height(), 0);
  // These pixels belonged to the picture just replaced, so they are dropped.
  if (lower < int(genuine_.size())) genuine_[lower] = QImage();
  PrepareEditImages(SymEdSetKind, SymEdSymbol);
  // Changed only now, because storing and scaling above still needed the upper level.
  SymEdLevel = lower;
  UpdateMenusAndPreview();
  LayoutEditGrid();
  RedrawEditGrid();
}

void TDsnPnl_Symbols::SetTxtMdeClick() {
  if (!Editing()) return;
  SetDrawMode(25);
  SymEdTool = 1;
  // One step is pushed on entering the mode, and DrawSymbolText restores from it each time.
  // Changed or moved text therefore replaces the earlier drawing instead of piling up on it.
  PushUndo();
  SymEdTextX = 0;
  // Text starts at the left edge, halfway down: y is 32 in an image 64 high.
  SymEdTextY = WorkingImage().height() / 2;
}

void TDsnPnl_Symbols::DrawSymbolText() {
  if (!Editing()) return;
  RestoreFromUndoTop();
  CanvasText(WorkingImage(), ui->SymTxt->text(), SymEdFont, SymEdFontColor, SymEdTextX, SymEdTextY);
  RedrawEditGrid();
}

void TDsnPnl_Symbols::TxtFntClick() {
  const std::optional<QFont> font = Dialogs().chooseFont(SymEdFont);
  if (!font) return;
  SymEdFont = *font;
  // The desktop's font dialog has no colour of its own: the colour dialog follows it, and
  // cancelling that keeps the colour the text had.
  if (const std::optional<TColor> colour = Dialogs().chooseColor(SymEdFontColor))
    SymEdFontColor = *colour;
  // Applied even when the colour dialog was cancelled, so the kept colour is never pure black
  // either.
  SymEdFontColor = NotBlack(SymEdFontColor);
  DrawSymbolText();
}

// With no text the position stays put, so arrow clicks made before typing do not add up.
void TDsnPnl_Symbols::MoveText(int dx, int dy) {
  if (ui->SymTxt->text().isEmpty()) return;
  SymEdTextX += dx;
  SymEdTextY += dy;
  DrawSymbolText();
}

void TDsnPnl_Symbols::ColorGridMouseDown(int column, int row, bool right) {
  const QImage& palette = EnsurePaletteImage();
  if (palette.isNull() || !palette.rect().contains(column, row)) return;
  const TColor colour = NotBlack(RgbToTColor(palette.pixel(column, row)));
  (right ? SymEdSecondaryColor : SymEdPrimaryColor) = colour;
  if (SymEdDrawMode < 9) SetPenColors(1);
  ShowColors();
}

void TDsnPnl_Symbols::imgPClrClick() {
  if (const auto colour = Dialogs().chooseColor(SymEdPrimaryColor)) {
    SymEdPrimaryColor = NotBlack(*colour);
    ShowColors();
  }
}

void TDsnPnl_Symbols::imgSClrClick() {
  if (const auto colour = Dialogs().chooseColor(SymEdSecondaryColor)) {
    SymEdSecondaryColor = NotBlack(*colour);
    ShowColors();
  }
}

void TDsnPnl_Symbols::imgXClrClick() {
  // Taken as it is, without NotBlack, so that what is painted matches the transparent colour
  // exactly.
  SymEdPrimaryColor = TransparentColor;
  ShowColors();
}

void TDsnPnl_Symbols::SE_ImportCBClick() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (!data || !data->hasImage()) return;
  QImage picture = qvariant_cast<QImage>(data->imageData()).convertToFormat(SheetFormat);
  // Converting a null image gives a null image, so one test after the conversion covers both
  // failures.
  if (picture.isNull()) return;
  ReplaceBlackWithNearBlack(picture);
  SymEdClipImage = picture;
  // Without an open symbol the picture is still kept as the clip image, but the paste mode is not
  // entered.
  if (SymEdSymbol >= 0) {
    ui->SE_ExportImage->setEnabled(true);
    SetDrawMode(22);
  }
}

void TDsnPnl_Symbols::SE_ImportImageClick() {
  const QString path = ShowOpenDialog(4);
  if (path.isEmpty()) return;
  QImageReader reader(path);
  // The reader goes by the file's content, so a PNG named .bmp still opens.
  reader.setDecideFormatFromContent(true);
  QImage picture = reader.read();
  if (picture.isNull()) {
    // The clip image the user had stays as it was.
    Dialogs().systemBox(QStringLiteral("Error"),
                        QStringLiteral("Error: Could not read the picture ") + path);
    return;
  }
  picture = picture.convertToFormat(SheetFormat);
  ReplaceBlackWithNearBlack(picture);
  SymEdClipImage = picture;
  ui->SE_ExportImage->setEnabled(true);
  if (SymEdSymbol >= 0) SetDrawMode(22);
}

void TDsnPnl_Symbols::SE_ExportImageClick() {
  if (SymEdClipImage.isNull()) return;
  const QString path = ShowSaveDialog(4, QString(), QString());
  if (path.isEmpty()) return;
  // The format is fixed: the file holds BMP data whatever extension the user typed.
  if (!SymEdClipImage.save(path, "BMP"))
    Dialogs().systemBox(QStringLiteral("Error"), QStringLiteral("Error: Could not write ") + path);
}
