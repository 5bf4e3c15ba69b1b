#include "LineDefinitionCommands.h"

#include "DialogSeam.h"
#include "FileDialogs.h"
#include "LayerConfig.h"
#include "LineDefinitionImport.h"
#include "MainForm.h"
#include "MapEditSupport.h"
#include "MapGlobals.h"
#include "SetLineDefinitionFile.h"

void InstallLineDefinitionCommands(TMainForm& form) {
  BindMapEditCommand(form, "MM_ImportLineDefsFromMap", [&form] { MM_ImportLineDefsFromMapClick(form); });
  BindMapEditCommand(form, "MM_ExportLineDefsToSymSet", [&form] { MM_ExportLineDefsToSymSetClick(form); });
  BindMapEditCommand(form, "MM_SaveLayerAndLineConfig", [&form] { MM_SaveLayerAndLineConfigClick(form); });
}

void MM_ImportLineDefsFromMapClick(TMainForm& /*form*/) {
  const QString path = ShowOpenDialog(1);
  if (path.isEmpty()) return;
  // The definitions are the map's own: taking them in is a step of its own, unless the user
  // aborted or the other map had none.
  const size_t before = LineDefinitions.size();
  RecordMapEditIf(QStringLiteral("Load HexLine Definitions"), [path, before] {
    ImportLineDefinitions(path);
    return LineDefinitions.size() != before;
  });
}

void MM_ExportLineDefsToSymSetClick(TMainForm& /*form*/) {
  // The writer says nothing when there is no set to write beside; the user who chose the item
  // learns why nothing was written. Its own boxes tell of every other outcome.
  if (MapSymbolSetFile.isEmpty()) {
    Dialogs().standardMessage(QStringLiteral("Could not save line definition file: the map has no "
                                             "terrain symbol set to save it with."),
                              MessageKind::Error, {StandardButton::Ok});
    return;
  }
  ExportLineDefinitionsToSet();
}

void MM_SaveLayerAndLineConfigClick(TMainForm& /*form*/) {
  // A failure has been told by the writer's own box.
  if (SaveDefaultLayerConfig() != 1) return;
  Dialogs().standardMessage(QStringLiteral("Layer and line configuration saved to ") +
                                DefaultLayerConfigFile(),
                            MessageKind::Information, {StandardButton::Ok});
}
