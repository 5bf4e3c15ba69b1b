#pragma once
// "Select LOS Point": the game pop-up's item takes the right-clicked hex as the spotter's and
// arms design mode 41, whose next click on a hex names the target and opens the line-of-sight
// results window.
class TMainForm;
class TLOSForm;

inline int LosSpotterHex = -1;
inline int LosTargetHex = -1;
constexpr int LosTargetMode = 41;

// The main window's results window, made now when it is not made yet, then kept for the run.
TLOSForm* LosResultsForm(TMainForm& form);
void InstallLosPointCommand(TMainForm& form);
// A player handing over: a second point still to be chosen is not the next player's to choose
// from the spotter hex picked before, and the results window with its sight line closes.
void EndLosPointForHandOver(TMainForm& form);
