// The main window's design modes: starting and ending them, docking their panels in the side
// panel, and the modes the main window serves itself (no mode, the zoom click).
#include "MainForm.h"

#include "ActiveLayerLabel.h"
#include "Bitmaps.h"
#include "Edition.h"
#include "GameRecords.h"
#include "LayerAccess.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "TerrainCombinations.h"
#include "ui_TMainForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {
// The bar above a docked panel: the panel's title and a close box that ends the mode, as the
// close box of a docked tool window does.
QWidget* DockHeader(QWidget* sidePanel) {
  if (auto* header = sidePanel->findChild<QWidget*>(QStringLiteral("DockHeader"))) return header;
  return nullptr;
}
}  // namespace

void TMainForm::RegisterMainWindowModes() {
  // The bar with the docked panel's title and its close box.
  auto* header = new QWidget(ui->VPanel);
  header->setObjectName(QStringLiteral("DockHeader"));
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(2, 1, 1, 1);
  auto* title = new QLabel(header);
  title->setObjectName(QStringLiteral("DockTitle"));
  row->addWidget(title, 1);
  auto* closeBox = new QToolButton(header);
  closeBox->setObjectName(QStringLiteral("DockCloseButton"));
  closeBox->setText(QStringLiteral("x"));
  closeBox->setToolTip(QStringLiteral("Close"));
  closeBox->setAutoRaise(true);
  row->addWidget(closeBox);
  static_cast<QBoxLayout*>(ui->VPanel->layout())->insertWidget(0, header);
  header->hide();
  connect(closeBox, &QToolButton::clicked, this, [this] {
    const int closing = DesignMode;
    if (dockedPanel_) dockedPanel_->hide();
    EndDesignMode();
    if (const DesignModeHandler* handler = designModes_.Find(closing); handler && handler->closed)
      handler->closed();
  });

  // No mode: a press selects the hex and marks it in white.
  DesignModeHandler none;
  none.press = [this](const MapPointer& pointer) {
    // A hex picked is what the next zoom centres on, even the one picked before.
    MapData.SelectedHex = pointer.hex;
    zoomCentre_.kept = false;
    SetHighlightHex(pointer.hex, 0xFFFFFF, MapData.MarkedHexes, MapData.MarkedHexColours);
    RedrawMap();
  };
  designModes_.Register(0, none);

  // The zoom click armed by "Zoom In": zooms in on the hex, then the earlier mode resumes.
  DesignModeHandler zoom;
  zoom.press = [this](const MapPointer& pointer) {
    MapData.SelectedHex = pointer.hex;
    zoomCentre_.kept = false;
    ZoomInStep();
    ui->MapWin->setCursor(Qt::OpenHandCursor);
    DesignMode = SavedDesignMode;
  };
  designModes_.Register(9, zoom);
}

void TMainForm::HideDesignPanels() {
  std::vector<QWidget*> done;
  for (const DesignModeTable::Entry& entry : designModes_.Entries()) {
    QWidget* panel = designModes_.MadePanelOf(entry.handler);
    if (!panel || std::find(done.begin(), done.end(), panel) != done.end()) continue;
    done.push_back(panel);
    if (panel->isHidden()) continue;
    if (entry.handler.beforeHide) entry.handler.beforeHide();
    panel->hide();
  }
  if (QWidget* header = DockHeader(ui->VPanel)) header->hide();
  dockedPanel_ = nullptr;
}

void TMainForm::HideBasicDesignPanels() {
  // Place symbols and fill, text, hex lines and sides, set and fill elevations.
  static constexpr int basicModes[] = {1, 3, 4, 7, 8, 10, 11};
  if (std::find(std::begin(basicModes), std::end(basicModes), DesignMode) != std::end(basicModes))
    EndDesignMode();
}

void TMainForm::StartDesignMode(int code, int argument) {
  HideDesignPanels();
  const DesignModeHandler* handler = designModes_.Find(code);
  if (handler && !handler->docksInSidePanel) {
    if (handler->start) handler->start(code, argument);
    if (QWidget* panel = designModes_.PanelOf(*handler)) panel->show();
    HideSidePanel();
    emit designModeStarted(code);
    return;
  }
  if (handler && handler->start) handler->start(code, argument);
  if (QWidget* panel = handler ? designModes_.PanelOf(*handler) : nullptr) {
    if (panel->parentWidget() != ui->DockPanel) {
      panel->setParent(ui->DockPanel);
      ui->DockPanel->layout()->addWidget(panel);
    }
    dockedPanel_ = panel;
    if (QWidget* header = DockHeader(ui->VPanel)) {
      if (auto* title = header->findChild<QLabel*>(QStringLiteral("DockTitle")))
        title->setText(panel->windowTitle());
      header->show();
    }
    panel->show();
  }
  DesignMode = code;
  ShowSidePanel();
  ShowActiveLayerLabel(*this);
  emit designModeStarted(code);
}

void TMainForm::EndDesignMode() {
  const int ended = DesignMode;
  if (dockedPanel_) dockedPanel_->hide();
  dockedPanel_ = nullptr;
  if (QWidget* header = DockHeader(ui->VPanel)) header->hide();
  HideSidePanel();
  ActiveLayer = -1;
  SetHighlightHex(-1, 0, MapData.MarkedHexes, MapData.MarkedHexColours);
  DesignMode = 0;
  RedrawMap();
  SetStatusText(QString());
  ZoomLocked = false;
  ZoomByLevels = false;
  UpdateZoomButtons();
  if (const DesignModeHandler* handler = designModes_.Find(ended); handler && handler->end)
    handler->end(ended);
  emit designModeEnded();
}

void TMainForm::ResetDesignMode() {
  const int ended = DesignMode;
  HideDesignPanels();
  DesignMode = 0;
  ActiveLayer = -1;
  HideSidePanel();
  SetHighlightHex(-1, 0, MapData.MarkedHexes, MapData.MarkedHexColours);
  ui->MapWin->setCursor(Qt::OpenHandCursor);
  RedrawMap();
  // With nothing open (a command that then opens nothing) the line stays as at start.
  if (!MapData.Loaded && !GameVals.gameLoaded) {
    SetStatusText(NothingOpenStatus());
  } else {
    switch (ViewMode) {
      case 1: SetStatusText(QStringLiteral(" Map Active")); break;
      case 2: SetStatusText(QStringLiteral(" Game Active: Creation")); break;
      case 3: SetStatusText(QStringLiteral(" Game Active: Play")); break;
      default: SetStatusText(QStringLiteral(" ")); break;
    }
  }
  if (const DesignModeHandler* handler = designModes_.Find(ended); handler && handler->end)
    handler->end(ended);
  emit designModeReset();
}

void TMainForm::SetStatusText(const QString& text) { ui->StatusBar->setText(text); }
QString TMainForm::StatusText() const { return ui->StatusBar->text(); }

