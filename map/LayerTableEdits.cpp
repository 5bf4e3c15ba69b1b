/*
 * Adds layers to the table and keeps the draw order, a list of slot numbers from bottom to top, in
 * step with it by putting each new slot at the end.
 */
#include "LayerTableEdits.h"

#include "HexEdits.h"
#include "LayerAccess.h"
#include "MapLayers.h"
#include "MapViewState.h"

#include <algorithm>
#include <utility>

int AddLayerOfKind(int kind, LayerNaming naming, int objectLevel) {
  if (!HasRoomForLayers()) {
    ReportLayerLimit();
    return -1;
  }
  int slot = -1;
  QString base;
  bool numbered = true;
  switch (kind) {
    case LayerSymbols: slot = AllocSymbolLayer(); base = QStringLiteral("Symbols"); break;
    case LayerText: slot = AllocTextLayer(); base = QStringLiteral("Text"); break;
    case LayerHexLines:
      slot = AllocHexLineLayer();
      base = QStringLiteral("Hex Lines");
      numbered = naming == LayerNaming::QuickBox;
      break;
    case LayerHexSides:
      slot = AllocHexSideLayer();
      base = QStringLiteral("Hex Sides");
      numbered = naming == LayerNaming::QuickBox;
      break;
    case LayerImage:
      if (naming == LayerNaming::QuickBox) {
        // Starts hidden and without pictures; its pictures will be stored at the zoom shown now.
        slot = AllocLayerSlot();
        layer_struct& layer = MapLayers[size_t(slot)];
        layer.Kind = LayerImage;
        layer.On = 0;
        layer.Name = QStringLiteral("Image");
        layer.PinLevel = ZoomPercent > 0 ? ZoomPercent : 100;
        numbered = false;
      } else {
        slot = AllocImageLayer();
        MapLayers[size_t(slot)].PinLevel = ZoomPercent > 0 ? ZoomPercent : 100;
        base = QStringLiteral("Image Layer");
      }
      break;
    case LayerObjects:
      slot = AllocObjectLayer(objectLevel);
      numbered = false;
      break;
    default:
      // Leaves before the draw order is touched, so an unknown kind adds no entry.
      return -1;
  }
  LayerDrawOrder.push_back(slot);
  if (numbered) {
    // The new layer is already in the table and counts itself: the first symbol layer gives 1 and
    // stays "Symbols", the second gives 2 and becomes "Symbols 2".
    const int count = CountLayersOfKind(kind);
    MapLayers[size_t(slot)].Name = count > 1 ? base + QStringLiteral(" %1").arg(count) : base;
  }
  return slot;
}

// Works on positions in the draw order, not on slot numbers: with the order 4, 0, 2, moving slot 0
// by +1 swaps positions 1 and 2 and gives 4, 2, 0.
bool MoveLayerInDrawOrder(int slot, int direction) {
  const auto at = std::find(LayerDrawOrder.begin(), LayerDrawOrder.end(), slot);
  if (at == LayerDrawOrder.end() || (direction != 1 && direction != -1)) return false;
  const std::ptrdiff_t index = at - LayerDrawOrder.begin();
  const std::ptrdiff_t other = index + direction;
  // The bottom layer moved down gives -1 here, which is why the positions are signed.
  if (other < 0 || other >= std::ptrdiff_t(LayerDrawOrder.size())) return false;
  std::swap(LayerDrawOrder[size_t(index)], LayerDrawOrder[size_t(other)]);
  return true;
}
