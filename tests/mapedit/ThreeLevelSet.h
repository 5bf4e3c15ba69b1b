#pragma once
// Turns the mouse-edit fixture's one-level terrain set into one of three levels (cells of 20,
// 30 and 40 pixels), for the panels whose values differ per zoom level. Call
// TMainForm::SetMapOpenState(true) afterwards to rebuild the view at 100 per cent.
#include "Bitmaps.h"
#include "SymbolSetModel.h"

#include <algorithm>

namespace three_levels {
inline constexpr int CellSizes[] = {20, 30, 40};

// The fixture's terrain set again with three levels of 20, 30 and 40 pixels.
inline void UseThreeLevels() {
  symbol_data& set = TerrainSymbolSets[0];
  set.LevelCount = 3;
  set.CellSizes = {20, 30, 40, 40};
  const int count = int(set.Symbols.size());
  set.LevelImages.resize(4);
  for (int level = 0; level < 4; ++level) {
    const int c = CellSizes[std::min(level, 2)];
    QImage sheet(std::max(count, 1) * c, c, QImage::Format_RGB32);
    sheet.fill(qRgb(30, 90, 30));
    set.LevelImages[level].Sheet = sheet;
    set.LevelImages[level].Mask = BuildMaskFor(sheet);
  }
  for (int i = 0; i < count; ++i) {
    symbol_data_struct& s = set.Symbols[i];
    s.Left.clear(); s.Top.clear(); s.Right.clear(); s.Bottom.clear();
    for (int level = 0; level < 4; ++level) {
      const int c = CellSizes[std::min(level, 2)];
      s.Left.push_back(i * c);
      s.Top.push_back(0);
      s.Right.push_back(i * c + c - 1);
      s.Bottom.push_back(c - 1);
    }
  }
}

}  // namespace three_levels
using three_levels::UseThreeLevels;
