/*
 * References to symbols are plain indices, and references to unit sets are plain slots, so taking
 * an element out of either list shifts the numbers above it. These functions walk the tables that
 * hold such numbers and apply the same shift in place. Each call accounts for one deletion or
 * insertion, so it must run exactly once per change, with the index as it was at that moment.
 */
#include "SymbolReferences.h"

#include "GameRecords.h"

#include <algorithm>

namespace {
// D itself becomes `gone`; an index above it moves down one.
int Renumbered(int value, int deleted, int gone = -1) {
  // With 3 deleted, 5 becomes 4, 2 stays 2 and 3 becomes `gone`.
  if (value == deleted) return gone;
  return value > deleted ? value - 1 : value;
}

// A symbol and its set slot: the deleted symbol loses both.
void RenumberSymbolInSet(int& symbol, int& symbolSet, int slot, int deleted) {
  // The same symbol index in another slot names a different symbol, so only references into `slot`
  // change.
  if (symbolSet != slot || symbol < 0) return;
  if (symbol == deleted) {
    symbol = -1;
    symbolSet = -1;
  } else if (symbol > deleted) {
    --symbol;
  }
}

int SlotAfterRemoval(int value, int removed) {
  if (value == removed) return -1;
  return value > removed ? value - 1 : value;
}
}  // namespace

void RenumberGameViewAlternates(symbol_data& set, int deleted) {
  for (symbol_data_struct& s : set.Symbols)
    for (GameViewSyms_struct& view : s.GameViews)
      if (view.AltSymbol >= 0) view.AltSymbol = Renumbered(view.AltSymbol, deleted);
}

void RenumberTerrainSymbolReferences(int deleted) {
  // AltSymbols has one row per terrain symbol index, so the deleted symbol's row goes before the
  // remaining twins are renumbered. The table may be shorter than the set, hence the size check.
  if (deleted < int(AltSymbols.size())) {
    AltSymbols.erase(AltSymbols.begin() + deleted);
    for (rotated_syms_struct& twins : AltSymbols)
      for (int32_t* twin : {&twins.Flipped, &twins.Mirrored, &twins.FlippedMirrored})
        if (*twin >= 0) *twin = Renumbered(*twin, deleted);
  }
  if (MapData.Loaded) {
    for (layer_struct& layer : MapLayers) {
      if (layer.Kind != LayerSymbols) continue;
      for (map_ter_sym_struct& hex : layer.Symbols) {
        // The deleted symbol leaves the hex rather than staying behind as a -1 entry.
        hex.erase(std::remove(hex.begin(), hex.end(), deleted), hex.end());
        for (int32_t& entry : hex)
          if (entry > deleted) --entry;
      }
    }
  }
  for (line_to_sym_link_struct& links : LineSymLinks)
    for (int32_t& symbol : links) {
      // Values from NoLinkSymbol up are not symbol indices; moving them down would turn "no link"
      // into a link.
      if (symbol < 0 || symbol >= NoLinkSymbol) continue;
      symbol = Renumbered(symbol, deleted, NoLinkSymbol);
    }
}

void RenumberUnitSymbolReferences(int slot, int deleted) {
  for (units_struct& unit : Units) {
    RenumberSymbolInSet(unit.symbol, unit.symbolSet, slot, deleted);
    RenumberSymbolInSet(unit.hiddenSymbol, unit.hiddenSymbolSet, slot, deleted);
  }
  for (players_struct& player : Players) {
    RenumberSymbolInSet(player.hiddenSymbol, player.hiddenSymbolSet, slot, deleted);
    // The two lists are read in pairs, so entries without a partner are left alone.
    const int stacks = int(std::min(player.stackSymbols.size(), player.stackSymbolSets.size()));
    for (int i = 0; i < stacks; ++i)
      RenumberSymbolInSet(player.stackSymbols[i], player.stackSymbolSets[i], slot, deleted);
  }
}

void RenumberUnitSetReferences(int removed) {
  for (units_struct& unit : Units) {
    // Pieces, cards and the templates pieces are made from.
    if (unit.kind == 1 || unit.kind == 2 || unit.kind == 4) {
      unit.symbolSet = SlotAfterRemoval(unit.symbolSet, removed);
      // A symbol index means nothing without its set, so a unit with no slot left loses its symbol
      // too.
      if (unit.symbolSet < 0) unit.symbol = -1;
    }
    if (unit.hiddenSymbolSet > removed) --unit.hiddenSymbolSet;
  }
  for (players_struct& player : Players) {
    if (player.hiddenSymbolSet > removed) --player.hiddenSymbolSet;
    for (int& set : player.stackSymbolSets)
      if (set > removed) --set;
  }
}

void RenumberUnitSetReferencesForInsert(int inserted) {
  // With 2 inserted, slot 2 becomes 3 and slot 1 stays; a slot of -1 is below any valid `inserted`
  // and stays unset.
  auto moved = [inserted](int& set) {
    if (set >= inserted) ++set;
  };
  for (units_struct& unit : Units) {
    if (unit.kind == 1 || unit.kind == 2 || unit.kind == 4) moved(unit.symbolSet);
    moved(unit.hiddenSymbolSet);
  }
  for (players_struct& player : Players) {
    moved(player.hiddenSymbolSet);
    for (int& set : player.stackSymbolSets) moved(set);
  }
}
