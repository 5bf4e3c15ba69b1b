#pragma once
// Pictures made into new symbols of the current unit or card set: one picture file per
// symbol, or a regular grid of symbols cut out of one sheet picture (a scanned counter sheet).
// Each picture is scaled into the symbol's cell at every level and centred; pure black in the
// picture stays visible (as NearBlack) and the margins around it are transparent.
#include "ArrayHelpers.h"

#include <QImage>
#include <QString>
#include <QStringList>

// True for names whose extension, upper-cased, is exactly ".BMP", ".JPG" or ".PNG".
bool IsImportablePicture(const QString& fileName);
// The picture files of a folder (plain files only, by IsImportablePicture), sorted by name.
QStringList ListPictureFiles(const QString& folder);
// Reads a picture by its extension; a null image when it cannot be read, is of another kind or
// is larger than a sheet may be. The reason, naming the file, goes into `error`.
QImage ReadPictureFile(const QString& path, QString& error);

// Appends a symbol named `name` to the current unit set with the given cell size per level,
// holding the picture fitted (or stretched) into each cell. Its index, -1 without a unit set
// or cell sizes, NoRoomForSymbol (SymbolEdits.h) when the set's sheets are full.
int AddPictureSymbol(const QString& name, const QImage& picture, const DynamicArray<int>& widths,
                     const DynamicArray<int>& heights, bool stretch);

// A grid of equal symbols on a sheet: the first one's top-left, one symbol's size, the counts.
struct symbol_sheet_grid {
  int Left = 0, Top = 0;
  int SymbolWidth = 100, SymbolHeight = 100;
  int Columns = 1, Rows = 1;
  int Right() const { return Left + Columns * SymbolWidth; }
  int Bottom() const { return Top + Rows * SymbolHeight; }
};
// Lowers the column and row counts (never below 1) until the grid fits the sheet.
void FitGridToSheet(symbol_sheet_grid& grid, const QSize& sheet);
// Cuts every grid cell, row by row, into a new symbol of the current unit set named
// "<base> 1", "<base> 2", ... with the set's cell sizes (those of its last symbol). The number
// of symbols added.
int ImportSheetSymbols(const QImage& sheet, const symbol_sheet_grid& grid, const QString& baseName);
