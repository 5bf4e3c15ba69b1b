/*
 * Resamples the symbol sheets for the current zoom into one extra level, stored at index
 * LevelCount behind a set's own levels and not counted in LevelCount. BuildScaledZoomLevel leads:
 * it makes or empties the terrain slot, picks a source level, stretches the sheet and sets the
 * cells, then scales grid, lines, texts, pictures, objects and finally the unit sets. ZoomLevel
 * holds the own level drawn from, DrawLevel the extra one. As long as LevelImages is exactly
 * LevelCount long, a set has no display slot yet, and several functions here test for that.
 */
#include "DisplayLevel.h"

#include "MapGlobals.h"
#include "MapViewState.h"
#include "Preferences.h"
#include "SheetPixels.h"
#include "SymbolSetModel.h"
#include "ZoomGeometry.h"

#include <cmath>

namespace {
// The smallest display cell: pitches stay above zero, so nothing downstream divides by zero.
constexpr int MinimumDisplayCell = 5;

// Right and Left are both inside the cell, so 0 to 49 is 50 wide. A level without entries gives
// -1, which callers use to skip the symbol.
int CellWidth(const symbol_data_struct& s, int level) {
  if (level < 0 || level >= int(s.Left.size()) || level >= int(s.Right.size())) return -1;
  return s.Right[level] - s.Left[level] + 1;
}
int CellHeight(const symbol_data_struct& s, int level) {
  if (level < 0 || level >= int(s.Top.size()) || level >= int(s.Bottom.size())) return -1;
  return s.Bottom[level] - s.Top[level] + 1;
}

void EnsureCellEntries(symbol_data& set, int count) {
  for (symbol_data_struct& s : set.Symbols)
    for (DynamicArray<int>* list : {&s.Left, &s.Right, &s.Top, &s.Bottom})
      if (int(list->size()) < count) list->resize(count, 0);
}

// Lengthens a per-level list to hold entry `index`, new entries copying the one before; a list
// that is already long enough is left alone, so repeated builds never grow it.
template <class List>
void EnsureLevelEntry(List& list, int index) {
  while (int(list.size()) <= index) list.push_back(list.empty() ? typename List::value_type() : list.back());
}

bool LayerIsLive(int slot) { return slot >= 0 && slot < int(MapLayers.size()); }

// Needs the terrain's display cells in place, because unit and card sizes are percentages of the
// terrain display cell.
void BuildUnitDisplayLevels(double terrainFactor, bool snapped, int terrainLevels) {
  int dx = 0, e = 0;
  GetSymbolCellExtent(1, terrainLevels, 0, 0, dx, e);
  int unitSize = 0;
  // CurrentUnitSet follows the loop and gets its old value back after it; the early exits inside
  // are all "continue", so the restoring line is reached.
  const uint8_t remembered = CurrentUnitSet;
  for (int i = 0; i < int(UnitSymbolSets.size()); ++i) {
    symbol_data& set = UnitSymbolSets[i];
    if (set.UnitSetKind == 2 && Prefs.unitScaling > 0)
      unitSize = int(std::trunc(e * Prefs.unitScalePct * 0.01));
    else if (set.UnitSetKind == 3)
      unitSize = int(std::trunc(e * Prefs.cardScalePct * 0.01));
    CurrentUnitSet = uint8_t(i);
    const int L = set.LevelCount;
    if (L <= 0) continue;
    // Passing true keeps LevelCount at L, which leaves the new slot at index L as the display
    // level. On later builds the slot exists and is only emptied.
    if (int(set.LevelImages.size()) == L)
      AddLevelSlot(2, i, -1, true);
    else
      ReleaseLevelSlot(2, i, L);
    // A fresh copy per set, since PickSourceLevel may change it and the next set must start from
    // the terrain's factor again.
    double g = terrainFactor;
    int ignored = 0;
    int source = PickSourceLevel(2, i, g, ignored);
    if (Prefs.unitScaling != 0) {
      int ax = 0, ay = 0;
      AverageCellExtent(i, source, ax, ay);
      // A set without symbols, or one that gets no unit size, keeps the terrain's factor.
      if (std::max(ax, ay) > 0 && unitSize > 0) g = double(unitSize) / std::max(ax, ay);
    } else if (snapped && L == terrainLevels) {
      // The terrain is shown at one of its own levels unscaled, so a unit set with as many levels
      // uses the same level, also unscaled.
      g = 1.0;
      source = ZoomLevel;
    }
    if (source < 0 || source >= L || source >= int(set.LevelImages.size())) continue;
    const QImage& sheet = set.LevelImages[source].Sheet;
    // Sheet and cells are scaled by the same g, so the cells keep pointing at their own pictures.
    set.LevelImages[L].Sheet = StretchNearest(sheet, int(std::trunc(sheet.width() * g)),
                                              int(std::trunc(sheet.height() * g)));
    for (int j = 0; j < int(set.Symbols.size()); ++j) {
      const symbol_data_struct& s = set.Symbols[j];
      if (CellWidth(s, source) < 0) continue;
      const int left = int(std::trunc(s.Left[source] * g));
      const int top = int(std::trunc(s.Top[source] * g));
      const int w = int(std::trunc(CellWidth(s, source) * g));
      const int h = int(std::trunc(CellHeight(s, source) * g));
      SetSymbolCellRect(2, L, j, left, top, left + w, top + h);
    }
  }
  CurrentUnitSet = remembered;
}
}  // namespace

// The first grid layer found decides; a negative colour there counts as unset and gives the same
// grey as a map without a grid layer.
int32_t MapGridColour() {
  for (const layer_struct& layer : MapLayers)
    if (layer.Kind == LayerGrid) return layer.GridColour < 0 ? 0x808080 : layer.GridColour;
  return 0x808080;
}

void BuildGridOverlayStamp(int level) { BuildGridOverlayStamp(level, MapGridColour()); }

namespace {
std::function<void()>& DisplayLevelBuilt() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

// A new hook replaces the one before, and an empty one turns the call off.
void SetDisplayLevelBuiltHook(std::function<void()> hook) { DisplayLevelBuilt() = std::move(hook); }

// Returns without touching anything when there is no terrain set, no symbol, or no cell size for
// one of the own levels; DrawLevel then keeps its value.
void BuildScaledZoomLevel(int percent, int referenceLevel) {
  if (TerrainSymbolSets.empty()) return;
  symbol_data& set = TerrainSymbolSets[0];
  const int L = set.LevelCount;
  if (L <= 0 || set.Symbols.empty() || int(set.CellSizes.size()) < L) return;
  const int C = set.CellSizes[L - 1];
  if (C <= 0) return;
  // With cell sizes 20, 32 and 50, reference level 1 gives 32 / 50 = 0.64; a reference outside 0
  // to L - 1 falls back to the percentage.
  const bool byLevel = referenceLevel >= 0 && referenceLevel < L;
  double factor = byLevel ? double(set.CellSizes[referenceLevel]) / C : percent * 0.01;
  // As the picture editor computes it, so that pictures come back to the same pixels.
  const double requested = byLevel ? factor : percent / 100.0;
  // The slot comes first so that even the first build picks its level by the factor.
  if (int(set.LevelImages.size()) == L)
    AddLevelSlot(1, 0, C, true);
  else
    ReleaseLevelSlot(1, 0, L);
  int T = 0;
  ZoomLevel = PickSourceLevel(1, 0, factor, T);
  T = std::max(T, MinimumDisplayCell);
  // A requested own level takes its line widths and text sizes unscaled. Otherwise a display cell
  // of 35 against a largest cell of 50 gives 0.7.
  double layerFactor = byLevel ? 1.0 : double(T) / C;
  ZoomPercent = percent;
  // The lower bound of 1 keeps the divisions by g below from dividing by zero.
  const int g = std::max(1, set.CellSizes[ZoomLevel]);
  const QImage& source = set.LevelImages[ZoomLevel].Sheet;
  const int columns = source.width() / g;
  const int rows = source.height() / g;
  bool snapped = false;
  // A display cell within 4 pixels of the source cell takes the source size, so the sheet is not
  // resampled for so little: 30 against 32 becomes 32, and the layers then use factor 1.
  if (std::abs(T - g) < 5) {
    T = g;
    layerFactor = 1.0;
    snapped = true;
  }
  set.LevelImages[L].Sheet = StretchNearest(source, T * columns, T * rows);
  for (int i = 0; i < int(set.Symbols.size()); ++i) {
    const symbol_data_struct& s = set.Symbols[i];
    if (CellWidth(s, ZoomLevel) < 0) continue;
    // The whole division finds the cell's column on the source sheet, and T places that column on
    // the stretched one: left 64 with g 32 is column 2, which at T 20 starts at 40.
    const int left = (s.Left[ZoomLevel] / g) * T;
    const int top = (s.Top[ZoomLevel] / g) * T;
    SetSymbolCellRect(1, L, i, left, top, left + T, top + T);
  }
  // L + 1 counts the display level in with the own levels.
  SetUpZoomGeometry(L + 1);
  BuildGridOverlayImages(L + 1);
  BuildGridOverlayStamp(L);
  ScaleLinesAndTextsForZoom(layerFactor, ZoomLevel, L);
  // Pictures are placed in pixels at their layer's placing zoom: they follow the zoom asked for
  // (the factor the picture editor shows them at), also where the build snapped to, or was
  // asked for, a smaller own level, whose line widths and text sizes are taken as they are.
  ScaleImageLayersForZoom(requested, -1);
  ScaleObjectLayersForZoom(layerFactor, -1);
  // Comes after the terrain cells are set, because the unit sizes are measured from them.
  BuildUnitDisplayLevels(layerFactor, snapped, L);
  DrawLevel = L;
  // Runs last, when DrawLevel and all the scaled data already belong to the new zoom.
  if (DisplayLevelBuilt()) DisplayLevelBuilt()();
}

// Looks for the first own level at least as large as the display size, so that sheets are shrunk
// rather than enlarged, and falls back to the last level. `size` is written for the terrain set
// only, and stays as passed when there is no set or no symbol.
int PickSourceLevel(int setType, int slot, double& factor, int& size) {
  const symbol_data* set = setType == 1 ? (TerrainSymbolSets.empty() ? nullptr : &TerrainSymbolSets[0])
                           : (slot >= 0 && slot < int(UnitSymbolSets.size()) ? &UnitSymbolSets[slot]
                                                                            : nullptr);
  if (!set || set->LevelCount <= 0) return 0;
  const int L = set->LevelCount;
  const bool noDisplaySlot = int(set->LevelImages.size()) == L;
  if (set->Symbols.empty()) return L - 1;
  const symbol_data_struct& first = set->Symbols[0];
  if (setType == 1) {
    const int w = CellWidth(first, L - 1);
    if (factor == 1.0 || noDisplaySlot) {
      size = w;
      return L - 1;
    }
    // Rounded up, then down to a multiple of 5: a cell of 50 at 0.65 gives 32.5, then 33, then 30.
    // With own widths 20, 32 and 50 the search returns level 1.
    size = int(std::ceil(w * factor));
    if (size % 5 != 0) size = (size / 5) * 5;
    for (int k = 0; k < L; ++k)
      if (CellWidth(first, k) >= size) return k;
    return L - 1;
  }
  if (noDisplaySlot) return L - 1;
  const int h = CellHeight(first, L - 1);
  const int target = int(std::trunc(h * factor));
  int chosen = L - 1;
  for (int k = 0; k < L; ++k) {
    if (CellHeight(first, k) >= target) {
      chosen = k;
      break;
    }
  }
  // The factor was relative to the last level and is restated for the chosen one. Heights 20, 30
  // and 50 at 0.5 give a target of 25, so level 1 is chosen and the factor becomes 25 / 30.
  if (chosen != L - 1 && CellHeight(first, chosen) > 0)
    factor = double(target) / CellHeight(first, chosen);
  return chosen;
}

// Whole-number means over the set's symbols; both stay 0 for a bad slot or an empty set, which the
// caller takes as "no size known".
void AverageCellExtent(int slot, int level, int& dx, int& dy) {
  dx = dy = 0;
  if (slot < 0 || slot >= int(UnitSymbolSets.size())) return;
  const int count = int(UnitSymbolSets[slot].Symbols.size());
  if (count == 0) return;
  int64_t sx = 0, sy = 0;
  for (int j = 0; j < count; ++j) {
    int ex = 0, ey = 0;
    GetSymbolCellExtent(2, level, j, slot, ex, ey);
    sx += ex;
    sy += ey;
  }
  dx = int(sx / count);
  dy = int(sy / count);
}

// Grows the set's images and cell entries together. For the terrain set the pitches, grid images,
// text sizes and positions and line widths are indexed by the same level, so they must grow here
// too. Returns -1 when there is no such set.
int AddLevelSlot(int setType, int slot, int cellSize, bool keepCount) {
  symbol_data* set = SymbolSetFor(setType, slot);
  if (!set) return -1;
  const int c = int(set->LevelImages.size());
  set->LevelImages.push_back(unit_symbol_struct{});
  if (!keepCount) set->LevelCount = c + 1;
  EnsureCellEntries(*set, c + 1);
  if (setType != 1) return c;
  if (int(set->CellSizes.size()) <= c) set->CellSizes.resize(c + 1);
  set->CellSizes[c] = cellSize;
  if (int(HexPitchX.size()) <= c) HexPitchX.resize(c + 1);
  if (int(HexPitchY.size()) <= c) HexPitchY.resize(c + 1);
  if (int(GridOverlayImages.size()) <= c) GridOverlayImages.resize(c + 1);
  for (const int32_t layerSlot : LayerDrawOrder) {
    if (!LayerIsLive(layerSlot) || MapLayers[layerSlot].Kind != LayerText) continue;
    for (map_text_type_struct& hex : MapLayers[layerSlot].Texts)
      for (text_struct& text : hex) {
        EnsureLevelEntry(text.Sizes, c);
        EnsureLevelEntry(text.Positions, c);
      }
  }
  for (linedefs_struct& def : LineDefinitions) EnsureLevelEntry(def.Widths, c);
  return c;
}

// Drops the images but keeps the slot, so the display level stays at its index and is not appended
// a second time.
void ReleaseLevelSlot(int setType, int slot, int level) {
  symbol_data* set = SymbolSetFor(setType, slot);
  if (!set || level < 0) return;
  if (level < int(set->LevelImages.size())) set->LevelImages[level].Sheet = QImage();
  if (setType == 1 && level < int(GridOverlayImages.size())) GridOverlayImages[level] = QImage();
}

// Reads entry `s` and writes entry `t`, so the own levels stay as they are. Sizes and widths are
// cut to whole numbers, 3 at 0.7 giving 2, while positions are copied unscaled.
void ScaleLinesAndTextsForZoom(double factor, int s, int t) {
  if (s < 0 || t < 0) return;
  for (linedefs_struct& def : LineDefinitions) {
    EnsureLevelEntry(def.Widths, t);
    if (s < int(def.Widths.size())) def.Widths[t] = int32_t(std::trunc(factor * def.Widths[s]));
  }
  for (const int32_t layerSlot : LayerDrawOrder) {
    if (!LayerIsLive(layerSlot) || MapLayers[layerSlot].Kind != LayerText) continue;
    for (map_text_type_struct& hex : MapLayers[layerSlot].Texts)
      for (text_struct& text : hex) {
        EnsureLevelEntry(text.Sizes, t);
        EnsureLevelEntry(text.Positions, t);
        if (s < int(text.Sizes.size())) text.Sizes[t] = int32_t(std::trunc(factor * text.Sizes[s]));
        if (s < int(text.Positions.size())) text.Positions[t] = text.Positions[s];
      }
  }
}

// A `layerSlot` of -1 takes all image layers, any other value just that one. Entry 0 is the
// picture as placed and entry 1 its display copy, remade from entry 0 so that repeated zooming
// adds no loss.
void ScaleImageLayersForZoom(double factor, int layerSlot) {
  for (const int32_t slot : LayerDrawOrder) {
    if (!LayerIsLive(slot) || (layerSlot != -1 && slot != layerSlot)) continue;
    layer_struct& layer = MapLayers[slot];
    if (layer.Kind != LayerImage) continue;
    // Pictures placed before the placing level was stored count as placed at 100 per cent.
    const double pin = layer.PinLevel > 0 ? layer.PinLevel * 0.01 : 1.0;
    // A picture placed at 50 per cent and shown at 100 is drawn at 1.0 / 0.5 = 2 times its size.
    const double e = factor / pin;
    for (map_image_struct& picture : layer.Images) {
      if (picture.Pictures.empty() || !picture.Pictures[0] || picture.Pictures[0]->isNull()) continue;
      const QImage& original = *picture.Pictures[0];
      const int w = int(std::ceil(original.width() * e));
      const int h = int(std::ceil(original.height() * e));
      // Each list gets its display entry on its own: they need not be of one length.
      if (picture.Pictures.size() < 2) picture.Pictures.resize(2);
      if (picture.Position.size() < 2) picture.Position.resize(2);
      picture.Pictures[1] = std::make_shared<QImage>(StretchNearest(original, w, h));
      picture.Position[1] = QPoint(int(std::ceil(e * picture.Position[0].x())),
                                   int(std::ceil(e * picture.Position[0].y())));
    }
  }
}

void ScaleObjectLayersForZoom(double factor, int layerSlot) {
  // Entry 1 is worked out from entry 0 on each build, so rounding does not pile up; an empty list
  // stays empty.
  const auto scaled = [factor](ObjectLevelValues& list) {
    if (list.empty()) return;
    if (list.size() < 2) list.resize(2);
    list[1] = int32_t(std::ceil(factor * list[0]));
  };
  for (const int32_t slot : LayerDrawOrder) {
    if (!LayerIsLive(slot) || (layerSlot != -1 && slot != layerSlot)) continue;
    layer_struct& layer = MapLayers[slot];
    if (layer.Kind != LayerObjects) continue;
    for (vectortype_struct& object : layer.Objects) {
      for (ObjectLevelValues* list : {&object.X1, &object.Y1, &object.X2, &object.Y2, &object.PenWidth})
        scaled(*list);
      if (object.Kind == ObjectText) scaled(object.FontSize);
    }
  }
}
