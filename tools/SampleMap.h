#pragma once
// The shipped layer configuration and sample map, built on the loaded sample terrain set.
#include <QString>

// The line definitions every new map and the sample map start with: Road, River, Trail, Wall.
void SetSampleLineDefinitions();
// Writes the layer configuration a new map starts with (system folder). False on failure.
bool MakeSampleLayerConfig();
// Builds the 30 x 20 sample map from that configuration and writes it to `path`.
bool MakeSampleMap(const QString& path, const QString& terrainSetName);
