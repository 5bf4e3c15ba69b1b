#pragma once
// The open map's pictures brought beside it when it is saved, so that the names the map file
// stores for them lead its reader back to them.
#include <QString>
#include <cstddef>
#include <vector>

// Which pictures a write brings beside the map: every one not yet a BMP there (the user's own
// save), only those the file names by their name alone, its folders being ones the file cannot
// keep (the backup, which must open by itself), or none.
enum class PictureBringing { All, NamedByNameAlone, None };

// What one write brought beside the map: the copies it saved there and the names the pictures
// had before, so that a write that fails leaves the map's folder and the open map as they were.
class BroughtPictures {
 public:
  // The stored name of the first picture the file would name where it does not lie, its copy
  // not saved; empty when every one is named where it lies.
  QString unbrought;
  // Why that copy was not saved, in the system's words; empty when unknown.
  QString reason;

  // Removes every copy saved and gives each picture its name back.
  void takeBack();

 private:
  friend BroughtPictures BringPicturesBesideMap(PictureBringing which);
  struct Renamed {
    size_t layer;
    size_t image;
    QString name;  // the name the picture had
  };
  std::vector<QString> saved_;
  std::vector<Renamed> renamed_;
};

// Saves each picture to be brought as a BMP beside the map (under its base name, numbered when
// that name is taken there, so nothing there is overwritten; a picture used twice is copied
// once) and names it so in the map.
BroughtPictures BringPicturesBesideMap(PictureBringing which);
