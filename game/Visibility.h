#pragma once
// Fog of war: which units each player may see. Every unit carries one flag per player
// (visibleTo; a position beyond the end counts as visible). The flags are set up when a piece is
// made, recomputed for every unit when a turn begins, and only raised after a move in between.
// Line of sight between two units is asked of UnitLosBlockedPercent (GameViewLink.h).
#include "ArrayHelpers.h"
#include "GameRecords.h"

// Whether the logged-on player may see the unit. Cards always; with nobody logged on (or a
// visitor) only units every player may see.
bool IsUnitVisible(int unit);
// True unless the unit has exactly one flag per player and one of them is clear.
bool IsUnitVisibleToAll(int unit);
// The fog-of-war rule: game masters see everything; then the owner, ownerless units and units
// of owners without fog; units of the viewer's allies; units in pools as the pool shows them;
// nothing off the map; else a unit within the search range of one of the viewer's pieces
// whose line of sight is not fully blocked.
bool IsUnitVisibleToPlayer(int unit, int player);
// Every unit's flags anew from the rule (a turn begins).
void RecomputeVisibility();
// A new unit's flags: seen by its owner and the game masters, by everyone when its owner plays
// without fog or it has no owner; it takes its owner's search range.
void InitUnitVisibility(int unit);
// After a unit moved in a started game: it may now spot other players' units and be spotted.
void UpdateVisibilityAfterMove(int unit);
// After a group of units moved: the same as UpdateVisibilityAfterMove for each in list order,
// with one look over the other units for the whole group.
void UpdateVisibilityAfterMoves(const DynamicArray<int>& units);
// Whether the logged-on player may be told of every piece that `actor` acted on in play (moved,
// placed, fought, removed, flipped, put into or out of a pool), seen or not by IsUnitVisible:
// when the action was his own, as every play command offers its player only the pieces he
// sees. The replay's account asks this: a log from a game that did not mark where its turns
// ended replays a later turn's moves as set-up moves, which spot nothing.
inline bool SeesPiecesActedOnBy(int actor) { return actor == GameVals.loggedOnPlayer; }
// Before the game starts everyone is allied; otherwise the same player, an other player
// without fog, or one in the player's alliance list.
bool IsAlliedPlayer(int player, int other);
// The player itself (when valid), then each other player it counts as allied.
void ListAlliedPlayers(int player, DynamicArray<int>& out);
// Whether the player may see the pool and the pieces in it.
bool IsPoolVisibleToPlayer(int player, int pool);
// Whether the player may see the deck or hand (and so have cards sent to it): before the game
// begins and for a game master every one; afterwards one locked to its players only those
// players, any other every player. False for a pool that is no deck or hand.
bool IsCardContainerVisibleToPlayer(int player, int container);

// Cards: every player sees where a card lies, but its face only while it lies face up; a
// face-down card shows the back of its set (symbol 0). Views take a card's picture and name
// from these, never from the record (a card picture is drawn with DrawCardImage's
// faceDown = !IsCardFaceShownToViewer(card)).
bool IsCardFaceShown(int card);
// What the logged-on player sees of the card: its face when it lies face up, and also face down
// while it is in a deck or hand whose cards are shown face up to that player (the container's
// assigned players). What every player is told (a card's name in the replay account) keeps to
// IsCardFaceShown.
bool IsCardFaceShownToViewer(int card);
// The symbol a view draws for the card: its face symbol face up, 0 (the back) face down; -1
// for an index that is no card.
int CardShownSymbol(int card);
