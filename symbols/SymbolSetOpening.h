#pragma once
// Opening a map's terrain set and its unit and card sets by path (found again when moved),
// with the side files the terrain set brings along, and removing a set.
#include "SymbolSetModel.h"

#include <QString>

// Path of the line/symbol link file loaded with the terrain set is LineSymLinkFile (map model).

// Opens the terrain set a map or game names; with `withUnitSet` also the unit set of the same
// name. A set of the previous version (".set") is converted when no ".tst" of its name opens;
// `announce` says so when done. 1 opened; 0 the terrain set was not found (nothing said); -1 it
// was found but is damaged or its sheets are (the reader has said so).
int OpenMapSymbolSets(const QString& path, bool withUnitSet, bool announce);
// Loads one set file and its sheets; `path` becomes the path found when it had to be searched
// for. The set is read apart and swapped in only when whole: a failure leaves every loaded set
// as it was. 1 loaded, 0 not.
int LoadSymbolSetFile(QString& path, int setType, int& slot);
inline int LoadSymbolSetFile(QString& path, int setType) {
  int slot = -1;
  return LoadSymbolSetFile(path, setType, slot);
}
// LoadSymbolSetFile in two steps, for a caller that must know every set it needs reads whole
// before it lets go of those loaded (a game being opened): the set file read with its sheets,
// not yet loaded.
struct SetReadApart {
  QString path;  // where it was found
  int setType = 0;
  symbol_data set;
};
// Finds the set as LoadSymbolSetFile does, a moved one searched for from the folder of the map
// at `mapPath`, and reads it whole, changing no loaded set. 1 read; 0 not found (nothing said);
// -1 found but damaged (the reader has said why).
int ReadSymbolSetApart(const QString& path, int setType, const QString& mapPath, SetReadApart& read);
// Loads the set read: the terrain set with the files beside it, a unit set into the slot of a
// loaded set of its file name or a new one. Answers the slot.
int LoadSetReadApart(SetReadApart&& read);
// Asks for a unit set file and adds it with the given kind (2 units, 3 cards). 1 added; `slot`,
// when given, then names the slot it went into (a new one at the end, or that of a loaded set of
// its file name, read anew).
int ChooseAndAddUnitSet(int kind, int* slot = nullptr);
int GetSetSlotForFile(const QString& path, int setType);
bool FindSetByFileName(const QString& path, int setType, int& slot);
// Takes a set out; every reference to the unit sets after it moves down one slot.
void RemoveSymbolSet(int setType, int slot);
// Takes unit set `slot` out as RemoveSymbolSet does and hands it over whole, pictures and
// unsaved changes and all, for PutBackUnitSet. An empty set for a slot that is not loaded.
symbol_data TakeOutUnitSet(int slot);
// Puts a set taken out back into its slot: the sets from that slot on, and every reference to
// them, move up one. Nothing for a slot beyond the end of the list.
void PutBackUnitSet(int slot, symbol_data set);
bool IsSymbolUnused(int setType, int slot);
