#pragma once
// The display level: one extra level behind each set's own levels, resampled from the nearest
// own level for the current zoom, with the map's line widths, text sizes, pictures and objects
// scaled to match. The renderer always draws from it (DrawLevel).
#include "ArrayHelpers.h"

#include <cstdint>
#include <functional>

// Builds the display level of the terrain set and every unit and card set. A reference level
// of the terrain set's own levels asks for exactly that level; any other value asks for
// `percent` of the largest own level.
void BuildScaledZoomLevel(int percent, int referenceLevel);
// Run at the end of every build: what is composed from the display level and kept elsewhere
// (the stacks of game pieces) is composed again. Installed once by the main window.
void SetDisplayLevelBuiltHook(std::function<void()> hook);
// The own level a display level of `factor` is made from; `size` gets the terrain display
// cell size. A unit set may change `factor` to fit the level chosen.
int PickSourceLevel(int setType, int slot, double& factor, int& size);
void AverageCellExtent(int slot, int level, int& dx, int& dy);
// Appends one level slot to a set and returns its index.
int AddLevelSlot(int setType, int slot, int cellSize, bool keepCount);
void ReleaseLevelSlot(int setType, int slot, int level);

void ScaleLinesAndTextsForZoom(double factor, int sourceLevel, int targetLevel);
void ScaleImageLayersForZoom(double factor, int layerSlot);
void ScaleObjectLayersForZoom(double factor, int layerSlot);
// The grid colour of the map's grid layer; grey when the map has none (no layer is made).
int32_t MapGridColour();
// The grid stamp of a level in the map's grid colour.
void BuildGridOverlayStamp(int level);
