#pragma once
// Appending every symbol of another set file to the edited set (type 1 the terrain set, 2 the
// current unit set): names and pixels only, packed after the existing cells. The other set
// needs the same number of zoom levels and, for terrain, the same cell size on every level.
#include "SymbolSetModel.h"

#include <QString>
#include <functional>

enum class MergeCheck { Unreadable, Refused, Ready };

// Reads the other set's file into `other` and checks it against the edited set. Unreadable:
// the reader has shown its box. Refused: `refusal` holds the reason for the user.
MergeCheck ReadMergeSet(const QString& path, int setType, symbol_data& other, QString& refusal);
// Loads the other set's sheets (one per level). 0 when it has no symbols or a sheet is missing
// or unreadable (a box says which), 1 when loaded.
int LoadMergeSheets(int setType, symbol_data& other);
// Appends other symbol `index` with its name and pixels; the new symbol's index.
int CopyMergedSymbol(int setType, const symbol_data& other, int index);
// Loads the sheets and appends every symbol in the other set's order; `progress` (index,
// count) follows each symbol. The number of symbols appended (0 when the sheets failed).
int MergeSymbolSet(int setType, symbol_data& other,
                   const std::function<void(int, int)>& progress = {});
