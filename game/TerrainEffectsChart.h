#pragma once
// The terrain effects chart as its editor changes it: one entry per terrain symbol of the map's
// terrain set (TerrainEffects) and one per line definition (LineEffects), which line of sight
// reads. The chart is part of the game's rules, so it is fixed once the game has started.

// Whether the chart may be changed now: only while the game is in set-up (turn 0 or less).
bool MayEditTerrainEffects();
// Appends reset entries until TerrainEffects has `symbols` entries and LineEffects `lines`;
// entries already there keep their values. Whether any entry was appended.
bool GrowTerrainEffects(int symbols, int lines);
