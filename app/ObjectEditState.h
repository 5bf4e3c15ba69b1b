#pragma once
// The state of object editing on an object layer: which object is selected and in which layer,
// what a drag on it does, the rubber band last drawn, and the object panel's pen, brush and
// text settings that new and selected objects take.
#include "ArrayHelpers.h"
#include "ColorHelpers.h"

#include <QImage>
#include <QString>
#include <cstdint>

// What a drag on the selected object does.
enum ObjectHandle : int32_t {
  HandleNewObject = 0,
  HandleTop = 1,
  HandleBottom = 2,
  HandleRight = 3,
  HandleLeft = 4,
  HandleTopLeft = 5,
  HandleTopRight = 6,
  HandleBottomLeft = 7,
  HandleBottomRight = 8,
  HandleMove = 10,
  HandleJustSelected = 11,  // the next release only clears it
};

struct MapVec_struct {
  int32_t Reserved = 0;
  int32_t Handle = HandleNewObject;
  int32_t Selected = -1;  // object index in Layer, -1 none
  int32_t Layer = -1;
  int32_t AnchorX = 0;    // a new object's first corner (map-window pixels while dragging)
  int32_t AnchorY = 0;
  int32_t Band[4] = {-1, -1, -1, -1};  // the rubber band shown on the map window, -1 none
  QString FontName;
  DynamicArray<int32_t> FontSizes = {8, 8};
  DynamicArray<int32_t> PenWidths = {2, 2};
  uint8_t FontStyle = 0;
  DynamicArray<int32_t> ListRows;  // object index of each row of the object list
  int32_t HandleSize = 8;          // half the side of a handle's square
  QImage PatternImage;             // the custom brush preview's work picture
  TColor PenColour = 0x0000FF;     // red
  TColor BrushColour = 0xFF0000;   // blue
};

extern MapVec_struct ObjectEdit;

// No object selected and no band shown (an undo, a new map, object mode entered).
void ClearObjectSelection();
// Start values: nothing selected, handle size 8, pen red, brush blue, widths 2.
void SetObjectEditStartupDefaults();
