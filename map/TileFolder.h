#pragma once
// The tiles the geomorphic builder's picker offers: the map files of one folder that are tiles,
// read no further than their header, with their size and description.
#include <QString>
#include <QStringList>

// The folder listed (ending in '/'); the builder sets it when it is created.
extern QString TileFolder;
// The folder the builder starts with: the shared data root's "Tessaron/Tiles/" when it exists,
// else the program folder.
QString DefaultTileFolder();
// The listed tiles, three lists of equal length in the same order, kept from one pick to the
// next: full paths, "(" columns "," rows ")", descriptions ("-" for files older than the map
// version that stores them).
extern QStringList TileFilePaths;
extern QStringList TileSizeTexts;
extern QStringList TileDescriptions;
// The tile the picker chose; empty when it was cancelled.
extern QString ChosenTilePath;

// Reads the header of the map file at `path` (kept in `columns`, `rows` and `description` as
// far as it was read):
//  1 a tile the builder can use;
// -1 the file is missing or is not a tile;
// -2 the file cannot be opened;
// -3 the header is damaged (cut short, or its end mark is not 0xFE);
// -4 it names another terrain set file than the first tile of GeoTiles;
// -9 it is the map built from the current map set (the set's name with ".QM3", any case).
// Shows no message.
int ReadTileHeader(const QString& path, int& columns, int& rows, QString& description);

// Refills the three lists from the "*.qm3" files (any letter case) directly in TileFolder, in
// name order; files that are not usable tiles are left out without a message.
void ScanTileFolder();
