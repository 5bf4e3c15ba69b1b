#pragma once
// The in-memory symbol sets: terrain set (slot 0 of TerrainSymbolSets) and the unit and card
// sets side by side in UnitSymbolSets. Map layers, units and links refer to a symbol by its
// index in a set's symbol list and to a unit set by its slot.
#include "ArrayHelpers.h"
#include "ColorHelpers.h"
#include "MapGlobals.h"
#include "SymbolEditorSettings.h"

#include <QImage>
#include <QString>
#include <cstdint>

// A symbol index of this value or more, like any negative one, stands for no symbol.
constexpr int NoSymbol = 63000;
// The first sheet row takes this many cells of equal size.
constexpr int CellsPerFirstRow = 50;

// One game view entry of one symbol.
struct GameViewSyms_struct {
  int32_t AltSymbol = -1;  // symbol shown in this view, -1 none
  int32_t CanRotate = 0;
};

// One level of a set: the sheet (24-bit, every cell of the level) and its mask (8-bit, 255
// where the sheet is pure black, 0 elsewhere). A null image is an empty slot. The mask is
// made when something asks for it (LevelMask), not with every open and zoom.
struct unit_symbol_struct {
  QImage Sheet;
  QImage Mask;
  qint64 MaskKey = 0;  // cacheKey of the sheet the mask was made from
};

// One symbol: name, cell rectangle per level (inclusive edges) and game views.
struct symbol_data_struct {
  QString Name;
  DynamicArray<int> Top;
  DynamicArray<int> Bottom;
  DynamicArray<int> Right;
  DynamicArray<int> Left;
  int Loaded = 0;     // 1 for symbols created or read from a set file
  int StoredInt = 0;  // carried through the set file unchanged
  DynamicArray<GameViewSyms_struct> GameViews;
};

// One symbol set.
struct symbol_data {
  QString Path;
  QString Signature;
  int SetType = 0;      // 1 terrain, 2 unit or card set, 0 cleared
  int UnitSetKind = 0;  // unit sets: 2 units, 3 cards
  int HexFlag = 0;      // 1 for hex grids
  int GridType = 0;     // 1 vertical hex, 2 horizontal hex, 3 square; 0 for unit sets
  int LevelCount = 0;   // own levels, never counting the display level
  int SymbolCount = 0;  // as read or created; the symbol list's length is what counts
  DynamicArray<int> CellSizes;
  DynamicArray<QString> ViewNames;
  DynamicArray<symbol_data_struct> Symbols;
  DynamicArray<unit_symbol_struct> LevelImages;
  DynamicArray<int> DisplayOrder;
  DynamicArray<int> SavedOrder;
};

extern DynamicArray<symbol_data> TerrainSymbolSets;
extern DynamicArray<symbol_data> UnitSymbolSets;
extern uint8_t CurrentUnitSet;
extern QString UnitSymbolSetFile;
extern DynamicArray<QImage> SymEdLevelImages;
// MapSymbolSetFile (the terrain set's path) and AltSymbols (its rotation twins) are globals of
// the map model; TransparentColor and NearBlack are symbol-editor settings of the core.

// The pixel format of every sheet the program makes.
constexpr QImage::Format SheetFormat = QImage::Format_RGB32;

// Set type 1: slot 0 of TerrainSymbolSets (false when none is loaded, another slot becomes 0).
// Other types: a negative slot becomes CurrentUnitSet, one past the end -1; true when >= 0.
bool ValidateSetIndex(int setType, int& slot);
// The set a type and slot name after ValidateSetIndex; null when unusable.
symbol_data* SymbolSetFor(int setType, int slot = -1);

void ResetLevelImages(int setType, int slot);
void FreeSymbolSet(int setType, int slot);
void FreeAllSymbolSets();
void FreeSetBitmaps(int setType, int slot);
void ClearSymbolSetFields(int setType, int slot);

// Cell of a symbol as left, right, top, bottom; all -1 for no symbol or another set type.
void GetSymbolCellRect(int setType, int level, int symbol, int& left, int& right, int& top,
                       int& bottom);
// Stores a cell given with exclusive right and bottom ends.
void SetSymbolCellRect(int setType, int level, int symbol, int left, int top, int rightEnd,
                       int bottomEnd);
void GetSymbolCellExtent(int setType, int level, int symbol, int slot, int& dx, int& dy);
int LastCellSymbol(int setType);
int GetRowBottom(int setType, int level, int symbol, int symbolCount);
int CountSheetRows(int setType);
void GetUnitCellSizes(int slot, DynamicArray<int>& widths, DynamicArray<int>& heights);

// Rebuilds the mask of every level image of the set; false when the slot is unusable.
bool BuildSymbolMasks(int setType, int slot);
// The mask of one sheet: 255 where the pixel is pure black, else 0.
QImage BuildMaskFor(const QImage& sheet);
// The level's mask, made again first when the sheet changed since it was made: the one place
// that decides whether the kept mask still holds.
const QImage& LevelMask(unit_symbol_struct& level);
