#pragma once
// Cards, decks and hands. A card is a unit of kind 2; it lies either on the map or in a card
// container, a force pool of kind 'D' (deck) or 'H' (hand) whose members hold its cards in
// order, the first being the top card. Containers are named by their index in the pool list.
//
// Every operation that puts cards into a container takes a position code (CardsToBottom,
// CardsToTop, any other value a random place) and a face code (CardsFaceDown, CardsFaceUp, any
// other value leaves the face as it is). These operations change the lists only: the game
// actions of CardActions.h wrap them in undo steps. What a player may see of a card's face is
// decided in Visibility.h (CardShownSymbol), never here.
#include "ArrayHelpers.h"
#include "GameRecords.h"

constexpr int CardsToBottom = 0;
constexpr int CardsToTop = 1;
constexpr int CardsToRandomPlace = -1;
constexpr int CardsFaceDown = 0;
constexpr int CardsFaceUp = 1;
constexpr int CardsFaceAsIs = -1;

bool IsCardContainer(int container);
bool IsCard(int unit);
// Every deck and hand, in pool order; with kind >= 0 only those of that kind ('D' or 'H').
void ListCardContainers(DynamicArray<int>& out);
void ListCardContainersOfKind(int kind, DynamicArray<int>& out);
// The decks and hands the player may see (Visibility.h), in pool order.
void ListVisibleCardContainers(int player, DynamicArray<int>& out);
// Pools of exactly that kind (any kind).
int CountPoolsOfKind(int kind);
// GetCardInfo (a card's container, set and true face symbol: for the model and the replay;
// views ask CardShownSymbol) and CardsInContainer (every card whose pool is the container, in
// unit index order) live beside the records in GameRecords.h.
// The cards among the hex's units in draw order (bottom first); their count.
int CardsAtLocation(int location, DynamicArray<int>& out);
// The container's cards of the set and symbol, top first.
int CardsOfSymbolInContainer(int container, int set, int symbol, DynamicArray<int>& out);
// counts gets one entry per symbol of the set, each the number of the container's cards of it;
// answers the number counted, -1 for a container outside the pool list, -2 for a set below 0.
int CountCardsBySymbol(int container, int set, DynamicArray<int>& counts);
bool IsAnyCardOnMap();

// One card into a container at the position, turned to the face; it leaves its previous
// container. Nothing for an index outside the lists. The card is not taken off the map here.
void PutCardInContainer(int card, int container, int position, int face);
// The same for each listed card in order, as PutCardInContainer one after another leaves them, at
// a cost in proportion to the cards and the containers they leave (a deal of a hundred thousand
// cards must not shift the deck's list once per card). A random position takes them one by one.
void PutCardsInContainer(const DynamicArray<int>& cards, int container, int position, int face);
// The card leaves its container (pool -1, out of the members).
void TakeCardOutOfContainer(int card);
// Each card in list order into the container; records when asked and anything moved.
void MoveCardsToContainer(const DynamicArray<int>& cards, int container, int position, int face,
                          bool record);
// The listed cards that lie on the map (pieces and cards in containers are skipped) off it
// and into the container, in list order; answers the cards taken.
DynamicArray<int> PickUpCards(const DynamicArray<int>& cards, int container, int position,
                              int face, bool record);
// The same for every card on the map, in unit index order.
DynamicArray<int> PickUpAllCards(int container, int position, int face, bool record);
// The cards out of their containers and onto the hex, on top in list order, keeping their
// faces; recorded; the caller's list is emptied. Nothing for a hex off the map.
void PlayCardsToLocation(int location, DynamicArray<int>& cards, bool record = true);
// A uniformly random reordering; a list of n elements costs n - 1 draws.
void ShuffleList(DynamicArray<int>& list);
// Shuffles the container's cards, then (when asked) records their new order.
void ShuffleContainer(int container, bool record = true);
// Turns each listed card over; answers those turned (pieces and invalid indices are skipped).
DynamicArray<int> FlipCards(const DynamicArray<int>& cards);
// A face-down card of the set and symbol held by the container, in the first free unit slot
// or a new record. It is not added to the container's members.
int NewCard(int container, int set, int symbol);
// Creates and deletes cards until the deck holds wanted[i] cards of each symbol i >= 1 of the
// set (the card back, entry 0, is ignored; excess cards go from the top); the deck's order
// becomes unit index order. The deck's card count, -1 for a deck outside the pool list, -2 for
// a set below 0.
int SetDeckComposition(int deck, int set, const DynamicArray<int>& wanted);

// Dealing: rounds in which each hand, in list order, gets the source's top card at its bottom,
// face down, until the source is empty or, after a full round, `total` cards are dealt.
// dealt gets one list per hand.
int DealCards(int source, const DynamicArray<int>& hands, int total,
              DynamicArray<DynamicArray<int>>& dealt);
// How many cards a deal moves: all evenly (hands x (cards div hands)) or `each` per hand.
// When `each` asks more than there are, shortfallChoice decides: 1 all the cards, 2 evenly,
// anything else none. hands < 1 or each < 1 deals none.
int EvenDealTotal(int cards, int hands);
int FixedDealTotal(int cards, int hands, int each, int shortfallChoice);
bool FixedDealFallsShort(int cards, int hands, int each);
