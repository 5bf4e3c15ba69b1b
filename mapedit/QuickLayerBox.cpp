#include "QuickLayerBox.h"

#include "DesktopLook.h"
#include "MainForm.h"
#include "MapEditSupport.h"
#include "ui_TMainForm.h"
#include "MapGlobals.h"
#include "TMAPQuickLayer.h"
#include "WindowPlacement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <algorithm>

namespace {
QPointer<TMAPQuickLayer>& Box() {
  static QPointer<TMAPQuickLayer> box;
  return box;
}

QString CaptionForKind(int kind) {
  switch (kind) {
    case LayerSymbols: return QStringLiteral("Symbol Layers");
    case LayerHexLines: return QStringLiteral("HexLine Layers");
    case LayerHexSides: return QStringLiteral("HexSide Layers");
    case LayerElevations: return QStringLiteral("Elevations Layers");
    case LayerText: return QStringLiteral("Text Layers");
    case LayerGrid: return QStringLiteral("Grid Layers");
    case LayerImage: return QStringLiteral("Image Layers");
    case LayerObjects: return QStringLiteral("Object Layers");
    default: return QString();
  }
}
}  // namespace

TMAPQuickLayer* CreateQuickLayerBox(TMainForm& form) {
  return KeptPart(Box(), &form, [&form] { return new TMAPQuickLayer(&form); });
}

TMAPQuickLayer* QuickLayerBox() { return Box(); }

void ShowQuickLayers(int how) {
  if (LayerDrawOrder.empty()) return;
  // The box is made the first time it is to be shown; until then there is nothing to refresh
  // or hide.
  if (how == 1 && !Box() && MainForm) CreateQuickLayerBox(*MainForm);
  TMAPQuickLayer* box = Box();
  if (!box) return;
  const bool shown = box->isVisible();
  if (how == 1 && shown) how = 3;
  if ((how == 2 || how == 3) && !shown) return;
  if (how == 3) {
    box->hide();
    return;
  }
  if (ActiveLayer < 0 || size_t(ActiveLayer) >= MapLayers.size()) {
    box->ShowLayersOfKind(-1);
    box->setWindowTitle(QStringLiteral("Map Layers"));
  } else {
    const int kind = MapLayers[size_t(ActiveLayer)].Kind;
    box->ShowLayersOfKind(kind);
    const QString caption = CaptionForKind(kind);
    if (!caption.isEmpty()) box->setWindowTitle(caption);
  }
  const bool placed = box->property("placed").toBool();
  box->show();
  // The first time beside the main window, level with its map; later where the user left it.
  // Placed once shown, at the size it shows at.
  if (!placed) {
    const auto* form = qobject_cast<const TMainForm*>(box->parentWidget());
    PlaceToolWindowBeside(box, box->parentWidget(), form ? form->form()->MapPnl : nullptr);
    // Placed inside the window (no room beside it), the box keeps off the mode's own panel.
    const QWidget* panel = form ? form->form()->VPanel : nullptr;
    if (panel && panel->isVisible()) {
      // The panel was docked a moment ago: its place is known once the layouts have run.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      const QRect panelArea(panel->mapToGlobal(QPoint(0, 0)), panel->size());
      const QRect area = box->frameGeometry();
      if (area.intersects(panelArea))
        box->move(std::max(box->parentWidget()->frameGeometry().left(), panelArea.left() - area.width()),
                  box->y());
    }
    box->setProperty("placed", true);
  }
}

void InstallQuickLayerBox(TMainForm& form) {
  // The map panel's button and the game creation panel's one.
  for (const char* name : {"sbQuickLayers", "SpeedButton18"})
    BindMapEditCommand(form, name, [] {
      TMAPQuickLayer* box = QuickLayerBox();
      ShowQuickLayers(box && box->isVisible() ? 3 : 1);
    });
  QObject::connect(&form, &TMainForm::designModeStarted, &form, [] { ShowQuickLayers(2); });
  QObject::connect(&form, &TMainForm::designModeReset, &form, [] { ShowQuickLayers(3); });
  // Connected after the window's own handlers, so the box shows the layers the undo brought
  // back, and the elevation layer as the menu item switched it.
  QObject::connect(form.form()->UnDoIt, &QPushButton::clicked, &form, [] { ShowQuickLayers(2); });
  QObject::connect(form.form()->MM_MapElvDisp, &QAction::triggered, &form, [] { ShowQuickLayers(2); });
}
