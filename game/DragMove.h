#pragma once
// A drag of pieces or cards on the map, at the model's level: starting one takes the dragged
// units off the map (so that the map draws without them) under one "Drag Movement" undo step
// and composes the picture that follows the pointer; dropping it puts them on a hex.
#include "ArrayHelpers.h"

#include <QImage>

// The drag in progress.
struct DrgNDrp_struct {
  int kind = 'U';  // 'U' pieces only, 'C' cards only, 'M' mixed
  bool dragging = false;
  DynamicArray<int> units;  // dragged units
  DynamicArray<int> path;   // hexes the pointer crossed, in order (the mouse handling adds them)
  int sourceHex = -1;       // location of the first dragged unit when the drag began
  int startX = 0, startY = 0;
  int imageX = 0, imageY = 0;  // where the picture is drawn (the pointer)
  QImage image;  // the dragged units' pictures, cascading downwards; black is transparent
  QImage mask;   // white where the picture is black, black elsewhere (AND, then the image OR)
  // Whether the drag took its undo step (none is taken while a replay runs), so that putting
  // the units back drops that step and no other.
  bool tookUndoStep = false;
};
inline DrgNDrp_struct DragDrop;

// Largest working area of the drag picture, and how far each further unit's picture is moved
// down (for the first 100 after the first).
constexpr int DragImageWidth = 500;
constexpr int DragImageHeight = 1500;
constexpr int DragCascadeStep = 2;
constexpr int DragCascadeUnits = 100;

// Starts dragging the units under the pointer at (x, y); the whole current selection instead
// when its first unit stands on the first one's hex. Nothing for an empty list.
void BeginDragMove(const DynamicArray<int>& units, int x, int y);
// Drops the drag on a hex: off the map or on its source hex the units go back where they were
// and the drag's undo step is dropped; elsewhere they are placed there, marked moved, and one
// move entry per path hex is recorded (ending on the drop hex). Then the drag ends.
void DropDragMove(int location);
// Ends a drag: flag cleared, lists emptied, group windows back to full opacity, map redrawn.
void EndDragMove();
