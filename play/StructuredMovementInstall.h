#pragma once
// Structured movement in the main window: the movement panel (made when first needed, then
// kept for the run), design mode 34 and the "Structured Unit Movement" play button.
class TMainForm;
class TDsnPnl_MoveUnits;

extern TDsnPnl_MoveUnits* DsnPnl_MoveUnits;

// Starts a movement on the selected hex when a player is logged on and may see pieces there;
// otherwise the status line says what is missing.
void StartStructuredMovement(TMainForm& form);
void InstallStructuredMovement(TMainForm& form);
// A player handing over ends the movement under way: its panel lists that player's pieces.
void EndStructuredMovementForHandOver(TMainForm& form);
// The window's movement panel, made now when it is not made yet.
TDsnPnl_MoveUnits* MoveUnitsPanel(TMainForm& form);
