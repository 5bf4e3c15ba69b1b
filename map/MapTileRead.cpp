/*
 * Opens the map file MapPath names and takes from it either a builder list entry or a set of merge
 * layers. Both uses share the path search and the header check, then part: the header alone fills
 * a GeoTiles entry, while layers are first gathered in a local list. That list reaches MapLayers
 * only after the whole tile has been read.
 */
#include "MapTileRead.h"

#include "BinaryIO.h"
#include "DialogSeam.h"
#include "FileSearch.h"
#include "LineDefinitions.h"
#include "MapFile.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "Paths.h"

#include <QFileInfo>
#include <memory>

namespace {

struct StreamCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

void LayersError() {
  Dialogs().systemBox(QStringLiteral("Warning"), QStringLiteral("Error Reading Layers."));
}

bool ReadTileLayers(FILE* stream, const map_file_header_struct& header, DynamicArray<layer_struct>& layers) {
  map_read_context_struct context;
  context.Version = header.Version;
  context.Levels = header.Levels;
  context.HexCount = header.Columns * header.Rows;
  const int32_t count = ReadBigEndianInt(stream);
  // The count is checked against the bytes left before the resize, so a damaged count cannot
  // demand a huge allocation.
  if (count < 0 || count > MaxLayerCount(BytesLeft(stream), context.Levels)) return LayersError(), false;
  layers.resize(size_t(count));
  for (layer_struct& layer : layers) {
    if (!ReadMapLayerRecord(stream, context, layer)) return false;
    const int payload = ReadLayerPayload(stream, layer, context);
    // Only kinds with a payload can be merged.
    if (payload < 0) return LayersError(), false;
    // Zero also rejects the tile, but without the box a negative result brings.
    if (payload == 0) return false;
    layer.On = 0;
    layer.State = -1;
  }
  // Sheets and line definitions go into local lists and are discarded; a failed sheet read still
  // rejects the tile.
  DynamicArray<map_sheet_type_struct> droppedSheets;
  if (!ReadMapSheets(stream, droppedSheets, false)) return false;
  DynamicArray<linedefs_struct> droppedDefinitions;
  ReadLineDefinitions(stream, droppedDefinitions);
  return true;
}

}  // namespace

int ReadTileMapFile(bool headerOnly, geo_maps_struct* size) {
  QString path = FindPathNoCase(LocalPath(MapPath));
  if (!path.isEmpty() && !QFileInfo(path).isFile()) path.clear();
  if (path.isEmpty()) {
    path = LocateFile(ExtractFileName(MapPath), QString());
    if (path.isEmpty()) return 0;
    // The found path replaces the global, so the list entry below records it; it stays changed
    // even if the read then fails.
    MapPath = path;
  }
  std::unique_ptr<FILE, StreamCloser> stream(OpenFileStream(path, "rb"));
  if (!stream) {
    Dialogs().systemBox(QStringLiteral("File Error"), QStringLiteral("Could not overlay geomorphic map file."));
    return 0;
  }
  map_file_header_struct header;
  if (!ReadMapFileHeader(stream.get(), header)) return 0;
  if (headerOnly) {
    geo_maps_struct tile;
    tile.MapPath = MapPath;
    tile.SymbolSetName = header.SymbolSetFile;
    tile.FirstColumn = NoValue;
    tile.FirstRow = NoValue;
    tile.Columns = header.Columns;
    tile.Rows = header.Rows;
    tile.GridType = header.GridType;
    GeoTiles.push_back(tile);
    return 1;
  }
  DynamicArray<layer_struct> layers;
  if (!ReadTileLayers(stream.get(), header, layers)) return 0;
  // Set only after the layers were read, so a failed read leaves the caller's record as it was.
  if (size) {
    size->Columns = header.Columns;
    size->Rows = header.Rows;
    size->GridType = header.GridType;
  }
  // Whole tile read: its layers join the table as merge sources, free slots first.
  for (layer_struct& layer : layers) {
    const int slot = AllocLayerSlot();
    MapLayers[size_t(slot)] = std::move(layer);
  }
  return 1;
}

int AddCurrentMapToTileList() { return ReadTileMapFile(true) == 1 ? 1 : -1; }

// The tile's own MapPath is not consulted here.
int LoadTileLayersForMerge(geo_maps_struct& tile) { return ReadTileMapFile(false, &tile) == 1 ? 1 : -1; }
