#pragma once
// The program's folders, each ending in '/'. Set at start by SetUpFolders; tests point
// ProgramFolder at a temporary folder.
#include <QString>

extern QString ProgramFolder;
extern QString DataRootFolder;
extern QString MapsFolder;
extern QString SymbolSetsFolder;
extern QString DefaultGeoTerrainSet;
extern QString GamesFolder;
