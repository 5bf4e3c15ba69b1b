/*
 * Keeps the layers and line definitions that a new map starts with, and builds such a map's
 * layers. The file holds a version, a layer count, then kind, shown byte and name for each layer,
 * and last the line definitions; saving and loading must agree on that order. CreateDefaultLayers
 * empties the global layer table and draw order, loads the configuration into three parallel lists
 * and allocates one slot per usable entry. Loading can also replace the global line definitions.
 */
#include "LayerConfig.h"

#include "BinaryIO.h"
#include "DialogSeam.h"
#include "FileText.h"
#include "FileLimits.h"
#include "Folders.h"
#include "LineDefinitions.h"
#include "MapFile.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "MapViewState.h"
#include "Paths.h"
#include "ReplaceFile.h"
#include "TerrainSetLink.h"

#include <algorithm>

namespace {
const QString kConfigName = QStringLiteral("Default Layer Config.dlc");
}

// Falls back to the exact name so that a first save has a path to create; a file found under other
// letter case is reused instead of gaining a twin.
QString DefaultLayerConfigFile() {
  const QString exact = SystemFolder() + kConfigName;
  const QString found = FindPathNoCase(exact);
  return found.isEmpty() ? exact : found;
}

int SaveDefaultLayerConfig() {
  RefusedTextWatch refused;
  const SaveOutcome written = SaveFileReplacing(DefaultLayerConfigFile(), [](FILE* stream) {
    WriteBigEndianInt(stream, LayerConfigVersion);
    WriteBigEndianInt(stream, static_cast<int32_t>(LayerDrawOrder.size()));
    for (int slot : LayerDrawOrder) {
      // The count is already written, so a slot outside the table still has to produce a record; a
      // default layer stands in and keeps the following records aligned.
      const bool valid = slot >= 0 && size_t(slot) < MapLayers.size();
      const layer_struct empty;
      const layer_struct& layer = valid ? MapLayers[size_t(slot)] : empty;
      WriteByte(stream, layer.Kind);
      WriteByte(stream, layer.On);
      WriteString(stream, layer.Name);
    }
    WriteLineDefinitions(stream, LineDefinitions);
    return true;
  });
  if (!written.written()) {
    Dialogs().systemBox(QStringLiteral("Error"),
                        QStringLiteral("Could not save Layer Configuration file.") +
                            (refused.refused() ? QLatin1Char(' ') + RefusedTextNote(refused.text())
                                               : NotWrittenNote(written.reason)));
    return -1;
  }
  return 1;
}

namespace {
void BuiltInLayerConfig(DynamicArray<uint8_t>& kinds, DynamicArray<uint8_t>& visibles,
                        DynamicArray<QString>& names) {
  kinds = {LayerSymbols, LayerElevations};
  visibles = {1, 0};
  names = {QStringLiteral("Symbols"), QStringLiteral("Elevation")};
}
}  // namespace

int LoadDefaultLayerConfig(DynamicArray<uint8_t>& kinds, DynamicArray<uint8_t>& visibles,
                           DynamicArray<QString>& names) {
  const QString path = FindPathNoCase(SystemFolder() + kConfigName);
  if (path.isEmpty()) {
    BuiltInLayerConfig(kinds, visibles, names);
    return 1;
  }
  FILE* stream = OpenFileStream(path, "rb");
  if (!stream) {
    Dialogs().systemBox(QStringLiteral("Error"), QStringLiteral("Could not access Default Layer Configuration."));
    return -1;
  }
  // Read apart and taken over only when whole: a new map gets either the configuration as the
  // file holds it or the built-in layers, never a part of a damaged file, and never more layers
  // than a map can hold.
  const int64_t left = BytesLeft(stream);
  ReadBigEndianInt(stream);  // version, not checked
  // Version and count take 8 bytes. A shorter file gets count -1, which fails the test below and
  // is treated as damaged.
  const int32_t count = left >= 8 ? ReadBigEndianInt(stream) : -1;
  // Each layer takes at least three bytes.
  bool whole = count >= 0 && count <= (left - 8) / 3;
  // With 20 bytes in the file, (20 - 8) / 3 allows 4 layers, so a count of 5 is damage. Only a
  // count that passes that test can be reported as too many.
  const bool tooMany = whole && count > MaxMapLayers;
  DynamicArray<uint8_t> readKinds, readVisibles;
  DynamicArray<QString> readNames;
  DynamicArray<linedefs_struct> definitions;
  if (whole && !tooMany) {
    for (int32_t i = 0; i < count; ++i) {
      readKinds.push_back(uint8_t(ReadByte(stream)));
      readVisibles.push_back(uint8_t(ReadByte(stream)));
      readNames.push_back(ReadString(stream));
    }
    // The definitions must parse and end exactly at the end of the file: the extra read has to
    // find nothing, so trailing bytes count as damage too.
    whole = !std::feof(stream) && ParseLineDefinitions(stream, definitions) &&
            ReadByte(stream) == -1;
  }
  std::fclose(stream);
  // An excessive count leaves `whole` true, so both flags are needed here; tooMany then selects
  // the message.
  if (!whole || tooMany) {
    BuiltInLayerConfig(kinds, visibles, names);
    Dialogs().systemBox(
        QStringLiteral("Error"),
        (tooMany ? QStringLiteral("The layer configuration holds %1 layers, more than a map can "
                                  "hold (%2)")
                       .arg(count)
                       .arg(MaxMapLayers)
                 : QStringLiteral("The layer configuration file is damaged")) +
            QStringLiteral(", so the built-in layers are used:\n") + path);
    return -1;
  }
  kinds = std::move(readKinds);
  visibles = std::move(readVisibles);
  names = std::move(readNames);
  LineDefinitions = std::move(definitions);
  return 1;
}

// Upper-casing the name lets "Open" and "open" match. An empty terrain set also gives 0, so the
// result does not prove that a symbol exists.
int DefaultTerrainSymbol() {
  const int count = TerrainSymbolCount();
  for (int i = 0; i < count; ++i)
    if (TerrainSymbolName(i).toUpper() == QLatin1String("OPEN")) return i;
  return 0;
}

void CreateDefaultLayers(int defaultElevation) {
  MapFileVersion = 300;
  ClearMapLayers();
  LayerDrawOrder.clear();
  MapLayers.clear();
  // Must precede the sizing below: 30 columns by 20 rows give 600 entries in each per-hex array. A
  // negative count is raised to 0 before it becomes unsigned.
  MapData.HexCount = MapData.Columns * MapData.Rows;
  const size_t hexes = size_t(std::max(0, MapData.HexCount));

  DynamicArray<uint8_t> kinds;
  DynamicArray<uint8_t> visibles;
  DynamicArray<QString> names;
  LoadDefaultLayerConfig(kinds, visibles, names);

  for (size_t i = 0; i < kinds.size(); ++i) {
    // A free or scratch kind is no layer; its slot would be handed out again.
    if (kinds[i] == LayerFree || kinds[i] == LayerScratch) continue;
    const int slot = AllocLayerSlot();
    // Taken after the allocation, which can grow MapLayers; the reference must not be kept across
    // the next AllocLayerSlot.
    layer_struct& layer = MapLayers[size_t(slot)];
    layer.Kind = kinds[i];
    layer.On = visibles[i];
    layer.ZoomFrom = 0;
    layer.ZoomTo = 200;
    layer.ConfigFlag = 1;
    layer.Name = names[i];
    switch (layer.Kind) {
      case LayerSymbols:
        layer.Symbols.assign(hexes, {});
        // The name must match exactly, including case; the empty hexes just assigned are then
        // replaced by hexes holding one symbol each.
        if (layer.Name == QLatin1String("Surface Terrain"))
          layer.Symbols.assign(hexes, map_ter_sym_struct{DefaultTerrainSymbol()});
        break;
      case LayerHexLines: layer.HexLines.assign(hexes, {}); break;
      case LayerHexSides: layer.HexSides.assign(hexes, {}); break;
      case LayerElevations: layer.Elevations.assign(hexes, defaultElevation); break;
      case LayerGrid: layer.GridColour = DefaultGridColour; break;
      default: break;
    }
    // Entries come in the draw order that was saved, so appending reproduces it.
    LayerDrawOrder.push_back(slot);
  }
  MapHasLayers = 1;
  StoreViewInMap = 0;
  ViewTopLeftHex = 0;
  ElevationDisplay = 0;
}
