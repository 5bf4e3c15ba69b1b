#pragma once
// Saved games of the previous version (".ops"): one binary file of fixed sections, each closed
// by the byte 254, holding unit classes, units, players, pools, stacks and settings. Small
// numbers are base 250 (two bytes, high * 250 + low; four bytes for the history count of later
// versions). The file names its map, its card set and its page files beside it.
//
// Parsing fills a record of its own and touches no global: a file that is refused leaves the
// open game as it was. Counts are checked against the bytes the file still holds before any
// list is made, so a damaged file can neither read past its end nor allocate what it lacks.
#include "GameRecords.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdio>

// The byte that opens a saved game of this kind and the byte that closes each section.
constexpr int LegacyGameFirstByte = 253;
constexpr int LegacySectionMarker = 254;
// Versions (high * 100 + low) that added fields.
constexpr int LegacyVersionLongHistory = 204;
constexpr int LegacyVersionSettingsD = 208;
constexpr int LegacyVersionStatusAgain = 209;
// Longest map, card-set and page-file name kept.
constexpr int LegacyNameLimit = 2047;

// One stack symbol assignment: units of `stackClass` show `stackSymbol` to `stackPlayer`.
struct force_stack_struct {
  int stackSymbol = -1;
  int stackClass = 0;
  int stackPlayer = 0;
  DynamicArray<int> stackBytes;
};

// Everything one saved game holds, as the game model will take it.
struct legacy_game_struct {
  int version = 0;
  QString mapName;
  int turn = 0;
  DynamicArray<qor2_unit_class_struct> classes;
  std::array<std::array<uint8_t, 16>, 8> valueNames{};
  DynamicArray<units_struct> units;
  std::array<std::array<int, 16>, 8> matrix{};
  DynamicArray<players_struct> players;
  // Whether any player's stored password field held anything (it cannot be decoded here).
  bool storedPasswords = false;
  DynamicArray<int> history;
  DynamicArray<force_pool_struct> pools;
  DynamicArray<force_stack_struct> stacks;
  std::array<int, 4> values1{};
  DynamicArray<auto_flip_struct> autoFlips;
  DynamicArray<status_dots_struct> statusDots;
  std::array<int, 8> settingsA{};
  DynamicArray<turn_names_struct> turnNames;
  legacy_settings_struct settings;
  DynamicArray<los_ter_struct> terrainEffects;  // empty when the file ends before them
  std::array<int, 2> values2{};
  QString cardSetName;
  QString pageFile;
  DynamicArray<alliance_struct> alliances;
};

// Reads a saved game from the stream's position to its end. 1 read; 0 refused, with the box
// text (caption "Error") in `message`: a wrong first byte, a missing section marker, a file
// that ends inside a section, or a name that would lead out of the game's folder.
int ParseLegacyGameStream(FILE* stream, legacy_game_struct& game, QString& message);

// A name from the file may name only a file beside the game: false for an absolute name (one
// beginning with a separator or a drive) and for one that passes through "..".
bool IsSafeLegacyName(const QString& name);

// first * 16,777,216 + second * 65,536 + third * 256 + fourth.
int LegacyBytesToInt(const std::array<int, 4>& bytes);

// For each player p and each ally a of p, p becomes an ally of a when it is not one yet.
void MakeAlliancesMutual(DynamicArray<alliance_struct>& alliances);
