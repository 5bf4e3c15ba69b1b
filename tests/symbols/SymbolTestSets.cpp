/*
 * Gives each symbol-set test empty globals and builds small sets and maps straight into the
 * globals that the tested code works on. The set builders fill in the header, let ResetLevelImages
 * prepare the levels, then add and paint one symbol at a time, and build the masks last. The
 * references they return point into global arrays, so they hold only until those arrays change.
 */
#include "SymbolTestSets.h"

#include "Folders.h"
#include "SheetPixels.h"
#include "SymbolEdits.h"
#include "ZoomGeometry.h"

// Runs before and after each test, because the globals outlive a test and would carry its sets
// into the next one.
void ResetSymbolGlobals() {
  FreeAllSymbolSets();
  CurrentUnitSet = 0;
  MapSymbolSetFile.clear();
  UnitSymbolSetFile.clear();
  AltSymbols.clear();
  AltSymbolsFile.clear();
  LineSymLinks.clear();
  LineSymLinkFile.clear();
  LineDefinitions.clear();
  MapData = map_data_struct{};
  MapLayers.clear();
  LayerDrawOrder.clear();
  MapPath.clear();
  MapKind = 1;
  Units.clear();
  Players.clear();
  GameVals = game_vals_struct{};
  HexPitchX.clear();
  HexPitchY.clear();
  LineEndpoints.clear();
  GridOverlayImages.clear();
  GridOverlayImage = QImage();
  PitchTrim = 0;
  NoGridOverlay = 0;
  GridSidesFlag = 0;
  SymEdLevelImages.clear();
  TransparentColor = 0x00FF00;
  NearBlack = 5;
}

void SymbolTest::SetUp() {
  ResetSymbolGlobals();
  dialogs_ = std::make_unique<TestDialogs>();
  ProgramFolder = temp.path();
  SymbolSetsFolder = temp.path() + QStringLiteral("Symbol Sets/");
}

void SymbolTest::TearDown() {
  dialogs_.reset();
  ResetSymbolGlobals();
}

// Red depends on the symbol (10 to 249), green on the column, and blue on the row with a floor of
// 1, so the pattern itself cannot be pure black.
void PaintSymbol(symbol_data& set, int symbol) {
  const symbol_data_struct& s = set.Symbols[symbol];
  for (int i = 0; i < set.LevelCount; ++i) {
    QImage& sheet = set.LevelImages[i].Sheet;
    for (int y = s.Top[i]; y <= s.Bottom[i]; ++y)
      for (int x = s.Left[i]; x <= s.Right[i]; ++x)
        sheet.setPixel(x, y, qRgb(10 + symbol % 240, (x - s.Left[i]) * 3 % 256,
                                  1 + (y - s.Top[i]) * 5 % 250));
    sheet.setPixel(s.Left[i], s.Top[i], qRgb(0, 0, 0));
  }
}

symbol_data& MakeTerrainSet(int gridType, const DynamicArray<int>& sizes, int count) {
  TerrainSymbolSets.assign(1, symbol_data{});
  symbol_data& set = TerrainSymbolSets[0];
  set.SetType = 1;
  set.GridType = gridType;
  // Grid types 1 and 2 count as hexes; 3 does not.
  set.HexFlag = gridType < 3 ? 1 : 0;
  set.LevelCount = int(sizes.size());
  set.CellSizes = sizes;
  ResetLevelImages(1, 0);
  for (int i = 0; i < count; ++i) {
    AddSymbol(1, QStringLiteral("Sym %1").arg(i), {}, {}, false);
    PaintSymbol(TerrainSymbolSets[0], i);
  }
  // Painting changes the sheets directly, so the masks wait until the last symbol is painted.
  BuildSymbolMasks(1, 0);
  return TerrainSymbolSets[0];
}

symbol_data& MakeUnitSet(const DynamicArray<int>& widths, const DynamicArray<int>& heights,
                         int count) {
  UnitSymbolSets.push_back(symbol_data{});
  CurrentUnitSet = uint8_t(UnitSymbolSets.size() - 1);
  symbol_data& set = UnitSymbolSets.back();
  set.SetType = 2;
  set.UnitSetKind = 2;
  set.LevelCount = int(widths.size());
  ResetLevelImages(2, CurrentUnitSet);
  for (int i = 0; i < count; ++i) {
    AddSymbol(2, QStringLiteral("Unit %1").arg(i), heights, widths, false);
    PaintSymbol(UnitSymbolSets[CurrentUnitSet], i);
  }
  BuildSymbolMasks(2, CurrentUnitSet);
  return UnitSymbolSets[CurrentUnitSet];
}

QImage CellPicture(const symbol_data& set, int symbol, int level) {
  const symbol_data_struct& s = set.Symbols[symbol];
  // Both corners belong to the cell: Left 0 and Right 19 give a picture 20 wide.
  return set.LevelImages[level].Sheet.copy(
      QRect(QPoint(s.Left[level], s.Top[level]), QPoint(s.Right[level], s.Bottom[level])));
}

void MakeMapWithSymbolLayer(int columns, int rows, const DynamicArray<map_ter_sym_struct>& hexes) {
  MapData.Loaded = true;
  MapData.Columns = columns;
  MapData.Rows = rows;
  MapData.HexCount = columns * rows;
  layer_struct layer;
  layer.Kind = LayerSymbols;
  layer.On = 1;
  layer.Name = QStringLiteral("Terrain");
  layer.Symbols = hexes;
  // Pads a short list with empty hexes, so {} stands for a map without symbols.
  layer.Symbols.resize(columns * rows);
  MapLayers.assign(1, layer);
  LayerDrawOrder.assign(1, 0);
}
