/*
 * Edits the global table LineDefinitions and, in the same call, the hex lines and sides in
 * MapLayers that refer to it by index. Deleting and swapping walk the lines and sides through one
 * shared template, so table and map agree again on return. Adding a definition or stepping a width
 * touches the table alone, since neither moves an existing index.
 */
#include "LineDefinitionEdits.h"

#include "MapGlobals.h"

#include <algorithm>

namespace {
bool ValidDefinition(int index) { return index >= 0 && index < int(LineDefinitions.size()); }

// Calls `line` for every hex line and `side` for every hex side of every layer; each answers
// false to drop the entry.
template <class LineFn, class SideFn>
void ForEachLineAndSide(LineFn line, SideFn side) {
  for (layer_struct& layer : MapLayers) {
    if (layer.Kind == LayerHexLines) {
      // Entries are passed by reference, so a callback may rewrite the type in place before it
      // answers whether the entry stays.
      for (map_hexline_type_struct& hex : layer.HexLines)
        hex.erase(std::remove_if(hex.begin(), hex.end(), [&](hxline_struct& e) { return !line(e); }),
                  hex.end());
    } else if (layer.Kind == LayerHexSides) {
      for (map_hexside_type_struct& hex : layer.HexSides)
        hex.erase(std::remove_if(hex.begin(), hex.end(), [&](hxside_struct& e) { return !side(e); }),
                  hex.end());
    }
  }
}
}  // namespace

int AddLineDefinition(int levelCount, int zoomLevel, int drawLevel) {
  const int n = int(LineDefinitions.size());
  linedefs_struct def;
  def.Name = "Line " + QByteArray::number(n + 2);
  def.Colour = 0;
  def.PenStyle = LinePenSolid;
  levelCount = std::max(levelCount, 0);
  for (int i = 0; i < levelCount; ++i) def.Widths.push_back(i + 1);
  // With levelCount 3, zoomLevel 1 and drawLevel 5, shown is 2 and the widths end as 1, 2, 3, 2,
  // 2, 2. A zoom level outside the list gives 1.
  const int shown = zoomLevel >= 0 && zoomLevel < levelCount ? def.Widths[size_t(zoomLevel)] : 1;
  def.Widths.push_back(shown);
  // The renderer reads the drawing level's entry: the list reaches it whatever its index.
  while (drawLevel >= int(def.Widths.size())) def.Widths.push_back(shown);
  if (drawLevel >= 0) def.Widths[size_t(drawLevel)] = shown;
  LineDefinitions.push_back(std::move(def));
  return n;
}

bool DeleteLineDefinition(int index) {
  if (!ValidDefinition(index)) return false;
  auto renumber = [index](auto& entry) {
    // Deleting definition 2 drops entries of type 2, turns type 5 into 4 and leaves type 1 alone.
    if (entry.Type == index) return false;
    if (entry.Type > index) --entry.Type;
    return true;
  };
  ForEachLineAndSide(renumber, renumber);
  LineDefinitions.erase(LineDefinitions.begin() + index);
  return true;
}

int SwapLineDefinitions(int index, char direction) {
  // Any other direction letter gives -1, which the range check below refuses just like a neighbour
  // beyond either end.
  const int other = direction == 'U' ? index - 1 : direction == 'D' ? index + 1 : -1;
  if (!ValidDefinition(index) || !ValidDefinition(other)) return -1;
  std::swap(LineDefinitions[size_t(index)], LineDefinitions[size_t(other)]);
  auto exchange = [index, other](auto& entry) {
    // Both changes must happen in one pass with the else: two passes would turn index into other
    // and then straight back.
    if (entry.Type == index) entry.Type = uint8_t(other);
    else if (entry.Type == other) entry.Type = uint8_t(index);
    return true;
  };
  ForEachLineAndSide(exchange, exchange);
  return other;
}

int StepLineWidth(int index, int level, int step) {
  if (!ValidDefinition(index) || level < 0) return -1;
  DynamicArray<int32_t>& widths = LineDefinitions[size_t(index)].Widths;
  if (level >= int(widths.size())) widths.resize(size_t(level) + 1, 0);
  // Just the sign of step counts, and 0 steps up. A level added above starts at 0, so it becomes 1
  // or stays 0.
  widths[size_t(level)] = std::clamp(widths[size_t(level)] + (step < 0 ? -1 : 1), 0, 255);
  return widths[size_t(level)];
}
