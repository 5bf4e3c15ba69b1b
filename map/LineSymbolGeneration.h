#pragma once
// Turns the hex lines of a hex-line layer, or the hex sides of a hex-side layer, into the
// terrain symbols the line/symbol link table gives for each line's or side's configuration.
#include "MapGlobals.h"

#include <set>

// For every hex, every line (side) of a chosen type in the source layer adds its linked
// symbols on top of the hex's list in the destination symbol layer, unless the hex holds the
// symbol there already; nothing is removed. Lines give the configurations of their first,
// then their second direction byte; sides their owned sides in side order. Returns how many
// symbols were added (0 also for a source or destination of the wrong kind).
int GenerateLinkedSymbols(int sourceLayer, int destinationLayer, const std::set<int>& types);

// The line types met in the layer's hex lines (hex-line layer) or hex sides (hex-side layer),
// in order of first appearance, hex by hex.
DynamicArray<int> LineTypesInLayer(int layer);
