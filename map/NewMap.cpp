/*
 * Checks the proposed size and zoom levels of a new map, converts between metres, cells and
 * pixels, and then sets up the map globals. The checks answer a message, empty when all is well,
 * and change nothing. BuildNewMapLayers does not repeat them, so they have to come first.
 */
#include "NewMap.h"

#include "FileLimits.h"
#include "LayerConfig.h"
#include "MapGlobals.h"

#include <cmath>

QString NewMapSizeProblem(int columns, int rows) {
  if (columns < 1 || rows < 1)
    return QStringLiteral("A map needs at least one row and one column.");
  // Multiplied in 64 bits, since 100000 by 100000 would overflow an int and could slip under the
  // limit.
  const int64_t hexes = int64_t(columns) * int64_t(rows);
  if (hexes >= NewMapHexLimit)
    return QStringLiteral("%1 rows by %2 columns make %3 cells; a map may hold at most %4.")
        .arg(rows)
        .arg(columns)
        .arg(hexes)
        .arg(NewMapHexLimit - 1);
  return QString();
}

QString NewMapLevelsProblem(const DynamicArray<int>& cellSizes) {
  if (cellSizes.empty()) return QStringLiteral("A symbol set needs at least one zoom level.");
  if (int(cellSizes.size()) > MaxMapLevels)
    return QStringLiteral("A symbol set may have at most %1 zoom levels.").arg(MaxMapLevels);
  for (int size : cellSizes)
    if (size < 1 || size > MaxSymbolCellSize)
      return QStringLiteral("Cell sizes must lie between 1 and %1 pixels; a level has %2.")
          .arg(MaxSymbolCellSize)
          .arg(size);
  return QString();
}

// For a cell size of 20, grid type 1 gives 16 by 19 and any other hex grid 20 by 15.
cell_pitch_struct NewMapCellPitch(int gridType, int hexFlag, int cellSize) {
  const float c = float(cellSize);
  if (hexFlag == 0) return {c, c};
  if (gridType == 1) return {0.8f * c, c - 1};
  return {c, 0.8f * c - 1};
}

QSize NewMapPixelSize(const cell_pitch_struct& pitch, int columns, int rows) {
  // Pitches such as 0.8 x 16 are not exact in binary: a product a hair above a whole number is
  // that number, not the next one.
  auto up = [](double value) { return int(std::ceil(value - 1e-3)); };
  // With a pitch of 0.8f x 16, five columns come to slightly over 64; the allowance keeps that at
  // 64 instead of 65.
  return QSize(up(double(pitch.x) * columns), up(double(pitch.y) * rows));
}

bool NewMapCountsFromScale(int gridType, int widthMetres, int heightMetres, int scaleMetres,
                           int& columns, int& rows) {
  if (scaleMetres <= 0) return false;
  const double s = scaleMetres;
  // The overlapping direction rounds up, the other drops a partial cell: 1000 x 1000 metres at
  // scale 300 give 5 columns and 3 rows for type 1. An area smaller than one cell can give 0,
  // which NewMapSizeProblem refuses.
  if (gridType == 1) {
    columns = int(std::ceil(widthMetres / (0.8 * s)));
    rows = heightMetres / scaleMetres;
  } else if (gridType == 2) {
    columns = widthMetres / scaleMetres;
    rows = int(std::ceil(heightMetres / (0.8 * s)));
  } else {
    columns = widthMetres / scaleMetres;
    rows = heightMetres / scaleMetres;
  }
  return true;
}

void BuildNewMapLayers(int columns, int rows, int kind, int baseElevation) {
  TerrainDrawSequence = {0, 1, 2, 3, 4, 5, 6, 7};
  MapOptionBytes.assign(7, 1);
  MapData.Columns = columns;
  MapData.Rows = rows;
  // Any kind other than 3 is stored as 1.
  MapKind = uint8_t(kind == 3 ? 3 : 1);
  MapFileFlag = 1;
  MapDescription.clear();
  MapEcxFile.clear();
  CreateDefaultLayers(baseElevation);
  MapData.Loaded = true;
}
