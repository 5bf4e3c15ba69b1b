#pragma once
// The program-wide map state: the loaded map, its layer table and draw order, line definitions,
// sheets and the values the map file carries. Every subsystem reaches them by these names.
#include "MapTypes.h"

#include <QByteArray>
#include <QString>

extern map_data_struct MapData;
// The layer table; a layer keeps its slot for its whole life.
extern DynamicArray<layer_struct> MapLayers;
// Slots of the live layers in draw order, bottom first.
extern DynamicArray<int32_t> LayerDrawOrder;
extern DynamicArray<map_sheet_type_struct> MapSheets;
extern DynamicArray<linedefs_struct> LineDefinitions;
// The slot that edits go to, -1 for none.
extern int32_t ActiveLayer;
// The map has unsaved changes.
extern int32_t MapChanged;
// The open map has a layer table.
extern uint8_t MapHasLayers;
// 1 map, 3 tile.
extern uint8_t MapKind;

// File values of the open map.
extern QString MapPath;           // empty when none is open
extern QString MapSymbolSetFile;  // the terrain symbol set, as held in the map file
extern QString MapEcxFile;        // companion file name, stored and carried only
extern QString MapDescription;
extern int32_t MapFileVersion;
extern uint8_t MapFileFlag;
extern uint8_t StoreViewInMap;
extern DynamicArray<int32_t> TerrainDrawSequence;  // eight entries
extern DynamicArray<uint8_t> MapOptionBytes;       // seven entries

// The line/symbol link table and its file.
extern DynamicArray<line_to_sym_link_struct> LineSymLinks;
extern QString LineSymLinkFile;

// Rotation twins of the terrain set's symbols and the file they came from.
extern DynamicArray<rotated_syms_struct> AltSymbols;
extern QString AltSymbolsFile;

// One-entry lists: the line the line tool is drawing and the side ToggleHexSide adds.
extern DynamicArray<HexLine_struct> StagedHexLine;
extern DynamicArray<HexSide_struct> StagedHexSide;

// The undo entry being prepared before an undoable edit.
extern undo_struct PendingUndo;

// The geomorphic builder's tile list (the map reader resets it to the map just read) and its
// working copy.
extern DynamicArray<geo_maps_struct> GeoTiles;
extern DynamicArray<geo_maps_struct> GeoBuildTiles;
