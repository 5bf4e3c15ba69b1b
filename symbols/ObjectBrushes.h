#pragma once
// The pattern pictures that object fills of brush style "Custom" use, and the helpers that
// give an object its own copy of one. The pictures come from the program folder's "brushes"
// folder; an object stores only the index of its pattern, so its fill is found again from it.
#include "MapTypes.h"

#include <QImage>
#include <QString>
#include <vector>

// The brush pictures in the order they were loaded (file names sorted).
extern std::vector<QImage> ObjectBrushImages;

// Empties ObjectBrushImages and loads every readable "*.bmp" (any letter case) of the folder
// into it, sorted by file name. A missing folder leaves the list empty. Returns the count.
int LoadObjectBrushImages(const QString& folder);

// True when every pixel is pure black or pure white (a two-colour pattern that takes the
// object's colours).
bool IsBlankBitmap(const QImage& bitmap);

// The picture an object with this pattern fills with: the brush picture, its black pixels in
// the pen colour and its white pixels in the brush colour when it is a two-colour pattern,
// unchanged otherwise. A null image for an index outside ObjectBrushImages.
QImage ObjectBrushPicture(int pattern, TColor penColour, TColor brushColour);

// Gives the object of the object layer its own 24-bit copy of the bitmap as its custom brush
// (the previous one is replaced, never shared). Returns 1, or 0 for an object or layer that
// does not exist.
int SetObjectBrushBitmap(const QImage& bitmap, int object, int layer);
