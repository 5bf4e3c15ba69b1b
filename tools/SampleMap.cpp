/*
 * Builds a 30 by 20 hex sample map from formulas and short tables, and supplies the default layer
 * configuration and line definitions that go with it. Terrain follows from a computed height;
 * towns, labels, rivers, roads and a wall are then laid over it in the global map layers before
 * the map is written. The line, sheet and label helpers outside the namespace are also used by the
 * geomorphic tiles. A loaded terrain set is needed, because symbols are found in it by name.
 */
#include "SampleMap.h"

#include "HexGeometry.h"
#include "HexLinesSides.h"
#include "LayerConfig.h"
#include "MapFile.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "MapViewState.h"
#include "SampleSymbols.h"
#include "SymbolSetModel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kColumns = 30;
constexpr int kRows = 20;
// The values are positions in the list that SetSampleLineDefinitions fills. They are this map's
// own: Wall is 3 here and 4 on the geomorphic tiles.
enum LineType { Road = 0, River = 1, Trail = 2, Wall = 3 };

int Hex(int column, int row) { return row * kColumns + column; }

// The match is exact, including case. An unknown name gives symbol 0, not an error.
int SymbolNamed(const char* name) {
  const symbol_data& set = TerrainSymbolSets.at(0);
  for (size_t i = 0; i < set.Symbols.size(); ++i)
    if (set.Symbols[i].Name == QLatin1String(name)) return int(i);
  return 0;
}

// Height in metres: a ridge of peaks in the north-east, a basin in the south-west that holds
// the lake, and gentle rolls between.
int Elevation(int c, int r) {
  // Starts from 60 m. The peak at (23, 5) comes to about 215 and rounds to 220; the basin at (8,
  // 13) comes to about -26 and is raised to 0. Row distance counts double in the ridge, so it is
  // longer from west to east.
  const double rolls = 30 * std::sin(c * 0.45 + 0.5) * std::cos(r * 0.35);
  const double ridge = 150 * std::exp(-((c - 23.0) * (c - 23.0) + (r - 5.0) * (r - 5.0) * 2) / 40.0);
  const double basin = 90 * std::exp(-((c - 8.0) * (c - 8.0) + (r - 13.0) * (r - 13.0)) / 12.0);
  const double value = 60 + rolls + ridge - basin;
  return std::max(0, int(std::lround(value / 10.0)) * 10);
}

bool Wooded(int c, int r) {
  return std::sin(c * 0.8) * std::cos(r * 0.9) + std::sin((c + 2 * r) * 0.35) > 1.0;
}

int Distance(int a, int b) {
  float ax, ay, bx, by;
  GetHexCentre(a, ax, ay);
  GetHexCentre(b, bx, by);
  return int(std::lround(std::hypot(ax - bx, ay - by)));
}

// Hexes from `from` to `to`, each a neighbour of the one before, always stepping closer.
DynamicArray<int> WalkBetween(int from, int to) {
  DynamicArray<int> path{from};
  // Takes the neighbour nearest to the goal at each step, the first one on a tie. The guard limits
  // the walk to the number of hexes, so it ends even if the goal is not reached; the path then
  // stops short of `to`.
  for (int guard = 0; path.back() != to && guard < MapData.HexCount; ++guard) {
    DynamicArray<int> neighbours;
    GetHexNeighbours(path.back(), neighbours);
    int best = -1;
    for (int n : neighbours)
      if (n >= 0 && n < MapData.HexCount && (best < 0 || Distance(n, to) < Distance(best, to))) best = n;
    if (best < 0) break;
    path.push_back(best);
  }
  return path;
}

void LineAlong(const DynamicArray<int>& waypoints, int type, int layer) {
  SampleLineAlong(waypoints, type, layer);
}

void AddLabel(int layer, int hex, const char* text, int position, bool large) {
  AddSampleLabel(layer, hex, text, position, large, int(std::size(SampleTerrainSizes)));
}

int LayerNamed(const char* name) {
  for (int slot : LayerDrawOrder)
    if (MapLayers[size_t(slot)].Name == QLatin1String(name)) return slot;
  return -1;
}

}  // namespace

// Needs at least one waypoint. Each leg starts from the last hex reached, and that first hex is
// dropped when the leg is joined on, so a waypoint does not appear twice in a row.
void SampleLineAlong(const DynamicArray<int>& waypoints, int type, int layer) {
  DynamicArray<int> path{waypoints.front()};
  for (size_t i = 1; i < waypoints.size(); ++i) {
    const DynamicArray<int> leg = WalkBetween(path.back(), waypoints[i]);
    path.insert(path.end(), leg.begin() + 1, leg.end());
  }
  DynamicArray<int> visited;
  SetHexLineAlong(path, type, layer, visited);
}

void SetSampleSheet(int columns, int rows) {
  map_sheet_type_struct sheet;
  // Last column and row are inclusive and count from 0, so 30 columns end at 29. The list of
  // sheets is replaced by this one, which covers the whole map.
  sheet.LastColumn = columns - 1;
  sheet.LastRow = rows - 1;
  sheet.Flags = 0x01 | SheetColumnFirst | SheetNumericColumns | SheetNumericRows | SheetColumnsUp | SheetRowsUp;
  sheet.ColumnStart = 1;
  sheet.RowStart = 1;
  sheet.ColumnChars = 2;
  sheet.RowChars = 2;
  MapSheets = {sheet};
}

void AddSampleLabel(int layer, int hex, const char* text, int position, bool large, int levels) {
  text_struct item;
  item.Text = text;
  item.FontName = "Arial";
  item.Colour = 0x00202020;
  item.Style = large ? TextStyleItalic : TextStyleBold;
  for (int level = 0; level < levels; ++level) {
    // One size and one position for each zoom level: three levels give 6, 8, 10 for small text and
    // 7, 9, 11 for large.
    item.Sizes.push_back((large ? 7 : 6) + 2 * level);
    item.Positions.push_back(position);
  }
  // Added to the hex's texts, so labels already there are kept. The layer needs an entry for the
  // hex beforehand.
  MapLayers[size_t(layer)].Texts[size_t(hex)].push_back(item);
}

void SetSampleLineDefinitions() {
  struct Definition {
    const char* name;
    TColor colour;
    int penStyle;
    int widths[4];
  } const definitions[] = {
      {"Road", 0x002B5A8B, 1, {1, 2, 3, 4}},
      {"River", 0x00DC7832, 1, {2, 3, 5, 6}},
      {"Trail", 0x00405070, 4, {1, 1, 2, 2}},
      {"Wall", 0x00505050, 1, {1, 2, 3, 4}},
  };
  // The order of the table sets the line type numbers and has to follow LineType.
  LineDefinitions.clear();
  for (const Definition& d : definitions) {
    linedefs_struct def;
    def.Name = d.name;
    def.Colour = d.colour;
    def.PenStyle = d.penStyle;
    def.Widths.assign(std::begin(d.widths), std::end(d.widths));
    LineDefinitions.push_back(def);
  }
}

// Works in the live map layers and clears them before and after, so a map being edited there is
// lost. MakeSampleMap looks layers up by these same names, so a rename has to be made in both
// places.
bool MakeSampleLayerConfig() {
  ClearMapLayers();
  struct Configured {
    uint8_t kind;
    uint8_t on;
    const char* name;
  } const layers[] = {
      {LayerSymbols, 1, "Surface Terrain"}, {LayerSymbols, 1, "Terrain Features"},
      {LayerHexSides, 1, "Hex Sides"},      {LayerHexLines, 1, "Roads and Rivers"},
      {LayerElevations, 0, "Elevation"},    {LayerText, 1, "Labels"},
      {LayerGrid, 1, "Grid"},
  };
  for (const Configured& configured : layers) {
    const int slot = AllocLayerSlot();
    MapLayers[size_t(slot)].Kind = configured.kind;
    MapLayers[size_t(slot)].On = configured.on;
    MapLayers[size_t(slot)].Name = QString::fromLatin1(configured.name);
    LayerDrawOrder.push_back(slot);
  }
  SetSampleLineDefinitions();
  const bool saved = SaveDefaultLayerConfig() == 1;
  ClearMapLayers();
  return saved;
}

bool MakeSampleMap(const QString& path, const QString& terrainSetName) {
  MapData.Columns = kColumns;
  MapData.Rows = kRows;
  CreateDefaultLayers(0);
  MapPath = path;
  MapSymbolSetFile = terrainSetName;
  MapEcxFile.clear();
  MapKind = 1;
  MapFileFlag = 1;
  MapDescription = QStringLiteral(
      "Sample map: rolling farmland between a lake and a mountain ridge, crossed by a road "
      "and a river.");
  const int surface = LayerNamed("Surface Terrain");
  const int features = LayerNamed("Terrain Features");
  const int sides = LayerNamed("Hex Sides");
  const int lines = LayerNamed("Roads and Rivers");
  const int elevation = LayerNamed("Elevation");
  const int labels = LayerNamed("Labels");
  // A layer that was not found is -1, so the smallest slot shows whether any is missing, before
  // one is used as an index.
  if (std::min({surface, features, sides, lines, elevation, labels}) < 0) return false;
  // Gives both layers an empty entry for each of the 600 hexes, since the code below writes to
  // them by hex number.
  MapLayers[size_t(features)].Symbols.assign(size_t(kColumns * kRows), {});
  MapLayers[size_t(labels)].Texts.assign(size_t(kColumns * kRows), {});

  const int open = SymbolNamed("OPEN");
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const int hex = Hex(c, r);
      const int height = Elevation(c, r);
      MapLayers[size_t(elevation)].Elevations[size_t(hex)] = height;
      int symbol = open;
      // The order of the tests matters: height decides first, and only ground from 30 to 110 m is
      // left for forest or open.
      if (height <= 10) symbol = SymbolNamed("Water");
      else if (height <= 20) symbol = SymbolNamed("Swamp");
      else if (height >= 180) symbol = SymbolNamed("Mountains");
      else if (height >= 120) symbol = SymbolNamed("Hills");
      else if (Wooded(c, r)) symbol = SymbolNamed("Forest");
      MapLayers[size_t(surface)].Symbols[size_t(hex)] = {symbol};
    }

  const int towns[][2] = {{4, 4}, {15, 11}, {26, 16}};
  const char* const townNames[] = {"Ashford", "Millbrook", "Eastwatch"};
  for (size_t i = 0; i < std::size(towns); ++i) {
    const int hex = Hex(towns[i][0], towns[i][1]);
    // The ground under a town is reset to open, whatever the height or woods chose, and the town
    // itself goes on the features layer above.
    MapLayers[size_t(surface)].Symbols[size_t(hex)] = {open};
    MapLayers[size_t(features)].Symbols[size_t(hex)] = {SymbolNamed("Town")};
    AddLabel(labels, hex, townNames[i], 0, false);
  }
  AddLabel(labels, Hex(8, 13), "Lake Mere", 8, true);
  AddLabel(labels, Hex(23, 4), "Grey Peaks", 8, true);

  // The river comes in two parts, one ending in the lake at (8, 11) and one leaving it at (9, 15),
  // so no line is drawn across the water.
  LineAlong({Hex(11, 0), Hex(10, 6), Hex(8, 11)}, River, lines);
  LineAlong({Hex(9, 15), Hex(13, 17), Hex(16, 19)}, River, lines);
  // The three middle waypoints repeat the town positions above; a town that is moved needs its
  // road moved too.
  LineAlong({Hex(0, 5), Hex(4, 4), Hex(15, 11), Hex(26, 16), Hex(29, 17)}, Road, lines);
  LineAlong({Hex(15, 11), Hex(20, 8), Hex(22, 2)}, Trail, lines);
  // An old wall along the north edge of Millbrook.
  for (int c = 14; c <= 16; ++c) ToggleHexSide(sides, Hex(c, 10), SideVertN, Wall);

  SetSampleSheet(kColumns, kRows);
  MapData.Loaded = true;
  return WriteMapFile(path) == 1;
}
