#pragma once
// Tiles for the assembly tests: small maps written by the map writer into a temporary folder
// and placed on GeoTiles, then built into one map.
#include "Folders.h"
#include "MapFile.h"
#include "MapFileTestMap.h"
#include "MapLayers.h"
#include "TilePlacements.h"

#include <functional>

class TileAssemblyTest : public MapFileModelTest {
 protected:
  // Writes a tile of columns x rows on the grid type; `fill` adds its layers (AddLayer).
  QString WriteTile(const QString& name, int grid, int columns, int rows, const std::function<void()>& fill) {
    ResetMapFileGlobals();
    TheFakeTerrainSet().levels = 2;
    SetMapSize(grid, columns, rows);
    MapKind = 3;
    MapSymbolSetFile = QStringLiteral("Geo.tst");
    fill();
    const QString path = temp.file(name);
    EXPECT_EQ(WriteMapFileCopyQuietly(path), 1);
    // Back to an empty model on the same grid; the build sizes the map itself.
    ResetMapFileGlobals();
    TheFakeTerrainSet().levels = 2;
    TheFakeTerrainSet().gridType = grid;
    return path;
  }

  static void AddTile(const QString& path, int column, int row, int columns, int rows, int flip = 0,
                      int mirror = 0) {
    GeoTiles.push_back(TilePlacement(path, column, row, columns, rows, flip, mirror));
  }

  // The slot of the draw-order layer of the kind and name; -1 when none.
  static int Layer(uint8_t kind, const QString& name) {
    for (int slot : LayerDrawOrder)
      if (MapLayers[size_t(slot)].Kind == kind && MapLayers[size_t(slot)].Name == name) return slot;
    return -1;
  }
  static int Hex(int column, int row) { return row * MapData.Columns + column; }
};
