/*
 * Each set carries two lists of symbol indices, SavedOrder and DisplayOrder. Sorting resets both
 * to set order and can then sort DisplayOrder alone by name, while swapping edits SavedOrder and
 * copies it over DisplayOrder. Listing walks DisplayOrder and filters terrain symbols by name. The
 * terrain look-ups scan the symbols themselves and use neither order.
 */
#include "SymbolOrder.h"

#include <QStringList>

namespace {
symbol_data* OrderSet(int setType) { return SymbolSetFor(setType == 1 ? 1 : 2, -1); }

// BaseTerrainCodeOfSymbol returns a name's position here plus one, so inserting or reordering
// names changes the codes.
const QStringList& BaseTerrainNames() {
  static const QStringList names = {
      QStringLiteral("Open"),          QStringLiteral("Desert"),
      QStringLiteral("Rough"),         QStringLiteral("Rocky"),
      QStringLiteral("Shallow Draft Water"), QStringLiteral("Deep Draft Water"),
      QStringLiteral("Frozen Water"),  QStringLiteral("Bog"),
      QStringLiteral("Swamp"),         QStringLiteral("Marsh"),
      QStringLiteral("Sand"),          QStringLiteral("Sand/Desert"),
      QStringLiteral("Sand Dunes/Loose"), QStringLiteral("Rocky Desert"),
      QStringLiteral("Glacier")};
  return names;
}
}  // namespace

void SortSymbolOrder(int mode, int setType) {
  symbol_data* set = OrderSet(setType);
  if (!set) return;
  const int n = int(set->Symbols.size());
  set->DisplayOrder.resize(n);
  for (int k = 0; k < n; ++k) set->DisplayOrder[k] = k;
  // Copied before the name sort, so SavedOrder stays in set order even in mode 1.
  set->SavedOrder = set->DisplayOrder;
  if (mode != 1) return;
  DynamicArray<int>& order = set->DisplayOrder;
  for (int i = 0; i < n; ++i) {
    int smallest = i;
    for (int j = i + 1; j < n; ++j)
      if (QString::localeAwareCompare(set->Symbols[order[smallest]].Name,
                                      set->Symbols[order[j]].Name) > 0)
        smallest = j;
    std::swap(order[i], order[smallest]);
  }
}

// The arguments are positions in SavedOrder, not symbol indices. A swap after a name sort discards
// that sort.
void SwapSymbolOrder(int setType, int i, int j) {
  symbol_data* set = OrderSet(setType);
  if (!set) return;
  const int n = int(set->SavedOrder.size());
  if (i < 0 || j < 0 || i >= n || j >= n) return;
  std::swap(set->SavedOrder[i], set->SavedOrder[j]);
  set->DisplayOrder = set->SavedOrder;
}

bool IsUserSymbol(int setType, int symbol) {
  if (setType != 1) return true;
  const symbol_data* set = OrderSet(1);
  // An index outside the terrain set counts as a user symbol.
  if (!set || symbol < 0 || symbol >= int(set->Symbols.size())) return true;
  const QString& name = set->Symbols[symbol].Name;
  return !name.contains(QLatin1String("<Sys")) && !name.contains(QLatin1String("UnUsed"));
}

void ListSymbolsInDisplayOrder(int setType, int filter, DynamicArray<int>& list) {
  list.clear();
  const symbol_data* set = OrderSet(setType);
  if (!set) return;
  const int n = int(set->Symbols.size());
  for (int symbol : set->DisplayOrder) {
    if (symbol < 0 || symbol >= n) continue;
    if (setType == 1) {
      if (filter == 1 && !IsUserSymbol(1, symbol)) continue;
      // Filter 0, or 2 and up, drops every terrain symbol; negative filters let all through.
      if (filter != -1 && filter != 1 && filter >= 0) continue;
    }
    list.push_back(symbol);
  }
}

int FindDefaultTerrainSymbol(bool gridOverlay) {
  const symbol_data* set = OrderSet(1);
  if (!set) return 0;
  for (int i = 0; i < int(set->Symbols.size()); ++i) {
    const QString& name = set->Symbols[i].Name;
    if (gridOverlay ? name == QLatin1String("Grid Overlay") : name.toUpper() == QLatin1String("OPEN"))
      return i;
  }
  // 0 is also a real index, so a caller cannot tell a miss from a match on the first symbol.
  return 0;
}

int BaseTerrainCodeOfSymbol(int symbol) {
  const symbol_data* set = OrderSet(1);
  if (!set || symbol < 0 || symbol >= int(set->Symbols.size())) return 0;
  // The match is exact and case-sensitive: "Bog" at position 7 gives 8, "bog" gives 0.
  const int index = BaseTerrainNames().indexOf(set->Symbols[symbol].Name);
  return index < 0 ? 0 : index + 1;
}
