#pragma once
// The least of the game model that the symbol sets and the piece pictures need: the fields of
// units, players, force pools and the game state that refer to symbol sets, and the two card
// look-ups. The game subsystem grows these records; the names are the game model's own.
// Header only, so that the symbol-set library can reach the globals without a game library.
#include "ArrayHelpers.h"

#include <QString>

struct units_struct {
  int symbol = -1;
  int symbolSet = 0;  // slot of UnitSymbolSets
  int kind = 1;       // 1 game piece, 2 card, 4 template, -1 free slot
  int pool = -1;      // force pool holding the unit, -1 none
  int facing = 0;     // degrees
  int hiddenSymbol = -1;
  int hiddenSymbolSet = 0;
};

struct players_struct {
  int hiddenSymbol = -1;
  int hiddenSymbolSet = 0;
  DynamicArray<int> stackSymbols;
  DynamicArray<int> stackSymbolSets;
  int showFacing = 0;
  int facingStyle = 0;  // bits: 1 turn the picture; 2, 4, 8, 16 draw a marker
};

struct force_pool_struct {
  QString name;
  QString iconFile;
  DynamicArray<int> members;
};

struct game_vals_struct {
  int loggedOnPlayer = -1;
  DynamicArray<force_pool_struct> forcePools;
};

inline DynamicArray<units_struct> Units;
inline DynamicArray<players_struct> Players;
inline game_vals_struct GameVals;

// Container, set and symbol of a card; all -1 unless `card` is a card of Units.
inline void GetCardInfo(int card, int& container, int& symbolSet, int& symbol) {
  container = symbolSet = symbol = -1;
  if (card < 0 || card >= int(Units.size()) || Units[card].kind != 2) return;
  container = Units[card].pool;
  symbolSet = Units[card].symbolSet;
  symbol = Units[card].symbol;
}

// The cards whose container is `container`, in unit order; the count.
inline int CardsInContainer(int container, DynamicArray<int>& list) {
  list.clear();
  if (container < 0 || container >= int(GameVals.forcePools.size())) return 0;
  for (int i = 0; i < int(Units.size()); ++i)
    if (Units[i].kind == 2 && Units[i].pool == container) list.push_back(i);
  return int(list.size());
}
