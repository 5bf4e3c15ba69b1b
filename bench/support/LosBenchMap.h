#pragma once
// The map line of sight is measured on: vertical hexes with rolling hills up to 120 m, one to
// four terrain symbols a hex, hex lines on one hex in seven and walls on one in five, and a
// terrain effects chart for all of it (woods, brush and town block; two of the three line types
// are walls). Shared by the line-of-sight and fog-of-war benchmarks.
#include "GameRecords.h"
#include "InMemoryMap.h"
#include "LosTypes.h"
#include "MapGlobals.h"
#include "TerrainSetLink.h"

#include <QStringList>
#include <cmath>

inline const QStringList LosBenchTerrainNames = {"Woods", "Brush", "Clear", "Town", "Marsh"};

inline void BuildLosMap(int columns, int rows) {
  StartEmptyMap(columns, rows);
  terrain_set_link_struct link;
  link.Loaded = [] { return true; };
  link.GridType = [] { return 1; };
  link.SymbolCount = [] { return int(LosBenchTerrainNames.size()); };
  link.SymbolName = [](int i) { return LosBenchTerrainNames.value(i); };
  InstallTerrainSetLink(link);
  for (int i = 0; i < 3; ++i) {
    linedefs_struct d;
    d.Name = "Line " + QByteArray::number(i);
    LineDefinitions.push_back(d);
  }
  const size_t hexes = size_t(MapData.HexCount);
  layer_struct symbols, elevations, lines, sides;
  symbols.Kind = LayerSymbols;
  symbols.Symbols.resize(hexes);
  elevations.Kind = LayerElevations;
  elevations.Elevations.assign(hexes, 0);
  lines.Kind = LayerHexLines;
  lines.HexLines.resize(hexes);
  sides.Kind = LayerHexSides;
  sides.HexSides.resize(hexes);
  uint32_t seed = 2024;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 16) % n);
  };
  for (int h = 0; h < MapData.HexCount; ++h) {
    const int c = h % columns, r = h / columns;
    const int count = 1 + next(4);
    for (int k = 0; k < count; ++k)
      symbols.Symbols[size_t(h)].push_back(next(uint32_t(LosBenchTerrainNames.size())));
    elevations.Elevations[size_t(h)] = int(60 + 60 * std::sin(c * 0.05) * std::cos(r * 0.04));
    if (next(7) == 0) lines.HexLines[size_t(h)].push_back({uint8_t(next(3)), uint8_t(1 << next(6)), 0});
    if (next(5) == 0) sides.HexSides[size_t(h)].push_back({uint8_t(next(3)), uint8_t(1 + next(7))});
  }
  for (layer_struct* layer : {&symbols, &elevations, &lines, &sides}) {
    layer->On = 1;
    MapLayers.push_back(*layer);
    LayerDrawOrder.push_back(int(MapLayers.size()) - 1);
  }
  TerrainEffects.assign(size_t(LosBenchTerrainNames.size()), los_ter_struct{});
  TerrainEffects[0] = {5, 0, 15, 30, 60, 0, 100, 0};
  TerrainEffects[1] = {1, 0, 2, 30, 60, 0, 0, 0};
  TerrainEffects[3] = {3, 0, 10, 30, 60, 0, 0, 0};
  LineEffects.assign(3, los_ter_struct{});
  LineEffects[1] = {10, 0, 2, 30, 60, 0, 0, 0};
  LineEffects[2] = {40, 0, 4, 30, 60, 0, 0, 0};
  LosSettings = los_settings_struct{};
}
