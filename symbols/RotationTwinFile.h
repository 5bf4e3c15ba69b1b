#pragma once
// The rotation-twin table of the map's terrain set (AltSymbols), stored beside the set file
// with the extension ".alt": BE32 300, BE32 count, then three BE32 twins per terrain symbol.
#include <QString>

constexpr int RotationTwinFileVersion = 300;

// AltSymbols and AltSymbolsFile (the table file last read) are globals of the map model.
// 1 written; -1 when no terrain set file is named or the file cannot be written.
int SaveAltSymbolList();
// 1 read; -1 when nothing was read. Without a set or a table file the table is emptied; a file
// that cannot be opened or is damaged is reported and leaves the table as it was.
int LoadAltSymbolList();
