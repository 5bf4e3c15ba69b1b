#pragma once
// Operations on unit records: create, copy, flip, delete, describe, find and count. Units are
// referred to by their index in Units; a deleted unit keeps its slot (kind -1) so that every
// index held elsewhere stays valid.
#include "ArrayHelpers.h"

#include <QString>
#include <cstdint>

// Appends a new record of the kind and answers its index. A piece (kind 1) is named "Game
// Piece <n>" (n counting pieces, this one included) and gets its visibility; any other kind is
// typed "Card". Free slots are not reused here.
int NewUnitRecord(int kind);
// Copies a unit's data into another record (a new piece when target < 0) and answers the
// target, -1 when it is not a valid index. Search range, visibility, fought, moved, height and
// pick id are not copied. The copy is entered into no list.
int CopyUnit(int source, int target);
// Turns the unit into its flip template, keeping owner, identifier, type text, kind, location
// and pool: 1 done, -1 invalid unit, -2 no valid flip target.
int FlipUnit(int unit);
// Whether FlipUnit would turn the unit: it names a flip template that is still there.
bool HasFlipSide(int unit);
// Takes the unit off the map and out of its pool and marks its slot free; units derived from it
// as a template lose their type, and none flips into it any more.
void DeleteUnit(int unit);
// DeleteUnit in parts, for a caller that deletes many units and rebuilds the member lists of
// their pools itself (a deck's composition): FreeUnitRecord takes the unit off the map and
// frees its record, leaving its pool's member list and what refers to it; ClearUnitReferences
// then clears, with one walk over the records, every type and flip target naming one of them.
void FreeUnitRecord(int unit);
void ClearUnitReferences(const DynamicArray<int>& units);
// How many unit records the walks over the whole list (a free slot searched for, the
// references to deleted units cleared) have looked at since the program started: their cost,
// which tests and benchmarks compare with the work asked for.
int64_t UnitRecordsWalked();
void CountUnitRecordsWalked(int64_t records);
// "<id> <type>", then " [<pool>]" (withPool, off the map in a pool) and " [Loc:<hex>]" or
// " [Not in Play]" (withLocation); a card's name for cards; "-" for an invalid index.
QString DescribeUnit(int unit, bool withLocation, bool withPool);
// "-" outside Units; "Card (?)" face down; else the name of the card's face symbol.
QString CardName(int unit);
int CountUnitsOfKind(int kind);
// Every template in index order, with the flip target of each; the count.
int ListTemplates(DynamicArray<int>& templates, DynamicArray<int>& flipTargets);
// The first template with the unit's owner, symbol, set and description; -1 none.
int FindTemplateForUnit(int unit);
void GetUnitSymbol(int unit, int& set, int& symbol);
bool IsMapFreeOfUnits();
bool HasMapOrUnitSets();
int FilterGamePieces(const DynamicArray<int>& units, DynamicArray<int>& out);
int FilterCards(const DynamicArray<int>& units, DynamicArray<int>& out);
bool IsValidUnit(int unit);
