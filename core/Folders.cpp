#include "Folders.h"

QString ProgramFolder;
QString DataRootFolder;
QString MapsFolder;
QString SymbolSetsFolder;
QString DefaultGeoTerrainSet;
QString GamesFolder;
