#include "DragMove.h"

#include "GameAction.h"
#include "GameRecords.h"
#include "LocationLists.h"
#include "GameUndo.h"
#include "GameViewLink.h"
#include "LayerAccess.h"
#include "ReplayRecording.h"
#include "SymbolSetModel.h"
#include "UnitPlacement.h"
#include "UnitRecords.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr QRgb Black = 0xFF000000u;
constexpr QRgb White = 0xFFFFFFFFu;

// Copies the unit's picture (a face-down card shows symbol 0 of its set) from its set's last
// level onto the working picture at (0, top); its size, or an empty size when there is none.
QSize DrawUnitPicture(int unit, QImage& working, int top) {
  const units_struct& u = Units[size_t(unit)];
  const int symbol = u.kind == 2 && u.faceUp == 0 ? 0 : u.symbol;
  if (u.symbolSet < 0 || u.symbolSet >= int(UnitSymbolSets.size())) return {};
  const symbol_data& set = UnitSymbolSets[size_t(u.symbolSet)];
  const int level = set.LevelCount - 1;
  int width = -1, height = -1;
  GetSymbolCellExtent(2, level, symbol, u.symbolSet, width, height);
  if (width <= 0 || height <= 0 || level >= int(set.LevelImages.size())) return {};
  const QImage sheet = set.LevelImages[size_t(level)].Sheet.convertToFormat(QImage::Format_RGB32);
  const symbol_data_struct& s = set.Symbols[size_t(symbol)];
  const QRect from = QRect(s.Left[size_t(level)], s.Top[size_t(level)], width, height) & sheet.rect();
  const QRect to = QRect(0, top, from.width(), from.height()) & working.rect();
  for (int y = 0; y < to.height(); ++y)
    std::memcpy(working.scanLine(to.top() + y),
                sheet.constScanLine(from.top() + y) + from.left() * 4, size_t(to.width()) * 4);
  return {width, height};
}

// The mask of a drag picture: white where the picture is black (shows the map), black elsewhere.
QImage MaskOf(const QImage& image) {
  QImage mask(image.size(), QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    QRgb* out = reinterpret_cast<QRgb*>(mask.scanLine(y));
    for (int x = 0; x < image.width(); ++x) out[x] = (in[x] | Black) == Black ? White : Black;
  }
  return mask;
}

// Composes the picture of the dragged units and fills in what the drag knows of them.
void ComposeDrag(const DynamicArray<int>& units) {
  QImage working(DragImageWidth, DragImageHeight, QImage::Format_RGB32);
  working.fill(Black);
  int right = 0, bottom = 0, pieces = 0, cards = 0;
  for (size_t i = 0; i < units.size(); ++i) {
    const int unit = units[i];
    if (!IsValidUnit(unit)) continue;
    const int top = DragCascadeStep * int(std::min<size_t>(i, DragCascadeUnits));
    const QSize size = DrawUnitPicture(unit, working, top);
    right = std::max(right, size.width());
    bottom = std::max(bottom, top + size.height());
    if (Units[size_t(unit)].kind == 2) ++cards;
    else ++pieces;
    if (DragDrop.units.empty()) {
      DragDrop.sourceHex = Units[size_t(unit)].location;
      DragDrop.dragging = true;
    }
    DragDrop.units.push_back(unit);
  }
  DragDrop.kind = pieces > 0 && cards == 0 ? 'U' : cards > 0 && pieces == 0 ? 'C' : 'M';
  right = std::min(right, DragImageWidth);
  bottom = std::min(bottom, DragImageHeight);
  DragDrop.image = right > 0 && bottom > 0 ? working.copy(0, 0, right, bottom) : QImage();
  DragDrop.mask = DragDrop.image.isNull() ? QImage() : MaskOf(DragDrop.image);
}
void FinishDrag() {
  DragDrop.dragging = false;
  DragDrop.tookUndoStep = false;
  DragDrop.units.clear();
  DragDrop.path.clear();
  ClearGroupWindowHighlight();
}
}  // namespace

void BeginDragMove(const DynamicArray<int>& units, int x, int y) {
  if (units.empty()) return;
  DragDrop.units.clear();
  DragDrop.startX = DragDrop.imageX = x;
  DragDrop.startY = DragDrop.imageY = y;
  const DynamicArray<int>& selection = CurrentSelection.units;
  const bool wholeSelection =
      !selection.empty() && LocationOf(selection.front()) == LocationOf(units.front());
  ComposeDrag(wholeSelection ? selection : units);
  if (DragDrop.units.empty()) return;  // no unit of the game to drag

  const size_t stepsBefore = GameVals.undoList.size();
  // A notice left by a drag that never ended belongs to no drag now.
  TellHeldUndoNotice(false);
  game_action_struct action;
  action.caption = QStringLiteral("Drag Movement");
  action.undoCode = 100;
  action.holdUndoNotice = true;
  action.change = [](DynamicArray<int>& hexes) {
    for (int unit : DragDrop.units)
      if (HexOnMap(LocationOf(unit))) hexes.push_back(LocationOf(unit));
    TakeUnitsOffMap(DragDrop.units);
    return true;  // the step stays until the drop decides, even when nothing left a hex
  };
  PerformGameAction(std::move(action));
  DragDrop.tookUndoStep = GameVals.undoList.size() > stepsBefore;
}

void DropDragMove(int location) {
  if (!DragDrop.dragging) return;
  const DynamicArray<int> units = DragDrop.units;
  const bool back = !HexOnMap(location) || location == DragDrop.sourceHex;
  // Putting units on a hex redraws the map already; the end of the drag need not again.
  const bool redrawn = HexOnMap(back ? DragDrop.sourceHex : location) &&
                       std::any_of(units.begin(), units.end(), IsValidUnit);
  if (back) {
    MoveUnitsWithUndo(DragDrop.sourceHex, units, ReturnDragMode);
    if (DragDrop.tookUndoStep) DropLastGameUndo();
  } else {
    // The path as the pointer crossed it, ending where the units were dropped, so that a
    // replay leaves them there.
    DynamicArray<int> path = DragDrop.path;
    if (path.empty() || path.back() != location) path.push_back(location);
    MoveUnitsWithUndo(location, units, DropDragMode, [&units, &path] {
      for (int hex : path) RecordUnitsMoved(units, hex);
    });
  }
  FinishDrag();
  if (!redrawn) RedrawGameMap();
  // Put back where they were, the pieces have nothing to undo.
  TellHeldUndoNotice(!back);
}

void EndDragMove() {
  FinishDrag();
  RedrawGameMap();
  TellHeldUndoNotice(true);
}
