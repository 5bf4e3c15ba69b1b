#include "MapDragInstall.h"

#include "Bitmaps.h"
#include "DesignModeTable.h"
#include "DragMove.h"
#include "GameRecords.h"
#include "LocationLists.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "MapRenderer.h"
#include "TGMESelectObjects.h"
#include "Visibility.h"
#include "ui_TMainForm.h"

#include <QApplication>
#include <QKeyEvent>

namespace {
constexpr int DragOrClickMs = 250;
constexpr int NoDesignMode = 0;
constexpr int White = 0xFFFFFF;

bool ObjectsWindowOpen() { return GMESelectObjects && GMESelectObjects->isVisible(); }

// Views that put the same hex under every window pixel (the window's size plays no part).
bool SameView(const ViewGeometry& a, const ViewGeometry& b) {
  return a.columns == b.columns && a.rows == b.rows && a.gridType == b.gridType && a.pitchX == b.pitchX &&
         a.pitchY == b.pitchY && a.cellSize == b.cellSize && a.topLeft == b.topLeft;
}

bool InGameView() {
  return MapData.Loaded && GameVals.gameLoaded && (ViewMode == 2 || ViewMode == 3);
}
}  // namespace

MapDragHandling::MapDragHandling(TMainForm& form) : QObject(&form), form_(form) {
  setObjectName(QStringLiteral("MapDragHandling"));
  dragDropTimer.setObjectName(QStringLiteral("dragDropTimer"));
  dragDropTimer.setSingleShot(true);
  dragDropTimer.setInterval(DragOrClickMs);
  connect(&dragDropTimer, &QTimer::timeout, this, &MapDragHandling::dragDropTimerTimer);
}

bool MapDragHandling::MapDragRunning() const { return mapDrag_ && DragDrop.dragging; }

void MapDragHandling::EndForHandOver() {
  if (MapDragRunning()) CancelDrag();
  armed_ = false;
  dragDropTimer.stop();
}

void MapDragHandling::Press(const MapPointer& pointer) {
  // A drag whose release never came (the window lost the pointer) must not leave its pieces
  // off the map.
  if (MapDragRunning()) CancelDrag();
  armed_ = false;
  if (pointer.button != Qt::LeftButton || !InGameView()) return;
  armed_ = true;
  pressView_ = CurrentViewGeometry();
  dragDropTimer.start();
}

void MapDragHandling::dragDropTimerTimer() {
  dragDropTimer.stop();
  if (DragDrop.dragging) return;  // a move already started it
  if (armed_ && ViewMovedSincePress()) {
    armed_ = false;
    return;
  }
  if (form_.MouseButtonDown) {
    if (armed_) StartDrag();
    return;
  }
  if (!armed_) return;
  armed_ = false;
  // A click: a stack of two or more opens in its own window.
  DynamicArray<int> units;
  int pieces = 0, cards = 0;
  UnitsAtPixel(-1, form_.MouseDownX, form_.MouseDownY, units, pieces, cards);
  DynamicArray<int> seen;
  for (int unit : units)
    if (IsUnitVisible(unit)) seen.push_back(unit);
  if (seen.size() >= 2) {
    if (showLocationWindow) showLocationWindow(LocationOf(seen.front()), seen);
  } else if (closeObjectsWindow) {
    closeObjectsWindow();
  }
  form_.RedrawMap();
}

void MapDragHandling::StartDrag() {
  dragDropTimer.stop();
  armed_ = false;
  if (ViewMovedSincePress()) return;
  // A visitor moves nothing; a player moves what the map shows him.
  if (GameVals.loggedOnPlayer < 0 || GameVals.loggedOnPlayer >= int(Players.size())) return;
  DynamicArray<int> units;
  int pieces = 0, cards = 0;
  // With the objects window open, what it has picked; else what lies under the press point.
  const bool picked = ObjectsWindowOpen();
  if (picked) units = CurrentSelection.units;
  else UnitsAtPixel(-1, form_.MouseDownX, form_.MouseDownY, units, pieces, cards);
  DynamicArray<int> items;
  for (int unit : units)
    if (IsUnitVisible(unit)) items.push_back(unit);
  // Laid out flat, the point shows one piece: the topmost.
  if (!picked && UnitDisplayMode == 0 && items.size() > 1) items = {items.back()};
  if (items.empty()) return;
  SetHighlightHex(-1, White, MapData.MarkedHexes, MapData.MarkedHexColours);
  BeginDragMove(items, form_.MouseDownX, form_.MouseDownY);
  if (!DragDrop.dragging) {
    form_.RedrawMap();
    return;
  }
  // Taking the pieces up redrew the map, the cleared highlight with it.
  mapDrag_ = true;
  QWidget* map = form_.form()->MapWin;
  cursorBefore_ = map->cursor();
  map->setCursor(Qt::ClosedHandCursor);
}

void MapDragHandling::Move(const MapPointer& pointer) {
  if (!DragDrop.dragging && armed_ && form_.MouseButtonDown && dragDropTimer.isActive()) {
    const QPoint moved = QPoint(pointer.x, pointer.y) - QPoint(form_.MouseDownX, form_.MouseDownY);
    if (moved.manhattanLength() >= QApplication::startDragDistance()) StartDrag();
  }
  if (!MapDragRunning()) return;
  DragDrop.imageX = pointer.x;
  DragDrop.imageY = pointer.y;
  if (pointer.hex >= 0 && (DragDrop.path.empty() || DragDrop.path.back() != pointer.hex))
    DragDrop.path.push_back(pointer.hex);
  form_.CopyMapBufferToView();
  if (dragPassing) dragPassing(pointer);
}

void MapDragHandling::Release(const MapPointer& pointer) {
  // Only the button that holds the pieces lets them go.
  if (pointer.button != Qt::LeftButton) return;
  armed_ = armed_ && dragDropTimer.isActive();  // a click: the timer decides what it shows
  if (!MapDragRunning()) return;
  mapDrag_ = false;
  RestoreCursor();
  if (dropOnGroupWindow && dropOnGroupWindow(pointer)) return;
  DropDragMove(pointer.hex);
  // The objects window follows the stack the pieces were dropped on.
  if (!ObjectsWindowOpen()) return;
  DynamicArray<int> there;
  if (pointer.hex >= 0) ListVisibleUnitsAt(pointer.hex, there);
  if (there.size() >= 2) GMESelectObjects->ShowObjects(there, pointer.hex);
  else GMESelectObjects->close();
}

bool MapDragHandling::Key(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape || !MapDragRunning()) return false;
  CancelDrag();
  return true;
}

void MapDragHandling::CancelDrag() {
  mapDrag_ = false;
  armed_ = false;
  dragDropTimer.stop();
  RestoreCursor();
  DropDragMove(-1);
}

bool MapDragHandling::ViewMovedSincePress() const { return !SameView(CurrentViewGeometry(), pressView_); }

void MapDragHandling::RestoreCursor() { form_.form()->MapWin->setCursor(cursorBefore_); }

void InstallMapDrag(TMainForm& form) {
  auto* drag = new MapDragHandling(form);
  drag->closeObjectsWindow = [] {
    if (ObjectsWindowOpen()) GMESelectObjects->close();
  };
  const DesignModeHandler* existing = form.DesignModes().Find(NoDesignMode);
  DesignModeHandler none = existing ? *existing : DesignModeHandler{};
  none.press = [drag, select = none.press](const MapPointer& pointer) {
    if (select) select(pointer);
    drag->Press(pointer);
  };
  none.move = [drag, hover = none.move](const MapPointer& pointer) {
    if (hover) hover(pointer);
    drag->Move(pointer);
  };
  none.moveOffMap = [drag, hover = none.moveOffMap](const MapPointer& pointer) {
    if (hover) hover(pointer);
    drag->Move(pointer);
  };
  none.release = [drag, release = none.release](const MapPointer& pointer) {
    if (release) release(pointer);
    drag->Release(pointer);
  };
  none.key = [drag, key = none.key](QKeyEvent* event) {
    if (drag->Key(event)) return true;
    return key && key(event);
  };
  form.DesignModes().Register(NoDesignMode, none);
  // Another mode's handlers would never end the drag: its pieces would stay off the map.
  QObject::connect(&form, &TMainForm::designModeStarted, drag, [drag](int) {
    if (drag->MapDragRunning()) drag->CancelDrag();
  });
}

MapDragHandling* MapDrag(TMainForm& form) {
  return form.findChild<MapDragHandling*>(QStringLiteral("MapDragHandling"), Qt::FindDirectChildrenOnly);
}
