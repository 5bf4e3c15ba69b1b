/*
 * Edits the objects of an object layer by index and works out the geometry of dragging them. The
 * editing functions look the layer up anew at each call and do nothing when the layer or index
 * does not fit, so callers may pass a stale selection. The handle functions touch no map data: one
 * finds the handle under a point, one gives the band shown during the drag, and one gives the
 * corners stored at release. Their handle numbers must stay in step.
 */
#include "SketchObjects.h"

#include "LayerAccess.h"
#include "MapGlobals.h"
#include "ObjectBrushes.h"
#include "TerrainLevels.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {
layer_struct* ObjectLayer(int layer) {
  layer_struct* l = LayerAt(layer);
  return l && l->Kind == LayerObjects ? l : nullptr;
}

// Accepts the null that ObjectLayer returns for a wrong layer, so callers need one test for both.
bool HasObject(const layer_struct* l, int object) {
  return l && object >= 0 && object < int(l->Objects.size());
}
}  // namespace

QString ObjectRowText(const vectortype_struct& object) {
  QString text;
  switch (object.Kind) {
    case ObjectLine: text = QStringLiteral("Line "); break;
    case ObjectRectangle: text = QStringLiteral("Rectangle "); break;
    case ObjectEllipse: text = QStringLiteral("Ellipse "); break;
    case ObjectText: text = object.Text; break;
    default: break;
  }
  auto first = [](const DynamicArray<int32_t>& list) { return list.empty() ? 0 : list[0]; };
  if (!object.X1.empty()) {
    text += QStringLiteral(" (%1,%2)").arg(first(object.X1)).arg(first(object.Y1));
    if (object.Kind == ObjectLine)
      text += QStringLiteral(" - (%1,%2)").arg(first(object.X2)).arg(first(object.Y2));
  }
  return text;
}

void ListObjectRows(int layer, QStringList& texts, DynamicArray<int32_t>& rows) {
  texts.clear();
  rows.clear();
  const layer_struct* l = ObjectLayer(layer);
  if (!l) return;
  for (int i = int(l->Objects.size()) - 1; i >= 0; --i) {
    const vectortype_struct& object = l->Objects[size_t(i)];
    // Skipping deleted objects makes row numbers differ from object indexes, which is why the
    // index is recorded beside each text.
    if (object.Kind < 0) continue;
    texts.push_back(ObjectRowText(object));
    rows.push_back(i);
  }
}

void CopyObject(int from, int to, int layer) {
  layer_struct* l = ObjectLayer(layer);
  if (!HasObject(l, from) || !HasObject(l, to) || from == to) return;
  const vectortype_struct& source = l->Objects[size_t(from)];
  vectortype_struct copy = source;  // the lists are values: copied, not shared
  // The copy lets go of the source's picture before it is stored; SetObjectBrushBitmap then gives
  // the target its own from the source, which is still unchanged.
  copy.BrushBitmap.reset();
  l->Objects[size_t(to)] = std::move(copy);
  if (source.BrushBitmap && !source.BrushBitmap->isNull())
    SetObjectBrushBitmap(*l->Objects[size_t(from)].BrushBitmap, to, layer);
}

void SwapObjects(int a, int b, int layer) {
  layer_struct* l = ObjectLayer(layer);
  if (!HasObject(l, a) || !HasObject(l, b) || a == b) return;
  // Appending may move the whole list in memory, so the three copies work by index and no
  // reference to an object is held across them.
  l->Objects.push_back(vectortype_struct());
  const int temporary = int(l->Objects.size()) - 1;
  CopyObject(b, temporary, layer);
  CopyObject(a, b, layer);
  CopyObject(temporary, a, layer);
  l->Objects.pop_back();
}

void DeleteObject(int object, int layer) {
  layer_struct* l = ObjectLayer(layer);
  if (!HasObject(l, object)) return;
  if (l->Objects.size() == 1) {
    l->Objects[0].Kind = -1;
    return;
  }
  // Deleting object 1 of 4 copies 2 to 1 and 3 to 2, then drops the last. Indexes above the
  // deleted one, a kept selection included, shift down by one.
  for (int i = object; i + 1 < int(l->Objects.size()); ++i) CopyObject(i + 1, i, layer);
  l->Objects.pop_back();
}

void SetObjectBounds(int layer, int object, int level, int x1, int y1, int x2, int y2) {
  layer_struct* l = ObjectLayer(layer);
  if (!HasObject(l, object)) return;
  vectortype_struct& o = l->Objects[size_t(object)];
  const int width = MapData.Columns * HexPitchXAt(level);
  const int height = MapData.Rows * HexPitchYAt(level);
  if (o.Kind == ObjectText) {
    // The square is measured from the corner as passed, before clamping: x1 = -5 with side 10 is
    // stored as 0 to 5.
    const int side = std::max(o.FontSize.size() > 1 ? o.FontSize[1] : 0, 10);
    x2 = x1 + side;
    y2 = y1 + side;
  }
  auto store = [](ObjectLevelValues& list, int value, int limit) {
    value = std::min(std::max(value, 0), limit);
    list = {value, value};
  };
  store(o.X1, x1, width);
  store(o.Y1, y1, height);
  store(o.X2, x2, width);
  store(o.Y2, y2, height);
}

int GetPinLevel(int layer) {
  const layer_struct* l = ObjectLayer(layer);
  return l ? l->PinLevel : -1;
}

int GetObjectKind(int layer, int object) {
  const layer_struct* l = ObjectLayer(layer);
  return HasObject(l, object) ? l->Objects[size_t(object)].Kind : -1;
}

int HandleAtPoint(const vectortype_struct& object, int x1, int y1, int x2, int y2, int px,
                  int py, int grab) {
  const int left = std::min(x1, x2);
  const int right = std::max(x1, x2);
  const int top = std::min(y1, y2);
  const int bottom = std::max(y1, y2);
  if (px < left - grab || px > right + grab || py < top - grab || py > bottom + grab) return 0;
  if (object.Kind == ObjectText) return 10;
  // The halves keep their sign, so the midpoint is right whichever corner comes first: x1 = 30 and
  // x2 = 10 give w = -10 and a middle of 20.
  const int w = (x2 - x1) / 2;
  const int h = (y2 - y1) / 2;
  auto on = [&](int x, int y) { return std::abs(px - x) <= grab && std::abs(py - y) <= grab; };
  if (object.Kind == ObjectLine) {
    if (on(x1, y1)) return 5;
    if (on(x2, y2)) return 8;
  } else {
    // The position in this table plus one is the handle number. On a small object the squares
    // overlap and the earlier entry wins.
    const int points[8][2] = {{x1 + w, y1}, {x1 + w, y2}, {x2, y1 + h}, {x1, y1 + h},
                              {x1, y1},     {x2, y1},     {x1, y2},     {x2, y2}};
    for (int i = 0; i < 8; ++i)
      if (on(points[i][0], points[i][1])) return i + 1;
  }
  return on(x1 + w, y1 + h) ? 10 : 0;
}

void RubberBandCorners(int handle, int anchorX, int anchorY, int ax1, int ay1, int ax2, int ay2,
                       int x, int y, int band[4]) {
  int r[4] = {ax1, ay1, ax2, ay2};
  switch (handle) {
    case 0: r[0] = anchorX; r[1] = anchorY; r[2] = x; r[3] = y; break;
    case 1: r[1] = y; break;
    case 2: r[3] = y; break;
    case 3: r[2] = x; break;
    case 4: r[0] = x; break;
    case 5: r[0] = x; r[1] = y; break;
    case 6: r[1] = y; r[2] = x; break;
    case 7: r[0] = x; r[3] = y; break;
    case 8: r[2] = x; r[3] = y; break;
    case 10: {
      // The halves lose their sign here, so the slope has to be put back below. A line from (0,20)
      // to (20,0) moved to (50,50) first becomes (40,40) to (60,60), then the swap makes it
      // (40,60) to (60,40).
      const int w = std::abs(ax1 - ax2) / 2;
      const int h = std::abs(ay1 - ay2) / 2;
      r[0] = x - w;
      r[1] = y - h;
      r[2] = x + w;
      r[3] = y + h;
      // A line that runs up to the right keeps its slope.
      if ((ax1 < ax2 && ay2 < ay1) || (ax2 < ax1 && ay1 < ay2)) std::swap(r[1], r[3]);
      break;
    }
    default: break;
  }
  std::copy(r, r + 4, band);
}

void MovedCorners(int handle, int& x1, int& y1, int& x2, int& y2, int x, int y) {
  // Unlike in RubberBandCorners the sizes stay signed, so a moved line keeps its slope without a
  // swap. Handle 0 changes nothing here, as a new object gets its corners from the anchor.
  const int h = y2 - y1;
  switch (handle) {
    case 1: y1 = y; break;
    case 2: y2 = y; break;
    case 3: x2 = x; break;
    case 4: x1 = x; break;
    case 5: y1 = y; x1 = x; break;
    case 6: y1 = y; x2 = x; break;
    case 7: y2 = y; x1 = x; break;
    case 8: y2 = y; x2 = x; break;
    case 10: {
      const int w = (x2 - x1) / 2;
      x1 = x - w;
      x2 = x + w;
      y1 = y - h / 2;
      y2 = y + h / 2;
      break;
    }
    default: break;
  }
}
