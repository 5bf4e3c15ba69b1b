/*
 * Builds the state a symbol editor test runs on: globals are wiped, preferences and colours set,
 * and small sets drawn in memory and written to a temporary folder. A test first calls UnitSet or
 * TerrainSet, then Open, which creates the editor; Drag needs that editor. The sets live in
 * globals shared with the editor, so the same wipe runs before and after each test.
 */
#include "SymbolEditorFixture.h"

#include "Edition.h"
#include "Folders.h"
#include "GameRecords.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "MapViewState.h"
#include "ModalDialogs.h"
#include "Preferences.h"
#include "SheetPixels.h"
#include "StartupDefaults.h"
#include "SymbolEditorSettings.h"
#include "SymbolEditorState.h"
#include "SymbolEdits.h"
#include "SymbolSetFile.h"
#include "ZoomGeometry.h"
#include "ui_TDsnPnl_Symbols.h"

#include <QDir>

void ResetEditorGlobals() {
  FreeAllSymbolSets();
  CurrentUnitSet = 0;
  MapSymbolSetFile.clear();
  UnitSymbolSetFile.clear();
  AltSymbols.clear();
  MapData = map_data_struct{};
  MapLayers.clear();
  LayerDrawOrder.clear();
  Units.clear();
  GridOverlayImages.clear();
  SymEdLevelImages.clear();
  ResetSymbolEditorState();
  DesignMode = 0;
  CurrentMapSymbol = -1;
}

void SymbolEditorTest::SetUp() {
  ResetEditorGlobals();
  dialogs = std::make_unique<TestDialogs>();
  ProgramFolder = temp.path();
  SymbolSetsFolder = temp.path() + QStringLiteral("Symbol Sets/");
  QDir().mkpath(SymbolSetsFolder);
  Edition = 1;
  SetStartupDefaults();
  SetDefaultPreferences();
  TransparentColor = 0x00FF00;
  NearBlack = 5;
}

void SymbolEditorTest::TearDown() {
  editor.reset();
  // Undone only if a test installed a runner; otherwise previousRunner_ is empty and would replace
  // the real one.
  if (replacedRunner_) SetModalRunner(previousRunner_);
  dialogs.reset();
  ResetEditorGlobals();
}

void SymbolEditorTest::RunModalFormsWith(std::function<int(QDialog&)> runner) {
  std::function<int(QDialog&)> previous = SetModalRunner(std::move(runner));
  // Only the first call keeps what it replaced. A second call gets the test's own first runner
  // back, which must not outlive the test.
  if (!replacedRunner_) previousRunner_ = previous;
  replacedRunner_ = true;
}

symbol_data& SymbolEditorTest::UnitSet(const DynamicArray<int>& sizes, int count, const QString& name) {
  UnitSymbolSets.push_back(symbol_data{});
  // Sets accumulate here: a second call in one test gets index 1 and becomes the current set.
  CurrentUnitSet = uint8_t(UnitSymbolSets.size() - 1);
  symbol_data& set = UnitSymbolSets.back();
  set.SetType = 2;
  set.UnitSetKind = 2;
  set.LevelCount = int(sizes.size());
  ResetLevelImages(2, CurrentUnitSet);
  for (int i = 0; i < count; ++i) AddSymbol(2, QStringLiteral("Unit %1").arg(i), sizes, sizes, false);
  // Every symbol a plain colour of its own with one transparent pixel at its top-left.
  symbol_data& filled = UnitSymbolSets[CurrentUnitSet];
  for (int i = 0; i < count; ++i)
    for (int k = 0; k < filled.LevelCount; ++k) {
      const symbol_data_struct& s = filled.Symbols[i];
      const QRect cell(QPoint(s.Left[k], s.Top[k]), QPoint(s.Right[k], s.Bottom[k]));
      // The corners are inclusive, so Left 0 and Right 9 fill ten pixels. Symbol 2 gets
      // MakeColor(42, 100, 200), which lets a test tell whose pixels it sees.
      FillPixels(filled.LevelImages[k].Sheet, cell, MakeColor(40 + i, 100, 200));
      filled.LevelImages[k].Sheet.setPixel(cell.topLeft(), qRgb(0, 0, 0));
    }
  // Runs after the painting, so the masks are built from the final pixels.
  BuildSymbolMasks(2, CurrentUnitSet);
  filled.Path = UnitSymbolSetFile = temp.file(name);
  EXPECT_EQ(WriteSymbolSetFile(UnitSymbolSetFile, 2, -1, true), 1);
  return UnitSymbolSets[CurrentUnitSet];
}

symbol_data& SymbolEditorTest::TerrainSet(int gridType, const DynamicArray<int>& sizes, int count,
                                          const QString& name) {
  // Unlike unit sets, a new terrain set replaces the previous one and sits at index 0.
  TerrainSymbolSets.assign(1, symbol_data{});
  symbol_data& set = TerrainSymbolSets[0];
  set.SetType = 1;
  set.GridType = gridType;
  // Grid types 1 and 2 give 1, type 3 gives 0.
  set.HexFlag = gridType < 3 ? 1 : 0;
  set.LevelCount = int(sizes.size());
  set.CellSizes = sizes;
  ResetLevelImages(1, 0);
  SetUpZoomGeometry(set.LevelCount);
  BuildGridOverlayImages(set.LevelCount);
  for (int i = 0; i < count; ++i) AddSymbol(1, QStringLiteral("Terrain %1").arg(i), {}, {}, false);
  set.Path = MapSymbolSetFile = temp.file(name);
  EXPECT_EQ(WriteSymbolSetFile(MapSymbolSetFile, 1, -1, true), 1);
  return TerrainSymbolSets[0];
}

TDsnPnl_Symbols& SymbolEditorTest::Open(int kind) {
  editor = std::make_unique<TDsnPnl_Symbols>();
  // A constant in place of chance keeps drawn results repeatable.
  editor->random = [] { return 0; };
  editor->resize(1066, 633);
  editor->OpenFromMainWindow(kind);
  return *editor;
}

void SymbolEditorTest::Drag(QPoint from, QPoint to, bool right) {
  editor->DrwGrdMouseDown(from.x(), from.y(), right);
  editor->DrwGrdMouseMove(to.x(), to.y());
  editor->DrwGrdMouseUp(to.x(), to.y());
}

void SymbolEditorTest::LoadTwoHexMap(const decltype(layer_struct::Symbols)& hexSymbols) {
  MapData.Loaded = true;
  MapData.Columns = 2;
  MapData.Rows = 1;
  MapData.HexCount = 2;
  layer_struct layer;
  layer.Kind = LayerSymbols;
  layer.On = 1;
  layer.Symbols = hexSymbols;
  // One layer, so the draw order holds just index 0.
  MapLayers.assign(1, layer);
  LayerDrawOrder.assign(1, 0);
}

TColor PixelAt(const QImage& image, int x, int y) { return RgbToTColor(image.pixel(x, y)); }

// The comparison adds 1 or 0 per pixel; an empty image gives 0.
int CountPixels(const QImage& image, TColor colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += PixelAt(image, x, y) == colour;
  return count;
}
