#pragma once
// The replay log's entry types and their recorders. Each recorder copies what the caller has
// already done into one new entry at the end of ReplayLog; nothing else is changed. Entries are
// appended only while the Game Play view is on and no replay runs (ReplayRecordingOn); at any
// other time the recorders append nothing and answer -1. A turn's end is the one exception: it
// is recorded in any view, since the log goes on across it.
#include "ArrayHelpers.h"
#include "GameRecords.h"

#include <QString>

// Replay entry types (replay_struct::EntryType).
constexpr int ReplayMoveUnits = 0x10001;
constexpr int ReplayDiceRoll = 0x10002;
constexpr int ReplayDiceMessage = 0x10003;
constexpr int ReplayCombatStart = 0x10004;
constexpr int ReplayCombatRemove = 0x10005;
constexpr int ReplayFlipUnits = 0x10006;
constexpr int ReplayCombatMove = 0x10007;
constexpr int ReplayPlaceUnits = 0x10027;
constexpr int ReplayEditUnit = 0x10028;
constexpr int ReplayAddUnit = 0x10029;
constexpr int ReplayUpdateFromTemplate = 0x1002A;
constexpr int ReplayDeleteUnit = 0x1002B;
constexpr int ReplayFlipDefs = 0x1002C;
constexpr int ReplayMoveCards = 0x10040;
constexpr int ReplayPickUpCards = 0x10041;
constexpr int ReplayShuffle = 0x10042;
constexpr int ReplayMoveCardsToContainer = 0x10043;
constexpr int ReplayFlipCards = 0x10044;
constexpr int ReplayPlayCards = 0x10045;
constexpr int ReplayReorderContainer = 0x10046;
constexpr int ReplayDealCards = 0x10047;
constexpr int ReplayEditContainer = 0x10048;
constexpr int ReplayPoolChanges = 0x10072;
constexpr int ReplayAlliances = 0x10077;
constexpr int ReplayPlayerSettings = 0x1007C;
// A turn's end kept in the log (Advance Turn without a new log): the replay ends the turn at the
// same point, so that its moves spot, and the players know, as they did in play.
constexpr int ReplayAdvanceTurn = 0x10080;

// What a turn's end entry holds, by parameter.
constexpr int AdvanceParamAdvanced = 0;   // 1 when the turn went up
constexpr int AdvanceParamTurn = 1;       // the turn afterwards
constexpr int AdvanceParamRecomputed = 2; // 1 when every unit's known/unknown flags were made anew
constexpr int AdvanceParamMovesCleared = 3;
constexpr int AdvanceParamCombatCleared = 4;

// Number of change flags of a pool change entry, and their positions.
constexpr int PoolChangeFlagCount = 10;
constexpr int PoolFlagCreated = 0;
constexpr int PoolFlagDeleted = 1;
constexpr int PoolFlagUnitsIn = 2;
constexpr int PoolFlagUnitsOut = 3;
constexpr int PoolFlagUnitsToSecond = 4;
constexpr int PoolFlagName = 5;
constexpr int PoolFlagOwner = 6;
constexpr int PoolFlagIcon = 7;

// Appends a fresh entry of the type for the player and answers its index; -1 (and nothing
// appended) outside the Game Play view or while a replay runs. A fresh entry has Reserved,
// Location, Value and Unit -1, every parameter 0, empty lists and texts and an unused unit copy.
int AppendReplayEntry(int type, int player);

// The recorders: the entry's index, or -1 when nothing was recorded. The player is the one
// logged on (-1 for a visitor).
int RecordUnitsMoved(const DynamicArray<int>& units, int location);
int RecordDiceRoll(int count, int sides, const DynamicArray<int>& results);
int RecordDiceMessage(const QString& text);
int RecordCombatStart(const DynamicArray<int>& attackers, const DynamicArray<int>& defenders);
// side: 1 attackers, 2 defenders (-1 outside a combat for flips).
void RecordUnitsRemoved(int side, const DynamicArray<int>& units);
void RecordUnitsFlipped(int side, const DynamicArray<int>& units);
int RecordCombatMove(int side, const DynamicArray<int>& units, int location);
int RecordUnitsPlaced(const DynamicArray<int>& units, int location);
// The unit's record as it stands now is kept in the entry.
int RecordUnitAdjusted(int unit);
// kind: 1 unit, 2 template.
int RecordUnitAdded(int unit, int kind);
int RecordUnitsUpdatedFromTemplate(int templateUnit, const DynamicArray<int>& units);
int RecordUnitDeleted(int unit, int kind);
int RecordFlipDefsChanged();
// The turn's end with what it did; the turn is the one it left the game in. Recorded whichever
// view the turn was ended in (never while a replay runs).
int RecordAdvanceTurn(bool advanced, int turn, bool recomputed, bool movesCleared,
                      bool combatCleared);
// Position code: 0 bottom, 1 top, other random; face code: 0 down, 1 up, other unchanged.
int RecordCardsPickedUp(const DynamicArray<int>& cards, int container, int position, int face);
// `order` is the container's card order after the shuffle, so that a replay deals the same.
int RecordContainerShuffled(int container, const DynamicArray<int>& order);
int RecordCardsMovedToContainer(int firstCardContainer, int target, int position, int face,
                                const DynamicArray<int>& cards);
// container -1: cards on the table.
int RecordCardsFlipped(int container, const DynamicArray<int>& cards);
int RecordCardsPlaced(const DynamicArray<int>& cards, int location);
// Cards moved on the map onto the location, on top in list order (a stack reordered).
int RecordCardsMoved(const DynamicArray<int>& cards, int location);
int RecordCardsDealt(int deck, const DynamicArray<int>& hands,
                     const DynamicArray<DynamicArray<int>>& cardsPerHand);
// Takes the container's kind, lock and name as they stand now.
int RecordContainerEdited(int container, const DynamicArray<int>& flags, int value,
                          const DynamicArray<int>& items);
// pool may be -1; for a pool of the game its owner, name and icon are taken as they stand now.
int RecordPoolChanges(int pool, int secondPool, const DynamicArray<int>& flags,
                      const DynamicArray<int>& units);
// Units moved into a pool: a pool change with only the "units moved in" flag.
void RecordUnitsMovedToPool(int pool, const DynamicArray<int>& units);
// The player's allies as they stand now.
int RecordAlliancesChanged(int player);
// The player's settings as they stand now. The password is not kept: the player record holds
// the current one, and the log would otherwise keep every password ever set.
int RecordPlayerSettings(int player, const DynamicArray<int>& ignored);

// One line per difference between two unit records (identifier, type, symbol, owner, height,
// action values, flip target, facing, hidden symbol), with the new value where the line has
// one; the number of lines.
int DescribeUnitChanges(const units_struct& newUnit, const units_struct& oldUnit,
                        DynamicArray<QString>& lines);
