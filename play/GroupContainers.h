#pragma once
// What a floating group window shows and takes: a hex of the map ('L'), a unit pool ('U') or a
// card deck or hand ('C'). The window draws and selects; the container says which items the
// logged-on player may see there and performs every move into, out of and within it as one game
// action (undo step, change, replay entry, stack pictures, redraw).
#include "ArrayHelpers.h"

#include <QString>
#include <memory>

class GroupContainer {
 public:
  virtual ~GroupContainer() = default;
  // 'L', 'U' or 'C'.
  virtual char Kind() const = 0;
  // The pool or card container shown; -1 for a hex.
  virtual int Container() const { return -1; }
  // The hex shown; -1 for a pool or card container.
  virtual int Location() const { return -1; }
  // A pool that moved to another index (an earlier one was deleted).
  virtual void SetContainer(int) {}
  // Whether it is still there for the logged-on player to look at.
  virtual bool Exists() const = 0;
  virtual QString Caption() const = 0;
  // The items the logged-on player may see in it, in its own order.
  virtual DynamicArray<int> Items() const = 0;
  // Whether the unit is one of those items now (a dragged list is checked against its source
  // before anything moves).
  virtual bool Holds(int unit) const = 0;
  // Whether its window keeps the order the user gave its rows: a pool's order is only the order
  // its pieces joined, while a hex's is its draw order and a deck's its card order.
  virtual bool KeepsWindowOrder() const { return false; }
  // The drag kinds it takes: 'U' pieces, 'C' cards; 0 none.
  virtual char TakesKind() const { return 0; }
  // Takes items dragged from another window, as one game action; whether anything moved.
  virtual bool TakeItems(const DynamicArray<int>&) { return false; }
  // Takes the units of a map drag, which lie off the map under the drag's own undo step;
  // whether it took them (else the drag puts them back).
  virtual bool TakeMapDrag(const DynamicArray<int>&) { return false; }
  // Puts its items on a hex of the map as one game action; whether anything moved.
  virtual bool PutOnMap(const DynamicArray<int>& items, int hex) = 0;
  // The user put the items in this order (those of them still here).
  virtual void Reorder(const DynamicArray<int>&) {}

  // The listed units it holds, in list order.
  DynamicArray<int> HeldOf(const DynamicArray<int>& units) const;
};

std::unique_ptr<GroupContainer> MakeLocationContainer(int hex);
// A unit pool's or a deck's or hand's container; null for any other kind of pool.
std::unique_ptr<GroupContainer> MakePoolContainer(int pool);
// The container a window of that kind shows (kind 'L' takes the hex, others the pool).
std::unique_ptr<GroupContainer> MakeGroupContainer(char kind, int container, int location);

// The listed units the logged-on player may move, in list order: a player's cards and the
// pieces the pool rules let the player move; nothing for a visitor.
DynamicArray<int> ItemsPlayerMayMove(const DynamicArray<int>& units);
// Moves the listed game pieces into the pool as one game action, recorded as units moved into
// a pool; whether anything moved.
bool MoveItemsToPool(int pool, const DynamicArray<int>& units);
// Turns the listed cards over and flips the listed pieces that have a flip template, as one
// game action; whether anything changed.
bool FlipItems(const DynamicArray<int>& units);
