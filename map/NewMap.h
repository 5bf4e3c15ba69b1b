#pragma once
// A new map or tile in memory: the size rules of the new-map dialog (cell pitches, pixel size,
// counts from metres, the hex limit) and the layers a new map starts with.
#include "MapTypes.h"

#include <QSize>
#include <QString>

// A map holds fewer hexes than this: 63000 stands for "no hex" wherever a hex is stored.
constexpr int NewMapHexLimit = NoValue;

// Empty when a map of columns x rows may be made, else the message that says why not.
QString NewMapSizeProblem(int columns, int rows);

// Empty when a raw definition's levels can make a terrain set the program can read back (at
// most MaxMapLevels levels, cells from 1 to MaxSymbolCellSize pixels), else why not.
QString NewMapLevelsProblem(const DynamicArray<int>& cellSizes);

// Distance in pixels between neighbouring cells of a level with cell size c: vertical hexes
// 0.8c by c - 1, horizontal hexes c by 0.8c - 1, squares (hexFlag 0) c by c.
struct cell_pitch_struct {
  float x = 0;
  float y = 0;
};
cell_pitch_struct NewMapCellPitch(int gridType, int hexFlag, int cellSize);
// Size of the whole map at a level of that pitch, each product rounded up.
QSize NewMapPixelSize(const cell_pitch_struct& pitch, int columns, int rows);
// The counts that cover width x height metres with cells of `scale` metres; false (counts
// unchanged) when the scale is not above 0.
bool NewMapCountsFromScale(int gridType, int widthMetres, int heightMetres, int scaleMetres,
                           int& columns, int& rows);

// Makes the open map a new one of columns x rows: the map values a new map starts with
// (kind 1 map or 3 tile, draw sequence 0..7, option bytes 1, no description) and the layers of
// the default layer configuration, elevation layers at `baseElevation`. The caller has checked
// the size with NewMapSizeProblem.
void BuildNewMapLayers(int columns, int rows, int kind, int baseElevation);
