/*
 * Keeps the table that links terrain symbols to their turned copies, and makes those copies. Rows
 * are indexed by symbol, so the table has to follow the set's symbol count; FitRotationTwinTable
 * restores that after the set or the table has changed.
 */
#include "RotationTwins.h"

#include "MapGlobals.h"
#include "SymbolEdits.h"
#include "SymbolSetModel.h"

namespace {
// Null for a kind outside 1 to 3; callers dereference the result unchecked, so they must test the
// kind first.
int32_t* TwinField(rotated_syms_struct& row, int kind) {
  switch (kind) {
    case 1: return &row.Flipped;
    case 2: return &row.Mirrored;
    case 3: return &row.FlippedMirrored;
  }
  return nullptr;
}

int TerrainSymbolCount() {
  const symbol_data* set = SymbolSetFor(1, 0);
  return set ? int(set->Symbols.size()) : 0;
}
}  // namespace

void FitRotationTwinTable() {
  const symbol_data* set = SymbolSetFor(1, 0);
  const int N = TerrainSymbolCount();
  AltSymbols.resize(N, rotated_syms_struct{});
  for (int i = 0; i < N; ++i)
    for (int kind = 1; kind <= 3; ++kind) {
      int32_t& twin = *TwinField(AltSymbols[i], kind);
      // The range test comes first, so Symbols is indexed only with a valid twin. Without a set
      // the count is 0 and the loop never runs.
      if (twin >= N || twin == i || (twin >= 0 && set->Symbols[twin].Name == QLatin1String("UnUsed")))
        twin = -1;
      if (twin < -1) twin = -1;
    }
}

int RotationTwin(int symbol, int kind) {
  if (symbol < 0 || symbol >= int(AltSymbols.size()) || kind < 1 || kind > 3) return -1;
  return *TwinField(AltSymbols[symbol], kind);
}

void SetRotationTwin(int symbol, int kind, int twin) {
  if (symbol < 0 || kind < 1 || kind > 3) return;
  if (int(AltSymbols.size()) <= symbol) AltSymbols.resize(symbol + 1, rotated_syms_struct{});
  *TwinField(AltSymbols[symbol], kind) = twin;
}

QString TwinSymbolName(int source, int kind) {
  static const char* const suffix[] = {"", "-F", "-M", "-FM"};
  return QStringLiteral("<SysGRS ") + QString::number(source) +
         QLatin1String(kind >= 1 && kind <= 3 ? suffix[kind] : "") + QLatin1Char('>');
}

int CreateRotationTwin(int source, int kind) {
  if (kind < 1 || kind > 3 || source < 0 || source >= TerrainSymbolCount()) return -1;
  const int copy = DuplicateSymbol(1, source, TwinSymbolName(source, kind));
  if (copy < 0) return -1;
  if (kind == 1 || kind == 3) FlipSymbol(1, copy);
  if (kind == 2 || kind == 3) MirrorSymbol(1, copy);
  // The set now counts the copy too, so this gives the copy its own row; SetRotationTwin alone
  // would grow the table only as far as the source.
  if (int(AltSymbols.size()) < TerrainSymbolCount())
    AltSymbols.resize(TerrainSymbolCount(), rotated_syms_struct{});
  SetRotationTwin(source, kind, copy);
  return copy;
}

int FindSymbolWithoutTwins(int after) {
  const int N = TerrainSymbolCount();
  // An `after` outside the set starts at symbol 0. The search doesn't wrap, and a result of 0 can
  // also mean symbol 0 itself.
  const int start = after >= 0 && after < N ? after + 1 : 0;
  for (int s = start; s < N; ++s)
    if (RotationTwin(s, 1) < 0 && RotationTwin(s, 2) < 0 && RotationTwin(s, 3) < 0) return s;
  return 0;
}
