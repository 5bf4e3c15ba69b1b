#include "TileAssembly.h"

#include "BaseTerrainList.h"
#include "DialogSeam.h"
#include "FileLimits.h"
#include "HexEdits.h"
#include "HexGeometry.h"
#include "LayerAccess.h"
#include "MapLayers.h"
#include "MapTileRead.h"
#include "OverlaySymbols.h"
#include "ProgramRandom.h"
#include "TerrainSetLink.h"
#include "TileSeams.h"
#include "TileTransforms.h"

#include <algorithm>
#include <limits>

namespace {

bool IsPlaced(const geo_maps_struct& tile) {
  return tile.FirstColumn != NoValue && tile.FirstRow != NoValue;
}

// A flipped, unmirrored tile on a vertical-hex map has its even columns moved a row down, so
// it covers one row more than its file holds.
bool AddsRow(const geo_maps_struct& tile) {
  return tile.Flip == 1 && tile.Mirror != 1 && TerrainGridType() == GridVerticalHex;
}

int MergedRows(const geo_maps_struct& tile) { return tile.Rows + (AddsRow(tile) && tile.Rows < INT32_MAX ? 1 : 0); }

struct RememberedLayer {
  QString Name;
  uint8_t On = 0;
};

// Brings the tile's layers, just read as merge sources, into the orientation it is placed in.
void TurnTile(const geo_maps_struct& tile) {
  const int grid = TerrainGridType();
  const bool flip = tile.Flip == 1, mirror = tile.Mirror == 1;
  if (flip && !mirror) {
    FlipTileLayers(-1, tile.Columns, tile.Rows, grid == GridVerticalHex ? 1 : 0);
  } else if (!flip && mirror) {
    MirrorTileLayers(-1, tile.Columns, tile.Rows);
  } else if (flip && mirror && grid == GridHorizontalHex) {
    // Turned both ways, hex and square layouts come out where they were and only the symbols
    // change to their twins; horizontal hexes move.
    FlipTileLayers(-1, tile.Columns, tile.Rows, 0);
    MirrorTileLayers(-1, tile.Columns, tile.Rows);
  }
}

// Merges every merge-source layer now in the table into the built map; false after a layer
// that found no target (the message has been shown).
bool MergeTileSources(int tileIndex, const geo_maps_struct& tile) {
  for (size_t j = 0; j < MapLayers.size(); ++j) {
    const layer_struct& source = MapLayers[j];
    if (source.State >= 0 || source.Kind < LayerSymbols || source.Kind > LayerImage) continue;
    const int kind = source.Kind;
    const int target = FindOrCreateMergeTarget(int(j));
    if (target == NoRoomForLayer) {
      ReportLayerLimit();
      return false;
    }
    if (target < 0) {
      Dialogs().showMessage(QStringLiteral("Merge Error on Layer Type ") + QString::number(kind));
      return false;
    }
    if (kind <= LayerText) MergeTileLayer(tileIndex, int(j), target, tile.Flip, tile.Mirror);
  }
  return true;
}

// A tile's merge sources that were not merged (object layers, pictures, repeated grid layers)
// are released once the tile is done, so they are never taken for the next tile's and the
// built map's table holds only its own layers.
void ReleaseUnmergedSources() {
  for (size_t j = 0; j < MapLayers.size(); ++j) {
    if (MapLayers[j].State < 0 && MapLayers[j].Kind != LayerFree) FreeLayerContents(int(j));
  }
}

}  // namespace

// Placements come from map set files too: sums are taken wide and clamped, never wrapped.
int ClampedSum(int64_t a, int64_t b) {
  return int(std::clamp<int64_t>(a + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int GetBuiltMapColumns() {
  int columns = -1;
  for (const geo_maps_struct& tile : GeoTiles) {
    if (tile.FirstColumn == NoValue) continue;
    columns = std::max(columns, ClampedSum(tile.FirstColumn, tile.Columns));
  }
  return columns;
}

int GetBuiltMapRows() {
  int rows = -1;
  for (const geo_maps_struct& tile : GeoTiles) {
    if (tile.FirstRow == NoValue) continue;
    rows = std::max(rows, ClampedSum(tile.FirstRow, MergedRows(tile)));
  }
  return rows;
}

int FindOrCreateMergeTarget(int sourceLayer) {
  const layer_struct* source = LayerAt(sourceLayer);
  if (!source) return -1;
  const uint8_t kind = source->Kind;
  const QString name = source->Name;
  for (size_t i = 0; i < MapLayers.size(); ++i) {
    const layer_struct& layer = MapLayers[i];
    if (layer.State >= 0 && layer.Kind == kind && layer.Name == name) return int(i);
  }
  // The built map is saved like any other, so it may hold no more layers than a map file does.
  if (!HasRoomForLayers()) return NoRoomForLayer;
  int target = -1;
  switch (kind) {
    case LayerSymbols: target = AllocSymbolLayer(); break;
    case LayerHexLines: target = AllocHexLineLayer(); break;
    case LayerHexSides: target = AllocHexSideLayer(); break;
    case LayerElevations: target = AllocElevationLayer(); break;
    case LayerText: target = AllocTextLayer(); break;
    case LayerGrid: target = sourceLayer; break;
    case LayerImage: target = AllocImageLayer(); break;
    default: break;
  }
  layer_struct* layer = LayerAt(target);
  if (!layer) return -1;
  LayerDrawOrder.push_back(target);
  layer->State = 1;
  layer->On = 1;
  layer->Name = name;
  return target;
}

void MergeTileLayer(int tileIndex, int sourceLayer, int targetLayer, int flip, int mirror) {
  if (tileIndex < 0 || size_t(tileIndex) >= GeoTiles.size()) return;
  layer_struct* source = LayerAt(sourceLayer);
  layer_struct* target = LayerAt(targetLayer);
  if (!source || !target || sourceLayer == targetLayer) return;
  const geo_maps_struct& tile = GeoTiles[size_t(tileIndex)];
  const int columns = tile.Columns, rows = MergedRows(tile);
  const int mapColumns = MapData.Columns;
  const uint8_t kind = source->Kind;
  for (int r = 0; r < rows && columns > 0; ++r) {
    const int64_t targetRow = int64_t(tile.FirstRow) + r;
    if (targetRow < 0 || targetRow >= MapData.Rows) continue;
    for (int c = 0; c < columns; ++c) {
      const int64_t targetColumn = int64_t(tile.FirstColumn) + c;
      if (targetColumn < 0 || targetColumn >= mapColumns) continue;
      const int k = r * columns + c;
      const int d = int(targetRow * mapColumns + targetColumn);
      switch (kind) {
        case LayerSymbols: {
          const map_ter_sym_struct* from = HexEntry(source->Symbols, k);
          map_ter_sym_struct* to = HexEntry(target->Symbols, d);
          if (!from || from->empty() || !to) break;
          *to = *from;
          SwapToAlternateSymbols(targetLayer, d, flip == 1, mirror == 1);
          break;
        }
        case LayerHexLines: {
          const map_hexline_type_struct* from = HexEntry(source->HexLines, k);
          map_hexline_type_struct* to = HexEntry(target->HexLines, d);
          if (from && !from->empty() && to) *to = *from;
          break;
        }
        case LayerHexSides: {
          const map_hexside_type_struct* from = HexEntry(source->HexSides, k);
          map_hexside_type_struct* to = HexEntry(target->HexSides, d);
          if (from && !from->empty() && to) *to = *from;
          break;
        }
        case LayerElevations: {
          const int32_t* from = HexEntry(source->Elevations, k);
          int32_t* to = HexEntry(target->Elevations, d);
          if (from && *from != 0 && to) *to = *from;
          break;
        }
        case LayerText: {
          const map_text_type_struct* from = HexEntry(source->Texts, k);
          if (from && !from->empty()) CopyHexTexts(sourceLayer, targetLayer, k, d);
          break;
        }
        default: break;
      }
    }
  }
  FreeLayerContents(sourceLayer);
}

namespace {

// Why the tile list cannot be built, in words; empty when it can. The build reads, turns and
// merges every placed tile and allocates every layer for each hex of the map, so both the
// tiles' hexes and the map's must stay what a build can serve, and the map may not be mostly
// empty room between a few small tiles.
QString BuildRefusal(int64_t mapHexes) {
  int64_t tileHexes = 0;
  for (const geo_maps_struct& tile : GeoTiles) {
    if (IsPlaced(tile)) tileHexes += int64_t(std::max(0, tile.Columns)) * std::max(0, MergedRows(tile));
  }
  if (mapHexes > MaxMapHexes)
    return QStringLiteral("The placed tiles make a map too large to build.");
  if (tileHexes > MaxAssembledTileHexes)
    return QStringLiteral("The placed tiles hold %1 hexes together; a map is built of at most %2.")
        .arg(tileHexes)
        .arg(MaxAssembledTileHexes);
  if (mapHexes > std::max(MaxBuiltMapHexesAnyLayout, MaxBuiltMapSpread * tileHexes))
    return QStringLiteral("The placed tiles lie too far apart: their %1 hexes would make a map of "
                          "%2 hexes. Move them closer together.")
        .arg(tileHexes)
        .arg(mapHexes);
  return QString();
}

// The open map as a build found it, taken out of the globals while the build works, and put
// back whole when a tile cannot be read, so that such a build leaves nothing of itself.
class MapBeforeBuild {
 public:
  MapBeforeBuild()
      : layers_(std::move(MapLayers)),
        sheets_(std::move(MapSheets)),
        drawOrder_(std::move(LayerDrawOrder)),
        tiles_(GeoTiles),
        loaded_(MapData.Loaded),
        columns_(MapData.Columns),
        rows_(MapData.Rows),
        hexCount_(MapData.HexCount) {
    MapLayers.clear();
    MapSheets.clear();
    LayerDrawOrder.clear();
  }
  void restore() {
    ClearMapLayers();
    MapLayers = std::move(layers_);
    MapSheets = std::move(sheets_);
    LayerDrawOrder = std::move(drawOrder_);
    GeoTiles = std::move(tiles_);
    MapData.Loaded = loaded_;
    MapData.Columns = columns_;
    MapData.Rows = rows_;
    MapData.HexCount = hexCount_;
  }

 private:
  DynamicArray<layer_struct> layers_;
  DynamicArray<map_sheet_type_struct> sheets_;
  DynamicArray<int32_t> drawOrder_;
  DynamicArray<geo_maps_struct> tiles_;
  bool loaded_;
  int32_t columns_, rows_, hexCount_;
};

}  // namespace

int BuildMapFromTiles(uint8_t adjustNullSymbols, uint8_t connectLines, uint8_t addLineOverlays) {
  const int columns = std::max(0, GetBuiltMapColumns());
  const int rows = std::max(0, GetBuiltMapRows());
  // A tile list from a damaged or hand-edited set could ask for a map no editor can serve.
  if (const QString why = BuildRefusal(int64_t(columns) * rows); !why.isEmpty()) {
    Dialogs().showMessage(why);
    return -1;
  }

  DynamicArray<RememberedLayer> remembered;
  for (int slot : LayerDrawOrder) {
    if (const layer_struct* layer = LayerAt(slot)) remembered.push_back({layer->Name, layer->On});
  }

  const QString mapPath = MapPath;
  MapBeforeBuild before;
  ClearMapLayers();
  MapData.Columns = columns;
  MapData.Rows = rows;
  MapData.HexCount = columns * rows;

  bool merged = true;
  for (size_t t = 0; t < GeoTiles.size() && merged; ++t) {
    geo_maps_struct tile = GeoTiles[t];
    if (!IsPlaced(tile)) continue;
    MapPath = tile.MapPath;
    if (LoadTileLayersForMerge(tile) != 1) {
      // A map built without one of its tiles would look whole and be saved as the set's map.
      const QString unreadable = GeoTiles[t].MapPath;
      before.restore();
      MapPath = mapPath;
      Dialogs().showMessage(QStringLiteral("The map was not built: the tile %1 could not be read.").arg(unreadable));
      return -1;
    }
    // The layers just read hold the tile as its file has it now; the list follows.
    GeoTiles[t] = tile;
    TurnTile(tile);
    merged = MergeTileSources(int(t), tile);
    ReleaseUnmergedSources();
  }
  if (!merged) return -1;

  for (int slot : LayerDrawOrder) {
    layer_struct& layer = MapLayers[size_t(slot)];
    for (const RememberedLayer& before : remembered) {
      if (before.Name == layer.Name) layer.On = before.On;
    }
    if (layer.Kind == LayerElevations) layer.On = 0;
  }

  if (adjustNullSymbols == 1) AdjustNullSymbols();
  if (GeoTiles.size() > 1 && connectLines == 1) ConnectTileSeams(addLineOverlays);
  return 1;
}

void AdjustNullSymbols() {
  ActiveLayer = -1;
  const int shading = FindElevationLayerByName(1);
  const int elevation = FindElevationLayerByName(2);
  if (shading < 0 || elevation < 0) return;
  DynamicArray<int> layers = DrawOrderLayersOfKind(LayerSymbols);
  DynamicArray<int> neighbours, symbols, symbolLayers;
  struct Candidate {
    int Symbol, Neighbour, Layer;
  };
  DynamicArray<Candidate> candidates;
  for (int h = 0; h < MapData.HexCount; ++h) {
    symbols.clear();
    symbolLayers.clear();
    if (ListBaseTerrainInHex(h, layers, symbols, symbolLayers) != 0) continue;
    candidates.clear();
    GetHexNeighbours(h, neighbours);
    for (int n : neighbours) {
      if (n < 0 || n >= MapData.HexCount) continue;
      symbols.clear();
      symbolLayers.clear();
      const int found = ListBaseTerrainInHex(n, layers, symbols, symbolLayers);
      // Symbol 96 beside one other ground terrain is the other's companion, not a choice.
      const int with96 = int(std::count(symbols.begin(), symbols.end(), 96));
      for (int i = 0; i < found; ++i) {
        if (found == 2 && with96 == 1 && symbols[size_t(i)] == 96) continue;
        candidates.push_back({symbols[size_t(i)], n, symbolLayers[size_t(i)]});
      }
    }
    if (candidates.empty()) continue;
    const Candidate pick = candidates[size_t(ProgramRandom() % int(candidates.size()))];
    layer_struct& shadingLayer = MapLayers[size_t(shading)];
    layer_struct& elevationLayer = MapLayers[size_t(elevation)];
    if (map_ter_sym_struct* list = HexEntry(MapLayers[size_t(pick.Layer)].Symbols, h)) {
      list->clear();
      list->push_back(pick.Symbol);
    }
    if (map_ter_sym_struct* list = HexEntry(shadingLayer.Symbols, h)) {
      const map_ter_sym_struct* from = HexEntry(shadingLayer.Symbols, pick.Neighbour);
      list->clear();
      if (from && !from->empty()) list->push_back(from->front());
    }
    int32_t* to = HexEntry(elevationLayer.Elevations, h);
    const int32_t* from = HexEntry(elevationLayer.Elevations, pick.Neighbour);
    if (to && from) *to = *from;
  }
}

void ConnectTileSeams(uint8_t addLineOverlays) {
  DynamicArray<int> lineHexes, sideHexes;
  for (int slot : DrawOrderLayersOfKind(LayerHexLines)) ConnectTileSeamLines(slot, lineHexes);
  for (int slot : DrawOrderLayersOfKind(LayerHexSides)) ConnectTileSeamSides(slot, sideHexes);
  if (addLineOverlays == 1) GenerateOverlaySymbols(lineHexes, sideHexes);
}
