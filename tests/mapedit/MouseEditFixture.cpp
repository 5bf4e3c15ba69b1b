/*
 * Builds a small map in memory and shows it in the real main window, so tests can click hexes and
 * compare saved maps. The constructor works in a fixed order: window, terrain set, empty map,
 * layers, then the open state and view mode that put the map on screen. Nearly all of this lives
 * in program globals, which the destructor resets for the next test. Clicks go through centreOf to
 * turn a hex into a window pixel, and savedBytes with firstDifference shows where two states of
 * the map part.
 */
#include "MouseEditFixture.h"

#include "HexEditActions.h"
#include "InMemoryMap.h"
#include "MainState.h"
#include "MapFile.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "MapRenderer.h"
#include "Preferences.h"
#include "ProgramExtensions.h"
#include "SymbolSetModel.h"
#include "ZoomGeometry.h"
#include "ui_TMainForm.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

namespace {
constexpr int Cell = 40;

// Draws one 40-pixel cell per name, side by side, each a coloured square inside a 4-pixel black
// margin. The remainders keep every channel below 256 and vary the colours: index 0 gives (40, 30,
// 60), index 1 gives (110, 140, 110). With no names the sheet is still one cell wide, not an empty
// image.
void MakeTerrainSet(int gridType, const QStringList& names) {
  const int count = int(names.size());
  QImage sheet(std::max(count, 1) * Cell, Cell, QImage::Format_RGB32);
  sheet.fill(Qt::black);
  for (int i = 0; i < count; ++i) {
    const QRgb colour = qRgb(40 + (i * 70) % 200, 30 + (i * 110) % 200, 60 + (i * 50) % 190);
    for (int y = 4; y < Cell - 4; ++y)
      for (int x = 4; x < Cell - 4; ++x) sheet.setPixel(i * Cell + x, y, colour);
  }
  symbol_data set = SheetTerrainSet(gridType, names, {sheet, sheet});
  MaskSheetTerrainSet(set);
  TerrainSymbolSets = {set};
}
}  // namespace

MouseEditFixture::MouseEditFixture(int gridType, int columns, int rows, const QStringList& names,
                                   int edition) {
  RegisterProgramExtensions();
  form_ = ShowMainWindow(folder_.path(), edition);
  MakeTerrainSet(gridType, names);
  StartEmptyMap(columns, rows);
  MapKind = 1;  // a whole map, not a tile
  MapPath = folder_.file("edited.qm3");
  MapSymbolSetFile = folder_.file("terrain.tst");
  ViewTopLeftHex = 0;
  symbolLayer = AllocSymbolLayer();
  LayerDrawOrder.push_back(symbolLayer);
  elevationLayer = AllocElevationLayer();
  LayerDrawOrder.push_back(elevationLayer);
  // As a map file leaves it: elevations hidden until the elevation tool shows them.
  MapLayers[size_t(elevationLayer)].On = 0;
  ElevationDisplay = 0;
  form_->SetMapOpenState(true);
  form_->SetViewMode(1);
  MapChanged = 0;
  QCoreApplication::processEvents();
  // The pointer starts in the map's corner: a test's first move to where an earlier window
  // left the pointer would otherwise send no event at all.
  QTest::mouseMove(map(), QPoint(1, 1));
  // Cleared again after the events and the pointer move, so a test starts from an unchanged map
  // whatever those handlers did.
  MapChanged = 0;
}

MouseEditFixture::~MouseEditFixture() {
  // The window goes first, while the layers, symbol sets and map data it displays still exist.
  form_.reset();
  qunsetenv("QOR3_EDITION");
  TerrainSymbolSets.clear();
  MapLayers.clear();
  LayerDrawOrder.clear();
  MapData = map_data_struct();
  MapPath.clear();
  GeoTiles.clear();  // an undo reads the map back, laying it out as the builder's one tile
  MapChanged = 0;
  DesignMode = 0;
  ActiveLayer = -1;
  ElevationDisplay = 0;
}

void MouseEditFixture::UsePlainPlacing() {
  AddSymbolsOnTop = true;
  AllowDuplicates = false;
  RandomAlternate = false;
  CycleVariants = false;
}

QWidget* MouseEditFixture::map() { return form_->form()->MapWin; }

QPoint MouseEditFixture::centreOf(int hex) const {
  int x = 0;
  int y = 0;
  HexToViewPixel(hex, x, y, true);
  return QPoint(x, y);
}

// Moves before pressing, so the window gets the pointer's move to the hex ahead of the click, as
// with a real mouse.
void MouseEditFixture::click(int hex, Qt::MouseButton button) {
  const QPoint at = centreOf(hex);
  QTest::mouseMove(map(), at);
  QTest::mouseClick(map(), button, {}, at);
}

// Every call writes a new numbered file, so earlier saves stay in the folder beside later ones.
QByteArray MouseEditFixture::savedBytes() {
  const QString path = folder_.file(QStringLiteral("saved%1.qm3").arg(++saves_));
  EXPECT_EQ(WriteMapFileCopy(path), 1);
  return ReadAllBytes(path);
}

int MouseEditFixture::firstDifference(const QByteArray& a, const QByteArray& b) {
  const int n = int(std::min(a.size(), b.size()));
  for (int i = 0; i < n; ++i)
    if (a[i] != b[i]) return i;
  // When one array is the start of the other, the shorter length is the first difference: "ab"
  // against "abc" gives 2.
  return a.size() == b.size() ? -1 : n;
}
