#pragma once
// What the rest of the program asks of line of sight: the settings every check starts from
// (with the game arrays built on the first use after a map or game opens) and the blocked
// percentage between two game pieces, which fog of war asks for.

// Sets LosSettings and, when the opened map's game arrays are not built yet, builds them and
// says so in a plain box ("Init Game Arrays Res: " and the result).
void InitLosSettings();
// The blocked percentage (0..100) from one piece to another at their hexes and heights; 0 for
// an index that is not a unit. Shows nothing of its own.
int UnitLosBlockedPercentOf(int spotterUnit, int targetUnit);
// Makes fog of war ask line of sight (InstallUnitLosService).
void InstallLineOfSight();
