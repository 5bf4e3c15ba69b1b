#pragma once
// What a bundle of the open map holds: the map file, optionally every file named after its
// terrain set (the set, its sheets, line definitions, links, twins), and the pictures of its
// picture layers, in draw order.
#include <QString>
#include <vector>

struct MapBundleFiles {
  std::vector<QString> files;
  std::vector<QString> names;  // the name each file is packed under, one per file
  QString error;               // the message to show when the list could not be made
};

// Looks the files up as the map names them, then where the program would find them (beside the
// map, or by searching); leaves the map's own names untouched. The terrain set's files are
// collected where the set lies (SetCompanionPath), so a set reached through a link brings its
// sheets and side files, packed under the names the map finds them by.
MapBundleFiles CollectMapBundleFiles(bool includeSymbolSet);

// Where the open map's bundle is written: "<data root>Maps/Bundles/<map name>.QMD".
QString MapBundleFolder();
QString MapBundlePath();
