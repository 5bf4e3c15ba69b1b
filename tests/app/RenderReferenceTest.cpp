// The whole picture of the map view, pixel for pixel, against reference images: a vertical-hex
// map with two symbol layers (the upper one with transparent holes), hex lines and sides,
// elevations, texts, the grid stamp and a marked hex, drawn through the display level at 10,
// 25, 50, 100 and 200 per cent, after a scroll, and again after other zooms (so that nothing
// kept for one zoom leaks into another). Any change to the renderer or to the display level
// build that moves a single pixel fails here.
//
// The references are in tests/fixtures/render. After a change that is meant to alter the
// picture, run this test with QOR3_WRITE_RENDER_REFERENCES=1 to write new ones, and look at
// them before committing.
#include "InMemoryMap.h"
#include "DisplayLevel.h"
#include "MainState.h"
#include "MapRenderer.h"
#include "MapViewState.h"
#include "Preferences.h"
#include "SymbolSetModel.h"
#include "ZoomGeometry.h"

#include <QDir>
#include <QFont>
#include <gtest/gtest.h>

namespace {
constexpr int Columns = 40;
constexpr int Rows = 30;
constexpr int LevelCount = 4;
constexpr int SymbolCount = 8;
const int CellSizes[LevelCount] = {20, 40, 60, 80};

QString ReferencePath(const QString& name) {
  return QStringLiteral(QOR3_FIXTURES "/render/") + name + QStringLiteral(".png");
}

// A small generator of its own, so the map never depends on the library's random numbers.
struct Sequence {
  uint32_t state = 12345;
  int next(int bound) {
    state = state * 1103515245u + 12345u;
    return int((state >> 16) % uint32_t(bound));
  }
};

// Symbol i at a level: a colour of its own with diagonal stripes that differ per level, so a
// wrong level or a wrong scale shows. Symbols 5 to 7 have pure black (transparent) corners and
// a hole; the others are opaque.
QRgb SymbolPixel(int symbol, int level, int x, int y, int cell) {
  const bool holed = symbol >= 5;
  if (holed) {
    const int corner = cell / 4;
    if (x + y < corner || (cell - 1 - x) + y < corner) return qRgb(0, 0, 0);
    if (std::abs(x - cell / 2) < cell / 6 && std::abs(y - cell / 2) < cell / 6) return qRgb(0, 0, 0);
  }
  const int r = 40 + symbol * 27, g = 200 - symbol * 19, b = 60 + level * 45;
  if ((x + 2 * y) / (3 + level) % 4 == 0) return qRgb(r / 2, g / 2, b / 2);
  if (x == 0 || y == 0) return qRgb(255, 255, 255);
  return qRgb(r, g, b);
}

void BuildTerrainSet() {
  symbol_data set;
  set.SetType = 1;
  set.GridType = 1;
  set.HexFlag = 1;
  set.LevelCount = LevelCount;
  set.SymbolCount = SymbolCount;
  for (int level = 0; level < LevelCount; ++level) {
    const int cell = CellSizes[level];
    set.CellSizes.push_back(cell);
    QImage sheet(SymbolCount * cell, cell, SheetFormat);
    for (int s = 0; s < SymbolCount; ++s)
      for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x) sheet.setPixel(s * cell + x, y, SymbolPixel(s, level, x, y, cell));
    unit_symbol_struct images;
    images.Sheet = sheet;
    images.Mask = BuildMaskFor(sheet);
    set.LevelImages.push_back(images);
  }
  for (int s = 0; s < SymbolCount; ++s) {
    symbol_data_struct symbol;
    symbol.Name = QStringLiteral("Symbol %1").arg(s);
    symbol.Loaded = 1;
    for (int level = 0; level < LevelCount; ++level) {
      const int cell = CellSizes[level];
      symbol.Left.push_back(s * cell);
      symbol.Right.push_back(s * cell + cell - 1);
      symbol.Top.push_back(0);
      symbol.Bottom.push_back(cell - 1);
    }
    set.Symbols.push_back(symbol);
  }
  TerrainSymbolSets = {set};
}

int AddLayer(uint8_t kind) {
  layer_struct layer;
  layer.Kind = kind;
  layer.On = 1;
  layer.LevelOn.assign(LevelCount, 1);
  MapLayers.push_back(layer);
  LayerDrawOrder.push_back(int(MapLayers.size()) - 1);
  return int(MapLayers.size()) - 1;
}

void BuildMap() {
  BuildTerrainSet();
  const int hexes = Columns * Rows;
  MapLayers.clear();
  LayerDrawOrder.clear();
  ActiveLayer = -1;
  KeepLayerOrder = false;
  ZoomByLevels = false;
  ShowMapText = true;
  PitchTrim = 0;
  Prefs.tableImage = QImage();
  Prefs.tableColor = MakeColor(0, 0, 128);
  Prefs.elevationTextColor = MakeColor(255, 255, 0);

  const linedefs_struct road = LineLook(MakeColor(200, 160, 60), {1, 2, 3, 4}, LinePenSolid);
  const linedefs_struct river = LineLook(MakeColor(40, 80, 220), {1, 1, 2, 3}, LinePenDashed);
  LineDefinitions = {road, river};

  Sequence random;
  const int terrain = AddLayer(LayerSymbols);
  MapLayers[terrain].Symbols.resize(hexes);
  for (int h = 0; h < hexes; ++h) MapLayers[terrain].Symbols[h].push_back(random.next(5));
  const int cover = AddLayer(LayerSymbols);
  MapLayers[cover].Symbols.resize(hexes);
  for (int h = 0; h < hexes; ++h)
    if (random.next(10) == 0) MapLayers[cover].Symbols[h].push_back(5 + random.next(3));
  // Two symbols in one hex: the second is drawn over the first.
  MapLayers[cover].Symbols[5 * Columns + 6] = {5, 7};
  const int lines = AddLayer(LayerHexLines);
  MapLayers[lines].HexLines.resize(hexes);
  for (int h = 0; h < hexes; h += 7)
    MapLayers[lines].HexLines[h].push_back({uint8_t(h % 2), uint8_t(random.next(256)), uint8_t(random.next(256))});
  const int sides = AddLayer(LayerHexSides);
  MapLayers[sides].HexSides.resize(hexes);
  for (int h = 0; h < hexes; h += 5)
    MapLayers[sides].HexSides[h].push_back({uint8_t(h % 2), uint8_t(random.next(256))});
  const int elevations = AddLayer(LayerElevations);
  MapLayers[elevations].Elevations.resize(hexes);
  for (int h = 0; h < hexes; ++h) MapLayers[elevations].Elevations[h] = random.next(40) * 5;
  const int texts = AddLayer(LayerText);
  MapLayers[texts].Texts.resize(hexes);
  for (int h = 3; h < hexes; h += 13) {
    text_struct text;
    text.FontName = "DejaVu Sans";
    text.Text = "Ford " + QByteArray::number(h);
    text.Colour = MakeColor(255, 255, 255);
    text.Sizes = {6, 8, 10, 12};
    text.Positions = {int32_t(h % 9), int32_t(h % 9), int32_t(h % 9), int32_t(h % 9)};
    text.Style = h % 2 ? TextStyleBold : 0;
    MapLayers[texts].Texts[h].push_back(text);
  }
  MapLayers[AddLayer(LayerGrid)].GridColour = MakeColor(30, 30, 30);

  MapData = map_data_struct();
  MapData.Columns = Columns;
  MapData.Rows = Rows;
  MapData.HexCount = hexes;
  MapData.Loaded = true;
  MapData.MarkedHexes = {12 * Columns + 14};
  MapData.MarkedHexColours = {MakeColor(255, 0, 0)};
  ViewWidth = 400;
  ViewHeight = 300;
  MapBuffer = QImage();
}

// Builds the display level for the zoom, as the zoom box does, and draws the view with the
// given top-left hex.
QImage Render(int percent, int topLeft) {
  BuildScaledZoomLevel(percent, -1);
  NoGridOverlay = 0;
  ViewTopLeftHex = topLeft;
  EXPECT_TRUE(AllocViewBuffers());
  EXPECT_TRUE(DrawMapView());
  return MapBuffer.convertToFormat(QImage::Format_RGB32);
}

// Compares with the stored reference (or writes it when asked to), naming the first pixel
// that differs.
void ExpectReference(const QImage& picture, const QString& name) {
  const QString path = ReferencePath(name);
  if (qEnvironmentVariableIsSet("QOR3_WRITE_RENDER_REFERENCES")) {
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(picture.save(path)) << path.toStdString();
    return;
  }
  const QImage reference = QImage(path).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(reference.isNull()) << "no reference " << path.toStdString();
  ASSERT_EQ(picture.size(), reference.size()) << name.toStdString();
  for (int y = 0; y < picture.height(); ++y) {
    const QRgb* got = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    const QRgb* want = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      if ((got[x] | 0xFF000000u) != (want[x] | 0xFF000000u)) {
        const QString actual = QDir::temp().filePath(QStringLiteral("render-") + name + QStringLiteral(".png"));
        picture.save(actual);
        FAIL() << name.toStdString() << ": pixel (" << x << ", " << y << ") is " << std::hex
               << (got[x] & 0xFFFFFF) << ", the reference has " << (want[x] & 0xFFFFFF)
               << "; the picture is in " << actual.toStdString();
      }
    }
  }
}

class RenderReference : public ::testing::Test {
 protected:
  void SetUp() override {
    // The elevation numbers ask for "Arial", which no test machine has: the references were
    // drawn with DejaVu Sans in its place. Without this the picture would follow whatever the
    // machine's font set offers for "Arial" (a metric twin once a printing package is in).
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"));
    BuildMap();
  }
  void TearDown() override {
    QFont::removeSubstitutions(QStringLiteral("Arial"));
    TerrainSymbolSets.clear();
    MapLayers.clear();
    LayerDrawOrder.clear();
    LineDefinitions.clear();
    MapData = map_data_struct();
    MapBuffer = QImage();
    ObjectPickMap = QImage();
    UnitSpareMap = QImage();
    UnitSelectionMap = QImage();
    ViewTopLeftHex = 0;
    NoGridOverlay = 1;
  }
};

const int TopLeft = 6 * Columns + 8;

TEST_F(RenderReference, EveryZoomMatchesItsReference) {
  for (int percent : {10, 25, 50, 100, 200})
    ExpectReference(Render(percent, TopLeft), QStringLiteral("zoom-%1").arg(percent));
}

TEST_F(RenderReference, ScrollingByOneHexMatchesItsReference) {
  Render(100, TopLeft);
  ExpectReference(Render(100, TopLeft + 1), QStringLiteral("zoom-100-right"));
  ExpectReference(Render(100, TopLeft + 1 + Columns), QStringLiteral("zoom-100-right-down"));
}

// What the renderer keeps for one buffer must not be used for a buffer of another width at
// the same zoom: the wider view, drawn straight after the narrow one, equals one drawn after a
// zoom change has dropped everything kept.
TEST_F(RenderReference, AWiderViewAtTheSameZoomDrawsAsAFreshOne) {
  Render(100, TopLeft);
  ViewWidth = 520;
  const QImage wider = Render(100, TopLeft);
  Render(50, TopLeft);
  const QImage fresh = Render(100, TopLeft);
  ASSERT_EQ(wider.size(), fresh.size());
  EXPECT_TRUE(wider == fresh);
}

// Zooms in another order, each drawn twice: what one zoom keeps must not show in another.
TEST_F(RenderReference, ZoomChangesInAnyOrderGiveTheSamePictures) {
  if (qEnvironmentVariableIsSet("QOR3_WRITE_RENDER_REFERENCES")) GTEST_SKIP();
  for (int percent : {200, 10, 100, 50, 25, 100, 10, 200}) {
    Render(percent, TopLeft);
    ExpectReference(Render(percent, TopLeft), QStringLiteral("zoom-%1").arg(percent));
  }
}
}  // namespace
