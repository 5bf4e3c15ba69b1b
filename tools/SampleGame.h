#pragma once
// The shipped sample game on the sample map: a game master and two sides, Blue and Red, without
// passwords, each with pieces on the map and reinforcements in a pool; a deck of event cards of
// the shipped card set and a hand of cards for each side; a terrain effects chart, turn names
// and a page of orders. It is saved as started (turn 1), so a player can log on and play.
#include <QString>

// Names the players log on with, in player order.
inline const char* const SampleGamePlayers[] = {"GameMaster", "Blue", "Red"};

// Builds the game on the open sample map with the unit set in slot 0 and the card set in slot 1
// (both loaded), and writes it to `path`. The map and the sets are named in the game by file
// name alone, found in the program folder wherever it is installed. The program's run folder
// (the turn start file) is made below `scratch`. False when the game could not be written.
bool MakeSampleGame(const QString& path, const QString& mapName, const QString& unitSetName,
                    const QString& cardSetName, const QString& scratch);
