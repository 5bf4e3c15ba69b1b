#include "ActiveLayerLabel.h"

#include "LayerAccess.h"
#include "MainForm.h"
#include "TerrainCombinations.h"
#include "ui_TMainForm.h"

#include <QLabel>

void SetActiveLayer(TMainForm& form, int layer) { SetActiveLayer(&form, layer); }

void SetActiveLayer(TMainForm* form, int layer) {
  layer_struct* chosen = LayerAt(layer);
  ActiveLayer = chosen ? layer : -1;
  if (chosen) {
    // Shown first: the combinations count the symbols of every shown layer, this one too.
    chosen->On = 1;
    if (chosen->Kind == LayerSymbols) NumberHexTerrainCombinations();
  }
  if (form) ShowActiveLayerLabel(*form);
}

void ShowActiveLayerLabel(TMainForm& form) {
  // The docked panel is the side panel's shown child.
  for (QWidget* panel : form.form()->DockPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (panel->isHidden()) continue;
    auto* label = panel->findChild<QLabel*>(QStringLiteral("lblHotLayer"));
    if (!label) continue;
    const layer_struct* active = LayerAt(ActiveLayer);
    label->setText(active ? QStringLiteral("Layer: ") + active->Name : QStringLiteral("Layer: -"));
    return;
  }
}
