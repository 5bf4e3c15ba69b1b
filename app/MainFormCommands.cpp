// The main window's map-creation menus and buttons and the rules that enable them.
#include "MainForm.h"

#include "AboutBox.h"
#include "DisplayLevel.h"
#include "DialogSeam.h"
#include "EditionTexts.h"
#include "GameAction.h"
#include "GameRecords.h"
#include "GameUndo.h"
#include "PlayerLogOn.h"
#include "MainState.h"
#include "MapLayers.h"
#include "MapUndo.h"
#include "ModalDialogs.h"
#include "ZoomGeometry.h"
#include "ui_TMainForm.h"

void TMainForm::SetMapOrTileCommands(int kind) {
  MapMenuProfile = uint8_t(kind == 2 ? 2 : 1);
  const bool full = kind != 2;
  for (QAction* action : {ui->MM_CreateMapWAD, ui->MM_ViewEditLayers, ui->MM_MergeLayers,
                          ui->MM_PlaceText, ui->MM_XText, ui->MM_EditSketchLayer,
                          ui->MM_EditImageLayer, ui->MM_ResizeMap, ui->MM_CropMap, ui->MM_OverlaySyms,
                          ui->MM_ImportLineDefsFromMap, ui->MM_ExportLineDefsToSymSet,
                          ui->MM_SaveLayerAndLineConfig, ui->MM_AddEditHexNumbering})
    EnableCommand(action, full);
  EnableCommand(ui->Quick_Txt, full);
  EnableCommand(ui->Quick_Sketch, full);
  if (full) EnableCommand(ui->MM_PrintMap, true);
}

void TMainForm::EnableMapEditCommands(bool on) {
  for (QAction* action :
       {ui->MM_ViewEditLayers, ui->MM_MergeLayers, ui->MM_MoveLayerItems, ui->MM_PlaceSyms,
        ui->MM_XBoardSyms, ui->MM_RndMapSyms, ui->MM_SetOverlaySym, ui->MM_PlaceHexLines,
        ui->MM_XLines, ui->MM_GenLineSyms, ui->MM_PlaceHexSides, ui->MM_XSides, ui->MM_GenSideSyms,
        ui->MM_PlaceText, ui->MM_XText, ui->MM_SetHexElv, ui->MM_MapElvDisp,
        ui->MM_VerifyElevationRanges, ui->MM_AutoSetElevationShading, ui->MM_EditSketchLayer,
        ui->MM_EditImageLayer, ui->MM_ResizeMap, ui->MM_CropMap, ui->MM_AddMapDescr, ui->MM_FilterTer,
        ui->MM_FilterDupes, ui->MM_ViewEditGeoRotationSyms, ui->MM_OverlaySyms,
        ui->MM_ImportLineDefsFromMap, ui->MM_ExportLineDefsToSymSet, ui->MM_SaveLayerAndLineConfig})
    EnableCommand(action, on);
  // A converted set's grid-sides flag fixes the grid's look: its colour is not the map's to set.
  if (GridSidesFlag) EnableCommand(ui->MM_SetOverlaySym, false);
  for (QWidget* button : {static_cast<QWidget*>(ui->ZoomIn), static_cast<QWidget*>(ui->ZoomOut),
                          static_cast<QWidget*>(ui->Quick_Txt), static_cast<QWidget*>(ui->Quick_Lines),
                          static_cast<QWidget*>(ui->Quick_Sides), static_cast<QWidget*>(ui->Quick_Elv),
                          static_cast<QWidget*>(ui->Quick_Syms), static_cast<QWidget*>(ui->Quick_XMode),
                          static_cast<QWidget*>(ui->Quick_Sketch)})
    EnableCommand(button, on);
  // The layer box lists the open map's layers: with no map it would have nothing to show.
  EnableCommand(ui->sbQuickLayers, on);
  if (Edition != 3) EnableCommand(ui->SB_SymEdt, !MapBuilderShown);
}

void TMainForm::UpdateElevationMenuCaption() {
  // The caption tells of the layer the item switches: the topmost elevation layer. A map
  // without one gets one, while the map has room for it (no box: nobody asked for a layer).
  DynamicArray<int> layers;
  int layer = ListLayersOfKind(LayerElevations, layers);
  if (layer < 0 && HasRoomForLayers()) layer = GetOrCreateLayerOfKind(LayerElevations);
  if (layer < 0) ui->MM_MapElvDisp->setText(QStringLiteral("Elevation Layer is: n/a"));
  else if (MapLayers[layer].On) ui->MM_MapElvDisp->setText(QStringLiteral("Elevation Layer is: On"));
  else ui->MM_MapElvDisp->setText(QStringLiteral("Elevation Layer is: Off"));
}

void TMainForm::MM_MapElvDispClick() {
  DynamicArray<int> layers;
  const int topmost = ListLayersOfKind(LayerElevations, layers);
  if (topmost < 0) {
    ui->MM_MapElvDisp->setText(QStringLiteral("Elevation Layer is: n/a"));
    ElevationDisplay = 0;
  } else {
    layer_struct& layer = MapLayers[topmost];
    if (layer.On) {
      layer.On = 0;
      ui->MM_MapElvDisp->setText(QStringLiteral("Elevation Layer is: Off"));
      ElevationDisplay = 0;
    } else {
      layer.On = 1;
      ui->MM_MapElvDisp->setText(QStringLiteral("Elevation Layer is: On"));
      ElevationDisplay = 1;
    }
  }
  RedrawMap();
}

void TMainForm::MM_SetOverlaySymClick() {
  if (!MapData.Loaded) return;
  // An existing grid layer is used as it is; a map without one gets one only when a colour is
  // chosen, so cancelling leaves the map as it was.
  DynamicArray<int> grids;
  const int topmost = ListLayersOfKind(LayerGrid, grids);
  const layer_struct* active = ActiveLayer >= 0 && ActiveLayer < int(MapLayers.size())
                                   ? &MapLayers[ActiveLayer] : nullptr;
  int layer = active && active->Kind == LayerGrid ? ActiveLayer : topmost;
  const TColor current = layer >= 0 && MapLayers[layer].GridColour >= 0
                             ? MapLayers[layer].GridColour : MapGridColour();
  const std::optional<TColor> chosen = Dialogs().chooseColor(current);
  if (!chosen) return;
  const bool set = RecordMapEditIf(QStringLiteral("Map Overlay Color"), [&layer, &chosen] {
    if (layer < 0) layer = GetOrCreateLayerOfKind(LayerGrid);
    if (layer < 0) return false;
    MapLayers[layer].GridColour = *chosen;
    return true;
  });
  if (!set) return;
  BuildGridOverlayStamp(DrawLevel, *chosen);
  RedrawMap();
}

void TMainForm::AboutMapBuilderClick() {
  TAboutQOR3 box(this);
  AboutQOR3 = &box;
  RunModal(box);
  AboutQOR3 = nullptr;
}

void TMainForm::MM_ResizeMapClick() {
  if (MapKind == 3) {
    ShowMessageDialog(QStringLiteral("ReSize Map"),
                      QStringLiteral("Tiles are of a fixed size and may not be resized."),
                      QStringLiteral("mtInformation"), QStringLiteral("OK"));
  }
}

void TMainForm::SetViewMode(int mode) {
  for (QAction* item : {ui->MM_MapCreationMode, ui->MM_GameCreationMode, ui->MM_GamePlayMode})
    item->setChecked(false);
  ui->pnlQOR3Mode->show();
  if (mode < 1 || mode > 3) return;
  // The view buttons show which view is on, as the Mode menu does.
  ui->SB_MapView->setChecked(mode == 1);
  ui->SB_GameView->setChecked(mode == 2);
  ui->SB_PlayView->setChecked(mode == 3);
  // The three working panels share one place beside the mode panel: only one is shown.
  ui->pnlMapEdtSpdBtns->setVisible(mode == 1);
  ui->pnlGmeEdtSpdBtns->setVisible(mode == 2);
  ui->pnlGmePlySpdBtns->setVisible(mode == 3);
  ui->MM_Maps->menuAction()->setEnabled(mode == 1);
  ui->MM_Games->menuAction()->setEnabled(mode != 1);
  if (mode != 1) UnitStatsGrid();
  ui->pnlGmeInfo->setVisible(mode != 1);
  const bool gameLoaded = GameVals.gameLoaded;
  switch (mode) {
    case 1:
      EnableCommand(ui->MM_MapCreationMode, true);
      EnableCommand(ui->SB_MapView, true);
      ui->MM_MapCreationMode->setChecked(true);
      EnableCommand(ui->MM_GameCreationMode, gameLoaded);
      EnableCommand(ui->SB_GameView, gameLoaded);
      break;
    case 2:
      for (QAction* item : {ui->MM_MapCreationMode, ui->MM_GameCreationMode})
        EnableCommand(item, true);
      for (QWidget* button : {static_cast<QWidget*>(ui->SB_MapView), static_cast<QWidget*>(ui->SB_GameView)})
        EnableCommand(button, true);
      ui->MM_GameCreationMode->setChecked(true);
      break;
    case 3:
      ui->MM_GamePlayMode->setChecked(true);
      // Once the game has started the map is no longer the designer's to change, and the
      // game's set-up only the game master's: a player could otherwise edit the game outside
      // the replay log's sight.
      if (GameVals.turn > 0) {
        EnableCommand(ui->MM_MapCreationMode, false);
        EnableCommand(ui->SB_MapView, false);
        EnableCommand(ui->MM_GameCreationMode, IsGameMasterLoggedOn());
        EnableCommand(ui->SB_GameView, IsGameMasterLoggedOn());
      } else {
        for (QAction* item : {ui->MM_MapCreationMode, ui->MM_GameCreationMode})
          EnableCommand(item, true);
        for (QWidget* button : {static_cast<QWidget*>(ui->SB_MapView), static_cast<QWidget*>(ui->SB_GameView)})
          EnableCommand(button, true);
      }
      break;
  }
  ViewMode = uint8_t(mode);
  UpdateUndoButtonForView();
  SetGamePlayViewOn(mode == 3);
  if (mode == 3) StartReplayHereIfNothingRecorded();
}
