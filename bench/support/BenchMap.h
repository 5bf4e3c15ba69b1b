#pragma once
// What the benchmarks share: a vertical-hex terrain set of coloured square symbols, a map of a
// chosen size built layer by layer, named layers as a map file leaves them and a terrain link.
#include "InMemoryMap.h"
#include "MapGlobals.h"
#include "TerrainSetLink.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>
#include <vector>

class QWidget;
class TMainForm;

// A one-level vertical-hex terrain set of `count` symbols, made the only terrain set. Each of
// `sheets` is a level's sheet (the own level first, then the display levels) holding the
// symbols side by side in square cells as high as the sheet.
void UseBenchTerrainSheets(int count, const std::vector<QImage>& sheets);

// The same with sheets of cells of `cellSizes`, each symbol a coloured square in a one-pixel
// black border.
void UseBenchTerrainSet(int count, const std::vector<int>& cellSizes);

// Draws the terrain set's last level, with the hex pitch and zoom that go with it and no grid.
void DrawBenchTerrainLastLevel();

// Layers of the bench map's size, each shown. Every hex holds two symbols, one of every
// `every` hexes holds a hex line of line definition 0, and so on.
layer_struct BenchSymbolLayer(int symbolCount);
layer_struct BenchHexLineLayer(int every);
layer_struct BenchHexSideLayer(int every);
layer_struct BenchElevationLayer();
layer_struct BenchTextLayer(int every);

// A layer of the kind and name as a map file leaves it, shown on each of `levels` zoom levels
// and appended at the top of the drawing order.
layer_struct& AddNamedBenchLayer(uint8_t kind, const char* name, int levels);

// Gives one of every `every` hexes of the text layer a label "`prefix` <hex>" in Arial of
// `size` points on each of `levels` zoom levels.
void LabelEveryNthHex(layer_struct& texts, size_t every, const char* prefix, int size, int levels);

// A vertical-hex terrain set link of `levels` zoom levels, with a set loaded; the rest of the
// link is left to the benchmark.
terrain_set_link_struct BenchTerrainLink(int levels);

// An empty map of `side` x `side` hexes without layers, on the bench terrain link of `levels`
// zoom levels, naming the terrain set "Terrain.tst" as a map file names it.
void StartBenchMap(int side, int levels);

// Appends a layer at the top of the drawing order.
void AddBenchLayer(const layer_struct& layer);

// A solid road (line definition 0) and a dashed river (1), with the endpoints of two levels.
void UseBenchLineDefinitions();

// A view of `width` x `height` pixels at `topLeftHex`, with its buffers made anew.
void UseBenchView(int width, int height, int topLeftHex);

// Copies the shipped default terrain and unit sets (with their sheets) into `folder` + "Symbol
// Sets/", for benchmarks that run the window on a program folder of their own.
void CopyShippedSymbolSets(const QString& folder);

// The program's main window for a game benchmark, shown at `size` on the program folder
// `folder` (ending in "/"), the shipped symbol sets copied into it, in edition 1 (every game
// command). The caller registers the program's extensions first.
std::unique_ptr<TMainForm> ShowGameBenchWindow(const QString& folder, QSize size);

// The start of a game benchmark on a program folder of its own (after CopyShippedSymbolSets):
// the shipped terrain set loaded, a `side` x `side` map of one symbol layer written to
// `folder` + "large.qm3" as the open map, the shipped unit set loaded and the game records
// emptied but for `players` players "Player 0", "Player 1", ... with their alliances.
void StartBenchGameOnLargeMap(const QString& folder, int side, int players);

// A left press and release at the centre of `hex` in the map window `map`, sent at once.
void ClickBenchHex(QWidget* map, int hex);
