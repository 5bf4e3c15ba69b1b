#pragma once
// Who sits at the machine: the logged-on player (GameVals.loggedOnPlayer, -1 for a visitor),
// the password check of the log-on, and the confirmation by other players of an action that
// concerns them.
#include "ArrayHelpers.h"

#include <QString>

// Whether `typed` is the player's password. A player without a password accepts anything.
// The unscrambled password lives only inside this call and is wiped before it returns.
bool PlayerPasswordMatches(int player, const QString& typed);
// Whether the player has a password at all.
bool PlayerHasPassword(int player);
// Whether the logged-on player is a player of the game with game-master rights.
bool IsGameMasterLoggedOn();
// The name the player label shows: "Visitor" for a negative index, the player's name for a
// valid one, empty beyond the list.
QString LoggedOnPlayerName(int player);

// Asks each listed player in turn to confirm with their password (the password request
// window); 1 when all did, -1 when the request was cancelled. The window installs the asker;
// without one nobody can confirm and the answer is -1.
using PlayerConfirmation = int (*)(const DynamicArray<int>& players);
void InstallPlayerConfirmation(PlayerConfirmation ask);
int ConfirmByPlayers(const DynamicArray<int>& players);

// Overwrites the characters of a text that held a password before it is let go, when the text
// is their only holder (take a box's text with TakePasswordText for that); a shared text is
// only let go.
void WipeText(QString& text);
