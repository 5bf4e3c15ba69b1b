#pragma once
// Pieces dragged on the map in the game views. A plain left press on a hex (no design mode)
// starts the 250 ms drag-or-click timer. When it fires with the button still held, or when
// the pointer has moved past the drag distance before, the pieces under the press point that
// the logged-on player sees begin a drag (one "Drag Movement" undo step): they leave the map,
// their picture follows the pointer and the hexes crossed are marked. The release drops them
// on the hex under it; off the map, on their own hex, or on Esc they go back and the step is
// dropped. A release before the timer is a click on the stack. A design mode started meanwhile
// puts a running drag back first. A zoom or scroll before the timer decides drops the press:
// the press point then lies over another hex, whose stack it must neither open nor drag. While
// the objects window is open it is what the window has picked that is dragged, and after a drop
// the window shows the stack dropped on (or closes).
#include "ArrayHelpers.h"
#include "ViewGeometry.h"

#include <QCursor>
#include <QObject>
#include <QTimer>
#include <functional>

class TMainForm;
struct MapPointer;
class QKeyEvent;

class MapDragHandling : public QObject {
  Q_OBJECT
 public:
  explicit MapDragHandling(TMainForm& form);

  // The one-shot drag-or-click timer (exposed so tests can tick it).
  QTimer dragDropTimer;
  void dragDropTimerTimer();

  // Whether a drag this map started is running.
  bool MapDragRunning() const;
  // A player handing over: a running drag puts its pieces back, and a press still waiting on
  // the timer opens or drags nothing for the next player.
  void EndForHandOver();

  // Hooks of the floating group windows, which take a drop released over one of them (true:
  // the window took the units and ended the drag), follow a drag passing over them, and show
  // the stack of a hex clicked that holds two or more units. Unset: the map handles it alone.
  std::function<bool(const MapPointer&)> dropOnGroupWindow;
  std::function<void(const MapPointer&)> dragPassing;
  std::function<void(int location, const DynamicArray<int>& units)> showLocationWindow;
  // A click on a hex showing the player fewer than two units closes the objects window (which
  // this does unless replaced).
  std::function<void()> closeObjectsWindow;

 private:
  friend void InstallMapDrag(TMainForm& form);
  void Press(const MapPointer& pointer);
  void Move(const MapPointer& pointer);
  void Release(const MapPointer& pointer);
  bool Key(QKeyEvent* event);
  // The drag of the pieces under the press point, when the player may see any there.
  void StartDrag();
  // Puts the dragged pieces back on their hex and drops the drag's undo step.
  void CancelDrag();
  void RestoreCursor();
  // Whether a zoom or scroll has moved the map under the press point since the press.
  bool ViewMovedSincePress() const;

  TMainForm& form_;
  bool armed_ = false;     // a press in a game view started the timer
  bool mapDrag_ = false;   // the running drag began on the map
  QCursor cursorBefore_;
  ViewGeometry pressView_;  // the view the press point was made in
};

// Registers the drag handling with the window's no-mode handler (which keeps selecting the hex).
void InstallMapDrag(TMainForm& form);
// The window's drag handling; null before it is installed.
MapDragHandling* MapDrag(TMainForm& form);
