#pragma once
// Turns the mouse-edit fixture's one-level terrain set into one of three levels (cells of 20,
// 30 and 40 pixels), for the panels whose values differ per zoom level. Call
// TMainForm::SetMapOpenState(true) afterwards to rebuild the view at 100 per cent.
#include "Bitmaps.h"
#include "InMemoryMap.h"
#include "SymbolSetModel.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace three_levels {
inline constexpr int CellSizes[] = {20, 30, 40};

// The fixture's terrain set again with three levels of 20, 30 and 40 pixels.
inline void UseThreeLevels() {
  const symbol_data& oneLevel = TerrainSymbolSets[0];
  QStringList names;
  for (const symbol_data_struct& symbol : oneLevel.Symbols) names << symbol.Name;
  std::vector<QImage> sheets;
  for (int level = 0; level < 4; ++level) {
    const int c = CellSizes[std::min(level, 2)];
    QImage sheet(std::max(int(names.size()), 1) * c, c, QImage::Format_RGB32);
    sheet.fill(qRgb(30, 90, 30));
    sheets.push_back(sheet);
  }
  symbol_data set = SheetTerrainSet(oneLevel.GridType, names, sheets);
  set.LevelCount = 3;
  MaskSheetTerrainSet(set);
  TerrainSymbolSets[0] = set;
}

}  // namespace three_levels
using three_levels::UseThreeLevels;
