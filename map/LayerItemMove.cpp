/*
 * Lists the items of one layer and moves or deletes the ones chosen from that list. ListLayerItems
 * fills values and rows in step, and MoveOrDeleteLayerItems takes such lists back, matching
 * symbols and texts by row text and lines and sides by type. The row text is therefore a key as
 * well as a label, and both functions must form it the same way. Separately,
 * ReplaceRotationSymbols swaps rotated symbol copies for the symbol whose number is written in
 * their name.
 */
#include "LayerItemMove.h"

#include "HexEdits.h"
#include "HexLinesSides.h"
#include "LayerAccess.h"
#include "MapLayers.h"
#include "TerrainSetLink.h"

#include <algorithm>

namespace {
QString LineDefinitionName(int type) {
  if (type >= 0 && size_t(type) < LineDefinitions.size())
    return QString::fromLatin1(LineDefinitions[size_t(type)].Name);
  return QStringLiteral("Line %1").arg(type);
}

// A number outside the terrain set still gets a row of its own, such as "? Sym:12", so those
// symbols can be listed and taken too.
QString SymbolName(int symbol) {
  return symbol >= 0 && symbol < TerrainSymbolCount() ? TerrainSymbolName(symbol)
                                                      : QStringLiteral("? Sym:%1").arg(symbol);
}

bool Contains(const DynamicArray<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}
bool Contains(const DynamicArray<QString>& list, const QString& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

void ListLayerItems(int layer, DynamicArray<int>& values, DynamicArray<QString>& rows) {
  values.clear();
  rows.clear();
  const layer_struct* l = LayerAt(layer);
  if (!l) return;
  switch (l->Kind) {
    case LayerSymbols:
      for (const map_ter_sym_struct& hex : l->Symbols)
        for (int symbol : hex) {
          const QString name = SymbolName(symbol);
          // Compared by name, so symbols sharing a name give one row holding the first one's
          // number; choosing that row later takes all of them.
          if (Contains(rows, name)) continue;
          values.push_back(symbol);
          rows.push_back(name);
        }
      break;
    case LayerHexLines:
      for (const map_hexline_type_struct& hex : l->HexLines)
        for (const hxline_struct& line : hex)
          if (!Contains(values, line.Type)) {
            values.push_back(line.Type);
            rows.push_back(LineDefinitionName(line.Type));
          }
      break;
    case LayerHexSides:
      for (const map_hexside_type_struct& hex : l->HexSides)
        for (const hxside_struct& side : hex)
          if (!Contains(values, side.Type)) {
            values.push_back(side.Type);
            rows.push_back(LineDefinitionName(side.Type));
          }
      break;
    case LayerText:
      for (const map_text_type_struct& hex : l->Texts)
        for (const text_struct& item : hex) {
          // Texts have no type, so the value is a filler that keeps both lists the same length.
          // Equal texts each get a row.
          values.push_back(-1);
          rows.push_back(QString::fromLatin1(item.Text));
        }
      break;
    default:
      break;
  }
}

int MoveOrDeleteLayerItems(int source, int destination, int mode, const DynamicArray<int>& values,
                           const DynamicArray<QString>& rows) {
  layer_struct* from = LayerAt(source);
  if (!from || (values.empty() && rows.empty())) return -1;
  // Any mode other than 1 deletes, and the destination is then ignored.
  const bool moving = mode == 1;
  if (moving) {
    const layer_struct* to = LayerAt(destination);
    // Moving a layer onto itself is refused: each entry would be appended to the list being
    // walked, and the loops below would not end.
    if (!to || to->Kind != from->Kind || destination == source) return -1;
  }
  const int hexes = std::max(0, MapData.HexCount);
  int taken = 0;
  for (int hex = 0; hex < hexes; ++hex) {
    switch (from->Kind) {
      case LayerSymbols: {
        map_ter_sym_struct* list = HexEntry(from->Symbols, hex);
        for (size_t i = 0; list && i < list->size();) {
          const int symbol = (*list)[i];
          if (!Contains(rows, SymbolName(symbol))) {
            ++i;
            continue;
          }
          // The index stays put after a removal because the next entry slides into its place.
          // Counting by size covers a call that removes more than one entry.
          const size_t before = list->size();
          RemoveSymbolFromHex(symbol, hex, source);
          taken += int(before - list->size());
          if (moving) AppendSymbolToHex(symbol, hex, destination);
        }
        break;
      }
      case LayerHexLines: {
        map_hexline_type_struct* list = HexEntry(from->HexLines, hex);
        for (size_t i = 0; list && i < list->size();) {
          // A copy, since the entry is gone from the list when it is packed again for the
          // destination.
          const hxline_struct line = (*list)[i];
          if (!Contains(values, line.Type)) {
            ++i;
            continue;
          }
          const size_t before = list->size();
          // Takes out every equal entry at once, while one is appended: three identical lines in a
          // hex count as 3 taken and arrive as 1.
          RemoveHexLineFromHex(PackHexLine(line), hex, source);
          taken += int(before - list->size());
          if (moving) AppendHexLineToHex(PackHexLine(line), hex, destination);
        }
        break;
      }
      case LayerHexSides: {
        map_hexside_type_struct* list = HexEntry(from->HexSides, hex);
        for (size_t i = 0; list && i < list->size();) {
          const hxside_struct side = (*list)[i];
          if (!Contains(values, side.Type)) {
            ++i;
            continue;
          }
          const size_t before = list->size();
          RemoveHexSideFromHex(PackHexSide(side), hex, source);
          taken += int(before - list->size());
          if (moving) AppendHexSideToHex(PackHexSide(side), hex, destination);
        }
        break;
      }
      case LayerText: {
        map_text_type_struct* list = HexEntry(from->Texts, hex);
        for (size_t i = 0; list && i < list->size();) {
          const QByteArray text = (*list)[i].Text;
          if (!Contains(rows, QString::fromLatin1(text))) {
            ++i;
            continue;
          }
          if (moving) {
            // The copy call is expected to take the text out of the source; an unchanged size
            // means it did not, and the index must advance or the loop would repeat forever.
            const size_t before = list->size();
            CopyNamedHexText(text, source, destination, hex, hex, 1);
            if (list->size() == before) {
              ++i;  // the destination has no such hex; the text stays
              continue;
            }
            taken += int(before - list->size());
          } else {
            // Removes this one entry; further equal texts are met as they slide into the same
            // index.
            list->erase(list->begin() + std::ptrdiff_t(i));
            ++taken;
          }
        }
        break;
      }
      default:
        // Other kinds end the call at the first hex, before anything has been changed.
        return -1;
    }
  }
  return taken;
}

int RotationSymbolOrigin(const QString& name) {
  const QString mark = QStringLiteral("<SysGRS");
  const int at = name.indexOf(mark);
  if (at < 0) return -1;
  // The number follows "<SysGRS " and ends at the '-' of the copy's kind; all its digits
  // count, so symbols from 1000 on are found too.
  int i = at + mark.size();
  while (i < name.size() && name[i] == QLatin1Char(' ')) ++i;
  int value = 0;
  int digits = 0;
  // For "<SysGRS 1024-" the value grows 1, 10, 102, 1024 and stops at the '-'. Nine digits at most
  // keep it within an int; without a digit the result is -1.
  while (i < name.size() && name[i].isDigit() && digits < 9) {
    value = value * 10 + name[i].digitValue();
    ++i;
    ++digits;
  }
  return digits > 0 ? value : -1;
}

int ReplaceRotationSymbols(const DynamicArray<int>& layers) {
  const int count = TerrainSymbolCount();
  int replaced = 0;
  for (int slot : layers) {
    layer_struct* layer = LayerAt(slot);
    if (!layer || layer->Kind != LayerSymbols) continue;
    // Symbols are overwritten in place, so their number and order in the hex stay the same. A hex
    // that already holds the origin then holds it twice.
    for (map_ter_sym_struct& hex : layer->Symbols)
      for (int32_t& symbol : hex) {
        if (symbol < 0 || symbol >= count) continue;
        const int origin = RotationSymbolOrigin(TerrainSymbolName(symbol));
        // A copy whose origin lies outside the terrain set is left as it is and not counted.
        if (origin < 0 || origin >= count) continue;
        symbol = origin;
        ++replaced;
      }
  }
  return replaced;
}
