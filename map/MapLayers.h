#pragma once
// The layer table: layers of every kind in reusable slots, the draw order, and the operations
// that allocate, find, create on demand, release, clear, copy and describe them.
#include "FileLimits.h"
#include "MapGlobals.h"

#include <QString>

// Whether `more` layers can still join the map: a map file holds at most MaxMapLayers, so no
// edit may make more than the reader takes back. Counts the layers of the draw order.
bool HasRoomForLayers(int more = 1);
// The box that says the map holds all the layers it can.
void ReportLayerLimit();

// A reset slot of kind 0, reused from the first free slot or appended. Never fails; not added
// to the draw order.
int AllocLayerSlot();
// Per-kind allocators; none adds the slot to the draw order.
int AllocSymbolLayer();
int AllocHexLineLayer();
int AllocHexSideLayer();
int AllocElevationLayer();
int AllocTextLayer();
int AllocGridLayer();
int AllocImageLayer();
int AllocObjectLayer(int pinLevel);

// Draw order = every live slot (kind 1..254) in slot order; returns its length.
int RebuildDrawOrder();
// Deletes a layer: releases it and takes its slot out of the draw order, keeping the order
// of the others. Returns the draw order's length.
int FreeLayerAndRebuildDrawOrder(int slot);
// Every slot of the kind, topmost first; returns the topmost or -1.
int ListLayersOfKind(int kind, DynamicArray<int>& list);
// Every slot of kind 7 or 8 in slot order; returns the count.
int ListImageLayers(DynamicArray<int>& list);
// A new layer of the kind with the allocator's default name, not yet in the draw order (objects
// pinned at the current zoom); -1 for a kind without an allocator.
int AllocLayerOfKind(int kind);
// ActiveLayer when it has the kind, else the topmost layer of the kind, else a new one put on
// top of the draw order; -1 for a kind without an allocator, and (after ReportLayerLimit) when
// the map has no room for a new layer. Never changes ActiveLayer.
int GetOrCreateLayerOfKind(int kind);
int GetOrCreateObjectLayer();
// Kind 0, hidden, name "NULL"; releases the payload of the old kind.
void FreeLayerContents(int slot);
// Releases every kind's payload (scratch layers); the last slot is dropped from the table.
void ResetLayerSlot(int slot);
// Releases every layer and empties the table, the sheets and the draw order; HexCount 0 and
// the map no longer loaded.
void ClearMapLayers();

void ClearSymbolLayerHexes(int slot);
void ClearHexLineLayerHexes(int slot);
void ClearHexSideLayerHexes(int slot);
void ClearTextLayerHexes(int slot);
void EmptyHexLineLayer(int slot);
void EmptyHexSideLayer(int slot);
void EmptyTextLayer(int slot);

void CopySymbolLayerData(int from, int to);
void CopyElevationLayerData(int from, int to);
void CopyHexLineLayerData(int from, int to);
void CopyHexLines(int from, int to, int fromHex, int toHex);
void CopyHexSideLayerData(int from, int to);
void CopyHexSides(int from, int to, int fromHex, int toHex);
void CopyTextLayerData(int from, int to);
void CopyHexTexts(int from, int to, int fromHex, int toHex);
// Copies (with move 1: moves) every item of the source hex whose Text equals `text`.
void CopyNamedHexText(const QByteArray& text, int from, int to, int fromHex, int toHex, int move);

// Status-line descriptions of one hex; layer -1 walks every layer of the kind.
QString DescribeHexSymbols(int layer, int hex, DynamicArray<int>& ids, DynamicArray<QString>& names);
QString DescribeHexLinesAndSides(int lineLayer, int sideLayer, int hex);
QString DescribeHexTexts(int layer, int hex);

// The hex's value in the lowest elevation layer of the draw order; -1 when none or off map.
int GetHexElevation(int hex);
bool LayerFitsDesignMode(int slot);
// Loads every picture of every picture layer; 1 when a picture file was missing. Pictures
// beyond `pixelBudget` pixels in all stay empty, as if missing, and one box says so.
int LoadImageLayerFiles(int64_t pixelBudget = MaxMapPicturePixels);
// Folder of MapPath (ending in '/'), else ProgramFolder.
QString GetMapFolder();

// A readable text for a layer kind, e.g. "Hex Lines".
QString LayerKindName(int kind);
