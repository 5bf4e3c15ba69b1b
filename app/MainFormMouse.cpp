// The map window's mouse, wheel and key input: the common part (press state, the hex under the
// pointer, the map pop-up, the hover read-out) and the hand-off to the current design mode's
// handler (DesignModeTable.h).
#include "MainForm.h"

#include "GameRecords.h"
#include "LayerAccess.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "ReplayRecording.h"
#include "UnitPlacement.h"
#include "Visibility.h"
#include "ui_TMainForm.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

MapPointer TMainForm::PointerFrom(QMouseEvent* event, int hex) const {
  MapPointer pointer;
  const QPoint at = event->position().toPoint();
  pointer.x = at.x();
  pointer.y = at.y();
  pointer.hex = hex;
  pointer.button = event->button();
  pointer.buttons = event->buttons();
  pointer.modifiers = event->modifiers();
  pointer.globalPos = event->globalPosition().toPoint();
  return pointer;
}

void TMainForm::MapWinMouseDown(QMouseEvent* event) {
  MouseButtonDown = false;
  if (!MapData.Loaded) return;
  // The press acts where it happened: a click that no move preceded must not edit the hex of
  // an older pointer position.
  const QPoint at = event->position().toPoint();
  LastMouseX = at.x();
  LastMouseY = at.y();
  const int hex = HexAtPixel(at.x(), at.y());
  MouseDownHex = hex;
  MouseButtonDown = true;
  MouseDownX = at.x();
  MouseDownY = at.y();
  const MapPointer pointer = PointerFrom(event, hex);
  const DesignModeHandler* handler = designModes_.Find(DesignMode);
  if (event->button() == Qt::LeftButton) {
    if (handler && handler->press) handler->press(pointer);
  } else if (event->button() == Qt::RightButton) {
    if (handler && handler->rightPress && handler->rightPress(pointer)) return;
    ShowMapPopup(pointer);
  }
}

void TMainForm::ShowMapPopup(const MapPointer& pointer) {
  const bool placing = DesignMode == 1;
  ui->ClearLastEntered1->setVisible(placing);
  additionalSymMenu->menuAction()->setVisible(placing);
  bool clearable = false;
  if (const layer_struct* layer = LayerAt(ActiveLayer)) {
    const int kind = layer->Kind;
    clearable = kind == LayerSymbols || kind == LayerHexLines || kind == LayerHexSides ||
                kind == LayerText;
  }
  EnableCommand(ui->ClearHexInLayer1, clearable);
  MapData.SelectedHex = pointer.hex;
  if (ViewMode == 1) mapMainPop->popup(pointer.globalPos);
  else if ((ViewMode == 2 || ViewMode == 3) && DesignMode == 0 && showGamePopup) showGamePopup(pointer);
}

void TMainForm::MapWinMouseMove(QMouseEvent* event) {
  // Only the user's own move lets the edge scroll act: not one the toolkit reports for a
  // pointer that stayed where it was while the map grew under it.
  if (event->globalPosition().toPoint() != edgeRestPoint_) edgeScrollArmed_ = true;
  if (!MapData.Loaded) return;
  const QPoint at = event->position().toPoint();
  if (at.x() == LastMouseX && at.y() == LastMouseY) return;
  LastMouseX = at.x();
  LastMouseY = at.y();
  const int hex = HexAtPixel(at.x(), at.y());
  if (hex < 0) {
    if (const DesignModeHandler* handler = designModes_.Find(DesignMode); handler && handler->moveOffMap)
      handler->moveOffMap(PointerFrom(event, hex));
    return;
  }
  // The list goes first: it refreshes the view, which the mode's own drawing then goes over.
  ShowPiecesAtPointer(at.x(), at.y(), hex, 1);
  const MapPointer pointer = PointerFrom(event, hex);
  if (const DesignModeHandler* handler = designModes_.Find(DesignMode); handler && handler->move)
    handler->move(pointer);
  ShowHexReadout(hex, at.x(), at.y());
  ShowUnitStats(hex);
}

void TMainForm::MapWinMouseUp(QMouseEvent* event) {
  if (!MapData.Loaded) return;
  MouseButtonDown = false;
  const QPoint at = event->position().toPoint();
  const MapPointer pointer = PointerFrom(event, HexAtPixel(at.x(), at.y()));
  if (const DesignModeHandler* handler = designModes_.Find(DesignMode);
      handler && handler->release)
    handler->release(pointer);
}

void TMainForm::MapWinDoubleClick(QMouseEvent* event) {
  if (!MapData.Loaded) return;
  const QPoint at = event->position().toPoint();
  // The double click stands for the press it ends with.
  MouseDownHex = HexAtPixel(at.x(), at.y());
  const MapPointer pointer = PointerFrom(event, MouseDownHex);
  // Without a mode it moves the pieces of the last right-click to the hex, on top of its stack:
  // a move of the game, which Undo takes back and the replay shows.
  if (DesignMode == 0 && !CurrentSelection.rightClickUnits.empty()) {
    if (MouseDownHex < 0) return;
    // Only what the player sees now: another player may have logged on since the right-click.
    DynamicArray<int> units;
    for (int unit : CurrentSelection.rightClickUnits)
      if (IsUnitVisible(unit)) units.push_back(unit);
    const int hex = MouseDownHex;
    MoveUnitsWithUndo(hex, units, MoveUnitsMode, [&units, hex] { RecordUnitsMoved(units, hex); });
    return;
  }
  if (const DesignModeHandler* handler = designModes_.Find(DesignMode);
      handler && handler->doubleClick)
    handler->doubleClick(pointer);
}

void TMainForm::MapWinWheel(QWheelEvent* event) {
  if (!MapData.Loaded) return;
  MapPointer pointer;
  const QPoint at = event->position().toPoint();
  pointer.x = at.x();
  pointer.y = at.y();
  pointer.hex = HexAtPixel(at.x(), at.y());
  pointer.buttons = event->buttons();
  pointer.modifiers = event->modifiers();
  pointer.globalPos = event->globalPosition().toPoint();
  const QPoint delta = event->angleDelta();
  const bool sideways = delta.x() != 0 || (event->modifiers() & Qt::ShiftModifier);
  pointer.wheelSteps = (delta.y() != 0 ? delta.y() : delta.x()) / 120;
  event->accept();
  if (const DesignModeHandler* handler = designModes_.Find(DesignMode);
      handler && handler->wheel && handler->wheel(pointer))
    return;
  // Without a mode of its own the wheel scrolls the map, a hex per notch.
  const int steps = pointer.wheelSteps;
  if (steps == 0) return;
  if (sideways) ScrollMapBy(steps > 0 ? QStringLiteral("left") : QStringLiteral("right"), std::abs(steps));
  else ScrollMapBy(steps > 0 ? QStringLiteral("up") : QStringLiteral("down"), std::abs(steps));
}

void TMainForm::keyPressEvent(QKeyEvent* event) {
  if (const DesignModeHandler* handler = designModes_.Find(DesignMode);
      handler && handler->key && handler->key(event)) {
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}
