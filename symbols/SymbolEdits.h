#pragma once
// Adding, copying, mirroring, flipping and deleting symbols of a set (set type 1 the terrain
// set, 2 the current unit set), and moving one symbol's pixels between the sheets and the
// symbol editor's level images.
#include "SymbolSetModel.h"

// Appends a symbol with a new cell on every own level (packed after the last cell); its index,
// or -1 for another set type. An empty `heights` on the terrain set means the level cell sizes.
int AddSymbol(int setType, const QString& name, const DynamicArray<int>& heights,
              const DynamicArray<int>& widths, bool save);
int DuplicateSymbol(int setType, int source, const QString& name);
void MirrorSymbol(int setType, int symbol);
int FlipSymbol(int setType, int symbol);
// Removes a symbol; every later symbol moves down one index and every reference follows.
void DeleteSymbol(int setType, int symbol);

void LoadSymbolIntoEditImages(int setType, int symbol, int& flag, bool raw);
void PrepareEditImages(int setType, int symbol);
int ReplaceColorInEditImages(int mode, TColor colour);
bool StoreEditImagesInSheets(int setType, int symbol);
