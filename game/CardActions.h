#pragma once
// The card operations of play as game actions: each one undo step with its caption, its replay
// entry (Game Play only, never during a replay), the touched stack pictures and the redraw.
// Position and face codes as in Cards.h. Each answers whether anything changed.
#include "ArrayHelpers.h"

#include <QString>

// Cards that lie in containers into the container. An empty caption takes no undo step (a drop
// that ends a drag already took one).
bool MoveCardsToContainerAction(const DynamicArray<int>& cards, int container, int position,
                                int face,
                                const QString& caption = QStringLiteral("Move cards to deck/hand"));
// The listed cards that lie on the map into the container.
bool PickUpCardsAction(const DynamicArray<int>& cards, int container, int position, int face,
                       const QString& caption = QStringLiteral("Move cards to deck/hand"));
// Every card on the map into the container.
bool PickUpAllCardsAction(int container, int position, int face);
// The cards out of their containers onto the hex, faces kept.
bool PlayCardsAction(int location, const DynamicArray<int>& cards);
bool ShuffleContainerAction(int container);
// The listed cards that lie on the hex of the first of them, in a random order on top of that
// hex's stack; recorded as cards moved there in their new order. The hex, or -1 when nothing
// changed (fewer than two such cards).
int ShuffleCardsOnMapAction(const DynamicArray<int>& cards);
// Turns the listed cards over (pieces in the list are left alone). The undo lists are what a
// window restores itself from after an undo of the step (GameAction.h).
bool FlipCardsAction(const DynamicArray<int>& cards,
                     const QString& caption = QStringLiteral("Flip Units/Cards"), int undoCode = 1,
                     const DynamicArray<int>& undoListA = {},
                     const DynamicArray<int>& undoListB = {});
// Deals `total` cards (Cards.h DealCards) from the source into the checked targets; the
// recorded entry lists every target, with an empty list for the unchecked ones. dealt gets
// the cards each target received, in the order of `targets`.
bool DealCardsAction(int source, const DynamicArray<int>& targets,
                     const DynamicArray<int>& checked, int total,
                     DynamicArray<DynamicArray<int>>& dealt);
