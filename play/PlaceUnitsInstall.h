#pragma once
// Placing units from pools: the "Place Units" command, which docks the Place Units panel and
// starts design mode 30, and the map click of that mode, which places the panel's pick.
class TMainForm;
class TDsnPnl_PlaceUnits;

void InstallPlaceUnits(TMainForm& form);
// The window's Place Units panel, made now when it is not made yet.
TDsnPnl_PlaceUnits* PlaceUnitsPanel(TMainForm& form);
// The "Place Units" command: nothing without a unit symbol set.
void StartPlaceUnits(TMainForm& form);
// A player handing over ends the placing under way, as "Done" does, and the panel forgets the
// pool and the units that player chose.
void EndPlaceUnitsForHandOver(TMainForm& form);
