#pragma once
// The rotation-twin table of the map's terrain set (AltSymbols), stored beside the set file
// with the extension ".alt": BE32 300, BE32 count, then three BE32 twins per terrain symbol.
#include <QString>
#include <cstdio>

constexpr int RotationTwinFileVersion = 300;

// AltSymbols and AltSymbolsFile (the table file last read) are globals of the map model.
// 1 written; 0 when the user kept a table changed on disk since it was read or written; -1 when
// no terrain set file is named or the file cannot be written (after a box saying why).
int SaveAltSymbolList();
// 1 read; -1 when nothing was read. Without a set or a table file the table is emptied; a file
// that cannot be opened or is damaged is reported and leaves the table as it was.
int LoadAltSymbolList();

// Where the table of the map's terrain set is written: beside the set file where it lies.
QString RotationTwinFilePath();
// The table as its file holds it, for a save of the set that replaces it with the set.
void WriteRotationTwins(FILE* stream);
// The box of a table that could not be written, for the system's `reason`.
void ReportTwinsNotSaved(const QString& reason);
