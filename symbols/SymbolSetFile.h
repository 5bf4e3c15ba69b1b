#pragma once
// Symbol set files (".tst" terrain, ".ust" unit and card sets) and their level sheets, one
// 24-bit BMP per own level named after the set: "<set>-t<n>.BMP" or "<set>-u<n>.BMP".
#include "SymbolSetModel.h"

#include <cstdio>

constexpr int SymbolSetFileVersion = 301;
constexpr int SymbolOrderEndMarker = 64000;
inline const char* const SymbolSetSignature = "QOR 3 SymSet";

// Count and names part of a set file read into the caller's variables.
struct symbol_header_struct {
  int SymbolCount = 0;
  DynamicArray<QString> ViewNames;
};

// "<path without extension>-t3.BMP" for level index 2 of a terrain set ("-u" for unit sets),
// beside the set file where it lies (SetCompanionPath: through a link, beside the file it leads to).
QString SheetFileName(const QString& setPath, int setType, int levelNumber);
// The level order a set is stored in with its sheets: the terrain set by cell width ascending,
// unit sets as they are. Cell records and sheet numbers always follow the same order; a set file
// written without its sheets keeps the set's own order, that of the sheets already on disk.
DynamicArray<int> StoredLevelOrder(int setType, const symbol_data& set);

// Writes the set file (and its sheets) where the file named `path` lies, through a link by that
// name. 1 written; 0 not written: after a box saying why, or after the user kept a file that
// changed on disk since this program read or wrote it.
int WriteSymbolSetFile(const QString& path, int setType, int slot, bool withSheets);
int WriteSetSheets(const QString& path, int setType, int slot);
bool WriteSheetFile(const QString& sheetName, int level, int setType, int slot);
// Writes the set's sheets beside its own file: 1 written (a set never saved has no sheet names
// yet and writes nothing); 0 when a sheet could not be written; -1 when the user kept a sheet
// changed on disk. No sheet is replaced before every one is written whole.
int SaveSetSheetsInPlace(int setType, int slot);

// Reads a set file into `set` (which callers keep apart from the loaded sets until it is whole).
// 1 read; 0 missing, unreadable, damaged or of the other set type (a box tells which).
int ReadSymbolSetFile(const QString& path, int setType, symbol_data& set);
int ReadTerrainSetFileInto(const QString& path, int setType, int& gridType, int& hexFlag,
                           int& levelCount, DynamicArray<symbol_data_struct>& symbols,
                           symbol_header_struct& header, DynamicArray<int>& order,
                           QString& signature);

// Loads the level sheets named after `path` into `set` and rebuilds its masks. A sheet file that
// is not there leaves its level empty (every cell transparent, the grid stamp off), so a set
// that lost one level still opens with the others. An unreadable sheet, or one smaller than the
// cells on it, is refused: 0, and `set` keeps its old sheets. The reason goes into `error` when
// one is given, else into an error box.
int ReadSetSheetsInto(const QString& path, int setType, symbol_data& set, QString* error = nullptr);
int ReadTerrainSetSheets(const QString& path, int slot);
int ReadUnitSetSheets(const QString& path, int slot);

int SaveSymbolSetPair(const QString& baseName);

// Every symbol index of the set exactly once: lists built from the order show every symbol
// and index nothing outside the set.
bool IsWholeSymbolOrder(const DynamicArray<int>& order, int symbolCount);
void ReadSymbolOrderBlock(FILE* stream, int symbolCount, int version, DynamicArray<int>& order);
void WriteSymbolOrderBlock(FILE* stream, const DynamicArray<int>& order);
