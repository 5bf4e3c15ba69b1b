/*
 * Runs the drawing and editing of vector objects with the mouse on the map window. One handler
 * serves modes 200 to 205: a press picks a handle or sets an anchor, moves draw a rubber band into
 * the view image, and the release writes the object into its layer. The drag's state lives in the
 * shared ObjectEdit, with the anchor and band in window pixels while dragging, whereas stored
 * corners count from the map's origin. Starting the mode fixes the zoom at the layer's pin level,
 * and the mode's end frees it again.
 */
#include "SketchPanelInstall.h"

#include "ActiveLayerLabel.h"
#include "DesignPanels.h"
#include "DisplayLevel.h"
#include "HexEditActions.h"
#include "LayerAccess.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "MapRenderer.h"
#include "ObjectDrawing.h"
#include "ObjectEditState.h"
#include "QuickLayerBox.h"
#include "SketchObjects.h"
#include "TDsnPnl_Sketch.h"
#include "TerrainLevels.h"
#include "TerrainSetLink.h"
#include "ui_TDsnPnl_Sketch.h"
#include "ui_TMainForm.h"

#include <QPainter>
#include <QPushButton>

TDsnPnl_Sketch* DsnPnl_Sketch = nullptr;

namespace {
const std::string SketchPanelName = "Sketch";

// A band whose first two values are both -1 stands for none drawn.
bool HasBand() { return ObjectEdit.Band[0] != -1 || ObjectEdit.Band[1] != -1; }

// Draws a band in exclusive-or: drawing the same band twice gives the pixels back.
void XorBand(TMainForm& form, const int band[4]) {
  if (ViewImage.isNull() || DesignMode == 204) return;
  QPainter painter(&ViewImage);
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter.setPen(QPen(Qt::white, 2));
  painter.setBrush(Qt::NoBrush);
  // Corners may come in any order, so the box is normalized, while the diagonal of a line uses
  // them as given to show its real slope.
  const QRect box = QRect(QPoint(band[0], band[1]), QPoint(band[2], band[3])).normalized();
  if (DesignMode == 202) {
    painter.drawEllipse(box);
  } else {
    painter.drawRect(box);
    if (DesignMode == 200) painter.drawLine(band[0], band[1], band[2], band[3]);
  }
  painter.end();
  form.form()->MapWin->update();
}

// The selected object's corners on the map window; a text object is a square of its size.
void SelectedCorners(int& x1, int& y1, int& x2, int& y2) {
  GetObjectBounds(ObjectEdit.Layer, ObjectEdit.Selected, x1, y1, x2, y2);
}

void RegisterObjectModes(TMainForm& form) {
  DesignModeHandler tools;
  tools.panelName = SketchPanelName;
  tools.start = [&form](int, int) { SketchPanel(form)->SetupPanel(); };
  // However the mode ends ("X" included), zooming is free again.
  tools.end = [&form](int) {
    ZoomLocked = false;
    ZoomByLevels = false;
    ClearObjectSelection();
    form.UpdateZoomButtons();
  };
  tools.press = [&form](const MapPointer& p) {
    // Modes 204 and 205 pick a colour or an object and return early, leaving the handle and anchor
    // as they are.
    switch (DesignMode) {
      case 204:
        if (!ViewImage.isNull() && ViewImage.valid(p.x, p.y))
          DsnPnl_Sketch->SetPenColour(RgbToTColor(ViewImage.pixel(p.x, p.y)));
        return;
      case 205: {
        const int object =
            ObjectAtPickPixel(p.x + ViewBufferOffsetX, p.y + ViewBufferOffsetY, ActiveLayer);
        if (object >= 0) DsnPnl_Sketch->SelectObject(object, true);
        return;
      }
      default: break;
    }
    form.form()->MapWin->setCursor(Qt::ArrowCursor);
    // Handles of the selected object come first, so a press on one edits that object; a press
    // elsewhere begins a new one.
    const int handle = HitTestObjectHandle(p.x, p.y);
    if (handle != 0) {
      ObjectEdit.Handle = handle;
      return;
    }
    ObjectEdit.Handle = HandleNewObject;
    ObjectEdit.AnchorX = p.x;
    ObjectEdit.AnchorY = p.y;
  };
  tools.rightPress = [](const MapPointer& p) {
    if (DesignMode != 204) return false;
    if (!ViewImage.isNull() && ViewImage.valid(p.x, p.y))
      DsnPnl_Sketch->SetBrushColour(RgbToTColor(ViewImage.pixel(p.x, p.y)));
    return true;
  };
  tools.move = [&form](const MapPointer& p) {
    // After a press that selected an object, moves are ignored until CompleteObjectEdit resets the
    // handle, so the selecting click cannot drag.
    if (DesignMode > 204 || ObjectEdit.Handle == HandleJustSelected) return;
    QWidget* map = form.form()->MapWin;
    map->setCursor(Qt::ArrowCursor);
    if (form.MouseButtonDown) {
      if (DesignMode == 204) return;
      int a[4] = {0, 0, 0, 0};
      SelectedCorners(a[0], a[1], a[2], a[3]);
      int band[4];
      RubberBandCorners(ObjectEdit.Handle, ObjectEdit.AnchorX, ObjectEdit.AnchorY, a[0], a[1],
                        a[2], a[3], p.x, p.y, band);
      DrawRubberBand(form, band[0], band[1], band[2], band[3]);
      return;
    }
    if (ObjectEdit.Selected < 0) return;
    switch (HitTestObjectHandle(p.x, p.y)) {
      case 1: case 2: map->setCursor(Qt::SizeVerCursor); break;
      case 3: case 4: map->setCursor(Qt::SizeHorCursor); break;
      case 5: case 8: map->setCursor(Qt::SizeFDiagCursor); break;
      case 6: case 7: map->setCursor(Qt::SizeBDiagCursor); break;
      case 10: map->setCursor(Qt::SizeAllCursor); break;
      default: break;
    }
  };
  tools.release = [&form](const MapPointer& p) {
    // The four drawing modes store something on release; 204 and 205 have done their work at the
    // press.
    if (DesignMode >= 200 && DesignMode <= 203) CompleteObjectEdit(form, p.x, p.y);
  };
  form.DesignModes().Register(200, 205, tools);

  auto startObjects = [&form] {
    const int layer = GetOrCreateObjectLayer();
    if (layer < 0) return;
    StartObjectMode(form, layer);
  };
  form.BindCommand({"Quick_Sketch", "MM_EditSketchLayer"}, startObjects);
  // An undo brings back layers whose objects the list may no longer match.
  QObject::connect(form.form()->UnDoIt, &QPushButton::clicked, &form, [] {
    if (DsnPnl_Sketch && DsnPnl_Sketch->isVisible()) DsnPnl_Sketch->FillObjectList(ActiveLayer);
  });
}
}  // namespace

void InstallSketchPanel(TMainForm& form) {
  AddDesignPanel(form, SketchPanelName, DsnPnl_Sketch);
  RegisterObjectModes(form);
}

TDsnPnl_Sketch* SketchPanel(TMainForm& form) {
  return DesignPanel<TDsnPnl_Sketch>(form, SketchPanelName);
}

void StartObjectMode(TMainForm& form, int layer) {
  ClearObjectSelection();
  ObjectEdit.Layer = layer;
  SetActiveLayer(form, layer);
  // Objects are edited at their layer's own level, with zooming off until the mode ends. The
  // level is built directly: zooming by levels stays off, so layers keep their zoom ranges and
  // the zoom box its percent.
  const int levels = TerrainZoomLevelCount();
  // GetPinLevel gives -1 when the layer is no object layer, which becomes level 0. The inner max
  // keeps the upper bound from falling below the lower one when there are no levels, as std::clamp
  // requires.
  const int pin = std::clamp(GetPinLevel(layer), 0, std::max(levels - 1, 0));
  // The geometry must be read before the level is rebuilt, because the new top-left hex is worked
  // out from both the old and the new one.
  const ViewGeometry before = CurrentViewGeometry();
  BuildScaledZoomLevel(100, pin);
  ViewTopLeftHex = ZoomedTopLeft(before, CurrentViewGeometry(), MapData.SelectedHex, false);
  ZoomLocked = true;
  form.ResetMapView();
  form.StartDesignMode(200);
  if (DsnPnl_Sketch) {
    DsnPnl_Sketch->FillObjectList(layer);
    DsnPnl_Sketch->form()->Sktch_Line->setChecked(true);
    DsnPnl_Sketch->ChooseTool(200);
  }
  ShowQuickLayers(1);
  form.SetStatusText(QStringLiteral("Select Vector"));
}

int HitTestObjectHandle(int x, int y) {
  const layer_struct* layer = LayerAt(ActiveLayer);
  if (ObjectEdit.Selected < 0 || !layer || layer->Kind != LayerObjects || layer->Objects.empty())
    return 0;
  // The selection may belong to another layer, or an undo may have shortened the list; either way
  // there is no handle to hit.
  if (ObjectEdit.Layer != ActiveLayer || ObjectEdit.Selected >= int(layer->Objects.size()))
    return 0;
  int ox = 0;
  int oy = 0;
  GetViewOriginPixel(ox, oy);
  int x1, y1, x2, y2;
  GetObjectBounds(ActiveLayer, ObjectEdit.Selected, x1, y1, x2, y2);
  // The same origin is added to the corners and the pointer, so their distances stay unchanged and
  // the test runs in object coordinates.
  return HandleAtPoint(layer->Objects[size_t(ObjectEdit.Selected)], x1 + ox, y1 + oy, x2 + ox,
                       y2 + oy, x + ox, y + oy, ObjectEdit.HandleSize);
}

void DrawRubberBand(TMainForm& form, int x1, int y1, int x2, int y2) {
  // Drawing the previous band a second time erases it, so the stored band must match what is on
  // the image and the mode must not change between the two draws.
  if (HasBand()) XorBand(form, ObjectEdit.Band);
  const int band[4] = {x1, y1, x2, y2};
  XorBand(form, band);
  std::copy(band, band + 4, ObjectEdit.Band);
}

void CompleteObjectEdit(TMainForm& form, int x, int y) {
  if (ObjectEdit.Handle == HandleJustSelected) {
    form.form()->MapWin->setCursor(Qt::SizeAllCursor);
    ObjectEdit.Handle = HandleNewObject;
    return;
  }
  // Kept in a local because ObjectEdit.Handle is reset before the list is updated at the end,
  // where new and edited objects are still told apart.
  const int handle = ObjectEdit.Handle;
  int ox = 0;
  int oy = 0;
  GetViewOriginPixel(ox, oy);
  // Modes 200 to 203 map straight to object kinds 0 to 3, so the numbering of the two must stay
  // aligned.
  const int kind = DesignMode - 200;
  // A click without a drag draws nothing but a text.
  if (handle == HandleNewObject && kind != ObjectText && x == ObjectEdit.AnchorX &&
      y == ObjectEdit.AnchorY) {
    for (int32_t& corner : ObjectEdit.Band) corner = -1;
    return;
  }
  // The layers are listed before one may be created: a slot missing from this list is new and gets
  // the current zoom level as its pin level. The snapshot also comes first, so that an undo takes
  // back a new layer together with its object.
  DynamicArray<int> before;
  ListLayersOfKind(LayerObjects, before);
  TakeMapSnapshot(QStringLiteral("Map Operation"));
  const int slot = GetOrCreateObjectLayer();
  if (slot < 0) return;
  // The reference is taken after the layer exists, as adding one could move the table.
  layer_struct& layer = MapLayers[size_t(slot)];
  if (std::find(before.begin(), before.end(), slot) == before.end()) layer.PinLevel = ZoomLevel;
  SetActiveLayer(form, slot);
  int x1, y1, x2, y2;
  if (handle == HandleNewObject) {
    vectortype_struct object;
    object.Level = ZoomLevel;
    layer.Objects.push_back(object);
    ObjectEdit.Selected = int(layer.Objects.size()) - 1;
    ObjectEdit.Layer = slot;
    // Window pixels become object coordinates by adding the view origin: an anchor at 20 with an
    // origin of 300 is stored as 320.
    x1 = ObjectEdit.AnchorX + ox;
    y1 = ObjectEdit.AnchorY + oy;
    x2 = x + ox;
    y2 = y + oy;
  } else {
    // The layer returned need not be the one the selection belongs to, so the index is checked
    // against it before use.
    if (ObjectEdit.Layer != slot || ObjectEdit.Selected < 0 ||
        ObjectEdit.Selected >= int(layer.Objects.size()))
      return;
    const vectortype_struct& o = layer.Objects[size_t(ObjectEdit.Selected)];
    auto stored = [](const DynamicArray<int32_t>& list) { return list.empty() ? 0 : list[0]; };
    x1 = stored(o.X1);
    y1 = stored(o.Y1);
    x2 = stored(o.X2);
    y2 = stored(o.Y2);
    MovedCorners(handle, x1, y1, x2, y2, x + ox, y + oy);
  }
  // Taken after the append above, which could have moved the objects.
  vectortype_struct& object = layer.Objects[size_t(ObjectEdit.Selected)];
  object.Kind = kind;
  // Kind and style are set before the bounds because SetObjectBounds sizes a text object from its
  // FontSize and ignores the dragged second corner.
  SketchPanel(form)->ApplyStyleToObject(false);
  SetObjectBounds(slot, ObjectEdit.Selected, ZoomLevel, x1, y1, x2, y2);
  ObjectEdit.Handle = HandleNewObject;
  ObjectEdit.AnchorX = object.X1.empty() ? 0 : object.X1[0];
  ObjectEdit.AnchorY = object.Y1.empty() ? 0 : object.Y1[0];
  // The band is forgotten with the finished drag; otherwise the next DrawRubberBand would start by
  // drawing this old band again.
  for (int32_t& corner : ObjectEdit.Band) corner = -1;
  MapChanged = 1;
  form.RedrawMap();
  if (DsnPnl_Sketch) {
    DsnPnl_Sketch->FillObjectList(ActiveLayer);
    // A new object is last in the layer and the list shows the last one first, so it is row 0. An
    // edited object can be in another row and is looked up.
    if (handle == HandleNewObject) DsnPnl_Sketch->form()->Sktch_LstBox->setCurrentRow(0);
    else DsnPnl_Sketch->SelectListRowOf(ObjectEdit.Selected);
  }
}
