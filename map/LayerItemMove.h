#pragma once
// Moving or deleting chosen items of one layer over the whole map, the items chosen by what
// they are: symbols by name, hex lines and sides by line definition, texts by their text.
#include "ArrayHelpers.h"

#include <QString>

// The rows of a layer's item list, in the order first met walking the hexes: one per distinct
// symbol name (value: the first symbol met with it), per line definition used (value: its
// index, row: its name), or per text item (value -1, row: the text, repeats kept).
void ListLayerItems(int layer, DynamicArray<int>& values, DynamicArray<QString>& rows);

// Mode 1 moves, 0 deletes the chosen items of `source` (into `destination`, a layer of the same
// kind, when moving). `values` are the chosen rows' values and `rows` their texts (symbols are
// matched by name, texts by text, lines and sides by definition). Answers the number of items
// taken out of the source; -1 when nothing can happen (no source, bad destination, same
// layer, nothing chosen).
int MoveOrDeleteLayerItems(int source, int destination, int mode, const DynamicArray<int>& values,
                           const DynamicArray<QString>& rows);

// Every symbol of the layers whose name holds "<SysGRS" (a flipped or mirrored copy made by the
// geomorphic rotation tool, named "<SysGRS <n>-F>" and the like) becomes symbol n, the one it
// was copied from, when n is a symbol of the set. Answers the number replaced.
int ReplaceRotationSymbols(const DynamicArray<int>& layers);
// n of such a name, -1 when the name is not one.
int RotationSymbolOrigin(const QString& name);
