#pragma once
// "Create New Game" and the dashboard of the open game.
class TMainForm;
class TGMEUnits;

// Offers to clear the map and symbol sets that are open, empties the game, and shows the
// dashboard in create mode; a game it wrote is then opened for editing (Game Creation view,
// log-on), otherwise the window goes back to Map Creation. Its "Units" opens `unitEditor`.
void CreateNewGame(TMainForm& form, TGMEUnits& unitEditor);
// The dashboard on the loaded game, modal.
void OpenGameDashboard(TMainForm& form, TGMEUnits& unitEditor);
