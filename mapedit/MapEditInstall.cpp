/*
 * Gives one main window its map-editing features: a few commands are bound here, and the rest come
 * from the installers called after them. The handlers keep a reference to the window, so it must
 * outlive its bindings.
 */
#include "MapEditInstall.h"

#include "BaseTerrainCommands.h"
#include "BuilderInstall.h"
#include "BundleCommands.h"
#include "DesignPanelsInstall.h"
#include "LayerDialogCommands.h"
#include "LineDefinitionCommands.h"
#include "LineTextPanelsInstall.h"
#include "LinkAndPrintCommands.h"
#include "MapEditStartupDefaults.h"
#include "StartupDefaults.h"
#include "MapEditSupport.h"
#include "MapSheetCommands.h"
#include "NewMapCommand.h"
#include "QuickLayerBox.h"
#include "SketchPanelInstall.h"
#include "TMAPAdjustImageLayer.h"

#include <mutex>

void InstallMapEditing(TMainForm& form) {
  // Installers run before the window sets its start values, so these are among them.
  static std::once_flag once;
  // Commands are bound for each window, but the start values are registered once per process, so a
  // second window does not add the same routine again.
  std::call_once(once, [] { AddStartupDefaults(SetMapEditStartupDefaults); });
  BindMapEditCommand(form, "CreateNewMap1", [&form] { CreateNewMap1Click(form); });
  BindMapEditCommand(form, "MM_ViewEditLayers", [&form] { MM_ViewEditLayersClick(form); });
  BindMapEditCommand(form, "MM_MergeLayers", [&form] { MM_MergeLayersClick(form); });
  BindMapEditCommand(form, "MM_MoveLayerItems", [&form] { MM_MoveLayerItemsClick(form); });
  BindMapEditCommand(form, "MM_EditImageLayer", [&form] { MM_EditImageLayerClick(form); });
  InstallMapSheetCommands(form);
  InstallBundleCommands(form);
  InstallMapBuilder(form);
  InstallBaseTerrainCommands(form);
  InstallLineDefinitionCommands(form);
  InstallLinkAndPrintCommands(form);
  InstallQuickLayerBox(form);
  InstallDesignPanels(form);
  InstallLineAndTextPanels(form);
  InstallSketchPanel(form);
}
