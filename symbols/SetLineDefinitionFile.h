#pragma once
// The default line definitions a terrain set may carry beside it: "<set>.ldf", BE32 100 then
// the line-definition block exactly as the map file stores it.
#include <QString>

constexpr int LineDefinitionFileVersion = 100;

// Path of the ".ldf" last loaded, empty when none.
extern QString LineDefFile;

// Loads the set's definitions into LineDefinitions while no map is loaded or the map is a tile:
// 1 loaded, 0 nothing to load or not allowed, -1 no set or the file could not be read. A file
// that is damaged (cut short, counts beyond its bytes, bytes after the block) is reported and
// leaves LineDefinitions and LineDefFile as they were.
int LoadSetLineDefinitions(int levelCount);
// Writes LineDefinitions beside the terrain set where its file lies: 1 written, 0 the user kept
// a file changed on disk since it was read or written, -1 no set or not written.
int ExportLineDefinitionsToSet();
