#pragma once
// The shipped layer configuration and sample map, built on the loaded sample terrain set.
#include "ArrayHelpers.h"

#include <QString>

// The line definitions every new map and the sample map start with: Road, River, Trail, Wall.
void SetSampleLineDefinitions();
// Writes the layer configuration a new map starts with (system folder). False on failure.
bool MakeSampleLayerConfig();
// Builds the 30 x 20 sample map from that configuration and writes it to `path`.
bool MakeSampleMap(const QString& path, const QString& terrainSetName);

// Draws a hex line of `type` in `layer` of the open map through the waypoints (hex indices),
// each leg the hexes that step ever closer to the next waypoint.
void SampleLineAlong(const DynamicArray<int>& waypoints, int type, int layer);
// Adds a text label to a hex of a text layer, sized for each of `levels` zoom levels.
void AddSampleLabel(int layer, int hex, const char* text, int position, bool large, int levels);
// Makes the open map one sheet of `columns` x `rows` hexes, columns before rows, both numbered
// from 1 upwards in two digits.
void SetSampleSheet(int columns, int rows);
