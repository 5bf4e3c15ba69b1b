#pragma once
// Symbol pictures of the game editors' record grids and picture boxes.
#include <QImage>

class QTableWidgetItem;

// The symbol of a loaded unit or card set at one level (the set's largest for -1), fitted and
// centred in a black square of `size` pixels; all black without a symbol or its set.
QImage FittedSymbolPicture(int symbol, int set, int level, int size = 60);
// A grid cell showing that picture at zoom level 2, the level the editors' grids use.
QTableWidgetItem* SymbolGridCell(int symbol, int set);
