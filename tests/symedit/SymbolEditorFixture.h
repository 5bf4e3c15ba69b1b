#pragma once
// Shared set-up of the symbol editor tests: clean globals, a scripted dialog seam, a program
// folder of its own, small sets built in memory and an editor window driven headless.
#include "DsnPnlSymbols.h"
#include "MapTypes.h"
#include "SymbolSetModel.h"
#include "TestSupport.h"

#include <QDialog>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace Ui {
class TDsnPnl_Symbols;
}

void ResetEditorGlobals();

class SymbolEditorTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A unit set of one level per size (square cells), `count` symbols, saved under `name`.
  symbol_data& UnitSet(const DynamicArray<int>& sizes, int count, const QString& name = "Units.ust");
  // A terrain set (grid type, square cells per level), `count` symbols, saved under `name`.
  symbol_data& TerrainSet(int gridType, const DynamicArray<int>& sizes, int count,
                          const QString& name = "Terrain.tst");
  // The editor opened on a set kind from the main window's button, its grid panel sized.
  TDsnPnl_Symbols& Open(int kind);
  Ui::TDsnPnl_Symbols& ui() { return *editor->form(); }
  // Presses, moves (through every given point) and releases in the drawing grid.
  void Drag(QPoint from, QPoint to, bool right = false);
  // A loaded map of two hexes in one row whose one symbol layer holds `hexSymbols`.
  void LoadTwoHexMap(const decltype(layer_struct::Symbols)& hexSymbols);
  // Runs modal forms through `runner` until the test ends.
  void RunModalFormsWith(std::function<int(QDialog&)> runner);

  TempFolder temp;
  std::unique_ptr<TestDialogs> dialogs;
  std::unique_ptr<TDsnPnl_Symbols> editor;

 private:
  std::function<int(QDialog&)> previousRunner_;
  bool replacedRunner_ = false;
};

TColor PixelAt(const QImage& image, int x, int y);
// How many pixels of `image` have `colour`.
int CountPixels(const QImage& image, TColor colour);
