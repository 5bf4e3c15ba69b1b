#pragma once
// Checked access to layer layerSlots for the map code: null for a slot outside the table.
#include "MapGlobals.h"

inline layer_struct* LayerAt(int slot) {
  if (slot < 0 || slot >= static_cast<int>(MapLayers.size())) return nullptr;
  return &MapLayers[static_cast<size_t>(slot)];
}

inline bool HexOnMap(int hex) { return hex >= 0 && hex < MapData.HexCount; }

// The per-hex entry of an array when the hex lies inside it, else null.
template <class T>
inline T* HexEntry(DynamicArray<T>& array, int hex) {
  if (hex < 0 || hex >= static_cast<int>(array.size())) return nullptr;
  return &array[static_cast<size_t>(hex)];
}
template <class T>
inline T* HexEntry(HexLists<T>& array, int hex) {
  if (hex < 0 || hex >= static_cast<int>(array.size())) return nullptr;
  return &array[static_cast<size_t>(hex)];
}

// Slots of the draw order that are valid and of the kind, bottom first.
inline DynamicArray<int> DrawOrderLayersOfKind(int kind) {
  DynamicArray<int> layerSlots;
  for (int slot : LayerDrawOrder) {
    const layer_struct* layer = LayerAt(slot);
    if (layer && layer->Kind == kind) layerSlots.push_back(slot);
  }
  return layerSlots;
}

// The given layer alone, or every layer of the kind in draw order for -1.
inline DynamicArray<int> LayersForOperation(int layer, int kind) {
  if (layer == -1) return DrawOrderLayersOfKind(kind);
  DynamicArray<int> layerSlots;
  const layer_struct* l = LayerAt(layer);
  if (l && l->Kind == kind) layerSlots.push_back(layer);
  return layerSlots;
}
