/*
 * Adds, copies, reverses and deletes symbols in the terrain or current unit set, and moves their
 * pixels between the sheets and the edit images. A symbol is an index into the set plus one cell
 * per level, so edits to the sheets and to the cell lists have to go together. Added, copied,
 * reversed and stored symbols have the masks rebuilt afterwards, since those depend on the sheets.
 * For editing, the cells are loaded into the shared SymEdLevelImages, prepared there, and later
 * written back into the same cells.
 */
#include "SymbolEdits.h"

#include "DialogSeam.h"
#include "FileLimits.h"
#include "GameRecords.h"
#include "SheetPixels.h"
#include "SymbolReferences.h"
#include "SymbolSetFile.h"
#include "SymbolSetLimits.h"
#include "ZoomGeometry.h"

#include <QPainter>

namespace {
symbol_data* TypedSet(int setType) {
  if (setType != 1 && setType != 2) return nullptr;
  return SymbolSetFor(setType, -1);
}

// Right and bottom are inclusive. A level missing from one of the lists gives a null rectangle,
// which the pixel functions treat as nothing to do.
QRect CellRect(const symbol_data_struct& s, int level) {
  if (level < 0 || level >= int(s.Left.size()) || level >= int(s.Top.size()) ||
      level >= int(s.Right.size()) || level >= int(s.Bottom.size()))
    return QRect();
  return QRect(QPoint(s.Left[level], s.Top[level]), QPoint(s.Right[level], s.Bottom[level]));
}

int ListValue(const DynamicArray<int>& list, int i, int fallback) {
  return i >= 0 && i < int(list.size()) ? list[i] : fallback;
}

const QString& CurrentSetPath(int setType) {
  return setType == 1 ? MapSymbolSetFile : UnitSymbolSetFile;
}

void ReportSheetsNotWritten(const QString& path) {
  Dialogs().systemBox(QStringLiteral("Error"),
                      QStringLiteral("Error: Could not write the symbol sheets of ") + path);
}

// Only grows the list, so an image beyond the set's own levels is kept.
void EnsureOwnLevelImages(symbol_data& set) {
  if (int(set.LevelImages.size()) < set.LevelCount) set.LevelImages.resize(set.LevelCount);
}
}  // namespace

// Returns the index of the new symbol, -1 without a set, or NoRoomForSymbol when a cell or sheet
// would become too large. All sizes are worked out and checked before the symbol list or a sheet's
// pixels change, so a refusal leaves no half-added symbol.
int AddSymbol(int setType, const QString& name, const DynamicArray<int>& heightsIn,
              const DynamicArray<int>& widthsIn, bool save) {
  symbol_data* set = TypedSet(setType);
  if (!set) return -1;
  DynamicArray<int> heights = heightsIn, widths = widthsIn;
  if (setType == 1 && heights.empty()) heights = widths = set->CellSizes;
  const int L = set->LevelCount;
  EnsureOwnLevelImages(*set);
  const int N = int(set->Symbols.size());
  const int rows = CountSheetRows(setType);
  const int last = LastCellSymbol(setType);

  // A size comes from the caller's list, else from the set's cell size for that level, else it is
  // 1; it is at least 1 in any case.
  const auto cellW = [&](int i) {
    return std::max(1, ListValue(widths, i, ListValue(set->CellSizes, i, 1)));
  };
  const auto cellH = [&](int i) {
    return std::max(1, ListValue(heights, i, ListValue(set->CellSizes, i, 1)));
  };
  // No cell is made larger than the set's reader opens.
  for (int i = 0; i < L; ++i)
    if (ReportCellTooLarge(i, cellW(i), cellH(i))) return NoRoomForSymbol;
  bool newRow = false;
  if (L > 0 && last >= 0) {
    const QRect s = CellRect(set->Symbols[last], L - 1);
    const int sheetW = set->LevelImages[L - 1].Sheet.width();
    // The largest index level decides for all levels, so that a symbol starts a new row on each of
    // them or on none. With the last cell ending at 119, a new width of 40 and a sheet 150 wide,
    // 159 > 150 asks for a new row. While there is only one row, it may grow wider until it holds
    // CellsPerFirstRow symbols.
    newRow = s.right() + cellW(L - 1) > sheetW && (rows > 1 || N >= CellsPerFirstRow);
  }
  // Where the new cell goes on each level and how large the sheet grows.
  struct Placement {
    QRect cell;
    QSize sheet;
  };
  DynamicArray<Placement> placements(size_t(std::max(L, 0)));
  int64_t setPixels = 0;
  for (int i = L - 1; i >= 0; --i) {
    const QImage& sheet = set->LevelImages[i].Sheet;
    // An empty set starts its sheet afresh at (0,0), whatever size an old sheet still has.
    const int W = N == 0 ? 0 : sheet.width();
    const int H = N == 0 ? 0 : sheet.height();
    const int w = cellW(i), h = cellH(i);
    Placement& p = placements[size_t(i)];
    if (!newRow) {
      int left = 0, top = 0;
      if (N > 0 && last >= 0) {
        const QRect s = CellRect(set->Symbols[last], i);
        left = s.right() + 1;
        top = s.top();
      }
      p.cell = QRect(left, top, w, h);
      // Example: beside a last cell ending at x = 99 in a 150 x 40 sheet, a 60 x 50 cell starts at
      // 100 and the sheet grows to 160 x 50.
      p.sheet = QSize(std::max(W, left + w), std::max(H, top + h));
    } else {
      p.cell = QRect(0, GetRowBottom(setType, i, last, N) + 1, w, h);
      p.sheet = QSize(std::max(W, w), H + h);
    }
    // Counted in 64 bits, as the product of two sides and the sum over the levels may not fit an
    // int.
    setPixels += int64_t(p.sheet.width()) * p.sheet.height();
    // A set is saved only as sheets its reader opens again: no symbol grows one past that.
    if (std::max(p.sheet.width(), p.sheet.height()) > MaxSheetSide ||
        int64_t(p.sheet.width()) * p.sheet.height() > MaxSheetPixels || setPixels > MaxSetSheetPixels) {
      Dialogs().systemBox(QStringLiteral("Warning"),
                          QStringLiteral("The symbol set cannot take another symbol: its level %1 "
                                         "sheet would grow to %2 x %3 pixels, more than a symbol "
                                         "set may hold.")
                              .arg(i + 1)
                              .arg(p.sheet.width())
                              .arg(p.sheet.height()));
      return NoRoomForSymbol;
    }
  }

  symbol_data_struct added;
  added.Name = name;
  added.Loaded = 1;
  for (DynamicArray<int>* list : {&added.Left, &added.Right, &added.Top, &added.Bottom})
    list->assign(L + 1, 0);
  set->Symbols.push_back(added);
  set->DisplayOrder.push_back(N);
  set->SavedOrder.push_back(N);

  for (int i = L - 1; i >= 0; --i) {
    QImage& sheet = set->LevelImages[i].Sheet;
    const Placement& p = placements[size_t(i)];
    const QRect cell = p.cell;
    QImage grown = NewSheetImage(p.sheet.width(), p.sheet.height());
    // The old pixels stay at the same position, so the cells of the existing symbols remain valid
    // on the larger sheet.
    if (N > 0 && !sheet.isNull()) CopyPixels(sheet, sheet.rect(), grown, QPoint(0, 0));
    FillPixels(grown, cell, TransparentColor);
    if (setType == 1 && set->HexFlag != 0 && i < int(GridOverlayImages.size()) &&
        !GridOverlayImages[i].isNull()) {
      // The cell shows the hex in the transparent colour and black (transparent) outside it.
      const int w = cell.width(), h = cell.height();
      CopyPixels(StretchNearest(GridOverlayImages[i], w, h), QRect(0, 0, w, h), grown, cell.topLeft());
      ReplacePixels(grown, cell, 0xFFFFFF, TransparentColor);
    }
    sheet = grown;
    // The right and bottom edges are passed as one past the last pixel, unlike the inclusive ones
    // CellRect reads.
    SetSymbolCellRect(setType, i, N, cell.left(), cell.top(), cell.left() + cell.width(),
                      cell.top() + cell.height());
  }
  // Masks follow at once so that the new symbol draws correctly before the next rebuild.
  BuildSymbolMasks(setType, -1);
  if (save && !CurrentSetPath(setType).isEmpty())
    WriteSymbolSetFile(CurrentSetPath(setType), setType, -1, true);
  return N;
}

int DuplicateSymbol(int setType, int source, const QString& name) {
  symbol_data* set = TypedSet(setType);
  if (!set || source < 0 || source >= int(set->Symbols.size())) return -1;
  DynamicArray<int> heights, widths;
  // A unit symbol keeps the cell sizes of its source. For terrain the lists stay empty, which
  // makes AddSymbol take the set's cell sizes.
  if (setType != 1) {
    for (int i = 0; i < set->LevelCount; ++i) {
      const QRect r = CellRect(set->Symbols[source], i);
      heights.push_back(r.height());
      widths.push_back(r.width());
    }
  }
  // Not saved yet: the new cell holds only its blank filling until the pixels are copied below.
  const int added = AddSymbol(setType, name, heights, widths, false);
  if (added < 0) return -1;
  set = TypedSet(setType);
  for (int i = 0; i < set->LevelCount; ++i) {
    const QRect from = CellRect(set->Symbols[source], i);
    const QRect to = CellRect(set->Symbols[added], i);
    QImage& sheet = set->LevelImages[i].Sheet;
    const QImage copy = sheet.copy(from);
    CopyPixels(copy, copy.rect(), sheet, to.topLeft());
  }
  BuildSymbolMasks(setType, -1);
  // The copy is saved whole, as a new symbol is: the set file lists it and the sheets hold its
  // pixels (the writer reports a failure itself).
  const QString path = CurrentSetPath(setType);
  if (!path.isEmpty()) WriteSymbolSetFile(path, setType, -1, true);
  return added;
}

namespace {
// Reverses the rows or columns of the symbol's cell on each own level, rebuilds the masks and
// saves the sheets. Returns -1 without a set, 1 when saved or when the index is out of range and
// there is nothing to do, and 0 otherwise. Only a save result of 0 brings up the message.
int ReverseSymbolCells(int setType, int symbol, bool rows) {
  symbol_data* set = TypedSet(setType);
  if (!set) return -1;
  if (symbol < 0 || symbol >= int(set->Symbols.size())) return 1;
  for (int i = 0; i < set->LevelCount && i < int(set->LevelImages.size()); ++i) {
    const QRect cell = CellRect(set->Symbols[symbol], i);
    if (rows)
      FlipPixels(set->LevelImages[i].Sheet, cell);
    else
      MirrorPixels(set->LevelImages[i].Sheet, cell);
  }
  BuildSymbolMasks(setType, -1);
  const int saved = SaveSetSheetsInPlace(setType, -1);
  if (saved == 1) return 1;
  if (saved == 0) ReportSheetsNotWritten(set->Path);
  return 0;
}
}  // namespace

int MirrorSymbol(int setType, int symbol) { return ReverseSymbolCells(setType, symbol, false); }

int FlipSymbol(int setType, int symbol) { return ReverseSymbolCells(setType, symbol, true); }

void DeleteSymbol(int setType, int D) {
  // Any type other than 1 means the unit set here, whereas TypedSet turns unknown types away.
  const int type = setType == 1 ? 1 : 2;
  symbol_data* set = SymbolSetFor(type, -1);
  if (!set || D < 0 || D >= int(set->Symbols.size())) return;
  const int N = int(set->Symbols.size());

  int p = -1;
  if (FindIntIndex(D, set->SavedOrder, p)) {
    RemoveIntAt(p, set->SavedOrder);
    // Entries above the deleted index move down by one. Deleting 1 from {2, 0, 1, 3} leaves {2, 0,
    // 3}, which becomes {1, 0, 2}.
    for (int& entry : set->SavedOrder)
      if (entry > D) --entry;
  }
  // The cell is crossed out on the sheets before the list moves up, because afterwards entry D
  // describes the next symbol. The sheets keep their size.
  for (int i = 0; i < set->LevelCount && i < int(set->LevelImages.size()); ++i) {
    QImage& sheet = set->LevelImages[i].Sheet;
    if (sheet.isNull()) continue;
    QPainter painter(&sheet);
    painter.fillRect(CellRect(set->Symbols[D], i), QBrush(Qt::black, Qt::DiagCrossPattern));
  }
  // Going upwards, each entry is read before it is overwritten in the next step. The last one is
  // then left over as a duplicate and removed after the loop.
  for (int i = D; i < N - 1; ++i) {
    symbol_data_struct& to = set->Symbols[i];
    const symbol_data_struct& from = set->Symbols[i + 1];
    to.Name = from.Name;
    to.Loaded = from.Loaded;
    to.StoredInt = from.StoredInt;
    to.GameViews = from.GameViews;
    for (int k = 0; k < set->LevelCount; ++k) {
      for (auto member : {&symbol_data_struct::Left, &symbol_data_struct::Right,
                          &symbol_data_struct::Top, &symbol_data_struct::Bottom}) {
        DynamicArray<int>& dst = to.*member;
        const DynamicArray<int>& src = from.*member;
        if (k < int(src.size())) {
          if (int(dst.size()) <= k) dst.resize(k + 1);
          dst[k] = src[k];
        }
      }
    }
  }
  set->Symbols.pop_back();
  // References hold symbol indices, so they are renumbered once the list has its final order.
  RenumberGameViewAlternates(*set, D);
  if (type == 2)
    RenumberUnitSymbolReferences(CurrentUnitSet, D);
  else
    RenumberTerrainSymbolReferences(D);
}

// Copies the symbol's cells into the edit images, one per own level. `flag` receives the Loaded
// value, with 1 turned into 0 for hex terrain, and is 0 when there is no such symbol. With `raw`
// the pixels stay exactly as on the sheet.
void LoadSymbolIntoEditImages(int setType, int symbol, int& flag, bool raw) {
  flag = 0;
  symbol_data* set = TypedSet(setType);
  if (!set || symbol < 0 || symbol >= int(set->Symbols.size())) return;
  const symbol_data_struct& s = set->Symbols[symbol];
  flag = s.Loaded;
  if (setType == 1 && set->HexFlag != 0 && flag == 1) flag = 0;
  const int L = set->LevelCount;
  // A different number of levels discards the old edit images.
  if (int(SymEdLevelImages.size()) != L) SymEdLevelImages.assign(L, QImage());
  for (int i = 0; i < L; ++i) {
    const QRect cell = CellRect(s, i);
    SymEdLevelImages[i] = NewSheetImage(cell.width(), cell.height());
    if (i < int(set->LevelImages.size()))
      CopyPixels(set->LevelImages[i].Sheet, cell, SymEdLevelImages[i], QPoint(0, 0));
  }
  if (raw) return;
  PrepareEditImages(setType, symbol);
}

void PrepareEditImages(int setType, int symbol) {
  symbol_data* set = TypedSet(setType);
  if (!set || symbol < 0 || symbol >= int(set->Symbols.size())) return;
  int flag = set->Symbols[symbol].Loaded;
  const bool hexTerrain = setType == 1 && set->HexFlag != 0;
  if (hexTerrain && flag == 1) flag = 0;
  if (int(SymEdLevelImages.size()) != set->LevelCount)
    SymEdLevelImages.assign(set->LevelCount, QImage());
  // This has to come before the hex mask: done later, it would also turn the black outside the hex
  // into TransparentColor.
  if (flag > 0) ReplaceColorInEditImages(1, 0);
  if (!hexTerrain) return;
  for (int i = 0; i < int(SymEdLevelImages.size()) && i < int(GridOverlayImages.size()); ++i) {
    QImage& image = SymEdLevelImages[i];
    const QImage& shape = GridOverlayImages[i];
    if (image.isNull() || shape.isNull()) continue;
    // Everything outside the hex becomes black (bitwise AND with the white-in-black shape).
    const int w = std::min(image.width(), shape.width());
    const int h = std::min(image.height(), shape.height());
    const QImage s = shape.convertToFormat(SheetFormat);
    for (int y = 0; y < h; ++y) {
      QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
      const QRgb* in = reinterpret_cast<const QRgb*>(s.constScanLine(y));
      // White in the shape keeps the pixel and black clears it; the alpha is set again so that the
      // result stays opaque.
      for (int x = 0; x < w; ++x) out[x] = (out[x] & in[x]) | 0xFF000000u;
    }
  }
}

// Modes 1 and 2 swap black for TransparentColor and back, 3 takes the colour to replace from the
// top-left pixel of the first level, and 4 uses `colour`. Other modes change nothing. The result
// is the number of edit images, not of changed pixels.
int ReplaceColorInEditImages(int mode, TColor colour) {
  TColor from = 0, to = TransparentColor;
  switch (mode) {
    case 1: from = 0; to = TransparentColor; break;
    case 2: from = TransparentColor; to = 0; break;
    case 3:
      if (SymEdLevelImages.empty() || SymEdLevelImages[0].isNull()) return int(SymEdLevelImages.size());
      // Read once before the loop, since replacing would change this very pixel; the same colour
      // is then used on all levels.
      from = RgbToTColor(SymEdLevelImages[0].pixel(0, 0));
      break;
    case 4: from = colour; break;
    default: return int(SymEdLevelImages.size());
  }
  for (QImage& image : SymEdLevelImages) ReplacePixels(image, image.rect(), from, to);
  return int(SymEdLevelImages.size());
}

bool StoreEditImagesInSheets(int setType, int symbol) {
  symbol_data* set = TypedSet(setType);
  if (!set || symbol < 0 || symbol >= int(set->Symbols.size())) return false;
  for (int i = 0; i < set->LevelCount && i < int(SymEdLevelImages.size()) &&
                  i < int(set->LevelImages.size());
       ++i) {
    const QRect cell = CellRect(set->Symbols[symbol], i);
    // The cell keeps its size: a larger edit image is cut off at the cell, and a smaller one
    // leaves the rest of the cell as it was.
    CopyPixels(SymEdLevelImages[i], QRect(QPoint(0, 0), cell.size()), set->LevelImages[i].Sheet,
               cell.topLeft());
  }
  // The answer is that of the mask building. The sheets change in memory here; no set file is
  // written by this function itself.
  return BuildSymbolMasks(setType, -1);
}
