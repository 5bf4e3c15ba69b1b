/*
 * Joins layers in passes whose order matters: refusals come before any change, a destination is
 * made if none was given, all items are copied, and only then are the sources deleted.
 */
#include "LayerMerge.h"

#include "HexEdits.h"
#include "LayerAccess.h"
#include "MapLayers.h"

bool IsMergeableKind(int kind) {
  return kind == LayerSymbols || kind == LayerHexLines || kind == LayerHexSides || kind == LayerText;
}

int MergeLayers(int kind, const DynamicArray<int>& sources, int destination,
                const QString& newName, bool deleteSources) {
  if (!IsMergeableKind(kind)) return -1;
  if (destination >= 0) {
    const layer_struct* target = LayerAt(destination);
    if (!target || target->Kind != kind) return -1;
  } else {
    // The new layer must fit once the sources that go have gone.
    int leaving = 0;
    if (deleteSources)
      for (int source : sources)
        if (const layer_struct* from = LayerAt(source); from && from->Kind == kind) ++leaving;
    // With three sources to be deleted this asks for 1 - 3 = -2 layers, so a full table does not
    // rule the merge out; without deletion it asks for room for one.
    if (!HasRoomForLayers(1 - leaving)) {
      ReportLayerLimit();
      return -1;
    }
    switch (kind) {
      case LayerSymbols: destination = AllocSymbolLayer(); break;
      case LayerHexLines: destination = AllocHexLineLayer(); break;
      case LayerHexSides: destination = AllocHexSideLayer(); break;
      default: destination = AllocTextLayer(); break;
    }
    MapLayers[size_t(destination)].Name = newName;
  }
  for (int source : sources) {
    const layer_struct* from = LayerAt(source);
    if (source == destination || !from || from->Kind != kind) continue;
    MergeLayerInto(source, destination);
  }
  if (deleteSources) {
    for (int source : sources) {
      const layer_struct* from = LayerAt(source);
      // Without the destination test, a destination that is also listed as a source would be
      // deleted along with the items just gathered in it.
      if (source == destination || !from || from->Kind != kind) continue;
      FreeLayerAndRebuildDrawOrder(source);
    }
  }
  RebuildDrawOrder();
  return destination;
}
