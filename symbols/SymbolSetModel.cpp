/*
 * Owns the loaded terrain and unit sets and answers questions about where each symbol's cell lies
 * on the level sheets. Most functions reach a set through ValidateSetIndex and SymbolSetFor, which
 * turn a type and slot into an entry of one of the two global arrays. Cell edges are stored
 * inclusive, so a cell's width is Right - Left + 1. Masks are derived from the sheets and rebuilt
 * when a sheet changes. The map model reads the terrain set in slot 0 through callbacks installed
 * at program start.
 */
#include "SymbolSetModel.h"

#include "SheetPixels.h"
#include "SymbolOrder.h"
#include "TerrainSetLink.h"
#include "ZoomGeometry.h"

DynamicArray<symbol_data> TerrainSymbolSets;
DynamicArray<symbol_data> UnitSymbolSets;
uint8_t CurrentUnitSet = 0;
QString UnitSymbolSetFile;
DynamicArray<QImage> SymEdLevelImages;

// Corrects `slot` in place. A terrain slot out of range falls back to 0, while a negative unit
// slot means the current set and one past the end fails. With two unit sets and CurrentUnitSet 1,
// slot -1 becomes 1, and slot 2 becomes -1 with false returned.
bool ValidateSetIndex(int setType, int& slot) {
  if (setType == 1) {
    if (TerrainSymbolSets.empty()) return false;
    if (slot < 0 || slot >= int(TerrainSymbolSets.size())) slot = 0;
    return true;
  }
  if (slot < 0) slot = CurrentUnitSet;
  if (slot >= int(UnitSymbolSets.size())) slot = -1;
  return slot >= 0;
}

// The pointer leads into the global array, so it must not be kept across a change in that array's
// size. Any type other than 1 selects the unit sets.
symbol_data* SymbolSetFor(int setType, int slot) {
  if (!ValidateSetIndex(setType, slot)) return nullptr;
  return setType == 1 ? &TerrainSymbolSets[slot] : &UnitSymbolSets[slot];
}

// LevelCount must be set beforehand, since it sizes the new blank levels. For terrain, the global
// overlay and hex pitch arrays are sized to match, so they can be indexed by the same level.
void ResetLevelImages(int setType, int slot) {
  symbol_data* set = SymbolSetFor(setType, slot);
  if (!set) return;
  const int levels = std::max(0, set->LevelCount);
  set->LevelImages.assign(levels, unit_symbol_struct{});
  if (setType == 1) {
    GridOverlayImages.assign(levels, QImage());
    HexPitchX.resize(levels);
    HexPitchY.resize(levels);
  }
}

void FreeSetBitmaps(int setType, int slot) {
  if (!ValidateSetIndex(setType, slot)) return;
  symbol_data& set = setType == 1 ? TerrainSymbolSets[slot] : UnitSymbolSets[slot];
  set.LevelImages.clear();
  // The grid overlays are globals that go with terrain slot 0, so freeing another slot leaves them
  // alone.
  if (setType == 1 && slot == 0) GridOverlayImages.clear();
}

// LevelImages stay untouched here; FreeSymbolSet drops them first through FreeSetBitmaps.
void ClearSymbolSetFields(int setType, int slot) {
  symbol_data* set = SymbolSetFor(setType, slot);
  if (!set) return;
  set->Path.clear();
  set->Signature.clear();
  set->SetType = 0;
  set->LevelCount = 0;
  set->SymbolCount = 0;
  set->CellSizes.clear();
  set->ViewNames.clear();
  set->Symbols.clear();
  set->DisplayOrder.clear();
  set->SavedOrder.clear();
}

void FreeSymbolSet(int setType, int slot) {
  if (!ValidateSetIndex(setType, slot)) return;
  FreeSetBitmaps(setType, slot);
  ClearSymbolSetFields(setType, slot);
}

void FreeAllSymbolSets() {
  // Entries are emptied while the array keeps its size, so the slot numbers stay valid throughout
  // the loop.
  for (int i = 0; i < int(TerrainSymbolSets.size()); ++i) FreeSymbolSet(1, i);
  TerrainSymbolSets.clear();
  for (int i = 0; i < int(UnitSymbolSets.size()); ++i) FreeSymbolSet(2, i);
  UnitSymbolSets.clear();
}

namespace {
// Set type 1: the terrain set; 2: the current unit set; anything else: none.
symbol_data* TypedSet(int setType) {
  // SymbolSetFor would take an unknown type for a unit set, so it is turned away here.
  if (setType != 1 && setType != 2) return nullptr;
  return SymbolSetFor(setType, -1);
}

// The four edge lists are separate and may differ in length, so all must reach the level before
// any is indexed.
bool HasLevel(const symbol_data_struct& symbol, int level) {
  return level >= 0 && level < int(symbol.Left.size()) && level < int(symbol.Right.size()) &&
         level < int(symbol.Top.size()) && level < int(symbol.Bottom.size());
}
}  // namespace

// All four edges come back as -1 when the set, symbol or level does not exist.
void GetSymbolCellRect(int setType, int level, int symbol, int& left, int& right, int& top,
                       int& bottom) {
  left = right = top = bottom = -1;
  if (symbol < 0 || symbol >= NoSymbol) return;
  const symbol_data* set = TypedSet(setType);
  if (!set || symbol >= int(set->Symbols.size())) return;
  const symbol_data_struct& s = set->Symbols[symbol];
  if (!HasLevel(s, level)) return;
  left = s.Left[level];
  right = s.Right[level];
  top = s.Top[level];
  bottom = s.Bottom[level];
}

// Takes left, top, right, bottom, unlike GetSymbolCellRect, which gives left, right, top, bottom.
// The two end values lie one past the cell: left 10 and rightEnd 30 store Right 29, a cell 20
// pixels wide.
void SetSymbolCellRect(int setType, int level, int symbol, int left, int top, int rightEnd,
                       int bottomEnd) {
  symbol_data* set = TypedSet(setType);
  if (!set || symbol < 0 || symbol >= int(set->Symbols.size()) || level < 0) return;
  symbol_data_struct& s = set->Symbols[symbol];
  for (DynamicArray<int>* list : {&s.Left, &s.Right, &s.Top, &s.Bottom})
    if (int(list->size()) <= level) list->resize(level + 1);
  s.Left[level] = left;
  s.Top[level] = top;
  s.Right[level] = rightEnd - 1;
  s.Bottom[level] = bottomEnd - 1;
}

// Gives the distance between the inclusive edges, one less than the size in pixels: edges 10 and
// 29 give 19. The slot is taken literally, so -1 does not mean the current set here.
void GetSymbolCellExtent(int setType, int level, int symbol, int slot, int& dx, int& dy) {
  dx = dy = -1;
  const DynamicArray<symbol_data>& sets = setType == 1 ? TerrainSymbolSets : UnitSymbolSets;
  if (slot < 0 || slot >= int(sets.size())) return;
  const symbol_data& set = sets[slot];
  if (symbol < 0 || symbol >= int(set.Symbols.size())) return;
  const symbol_data_struct& s = set.Symbols[symbol];
  if (!HasLevel(s, level)) return;
  dx = s.Right[level] - s.Left[level];
  dy = s.Bottom[level] - s.Top[level];
}

// Finds the cell furthest down the last level's sheet and, within that row, furthest right.
// Symbols without that level are passed over, and a set with no levels gives -1.
int LastCellSymbol(int setType) {
  const symbol_data* set = TypedSet(setType);
  if (!set || set->Symbols.empty()) return -1;
  const int level = set->LevelCount - 1;
  int best = -1;
  for (int i = 0; i < int(set->Symbols.size()); ++i) {
    const symbol_data_struct& s = set->Symbols[i];
    if (!HasLevel(s, level)) continue;
    if (best < 0) {
      best = i;
      continue;
    }
    const symbol_data_struct& b = set->Symbols[best];
    if (s.Top[level] > b.Top[level] ||
        (s.Top[level] == b.Top[level] && s.Left[level] > b.Left[level]))
      best = i;
  }
  return best;
}

// A row is the symbols sharing the same Top, and the tallest decides: bottoms 59 and 71 give 71.
// Only the first symbolCount symbols are scanned, but the given symbol's own bottom counts even if
// it lies beyond them.
int GetRowBottom(int setType, int level, int symbol, int symbolCount) {
  const symbol_data* set = TypedSet(setType);
  if (!set || symbol < 0 || symbol >= int(set->Symbols.size())) return -1;
  const symbol_data_struct& given = set->Symbols[symbol];
  if (!HasLevel(given, level) || given.Bottom[level] < 0) return -1;
  int bottom = given.Bottom[level];
  const int count = std::min(symbolCount, int(set->Symbols.size()));
  for (int i = 0; i < count; ++i) {
    const symbol_data_struct& s = set->Symbols[i];
    if (HasLevel(s, level) && s.Top[level] == given.Top[level])
      bottom = std::max(bottom, s.Bottom[level]);
  }
  return bottom;
}

int CountSheetRows(int setType) {
  const symbol_data* set = TypedSet(setType);
  if (!set) return 1;
  const int level = set->LevelCount - 1;
  int rows = 1;
  bool seen = false;
  int highestTop = 0;
  for (const symbol_data_struct& s : set->Symbols) {
    if (!HasLevel(s, level)) continue;
    // Adds a row each time Top passes the highest seen so far, which relies on the symbols being
    // listed down the sheet: tops 0, 0, 20, 40 make 3 rows.
    if (seen && s.Top[level] > highestTop) ++rows;
    if (!seen || s.Top[level] > highestTop) highestTop = s.Top[level];
    seen = true;
  }
  return rows;
}

void GetUnitCellSizes(int slot, DynamicArray<int>& widths, DynamicArray<int>& heights) {
  widths.clear();
  heights.clear();
  if (slot < 0 || slot >= int(UnitSymbolSets.size())) return;
  const symbol_data& set = UnitSymbolSets[slot];
  if (set.LevelCount <= 0) return;
  widths.assign(set.LevelCount, 0);
  heights.assign(set.LevelCount, 0);
  if (set.Symbols.empty()) return;
  // The last symbol stands for the whole set. Levels it lacks keep size 0, and a set without
  // symbols returns zeros for every level.
  const symbol_data_struct& last = set.Symbols.back();
  for (int i = 0; i < set.LevelCount; ++i) {
    if (!HasLevel(last, i)) continue;
    widths[i] = last.Right[i] - last.Left[i] + 1;
    heights[i] = last.Bottom[i] - last.Top[i] + 1;
  }
}

QImage BuildMaskFor(const QImage& sheet) {
  if (sheet.isNull()) return QImage();
  // The loop reads each row as QRgb values, so a sheet in another format is converted first.
  const QImage copy = sheet.format() == SheetFormat ? sheet : sheet.convertToFormat(SheetFormat);
  const int width = copy.width(), height = copy.height();
  QImage mask(width, height, QImage::Format_Grayscale8);
  for (int y = 0; y < height; ++y) {
    const QRgb* in = reinterpret_cast<const QRgb*>(copy.constScanLine(y));
    uchar* out = mask.scanLine(y);
    for (int x = 0; x < width; ++x) out[x] = IsPureBlack(in[x]) ? 255 : 0;
  }
  return mask;
}

// The mask is cached in the level and handed out by reference, so a later rebuild changes what the
// caller sees.
const QImage& LevelMask(unit_symbol_struct& level) {
  // Any write to the sheet's pixels, or another sheet, changes its cache key.
  if (level.Mask.isNull() != level.Sheet.isNull() || level.MaskKey != level.Sheet.cacheKey()) {
    level.Mask = BuildMaskFor(level.Sheet);
    level.MaskKey = level.Sheet.cacheKey();
  }
  return level.Mask;
}

bool BuildSymbolMasks(int setType, int slot) {
  symbol_data* set = SymbolSetFor(setType, slot);
  if (!set) return false;
  // Called for its effect on the cache; masks that still match their sheet are not rebuilt.
  for (unit_symbol_struct& level : set->LevelImages) LevelMask(level);
  return true;
}

namespace {
// Tells the map model about the terrain set once, as the program starts.
const bool TerrainLinkInstalled = [] {
  // The callbacks look at the globals when called, so installing them before a set is loaded
  // works. With no terrain set, the grid type and counts are 0 and the hex flag is true.
  terrain_set_link_struct link;
  link.Loaded = [] { return !TerrainSymbolSets.empty() && TerrainSymbolSets[0].SetType == 1; };
  link.GridType = [] { return TerrainSymbolSets.empty() ? 0 : TerrainSymbolSets[0].GridType; };
  link.HexFlag = [] { return TerrainSymbolSets.empty() || TerrainSymbolSets[0].HexFlag != 0; };
  link.SymbolCount = [] {
    return TerrainSymbolSets.empty() ? 0 : int(TerrainSymbolSets[0].Symbols.size());
  };
  // Indexes directly, so the caller needs a loaded set and a symbol below SymbolCount.
  link.SymbolName = [](int symbol) { return TerrainSymbolSets[0].Symbols[symbol].Name; };
  link.ZoomLevelCount = [] {
    return TerrainSymbolSets.empty() ? 0 : TerrainSymbolSets[0].LevelCount;
  };
  link.FileName = [] { return MapSymbolSetFile; };
  link.BaseTerrainCode = BaseTerrainCodeOfSymbol;
  InstallTerrainSetLink(link);
  return true;
}();
}  // namespace
