#pragma once
// The edits a click on one hex sets off in map creation, and the map pop-up's commands on the
// hex under the last right click. They work on the active layer (ActiveLayer) unless said
// otherwise and ignore a hex outside the layer's per-hex lists. Callers take the undo snapshot
// (TakeMapSnapshot) and redraw, except where a routine says it does so itself.
#include <QString>

// Options of the place-symbols panel, copied from its boxes before each placement.
extern bool AddSymbolsOnTop;   // add on top; false: replace the top symbol
extern bool AllowDuplicates;   // a symbol may be in a hex twice
extern bool RandomAlternate;   // place a random symbol of the current symbol's name
extern bool CycleVariants;     // cycle through the current symbol's family
extern int CycleLastHex;       // hex of the last cycling click, -1 none
extern int CycleLastSymbol;    // symbol that click left there, -1 none

// Names the operation and writes the whole-map undo snapshot.
void TakeMapSnapshot(const QString& caption);

// Places CurrentMapSymbol (or a random variant, or the next of its family) at the hex. Returns
// the symbol placed, 0 when a duplicate was refused, -1 or -2 from cycling when nothing was.
int PlaceSymbolAtHex(int hex);
// The next member of the symbol's family (symbols whose names contain the first four
// characters of its name) at the hex: appended on a first click, replacing the top symbol on
// repeated clicks of one hex. -1 outside the active layer, -2 when the family is empty.
int CycleSymbolVariant(int hex, int symbol);
int PickRandomAlternate(int symbol);
// Removes the top symbol of the topmost shown symbol layer that has one at the hex; 1 when one
// was removed.
int EraseTopVisibleSymbol(int hex);
// Removes the top symbol of the hex in the active layer; 1 when the hex is in the layer.
int RemoveTopSymbolAtHex(int hex);

// Area fills from the hex over the index grid's edge neighbours (same row, column +-1; same
// column, row +-1). Both take their own undo snapshot ("Map Fill", "Elevation Fill"); a hex off
// the map changes nothing. The symbol fill places at every hex of the clicked hex's terrain
// combination region and renumbers the combinations.
void FillSymbolArea(int hex);
void FillElevationArea(int hex);

// Items of one kind leave the hex: kind 1 symbols, 2 hex lines, 3 hex sides, 4 texts. Scope 1
// the active layer, 2 every layer of the kind that is shown plus the active one, 3 every layer
// of the kind. With recordUndo the snapshot "Location Clear" comes first. No redraw.
void ClearLocation(int kind, int hex, bool recordUndo, int scope);

// The map pop-up's commands on a hex (no redraw). Each marks the map changed when it changes it.
void ClearHexInActiveLayer(int hex);
void ClearHexInAllLayers(int hex);
// The first symbol of the hex's list in the active layer (bottom first) that differs from
// CurrentMapSymbol becomes the current one; false for a hex outside the layer.
bool CopySymbolFromMap(int hex);
// The top symbol goes to the bottom; false when the hex holds fewer than two.
bool PushSymbolDown(int hex);
