/*
 * Forwards clearing requests to the installed callbacks, testing each one first because calling an
 * empty std::function throws; an unset callback just skips its step.
 */
#include "ResetData.h"

#include "LegacyMapFile.h"
#include "MapLayers.h"

namespace {
data_reset_link_struct& Link() {
  static data_reset_link_struct link;
  return link;
}
}  // namespace

void InstallDataResetLink(const data_reset_link_struct& link) { Link() = link; }

void ClearGameData(bool keepReplay, bool keepSelection) {
  if (Link().ClearGameData) Link().ClearGameData(keepReplay, keepSelection);
}

void ClearLegacyMapData() {
  // Called directly, so these arrays are emptied even when no callback is installed.
  ClearLegacyMapArrays();
  if (Link().ClearLegacyMapData) Link().ClearLegacyMapData();
}

void ClearLegacyUnitClasses() {
  if (Link().ClearLegacyUnitClasses) Link().ClearLegacyUnitClasses();
}

void ResetAllData() {
  ClearGameData(false, false);
  ClearMapLayers();
  if (Link().FreeAllSymbolSets) Link().FreeAllSymbolSets();
  ClearLegacyMapData();
  ClearLegacyUnitClasses();
}
