#pragma once
// The cached stack pictures of the game pieces on the map. Every hex that holds pieces or cards
// the logged-on player may see keeps three bitmaps (MapUnitIndex.stackImages): the pieces drawn
// on each other with their facing markers, its mask, and the same shapes in the pieces' pick
// ids. A change of the hex's pieces (and for every hex loads, zoom, display changes and a new
// viewer) frees them at once; they are composed again when first used, by the render that
// draws the hex or by whatever else asks for them. A large map opens without composing the
// stacks of hexes nobody looks at, and no picture made for one viewer outlives the change.
#include "ArrayHelpers.h"
#include "GameRecords.h"

#include <QImage>
#include <QPoint>
#include <QPolygon>
#include <QRect>

// One piece or card as a stack draws it: with its own symbol, the player's hidden symbol for
// it, or (hiddenPicture) the hidden-unit picture.
struct stack_entry_struct {
  int unit = -1;
  int symbol = -1;
  int set = 0;
  bool hiddenPicture = false;
};

// The stack work area: pieces are composed around the cell at (StackCellOrigin,
// StackCellOrigin) of a StackWorkSize square.
constexpr int StackWorkSize = 1500;
constexpr int StackCellOrigin = 750;

// Composes (or frees, when nothing is left to show) one hex's stack pictures now.
void BuildStackImage(int hex);
// Frees one hex's stack pictures, to be composed on their next use; its pieces lose their pick
// ids, so no click finds them through a picture of what was there.
void ForgetStackImage(int hex);
// The same for every hex; pick ids start again at 100.
void ForgetAllStackImages();
// How many times stack pictures were dropped (one hex's, all of them, or the records made anew):
// while it stays the same, every stack found composed stays so.
quint64 StackDropCount();
// The hex's stack pictures for its pieces and the viewer as they stand, composed first when
// they are not (an empty record for a hex off the map or without pictures).
const stack_image_struct& CurrentStackImage(int hex);
// The pictures kept for the hex as they are, composed or not (an empty record when none are).
const stack_image_struct& StoredStackImage(int hex);

// What the logged-on player may see of the units, with the symbol each is drawn with.
void FilterVisiblePieces(const DynamicArray<int>& units, DynamicArray<stack_entry_struct>& entries,
                         int& pieces, int& cards);
// Orders the entries by the logged-on player's draw priorities (the type listed first on top).
void SortByDrawPriority(DynamicArray<stack_entry_struct>& entries);
void ComposeStackImage(int hex, int pieces, int cards, DynamicArray<stack_entry_struct> entries);

// Top-left corner of a piece of the symbol in the cell at (cx, cy) for a placement code.
QPoint PlacePieceInCell(int symbol, int set, int code, int cx, int cy);
QPoint CentrePieceInCell(int width, int height, int cx, int cy);

// Clears the unit selection map to black for a new frame (only what the stacks wrote into it,
// when nothing else has written there since).
void ClearUnitSelectionMap();
// Copies the hex's stack (composed first when it is not) into MapBuffer and its pick ids into
// the unit selection map, with the hex box's top-left at (x, y) of the buffer.
void DrawStackImage(int hex, int x, int y);

// The facing marker of a piece w x h at (px, py) in the cell at (cx, cy); the rectangle it
// painted (empty when none).
QRect DrawFacingMarker(QImage& canvas, int cx, int cy, int w, int h, int px, int py, int facing);
QPolygon FacingTabPoints(int x, int y, int w, int h, int angle, int thickness);
QPolygon FacingEdgeMarkPoints(int cx, int cy, int level, int angle);
QPoint FacingEdgeAnchor(int r, int cx, int cy, int level, int angle);
