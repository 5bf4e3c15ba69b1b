#pragma once
// Symbol sets and card sets of the previous version (".set"): one file held a collection's
// terrain and unit symbols together, always at three levels, with the level sheets beside it.
// Converting writes a terrain set (".tst") and a unit set (".ust") of the same base name that
// use the old sheets in place; a level whose old sheet is missing stays empty (transparent).
// A file cut short or with counts beyond its size is refused and nothing is written.
#include "SymbolSetModel.h"
#include "SymbolSetFile.h"

#include <QString>
#include <cstdio>

constexpr int LegacySetLevels = 3;

struct legacy_set_struct {
  int Version = 0;
  int GridType = 0;
  int HexFlag = 0;
  int GridSides = 0;
  symbol_header_struct Kinds[3];
  DynamicArray<symbol_data_struct> TerrainSymbols;
  DynamicArray<symbol_data_struct> UnitSymbols;
  DynamicArray<int> TerrainOrder;
  DynamicArray<int> UnitOrder;
};

// 1 read; -1 a first-version file; 0 damaged or cut short (`refusal` says why).
int ParseLegacySetStream(FILE* stream, legacy_set_struct& set, QString& refusal);

// Converts a ".set" file. With `temporarySlot` the terrain part is only written to its ".tst"
// and the map's terrain set stays loaded; otherwise it becomes the map's terrain set. With
// `preserve` the ".set" and its old sheets and masks go into the auto-preserve folder. The unit
// part, when there is one, is loaded as a unit set (its slot in `unitSlot`, -1 for none).
// 1 done, 0 failed.
int ConvertLegacySymbolSet(const QString& path, bool temporarySlot, bool preserve, int* unitSlot = nullptr);
// Card set `number` of a previous-version game: its converted ".ust" when the folder holds one,
// else the ".set" converted (its sheets renamed). 1 done (also for an empty set), 0 failed.
int ImportLegacyCardSet(const QString& gamePath, const QString& folder, int number);
// Deletes the previous version's leftovers beside the default geomorphic terrain set.
void DeleteLeftoverSetFiles(const QString& terrainSetPath);
