#pragma once
// Drawing any part of the whole map, at the draw level, through the renderer: printing and
// whole-map previews draw the map piece by piece, so that no picture of the whole map (which
// for a large map is hundreds of megabytes) is ever held.
#include <QImage>
#include <QRect>
#include <QSize>

// The whole map's picture size at the draw level: every hex whole, the last column and row and
// the staggered half hexes included.
QSize WholeMapPixelSize();
// Draws `region` of the whole map's picture (origin at hex 0's cell) into `out`, which becomes
// region-sized; the pixels are those a picture of the whole map would hold there, with white
// paper around the edge hexes of a hex map. The view (its buffers, top-left hex and offsets) is
// as it was afterwards. False when there is no map or the picture could not be made.
bool RenderMapRegion(const QRect& region, QImage& out);
// Rows of the whole map's picture per piece, so that one piece of `width` pixels stays near
// `bytes` (at least one hex pitch).
int StripHeightFor(int width, qint64 bytes);
