#pragma once
// The design panels of the symbol, random-terrain, elevation and remove-items tools: made when
// first needed, registered for their design modes, and their commands bound.
class TMainForm;
class TDsnPnl_PlaceSyms;
class TDsnPnl_RndTer;
class TDsnPnl_Elevation;
class TDsnPnl_XItems;

// The panels of the newest main window (null until made).
extern TDsnPnl_PlaceSyms* DsnPnl_PlaceSyms;
extern TDsnPnl_RndTer* DsnPnl_RndTer;
extern TDsnPnl_Elevation* DsnPnl_Elevation;
extern TDsnPnl_XItems* DsnPnl_XItems;

void InstallDesignPanels(TMainForm& form);

// The window's panels, made now when not made yet.
TDsnPnl_PlaceSyms* PlaceSymsPanel(TMainForm& form);
TDsnPnl_RndTer* RndTerPanel(TMainForm& form);
TDsnPnl_Elevation* ElevationPanel(TMainForm& form);
TDsnPnl_XItems* XItemsPanel(TMainForm& form);
