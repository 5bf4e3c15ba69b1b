#pragma once
// The pieces a drag out of a floating group window carries, as the drag's own MIME data: which
// window they come from (its kind, container and hex) and the unit indices, in window order.
// Decoding checks everything, since a drop may bring data from anywhere.
#include "ArrayHelpers.h"

#include <QByteArray>
#include <QString>

class QMimeData;

// The MIME type of dragged pieces; nothing else carries it.
QString PieceDragMimeType();

struct piece_drag_struct {
  int sourceWindow = -1;  // index in the group window list
  char sourceKind = 0;    // 'L', 'U' or 'C'
  int container = -1;     // the pool or card container shown, -1 for a hex
  int location = -1;      // the hex shown by a location window
  DynamicArray<int> units;
};

// The drag's kind: 'U' only pieces, 'C' only cards, 'M' mixed or nothing that is a unit.
char PieceDragKind(const DynamicArray<int>& units);

QByteArray EncodePieceDrag(const piece_drag_struct& drag);
// False (and `drag` unchanged) for bytes that are not a whole, sane piece drag.
bool DecodePieceDrag(const QByteArray& bytes, piece_drag_struct& drag);
// A new MIME object for a drag (the caller hands it to the drag, which owns it).
QMimeData* NewPieceDragMime(const piece_drag_struct& drag);
// False when the data carries no piece drag of ours.
bool PieceDragFromMime(const QMimeData* data, piece_drag_struct& drag);
