#pragma once
// Turning a saved game of the previous version (".ops") into a game of this program: the file
// is read whole first (a refused file leaves the open game as it was), then the game replaces
// the open one, its map is opened (a converted ".qm3" beside it, else the old ".map") with its
// symbol sets and saved as ".qm3", what the old version kept differently is converted (card
// pools, card sets, pages, classes into templates, stacks, values, pool contents) and the game
// is saved beside the old file as ".gme". Every box goes through the dialog seam.
//
// The old files (the ".ops", the ".map", the page files) go into the "QOR3 Auto Preserve"
// folder beside them only once the game has been saved, so a failed import leaves them where
// the user can try again. A file the import writes (the ".gme", the ".qm3", the pages'
// pictures) never replaces one of the user's unseen: one already there is copied into that
// folder first, and the box "Import" lists each such file and its copy.
#include "LegacyGameFile.h"

#include <QString>
#include <QStringList>

// 1 when the game was imported and saved as the ".gme" beside `path`; 0 after a box otherwise.
// A file refused while it is read changes nothing; once the map is being opened the previous
// game and map are gone (as when a game file's map cannot be loaded).
int ImportLegacyGame(const QString& path);

// The saved game's lists and settings moved into the game globals, which the caller has
// emptied; the terrain effects chart is the file's (none when the file ends before it).
void TakeInLegacyGame(legacy_game_struct& game);

// The conversion steps, on the game globals, in the order the import runs them. `preserve`
// collects the files read that go into the auto-preserve folder once the import succeeded.
void ConvertLegacyCards(const QString& cardSetName, const QString& folder);
// `kept`, when given, collects the pictures already there that were kept aside before their
// names were written over.
void ImportLegacyInfoPages(const QString& folder, QStringList& preserve, QStringList* kept = nullptr);
void BuildLegacyTemplates();
void ConvertLegacyStacks(DynamicArray<force_stack_struct>& stacks);
void ConvertLegacyValues();
void ConvertLegacyPools();
void FinishLegacyUnits();
void SetUnitSetKindsFromUnits();

// The unit symbol set that holds card set `number` of the named card set: the one whose file
// name without folder and extension is the card-set name's, "-C" and the number (any case).
int FindLegacyCardSet(const QString& cardSetName, int number);

// The ".gme" an imported saved game is saved as.
QString ImportedGamePath(const QString& opsPath);
