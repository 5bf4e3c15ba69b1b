#pragma once
// Adding, copying, mirroring, flipping and deleting symbols of a set (set type 1 the terrain
// set, 2 the current unit set), and moving one symbol's pixels between the sheets and the
// symbol editor's level images.
#include "SymbolSetModel.h"

// AddSymbol's answer when a cell would be larger, or a sheet would grow larger, than what the
// set's reader opens (FileLimits.h): the set is left as it was, after one box.
constexpr int NoRoomForSymbol = -2;
// Appends a symbol with a new cell on every own level (packed after the last cell); its index,
// -1 for another set type, or NoRoomForSymbol. An empty `heights` on the terrain set means the
// level cell sizes.
int AddSymbol(int setType, const QString& name, const DynamicArray<int>& heights,
              const DynamicArray<int>& widths, bool save);
// Copies a symbol into a new cell and writes the set's sheets; the copy's index, or -1. A sheet
// that cannot be written is reported in a box (the copy stays in the open set).
int DuplicateSymbol(int setType, int source, const QString& name);
// Reverse a symbol's cells left to right (mirror) or top to bottom (flip) on every level and
// write the sheets in place: 1 done, 0 when a sheet could not be written (reported in a box),
// -1 for another set type.
int MirrorSymbol(int setType, int symbol);
int FlipSymbol(int setType, int symbol);
// Removes a symbol; every later symbol moves down one index and every reference follows.
void DeleteSymbol(int setType, int symbol);

void LoadSymbolIntoEditImages(int setType, int symbol, int& flag, bool raw);
void PrepareEditImages(int setType, int symbol);
int ReplaceColorInEditImages(int mode, TColor colour);
bool StoreEditImagesInSheets(int setType, int symbol);
