#pragma once
// A clean map model for each test: empty layer table, a map of the given size and a terrain
// set link that answers a chosen grid type, hex flag and symbol names.
#include "MapGlobals.h"
#include "MapViewState.h"
#include "TerrainSetLink.h"
#include "TestSupport.h"

#include <QStringList>
#include <gtest/gtest.h>

struct FakeTerrainSet {
  int gridType = 1;
  bool hexFlag = true;
  int levels = 4;
  QStringList names;
  QString fileName;
};

inline FakeTerrainSet& TheFakeTerrainSet() {
  static FakeTerrainSet set;
  return set;
}

inline void InstallFakeTerrainSet() {
  terrain_set_link_struct link;
  link.Loaded = [] { return true; };
  link.GridType = [] { return TheFakeTerrainSet().gridType; };
  link.HexFlag = [] { return TheFakeTerrainSet().hexFlag; };
  link.SymbolCount = [] { return static_cast<int>(TheFakeTerrainSet().names.size()); };
  link.SymbolName = [](int i) { return TheFakeTerrainSet().names.at(i); };
  link.ZoomLevelCount = [] { return TheFakeTerrainSet().levels; };
  link.FileName = [] { return TheFakeTerrainSet().fileName; };
  InstallTerrainSetLink(link);
}

// Sets every global this library owns back to its start state.
inline void ResetMapModel() {
  MapLayers.clear();
  LayerDrawOrder.clear();
  MapSheets.clear();
  LineDefinitions.clear();
  LineSymLinks.clear();
  LineSymLinkFile.clear();
  AltSymbols.clear();
  MapData = map_data_struct{};
  ActiveLayer = -1;
  MapPath.clear();
  DesignMode = 0;
  ZoomLevel = 0;
  ViewTopLeftHex = 0;
  ScrollPosition = QPoint(0, 0);
  StagedHexLine.assign(1, {});
  StagedHexSide.assign(1, {});
  TheFakeTerrainSet() = FakeTerrainSet{};
  InstallFakeTerrainSet();
}

inline void SetMapSize(int gridType, int columns, int rows) {
  TheFakeTerrainSet().gridType = gridType;
  MapData.Columns = columns;
  MapData.Rows = rows;
  MapData.HexCount = columns * rows;
  MapData.Loaded = true;
}

class MapModelTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetMapModel(); }
  void TearDown() override {
    ResetMapModel();
    InstallTerrainSetLink(terrain_set_link_struct{});
  }
  // Every box the code shows must be scripted by the test.
  TestDialogs dialogs;
};
