#pragma once
// The geomorphic map builder's shipped content: the default horizontal-hex terrain set with its
// companion files, and a handful of tiles made on it whose roads and rivers meet the tile edges
// at the same places, so that tiles laid side by side join.
#include <QString>
#include <QStringList>

// File name of the default geomorphic terrain set; the builder and the map reader know it.
inline const QString GeomorphicSetFileName = QStringLiteral("riduda horizontal hex.tst");

// Makes `folder` + GeomorphicSetFileName with its sheets and, beside it, the rotation twins
// (".alt"), the line definitions (".ldf"), the line/symbol links (".qcx") and the elevation
// shading list (".qex"). Leaves the set loaded as the map's terrain set and the line
// definitions and links in memory. Writing the line definitions asks one OK box. False on
// failure.
bool MakeGeomorphicSet(const QString& folder);

// Writes the tiles (map kind 3 on the loaded geomorphic set) into `folder`, each with a
// picture of the same name and the extension ".bmp". Returns the tile file names written, or
// an empty list on failure.
QStringList MakeGeomorphicTiles(const QString& folder);
