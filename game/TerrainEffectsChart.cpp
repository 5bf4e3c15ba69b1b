/*
 * Tells when the terrain effects may be edited and lengthens both effect lists to the sizes
 * wanted, never shortening them.
 */
#include "TerrainEffectsChart.h"

#include "GameRecords.h"
#include "PlayersAndValues.h"

#include <tuple>

bool MayEditTerrainEffects() { return GameVals.turn <= 0; }

bool GrowTerrainEffects(int symbols, int lines) {
  bool grown = false;
  for (const auto& [list, wanted, lineTypes] :
       {std::tuple{&TerrainEffects, symbols, false}, std::tuple{&LineEffects, lines, true}}) {
    while (int(list->size()) < wanted) {
      list->emplace_back();
      // The entry is reset by its index, so it must be appended first.
      ResetTerrainEffect(int(list->size()) - 1, lineTypes);
      grown = true;
    }
  }
  return grown;
}
