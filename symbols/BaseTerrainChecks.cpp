/*
 * Sweeps the hexes of the map for missing or surplus base terrain, repairs them through the hex
 * edits and shows a memo line for each hex changed. Both sweeps take the symbol layers in draw
 * order and let ListBaseTerrainInHex count a hex's base symbols and give their layers. Filling
 * collects its hexes first and edits afterwards, while resolving edits as it goes; both then
 * rebuild the shared MemoLines.
 */
#include "BaseTerrainChecks.h"

#include "DialogSeam.h"
#include "HexEdits.h"
#include "LayerAccess.h"
#include "MapMemo.h"
#include "SymbolOrder.h"
#include "TerrainSetLink.h"

namespace {
const QString OpenName = QStringLiteral("Open");

QString MemoLine(int hex, int symbol) {
  return QStringLiteral("Loc: ") + QString::number(hex) +
         QStringLiteral(" Ground Terrain Set To: ") + TerrainSymbolName(symbol);
}

QString NameOf(int symbol) {
  return symbol >= 0 && symbol < TerrainSymbolCount() ? TerrainSymbolName(symbol) : QString();
}
}  // namespace

void FillMissingBaseTerrain(int symbol, DynamicArray<int>& hexes) {
  hexes.clear();
  DynamicArray<int> layers = DrawOrderLayersOfKind(LayerSymbols);
  if (layers.empty()) return;
  // The first symbol layer in draw order serves when no layer name starts with "Surface Terrain".
  int target = layers.front();
  for (int slot : layers) {
    if (MapLayers[size_t(slot)].Name.startsWith(QStringLiteral("Surface Terrain"))) {
      target = slot;
      break;
    }
  }
  for (int hex = 0; hex < MapData.HexCount; ++hex) {
    DynamicArray<int> symbols, symbolLayers;
    if (ListBaseTerrainInHex(hex, layers, symbols, symbolLayers) == 0) hexes.push_back(hex);
  }
  if (hexes.empty()) return;
  MemoLines.clear();
  for (int hex : hexes) {
    AppendSymbolToHex(symbol, hex, target);
    MemoLines.push_back(MemoLine(hex, symbol));
  }
  ShowMemoLines();
}

void ResolveMultipleBaseTerrain() {
  DynamicArray<int> layers = DrawOrderLayersOfKind(LayerSymbols);
  DynamicArray<int> changedHexes, keptSymbols;
  for (int hex = 0; hex < MapData.HexCount && !layers.empty(); ++hex) {
    DynamicArray<int> symbols, symbolLayers;
    if (ListBaseTerrainInHex(hex, layers, symbols, symbolLayers) <= 1) continue;
    bool hasOpen = false, hasOther = false;
    for (int s : symbols) (NameOf(s) == OpenName ? hasOpen : hasOther) = true;
    size_t keep = 0;
    if (hasOpen && hasOther) {
      // For Open, Rough, Clear this settles on index 1, the first that is not "Open"; a hex with
      // nothing but "Open", or without it, keeps index 0.
      for (size_t k = 0; k < symbols.size(); ++k) {
        if (NameOf(symbols[k]) != OpenName) {
          keep = k;
          break;
        }
      }
    }
    // The kept symbol is taken out with the rest and then appended once to its own layer, so
    // repeats of it go too.
    for (size_t k = 0; k < symbols.size(); ++k) RemoveSymbolFromHex(symbols[k], hex, symbolLayers[k]);
    AppendSymbolToHex(symbols[keep], hex, symbolLayers[keep]);
    changedHexes.push_back(hex);
    keptSymbols.push_back(symbols[keep]);
  }
  MemoLines.clear();
  if (changedHexes.empty()) {
    Dialogs().showMessage(QStringLiteral("No instances of multiple base terrain found."));
    return;
  }
  for (size_t k = 0; k < changedHexes.size(); ++k)
    MemoLines.push_back(MemoLine(changedHexes[k], keptSymbols[k]));
  ShowMemoLines();
}
