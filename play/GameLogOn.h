#pragma once
// Logging a player on and what the main window then offers: the player label and the commands
// a player, or a visitor, may use.
class TMainForm;

// Logs the previous player off and shows the visitor's view behind the log-on dialog, runs it,
// then shows the game for the player now logged on: the stack pictures and every window that
// shows pieces or cards (what a player sees differs), the player label and the game commands.
void LogOnPlayer(TMainForm& form);
// "Player: <name> (<index>)" under the game heading.
void ShowPlayerLabel(TMainForm& form);
// The commands a player may use: everything built for a player; a visitor keeps only the game
// information, opening and saving, and logging on again.
void ApplyLogOnCommands(TMainForm& form);
