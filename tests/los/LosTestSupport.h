#pragma once
// Shared set-up of the line-of-sight tests: an open map of a grid type with a terrain set of
// named symbols (only its link: grid type, count and names), layers made in memory, a terrain
// effects chart and the game arrays built from it all.
#include "GameArrays.h"
#include "GameRecords.h"
#include "InMemoryMap.h"
#include "LosEngine.h"
#include "MapGlobals.h"
#include "TerrainSetLink.h"

#include <QStringList>
#include <gtest/gtest.h>

class LosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TerrainEffects.clear();
    LineEffects.clear();
    ClearGameArrays();
    SeedLosRandom(1);
    UseMap(1, 10, 8);
  }
  void TearDown() override {
    InstallTerrainSetLink({});
    TerrainEffects.clear();
    LineEffects.clear();
    ClearGameArrays();
    StartEmptyMap(0, 0);
  }

  // An empty open map of the grid type, its terrain set holding `names`.
  void UseMap(int gridType, int columns, int rows, const QStringList& names = {"Open", "Woods", "Hill"}) {
    StartEmptyMap(columns, rows);
    ClearGameArrays();
    symbolNames = names;
    terrain_set_link_struct link;
    link.Loaded = [] { return true; };
    link.GridType = [gridType] { return gridType; };
    link.SymbolCount = [this] { return int(symbolNames.size()); };
    link.SymbolName = [this](int i) { return symbolNames.value(i); };
    InstallTerrainSetLink(link);
  }

  // A layer of the kind sized to the map, added at the top of the slots and the draw order.
  layer_struct& AddLayer(uint8_t kind) {
    layer_struct layer;
    layer.Kind = kind;
    layer.On = 1;
    const size_t hexes = size_t(MapData.HexCount);
    if (kind == LayerSymbols) layer.Symbols.resize(hexes);
    if (kind == LayerHexLines) layer.HexLines.resize(hexes);
    if (kind == LayerHexSides) layer.HexSides.resize(hexes);
    if (kind == LayerElevations) layer.Elevations.assign(hexes, 0);
    MapLayers.push_back(layer);
    LayerDrawOrder.push_back(int(MapLayers.size()) - 1);
    return MapLayers.back();
  }

  // `count` line definitions named "Line 0", "Line 1", ...
  static void UseLineDefinitions(int count) {
    LineDefinitions.clear();
    for (int i = 0; i < count; ++i) {
      linedefs_struct d;
      d.Name = "Line " + QByteArray::number(i);
      LineDefinitions.push_back(d);
    }
  }

  // A chart entry with its blocking points and height above ground.
  static los_ter_struct Entry(int points, int height) {
    los_ter_struct e;
    e.blockingPoints = points;
    e.heightAGL = height;
    return e;
  }

  static void Build() {
    InitGameArrays(0, 0);
    MapData.GameArraysBuilt = true;
  }

  int Hex(int column, int row) const { return row * MapData.Columns + column; }

  QStringList symbolNames;
};
