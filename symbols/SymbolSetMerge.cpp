/*
 * Appends the symbols of a second set file to the edited set, in two stages. ReadMergeSet comes
 * first: it fills `other`, compares its levels with the edited set and records the path.
 * MergeSymbolSet then loads the sheets found through that path and copies one symbol at a time.
 * The edited set gains nothing until all those sheets are loaded.
 */
#include "SymbolSetMerge.h"

#include "DialogSeam.h"
#include "Paths.h"
#include "SheetPixels.h"
#include "SymbolCells.h"
#include "SymbolEdits.h"
#include "SymbolOrder.h"
#include "SymbolSetFile.h"
#include "ZoomGeometry.h"

MergeCheck ReadMergeSet(const QString& path, int setType, symbol_data& other, QString& refusal) {
  refusal.clear();
  const symbol_data* current = SymbolSetFor(setType, -1);
  if (!current) {
    refusal = QStringLiteral("No symbol set is open.");
    return MergeCheck::Refused;
  }
  // Starts from a blank set, so nothing from an earlier attempt stays in `other`.
  other = symbol_data{};
  if (FindPathNoCase(path).isEmpty()) {
    Dialogs().systemBox(QStringLiteral("Error"), QStringLiteral("Error: Could not find the set file ") + path);
    return MergeCheck::Unreadable;
  }
  if (ReadSymbolSetFile(path, setType, other) != 1) return MergeCheck::Unreadable;
  // LoadMergeSheets builds the sheet names from this path.
  other.Path = path;
  const int L = current->LevelCount;
  if (other.LevelCount != L) {
    refusal = QStringLiteral("Sets cannot be merged. Zoom Levels Differ.");
    return MergeCheck::Refused;
  }
  // Only the first symbol is measured, standing for the whole terrain set. Unit sets skip this
  // check.
  if (setType == 1 && !other.Symbols.empty()) {
    for (int i = 0; i < L; ++i) {
      const int cellSize = i < int(current->CellSizes.size()) ? current->CellSizes[i] : -1;
      if (SymbolCellSize(other.Symbols[0], i).width() != cellSize) {
        refusal = QStringLiteral("Sets cannot be merged. Zoom Sizes Differ.");
        return MergeCheck::Refused;
      }
    }
  }
  return MergeCheck::Ready;
}

int LoadMergeSheets(int setType, symbol_data& other) {
  if (other.Symbols.empty()) return 0;
  // ReadSetSheetsInto accepts a missing sheet as an empty level, which would append transparent
  // cells, so every sheet must be found beforehand.
  for (int i = 0; i < other.LevelCount; ++i)
    if (FindPathNoCase(SheetFileName(other.Path, setType, i + 1)).isEmpty()) {
      Dialogs().systemBox(QStringLiteral("Error"), QStringLiteral("Merge symbol file not found."));
      return 0;
    }
  return ReadSetSheetsInto(other.Path, setType, other) == 1 ? 1 : 0;
}

int CopyMergedSymbol(int setType, const symbol_data& other, int index) {
  if (index < 0 || index >= int(other.Symbols.size())) return -1;
  const symbol_data_struct& source = other.Symbols[index];
  const int L = other.LevelCount;
  DynamicArray<int> widths(L), heights(L);
  for (int i = 0; i < L; ++i) {
    const QSize size = SymbolCellSize(source, i);
    widths[i] = size.width();
    heights[i] = size.height();
  }
  // AddSymbol takes the heights before the widths. The set is looked up again after it, so no
  // older pointer is used.
  const int added = AddSymbol(setType, source.Name, heights, widths, false);
  symbol_data* set = SymbolSetFor(setType, -1);
  if (added < 0 || !set) return added;
  for (int i = 0; i < L && i < int(set->LevelImages.size()) && i < int(other.LevelImages.size()); ++i) {
    const QRect from = SymbolCellOf(source, i);
    const QRect to = SymbolCellOf(set->Symbols[added], i);
    if (from.isValid() && to.isValid())
      CopyPixels(other.LevelImages[i].Sheet, from, set->LevelImages[i].Sheet, to.topLeft());
  }
  return added;
}

int MergeSymbolSet(int setType, symbol_data& other, const std::function<void(int, int)>& progress) {
  if (!SymbolSetFor(setType, -1)) return 0;
  if (LoadMergeSheets(setType, other) != 1) return 0;
  const int M = int(other.Symbols.size());
  int added = 0;
  for (int i = 0; i < M; ++i) {
    const int copied = CopyMergedSymbol(setType, other, i);
    if (copied == NoRoomForSymbol) break;  // told once; no later symbol fits either
    // Other failures skip just that symbol, and progress still moves on.
    if (copied >= 0) ++added;
    if (progress) progress(i, M);
  }
  // Sorting waits until the loop ends, and also runs when it stopped early for lack of room.
  SortSymbolOrder(0, setType);
  if (symbol_data* set = SymbolSetFor(setType, -1)) set->SymbolCount = int(set->Symbols.size());
  return added;
}
