#pragma once
// Joining layers of one kind (symbols, hex lines, hex sides, texts): the items of each source
// are appended, hex by hex, after the destination's items; nothing is compared or removed.

// Appends every checked source (other than the destination) into the destination, which is a
// new layer of the kind named `newName` when `destination` is -1; with `deleteSources` the
// sources are deleted afterwards. The draw order then becomes every used slot in slot order.
// Answers the destination, or -1 when the kind cannot be merged or the destination is not a
// layer of the kind (nothing changes).
#include "ArrayHelpers.h"

#include <QString>

int MergeLayers(int kind, const DynamicArray<int>& sources, int destination,
                const QString& newName, bool deleteSources);
// True for the kinds that can be merged: 1 symbols, 2 hex lines, 3 hex sides, 5 texts.
bool IsMergeableKind(int kind);
