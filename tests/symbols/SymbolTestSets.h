#pragma once
// Shared set-up for the symbol-set tests: clean globals, a scripted dialog seam, and small
// sets built in memory with a distinct picture in every cell.
#include "GameRecords.h"
#include "MapGlobals.h"
#include "SymbolSetModel.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <memory>

// Empties every global the symbol-set code reads or writes.
void ResetSymbolGlobals();

class SymbolTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  TestDialogs& dialogs() { return *dialogs_; }
  TempFolder temp;

 private:
  std::unique_ptr<TestDialogs> dialogs_;
};

// A terrain set in slot 0 (square cells of the given sizes per level) with `count` symbols.
symbol_data& MakeTerrainSet(int gridType, const DynamicArray<int>& sizes, int count);
// A unit set appended to UnitSymbolSets and made current, cells widths x heights per level.
symbol_data& MakeUnitSet(const DynamicArray<int>& widths, const DynamicArray<int>& heights,
                         int count);
// Paints symbol `symbol`'s cells on every level with a pattern unique to it (never pure black
// except one pixel at the cell's top-left corner, which is kept transparent).
void PaintSymbol(symbol_data& set, int symbol);
// The symbol's cell cut out of the sheet of one level.
QImage CellPicture(const symbol_data& set, int symbol, int level);
// A map of columns x rows with one symbol layer whose hexes hold the given lists.
void MakeMapWithSymbolLayer(int columns, int rows, const DynamicArray<map_ter_sym_struct>& hexes);
