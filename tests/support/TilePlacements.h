#pragma once
// One entry of the builder's tile list, as the tests set it up.
#include "MapTypes.h"

inline geo_maps_struct TilePlacement(const QString& path, int column, int row, int columns, int rows,
                                     int flip = 0, int mirror = 0, int gridType = 0) {
  geo_maps_struct tile;
  tile.MapPath = path;
  tile.FirstColumn = column;
  tile.FirstRow = row;
  tile.Columns = columns;
  tile.Rows = rows;
  tile.GridType = gridType;
  tile.Flip = flip;
  tile.Mirror = mirror;
  return tile;
}
