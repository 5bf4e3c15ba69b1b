#pragma once
// A map and a terrain set made in memory, for the tests and benchmarks that draw or edit a map
// without reading one: the empty map they start from and a set whose symbols stand side by side
// on each level's sheet.
#include "MapGlobals.h"
#include "SymbolSetModel.h"

#include <QImage>
#include <algorithm>
#include <QStringList>
#include <vector>

// An open map of `columns` x `rows` hexes with no layers, no line definitions and no active layer.
inline void StartEmptyMap(int columns, int rows) {
  MapLayers.clear();
  LayerDrawOrder.clear();
  LineDefinitions.clear();
  ActiveLayer = -1;
  MapData = map_data_struct();
  MapData.Columns = columns;
  MapData.Rows = rows;
  MapData.HexCount = columns * rows;
  MapData.Loaded = true;
}

// A one-level terrain set on the grid type holding a symbol for each name, in list order. Each
// of `sheets` is a level's sheet (the own level first, then the display levels) with the
// symbols side by side in square cells as high as the sheet.
inline symbol_data SheetTerrainSet(int gridType, const QStringList& names, const std::vector<QImage>& sheets) {
  symbol_data set;
  set.SetType = 1;
  set.GridType = gridType;
  set.HexFlag = gridType < 3 ? 1 : 0;
  set.LevelCount = 1;
  set.SymbolCount = int(names.size());
  for (const QImage& sheet : sheets) {
    set.CellSizes.push_back(sheet.height());
    unit_symbol_struct level;
    level.Sheet = sheet;
    set.LevelImages.push_back(level);
  }
  for (int i = 0; i < int(names.size()); ++i) {
    symbol_data_struct symbol;
    symbol.Name = names[i];
    symbol.Loaded = 1;
    for (const int cell : set.CellSizes) {
      symbol.Left.push_back(i * cell);
      symbol.Top.push_back(0);
      symbol.Right.push_back(i * cell + cell - 1);
      symbol.Bottom.push_back(cell - 1);
    }
    set.Symbols.push_back(symbol);
    set.DisplayOrder.push_back(i);
  }
  set.SavedOrder = set.DisplayOrder;
  return set;
}

// A unit set whose symbols are the pictures side by side, top-aligned, on one sheet that its own
// level and the display level share.
inline symbol_data PictureUnitSet(const std::vector<QImage>& pictures) {
  int width = 0, height = 0;
  for (const QImage& picture : pictures) {
    width += picture.width();
    height = std::max(height, picture.height());
  }
  QImage sheet(width, height, QImage::Format_RGB32);
  sheet.fill(Qt::black);
  symbol_data set;
  set.SetType = 2;
  set.UnitSetKind = 2;
  set.LevelCount = 1;
  set.CellSizes = {height};
  int left = 0;
  for (const QImage& picture : pictures) {
    symbol_data_struct symbol;
    symbol.Loaded = 1;
    symbol.Left = {left, left};
    symbol.Top = {0, 0};
    symbol.Right = {left + picture.width() - 1, left + picture.width() - 1};
    symbol.Bottom = {picture.height() - 1, picture.height() - 1};
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) sheet.setPixel(left + x, y, picture.pixel(x, y));
    set.Symbols.push_back(symbol);
    left += picture.width();
  }
  set.SymbolCount = int(set.Symbols.size());
  set.LevelImages.resize(2);
  set.LevelImages[0].Sheet = sheet;
  set.LevelImages[1].Sheet = sheet;
  return set;
}

// Gives every level of the set the mask drawing uses for its transparent (black) pixels.
inline void MaskSheetTerrainSet(symbol_data& set) {
  for (unit_symbol_struct& level : set.LevelImages) level.Mask = BuildMaskFor(level.Sheet);
}

// A line definition drawn in `colour` with the pen style, `widths` wide on each zoom level and
// then on the display level.
inline linedefs_struct LineLook(TColor colour, const DynamicArray<int32_t>& widths, int32_t penStyle) {
  linedefs_struct definition;
  definition.Colour = colour;
  definition.Widths = widths;
  definition.PenStyle = penStyle;
  return definition;
}
