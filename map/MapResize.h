#pragma once
// Growing, shrinking and cropping the open map. Rows and columns are added or removed at an
// edge; every per-hex list of every layer (symbols, hex lines, hex sides, every elevation layer,
// texts) moves with its hex, the map sheets move or are clipped with the hexes, and on request
// the pictures of picture layers are cut to the kept area and written under the new map's name.
// None of these take an undo snapshot, redraw or save: the caller does.
#include "ArrayHelpers.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

// What cutting pictures needs: the new map's name (no folder, no extension), the folder the cut
// pictures are written to (ends in '/'), and the pixel pitch of a hex at a zoom percentage (the
// pin value of a picture layer).
struct picture_trim_struct {
  QString newName;
  QString folder;
  std::function<QPoint(int percent)> hexPitchAt;
  // The cut pictures that could not be written, filled as the trims go (the trims take the
  // description as const: it says what to do, this says what did not happen).
  mutable QStringList unwritten;
};

// n > 0 empty columns or rows at that edge.
void AddColumnsRight(int n);
void AddColumnsLeft(int n);
void AddRowsTop(int n);
void AddRowsBottom(int n);

// |count| columns or rows removed at that edge (never more than leave one). With `pictures`
// the picture layers are cut too and every placed picture is written under the new name.
void TrimColumnsRight(int count, const picture_trim_struct* pictures = nullptr);
void TrimColumnsLeft(int count, const picture_trim_struct* pictures = nullptr);
void TrimRowsTop(int count, const picture_trim_struct* pictures = nullptr);
void TrimRowsBottom(int count, const picture_trim_struct* pictures = nullptr);

// On a horizontal-hex grid a hex on an odd row moves one row up (the first hex of row 1 one row
// down), so a crop corner always lies on an even row; other grids keep the hex.
int AlignHexToEvenRow(int hex);

// The rectangle two picked corners keep: rows r1 to r2 - 1 and columns c1 to c2 - 1 (the larger
// row and column are not part of it). False when fewer than two picks, equal picks or a
// rectangle without rows or columns.
struct crop_rect_struct {
  int column1 = 0, row1 = 0, column2 = 0, row2 = 0;
};
bool CropRectangle(const DynamicArray<int>& picks, crop_rect_struct& rect);

// Crops the map to the picked rectangle (pictures cut when `pictures` is given); false and
// nothing changed when CropRectangle refuses the picks.
bool CropMapToHexes(const DynamicArray<int>& picks, const picture_trim_struct* pictures);

// Picture entries of a picture layer.
void CopyPictureEntry(int layer, int to, int from);
void RemovePictureEntry(int layer, int entry);
// Removes every picture with no bitmap, an empty one, or a place off the map.
void DropUnplacedPictures();
// Writes the picture (slot 0) of an entry as a bitmap file under the new name, in the given
// folder, through a temporary file, so a failed write leaves no cut-short picture and any file
// of that name as it was; a picture off the map loses its file name and is not written. False
// on a failed write.
bool SaveTrimmedPicture(int layer, int entry, const QString& newName, const QString& folder);
// Where SaveTrimmedPicture would write the entry's picture ("" for a picture off the map).
QString TrimmedPicturePath(int layer, int entry, const QString& newName, const QString& folder);
