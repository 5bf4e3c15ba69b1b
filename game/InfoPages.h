#pragma once
// What the game file can hold of an information page, and where a picture page's picture
// lives: beside the game file, named by its bare file name, never anywhere else.
#include "ArrayHelpers.h"
#include "GameStream.h"

#include <QString>
#include <cstdint>

struct infoPage_struct;

// The longest title or text line the game file reads back whole (its text limit less the
// closing zero).
constexpr int PageTextLimit = GameTextLimit - 1;

// Makes the text storable: cut to PageTextLimit characters, and each character the file's
// 8-bit text cannot hold (above U+00FF, or a zero) replaced by '?'. Whether it changed.
bool FitPageText(QString& text);

// The folder of the open game's file, ending in '/'; "" while the game has no file.
QString GameFolder();
// A bare file name that can only name a file inside one folder: not empty, no '/' or '\',
// no "..", no drive ("C:"), no longer than a folder entry, and storable as 8-bit text.
bool IsBarePictureName(const QString& name);
// The picture `name` in `folder`, matched without regard to case; "" when the name is not
// bare or no such file is there.
QString FindPagePicture(const QString& folder, const QString& name);
// Whether two page lists hold the same pages: kinds, titles, lines and pictures.
bool SamePages(const DynamicArray<infoPage_struct>& a, const DynamicArray<infoPage_struct>& b);
// The pixels the pages' pictures hold, each picture counted once (pages sharing one picture
// share its pixels), leaving out page `except`.
int64_t PagePicturePixels(int except);
