/*
 * Answers each query by calling the matching installed callback afresh, caching nothing, and falls
 * back to a fixed value when that callback is unset.
 */
#include "TerrainSetLink.h"

namespace {
terrain_set_link_struct& Link() {
  static terrain_set_link_struct link;
  return link;
}
}  // namespace

void InstallTerrainSetLink(const terrain_set_link_struct& link) { Link() = link; }
const terrain_set_link_struct& TerrainSetLink() { return Link(); }

bool TerrainSetLoaded() { return Link().Loaded ? Link().Loaded() : false; }
int TerrainGridType() { return Link().GridType ? Link().GridType() : 0; }
// Unlike the other yes/no query, this falls back to true.
bool TerrainHexFlag() { return Link().HexFlag ? Link().HexFlag() : true; }
int TerrainSymbolCount() { return Link().SymbolCount ? Link().SymbolCount() : 0; }
QString TerrainSymbolName(int symbol) {
  // The range comes from the SymbolCount callback: a count of 5 admits 0 to 4, and without that
  // callback every index gives an empty name.
  if (!Link().SymbolName || symbol < 0 || symbol >= TerrainSymbolCount()) return QString();
  return Link().SymbolName(symbol);
}
int TerrainZoomLevelCount() { return Link().ZoomLevelCount ? Link().ZoomLevelCount() : 0; }
QString TerrainSetFileName() { return Link().FileName ? Link().FileName() : QString(); }
int TerrainBaseTerrainCode(int symbol) { return Link().BaseTerrainCode ? Link().BaseTerrainCode(symbol) : 0; }
