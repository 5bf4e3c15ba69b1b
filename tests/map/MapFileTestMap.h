#pragma once
// Maps for the map-file tests: every global the map file touches set back to its start, a map
// holding a layer of every kind, and fixtures written as commented hex text.
#include "Folders.h"
#include "MapFile.h"
#include "MapGlobals.h"
#include "MapModelFixture.h"
#include "MapViewState.h"
#include "TestSupport.h"

#include <QFile>
#include <cctype>

inline void ResetMapFileGlobals() {
  ResetMapModel();
  MapSymbolSetFile.clear();
  MapEcxFile.clear();
  MapDescription.clear();
  MapFileVersion = 307;
  MapFileFlag = 1;
  MapKind = 1;
  StoreViewInMap = 0;
  ZoomPercent = 0;
  MapHasLayers = 0;
  GeoTiles.clear();
  PendingUndo = undo_struct{};
  TerrainDrawSequence = {0, 1, 2, 3, 4, 5, 6, 7};
  MapOptionBytes = {1, 1, 1, 1, 1, 1, 1};
}

// A map-file test: the model and every global the map file touches start afresh around each
// test, with a temporary program folder.
class MapFileModelTest : public MapModelTest {
 protected:
  void SetUp() override {
    MapModelTest::SetUp();
    ResetMapFileGlobals();
    ProgramFolder = temp.path();
  }
  void TearDown() override {
    ResetMapFileGlobals();
    MapModelTest::TearDown();
  }
  TempFolder temp;
};

inline layer_struct& AddLayer(uint8_t kind, const QString& name) {
  MapLayers.emplace_back();
  layer_struct& layer = MapLayers.back();
  layer.Kind = kind;
  layer.On = 1;
  layer.Name = name;
  layer.Description = name + QStringLiteral(" notes");
  layer.PinLevel = 1;
  layer.ZoomFrom = 10;
  layer.ZoomTo = 150;
  layer.LevelOn.assign(size_t(TheFakeTerrainSet().levels), 1);
  LayerDrawOrder.push_back(static_cast<int32_t>(MapLayers.size()) - 1);
  return layer;
}

// A columns x rows map on a terrain set of `levels` levels with one layer of every kind that
// has a payload, one of kind 8, two sheets and three line definitions.
inline void BuildEveryKindMap(int columns, int rows, int levels) {
  TheFakeTerrainSet().levels = levels;
  SetMapSize(2, columns, rows);
  const size_t hexes = size_t(columns) * size_t(rows);
  MapSymbolSetFile = QStringLiteral("C:\\Maps\\Symbol Sets\\Desert.tst");
  MapEcxFile = QStringLiteral("generic.ecx");
  MapDescription = QStringLiteral("Every kind");
  MapKind = 1;
  MapFileFlag = 1;
  StoreViewInMap = 1;
  ViewTopLeftHex = int(hexes / 2);
  ZoomPercent = 75;

  layer_struct& symbols = AddLayer(LayerSymbols, QStringLiteral("Surface Terrain"));
  symbols.Symbols.resize(hexes);
  for (size_t i = 0; i < hexes; ++i)
    for (size_t k = 0; k <= i % 3; ++k) symbols.Symbols[i].push_back(int32_t(i * 7 + k) % 50);

  layer_struct& lines = AddLayer(LayerHexLines, QStringLiteral("Roads"));
  lines.HexLines.resize(hexes);
  for (size_t i = 0; i < hexes; i += 2) lines.HexLines[i].push_back({uint8_t(i % 3), uint8_t(i % 256), 0x81});

  layer_struct& sides = AddLayer(LayerHexSides, QStringLiteral("Walls"));
  sides.HexSides.resize(hexes);
  for (size_t i = 1; i < hexes; i += 3) sides.HexSides[i].push_back({2, 0x07});

  layer_struct& elevations = AddLayer(LayerElevations, QStringLiteral("Elevation"));
  elevations.On = 0;  // the reader hides elevation layers whatever the file says
  elevations.Elevations.resize(hexes);
  for (size_t i = 0; i < hexes; ++i) elevations.Elevations[i] = int32_t(i % 11) * 10 - 20;

  layer_struct& texts = AddLayer(LayerText, QStringLiteral("Labels"));
  texts.Texts.resize(hexes);
  for (size_t i = 0; i < hexes; i += 5) {
    text_struct text;
    text.Colour = 0x00112233;
    text.Style = TextStyleBold | TextStyleItalic;
    text.Text = "Hill " + QByteArray::number(qulonglong(i));
    text.FontName = "Arial";
    for (int k = 0; k < levels; ++k) {
      text.Sizes.push_back(8 + k);
      text.Positions.push_back(k % 9);
    }
    texts.Texts[i].push_back(text);
  }

  layer_struct& grid = AddLayer(LayerGrid, QStringLiteral("Grid"));
  grid.GridColour = 0x00A0B0C0;

  layer_struct& images = AddLayer(LayerImage, QStringLiteral("Pictures"));
  map_image_struct image;
  image.Extra = 100;
  image.Transparent = 1;
  image.FileName = "missing-picture.bmp";
  image.Position = {QPoint(12, -34)};
  image.Pictures = {nullptr};
  images.Images.push_back(image);

  AddLayer(LayerImageAlt, QStringLiteral("Second pictures"));

  layer_struct& objects = AddLayer(LayerObjects, QStringLiteral("Sketch"));
  for (int kind = ObjectLine; kind <= ObjectText; ++kind) {
    vectortype_struct object;
    object.Kind = kind;
    object.Level = 2;
    object.X1 = {10 * kind, 0};
    object.Y1 = {11, 0};
    object.X2 = {-12, 0};
    object.Y2 = {13 + kind, 0};
    object.PenColour = 0x000000FF;
    object.Spare = 0;
    object.PenStyle = 1;
    object.PenWidth = {3, 0};
    object.BrushStyle = 8;
    object.BrushColour = 0x0000FF00;
    object.BrushPattern = 4;
    object.FontSize = {kind == ObjectText ? 14 : 0, 0};
    if (kind == ObjectText) {
      object.FontStyle = FontStyleBold | FontStyleStrikeOut;
      object.Angle = 45;
      object.Text = QStringLiteral("Ford");
      object.FontName = QStringLiteral("Times");
    }
    objects.Objects.push_back(object);
  }

  map_sheet_type_struct sheet;
  sheet.FirstColumn = 0;
  sheet.FirstRow = 0;
  sheet.LastColumn = columns - 1;
  sheet.LastRow = rows - 1;
  sheet.Name = QStringLiteral("A");
  sheet.Flags = SheetNumericColumns | SheetNumericRows | SheetColumnFirst;
  sheet.ColumnStart = 1;
  sheet.RowStart = 1;
  sheet.ColumnChars = 2;
  sheet.RowChars = 2;
  MapSheets.push_back(sheet);
  sheet.Name = QStringLiteral("Off");
  sheet.Flags = 0;
  MapSheets.push_back(sheet);

  for (int i = 0; i < 3; ++i) {
    linedefs_struct def;
    def.Name = "Line " + QByteArray::number(i + 1);
    def.Colour = 0x00102030 * (i + 1);
    def.PenStyle = 1 + i;
    for (int k = 0; k <= levels; ++k) def.Widths.push_back(k + 1 + i);
    LineDefinitions.push_back(def);
  }
}

// A fixture file of hex bytes; '#' starts a comment that runs to the end of its line and text
// in double quotes stands for its 8-bit characters.
inline QByteArray ReadHexFixture(const QString& name) {
  QFile file(QStringLiteral(QOR3_FIXTURES "/mapfile/") + name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray text = file.readAll();
  QByteArray bytes;
  QByteArray digits;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i) bytes += text[i];
    } else if (std::isxdigit(static_cast<unsigned char>(c))) {
      digits += c;
      if (digits.size() == 2) {
        bytes += QByteArray::fromHex(digits);
        digits.clear();
      }
    }
  }
  return bytes;
}
