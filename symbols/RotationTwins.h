#pragma once
// The rotation twins of the map's terrain symbols (AltSymbols): for each symbol, the symbols
// that show its picture flipped (rows reversed), mirrored (columns reversed) or both, used when
// a geomorphic tile is placed turned. Kinds: 1 flipped, 2 mirrored, 3 both.
#include <QString>

// Fits the table to the terrain set's symbol count (missing rows -1, extra rows cut) and clears
// entries that point past the set, at their own row, or at a symbol named "UnUsed".
void FitRotationTwinTable();
// The twin of `symbol` of `kind`, -1 when none or outside the table.
int RotationTwin(int symbol, int kind);
// Sets a twin, growing the table to hold the row.
void SetRotationTwin(int symbol, int kind, int twin);
// "<SysGRS 12-F>" for the flipped twin of symbol 12 ("-M" mirrored, "-FM" both).
QString TwinSymbolName(int source, int kind);
// Copies `source` into a new terrain symbol of the twin's name, turns its picture and records
// it as the twin. The new index, -1 when the copy failed. The set file is not written.
int CreateRotationTwin(int source, int kind);
// The first symbol after `after` with no twin of any kind; 0 when there is none.
int FindSymbolWithoutTwins(int after);
