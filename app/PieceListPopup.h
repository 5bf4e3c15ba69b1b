#pragma once
// The list drawn beside the pointer over the map: the pieces under the pointer, or the terrain
// symbols of a hex, in a small dark box that lasts until the view is next copied from the map
// buffer.
#include "ArrayHelpers.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

struct PieceListEntry {
  QString text;
  QColor colour;
};

// At most this many entries are listed; one more line says that the rest are left out.
constexpr int PieceListMaxEntries = 20;

// What the list shows at map-window point (x, y) over `hex`. Kind 1: the pieces painted under
// the point (the unit selection map), each described with its place, in the selection colour
// when it belongs to the current selection and silver otherwise. Any other kind: the names of
// the hex's terrain symbols over every symbol layer. More than PieceListMaxEntries entries are
// cut, the last line reading "* More...".
DynamicArray<PieceListEntry> PieceListEntriesAt(int x, int y, int hex, int kind,
                                                const QColor& selectionColour);

// Draws the entries into `canvas` beside (x, y), `gap` pixels from the point, keeping the box
// inside the canvas where it fits. Answers the box drawn, its frame included.
QRect DrawPieceList(QImage& canvas, int x, int y, int gap,
                    const DynamicArray<PieceListEntry>& entries);
