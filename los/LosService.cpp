#include "LosService.h"

#include "DialogSeam.h"
#include "GameArrays.h"
#include "GameRecords.h"
#include "GameViewLink.h"
#include "LosEngine.h"
#include "MapGlobals.h"

#include <algorithm>

void InitLosSettings() {
  const los_settings_struct defaults;
  LosSettings.extraFlag = defaults.extraFlag;
  LosSettings.optionFlag = defaults.optionFlag;
  LosSettings.extraValue = defaults.extraValue;
  LosSettings.nearSpotterPercent = defaults.nearSpotterPercent;
  LosSettings.nearTargetPercent = defaults.nearTargetPercent;
  LosSettings.stepPercent = defaults.stepPercent;
  // The flag is cleared whenever a map or game opens. A map whose size no longer matches the
  // arrays (one made or resized since) is built anew too, so no check reads a stale hex.
  if (MapData.GameArraysBuilt && GameArrays.hexCount() == std::max(0, MapData.HexCount)) return;
  MapData.GameArraysBuilt = InitGameArrays(0, 0) != 0;
  Dialogs().showMessage(QStringLiteral("Init Game Arrays Res: ") + QString::number(int(MapData.GameArraysBuilt)));
}

int UnitLosBlockedPercentOf(int spotterUnit, int targetUnit) {
  if (spotterUnit < 0 || spotterUnit >= int(Units.size()) || targetUnit < 0 || targetUnit >= int(Units.size()))
    return 0;
  InitLosSettings();
  const units_struct& s = Units[size_t(spotterUnit)];
  const units_struct& t = Units[size_t(targetUnit)];
  return LosBlockedPercent(s.location, s.height, t.location, t.height);
}

void InstallLineOfSight() { InstallUnitLosService(&UnitLosBlockedPercentOf); }
