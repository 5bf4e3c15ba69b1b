#pragma once
// The opaque runs of every row of the symbols of one sheet: what the renderer needs to copy a
// symbol with pure black transparent, worked out once instead of on every frame. Drawing a
// symbol is then one copy per run, with no pixel tested.
//
// The stamps have one owner (SymbolStampsFor) and are dropped in one place, Prepare: when the
// sheet is another picture (a zoom builds a new display level, a set change loads new sheets)
// or its pixels were written (a symbol edit), which QImage::cacheKey tells, or when the cell
// size or the target's row length changes. A symbol whose cell moved on the sheet is worked
// out again on its next use.
#include <QImage>
#include <cstdint>
#include <vector>

class SymbolStamps {
 public:
  // One run of non-black pixels in a symbol row: `x` from the cell's left edge. The offsets
  // are the run's first byte from the cell's top-left pixel on the sheet and on the target, so
  // a symbol drawn whole is one copy per run with nothing worked out per row.
  struct Run {
    int32_t x = 0;
    int32_t length = 0;
    qsizetype sheetOffset = 0;
    qsizetype targetOffset = 0;
  };
  // The runs of one symbol, row by row: rows [rowStart[r], rowStart[r + 1]) of `runs`.
  struct Symbol {
    int left = -1;
    int top = -1;
    std::vector<uint32_t> rowStart;
    std::vector<Run> runs;
  };

  // Keeps what was worked out for this very sheet, cell size and target row length (bytes),
  // drops everything else. `sheet` must be a 32-bit sheet.
  void Prepare(const QImage& sheet, int cell, int symbolCount, qsizetype targetStride);
  // The runs of the symbol whose cell's top-left corner is (left, top) on the prepared sheet;
  // the cell lies inside the sheet.
  const Symbol& RunsOf(int symbol, int left, int top) {
    Symbol& entry = symbols_[size_t(symbol)];
    if (entry.left != left || entry.top != top) Build(entry, left, top);
    return entry;
  }

 private:
  void Build(Symbol& entry, int left, int top);

  qint64 sheetKey_ = 0;
  int cell_ = 0;
  qsizetype targetStride_ = 0;
  const uchar* bits_ = nullptr;
  qsizetype stride_ = 0;
  std::vector<Symbol> symbols_;
};

// The stamps of the map's terrain set, kept between frames.
SymbolStamps& TerrainSymbolStamps();
