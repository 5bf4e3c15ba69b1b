#pragma once
// Keeping every reference to symbols and unit-set slots right when a symbol is deleted or a
// unit set removed: map layers, rotation twins, line/symbol links, game views, units and
// players.
#include "SymbolSetModel.h"

// Game-view alternates of the set's own symbols: D becomes -1, later ones move down one.
void RenumberGameViewAlternates(symbol_data& set, int deleted);
// After symbol D of the terrain set was deleted: rotation twins, symbol layers, link table.
void RenumberTerrainSymbolReferences(int deleted);
// After symbol D of the unit set in `slot` was deleted: units and players.
void RenumberUnitSymbolReferences(int slot, int deleted);
// After unit set `removed` was taken out: every set slot above it moves down one.
void RenumberUnitSetReferences(int removed);
// After a unit set was put back into slot `inserted`: every set slot from it on moves up one.
void RenumberUnitSetReferencesForInsert(int inserted);
