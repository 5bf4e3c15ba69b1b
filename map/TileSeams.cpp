/*
 * Walks every hex along the lines where placed tiles begin and carries its hex lines or sides over
 * to another tile. An entry that already meets its kind across the seam is left alone; otherwise
 * the hexes within the search radius are tried, and the shortest walk to a matching entry is drawn
 * in the layer. Which side of a seam a hex lies on is decided only by comparing tile indexes from
 * FindTileAtHex. GeoTiles and MapData must therefore already describe the placed tiles, and the
 * layer must hold their merged contents.
 */
#include "TileSeams.h"

#include "HexGeometry.h"
#include "HexLinesSides.h"
#include "HexsidePath.h"
#include "LayerAccess.h"
#include "LineFamilies.h"
#include "MapLayers.h"
#include "TerrainSetLink.h"

#include <algorithm>

namespace {
// Bounds both the box of columns and rows scanned, at most 9 by 9 cells, and the grid distance
// accepted within it.
constexpr int SeamSearchRadius = 4;

bool InList(const DynamicArray<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Every map hex within the search radius of `hex` (column and row distance), in index order.
DynamicArray<int> HexesNear(int hex) {
  DynamicArray<int> hexes;
  const int C = MapData.Columns, R = MapData.Rows;
  if (C <= 0 || !HexOnMap(hex)) return hexes;
  const int c0 = hex % C, r0 = hex / C;
  // Columns are clipped as well as rows because an index past a row's end names a hex of the next
  // row: on a 10-column map a hex in column 8 scans columns 4 to 9.
  for (int r = std::max(0, r0 - SeamSearchRadius); r <= std::min(R - 1, r0 + SeamSearchRadius); ++r)
    for (int c = std::max(0, c0 - SeamSearchRadius); c <= std::min(C - 1, c0 + SeamSearchRadius); ++c) {
      const int i = r * C + c;
      if (GetHexGridDistance(hex, i) <= SeamSearchRadius) hexes.push_back(i);
    }
  return hexes;
}

// The map columns (or rows) where a tile of the list, as it stands when a join starts, begins
// inside the map past its first, in list order, each once: tiles starting on one line share
// its seam, and a join walks the whole map line, so a walk per tile would cost the tile count
// times the map's width however small the tiles are. `shiftMirrored`: a mirrored tile's column
// seam lies one column further right (horizontal-hex side joins).
DynamicArray<int> SeamLines(bool columns, bool shiftMirrored) {
  const int limit = columns ? MapData.Columns : MapData.Rows;
  DynamicArray<int> lines;
  DynamicArray<char> seen(size_t(std::max(0, limit)), 0);
  for (const geo_maps_struct& tile : GeoTiles) {
    int line = columns ? tile.FirstColumn : tile.FirstRow;
    // Tested before the shift below, which would turn the unplaced marker into an ordinary number.
    if (line == NoValue) continue;
    // MirrorTileLayers moves nothing into column 0 of a tile's even rows, so column 1 is the first
    // that can be filled on every row.
    if (shiftMirrored && tile.Mirror) ++line;
    // A line at 0 or at the limit has no map on one of its sides. On a 32-column map, tiles
    // starting at columns 0, 16, 16 and 32 give the single seam 16.
    if (line <= 0 || line >= limit || seen[size_t(line)]) continue;
    seen[size_t(line)] = 1;
    lines.push_back(line);
  }
  return lines;
}

// The entries of a side owner (its own list) of `layer`.
const map_hexside_type_struct* SidesAt(int layer, int hex) {
  layer_struct* l = LayerAt(layer);
  return l ? HexEntry(l->HexSides, hex) : nullptr;
}
const map_hexline_type_struct* LinesAt(int layer, int hex) {
  layer_struct* l = LayerAt(layer);
  return l ? HexEntry(l->HexLines, hex) : nullptr;
}
}  // namespace

int FindTileAtHex(int hex, int& first) {
  first = -1;
  const int C = MapData.Columns, R = MapData.Rows;
  if (C <= 0 || !HexOnMap(hex)) return 0;
  const int c = hex % C, r = hex / C;
  // Searched from the end because later tiles are merged over earlier ones, so the last match is
  // the one on top.
  for (int i = int(GeoTiles.size()) - 1; i >= 0; --i) {
    const geo_maps_struct& tile = GeoTiles[size_t(i)];
    if (tile.FirstColumn == NoValue || tile.FirstRow == NoValue) continue;
    // The last column is inclusive: a 16-column tile placed at column 16 of a 30-column map ends
    // at min(32, 30) - 1 = 29.
    const int lastColumn = std::min(tile.FirstColumn + tile.Columns, C) - 1;
    const int lastRow = std::min(tile.FirstRow + tile.Rows, R) - 1;
    if (c >= tile.FirstColumn && c <= lastColumn && r >= tile.FirstRow && r <= lastRow) {
      first = i;
      return i;
    }
  }
  return 0;
}

int ConnectTileSeamLines(int layer, DynamicArray<int>& visited) {
  const int C = MapData.Columns, R = MapData.Rows;
  // Column seams go first, so the row pass already sees the lines drawn here and can count them as
  // joins.
  for (const int column : SeamLines(true, false))
    for (int r = 0; r < R; ++r) JoinSeamLinesAtHex(layer, r * C + column, visited);
  for (const int row : SeamLines(false, false))
    for (int c = 0; c < C; ++c) JoinSeamLinesAtHex(layer, row * C + c, visited);
  return 0;
}

bool HexLineJoinsHexes(int a, int b, int type, int layer) {
  int position;
  if (!FindNeighbourPosition(a, b, position)) return true;
  if (layer < 0) layer = GetOrCreateLayerOfKind(LayerHexLines);
  uint8_t bits1, bits2, nBits1, nBits2;
  // Each hex stores its own half of a line: the first pair of bytes is the half expected in `a`,
  // the second the half expected in `b`.
  GetHexLineBits(TerrainGridType(), TerrainHexFlag(), position, bits1, bits2, nBits1, nBits2);
  const int family = GetLineKindByKeyword(type);
  auto matches = [&](const hxline_struct& line) {
    return GetLineKindByKeyword(line.Type) == family || line.Type == type;
  };
  auto holds = [&](int hex, uint8_t b1, uint8_t b2) {
    const map_hexline_type_struct* lines = LinesAt(layer, hex);
    if (!lines) return false;
    return std::any_of(lines->begin(), lines->end(), [&](const hxline_struct& line) {
      return matches(line) && line.Bits1 == b1 && line.Bits2 == b2;
    });
  };
  // A line that reaches the shared edge from one hex only is not a join, so the caller goes on to
  // look for a run.
  return holds(a, bits1, bits2) && holds(b, nBits1, nBits2);
}

int FindSeamLineRun(int hex, int type, int layer, DynamicArray<int>& path) {
  path.clear();
  const int tile = FindTileAtHex(hex);
  DynamicArray<int> family;
  ListLineDefsOfKind(type, family);
  int best = 0;
  for (int i : HexesNear(hex)) {
    if (FindTileAtHex(i) == tile) continue;
    const map_hexline_type_struct* lines = LinesAt(layer, i);
    if (!lines) continue;
    for (const hxline_struct& line : *lines) {
      if (!InList(family, line.Type)) continue;
      DynamicArray<int> walk;
      const int length = StepPathTowardHex(hex, i, walk);
      // A `best` of 0 means nothing found yet. HexesNear gives hexes in index order, so among
      // walks of equal length the highest hex index wins: lengths 3, 2, 2 keep the third.
      if (length > 0 && (best == 0 || length <= best)) {
        best = length;
        path = walk;
      }
    }
  }
  return best;
}

void JoinSeamLinesAtHex(int layer, int hex, DynamicArray<int>& visited) {
  if (!LinesAt(layer, hex) || LinesAt(layer, hex)->empty()) return;
  const int tile = FindTileAtHex(hex);
  DynamicArray<int> neighbours;
  GetHexNeighbours(hex, neighbours);
  // Entries added while joining are examined too.
  for (size_t k = 0; k < LinesAt(layer, hex)->size(); ++k) {
    // The type is copied and the list looked up again at each use, because SetHexLineAlong can add
    // entries to this hex and so move the list's storage; a reference kept across that call could
    // dangle.
    const int type = (*LinesAt(layer, hex))[k].Type;
    bool joined = false;
    for (int n : neighbours) {
      if (!HexOnMap(n) || n == hex || FindTileAtHex(n) == tile) continue;
      const map_hexline_type_struct* lines = LinesAt(layer, n);
      const bool holdsType = lines && std::any_of(lines->begin(), lines->end(),
                                                  [&](const hxline_struct& l) { return l.Type == type; });
      if (holdsType && HexLineJoinsHexes(hex, n, type, layer)) {
        joined = true;
        break;
      }
    }
    if (joined) continue;
    DynamicArray<int> path;
    // The run may end at another type of the family, but it is drawn in the type of the line that
    // starts here.
    if (FindSeamLineRun(hex, type, layer, path) > 0) SetHexLineAlong(path, type, layer, visited);
  }
}

void ConnectTileSeamSides(int layer, DynamicArray<int>& visited) {
  const int C = MapData.Columns, R = MapData.Rows;
  for (const int column : SeamLines(true, TerrainGridType() == GridHorizontalHex))
    for (int r = 0; r < R; ++r) ExtendHexsidesInHex(r * C + column, layer, visited);
  for (const int row : SeamLines(false, false))
    for (int c = 0; c < C; ++c) ExtendHexsidesInHex(row * C + c, layer, visited);
}

int ExtendHexsidesInHex(int hex, int layer, DynamicArray<int>& visited) {
  if (!HexOnMap(hex) || !SidesAt(layer, hex)) return 0;
  // The size is read again on each pass, so sides that a chain adds to this hex are examined as
  // well.
  for (size_t k = 0; k < SidesAt(layer, hex)->size(); ++k) {
    const int type = (*SidesAt(layer, hex))[k].Type;
    // One junction with whichever neighbour is enough to leave the type alone.
    if (CountSideJoinsAcrossSeam(hex, type, layer) != 0) continue;
    DynamicArray<int> run;
    // The returned type is not used: the chain takes this side's own type, and an empty run is
    // what says that nothing was found.
    FindSeamSideRun(hex, type, layer, run);
    if (!run.empty()) BuildHexsidePath(run.front(), run.back(), type, layer, visited);
  }
  return int(SidesAt(layer, hex)->size());
}

// Gathers all six sides although a hex's own list covers only three: flags 7, 4 and 1 come from
// the hex itself, while 9, 6 and 3 are read from the neighbours that own those sides.
void DescribeHexSideNeighbours(int hex, int type, int layer, int flags[10], int family) {
  std::fill(flags, flags + 10, 0);
  DynamicArray<int> types;
  if (family == 1) ListLineDefsOfKind(type, types);
  else types.push_back(type);
  const int C = MapData.Columns;
  if (C <= 0) return;
  const bool evenRow = (hex / C) % 2 == 0;
  for (int u : types) {
    if (HexSideExists(hex, u, SideHorzNW, layer)) flags[7] = 1;
    if (HexSideExists(hex, u, SideHorzW, layer)) flags[4] = 1;
    if (HexSideExists(hex, u, SideHorzSW, layer)) flags[1] = 1;
    // Odd rows sit half a hex to the right, so their right-hand neighbours above and below are one
    // index further on. With 10 columns, hex 23 in even row 2 looks at 33, 24 and 13; hex 33 in
    // odd row 3 looks at 44, 34 and 24.
    const int shift = evenRow ? 0 : 1;
    if (HexSideExists(hex + C + shift, u, SideHorzNW, layer)) flags[3] = 1;
    if (HexSideExists(hex + 1, u, SideHorzW, layer)) flags[6] = 1;
    if (HexSideExists(hex - C + shift, u, SideHorzSW, layer)) flags[9] = 1;
  }
}

int CountSideJoinsAcrossSeam(int hex, int type, int layer) {
  int own[10];
  DescribeHexSideNeighbours(hex, type, layer, own, 1);
  const int tile = FindTileAtHex(hex);
  DynamicArray<int> neighbours;
  GetHexNeighbours(hex, neighbours);
  struct Pair {
    int mine, theirs;
  };
  int count = 0;
  for (int n : neighbours) {
    if (!HexOnMap(n) || FindTileAtHex(n) == tile) continue;
    const int d = GetDirectionBetweenHexes(hex, n);
    DynamicArray<Pair> pairs;
    switch (d) {
      // Each pair names two sides that touch at an end of the edge shared with the neighbour. For
      // a neighbour to the west, own side 7 meets its side 9 at the upper end and own side 1 meets
      // its side 3 at the lower end.
      case 4: pairs = {{7, 9}, {1, 3}}; break;
      case 3: pairs = {{9, 7}, {3, 1}, {1, 4}, {3, 4}}; break;
      case 7:
      case 9: pairs = {{7, 4}, {9, 4}}; break;
      case 1: pairs = {{1, 4}, {3, 4}}; break;
      default: break;
    }
    if (pairs.empty()) continue;
    int theirs[10];
    DescribeHexSideNeighbours(n, type, layer, theirs, 1);
    for (const Pair& p : pairs)
      if (own[p.mine] && theirs[p.theirs]) ++count;
  }
  return count;
}

int FindSeamSideRun(int hex, int type, int layer, DynamicArray<int>& path) {
  path.clear();
  // The path is cleared before this return, so the caller finds it empty and draws nothing.
  if (type == 2) return -1;
  const int tile = FindTileAtHex(hex);
  DynamicArray<int> family;
  ListLineDefsOfKind(type, family);
  int found = -1;
  for (int i : HexesNear(hex)) {
    if (FindTileAtHex(i) == tile) continue;
    const map_hexside_type_struct* sides = SidesAt(layer, i);
    if (!sides) continue;
    for (const hxside_struct& side : *sides) {
      if (!InList(family, side.Type)) continue;
      DynamicArray<int> walk;
      const int length = StepPathTowardHex(hex, i, walk);
      if (length > 0 && (path.empty() || length < int(path.size()))) {
        path = walk;
        found = side.Type;
      }
    }
  }
  return found;
}
