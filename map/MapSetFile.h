#pragma once
// The geomorphic builder's tile list saved as a file (a map set, ".qg3"), and the answer file
// the builder leaves for the program that started it in edition 3.
//
// Map set layout (BE32 integers, NUL-ended 8-bit strings, bytes):
//   tile count N, version mark 300,
//   N records: tile file name (no folder), grid type, first column, first row, columns, rows,
//              flip, mirror (63000 as first column or row = not placed),
//   terrain set file name of the first tile, companion (.ecx) name, end mark 0xFE.
#include "MapTypes.h"

#include <QString>
#include <cstdint>
#include <cstdio>

// Path of the current map set; empty when there is none.
extern QString MapSetPath;

constexpr int32_t MapSetFileMark = 300;

// Writes GeoTiles to `path`. 1 written; -1 when the tile list is empty (nothing is written) or
// the file could not be written, after the error box "Could not open selected file for write:
// <path>". The previous file at `path` is replaced only once the new one is complete, so a
// failed write leaves it as it was. Sets MapEcxFile to "generic.ecx" when it is empty, and to
// "riduda horizontal hex.ecx" when the first tile's set is "riduda horizontal hex.set" and
// MapEcxFile was "generic.ecx"; the new value stays.
int WriteMapSetFile(const QString& path);
// WriteMapSetFile in its steps, for a save that writes the set together with its built map and
// replaces both only once both were written: readies the names as above and answers the name
// to write under (empty for an empty tile list: nothing is to be written); then the set's bytes
// go to a stream; a failure is reported with WriteMapSetFile's box.
QString PrepareMapSetWrite(const QString& path);
void WriteMapSetStream(FILE* stream);
// `reason`, the system's words for what failed, follows on a line of its own when known;
// `refusedText`, the text the file could not keep, takes its place when that stopped the save.
void ReportMapSetNotSaved(const QString& path, const QString& reason = QString(),
                          const QString& refusedText = QString());

// Reads the map set into GeoTiles: each tile's path is the stored bare file name; only the first
// tile carries the terrain set name; MapEcxFile is taken from the file.
//  1 read;
// -1 the file is missing (no message) or holds no tile;
// -2 the file cannot be opened (box "File Error": "Could not open riduda source file.");
// -3 the file is damaged: cut short, a wrong end mark, a count no map set can hold, a negative
//    size, a tile starting (by its column or its row alone) outside any map the program holds
//    (box "File Error" naming the file and the damage).
// Only a read that answers 1 changes GeoTiles and MapEcxFile; after any other answer they are
// as they were.
int ReadMapSetFile(const QString& path);

// Gives a tile just read from its file (`added`, as the map opener or AddCurrentMapToTileList
// put it on the list) what the set saved for it: its names, placement, flip and mirror. Its
// size and grid type stay those of its file: what a set stores for them is not trusted.
void TakeSavedPlacement(geo_maps_struct& added, const geo_maps_struct& saved);

// Where a tile a map set names by its bare file name lies: beside the set, else in TileFolder
// (names matched in any letter case); the stored name unchanged when neither holds it, for the
// map opener's own search.
QString FindMapSetTile(const QString& storedName, const QString& setPath);

// The line the exit file carries: the built map beside the current set (its path with the
// extension ".QM3") when MapSetPath names an existing ".qg3" file, MapSetPath itself when it
// names an existing file of another extension, otherwise "XCREATE".
QString BuilderExitText();
// Writes "system/GM_Exit.txt" below the program folder: BuilderExitText() followed by the bytes
// 00 0D 0D 0A. Only when `handoffCommand` (the edition-3 hand-off: 1 EDIT, 2 CREATE, 3 BUILD) is
// not 0; a file that cannot be written is left out without a message. True when written.
bool WriteBuilderExitFile(int32_t handoffCommand);
