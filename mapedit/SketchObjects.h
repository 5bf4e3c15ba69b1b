#pragma once
// Operations on the objects of an object layer that the object panel and the object tools'
// mouse code share: the panel's list rows, copying, swapping and deleting objects, storing an
// object's rectangle, and the geometry of handles and the rubber band.
#include "ArrayHelpers.h"
#include "MapTypes.h"

#include <QString>
#include <QStringList>

// The row of an object in the object list: "Line  (10,20) - (30,40)", "Rectangle  (5,5)",
// "Ellipse  (5,5)", or a text object's text followed by " (x,y)".
QString ObjectRowText(const vectortype_struct& object);
// The rows of the layer's list, topmost (last) object first, deleted ones left out; `rows`
// receives the object index of each row.
void ListObjectRows(int layer, QStringList& texts, DynamicArray<int32_t>& rows);

// Copies every field of object `from` into object `to` of the layer; the lists are copied and
// the custom brush picture becomes the target's own copy (or is dropped).
void CopyObject(int from, int to, int layer);
// Exchanges two objects of the layer (through a temporary appended and removed again).
void SwapObjects(int a, int b, int layer);
// Deletes the object: the only object of a layer stays as a deleted one (kind -1); otherwise
// the later objects move down one place and the list is one shorter.
void DeleteObject(int object, int layer);

// Stores the rectangle in both entries of the object's corner lists, negative values raised to
// 0 and the rest cut to the map's pixel size at the level. A text object's rectangle is the
// square of its second text height (at least 10) from its first corner.
void SetObjectBounds(int layer, int object, int level, int x1, int y1, int x2, int y2);
// The pin level of an object layer; -1 for any other layer or a slot outside the table.
int GetPinLevel(int layer);
// The kind of the object; -1 for a layer that is no object layer or an index outside it.
int GetObjectKind(int layer, int object);

// The handle of a selected object at a point, both in object coordinates: 1 top, 2 bottom,
// 3 right, 4 left, 5 to 8 the corners, 10 the move handle, 0 none. The handles are squares of
// +-grab around their points, tried in the order 1 to 8 and then the move handle.
int HandleAtPoint(const vectortype_struct& object, int x1, int y1, int x2, int y2, int px,
                  int py, int grab);
// The rubber band of a drag with the handle: for handle 0 from the anchor to the pointer,
// else the object's corners (a1..a2, map-window pixels) moved by the handle as the release
// will move them. Writes x1, y1, x2, y2 into band.
void RubberBandCorners(int handle, int anchorX, int anchorY, int ax1, int ay1, int ax2, int ay2,
                       int x, int y, int band[4]);
// The stored corners after a release of a resize or move handle at object point (x, y).
void MovedCorners(int handle, int& x1, int& y1, int& x2, int& y2, int x, int y);
