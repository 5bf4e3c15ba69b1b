/*
 * Defines the program-wide map state with the values it has before a map is opened: empty layer
 * table, no active layer, no path, nothing unsaved. The map reader and the layer functions later
 * change these same objects in place.
 */
#include "MapGlobals.h"
#include "MapViewState.h"

map_data_struct MapData;
DynamicArray<layer_struct> MapLayers;
DynamicArray<int32_t> LayerDrawOrder;
DynamicArray<map_sheet_type_struct> MapSheets;
DynamicArray<linedefs_struct> LineDefinitions;
int32_t ActiveLayer = -1;
int32_t MapChanged = 0;
uint8_t MapHasLayers = 0;
uint8_t MapKind = 1;

QString MapPath;
QString MapSymbolSetFile;
QString MapEcxFile;
QString MapDescription;
int32_t MapFileVersion = 307;
uint8_t MapFileFlag = 1;
uint8_t StoreViewInMap = 0;
// Entry i starts as i, so the sequence begins in plain ascending order.
DynamicArray<int32_t> TerrainDrawSequence{0, 1, 2, 3, 4, 5, 6, 7};
DynamicArray<uint8_t> MapOptionBytes{1, 1, 1, 1, 1, 1, 1};

DynamicArray<line_to_sym_link_struct> LineSymLinks;
QString LineSymLinkFile;

DynamicArray<rotated_syms_struct> AltSymbols;
QString AltSymbolsFile;

// Built with one default entry, so entry 0 exists from the start.
DynamicArray<HexLine_struct> StagedHexLine(1);
DynamicArray<HexSide_struct> StagedHexSide(1);

undo_struct PendingUndo;

DynamicArray<geo_maps_struct> GeoTiles;
DynamicArray<geo_maps_struct> GeoBuildTiles;

int32_t ViewTopLeftHex = 0;
QPoint ScrollPosition(0, 0);
int32_t ZoomPercent = 0;
int32_t ZoomLevel = 0;
bool ZoomByLevels = false;
int32_t DesignMode = 0;
int32_t ElevationDisplay = 0;
