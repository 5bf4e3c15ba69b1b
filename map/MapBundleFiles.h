#pragma once
// What a bundle of the open map holds: the map file, optionally every file named after its
// terrain set (the set, its sheets, line definitions, links, twins), and the pictures of its
// picture layers, in draw order.
#include <QString>
#include <vector>

struct MapBundleFiles {
  std::vector<QString> files;
  QString error;  // the message to show when the list could not be made
};

// Looks the files up as the map names them, then where the program would find them (beside the
// map, or by searching); leaves the map's own names untouched.
MapBundleFiles CollectMapBundleFiles(bool includeSymbolSet);

// Where the open map's bundle is written: "<data root>Maps/Bundles/<map name>.QMD".
QString MapBundleFolder();
QString MapBundlePath();
