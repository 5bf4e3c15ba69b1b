#pragma once
// Pictures of tiles for the tile picker: a ".bmp" beside each tile file.
#include <QString>

// Makes the picture of every "*.qm3" file (any letter case) in `folder` and the folders below it
// (empty: TileFolder) that has no ".bmp" of the same name beside it: the tile is opened as the
// map in the main window, and the drawn map, cut at the last hex's position, is saved beside it.
// Only in an installation whose shared data folder (DataRootFolder) is "MARN Shared", and only
// for a folder below it: nothing is written anywhere else.
// A tile that cannot be opened gets no picture; the others go on. Afterwards the tile list is
// empty and the map layers are cleared, so the caller restores or clears the builder.
void GenerateTileImages(const QString& folder);
