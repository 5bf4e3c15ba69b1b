#pragma once
// Picture layers of a new map: each picture the user listed in the new-map dialog becomes one
// picture layer, whole or cut into 3 x 3 pieces, whose bitmaps are written beside the map as
// "<map without extension>_L<i>_ZM<levels>_<nn>.BMP".
#include <QSize>
#include <QString>
#include <functional>

// While one lives, pictures up to `megabytes` of pixels may be decoded (the image library
// refuses anything above 128 MB by default; map pictures are often scans far larger).
class LargePictureAllowance {
 public:
  explicit LargePictureAllowance(int megabytes = 1024);
  ~LargePictureAllowance();
  LargePictureAllowance(const LargePictureAllowance&) = delete;
  LargePictureAllowance& operator=(const LargePictureAllowance&) = delete;

 private:
  int previous_;
};

// One listed picture and its placement options.
struct new_map_picture_struct {
  QString path;      // full path of the picture file
  QString listName;  // file name without folder
  int x = 0;         // position in map pixels
  int y = 0;
  int chop = 0;            // 1: cut into 3 x 3 pieces
  int pasteLevel = 0;      // 0..2, chosen and stored only
  int pasteAllLevels = 0;  // 1: "All" was chosen
  int scaleToMap = 0;      // 1: stretched to the whole map
};

// The bitmap file of picture `index` (from 0) of the map at `mapPath` for a set of `levels`
// levels; piece -1 is a whole picture ("01"), 0..8 a piece ("00".."08").
QString NewMapPictureFileName(const QString& mapPath, int index, int levels, int piece);

// Makes listed picture `index` into a new picture layer of the open map (MapPath names the new
// map) and writes its bitmap file or files. The layer is not added to the draw order. A
// stretched picture takes `mapPixels`. Holds at most two copies of the picture at once.
// `progress` (may be empty) is told each step ("Processing Layer 0...", "Saving <file>").
// Answers the layer slot, or -1 with `error` saying why (picture unreadable, more pixels than
// the map's pictures may hold together, file not written); nothing is left behind then.
int MakeNewMapPictureLayer(const new_map_picture_struct& picture, int index, int levels,
                           const QSize& mapPixels,
                           const std::function<void(const QString&)>& progress, QString& error);
