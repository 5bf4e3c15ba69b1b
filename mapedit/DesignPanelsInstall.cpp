/*
 * Wires the symbol, elevation and clearing tools to the main window: each Register function adds a
 * panel, registers handlers under design mode numbers and binds the commands that start them. A
 * start command gets a layer of the right kind, makes it active and then starts the mode, after
 * which map clicks reach that mode's press handler. The handlers share ActiveLayer, DesignMode and
 * the current symbol or elevation, so the layer must be set before a click can edit it. The pop-up
 * commands work without a mode of their own, on MapData.SelectedHex.
 */
#include "DesignPanelsInstall.h"

#include "ActiveLayerLabel.h"
#include "DesignPanels.h"
#include "DialogSeam.h"
#include "HexEditActions.h"
#include "LayerAccess.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapEditSupport.h"
#include "MapLayers.h"
#include "QuickLayerBox.h"
#include "SymbolSetModel.h"
#include "TDsnPnl_Elevation.h"
#include "TDsnPnl_PlaceSyms.h"
#include "TDsnPnl_RndTer.h"
#include "TDsnPnl_XItems.h"
#include "TerrainCombinations.h"
#include "ui_TDsnPnl_PlaceSyms.h"
#include "ui_TDsnPnl_RndTer.h"
#include "ui_TDsnPnl_XItems.h"
#include "ui_TMainForm.h"

#include <QKeyEvent>

TDsnPnl_PlaceSyms* DsnPnl_PlaceSyms = nullptr;
TDsnPnl_RndTer* DsnPnl_RndTer = nullptr;
TDsnPnl_Elevation* DsnPnl_Elevation = nullptr;
TDsnPnl_XItems* DsnPnl_XItems = nullptr;

namespace {
// The keys that tie a panel to its modes: the same name is used to add the panel, in a handler's
// panelName and in the accessor at the end, so all three must agree.
const std::string PlaceSymsName = "PlaceSyms";
const std::string RndTerName = "RndTer";
const std::string ElevationName = "Elevation";
const std::string XItemsName = "XItems";

// The map window's cursor while a design mode edits the map.
void UseMapCursor(TMainForm& form) { form.form()->MapWin->setCursor(Qt::PointingHandCursor); }

// The active layer when it is of the kind the current mode edits, else none.
layer_struct* ModeLayer() {
  return LayerFitsDesignMode(ActiveLayer) ? LayerAt(ActiveLayer) : nullptr;
}

QString TerrainName(int symbol) {
  const symbol_data* set = SymbolSetFor(1, 0);
  // Gives an empty name for any index outside the set, including the -1 that the randomize command
  // stores in CurrentMapSymbol.
  if (!set || symbol < 0 || symbol >= int(set->Symbols.size())) return QString();
  return set->Symbols[size_t(symbol)].Name;
}

void RegisterSymbolModes(TMainForm& form) {
  AddDesignPanel(form, PlaceSymsName, DsnPnl_PlaceSyms);
  DesignModeHandler place;
  place.panelName = PlaceSymsName;
  place.start = [&form](int, int) { PlaceSymsPanel(form)->SetupPanel(); };
  place.press = [&form](const MapPointer& p) {
    TDsnPnl_PlaceSyms* panel = PlaceSymsPanel(form);
    // Taken before the edit, since the snapshot must hold the map as it was before this click.
    TakeMapSnapshot(QStringLiteral("Terrain Change"));
    if (panel->EraseChecked()) {
      EraseTopVisibleSymbol(p.hex);
    } else if (ModeLayer()) {
      // Read again on every click, so options changed in the panel since the last one take effect.
      panel->ReadPlacingOptions();
      PlaceSymbolAtHex(p.hex);
    }
    form.RedrawMap();
  };
  form.DesignModes().Register(1, place);
  DesignModeHandler fill;
  fill.panelName = PlaceSymsName;
  fill.start = place.start;
  fill.press = [&form](const MapPointer& p) {
    PlaceSymsPanel(form)->ReadPlacingOptions();
    FillSymbolArea(p.hex);
    form.RedrawMap();
  };
  form.DesignModes().Register(3, fill);
  // Modes 3 and 5 share one handler, and both set the panel up the same way as mode 1.
  form.DesignModes().Register(5, fill);

  auto startPlacing = [&form] {
    const int layer = GetOrCreateLayerOfKind(LayerSymbols);
    // Without a layer the command stops here, before the active layer, the cursor or the running
    // mode has changed.
    if (layer < 0) return;
    // Must come before clicks arrive: ModeLayer gives none while the active layer is of another
    // kind, and placing then does nothing.
    SetActiveLayer(form, layer);
    UseMapCursor(form);
    form.ClearHexMarkAndRedraw();
    form.StartDesignMode(1);
    ShowQuickLayers(1);
    // The fill box belongs to the mode that was left; placing starts with single clicks.
    TDsnPnl_PlaceSyms* panel = PlaceSymsPanel(form);
    panel->form()->SymFillCB->setChecked(false);
    panel->form()->EraseCB->setEnabled(true);
    QString prompt = QStringLiteral("Place Symbols: Click Hex to Place Terrain ");
    prompt += TerrainName(CurrentMapSymbol);
    form.SetStatusText(prompt);
    form.RedrawMap();
  };
  form.BindCommand({"MM_PlaceSyms", "Quick_Syms"}, startPlacing);

  AddDesignPanel(form, RndTerName, DsnPnl_RndTer);
  DesignModeHandler randomMode;
  randomMode.panelName = RndTerName;
  randomMode.press = [&form](const MapPointer& p) { RndTerPanel(form)->PickSymbolAtHex(p.hex); };
  form.DesignModes().Register(20, randomMode);
  form.BindCommand("MM_RndMapSyms", [&form] {
    const int layer = GetOrCreateLayerOfKind(LayerSymbols);
    if (layer < 0) return;
    SetActiveLayer(form, layer);
    UseMapCursor(form);
    form.ClearHexMarkAndRedraw();
    // Reset so that randomizing does not begin with the symbol last used for placing.
    CurrentMapSymbol = -1;
    form.StartDesignMode(20);
    form.SetStatusText(QStringLiteral("Randomize Symbols: Click Hex to Place Terrain "));
    form.RedrawMap();
  });
}

void RegisterElevationModes(TMainForm& form) {
  AddDesignPanel(form, ElevationName, DsnPnl_Elevation);
  DesignModeHandler set;
  set.panelName = ElevationName;
  // Shared by click and drag. It answers false when nothing was written, which lets a drag skip
  // the redraw; otherwise the map is marked as changed.
  auto writeElevation = [](int hex) {
    layer_struct* layer = ModeLayer();
    // Both limits are needed: the hex must exist in this layer's own array as well as on the map.
    if (!layer || hex < 0 || hex >= int(layer->Elevations.size()) || hex >= MapData.HexCount)
      return false;
    layer->Elevations[size_t(hex)] = CurrentElevation;
    MapChanged = 1;
    return true;
  };
  set.press = [&form, writeElevation](const MapPointer& p) {
    // One snapshot covers the whole stroke a drag paints from here.
    TakeMapSnapshot(QStringLiteral("Map elevation change"));
    writeElevation(p.hex);
    form.RedrawMap();
  };
  set.move = [&form, writeElevation](const MapPointer& p) {
    // MouseDownHex serves as the last hex handled, so pointer moves inside one hex are ignored:
    // dragging from 12 to 13 writes 13 once, on entering it.
    if (!form.MouseButtonDown || p.hex == form.MouseDownHex || p.hex < 0) return;
    // Updated even when the write fails, so a hex that cannot be written is not tried again at
    // each small move.
    form.MouseDownHex = p.hex;
    if (writeElevation(p.hex)) form.RedrawMap();
  };
  // True tells the caller that the key was used; keys other than 1 (lower) and 2 (higher) are left
  // to it.
  set.key = [&form](QKeyEvent* event) {
    if (event->key() == Qt::Key_1) ElevationPanel(form)->StepElevation(-1);
    else if (event->key() == Qt::Key_2) ElevationPanel(form)->StepElevation(1);
    else return false;
    return true;
  };
  form.DesignModes().Register(10, set);
  DesignModeHandler fill;
  fill.panelName = ElevationName;
  fill.press = [&form](const MapPointer& p) {
    if (ModeLayer()) FillElevationArea(p.hex);
    form.RedrawMap();
  };
  form.DesignModes().Register(11, fill);

  auto startElevations = [&form] {
    const int layer = GetOrCreateLayerOfKind(LayerElevations);
    if (layer < 0) return;
    // A button state left over from before the command would make the move handler paint
    // elevations without a new press.
    form.MouseButtonDown = false;
    SetActiveLayer(form, layer);
    ElevationDisplay = 1;
    form.UpdateElevationMenuCaption();
    UseMapCursor(form);
    form.ClearHexMarkAndRedraw();
    form.StartDesignMode(10);
    // Mode 10 sets single hexes and mode 11 fills, so the panel is put back to its non-fill
    // setting to match the mode just started.
    ElevationPanel(form)->SetFillMode(0);
    ShowActiveLayerLabel(form);
  };
  form.BindCommand({"MM_SetHexElv", "Quick_Elv"}, startElevations);
}

void RegisterClearModes(TMainForm& form) {
  AddDesignPanel(form, XItemsName, DsnPnl_XItems);
  DesignModeHandler clear;
  clear.panelName = XItemsName;
  clear.press = [&form](const MapPointer& p) {
    // One handler serves the whole range 101 to 199, so the kind to clear is worked out from the
    // mode running at the time of the click; numbers without a kind clear nothing.
    const int kind = ClearKindOfMode(DesignMode);
    if (kind == 0) return;
    ClearLocation(kind, p.hex, true, XItemsPanel(form)->Scope());
    form.RedrawMap();
  };
  form.DesignModes().Register(101, 199, clear);

  struct ClearCommand {
    const char* name;
    int mode;
    uint8_t layerKind;
    const char* visible;
    const char* all;
    const char* prompt;
  };
  // Static because the bound handlers keep references to these rows and use them long after this
  // function has returned. A further clear command needs only a new row, with a mode inside the
  // registered range.
  static const ClearCommand commands[] = {
      {"MM_XBoardSyms", 101, LayerSymbols, "Visible Symbol Layers", "All Symbol Layers",
       "Click Hex to Remove Terrain Symbols"},
      {"MM_XLines", 102, LayerHexLines, "Visible HexLine Layers", "All HexLine Layers",
       "Click Hex to Remove HexLines"},
      {"MM_XSides", 103, LayerHexSides, "Visible HexSide Layers", "All HexSide Layers",
       "Click Hex to Remove HexSides"},
      {"MM_XText", 105, LayerText, "Visible Map Text Layers", "All Map Text Layers",
       "Click Hex to Remove Map Text"},
  };
  for (const ClearCommand& command : commands) {
    form.BindCommand(command.name, [&form, &command] {
      TDsnPnl_XItems* panel = XItemsPanel(form);
      const int layer = GetOrCreateLayerOfKind(command.layerKind);
      if (layer < 0) return;
      SetActiveLayer(form, layer);
      UseMapCursor(form);
      form.ClearHexMarkAndRedraw();
      // The four commands share one panel, so the captions of its scope buttons are rewritten on
      // every start to name the kind being cleared.
      panel->form()->XSymRB2->setText(QString::fromLatin1(command.visible));
      panel->form()->XSymRB3->setText(QString::fromLatin1(command.all));
      form.StartDesignMode(command.mode);
      form.SetStatusText(QString::fromLatin1(command.prompt));
    });
  }
}

// The pop-up clears a hex while fill mode runs: the next fill floods by combination and the
// read-out names it, so the combinations must be those of the map as it is now.
void RenumberCombinationsInFillMode() {
  if (DesignMode == 3) NumberHexTerrainCombinations();
}

void BindMapPopupCommands(TMainForm& form) {
  form.BindCommand("ClearLastEntered1", [&form] {
    TakeMapSnapshot(QStringLiteral("Terrain Change"));
    RemoveTopSymbolAtHex(MapData.SelectedHex);
    form.RedrawMap();
  });
  form.BindCommand("ClearHexInLayer1", [&form] {
    // Checked before the snapshot, so a click without an active layer leaves no undo step that
    // changes nothing.
    if (!LayerAt(ActiveLayer)) return;
    TakeMapSnapshot(QStringLiteral("Location Clear"));
    // The snapshot comes before the clearing and the renumbering after it, because the
    // combinations have to be counted on the changed map.
    ClearHexInActiveLayer(MapData.SelectedHex);
    RenumberCombinationsInFillMode();
    form.RedrawMap();
  });
  form.BindCommand("ClearLocation1", [&form] {
    // Answer 2 is the second button, "No", and returns before a snapshot is taken.
    if (ShowMessageDialog(QStringLiteral("Clear Hex"),
                          QStringLiteral("Are you sure you want to clear this hex in ALL layers?"),
                          QStringLiteral("mtConfirmation"), QStringLiteral("Yes|No")) == 2)
      return;
    TakeMapSnapshot(QStringLiteral("Location Clear"));
    ClearHexInAllLayers(MapData.SelectedHex);
    RenumberCombinationsInFillMode();
    form.RedrawMap();
  });
  form.BindCommand("CopySymbolFromMap1", [] {
    if (!CopySymbolFromMap(MapData.SelectedHex)) return;
    // Uses the pointer directly and tests it, so copying a symbol still works when there is no
    // panel whose selection could follow.
    if (DsnPnl_PlaceSyms) DsnPnl_PlaceSyms->SelectCurrentSymbol();
  });
  form.BindCommand("PushSymbolDown1", [&form] {
    // Pushing down needs at least two symbols on the hex, one to go beneath the other. The bounds
    // are tested first because the selected hex may be negative or beyond this layer's array.
    const layer_struct* layer = LayerAt(ActiveLayer);
    if (!layer || MapData.SelectedHex < 0 || MapData.SelectedHex >= int(layer->Symbols.size()) ||
        layer->Symbols[size_t(MapData.SelectedHex)].size() < 2)
      return;
    TakeMapSnapshot(QStringLiteral("Terrain Change"));
    PushSymbolDown(MapData.SelectedHex);
    form.RedrawMap();
  });
}
}  // namespace

// Call this once, after the window has connected its own undo handler: Qt runs the slots of a
// signal in the order they were connected, and renumbering before the restore would count the
// wrong map.
void InstallDesignPanels(TMainForm& form) {
  // After an undo the hexes' terrain combinations are those of the restored map; this runs
  // after the window's own undo handler.
  QObject::connect(form.form()->UnDoIt, &QPushButton::clicked, &form,
                   [] { NumberHexTerrainCombinations(); });
  RegisterSymbolModes(form);
  RegisterElevationModes(form);
  RegisterClearModes(form);
  BindMapPopupCommands(form);
}

// The accessors pair a name with a panel type; the type given here must be that of the panel added
// under the name.
TDsnPnl_PlaceSyms* PlaceSymsPanel(TMainForm& form) {
  return DesignPanel<TDsnPnl_PlaceSyms>(form, PlaceSymsName);
}
TDsnPnl_RndTer* RndTerPanel(TMainForm& form) { return DesignPanel<TDsnPnl_RndTer>(form, RndTerName); }
TDsnPnl_Elevation* ElevationPanel(TMainForm& form) {
  return DesignPanel<TDsnPnl_Elevation>(form, ElevationName);
}
TDsnPnl_XItems* XItemsPanel(TMainForm& form) { return DesignPanel<TDsnPnl_XItems>(form, XItemsName); }
