// The main window's map view: buffers, redraw and copy, start screen, zoom, scrolling,
// edge scrolling and hit test.
#include "MainForm.h"

#include "Bitmaps.h"
#include "DialogSeam.h"
#include "DisplayLevel.h"
#include "EditionTexts.h"
#include "HexGeometry.h"
#include "LayerDrawing.h"
#include "DragMove.h"
#include "GameRecords.h"
#include "MainState.h"
#include "StackImages.h"
#include "RecentFiles.h"
#include "MapRenderer.h"
#include "Preferences.h"
#include "TerrainLevels.h"
#include "TerrainSetLink.h"
#include "ui_TMainForm.h"
#include "ZoomGeometry.h"

#include <algorithm>
#include <cmath>

#include <QFileInfo>
#include <QPainter>

void TMainForm::MapPnlResize() {
  // The window changed under a resting pointer (a docked panel came or went where it rests):
  // that is no move of the user's into an edge band.
  edgeScrollArmed_ = false;
  edgeRestPoint_ = QCursor::pos();
  ViewWidth = ui->MapPnl->width();
  ViewHeight = ui->MapPnl->height();
  ViewImage = QImage(std::max(ViewWidth, 1), std::max(ViewHeight, 1), QImage::Format_RGB32);
  ViewImage.fill(Qt::black);
  if (MapData.Loaded) ResetMapView();
  else DrawStartScreen();
}

bool AllocViewBuffers() {
  const int level = DrawLevel;
  MapBufferWidth = HexPitchXAt(level) + ViewWidth;
  MapBufferHeight = HexPitchYAt(level) + ViewHeight;
  if (MapBuffer.isNull() || MapBuffer.width() != MapBufferWidth ||
      MapBuffer.height() != MapBufferHeight) {
    const char* failures[] = {"Map Buffer Mem Allocation Error.", "Map Vector Mem Allocation Error.",
                              "Map Vector Mem Allocation Error.",
                              "Unit Selection Map Allocation Error."};
    QImage* buffers[] = {&MapBuffer, &ObjectPickMap, &UnitSpareMap, &UnitSelectionMap};
    for (int i = 0; i < 4; ++i) {
      *buffers[i] = QImage();
      if (MapBufferWidth > 0 && MapBufferHeight > 0)
        *buffers[i] = QImage(MapBufferWidth, MapBufferHeight, QImage::Format_RGB32);
      if (buffers[i]->isNull()) {
        Dialogs().systemBox(QStringLiteral("Warning"), QString::fromLatin1(failures[i]));
        // None is kept: a buffer left at the right size would make the next call skip the
        // allocation and answer success with its companions missing.
        for (QImage* buffer : buffers) *buffer = QImage();
        return false;
      }
    }
  }
  const int pitchX = HexPitchXAt(level);
  const int pitchY = HexPitchYAt(level);
  VisibleColumns = pitchX > 0 ? ViewWidth / pitchX : 0;
  VisibleRows = pitchY > 0 ? ViewHeight / pitchY : 0;
  MapData.HexCount = MapData.Columns * MapData.Rows;
  return true;
}

void TMainForm::ResetMapView() {
  // Without buffers there is nothing to draw into: show the start screen instead.
  if (!AllocViewBuffers()) {
    ShowNoMapState();
    DrawStartScreen();
    return;
  }
  UpdateScrollBars();
  RedrawMap();
  UpdateZoomButtons();
}

void TMainForm::RedrawMap() {
  // The play panel's label follows the game's turn, which any redrawn action may have moved.
  ui->lblTurn->setText(QStringLiteral("Turn: %1").arg(GameVals.gameLoaded ? GameVals.turn : 0, 3, 10,
                                                      QLatin1Char('0')));
  if (!MapData.Loaded) {
    DrawStartScreen();
    return;
  }
  if (DrawMapView()) {
    CopyMapBufferToView();
    HoverSideHex = -1;
    HoverSideBit = 0;
  }
}

void TMainForm::CopyMapBufferToView() {
  if (ViewImage.isNull() || MapBuffer.isNull()) return;
  QPainter painter(&ViewImage);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(QPoint(0, 0), MapBuffer,
                    QRect(ViewBufferOffsetX, ViewBufferOffsetY, ViewWidth, ViewHeight));
  painter.end();
  // The copy wipes the list of pieces drawn beside the pointer.
  PieceListShown = false;
  ui->MapWin->update();
}

void TMainForm::DrawDragOverlays(QPainter& painter) {
  // Painted over the window's picture in every paint, never into the picture or the buffer:
  // the next copy of the buffer, or the end of the drag, shows the map without them.
  if (!DragDrop.dragging || DragDrop.image.isNull()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  if (DragDrop.kind != 'C' && DrawLevel >= 0 && DrawLevel < int(HexPitchX.size())) {
    // The path of a piece drag: a red dot on each hex crossed (a card drag has no path to show).
    const int radius = (HexPitchX[size_t(DrawLevel)] / 4) / 2;
    for (int hex : DragDrop.path) {
      if (hex < 0 || hex >= MapData.HexCount) continue;
      int x = 0, y = 0;
      HexToViewPixel(hex, x, y, true);
      DrawPathDot(painter, x, y, 2 * radius, Qt::black, 1, QBrush(Qt::red));
    }
  }
  // The dragged pieces under the pointer, pure black letting the map through.
  painter.drawImage(DragDrop.imageX, DragDrop.imageY, TransparentBlackCopy(DragDrop.image));
  painter.restore();
}

void TMainForm::DrawStartScreen() {
  if (!ViewImage.isNull()) {
    ViewImage.fill(Qt::black);
    if (Edition != 3) {
      const QString path = StartPicturePath();
      const QImage picture = QFileInfo::exists(path) ? QImage(path) : QImage();
      if (!picture.isNull()) {
        QPainter painter(&ViewImage);
        painter.drawImage((ViewWidth - picture.width()) / 2, (ViewHeight - picture.height()) / 2,
                          picture);
      }
    }
    ui->MapWin->update();
  }
  UpdateCaption();
}

void TMainForm::ClearHexMarkAndRedraw() {
  SetHighlightHex(-1, 0, MapData.MarkedHexes, MapData.MarkedHexColours);
  RedrawMap();
}

void TMainForm::SetZoom(int percent, int level, bool zoomIn) {
  if (!MapData.Loaded) return;
  const ViewGeometry before = CurrentViewGeometry();
  if (ZoomByLevels) {
    BuildScaledZoomLevel(100, level);
  } else {
    if (percent < 10 || percent > 200) return;
    BuildScaledZoomLevel(percent, -1);
  }
  ViewTopLeftHex = ZoomedTopLeft(before, CurrentViewGeometry(), MapData.SelectedHex, zoomIn, &zoomCentre_);
  ResetMapView();
}

void TMainForm::ZoomInStep() {
  if (ZoomByLevels) SetZoom(ZoomPercent, ZoomLevel + 1, true);
  else SetZoom(ZoomPercent + 10, -1, true);
}

void TMainForm::ZoomOutStep() {
  if (ZoomByLevels) SetZoom(ZoomPercent, ZoomLevel - 1, false);
  else SetZoom(ZoomPercent - 10, -1, false);
}

void TMainForm::ZoomToSymbolLevel(int level) {
  const int last = TerrainZoomLevelCount() - 1;
  const int largest = TerrainCellSizeAt(last);
  if (largest <= 0) return;
  // Zooming by levels builds the level asked for, not always the first.
  SetZoom(TerrainCellSizeAt(level) * 100 / largest, level, false);
}

void TMainForm::ZoomInClick() {
  SavedDesignMode = DesignMode;
  ui->MapWin->setCursor(Qt::CrossCursor);
  DesignMode = 9;
}

void TMainForm::UpdateZoomButtons() {
  QWidget* in[] = {ui->ZoomIn, ui->QZmP};
  QWidget* out[] = {ui->ZoomOut, ui->QZmM};
  // Without a map there is nothing to zoom, whatever mode ends.
  const bool on = !ZoomLocked && MapData.Loaded;
  for (QWidget* w : in) EnableCommand(w, on);
  for (QWidget* w : out) EnableCommand(w, on);
  ui->zmCombo->setEnabled(on);
  if (on) {
    bool inOff;
    bool outOff;
    if (ZoomByLevels) {
      inOff = ZoomLevel >= TerrainZoomLevelCount() - 1;
      outOff = ZoomLevel <= 0;
    } else {
      inOff = ZoomPercent >= 200;
      outOff = ZoomPercent <= 10;
    }
    if (inOff) for (QWidget* w : in) EnableCommand(w, false);
    if (outOff) for (QWidget* w : out) EnableCommand(w, false);
  }
  ShowZoomInCombo();
}

void TMainForm::ApplyTypedZoom(const QString& text) {
  QString number = text.trimmed();
  if (number.endsWith(QLatin1Char('%'))) number.chop(1);
  bool ok = false;
  const double value = number.trimmed().toDouble(&ok);
  const int percent = ok ? int(std::lround(value)) : 0;
  if (ok && MapData.Loaded && !ZoomByLevels && !ZoomLocked && percent >= 10 && percent <= 200 &&
      percent != ZoomPercent)
    SetZoom(percent, -1, true);
  ShowZoomInCombo();
}

void TMainForm::ShowZoomInCombo() {
  ui->zmCombo->setEditable(true);
  ui->zmCombo->setEditText(ZoomByLevels ? QString::number(ZoomLevel + 1)
                                        : QString::number(ZoomPercent) + QLatin1Char('%'));
}

void TMainForm::UpdateScrollBars() {
  SyncScrollFromTopLeftHex();
  settingScrollBars_ = true;
  // A bar reaches as far as the view lies: a zoom in at the map's edge may leave the view
  // further out than a scroll could take it, and a window grown round the view may hold the
  // whole map with the view still off its first column or row. The bar leads back either way.
  const auto setBar = [](QScrollBar* bar, int visible, int count, int position) {
    if (visible < count || position > 0) {
      bar->setEnabled(true);
      bar->setMaximum(std::max({count - visible + 1, position, 0}));
      bar->setValue(position);
    } else {
      // Off, with its slider at the start, where the view then lies.
      bar->setEnabled(false);
      bar->setValue(0);
    }
  };
  setBar(ui->ScrollHorz, VisibleColumns, MapData.Columns, ScrollPosition.x());
  setBar(ui->ScrollVert, VisibleRows, MapData.Rows, ScrollPosition.y());
  settingScrollBars_ = false;
}

void TMainForm::ScrollBarMoved(bool horizontal, int position) {
  if (settingScrollBars_ || !MapData.Loaded) return;
  const int d = position - (horizontal ? ScrollPosition.x() : ScrollPosition.y());
  if (d > 0) ScrollMapBy(horizontal ? QStringLiteral("right") : QStringLiteral("down"), d);
  else if (d < 0) ScrollMapBy(horizontal ? QStringLiteral("left") : QStringLiteral("up"), -d);
}

void TMainForm::ScrollMapBy(const QString& direction, int count) {
  bool moved = false;
  bool vertical = false;
  if (direction == QLatin1String("down")) moved = ScrollViewDown(count), vertical = true;
  else if (direction == QLatin1String("up")) moved = ScrollViewUp(count), vertical = true;
  else if (direction == QLatin1String("right")) moved = ScrollViewRight(count);
  else if (direction == QLatin1String("left")) moved = ScrollViewLeft(count);
  else return;
  if (!moved) return;
  SyncScrollFromTopLeftHex();
  settingScrollBars_ = true;
  if (vertical) ui->ScrollVert->setValue(ScrollPosition.y());
  else ui->ScrollHorz->setValue(ScrollPosition.x());
  settingScrollBars_ = false;
  CopyMapBufferToView();
}

void TMainForm::ScrollInDirection(int direction, int count) {
  switch (direction) {
    case 4: ScrollMapBy(QStringLiteral("left"), count); break;
    case 6: ScrollMapBy(QStringLiteral("right"), count); break;
    case 8: ScrollMapBy(QStringLiteral("up"), count); break;
    case 2: ScrollMapBy(QStringLiteral("down"), count); break;
  }
}

bool TMainForm::EdgeScrollDirection(int& direction) const {
  if (MapData.HexCount == 0 || !isActiveWindow()) return false;
  const QPoint origin = ui->MapWin->mapToGlobal(QPoint(0, 0));
  const int left = origin.x();
  const int top = origin.y();
  const int right = left + ui->MapWin->width();
  const int bottom = top + ui->MapWin->height();
  const QPoint pointer = QCursor::pos();
  direction = EdgeBandAt(left, top, right, bottom, pointer.x(), pointer.y(), Prefs.scrollBandWidth);
  return direction != -1;
}

void TMainForm::ScrollTimerTimer() {
  int band = -1;
  if (edgeScrollArmed_ && EdgeScrollDirection(band)) {
    ScrollTimer.stop();
    if (LastEdgeDirection == band) ScrollInDirection(band, 1);
    else LastEdgeDirection = band;
    ScrollTimer.start();
  } else {
    LastEdgeDirection = -1;
  }
}

void TMainForm::AutoSaveTimerTimer() {
  if (!MapData.Loaded || MapBuilderShown || Edition == 3 || Prefs.suppressMapBackup) return;
  AutoSaveMapBackup(MapBuilderShown);
}

ViewGeometry TMainForm::MapWindowGeometry() const {
  ViewGeometry view = CurrentViewGeometry();
  view.viewWidth = ui->MapWin->width();
  view.viewHeight = ui->MapWin->height();
  return view;
}

int TMainForm::HexAtPixel(int x, int y) const { return HexAtViewPixel(MapWindowGeometry(), x, y); }

int TMainForm::HexBoxAtPixel(int x, int y) const {
  return HexBoxAtViewPixel(MapWindowGeometry(), x, y);
}

void TMainForm::ShowMapFromItsCorner() {
  // The zoom centre carried from the last zoom is part of the view that goes.
  zoomCentre_ = ZoomCentre{};
  if (ViewTopLeftHex == 0) return;
  ViewTopLeftHex = 0;
  UpdateScrollBars();
  RedrawMap();
}
