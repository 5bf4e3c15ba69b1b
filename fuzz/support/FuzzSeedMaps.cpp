/*
 * Makes the valid maps that fuzz targets open before an input and use as seeds. WriteSeedMaps
 * prepares the terrain set and layer configuration, then writes a sample map and a hand-filled
 * one, both into the given folder. The hand-filled map is assembled in the global map model, so
 * writing it replaces whatever map was there. OpenSeedMap writes the files once per process and
 * reads the hand-filled one back on each call.
 */
#include "FuzzSeedMaps.h"

#include "FuzzSupport.h"
#include "Folders.h"
#include "LayerConfig.h"
#include "MapFile.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "SampleMap.h"
#include "SampleSymbols.h"

#include <QDir>
#include <cstdlib>

namespace {

// The reference points into MapLayers; the caller below finishes with each layer before it adds
// the next, so none is held across another AllocLayerSlot call.
layer_struct& AddSeedLayer(uint8_t kind, const char* name) {
  const int slot = AllocLayerSlot();
  layer_struct& layer = MapLayers[size_t(slot)];
  layer.Kind = kind;
  layer.On = 1;
  layer.Name = QString::fromLatin1(name);
  layer.Description = QStringLiteral("notes");
  layer.LevelOn.assign(4, 1);
  LayerDrawOrder.push_back(slot);
  return layer;
}

// 4 x 3 hexes, every payload kind filled in a few hexes.
bool WriteEveryKindMap(const QString& path) {
  // Layers and sheets are global, so those of a map made earlier would otherwise be written into
  // this file too.
  ClearMapLayers();
  MapSheets.clear();
  MapData.Columns = 4;
  MapData.Rows = 3;
  MapData.HexCount = 12;
  MapData.Loaded = true;
  const size_t hexes = 12;
  layer_struct& symbols = AddSeedLayer(LayerSymbols, "Terrain");
  symbols.Symbols.assign(hexes, {});
  for (size_t i = 0; i < hexes; ++i) symbols.Symbols[i] = {int32_t(i % 5), int32_t(i % 3)};
  layer_struct& lines = AddSeedLayer(LayerHexLines, "Roads");
  lines.HexLines.assign(hexes, {});
  lines.HexLines[1].push_back({0, 3, 0x81});
  lines.HexLines[5].push_back({1, 12, 0x02});
  layer_struct& sides = AddSeedLayer(LayerHexSides, "Walls");
  sides.HexSides.assign(hexes, {});
  sides.HexSides[2].push_back({1, 0x05});
  layer_struct& elevations = AddSeedLayer(LayerElevations, "Elevation");
  elevations.Elevations.assign(hexes, 0);
  // Runs from -30 at hex 0 through 0 at hex 3 to 80 at hex 11, so both signs and zero are stored.
  for (size_t i = 0; i < hexes; ++i) elevations.Elevations[i] = int32_t(i) * 10 - 30;
  layer_struct& texts = AddSeedLayer(LayerText, "Labels");
  texts.Texts.assign(hexes, {});
  text_struct text;
  text.Text = "Ford";
  text.FontName = "Arial";
  text.Colour = 0x00112233;
  text.Style = TextStyleBold;
  text.Sizes = {6, 8, 10, 12};
  text.Positions = {0, 1, 2, 8};
  texts.Texts[3].push_back(text);
  AddSeedLayer(LayerGrid, "Grid").GridColour = 0x00A0B0C0;
  layer_struct& images = AddSeedLayer(LayerImage, "Pictures");
  map_image_struct image;
  image.FileName = "picture.bmp";
  image.Position = {QPoint(5, -7)};
  // One null picture for the one position: the image has a file name and a place but no pixels.
  image.Pictures = {nullptr};
  images.Images.push_back(image);
  layer_struct& objects = AddSeedLayer(LayerObjects, "Sketch");
  // Steps through the object kinds by value, with X1 differing for each; only the text kind gets
  // words and a font.
  for (int kind = ObjectLine; kind <= ObjectText; ++kind) {
    vectortype_struct object;
    object.Kind = kind;
    object.X1 = {kind, 0};
    object.Y1 = {2, 0};
    object.X2 = {30, 0};
    object.Y2 = {40, 0};
    object.PenWidth = {1, 0};
    object.FontSize = {10, 0};
    if (kind == ObjectText) {
      object.Text = QStringLiteral("Bridge");
      object.FontName = QStringLiteral("Arial");
    }
    objects.Objects.push_back(object);
  }
  map_sheet_type_struct sheet;
  // These are indices, not counts: 3 and 2 are the last column and row of 4 x 3 hexes.
  sheet.LastColumn = 3;
  sheet.LastRow = 2;
  sheet.Name = QStringLiteral("A");
  sheet.Flags = SheetNumericColumns | SheetNumericRows;
  MapSheets.push_back(sheet);
  SetSampleLineDefinitions();
  return WriteMapFileCopyQuietly(path) == 1;
}

}  // namespace

bool WriteSeedMaps(const QString& folder) {
  const QString set = SymbolSetsFolder + QStringLiteral("Default Terrain.tst");
  if (!MakeSampleTerrainSet(set) || !MakeSampleLayerConfig()) return false;
  if (!MakeSampleMap(folder + QStringLiteral("sample.qm3"), set)) return false;
  return WriteEveryKindMap(folder + QStringLiteral("every-kind.qm3"));
}

void OpenSeedMap() {
  // The static initializer runs on the first call only; later calls just reread the file, which
  // puts back the same map after an input has replaced it.
  static const QString good = [] {
    const QString folder = FuzzFolder() + QStringLiteral("good/");
    QDir().mkpath(folder);
    if (!WriteSeedMaps(folder)) std::abort();
    return folder + QStringLiteral("every-kind.qm3");
  }();
  if (ReadMapFile(good, FuzzFolder(), 'S') != 1) std::abort();
}

// Nothing here opens the named map, so the size is only what the record claims and may differ from
// the file's own.
geo_maps_struct SeedTile(const char* name, int column, int row, int flip, int mirror,
                         const SeedTileSize& size) {
  geo_maps_struct tile;
  tile.MapPath = name;
  tile.SymbolSetName = size.symbolSet;
  tile.FirstColumn = column;
  tile.FirstRow = row;
  tile.Columns = size.columns;
  tile.Rows = size.rows;
  tile.GridType = size.gridType;
  tile.Flip = flip;
  tile.Mirror = mirror;
  return tile;
}
