#pragma once
// The line-of-sight engine: one check from a spotter to a target samples the path, lays the
// sight line from eye to eye and tests it against the ground, sums the blocking points of the
// terrain and hex sides it passes low enough, and gives the blocked percentage (0..100) with
// result flags. Blocking comes from the terrain effects chart: a terrain entry blocks where the
// line runs no higher above the ground than the entry, in proportion to the path inside the
// hex; a hex side blocks with its full points where the line crosses it lower than the side.
// Points are summed from the spotter on, each 100 m of path weighting later points by the
// share still open, and 100 or more blocks the line. The last check stays in LosResult.
#include "LosPath.h"
#include "LosTypes.h"

#include <QString>

// One check between two hexes; heights below 1 m count as 1 m. Fills LosResult and returns
// its blocked percentage. A fast check stops at the first ground hit or once 100 is reached.
int RunLos(int spotterHex, int spotterHeight, int targetHex, int targetHeight, bool fast);

// The blocked percentage RunLos gives for the same check, worked out from the points between
// the ends alone and stopping once the line is known to be blocked. LosResult is left as it is.
int LosBlockedPercent(int spotterHex, int spotterHeight, int targetHex, int targetHeight);

// The chart's codes of a hex's terrain: its symbols that have an entry, each once; with none,
// the first entry named "OPEN" or "CLEAR" in any case; else entry 0.
SmallArray<int32_t, 4> ListTecIndexesOfHex(const hex_ref_struct& ref);
// The hex-side codes crossed stepping from a to its neighbour b in keypad direction d.
void HexSideTecIndexes(const hex_ref_struct& a, const hex_ref_struct& b, int d, SmallArray<int32_t, 4>& codes);
// The blocking points of the terrain entries in a hex that stand at least `clearance` metres
// high, per 100 m of `length`; sets the point's terrainHeight and gives the codes.
float TerrainPointsAtHex(int hex, int clearance, float length, int& terrainHeight, SmallArray<int32_t, 4>& codes);
// The full points of the hex sides between two neighbouring points' hexes that stand higher
// than `clearance`; gives the codes crossed.
float HexSidePointsCrossed(const hex_ref_struct& a, const hex_ref_struct& b, int clearance,
                           SmallArray<int32_t, 4>& codes);

// For the results window. Removes the mark from a line-type or hex-side code (true, isSide
// for a hex side); false for a terrain code.
bool DecodeTecIndex(int& code, bool& isSide);
// The terrain symbol's (kind 0) or line definition's (kind 1) name; "UnKnown Terrain" else.
QString TecEntryName(int index, int kind);
// An entry's blocking points from LineEffects or TerrainEffects; 0 outside the list.
int TecBlockingPoints(int index, bool lineList);
// A point's codes as "a, b, c".
QString TecCodesText(const lospath_struct& point);
