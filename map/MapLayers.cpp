/*
 * Manages the layer table, whose slot numbers serve as layer identities, and the separate draw
 * order that lists the live ones. Allocation reuses a free slot or appends one and sizes per-hex
 * lists from MapData.HexCount, so that count must be set first. The allocators leave
 * LayerDrawOrder alone: the caller adds the slot, as GetOrCreateLayerOfKind does. Freeing only
 * marks a slot free, which keeps the other numbers valid. The remaining functions copy hex
 * contents between slots, describe a hex as text and load the pictures of image layers.
 */
#include "MapLayers.h"

#include "DialogSeam.h"
#include "FileSystem.h"
#include "Folders.h"
#include "LayerAccess.h"
#include "MapPictureBudget.h"
#include "MapViewState.h"
#include "Paths.h"
#include "Pictures.h"
#include "TerrainSetLink.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {
// A reference from here may not survive the table growing, so take it after AllocLayerSlot, not
// before.
layer_struct& Slot(int slot) { return MapLayers.at(static_cast<size_t>(slot)); }

// A negative count would turn into a huge size in the callers' cast to size_t, so it is raised to
// 0 and gives an empty list.
int HexCountForPayload() { return std::max(0, MapData.HexCount); }

// Sets what all kinds have in common on a slot just reset. The payload is still empty here; the
// per-hex kinds size theirs afterwards.
int AllocOfKind(uint8_t kind, const QString& name) {
  const int slot = AllocLayerSlot();
  layer_struct& layer = Slot(slot);
  layer.Kind = kind;
  layer.On = 1;
  layer.ConfigFlag = 0;
  layer.Name = name;
  return slot;
}

// Drops this layer's hold on its pictures. The entries of Images themselves stay, so callers clear
// that list next.
void ReleasePictures(layer_struct& layer) {
  for (map_image_struct& image : layer.Images) {
    image.Position.clear();
    image.FileName.clear();
    for (BitmapPtr& picture : image.Pictures) picture.reset();
    image.Pictures.clear();
  }
}
}  // namespace

// Takes the lowest free slot before growing the table: kinds {1, 0, 7} with 0 as free give slot 1,
// while a table without a free slot gets a new one at its end. The caller must set Kind for the
// slot to count as used.
int AllocLayerSlot() {
  int slot = -1;
  for (size_t i = 0; i < MapLayers.size(); ++i) {
    if (MapLayers[i].Kind == LayerFree) {
      slot = static_cast<int>(i);
      break;
    }
  }
  if (slot < 0) {
    MapLayers.emplace_back();
    slot = static_cast<int>(MapLayers.size()) - 1;
  }
  // A reused slot starts as fresh as a new one: nothing of the released layer (description,
  // pin level, per-level flags, state) leaks into the next.
  Slot(slot) = layer_struct{};
  return slot;
}

// The list gets one empty entry per hex, so a hex number is directly its index. The line, side,
// elevation and text allocators below keep the same rule.
int AllocSymbolLayer() {
  const int slot = AllocOfKind(LayerSymbols, QStringLiteral("Symbols"));
  Slot(slot).Symbols.assign(size_t(HexCountForPayload()), {});
  return slot;
}

int AllocHexLineLayer() {
  const int slot = AllocOfKind(LayerHexLines, QStringLiteral("Hex Lines"));
  Slot(slot).HexLines.assign(size_t(HexCountForPayload()), {});
  return slot;
}

int AllocHexSideLayer() {
  const int slot = AllocOfKind(LayerHexSides, QStringLiteral("Hex Sides"));
  Slot(slot).HexSides.assign(size_t(HexCountForPayload()), {});
  return slot;
}

int AllocElevationLayer() {
  const int slot = AllocOfKind(LayerElevations, QStringLiteral("Elevations"));
  Slot(slot).Elevations.assign(size_t(HexCountForPayload()), 0);
  return slot;
}

int AllocTextLayer() {
  const int slot = AllocOfKind(LayerText, QStringLiteral("Text"));
  Slot(slot).Texts.assign(size_t(HexCountForPayload()), {});
  return slot;
}

// Grid and image layers have nothing stored per hex, so no list is sized for them.
int AllocGridLayer() { return AllocOfKind(LayerGrid, QStringLiteral("Grid")); }

int AllocImageLayer() { return AllocOfKind(LayerImage, QStringLiteral("Image Layer")); }

// The number in the name is a count, not an identity: with two object layers in the draw order the
// new one is "Objects 3", and after a deletion a number can come up again. Use the slot to tell
// layers apart.
int AllocObjectLayer(int pinLevel) {
  // Counted before the new layer exists, and only layers in the draw order count.
  const int number = 1 + static_cast<int>(DrawOrderLayersOfKind(LayerObjects).size());
  const int slot = AllocOfKind(LayerObjects, QStringLiteral("Objects %1").arg(number));
  layer_struct& layer = Slot(slot);
  layer.ZoomFrom = 1;
  layer.ZoomTo = 200;
  layer.PinLevel = pinLevel;
  return slot;
}

// Puts the layers in slot order and so discards any order set before. Kinds {1, 0, 7} give the
// order {0, 2}. Returns how many layers are drawn.
int RebuildDrawOrder() {
  LayerDrawOrder.clear();
  for (size_t i = 0; i < MapLayers.size(); ++i) {
    // The kind read as a signed byte: free layerSlots (0) and scratch layers (255) stay out.
    if (static_cast<int8_t>(MapLayers[i].Kind) > 0) LayerDrawOrder.push_back(static_cast<int>(i));
  }
  return static_cast<int>(LayerDrawOrder.size());
}

// The slot stays in the table as a free one, so the numbers held in the draw order and elsewhere
// keep their meaning. ActiveLayer is not adjusted here. Returns the count of layers left in the
// draw order.
int FreeLayerAndRebuildDrawOrder(int slot) {
  if (LayerAt(slot)) FreeLayerContents(slot);
  // Only the deleted slot leaves the draw order: the order the user gave the other layers
  // stays as it was.
  LayerDrawOrder.erase(std::remove(LayerDrawOrder.begin(), LayerDrawOrder.end(), slot),
                       LayerDrawOrder.end());
  return static_cast<int>(LayerDrawOrder.size());
}

// Walks the draw order backwards, so the list runs from the top layer down and its front is the
// topmost match. With order {0, 2, 5} and slots 2 and 5 matching, the list is {5, 2} and the
// result 5; without a match it is -1.
int ListLayersOfKind(int kind, DynamicArray<int>& list) {
  list.clear();
  for (auto it = LayerDrawOrder.rbegin(); it != LayerDrawOrder.rend(); ++it) {
    const layer_struct* layer = LayerAt(*it);
    if (layer && layer->Kind == kind) list.push_back(*it);
  }
  return list.empty() ? -1 : list.front();
}

// Searches the table and not the draw order, so the result is in slot order and includes image
// layers that are not in the draw order. Returns a count, unlike ListLayersOfKind, which returns a
// slot.
int ListImageLayers(DynamicArray<int>& list) {
  list.clear();
  for (size_t i = 0; i < MapLayers.size(); ++i)
    if (MapLayers[i].Kind == LayerImage || MapLayers[i].Kind == LayerImageAlt)
      list.push_back(static_cast<int>(i));
  return static_cast<int>(list.size());
}

// Answers -1 for kinds that cannot be created this way, image layers among them. A new object
// layer is pinned to the current zoom level.
int AllocLayerOfKind(int kind) {
  switch (kind) {
    case LayerSymbols: return AllocSymbolLayer();
    case LayerHexLines: return AllocHexLineLayer();
    case LayerHexSides: return AllocHexSideLayer();
    case LayerElevations: return AllocElevationLayer();
    case LayerText: return AllocTextLayer();
    case LayerGrid: return AllocGridLayer();
    case LayerObjects: return AllocObjectLayer(ZoomLevel);
    default: return -1;
  }
}

// Reaching MaxMapLayers exactly is still allowed. The sum is made in 64 bits so a large `more`
// cannot overflow it.
bool HasRoomForLayers(int more) {
  return int64_t(LayerDrawOrder.size()) + more <= MaxMapLayers;
}

void ReportLayerLimit() {
  Dialogs().systemBox(QStringLiteral("Warning"),
                      QStringLiteral("This map holds %1 layers, the most a map can hold. Delete "
                                     "or merge layers before adding another.")
                          .arg(LayerDrawOrder.size()));
}

// Prefers the active layer, then the topmost of the kind, and only then creates one, which goes on
// top of the draw order. The limit is checked before allocating, so a refusal leaves no slot
// taken. Answers -1 after the limit's box, or without a box for a kind AllocLayerOfKind does not
// create.
int GetOrCreateLayerOfKind(int kind) {
  if (const layer_struct* active = LayerAt(ActiveLayer); active && active->Kind == kind)
    return ActiveLayer;
  DynamicArray<int> list;
  const int top = ListLayersOfKind(kind, list);
  if (top >= 0) return top;
  if (!HasRoomForLayers()) {
    ReportLayerLimit();
    return -1;
  }
  const int slot = AllocLayerOfKind(kind);
  if (slot >= 0) LayerDrawOrder.push_back(slot);
  return slot;
}

int GetOrCreateObjectLayer() { return GetOrCreateLayerOfKind(LayerObjects); }

void ClearSymbolLayerHexes(int slot) {
  // Hexes already empty are not written: their memory may never have been used.
  for (map_ter_sym_struct& hex : Slot(slot).Symbols)
    if (!hex.empty()) hex.clear();
}

void ClearHexLineLayerHexes(int slot) {
  // Hexes already empty are not written: their memory may never have been used.
  for (map_hexline_type_struct& hex : Slot(slot).HexLines)
    if (!hex.empty()) hex.clear();
}

void ClearHexSideLayerHexes(int slot) {
  // Hexes already empty are not written: their memory may never have been used.
  for (map_hexside_type_struct& hex : Slot(slot).HexSides)
    if (!hex.empty()) hex.clear();
}

// Removes the texts but keeps one entry per hex, so hex numbers still index the list afterwards.
void ClearTextLayerHexes(int slot) {
  for (map_text_type_struct& hex : Slot(slot).Texts) {
    if (hex.empty()) continue;
    for (text_struct& item : hex) {
      item.Sizes.clear();
      item.Positions.clear();
    }
    hex.clear();
  }
}

// Drops the per-hex list itself, unlike ClearHexLineLayerHexes, which keeps an empty entry for
// each hex. The list must be sized again before hexes can be written by index.
void EmptyHexLineLayer(int slot) { Slot(slot).HexLines.clear(); }

void EmptyHexSideLayer(int slot) { Slot(slot).HexSides.clear(); }

void EmptyTextLayer(int slot) { Slot(slot).Texts.clear(); }

void FreeLayerContents(int slot) {
  layer_struct& layer = Slot(slot);
  // Kept before Kind is overwritten, because it selects which payload to release below.
  const uint8_t oldKind = layer.Kind;
  layer.Kind = LayerFree;
  layer.On = 0;
  layer.ConfigFlag = 0;
  layer.State = 0;
  layer.Name = QStringLiteral("NULL");
  switch (oldKind) {
    // Clearing a list frees every hex's entries with it.
    case LayerSymbols: layer.Symbols.clear(); break;
    case LayerHexLines: layer.HexLines.clear(); break;
    case LayerHexSides: layer.HexSides.clear(); break;
    case LayerElevations: layer.Elevations.clear(); break;
    case LayerText: layer.Texts.clear(); break;
    case LayerImage:
      ReleasePictures(layer);
      layer.Images.clear();
      break;
    case LayerObjects:
      for (vectortype_struct& object : layer.Objects) {
        object.X1.clear();
        object.Y1.clear();
        object.X2.clear();
        object.Y2.clear();
        object.PenWidth.clear();
        object.FontSize.clear();
        object.BrushBitmap.reset();
      }
      layer.Objects.clear();
      break;
    default:
      break;
  }
}

// Clears the payload lists whatever the kind was, where FreeLayerContents clears only the one
// belonging to the kind. The draw order is not touched, so a slot listed there has to be taken out
// by the caller.
void ResetLayerSlot(int slot) {
  layer_struct& layer = Slot(slot);
  layer.Kind = LayerFree;
  layer.On = 0;
  layer.ConfigFlag = 0;
  layer.Name = QStringLiteral("NULL");
  layer.Symbols.clear();
  EmptyHexLineLayer(slot);
  EmptyHexSideLayer(slot);
  layer.Elevations.clear();
  EmptyTextLayer(slot);
  layer.GridColour = -1;
  ReleasePictures(layer);
  layer.Images.clear();
  layer.Objects.clear();
  // Only the last slot can leave the table without renumbering others. `layer` refers to that slot
  // and must not be used after this.
  if (slot == static_cast<int>(MapLayers.size()) - 1) MapLayers.pop_back();
}

// With HexCount at 0, a layer allocated before the next map is set up gets an empty per-hex list.
// ActiveLayer and the file values such as MapPath are left as they are.
void ClearMapLayers() {
  MapData.HexCount = 0;
  for (size_t i = 0; i < MapLayers.size(); ++i) FreeLayerContents(static_cast<int>(i));
  MapLayers.clear();
  MapSheets.clear();
  LayerDrawOrder.clear();
  MapData.Loaded = false;
}

// Replaces the target's whole list, taking over the source's size too. Neither layer's kind is
// checked.
void CopySymbolLayerData(int from, int to) { Slot(to).Symbols = Slot(from).Symbols; }

void CopyElevationLayerData(int from, int to) { Slot(to).Elevations = Slot(from).Elevations; }

// Both hexes must already have an entry in their lists. CopyHexLineLayerData therefore resizes the
// target before it copies hex by hex.
void CopyHexLines(int from, int to, int fromHex, int toHex) {
  Slot(to).HexLines.at(size_t(toHex)) = Slot(from).HexLines.at(size_t(fromHex));
}

void CopyHexLineLayerData(int from, int to) {
  Slot(to).HexLines.resize(Slot(from).HexLines.size());
  for (size_t i = 0; i < Slot(from).HexLines.size(); ++i)
    CopyHexLines(from, to, static_cast<int>(i), static_cast<int>(i));
}

void CopyHexSides(int from, int to, int fromHex, int toHex) {
  Slot(to).HexSides.at(size_t(toHex)) = Slot(from).HexSides.at(size_t(fromHex));
}

void CopyHexSideLayerData(int from, int to) {
  Slot(to).HexSides.resize(Slot(from).HexSides.size());
  for (size_t i = 0; i < Slot(from).HexSides.size(); ++i)
    CopyHexSides(from, to, static_cast<int>(i), static_cast<int>(i));
}

// Unlike CopyHexLines, this changes nothing when HexEntry finds no entry for either hex.
void CopyHexTexts(int from, int to, int fromHex, int toHex) {
  const map_text_type_struct* source = HexEntry(Slot(from).Texts, fromHex);
  map_text_type_struct* target = HexEntry(Slot(to).Texts, toHex);
  if (!source || !target) return;
  *target = *source;  // items carry their own size and position lists
}

void CopyTextLayerData(int from, int to) {
  Slot(to).Texts.resize(Slot(from).Texts.size());
  for (size_t i = 0; i < Slot(from).Texts.size(); ++i)
    CopyHexTexts(from, to, static_cast<int>(i), static_cast<int>(i));
}

// Copies the items whose text equals `text` byte for byte; `move` 1 also removes them from the
// source, any other value keeps them. Moving "A" within one hex holding A, B, A leaves B, A, A.
void CopyNamedHexText(const QByteArray& text, int from, int to, int fromHex, int toHex, int move) {
  map_text_type_struct* source = HexEntry(Slot(from).Texts, fromHex);
  map_text_type_struct* target = HexEntry(Slot(to).Texts, toHex);
  if (!source || !target) return;
  // The matches are taken first, so a copy into the same hex is never matched again.
  map_text_type_struct matches;
  for (const text_struct& item : *source)
    if (item.Text == text) matches.push_back(item);
  // The removal comes before the insertion: when source and target are the same hex, the other
  // order would delete the new copies as well.
  if (move == 1) {
    source->erase(std::remove_if(source->begin(), source->end(),
                                 [&text](const text_struct& item) { return item.Text == text; }),
                  source->end());
  }
  target->insert(target->end(), matches.begin(), matches.end());
}

// A `layer` of -1 covers the symbol layers of the draw order from the bottom up; otherwise only
// that slot is read. `ids` and `names` run in parallel, and a symbol found in several layers is
// listed each time.
QString DescribeHexSymbols(int layer, int hex, DynamicArray<int>& ids, DynamicArray<QString>& names) {
  ids.clear();
  names.clear();
  QString text;
  if (hex < 0) return text;
  DynamicArray<int> layerSlots;
  if (layer == -1) {
    layerSlots = DrawOrderLayersOfKind(LayerSymbols);
  } else if (LayerAt(layer)) {
    layerSlots.push_back(layer);
  }
  const int count = TerrainSymbolCount();
  for (int slot : layerSlots) {
    const map_ter_sym_struct* list = HexEntry(MapLayers[size_t(slot)].Symbols, hex);
    if (!list) continue;
    for (int v : *list) {
      // A number outside the terrain set appears only in the text: with 50 symbols, 50 gives "?
      // Sym:50 " and adds nothing to `ids` or `names`.
      if (v < 0 || v >= count) {
        text += QStringLiteral("? Sym:%1 ").arg(v);
      } else {
        const QString name = TerrainSymbolName(v);
        text += name + QLatin1Char(' ');
        ids.push_back(v);
        names.push_back(name);
      }
    }
  }
  return text;
}

// Lines and sides share one table of definitions, so their types are gathered in one list and each
// is named once, in order of first appearance. Lines of types 2 and 5 with sides of types 5 and 1
// name 2, 5, 1.
QString DescribeHexLinesAndSides(int lineLayer, int sideLayer, int hex) {
  QString text;
  if (hex < 0) return text;
  DynamicArray<int> types;
  auto note = [&types](int type) {
    if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
  };
  const DynamicArray<int> lineSlots =
      lineLayer == -1 ? DrawOrderLayersOfKind(LayerHexLines) : DynamicArray<int>{lineLayer};
  for (int slot : lineSlots) {
    layer_struct* l = LayerAt(slot);
    const map_hexline_type_struct* list = l ? HexEntry(l->HexLines, hex) : nullptr;
    if (list)
      for (const hxline_struct& e : *list) note(e.Type);
  }
  const DynamicArray<int> sideSlots =
      sideLayer == -1 ? DrawOrderLayersOfKind(LayerHexSides) : DynamicArray<int>{sideLayer};
  for (int slot : sideSlots) {
    layer_struct* l = LayerAt(slot);
    const map_hexside_type_struct* list = l ? HexEntry(l->HexSides, hex) : nullptr;
    if (list)
      for (const hxside_struct& e : *list) note(e.Type);
  }
  for (int type : types) {
    if (type < static_cast<int>(LineDefinitions.size()))
      text += QString::fromLatin1(LineDefinitions[size_t(type)].Name);
    else
      text += QStringLiteral(" Ln Err");
    text += QLatin1Char(' ');
  }
  return text;
}

QString DescribeHexTexts(int layer, int hex) {
  QString text;
  if (hex < 0) return text;
  const DynamicArray<int> layerSlots = LayersForOperation(layer, LayerText);
  for (int slot : layerSlots) {
    const map_text_type_struct* list = HexEntry(MapLayers[size_t(slot)].Texts, hex);
    if (!list) continue;
    for (const text_struct& item : *list) text += QString::fromLatin1(item.Text) + QLatin1Char(' ');
  }
  return text;
}

// The lowest elevation layer in the draw order alone decides. If it has no entry for the hex the
// answer is -1, and layers above it are not consulted.
int GetHexElevation(int hex) {
  if (!HexOnMap(hex)) return -1;
  for (int slot : LayerDrawOrder) {
    layer_struct* layer = LayerAt(slot);
    if (!layer || layer->Kind != LayerElevations) continue;
    const int32_t* value = HexEntry(layer->Elevations, hex);
    return value ? *value : -1;
  }
  return -1;
}

// A DesignMode of 0 or less accepts every slot that LayerAt knows; a positive mode not listed
// below accepts none.
bool LayerFitsDesignMode(int slot) {
  const layer_struct* layer = LayerAt(slot);
  if (!layer) return false;
  if (DesignMode <= 0) return true;
  switch (DesignMode) {
    case 1:
    case 3: return layer->Kind == LayerSymbols;
    case 4: return layer->Kind == LayerText;
    case 7: return layer->Kind == LayerHexLines;
    case 8: return layer->Kind == LayerHexSides;
    case 10:
    case 11: return layer->Kind == LayerElevations;
    default: return false;
  }
}

// Fills Pictures[0] of each image in the image layers. Returns 1 when at least one file was not
// found or was refused by the budget, otherwise 0. As a path is decoded once, a picture used many
// times asks for its share of the budget once.
int LoadImageLayerFiles(int64_t pixelBudget) {
  int missing = 0;
  QSet<QString> tooLarge;
  // Pictures mostly share a few folders: each is listed once, however many pictures name it.
  const FolderListingCache listings;
  QHash<QString, QImage> decoded;
  // Pictures named alike are looked for once.
  QHash<QString, QString> found;
  for (layer_struct& layer : MapLayers) {
    if (layer.Kind != LayerImage) continue;
    for (map_image_struct& image : layer.Images) {
      if (image.Pictures.empty()) image.Pictures.resize(1);
      // Reset before the search, so a file no longer found leaves no picture instead of the one
      // loaded earlier.
      image.Pictures[0].reset();
      auto looked = found.constFind(image.FileName);
      if (looked == found.constEnd()) looked = found.insert(image.FileName, FindImageLayerFile(image.FileName));
      const QString path = *looked;
      if (path.isEmpty()) {
        missing = 1;
        continue;
      }
      // A file that was found gets an image object even when it stays empty, as for files not
      // decoded here. A null pointer thus means that no file was found.
      auto bitmap = std::make_shared<QImage>();
      if (IsDecodedPictureFile(path)) {
        // A file named by many pictures is decoded once; the copies share its pixels.
        auto known = decoded.constFind(path);
        if (known == decoded.constEnd()) {
          QImage loaded;
          if (!DecodePictureWithinBudget(path, pixelBudget, loaded)) tooLarge.insert(path);
          // Stored after a refusal too, so a picture over the budget is not tried again for the
          // next image naming it.
          known = decoded.insert(path, loaded);
        }
        if (tooLarge.contains(path)) missing = 1;
        *bitmap = *known;
      }
      image.Pictures[0] = bitmap;
    }
  }
  // Reported once after the loop, however many pictures were refused; files not found show only in
  // the return value.
  if (!tooLarge.isEmpty())
    Dialogs().systemBox(QStringLiteral("Warning"),
                        QStringLiteral("Some pictures of this map were not loaded: together they are "
                                       "larger than the program can hold."));
  return missing;
}

// While no map has a path, the program's own folder stands in.
QString GetMapFolder() {
  if (!MapPath.isEmpty()) return ExtractFilePath(LocalPath(MapPath));
  return ProgramFolder;
}

QString LayerKindName(int kind) {
  switch (kind) {
    case LayerFree: return QStringLiteral("Free");
    case LayerSymbols: return QStringLiteral("Symbols");
    case LayerHexLines: return QStringLiteral("Hex Lines");
    case LayerHexSides: return QStringLiteral("Hex Sides");
    case LayerElevations: return QStringLiteral("Elevations");
    case LayerText: return QStringLiteral("Text");
    case LayerGrid: return QStringLiteral("Grid");
    case LayerImage:
    case LayerImageAlt: return QStringLiteral("Image Layer");
    case LayerObjects: return QStringLiteral("Objects");
    case LayerScratch: return QStringLiteral("Scratch");
    default: return QStringLiteral("Unknown");
  }
}
