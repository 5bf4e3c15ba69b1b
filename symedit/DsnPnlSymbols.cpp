// The symbol editor's panel: opening a symbol into one image per level, the enlarged drawing
// grid, the level buttons, saving into the set and the undo stack.
#include "DsnPnlSymbols.h"

#include "DialogSeam.h"
#include "DisplayLevel.h"
#include "Edition.h"
#include "FileTextEntry.h"
#include "MainState.h"
#include "MapViewState.h"
#include "PictureBox.h"
#include "ProgramRandom.h"
#include "SheetPixels.h"
#include "SymbolEditorSettings.h"
#include "SymbolEditorState.h"
#include "SymbolEdits.h"
#include "SymbolSetModel.h"
#include "ZoomGeometry.h"
#include "ui_TDsnPnl_Symbols.h"
#include "WindowPlacement.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

// Holds the open symbol as one image per level and lets the user edit a copy of the level shown,
// the working image. OpenSymbol loads the level images, UpdateMenusAndPreview copies the current
// one into the working image, and RedrawEditGrid enlarges that for the drawing grid. Strokes reach
// the level images only through StoreWorkingImage, so it has to run before the level changes or
// the symbol is written to the sheets. SymEdTool doubles as the unsaved mark: 0 means nothing to
// save, another value makes AskSaveActiveSymbol ask. The undo images and their genuine-pixel masks
// are two stacks kept in step.
TDsnPnl_Symbols* DsnPnl_Symbols = nullptr;

namespace {
// Opaque light grey that ClearPreview paints where a symbol would be.
constexpr QRgb Silver = 0xFFC0C0C0u;
}

TDsnPnl_Symbols::TDsnPnl_Symbols(QWidget* owner)
    : QMainWindow(owner), ui(std::make_unique<Ui::TDsnPnl_Symbols>()) {
  ui->setupUi(this);
  // Texts the files keep: only the characters they can hold are taken.
  KeepFileText(ui->SymNam);
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  resize(1066, 633);
  // Published before the handlers are connected and FormCreate runs, so code reached from there
  // already finds the panel through the global pointer.
  DsnPnl_Symbols = this;
  random = [] { return ProgramRandom(); };
  ui->SymGrid->setColumnCount(1);
  ui->SymGrid->setColumnWidth(0, 152);
  ui->SymGrid->horizontalHeader()->hide();
  ui->SymGrid->verticalHeader()->hide();
  ui->SymGrid->verticalHeader()->setDefaultSectionSize(15);
  ui->SymGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui->SymGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  ui->SymGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui->SymGrid->horizontalHeader()->setStretchLastSection(true);
  ui->DrwGrd->setStretch(false);
  ui->ColorGrid->setStretch(false);
  // The panel around the drawing grid is watched because its size decides the enlargement;
  // eventFilter lays the grid out again on each resize.
  ui->drwGrdPnl->installEventFilter(this);
  // The set commands say why they are off (UpdateSetCommands).
  ui->SE_File->setToolTipsVisible(true);
  ConnectHandlers();
  FormCreate();
}

TDsnPnl_Symbols::~TDsnPnl_Symbols() {
  // Cleared only while it still points here: a panel constructed later would have put itself in
  // the pointer, and that one must stay reachable.
  if (DsnPnl_Symbols == this) DsnPnl_Symbols = nullptr;
}

// The picture inside the preview box is itself the image being edited, returned by reference. It
// is separate from the entry in SymEdLevelImages until StoreWorkingImage copies it there.
QImage& TDsnPnl_Symbols::WorkingImage() { return ui->SymPnlImg->picture(); }

bool TDsnPnl_Symbols::Editing() const {
  return SymEdSetKind > 0 && SymEdSymbol >= 0 && !SymEdLevelImages.empty();
}

// A set kind other than 1 is read as the unit set; without a set the count is 0, which keeps the
// level buttons off.
int TDsnPnl_Symbols::LevelCount() const {
  const symbol_data* set = SymbolSetFor(SymEdSetKind == 1 ? 1 : 2, -1);
  return set ? set->LevelCount : 0;
}

void TDsnPnl_Symbols::FormCreate() {
  // -1 means no symbol chosen yet; FormActivate takes it as the sign to refresh the list and the
  // symbol.
  CurrentMapSymbol = -1;
  MoveFromRow = -1;
  ui->SymGrid->setRowCount(0);
  ui->SE_EditGameViews->setVisible(Edition == 2);
  // Commands whose dialogs are not built here stay disabled.
  ui->SetPasteMde->setEnabled(false);
  ui->ScaleDn->setEnabled(false);
  ui->SE_ScaleSymbolDown->setEnabled(false);
  ui->SE_ExportImage->setEnabled(false);
  EnableEditing(false);
}

void TDsnPnl_Symbols::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The map may have been opened or closed while the editor was hidden.
  UpdateSetCommands();
}

void TDsnPnl_Symbols::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Qt sends ActivationChange on losing activation too, so the second test limits the refresh to
  // the window becoming active.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

bool TDsnPnl_Symbols::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui->drwGrdPnl && event->type() == QEvent::Resize) LayoutEditGrid();
  return QMainWindow::eventFilter(watched, event);
}

void TDsnPnl_Symbols::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

// The question about unsaved work comes first, while the symbol and its images are still open.
// DesignMode is reset before undoStepsChanged is called, so the listener already sees that the
// editor's mode has ended.
void TDsnPnl_Symbols::FormClose() {
  AskSaveActiveSymbol();
  CurrentMapSymbol = -1;
  // The map's clicks and "Undo" go back to the map once the editor is gone.
  if (DesignMode >= 1000) DesignMode = 0;
  if (undoStepsChanged) undoStepsChanged();
}

// Runs each time the window becomes active, not just on opening, so a symbol move begun earlier is
// dropped and the grid lines are switched off again.
void TDsnPnl_Symbols::FormActivate() {
  MoveFromRow = -1;
  ShowPalette();
  if (SymEdSetKind < 0) {
    EnableEditing(false);
  } else {
    FillSetCombo(SymEdSetKind);
    // With a symbol already chosen the refresh is skipped, so merely switching back to the window
    // does not replace the work in progress.
    if (CurrentMapSymbol < 0) RefreshAfterSetChange();
  }
  SymEdGridOverlay = 0;
  ArrangeToolPanels(SymEdToolsLayout);
  UpdateSetCommands();
}

void TDsnPnl_Symbols::ShowTransparentColor() { FillSwatch(ui->imgXClr, TransparentColor); }

void TDsnPnl_Symbols::ShowPalette() {
  // Once the grid has a picture nothing more is done; if the palette image is not available yet,
  // the next activation tries again.
  if (!ui->ColorGrid->picture().isNull() || EnsurePaletteImage().isNull()) return;
  ui->ColorGrid->setPicture(PaletteImage.copy(0, 0, 165, 88));
  ui->ColorGrid->update();
}

void TDsnPnl_Symbols::OpenFromMainWindow(int kind) {
  ShowTransparentColor();
  SymEdSetKind = kind;
  // Kind 1 gives mode 1001 and kind 2 gives 1002; FormClose recognises the editor's modes by the
  // value being 1000 or more.
  DesignMode = 1000 + kind;
  // The first time centred on the main window; later where the user left it.
  if (!property("placed").toBool()) {
    CentreOnParent(this);
    setProperty("placed", true);
  }
  show();
  raise();
  const symbol_data* terrain = SymbolSetFor(1, -1);
  // Starts on the highest level of the terrain set even when a unit set is opened; if that set has
  // fewer levels, UpdateMenusAndPreview falls back to level 0.
  SymEdLevel = terrain ? terrain->LevelCount - 1 : 0;
  OpenSymbol(kind, 0);
  UpdateMenusAndPreview();
  LayoutEditGrid();
  ClearUndo();
  ShowColors();
  FillSymbolList();
  FormActivate();
}

// Returns the index really opened, or -1 when there is nothing to open. An unknown kind takes the
// first set that has symbols, terrain before unit, and an index outside the set becomes 0: asking
// for 12 in a set of 10 opens symbol 0. The preview, the grid and the undo stack are left to the
// caller.
int TDsnPnl_Symbols::OpenSymbol(int kind, int symbol) {
  if (kind != 1 && kind != 2) {
    const symbol_data* terrain = SymbolSetFor(1, -1);
    const symbol_data* unit = SymbolSetFor(2, -1);
    if (terrain && !terrain->Symbols.empty()) kind = 1;
    else if (unit && !unit->Symbols.empty()) kind = 2;
    else {
      EnableEditing(false);
      return -1;
    }
  }
  SymEdSetKind = kind;
  // Reset before the set is checked, so that a missing or empty set leaves no symbol open and
  // Editing returns false.
  SymEdSymbol = -1;
  const symbol_data* set = SymbolSetFor(kind, -1);
  if (!set || set->Symbols.empty()) {
    EnableEditing(false);
    return -1;
  }
  if (symbol < 0 || symbol >= int(set->Symbols.size())) symbol = 0;
  EnableEditing(true);
  SymEdSymbol = symbol;
  int flag = 0;
  LoadSymbolIntoEditImages(kind, symbol, flag, true);
  // The masks must be taken from the images as loaded. After the colour replacement that follows,
  // a pixel recoloured for editing could not be told from one that had the transparent colour on
  // the sheet.
  RecordGenuinePixels();
  ReplaceColorInEditImages(1, 0);
  // While this is set SymNamChange does nothing, so filling in the name does not count as an
  // unsaved change.
  filling_ = true;
  ui->SymNam->setText(set->Symbols[symbol].Name);
  filling_ = false;
  // The label under the grid names the symbol opened, however it came to be opened.
  ShowSymbolLabel(*set, symbol);
  // A freshly opened symbol has nothing to save.
  SymEdTool = 0;
  return symbol;
}

// Name and index, so a symbol "Hill" at index 3 reads "Hill [3]". The index must lie within the
// set; it is not checked here.
void TDsnPnl_Symbols::ShowSymbolLabel(const symbol_data& set, int symbol) {
  ui->SymNamPanCaption->setText(set.Symbols[symbol].Name + QStringLiteral(" [") + QString::number(symbol) +
                                QStringLiteral("]"));
}

// Opens the symbol and starts its undo history. It does not offer to save and clears the unsaved
// mark, so AskSaveActiveSymbol has to run beforehand if changes are to be kept. An index outside
// the set changes nothing.
void TDsnPnl_Symbols::SelectSymbol(int symbol) {
  const symbol_data* set = SymbolSetFor(SymEdSetKind == 1 ? 1 : 2, -1);
  if (!set || symbol < 0 || symbol >= int(set->Symbols.size())) return;
  CurrentMapSymbol = symbol;
  const int L = set->LevelCount;
  if (SymEdLevel < 0 || SymEdLevel > L - 1) SymEdLevel = L - 1;
  SymEdTool = 0;
  OpenSymbol(SymEdSetKind, symbol);
  UpdateMenusAndPreview();
  LayoutEditGrid();
  RedrawEditGrid();
  // The opening state goes on the stack as its first image, and the button is then switched off
  // because no step has been made yet. PushUndo switches it on, so EnableUndo(false) has to come
  // last.
  ClearUndo();
  PushUndo();
  EnableUndo(false);
  // The last terrain symbol cannot be removed; a unit set has no such limit.
  ui->XSym->setEnabled(!(SymEdSetKind == 1 && set->Symbols.size() == 1));
  ui->SymNam->setEnabled(true);
  ApplyPenPreferences();
  // Comes after the general rules because it overrides them: in this edition symbols are not
  // removed here and terrain names stay fixed.
  if (Edition == 2) {
    ui->XSym->setEnabled(false);
    if (SymEdSetKind == 1) ui->SymNam->setEnabled(false);
  }
}

// List rows follow DisplayOrder, not the symbol index: with an order of 2, 0, 1, symbol 0 is at
// row 1. A symbol missing from the order only moves the selection to row 0.
void TDsnPnl_Symbols::GoToSymbol(int symbol) {
  const symbol_data* set = SymbolSetFor(SymEdSetKind == 1 ? 1 : 2, -1);
  if (!set) return;
  int row = -1;
  for (int i = 0; i < int(set->DisplayOrder.size()); ++i)
    if (set->DisplayOrder[i] == symbol) {
      row = i;
      break;
    }
  if (row < 0) {
    SelectRow(0);
    return;
  }
  SelectRow(row);
  SelectSymbol(symbol);
}

// Overwrites the working image with the stored image of the current level, so strokes not yet
// passed to StoreWorkingImage are lost here.
void TDsnPnl_Symbols::UpdateMenusAndPreview() {
  if (SymEdLevelImages.empty()) {
    for (QMenu* menu : {ui->SE_Edit, ui->SE_Utilities}) menu->setEnabled(false);
    ui->SE_EditGameViews->setEnabled(false);
    UpdateLevelButtons();
    return;
  }
  ui->SE_EditUnitSyms->setEnabled(SymbolSetFor(2, -1) != nullptr);
  ui->SE_EditMapSyms->setEnabled(SymbolSetFor(1, -1) != nullptr);
  ui->SE_Edit->setEnabled(true);
  ui->SE_Utilities->setEnabled(true);
  // Game views belong to unit and card sets.
  ui->SE_EditGameViews->setEnabled(SymEdSetKind == 2 && SymbolSetFor(2, -1) != nullptr);
  // The level may come from a set with more levels, so it is brought into range before it is used
  // as an index.
  if (SymEdLevel >= int(SymEdLevelImages.size()) || SymEdLevel < 0) SymEdLevel = 0;
  const QImage& level = SymEdLevelImages[SymEdLevel];
  const int W = level.width(), H = level.height();
  if (displayImage_.size() != QSize(W, H)) {
    displayImage_ = NewSheetImage(W, H);
    ui->SymPnlImg->resize(W, H);
  }
  CopyPixels(level, level.rect(), displayImage_, QPoint(0, 0));
  // A deep copy, so drawing on the picture leaves displayImage_ and the level image untouched.
  ui->SymPnlImg->setPicture(displayImage_.copy());
  ui->SymPnlImg->resize(W, H);
  ui->SymPnlImg->move((ui->SymBox->width() - W) / 2, (ui->SymBox->height() - H) / 2);
  UpdateLevelButtons();
}

void TDsnPnl_Symbols::UpdateLevelButtons() {
  // The smaller of the set's level count and the images loaded, so the buttons cannot lead to a
  // level without an image. With 3 levels and level 2 shown, only the way down is enabled.
  const int levels = std::min(LevelCount(), int(SymEdLevelImages.size()));
  const bool open = editingOn_ && SymEdSymbol >= 0 && levels > 0;
  ui->ZmLvPls->setEnabled(open && SymEdLevel < levels - 1);
  ui->ZmLvMin->setEnabled(open && SymEdLevel > 0);
  ui->ScaleDn->setEnabled(open && SymEdLevel > 0);
  ui->SE_ScaleSymbolDown->setEnabled(open && SymEdLevel > 0);
}

void TDsnPnl_Symbols::LayoutEditGrid() {
  const int PW = ui->drwGrdPnl->width();
  // Keeps a strip free below the grid for the symbol's name.
  const int PH = ui->drwGrdPnl->height() - 20;
  // With no symbol loaded the grid is laid out as for one of 120 by 120 pixels.
  int w = 120, h = 120;
  if (!SymEdLevelImages.empty()) {
    if (SymEdLevel < 0 || SymEdLevel >= int(SymEdLevelImages.size())) return;
    w = std::max(1, SymEdLevelImages[SymEdLevel].width());
    h = std::max(1, SymEdLevelImages[SymEdLevel].height());
  }
  // A symbol larger than the panel still gets one screen pixel per symbol pixel.
  SymEdPixelScale = std::max(1, std::min(PW / w, PH / h));
  // The scale is a whole number, so each symbol pixel becomes an equal square. With PW 500, PH 400
  // and a 48 by 48 symbol it is min(10, 8) = 8: the grid is 384 by 384, placed at 58, 8.
  const int GW = w * SymEdPixelScale, GH = h * SymEdPixelScale;
  // The zoom image must have its new size before the next steps: BuildGridLines takes its size
  // from it and RedrawEditGrid stretches the symbol to it.
  if (SymEdZoomImage.size() != QSize(GW, GH)) SymEdZoomImage = NewSheetImage(GW, GH);
  ui->DrwGrd->setGeometry(std::max(0, (PW - GW) / 2), std::max(0, (PH - GH) / 2), GW, GH);
  ui->SymNamPan->setGeometry(ui->DrwGrd->x(), ui->DrwGrd->y() + GH + 4, std::max(GW, 120), 18);
  BuildGridLines(SymEdPixelScale);
  RedrawEditGrid();
}

void TDsnPnl_Symbols::BuildGridLines(int scale) {
  const QSize size = SymEdZoomImage.size();
  SymEdGridLines = QImage(size, QImage::Format_Mono);
  SymEdGridLines.fill(1);
  // A step of 0 would keep the loops below from ending.
  if (scale <= 0) return;
  // Colour index 1 is white, 0 black.
  SymEdGridLines.setColor(0, 0xFF000000u);
  SymEdGridLines.setColor(1, 0xFFFFFFFFu);
  // Lines fall on the first row and column of each enlarged pixel: at scale 8 on 0, 8, 16 and so
  // on.
  for (int y = 0; y < size.height(); y += scale)
    for (int x = 0; x < size.width() - 1; ++x) SymEdGridLines.setPixel(x, y, 0);
  for (int x = 0; x < size.width(); x += scale)
    for (int y = 0; y < size.height() - 1; ++y) SymEdGridLines.setPixel(x, y, 0);
}

// Shows the working image in the grid, and for hex terrain also clips the working image itself, so
// a stroke outside the hex is gone after the redraw and not merely hidden.
void TDsnPnl_Symbols::RedrawEditGrid() {
  if (SymEdLevelImages.empty()) return;
  QImage& working = WorkingImage();
  const symbol_data* terrain = SymbolSetFor(1, -1);
  if (SymEdSetKind == 1 && terrain && terrain->HexFlag != 0 && SymEdLevel >= 0 &&
      SymEdLevel < int(GridOverlayImages.size()) && !GridOverlayImages[SymEdLevel].isNull()) {
    // Pixels outside the hex are forced to black: they stay transparent in the set.
    const QImage mask = GridOverlayImages[SymEdLevel].convertToFormat(SheetFormat);
    // Mask and symbol may differ in size; only their common area is clipped, which keeps both row
    // pointers within their images.
    const int w = std::min(working.width(), mask.width()), h = std::min(working.height(), mask.height());
    for (int y = 0; y < h; ++y) {
      QRgb* out = reinterpret_cast<QRgb*>(working.scanLine(y));
      // Colour and mask are combined bit by bit: white in the mask keeps the pixel, black turns it
      // to 0. The alpha bits are then set again so the result stays opaque.
      const QRgb* in = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
      for (int x = 0; x < w; ++x) out[x] = (out[x] & in[x]) | 0xFF000000u;
    }
  }
  displayImage_ = working.copy();
  if (SymEdZoomImage.isNull() || displayImage_.isNull()) return;
  SymEdZoomImage = StretchNearest(displayImage_, SymEdZoomImage.width(), SymEdZoomImage.height());
  // Lines of another size are skipped, since their pixels would not match the zoom image. They are
  // drawn into the enlarged copy only and do not enter the symbol.
  if (SymEdGridOverlay == 1 && SymEdGridLines.size() == SymEdZoomImage.size()) {
    for (int y = 0; y < SymEdZoomImage.height(); ++y) {
      QRgb* out = reinterpret_cast<QRgb*>(SymEdZoomImage.scanLine(y));
      for (int x = 0; x < SymEdZoomImage.width(); ++x)
        if (SymEdGridLines.pixelIndex(x, y) == 0) out[x] = 0xFF000000u;
    }
  }
  ui->DrwGrd->setPicture(SymEdZoomImage);
  // The preview box shows the working image, which callers change in place through a reference, so
  // it has to be told to repaint.
  ui->SymPnlImg->update();
}

void TDsnPnl_Symbols::StoreWorkingImage() {
  if (SymEdLevel < 0 || SymEdLevel >= int(SymEdLevelImages.size())) return;
  QImage& level = SymEdLevelImages[SymEdLevel];
  CopyPixels(WorkingImage(), level.rect(), level, QPoint(0, 0));
}

void TDsnPnl_Symbols::ZmLvPlsClick() {
  if (SymEdLevel >= LevelCount() - 1) return;
  // Must come before the level changes, because StoreWorkingImage writes to the image SymEdLevel
  // points at; afterwards the strokes would land on the wrong level.
  StoreWorkingImage();
  ++SymEdLevel;
  SetLevelButtonsAfterChange();
}

void TDsnPnl_Symbols::ZmLvMinClick() {
  if (SymEdLevel < 1) return;
  StoreWorkingImage();
  --SymEdLevel;
  SetLevelButtonsAfterChange();
}

// The history starts afresh with the new level's image, because UndoEdit copies the top image into
// whichever level is shown and would put one level's picture on another.
void TDsnPnl_Symbols::SetLevelButtonsAfterChange() {
  UpdateMenusAndPreview();
  LayoutEditGrid();
  RedrawEditGrid();
  ClearUndo();
  PushUndo();
}

void TDsnPnl_Symbols::SymNamChange() {
  // The value 99 only has to differ from 0: it marks the new name as unsaved.
  if (!filling_) SymEdTool = 99;
}

void TDsnPnl_Symbols::AskSaveActiveSymbol() {
  if (SymEdTool == 0 || SymEdSymbol < 0) return;
  // Only an answer of 2 leaves the symbol unsaved; another result saves it.
  if (ShowMessageDialog(QStringLiteral("Save Symbol"), QStringLiteral("Save work to active symbol?"),
                        QStringLiteral("mtConfirmation"), QStringLiteral("Yes|No")) != 2)
    SaveActiveSymbol();
}

// Changes the set in memory first, then writes the file and redraws the map. The map is redrawn
// even when writing fails, because the set in memory has changed by then.
void TDsnPnl_Symbols::SaveActiveSymbol() {
  symbol_data* set = SymbolSetFor(SymEdSetKind == 1 ? 1 : 2, -1);
  if (SymEdSymbol < 0 || !set || SymEdSymbol >= int(set->Symbols.size())) return;
  set->Symbols[SymEdSymbol].Name = ui->SymNam->text();
  UpdateSymbolRow(SymEdSymbol);
  ShowSymbolLabel(*set, SymEdSymbol);
  CommitSymbolToSet();
  const bool written = SaveSet(SymEdSetKind) == 1;
  if (redrawMap) redrawMap();
  // A set file not written (the writer said why) leaves the change unsaved: leaving the symbol
  // or the editor offers it again rather than dropping it.
  if (written) SymEdTool = 0;
}

// The order matters: the strokes are stored in the level image, unpainted areas become black, and
// only then do the images go into the sheets.
void TDsnPnl_Symbols::CommitSymbolToSet() {
  StoreWorkingImage();
  TransparentToBlack();
  StoreEditImagesInSheets(SymEdSetKind, SymEdSymbol);
  // Repeats the replacement made on opening, so the level images are back in the form used for
  // editing and the user can go on after a save.
  ReplaceColorInEditImages(1, 0);
}

void TDsnPnl_Symbols::SaveImgClick() {
  SaveActiveSymbol();
  if (MapData.Loaded) {
    // SaveActiveSymbol redrew the map before this zoom level was rebuilt, so the map is drawn once
    // more afterwards.
    BuildScaledZoomLevel(ZoomPercent, -1);
    if (redrawMap) redrawMap();
  }
}

void TDsnPnl_Symbols::PushUndoImage(const QImage& image, int level) {
  // The masks follow the images only while both stacks were kept together.
  if (genuineUndo_.size() != SymEdUndoStack.size()) genuineUndo_.assign(SymEdUndoStack.size(), QImage());
  // Copied, because the caller goes on drawing on the same image.
  SymEdUndoStack.push_back(image.copy());
  // A null mask is stored for a level without genuine pixels or out of range, so each image still
  // has its partner.
  genuineUndo_.push_back(level >= 0 && level < int(genuine_.size()) ? genuine_[level] : QImage());
  // At the limit the oldest image and its mask go together: with a limit of 10, the eleventh push
  // drops the first.
  if (int(SymEdUndoStack.size()) > SymEdUndoLimit) {
    SymEdUndoStack.erase(SymEdUndoStack.begin());
    genuineUndo_.erase(genuineUndo_.begin());
  }
  EnableUndo(true);
}

void TDsnPnl_Symbols::PushUndo() { PushUndoImage(WorkingImage(), SymEdLevel); }

// Takes the stored level image, not the working one, so strokes on the level shown are included
// only after StoreWorkingImage.
void TDsnPnl_Symbols::PushLevelUndo(int level) {
  if (level < 0 || level >= int(SymEdLevelImages.size())) return;
  PushUndoImage(SymEdLevelImages[level], level);
}

// Puts the top image and its mask back, then removes both. An empty stack changes nothing, and the
// state of the button is left to the caller.
void TDsnPnl_Symbols::UndoEdit() {
  if (SymEdUndoStack.empty()) return;
  // This refers to the entry inside the stack, so the entry may be removed only after the copy.
  const QImage& top = SymEdUndoStack.back();
  QImage& working = WorkingImage();
  CopyPixels(top, working.rect(), working, QPoint(0, 0));
  // If an image was pushed without a mask the stacks differ in length and no longer pair up; the
  // current mask is then kept.
  if (genuineUndo_.size() == SymEdUndoStack.size()) {
    if (SymEdLevel >= 0 && SymEdLevel < int(genuine_.size())) genuine_[SymEdLevel] = genuineUndo_.back();
    genuineUndo_.pop_back();
  }
  RedrawEditGrid();
  SymEdUndoStack.pop_back();
}

void TDsnPnl_Symbols::UnDoBtnClick() {
  // While the text tool runs, the text typed is the step: "UnDo" takes it back and keeps the
  // image it started on as the one further text is drawn over (popping that image would make
  // the next letter redraw over an older one, taking back the step before the text too).
  if (SymEdDrawMode == 25 && Editing() && !ui->SymTxt->text().isEmpty()) {
    ui->SymTxt->clear();  // redraws from the image the text started on
    SymEdTool = 1;
    return;
  }
  UndoEdit();
  EnableUndo(!SymEdUndoStack.empty());
  // The image may now differ from the saved one, so an undo counts as a change to be saved.
  SymEdTool = 1;
}

bool TDsnPnl_Symbols::UndoFromMainWindow() {
  UnDoBtnClick();
  return !SymEdUndoStack.empty();
}

void TDsnPnl_Symbols::EnableUndo(bool on) {
  ui->UnDoBtn->setEnabled(on);
  if (undoStepsChanged) undoStepsChanged();
}

// Both tests are needed: after SelectSymbol the stack holds the opening image while the button is
// off, and ClearUndo empties the stack without touching the button.
bool TDsnPnl_Symbols::CanUndo() const { return ui->UnDoBtn->isEnabled() && !SymEdUndoStack.empty(); }

void TDsnPnl_Symbols::ClearUndo() {
  SymEdUndoStack.clear();
  genuineUndo_.clear();
  if (undoStepsChanged) undoStepsChanged();
}

// Unlike UndoEdit it keeps the top image, so it can be called repeatedly to return to the same
// starting picture. The genuine-pixel masks are not changed.
void TDsnPnl_Symbols::RestoreFromUndoTop() {
  if (SymEdUndoStack.empty()) return;
  QImage& working = WorkingImage();
  CopyPixels(SymEdUndoStack.back(), working.rect(), working, QPoint(0, 0));
  RedrawEditGrid();
}

void TDsnPnl_Symbols::ArrangeToolPanels(int layout) {
  // Layout 1: tools and colours in the column beside the symbol list; any other: along the
  // bottom under the drawing grid.
  QLayout* column = ui->toolColumn->layout();
  QBoxLayout* row = qobject_cast<QBoxLayout*>(ui->toolRow->layout());
  if (layout == 1) {
    auto* box = qobject_cast<QBoxLayout*>(column);
    // Inserting a panel into the layout of another parent moves it there, so the same two panels
    // serve both arrangements.
    box->insertWidget(0, ui->DrwOptPnl);
    box->insertWidget(1, ui->clrSelPnl);
    ui->toolRow->hide();
  } else {
    row->insertWidget(0, ui->DrwOptPnl);
    row->insertWidget(1, ui->clrSelPnl);
    ui->toolRow->show();
  }
  // Qt hides a widget when its parent changes, so both panels are shown again explicitly.
  ui->DrwOptPnl->show();
  ui->clrSelPnl->show();
}

void TDsnPnl_Symbols::ClearPreview() {
  // With no symbol shown the label reads as the window first shows it.
  ui->SymNamPanCaption->setText(QStringLiteral("Symbol"));
  ui->SymPnlImg->fill(Silver);
  if (!SymEdZoomImage.isNull()) SymEdZoomImage.fill(Silver);
  ui->DrwGrd->setPicture(SymEdZoomImage);
}

void TDsnPnl_Symbols::FillSwatch(PictureBox* box, TColor colour) {
  // At least one pixel each way, since a box without size would give a null image.
  QImage swatch(std::max(1, box->width()), std::max(1, box->height()), SheetFormat);
  swatch.fill(TColorToRgb(colour) | 0xFF000000u);
  box->setPicture(swatch);
}

void TDsnPnl_Symbols::ApplyPenPreferences() {
  // A width preference below 1 is raised to 1.
  pen_.width = std::max(1, SymEdPenWidth);
  pen_.style = SymEdPenStyle;
  brush_.style = SymEdBrushStyle;
}

void TDsnPnl_Symbols::ConnectHandlers() {
  // The lambda drops the checked flag that triggered sends, so handlers without parameters can be
  // connected.
  const auto onAction = [this](QAction* action, void (TDsnPnl_Symbols::*handler)()) {
    connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  };
  const auto onButton = [this](QAbstractButton* button, void (TDsnPnl_Symbols::*handler)()) {
    connect(button, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
  };
  // Panel.
  onButton(ui->ZmLvPls, &TDsnPnl_Symbols::ZmLvPlsClick);
  onButton(ui->ZmLvMin, &TDsnPnl_Symbols::ZmLvMinClick);
  onButton(ui->SaveImg, &TDsnPnl_Symbols::SaveImgClick);
  onButton(ui->UnDoBtn, &TDsnPnl_Symbols::UnDoBtnClick);
  // textEdited reports only what the user types, not text set by the program.
  connect(ui->SymNam, &QLineEdit::textEdited, this, [this] { SymNamChange(); });
  // Tools.
  const std::pair<QAbstractButton*, int> modes[] = {
      {ui->SetDrwMde, 1}, {ui->SetGrbClr, 2}, {ui->SldRct, 3},   {ui->Ellipse, 4},
      {ui->SetLine, 5},   {ui->FillReg, 6},   {ui->SwitchClr, 7}, {ui->AirBrush, 8},
      {ui->SetGrbMde, 21}, {ui->SetPasteMde, 22}};
  // The copy "mode = mode" is needed because a structured binding cannot be captured by its plain
  // name in C++17. The number from the table is what SetDrawMode receives.
  for (const auto& [button, mode] : modes)
    connect(button, &QAbstractButton::clicked, this, [this, mode = mode] { SetDrawMode(mode); });
  onButton(ui->SetTxtMde, &TDsnPnl_Symbols::SetTxtMdeClick);
  onButton(ui->ClrImg, &TDsnPnl_Symbols::ClrImgClick);
  onButton(ui->DrwHex, &TDsnPnl_Symbols::DrwHexClick);
  onButton(ui->ScaleDn, &TDsnPnl_Symbols::ScaleDnClick);
  onButton(ui->FlipSym, &TDsnPnl_Symbols::FlipSymClick);
  onButton(ui->MirSym, &TDsnPnl_Symbols::MirSymClick);
  onButton(ui->TxtFnt, &TDsnPnl_Symbols::TxtFntClick);
  // textChanged also fires when the program changes the text; UnDoBtnClick relies on this when it
  // clears the field to get the image redrawn.
  connect(ui->SymTxt, &QLineEdit::textChanged, this, [this] { DrawSymbolText(); });
  connect(ui->TxtX_Left, &QToolButton::clicked, this, [this] { MoveText(-1, 0); });
  connect(ui->TxtX_Right, &QToolButton::clicked, this, [this] { MoveText(1, 0); });
  connect(ui->TxtY_Up, &QToolButton::clicked, this, [this] { MoveText(0, -1); });
  connect(ui->TxtY_Down, &QToolButton::clicked, this, [this] { MoveText(0, 1); });
  // A press outside the symbol is ignored, and each button other than the left counts as the right
  // one.
  ui->DrwGrd->onPress = [this](QMouseEvent* e) {
    int x = 0, y = 0;
    if (GridPixel(e, x, y)) DrwGrdMouseDown(x, y, e->button() != Qt::LeftButton);
  };
  ui->DrwGrd->onMove = [this](QMouseEvent* e) {
    int x = 0, y = 0;
    if (GridPixel(e, x, y)) DrwGrdMouseMove(x, y);
  };
  // A release outside the symbol has no pixel to hand on, but the pen must still be lifted or
  // later moves would go on drawing.
  ui->DrwGrd->onRelease = [this](QMouseEvent* e) {
    int x = 0, y = 0;
    if (GridPixel(e, x, y)) DrwGrdMouseUp(x, y);
    else SymEdPenDown = 0;
  };
  ui->ColorGrid->onPress = [this](QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    ColorGridMouseDown(at.x(), at.y(), e->button() != Qt::LeftButton);
  };
  ui->imgPClr->onPress = [this](QMouseEvent*) { imgPClrClick(); };
  ui->imgSClr->onPress = [this](QMouseEvent*) { imgSClrClick(); };
  ui->imgXClr->onPress = [this](QMouseEvent*) { imgXClrClick(); };
  onAction(ui->SE_FlipSymbol, &TDsnPnl_Symbols::FlipSymClick);
  onAction(ui->SE_MirrorSymbol, &TDsnPnl_Symbols::MirSymClick);
  onAction(ui->SE_ScaleSymbolDown, &TDsnPnl_Symbols::ScaleDnClick);
  onAction(ui->SE_ImportCB, &TDsnPnl_Symbols::SE_ImportCBClick);
  onAction(ui->SE_ImportImage, &TDsnPnl_Symbols::SE_ImportImageClick);
  onAction(ui->SE_ExportImage, &TDsnPnl_Symbols::SE_ExportImageClick);
  // List.
  connect(ui->SymGrid, &QTableWidget::cellClicked, this, [this](int row, int) { SymGridClick(row); });
  connect(ui->FindEdit, &QLineEdit::textChanged, this, [this] { FindEditChange(); });
  onButton(ui->SortCB, &TDsnPnl_Symbols::SortCBClick);
  onButton(ui->SymUp, &TDsnPnl_Symbols::SymUpClick);
  onButton(ui->SymDn, &TDsnPnl_Symbols::SymDnClick);
  onButton(ui->SymMv, &TDsnPnl_Symbols::SymMvClick);
  onAction(ui->ResetSymbolOrder1, &TDsnPnl_Symbols::ResetSymbolOrder1Click);
  onButton(ui->NewSym, &TDsnPnl_Symbols::NewSymClick);
  onButton(ui->CopySym, &TDsnPnl_Symbols::CopySymClick);
  onButton(ui->XSym, &TDsnPnl_Symbols::XSymClick);
  // activated fires only for a choice by the user, so filling the combo box from code does not
  // switch sets.
  connect(ui->cmboSet, qOverload<int>(&QComboBox::activated), this,
          [this](int index) { cmboSetChange(index); });
  onButton(ui->btnTypTgl, &TDsnPnl_Symbols::btnTypTglClick);
  // Sets.
  onAction(ui->SE_CreateTerrainSet, &TDsnPnl_Symbols::CreateTerrainSet1Click);
  onAction(ui->SE_CreateUnitSet, &TDsnPnl_Symbols::CreateUnitSet1Click);
  onAction(ui->TerrainSet1, &TDsnPnl_Symbols::TerrainSet1Click);
  onAction(ui->SE_UnitSet, &TDsnPnl_Symbols::SE_UnitSetClick);
  onAction(ui->SE_LoadQOR2Set, &TDsnPnl_Symbols::SE_LoadQOR2SetClick);
  onAction(ui->SE_SaveSet, &TDsnPnl_Symbols::SE_SaveSetClick);
  onAction(ui->SE_SaveSetAs, &TDsnPnl_Symbols::SE_SaveSetAsClick);
  onAction(ui->SE_CloseSet, &TDsnPnl_Symbols::SE_CloseSetClick);
  onAction(ui->SE_EditMapSyms, &TDsnPnl_Symbols::SE_EditMapSymsClick);
  onAction(ui->SE_EditUnitSyms, &TDsnPnl_Symbols::SE_EditUnitSymsClick);
  onAction(ui->SE_Settings, &TDsnPnl_Symbols::SE_SettingsClick);
  onAction(ui->SE_XSyms, &TDsnPnl_Symbols::SE_XSymsClick);
  onAction(ui->SE_DefragSet, &TDsnPnl_Symbols::SE_DefragSetClick);
  onAction(ui->SE_MergeSyms, &TDsnPnl_Symbols::SE_MergeSymsClick);
  onAction(ui->SE_ReSize, &TDsnPnl_Symbols::SE_ReSizeClick);
  onAction(ui->SE_ImportImages, &TDsnPnl_Symbols::SE_ImportImagesClick);
  onAction(ui->SE_EditGameViews, &TDsnPnl_Symbols::SE_EditGameViewsClick);
  onAction(ui->ImportGameUnitSheet1, &TDsnPnl_Symbols::ImportGameUnitSheet1Click);
}

void TDsnPnl_Symbols::RecordGenuinePixels() {
  genuine_.assign(SymEdLevelImages.size(), QImage());
  // The alpha bits are left out of the comparison; only red, green and blue decide.
  const QRgb transparent = TColorToRgb(TransparentColor) & 0x00FFFFFFu;
  for (int k = 0; k < int(SymEdLevelImages.size()); ++k) {
    const QImage& image = SymEdLevelImages[k];
    QImage mask(image.size(), QImage::Format_Grayscale8);
    // A new QImage has undefined contents, so pixels not set below must be cleared first.
    mask.fill(0);
    bool any = false;
    for (int y = 0; y < image.height(); ++y) {
      const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      uchar* out = mask.scanLine(y);
      for (int x = 0; x < image.width(); ++x)
        if ((in[x] & 0x00FFFFFFu) == transparent) {
          out[x] = 255;
          any = true;
        }
    }
    // A level without such pixels keeps its null image, which IsGenuine reads as none.
    if (any) genuine_[k] = mask;
  }
}

// The lists keep their lengths and only the masks are emptied, so levels and undo images still
// pair up by position.
void TDsnPnl_Symbols::ForgetGenuinePixels() {
  genuine_.assign(genuine_.size(), QImage());
  genuineUndo_.assign(genuineUndo_.size(), QImage());
}

// A level or position outside the masks counts as not genuine, so callers need no range checks of
// their own.
bool TDsnPnl_Symbols::IsGenuine(int level, int x, int y) const {
  if (level < 0 || level >= int(genuine_.size())) return false;
  const QImage& mask = genuine_[level];
  return !mask.isNull() && mask.rect().contains(x, y) && mask.constScanLine(y)[x] != 0;
}

// Works on the level images only, so the working image must have been stored first. With a
// transparent colour of FF00FF, a pixel of that colour becomes 000000 unless its mask holds 255,
// in which case it stays FF00FF.
void TDsnPnl_Symbols::TransparentToBlack() {
  const QRgb transparent = TColorToRgb(TransparentColor) & 0x00FFFFFFu;
  for (int k = 0; k < int(SymEdLevelImages.size()); ++k) {
    QImage& image = SymEdLevelImages[k];
    for (int y = 0; y < image.height(); ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x)
        if ((line[x] & 0x00FFFFFFu) == transparent && !IsGenuine(k, x, y)) line[x] = 0xFF000000u;
    }
  }
}

void TDsnPnl_Symbols::RepaintTransparent(TColor from, TColor to) {
  // The old colour is compared without alpha, while the new one is written fully opaque.
  const QRgb old = TColorToRgb(from) & 0x00FFFFFFu, now = TColorToRgb(to) | 0xFF000000u;
  const auto repaint = [&](QImage& image, int level) {
    for (int y = 0; y < image.height(); ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x)
        if ((line[x] & 0x00FFFFFFu) == old && !IsGenuine(level, x, y)) line[x] = now;
    }
  };
  for (int k = 0; k < int(SymEdLevelImages.size()); ++k) repaint(SymEdLevelImages[k], k);
  // The working image is a separate copy of the current level and must be recoloured too, or the
  // next StoreWorkingImage would bring the old colour back. Redrawing the grid is left to the
  // caller.
  repaint(WorkingImage(), SymEdLevel);
}
