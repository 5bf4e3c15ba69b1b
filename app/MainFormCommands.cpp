// The main window's map-creation menus and buttons and the rules that enable them.
#include "MainForm.h"

#include "AboutBox.h"
#include "DisplayLevel.h"
#include "DialogSeam.h"
#include "EditionTexts.h"
#include "MainState.h"
#include "MapLayers.h"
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
  const int layer = GetOrCreateLayerOfKind(4);
  if (layer < 0) ui->MM_MapElvDisp->setText(QStringLiteral("Elevation Layer is: n/a"));
  else if (MapLayers[layer].On) ui->MM_MapElvDisp->setText(QStringLiteral("Elevation Layer is: On"));
  else ui->MM_MapElvDisp->setText(QStringLiteral("Elevation Layer is: Off"));
}

void TMainForm::MM_MapElvDispClick() {
  DynamicArray<int> layers;
  ListLayersOfKind(4, layers);
  if (layers.empty()) {
    ui->MM_MapElvDisp->setText(QStringLiteral("Elevation Layer is: n/a"));
    ElevationDisplay = 0;
  } else {
    // The topmost elevation layer: the last of the kind in draw order.
    layer_struct& layer = MapLayers[layers.back()];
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
  ListLayersOfKind(LayerGrid, grids);
  const layer_struct* active = ActiveLayer >= 0 && ActiveLayer < int(MapLayers.size())
                                   ? &MapLayers[ActiveLayer] : nullptr;
  const bool haveGrid = !grids.empty();
  int layer = active && active->Kind == LayerGrid ? ActiveLayer : haveGrid ? grids.back() : -1;
  const TColor current = layer >= 0 && MapLayers[layer].GridColour >= 0
                             ? MapLayers[layer].GridColour : MapGridColour();
  const std::optional<TColor> chosen = Dialogs().chooseColor(current);
  if (!chosen) return;
  if (layer < 0) layer = GetOrCreateLayerOfKind(LayerGrid);
  if (layer < 0) return;
  MapLayers[layer].GridColour = *chosen;
  MapChanged = 1;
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
  if (mode != 1) return;
  ui->pnlGmeEdtSpdBtns->hide();
  ui->pnlGmePlySpdBtns->hide();
  ui->MM_Maps->setEnabled(true);
  ui->MM_Games->setEnabled(false);
  EnableCommand(ui->MM_GameCreationMode, GameLoaded);
  EnableCommand(ui->SB_GameView, GameLoaded);
  ui->pnlGmeInfo->hide();
  ViewMode = 1;
}
