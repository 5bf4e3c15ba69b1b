#pragma once
// Loading pictures (BMP, JPEG, PNG) into bitmaps, and finding a picture by name in the
// program's picture folders.
#include <QIODevice>
#include <QImage>
#include <QString>
#include <cstdint>

class QImageReader;

// Loads the file when its extension is ".bmp", ".jpg" or ".png" (any case) and it decodes;
// the picture is read by its content, whatever the extension claims, and becomes RGB32.
// False (bitmap unchanged) for a missing file, another extension or a file that does not decode.
bool LoadImageFile(QImage& bitmap, const QString& name);

// Pixels of a picture of that size; 0 for an invalid size.
int64_t PixelCount(const QSize& size);
// Decodes the picture at `path` (by its content, as RGB32) when its pixels fit in what is left
// of `pixelBudget`, and takes them from it. The size comes from the file's header, before any
// pixel is decoded, so a small file claiming a huge picture costs nothing. False when the
// picture does not fit (`picture` then null); true otherwise, `picture` null when the file does
// not decode.
bool DecodePictureWithinBudget(const QString& path, int64_t& pixelBudget, QImage& picture);

// True when `device` (open for reading at the start of the file) begins as a BMP ("BM") that
// holds less than its header declares: the header, the colour table or the pixel rows cut
// short, run-length data that ends before its last row (whatever its image size field says),
// or a header field no BMP has (a size, depth or compression of no kind, no width or no
// height). Qt's BMP reader makes up the pixels such a file lacks instead of failing. The device
// is left where it was; a file of another kind is left to its own decoder (false).
bool IsCutShortBmp(QIODevice& device);

// The picture's size as its header declares it, before any pixel is decoded; invalid when the
// header tells none. The reader tells the height of a BMP stored top row first as negative.
QSize DeclaredPictureSize(QImageReader& reader);
// The same for the picture file `path`, its format told by its content.
QSize DeclaredPictureSize(const QString& path);

// ProgramFolder + "Pictures/" + the kind's folder: 'I' "Icons/", 'L' "Leaders/",
// 'N' "Nation-Force/", 'S' "System/", 'W' "Weapons/"; other letters the "Pictures/" folder.
QString PictureKindFolder(char kind);

// Finds a BMP or JPEG picture by name: as given, in its own folder, in the kind's folder (kind
// 0 for none), then anywhere below the program folder; a name without an extension is tried
// with ".JPG", then ".BMP". On success `path` becomes the file loaded.
bool LoadPicture(QImage& bitmap, QString& path, char kind);

// An open dialog for a bitmap file starting in the program folder; the chosen path when it
// names an existing file, else "".
QString PickBitmapFile(const QString& title);
