#pragma once
// The placement lists of the game view (MapUnitIndex): the on-map list, which is the master of
// the draw order (bottom first), and the per-hex lists derived from it; the map hit test; the
// unit clipboard; and small operations on integer lists that the editors reorder with.
#include "ArrayHelpers.h"

#include <QString>

// Makes the per-hex lists agree with the on-map list: for every hex (location < 0) or for one.
// With redraw the stack pictures of what was rebuilt are rebuilt too. Creates the per-hex lists
// (and rebuilds everything) when they do not exist yet.
// Where the unit lies (a hex, or off the map); -1 for an index that is no unit.
int LocationOf(int unit);
void RebuildLocationLists(int location, bool redraw);
// Makes the on-map list anew from Units in index order and rebuilds everything (not in
// editions 2 and 3, nor without units).
void RebuildOnMapList();
// Every per-hex list and stack picture rebuilt, then the map redrawn.
void RefreshAllLocations();
// Moves the unit to the top (or bottom) of the draw order; with rebuild, its hex's list too.
void MoveInDrawOrder(int unit, bool toTop, bool rebuild);
// Puts units that now lie at `location` on top of the draw order in list order (a unit listed
// twice goes where its last listing puts it) and makes the hex's list agree: the same lists a
// rebuild of the hex gives, kept up without walking the whole draw order through the hex's list.
// Every listed unit must be valid and lie at `location`. With redraw as RebuildLocationLists.
void RaiseToTopAt(int location, const DynamicArray<int>& units, bool redraw);
// A unit was put at the hex without being raised: its list may disagree with the draw order
// until it is rebuilt, so raising units there rebuilds it in full.
void MarkHexListUnsettled(int location);
// Each listed unit to the top (in list order) or bottom, then each touched hex rebuilt once.
void ChangeDrawOrder(const DynamicArray<int>& units, bool toTop);
// Position of the unit in the hex's list; -1 not there or invalid unit, -2 not a hex, -3 the
// per-hex lists do not exist.
int FindUnitInLocation(int unit, int location);
// The on-map units at the hex in draw order; kind 1 pieces, 2 cards, anything else all.
void UnitsAtLocationOfKind(int location, int kind, DynamicArray<int>& out);
// The hex's units the logged-on player may see, in list order.
void ListVisibleUnitsAt(int location, DynamicArray<int>& out);
void ListVisibleUnitsAtWithText(int location, DynamicArray<int>& units, DynamicArray<QString>& texts,
                                bool includeCards);
// The map hit test: the units painted under a map-window point that the logged-on player may
// see (kind filter <= 0: any kind).
int UnitsAtPixel(int kindFilter, int x, int y, DynamicArray<int>& units, int& pieces, int& cards);

// Takes the unit off its hex (it keeps its place in the on-map list with location -1). False for
// an invalid unit or one that was not on the map.
bool TakeUnitOffMap(int unit, bool redraw);
// Takes the pool's claim off the unit: pool -1, and out of that pool's member list.
void TakeUnitOutOfPool(int unit);

// Clipboard: the hex's visible units, cut (taken off the map) or copied (as new records off the
// map); answers the clipboard's length.
int CopyUnitsAtLocation(int location, bool cut);
// Replaces every clipboard entry by a fresh copy of it, off the map.
void PasteClipboardUnits();

// Integer list operations.
void MoveListItem(int from, int to, DynamicArray<int>& list);
int IndexInList(int value, const DynamicArray<int>& list);
void MoveItemsToPosition(DynamicArray<int>& list, const DynamicArray<int>& selection, int position);
void SetListMembership(int value, DynamicArray<int>& list, bool member);
