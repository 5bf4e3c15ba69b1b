#pragma once
// The open map's pictures brought beside it when it is saved, so that the names the map file
// stores for them lead its reader back to them.
#include <QString>

// Which pictures a write brings beside the map: every one not yet a BMP there (the user's own
// save), only those the file names by their name alone, its folders being ones the file cannot
// keep (the backup, which must open by itself), or none.
enum class PictureBringing { All, NamedByNameAlone, None };

// Saves each picture to be brought as a BMP beside the map (under its base name, numbered when
// that name is taken there, so nothing there is overwritten; a picture used twice is copied
// once) and names it so in the map. Answers the stored name of the first picture the file
// would name where it does not lie, its copy not saved; empty when every one is named where it
// lies.
QString BringPicturesBesideMap(PictureBringing which);
