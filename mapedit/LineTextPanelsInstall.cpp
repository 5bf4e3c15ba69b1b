/*
 * Connects line, side and text editing to a main window. Modes 7 and 8 share one panel and mode 4
 * has its own. Each start command finds or makes a layer of the right kind, makes it active and
 * then starts its mode, and presses reach that layer through ModeLayer. The handlers hold the
 * window by reference, so they must not outlive it.
 */
#include "LineTextPanelsInstall.h"

#include "ActiveLayerLabel.h"
#include "Bitmaps.h"
#include "DesignPanels.h"
#include "HexEdits.h"
#include "HexEditActions.h"
#include "HexLinesSides.h"
#include "LayerAccess.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapEditSupport.h"
#include "MapLayers.h"
#include "QuickLayerBox.h"
#include "TDsnPnl_Lines.h"
#include "TDsnPnl_Text.h"
#include "ui_TMainForm.h"

#include <QPushButton>

TDsnPnl_Lines* DsnPnl_Lines = nullptr;
TDsnPnl_Text* DsnPnl_Text = nullptr;

namespace {
// AddDesignPanel, the handlers' panelName and the DesignPanel lookup all go by this key, so they
// must use the same string.
const std::string LinesName = "Lines";
const std::string TextName = "Text";

// The active layer when it is of the kind the current mode edits, else -1.
int ModeLayer() { return LayerFitsDesignMode(ActiveLayer) ? ActiveLayer : -1; }

// Sides of any type on the edge, counted before an erase decides whether there is anything to
// take back.
bool SideOnEdge(int layer, int hex, int bit) {
  layer_struct* l = LayerAt(layer);
  const map_hexside_type_struct* list = l ? HexEntry(l->HexSides, hex) : nullptr;
  if (!list) return false;
  // Bits can hold several edges at once, so a side counts when it shares the asked bit: Bits 5
  // matches bit 4 but not bit 2.
  for (const hxside_struct& side : *list)
    if (side.Bits & bit) return true;
  return false;
}

bool HexHasLines(int layer, int hex) {
  layer_struct* l = LayerAt(layer);
  const map_hexline_type_struct* list = l ? HexEntry(l->HexLines, hex) : nullptr;
  return list && !list->empty();
}

void RegisterLineModes(TMainForm& form) {
  AddDesignPanel(form, LinesName, DsnPnl_Lines);
  DesignModeHandler lines;
  lines.panelName = LinesName;
  lines.press = [&form](const MapPointer& p) {
    if (!HexOnMap(p.hex)) return;
    if (LinesPanel(form)->EraseChecked()) {
      const int layer = ModeLayer();
      // A press with nothing to erase ends before the snapshot, so it leaves no empty undo step.
      if (layer < 0 || !HexHasLines(layer, p.hex)) return;
      TakeMapSnapshot(QStringLiteral("Map lines change"));
      EraseHexLines(p.hex, layer);
      MapChanged = 1;
      form.RedrawMap();
    } else if (LineClickStage == 1) {
      // The type is narrowed to one byte in the next statement, so one that does not fit is
      // refused before a line is begun.
      if (!StorableType(CurrentLineType)) return;
      StagedHexLine.at(0) = {p.hex, uint8_t(CurrentLineType), 0, 0};
      // The first press only keeps the start hex and marks it. The next drawing press finds stage
      // 2 and goes to ConnectHexLineTo, so no snapshot is taken here.
      LineClickStage = 2;
      ShowHexLineStatus(form);
      SetHighlightHex(p.hex, 0x00FF00, MapData.MarkedHexes, MapData.MarkedHexColours);
      form.RedrawMap();
    } else {
      ConnectHexLineTo(form, p.hex);
    }
  };
  form.DesignModes().Register(7, lines);

  DesignModeHandler sides;
  sides.panelName = LinesName;
  sides.move = [&form](const MapPointer& p) { form.PickHexSideAtPointer(p.x, p.y); };
  sides.press = [&form](const MapPointer& p) {
    // The side under the press itself, even when no move came first.
    form.PickHexSideAtPointer(p.x, p.y);
    // Both are read after the pick, so that they belong to this press and not to an earlier move.
    const int hex = HoverSideHex;
    const int bit = HoverSideBit;
    const int layer = ModeLayer();
    if (layer < 0 || !HexOnMap(hex) || bit == 0) return;
    if (LinesPanel(form)->EraseChecked()) {
      if (!SideOnEdge(layer, hex, bit)) return;
      TakeMapSnapshot(QStringLiteral("Map side lines change"));
      RemoveHexSides(layer, hex, bit, -1);
    } else {
      // The type must index an existing definition and be storable. This is tested before the
      // snapshot, so a refused press records nothing.
      if (CurrentLineType < 0 || CurrentLineType >= int(LineDefinitions.size()) ||
          !StorableType(CurrentLineType))
        return;
      TakeMapSnapshot(QStringLiteral("Map side lines change"));
      ToggleHexSide(layer, hex, bit, CurrentLineType);
    }
    MapChanged = 1;
    form.RedrawMap();
  };
  form.DesignModes().Register(8, sides);

  auto startLines = [&form] {
    const int layer = GetOrCreateLayerOfKind(LayerHexLines);
    // Without a layer the command stops before the active layer or the design mode changes.
    if (layer < 0) return;
    SetActiveLayer(form, layer);
    form.ClearHexMarkAndRedraw();
    // A line begun earlier is dropped, and the next press counts as a first one again.
    LineClickStage = 1;
    form.StartDesignMode(7);
    ShowQuickLayers(1);
    LinesPanel(form)->SetupPanel(1);
    ShowHexLineStatus(form);
  };
  form.BindCommand({"MM_PlaceHexLines", "Quick_Lines"}, startLines);
  auto startSides = [&form] {
    const int layer = GetOrCreateLayerOfKind(LayerHexSides);
    if (layer < 0) return;
    // The layer is made active before the mode starts, because presses in mode 8 do nothing unless
    // the active layer suits it.
    SetActiveLayer(form, layer);
    form.form()->MapWin->setCursor(Qt::PointingHandCursor);
    form.ClearHexMarkAndRedraw();
    form.StartDesignMode(8);
    ShowQuickLayers(1);
    LinesPanel(form)->SetupPanel(2);
    ShowHexLineStatus(form);
  };
  form.BindCommand({"MM_PlaceHexSides", "Quick_Sides"}, startSides);
}

void RegisterTextMode(TMainForm& form) {
  AddDesignPanel(form, TextName, DsnPnl_Text);
  DesignModeHandler text;
  text.panelName = TextName;
  text.start = [&form](int, int) { TextPanel(form)->LoadHexTexts(); };
  // Closing the panel, or leaving for another mode, forgets the hex: coming back must not
  // add a text to a hex nobody clicked.
  text.beforeHide = [] {
    // The pointer is null until the panel is first made, and hiding must not make one.
    if (DsnPnl_Text) DsnPnl_Text->SetPanelHex(-1);
  };
  text.end = [](int) {
    if (DsnPnl_Text) DsnPnl_Text->SetPanelHex(-1);
  };
  text.press = [&form](const MapPointer& p) {
    if (!HexOnMap(p.hex) || ModeLayer() < 0) return;
    TDsnPnl_Text* panel = TextPanel(form);
    // The hex is set before the load, which is passed no hex of its own.
    panel->SetPanelHex(p.hex);
    panel->LoadHexTexts();
  };
  form.DesignModes().Register(4, text);

  auto startText = [&form] {
    const int layer = GetOrCreateLayerOfKind(LayerText);
    if (layer < 0) return;
    SetActiveLayer(form, layer);
    form.form()->MapWin->setCursor(Qt::PointingHandCursor);
    form.ClearHexMarkAndRedraw();
    ShowQuickLayers(1);
    form.StartDesignMode(4);
    form.SetStatusText(QStringLiteral("Select Location to Add/Modify Map Text."));
  };
  form.BindCommand({"MM_PlaceText", "Quick_Txt"}, startText);
}
}  // namespace

void InstallLineAndTextPanels(TMainForm& form) {
  RegisterLineModes(form);
  RegisterTextMode(form);
  // An undo may have restored other definitions or texts than the panels show.
  QObject::connect(form.form()->UnDoIt, &QPushButton::clicked, &form, [] {
    // The pointers are read at each click, so a panel made after this connection is refreshed too.
    // The form is the connection's context object, which ends the connection when the window is
    // destroyed.
    if (DsnPnl_Lines && DsnPnl_Lines->isVisible()) DsnPnl_Lines->RefreshAfterUndo();
    if (DsnPnl_Text && DsnPnl_Text->isVisible()) DsnPnl_Text->RefreshAfterUndo();
  });
}

TDsnPnl_Lines* LinesPanel(TMainForm& form) { return DesignPanel<TDsnPnl_Lines>(form, LinesName); }
TDsnPnl_Text* TextPanel(TMainForm& form) { return DesignPanel<TDsnPnl_Text>(form, TextName); }
