/*
 * Sets up the state benchmarks run on: terrain sets, maps, layers, view buffers and a main window.
 * Most functions write the program's shared globals, so the order of calls matters. StartBenchMap
 * empties the layer lists and sets the map's dimensions; the layer makers read those to size their
 * arrays, and AddBenchLayer then puts a finished layer into the map and its drawing order.
 * DrawBenchTerrainLastLevel likewise reads the terrain set made before it. The game helpers run
 * the program's own loading and saving code on files that CopyShippedSymbolSets puts in place.
 */
#include "BenchMap.h"

#include "GameRecords.h"
#include "GameReset.h"
#include "InMemoryMap.h"
#include "MapFile.h"
#include "MapLayers.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapRenderer.h"
#include "MapViewState.h"
#include "Preferences.h"
#include "SheetPixels.h"
#include "SymbolSetModel.h"
#include "SymbolSetOpening.h"
#include "ZoomGeometry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {
// Symbol i fills its cell but for one pixel on each side: with cells of 20, symbol 2 is painted
// from x 41 to 58 within 40 to 59. The hue moves on by 40 a symbol, which sets neighbours apart.
QImage SymbolSheet(int count, int cell) {
  QImage sheet(count * cell, cell, QImage::Format_RGB32);
  sheet.fill(Qt::black);
  QPainter painter(&sheet);
  for (int i = 0; i < count; ++i)
    painter.fillRect(i * cell + 1, 1, cell - 2, cell - 2, QColor::fromHsv(i * 40, 200, 200));
  painter.end();
  return sheet;
}

layer_struct ShownLayer(uint8_t kind) {
  layer_struct layer;
  layer.Kind = kind;
  layer.On = 1;
  return layer;
}

// Worked out anew at each call, so a layer made before the map's dimensions are set gets the wrong
// size.
int Hexes() { return MapData.Columns * MapData.Rows; }
}  // namespace

void UseBenchTerrainSheets(int count, const std::vector<QImage>& sheets) {
  QStringList names;
  for (int i = 0; i < count; ++i) names << QStringLiteral("Terrain %1").arg(i);
  // The assignment drops all earlier sets, which puts this one at the front, where
  // DrawBenchTerrainLastLevel looks for it.
  TerrainSymbolSets = {SheetTerrainSet(1, names, sheets)};
}

void UseBenchTerrainSet(int count, const std::vector<int>& cellSizes) {
  std::vector<QImage> sheets;
  for (const int cell : cellSizes) sheets.push_back(SymbolSheet(count, cell));
  UseBenchTerrainSheets(count, sheets);
}

// Needs a terrain set with at least one cell size. The pitches hold two entries, the own level's
// and the shown level's: cells of 20 and 40 give 16 and 32 across, 19 and 39 down, and a zoom of
// 200 percent.
void DrawBenchTerrainLastLevel() {
  const std::vector<int>& cellSizes = TerrainSymbolSets.front().CellSizes;
  const int shown = cellSizes.back();
  HexPitchX = {4 * cellSizes.front() / 5, 4 * shown / 5};
  HexPitchY = {cellSizes.front() - 1, shown - 1};
  DrawLevel = int(cellSizes.size()) - 1;
  ZoomPercent = shown * 100 / cellSizes.front();
  NoGridOverlay = 1;
}

layer_struct BenchSymbolLayer(int symbolCount) {
  layer_struct layer = ShownLayer(LayerSymbols);
  layer.Symbols.resize(size_t(Hexes()));
  // The second symbol changes only every seven hexes, so the pairs vary: with 5 symbols, hex 16
  // holds 1 and 2. `symbolCount` must not be 0.
  for (int h = 0; h < Hexes(); ++h) layer.Symbols[size_t(h)] = {h % symbolCount, (h / 7) % symbolCount};
  return layer;
}

layer_struct BenchHexLineLayer(int every) {
  layer_struct layer = ShownLayer(LayerHexLines);
  layer.HexLines.resize(size_t(Hexes()));
  // `every` must be above 0, or the loop never moves on. The hexes passed over keep an empty list.
  for (int h = 0; h < Hexes(); h += every) layer.HexLines[size_t(h)] = {hxline_struct{0, 1, 128}};
  return layer;
}

layer_struct BenchHexSideLayer(int every) {
  layer_struct layer = ShownLayer(LayerHexSides);
  layer.HexSides.resize(size_t(Hexes()));
  for (int h = 0; h < Hexes(); h += every) layer.HexSides[size_t(h)] = {hxside_struct{1, 4 | 2}};
  return layer;
}

layer_struct BenchElevationLayer() {
  layer_struct layer = ShownLayer(LayerElevations);
  layer.Elevations.resize(size_t(Hexes()));
  // Heights climb from 0 to 499 and start again: hex 1203 gets 203.
  for (int h = 0; h < Hexes(); ++h) layer.Elevations[size_t(h)] = h % 500;
  return layer;
}

layer_struct BenchTextLayer(int every) {
  layer_struct layer = ShownLayer(LayerText);
  layer.Texts.resize(size_t(Hexes()));
  for (int h = 0; h < Hexes(); h += every) {
    text_struct label;
    label.FontName = "DejaVu Sans";
    label.Text = "Hill";
    label.Colour = MakeColor(255, 255, 255);
    // Sizes and positions hold one entry for each zoom level, here two.
    label.Sizes = {8, 8};
    label.Positions = {8, 8};
    layer.Texts[size_t(h)] = {label};
  }
  return layer;
}

layer_struct& AddNamedBenchLayer(uint8_t kind, const char* name, int levels) {
  layer_struct layer = ShownLayer(kind);
  layer.State = 1;
  layer.Name = QString::fromLatin1(name);
  layer.LevelOn.assign(size_t(levels), 1);
  AddBenchLayer(layer);
  // AddBenchLayer stores a copy, so the caller gets the stored layer to fill, not the local one.
  // Use the reference before adding another layer, as growth of the list may move its elements.
  return MapLayers.back();
}

void LabelEveryNthHex(layer_struct& texts, size_t every, const char* prefix, int size, int levels) {
  // Runs over the layer's own array, so the caller must size Texts first; an empty one gets no
  // labels. Labels are added to those a hex already has.
  for (size_t i = 0; i < texts.Texts.size(); i += every) {
    text_struct text;
    text.Text = prefix + QByteArray::number(qulonglong(i));
    text.FontName = "Arial";
    text.Sizes.assign(size_t(levels), size);
    text.Positions.assign(size_t(levels), 4);
    texts.Texts[i].push_back(text);
  }
}

terrain_set_link_struct BenchTerrainLink(int levels) {
  terrain_set_link_struct link;
  link.Loaded = [] { return true; };
  link.GridType = [] { return 1; };
  link.HexFlag = [] { return true; };
  // Captured by value because the link is called after this function has returned.
  link.ZoomLevelCount = [levels] { return levels; };
  return link;
}

void AddBenchLayer(const layer_struct& layer) {
  MapLayers.push_back(layer);
  // The drawing order holds indexes into MapLayers, so the layer goes in first: the third layer is
  // entered as 2.
  LayerDrawOrder.push_back(int(MapLayers.size()) - 1);
}

void UseBenchLineDefinitions() {
  const linedefs_struct road = LineLook(MakeColor(200, 160, 60), {3, 3}, 4);
  const linedefs_struct river = LineLook(MakeColor(40, 80, 220), {2, 2}, 1);
  // Layers name a definition by its index here, so the order of the two must stay.
  LineDefinitions = {road, river};
  LineEndpoints.assign(2, hexline_endpoints());
}

void UseBenchView(int width, int height, int topLeftHex) {
  ViewWidth = width;
  ViewHeight = height;
  ViewTopLeftHex = topLeftHex;
  // Emptied first so that no picture of an earlier view or size is carried over into the new
  // buffers.
  MapBuffer = QImage();
  Prefs.tableImage = QImage();
  AllocViewBuffers();
}

void CopyShippedSymbolSets(const QString& folder) {
  QDir().mkpath(folder + QStringLiteral("Symbol Sets"));
  for (const char* name : {"Default Terrain.tst", "Default Terrain.ldf", "Default Terrain-T1.bmp",
                           "Default Terrain-T2.bmp", "Default Terrain-T3.bmp", "Default Terrain-T4.bmp",
                           "Default Units.ust", "Default Units-u1.BMP", "Default Units-u2.BMP",
                           "Default Units-u3.BMP", "Default Units-u4.BMP"}) {
    const QString relative = QStringLiteral("Symbol Sets/") + QLatin1String(name);
    // QFile::copy does not overwrite, so a file already in `folder` stays as it is.
    QFile::copy(QStringLiteral(QOR3_DATA "/") + relative, folder + relative);
  }
}

void StartBenchGameOnLargeMap(const QString& folder, int side, int players) {
  QString terrain = folder + QStringLiteral("Symbol Sets/Default Terrain.tst");
  LoadSymbolSetFile(terrain, 1);
  StartEmptyMap(side, side);
  MapSymbolSetFile = terrain;
  const int layer = AllocSymbolLayer();
  LayerDrawOrder.push_back(layer);
  int i = 0;
  // One symbol a hex, running through 0 to 5. This comes before WriteMapFile so that the saved map
  // holds the symbols too.
  for (map_ter_sym_struct& hex : MapLayers[size_t(layer)].Symbols) hex = {int32_t(i++ % 6)};
  MapPath = folder + QStringLiteral("large.qm3");
  WriteMapFile(MapPath);
  QString units = folder + QStringLiteral("Symbol Sets/Default Units.ust");
  LoadSymbolSetFile(units, 2);
  ClearGameRecords(false, false);
  // Players come after the clearing, which would empty them again; the alliances get one entry for
  // each player.
  Players.resize(size_t(players));
  for (int p = 0; p < players; ++p) Players[size_t(p)].name = QStringLiteral("Player %1").arg(p);
  GameVals.alliances.resize(size_t(players));
}

void StartBenchMap(int side, int levels) {
  InstallTerrainSetLink(BenchTerrainLink(levels));
  // Both lists are cleared together, since indexes left in the drawing order would point at layers
  // that are gone.
  MapLayers.clear();
  LayerDrawOrder.clear();
  MapData.Columns = side;
  MapData.Rows = side;
  MapData.HexCount = side * side;
  MapSymbolSetFile = QStringLiteral("Terrain.tst");
}

void ClickBenchHex(QWidget* map, int hex) {
  int x = 0;
  int y = 0;
  HexToViewPixel(hex, x, y, true);
  const QPointF at(x, y);
  const QPointF global = map->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {});
  // sendEvent returns once the event is handled, so the press is dealt with before the release and
  // both events can live on the stack.
  QApplication::sendEvent(map, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {});
  QApplication::sendEvent(map, &release);
}

std::unique_ptr<TMainForm> ShowGameBenchWindow(const QString& folder, QSize size) {
  CopyShippedSymbolSets(folder);
  qputenv("QOR3_EDITION", "1");
  MainFormOptions options;
  options.programFolder = folder;
  auto form = std::make_unique<TMainForm>(options);
  form->resize(size);
  form->show();
  // Handles the events that showing and resizing queued, so that they do not fall into the
  // caller's measured time.
  QCoreApplication::processEvents();
  return form;
}
