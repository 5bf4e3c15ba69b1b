#pragma once
// The main window's "Advance Turn": ends the turn through its dialog, then saves the game under
// a new name and closes it, as the dialog's ticks ask.
class TMainForm;

// Nothing without a game. A cancelled dialog changes nothing; when the save is asked for and
// not done (cancelled or failed) the game stays open, so the turn just ended is never lost.
void AdvanceTurn(TMainForm& form);
// Clears the game and its map and shows the start screen with the game commands off.
void CloseGameToStartScreen(TMainForm& form);
