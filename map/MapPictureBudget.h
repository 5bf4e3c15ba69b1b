#pragma once
// The pixels a map's picture layers load together (MaxMapPicturePixels, FileLimits.h). The
// reader loads pictures only while they fit in that budget, so no edit may add or scale a
// picture past it: a map that can be saved must show all its pictures again when reopened.
#include <QSize>
#include <QString>
#include <cstdint>

// The file a picture-layer entry names, found as the reader finds it: as stored, else by its
// name beside the map; empty when there is none.
QString FindImageLayerFile(const QString& stored);
// Whether the reader decodes a picture layer's file of that name (BMP, JPG or PNG).
bool IsDecodedPictureFile(const QString& path);
// Pixels the open map's pictures come to when it is read again: each picture file once, at the
// size its header declares. Entry `skipEntry` of layer slot `skipLayer` (one being replaced) is
// left out, unless another entry names its file too.
int64_t MapPicturePixels(int skipLayer = -1, int skipEntry = -1);
// Empty when a picture of `size` read from `path` (empty: a file still to be written) may take
// the place of entry `skipEntry` of layer `skipLayer` (-1: join the map) and the map's pictures
// still all load again; else the message that says why not. `what` names the picture in it.
QString MapPictureBudgetProblem(const QString& what, const QString& path, const QSize& size,
                                int skipLayer = -1, int skipEntry = -1);
