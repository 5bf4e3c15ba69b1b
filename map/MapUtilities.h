#pragma once
// Small shared helpers: integer lists, shuffling, time stamps, sounds, the colour palette, the
// per-hex overview cells, symbol comparison and map-sheet deletion.
#include "MapGlobals.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>
#include <functional>

int FindIntInArray(int value, const DynamicArray<int>& list);
void RemoveIntFromArray(int value, DynamicArray<int>& list);
void SortIntArray(DynamicArray<int>& list);
int MaxOfIntArray(const DynamicArray<int>& list);
int MinOfIntArray(const DynamicArray<int>& list);
// Selection sort of keys (mode 1 descending, else ascending), swaps applied to the companion.
void SortParallelArrays(DynamicArray<int>& companion, DynamicArray<int>& keys, int mode);
// A random permutation of 0..n-1 drawn from the program's generator.
void ShuffleIndices(int n, DynamicArray<int>& list);
// Hour, minute and second run together without leading zeros (9:05:07 -> "957").
QByteArray GetTimeStamp();
QByteArray TimeStampOf(int hour, int minute, int second);

// Sound playback goes through a hook that the program installs (the model has no audio).
// mode 1 asynchronous, 2 synchronous, 3 asynchronous without interrupting a playing sound.
using SoundPlayer = std::function<bool(const QString& path, int mode)>;
void InstallSoundPlayer(SoundPlayer player);
// True when a sound was started: the file as given, else ProgramFolder + "Sounds/" + its name.
bool PlaySoundFile(const QString& path, int mode);

// Entry `index` (0..255) of the fixed 16 x 16 colour palette, as a TColor; 0 outside.
TColor GetPaletteColour(int index);

// The per-hex 5 x 5 cell bitmap of the map fill.
QPoint GetOverviewCellOrigin(int hex);
void FillOverviewCell(int hex, TColor colour, QImage& bitmap);
TColor GetOverviewCellColour(int hex, const QImage& bitmap);
// Fills the 4-connected area of `colour` around the cell's centre with `brush`.
void FloodFillOverviewCell(int hex, TColor colour, TColor brush, QImage& bitmap);

bool SymbolNamesEqual(int a, int b, bool byName);
void DeleteMapSheet(int index);
