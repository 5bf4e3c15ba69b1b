#pragma once
// Logging a player on and what the main window then offers: the player label and the commands
// a player, or a visitor, may use.
class TMainForm;

// Runs the log-on dialog, rebuilds the stack pictures (what a player sees differs), shows the
// player label and sets the game commands for the player now logged on.
void LogOnPlayer(TMainForm& form);
// "Player: <name> (<index>)" under the game heading.
void ShowPlayerLabel(TMainForm& form);
// The commands a player may use: everything built for a player; a visitor keeps only the game
// information, opening and saving, and logging on again.
void ApplyLogOnCommands(TMainForm& form);
