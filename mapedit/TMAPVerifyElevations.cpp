/*
 * Searches the map for hexes whose elevation falls outside a range and lets the user correct them
 * one at a time. A search settles which layer is read and fills foundHexes, and list row i stands
 * for foundHexes[i]. Clicking a row turns it into pickedHex, and the change button writes to that
 * hex, so a search has to come before a pick and a pick before a change. Button, Escape, close
 * event and loss of focus all end in CloseWindow, which hides the window instead of destroying it.
 */
#include "TMAPVerifyElevations.h"

#include "Bitmaps.h"
#include "DesktopLook.h"
#include "MainForm.h"
#include "MapEditSupport.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "MapRenderer.h"
#include "WindowPlacement.h"
#include "ui_TMAPVerifyElevations.h"

#include <QCloseEvent>

namespace {
// Cleared by the window's own destructor, so it does not go on pointing at a window that the
// owning form has deleted.
TMAPVerifyElevations* theWindow = nullptr;

// The elevation layer the check reads: the active layer when it holds elevations, else the
// topmost one; -1 when the map has none (every hex then counts as 0).
int ElevationLayerToCheck() {
  if (ActiveLayer >= 0 && size_t(ActiveLayer) < MapLayers.size() &&
      MapLayers[size_t(ActiveLayer)].Kind == LayerElevations)
    return ActiveLayer;
  DynamicArray<int> list;
  return ListLayersOfKind(LayerElevations, list);
}
}  // namespace

TMAPVerifyElevations::TMAPVerifyElevations(TMainForm& form)
    : QDialog(&form), ui(std::make_unique<Ui::TMAPVerifyElevations>()), mainForm(form) {
  ui->setupUi(this);
  // Asks for a title bar without a close button; the user leaves through Button1, Escape or by
  // activating another window.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  ui->Label5->hide();
  ShowNewElevation(false, false);
  connect(ui->Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(ui->ListBox1, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ListBox1Click(ui->ListBox1->row(item)); });
  connect(ui->ChngElv, &QPushButton::clicked, this, [this] { ApplyNewElevation(); });
  connect(ui->Button1, &QPushButton::clicked, this, [this] { CloseWindow(); });
}

TMAPVerifyElevations::~TMAPVerifyElevations() {
  if (theWindow == this) theWindow = nullptr;
}

// Three states are used: (false, false) before a search or when it finds nothing, (true, false)
// when rows are listed but none is picked, and (true, true) once a row is picked. ChngElv follows
// only `enabled`, so it stays visible but cannot be pressed without a pick.
void TMAPVerifyElevations::ShowNewElevation(bool shown, bool enabled) {
  ui->Label6->setVisible(shown);
  ui->NewUD->setVisible(shown);
  ui->Label6->setEnabled(enabled);
  ui->NewUD->setEnabled(enabled);
  ui->ChngElv->setEnabled(enabled);
}

void TMAPVerifyElevations::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The first time centred on the main window, below its menus (at the size it takes as it
  // shows); later where the user left it.
  if (!shownBefore) CentreOnParent(this);
  // Every showing after the first searches again with the values last entered.
  if (shownBefore) Button3Click();
  // Set after both tests above, which need to know whether this is the first showing.
  shownBefore = true;
  pickedHex = -1;
}

// Missing data reads as 0: no layer, a slot no longer in MapLayers, or a hex beyond the layer's
// values. On a map without elevations a range of 1 to 5 therefore lists every hex, and 0 to 5
// lists none.
int TMAPVerifyElevations::ElevationAt(int hex) const {
  if (elevationLayer < 0 || size_t(elevationLayer) >= MapLayers.size()) return 0;
  const DynamicArray<int32_t>& values = MapLayers[size_t(elevationLayer)].Elevations;
  return size_t(hex) < values.size() ? values[size_t(hex)] : 0;
}

void TMAPVerifyElevations::Button3Click() {
  elevationLayer = ElevationLayerToCheck();
  ui->Label5->hide();
  ShowNewElevation(false, false);
  foundHexes.clear();
  int lo = ui->MinUD->value();
  int hi = ui->MaxUD->value();
  // Limits entered backwards are swapped: 10 and 2 search as 2 to 10. Both limits belong to the
  // range, so 2 and 10 pass while 1 and 11 are listed.
  if (hi < lo) std::swap(lo, hi);
  for (int hex = 0; hex < MapData.HexCount; ++hex) {
    const int elevation = ElevationAt(hex);
    if (elevation < lo || elevation > hi) foundHexes.push_back(hex);
  }
  ui->ListBox1->clear();
  if (!foundHexes.empty()) {
    for (int hex : foundHexes)
      ui->ListBox1->addItem(QStringLiteral("Loc: ") + QString::number(hex) + QStringLiteral("  Elev=") +
                            QString::number(ElevationAt(hex)));
    ShowNewElevation(true, false);
  } else {
    ui->Label5->show();
  }
  // The old pick referred to the list just replaced; -1 makes ApplyNewElevation do nothing until a
  // row is clicked.
  pickedHex = -1;
  pickedRow = -1;
}

void TMAPVerifyElevations::ListBox1Click(int row) {
  pickedRow = row;
  if (row < 0 || size_t(row) >= foundHexes.size()) return;
  pickedHex = foundHexes[size_t(row)];
  ui->ListBox1->setCurrentRow(row);
  ShowNewElevation(true, true);
  SetHighlightHex(pickedHex, 0x0000FF, MapData.MarkedHexes, MapData.MarkedHexColours);
  ScrollHexIntoView(pickedHex);
  mainForm.RedrawMap();
}

void TMAPVerifyElevations::ApplyNewElevation() {
  if (pickedHex < 0 || pickedHex >= MapData.HexCount) return;
  const int value = ui->NewUD->value();
  // Recorded ahead of both the possible new layer and the new value, so that undo can return to
  // the state before either.
  RecordMapEdit(QStringLiteral("Verify Elevation Ranges"));
  // A map without elevations gets its layer when the user first sets one.
  if (elevationLayer < 0 || size_t(elevationLayer) >= MapLayers.size() ||
      MapLayers[size_t(elevationLayer)].Kind != LayerElevations)
    elevationLayer = GetOrCreateLayerOfKind(LayerElevations);
  if (elevationLayer < 0) return;
  // Taken only after a layer may have been added, since growing MapLayers could move its elements
  // and leave an earlier reference dangling.
  DynamicArray<int32_t>& values = MapLayers[size_t(elevationLayer)].Elevations;
  if (size_t(pickedHex) >= values.size()) return;
  values[size_t(pickedHex)] = value;
  // The row stays listed even when the new value lies within the range; only the next search drops
  // it.
  if (pickedRow >= 0 && pickedRow < ui->ListBox1->count())
    ui->ListBox1->item(pickedRow)->setText(QStringLiteral("Hex: ") + QString::number(pickedHex) +
                                           QStringLiteral("  Elev=") + QString::number(value));
  mainForm.RedrawMap();
}

void TMAPVerifyElevations::CloseWindow() {
  // Closing writes nothing: only "Change" sets an elevation.
  pickedHex = -1;
  pickedRow = -1;
  hide();
  mainForm.ClearHexMarkAndRedraw();
}

// QDialog's own reject would hide the window but leave the hex mark on the map.
void TMAPVerifyElevations::reject() { CloseWindow(); }

void TMAPVerifyElevations::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // The isVisible test keeps a loss of activation that comes from hiding the window from closing
  // it a second time.
  if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) CloseWindow();
}

void TMAPVerifyElevations::closeEvent(QCloseEvent* event) {
  // Ignoring the event stops Qt from closing the window itself; CloseWindow does the hiding and
  // also clears the pick and the mark.
  event->ignore();
  CloseWindow();
}

TMAPVerifyElevations* VerifyElevationsWindow(TMainForm& form) {
  return KeptPart(theWindow, &form, [&form] { return new TMAPVerifyElevations(form); });
}

void InstallVerifyElevations(TMainForm& form) {
  BindMapEditCommand(form, "MM_VerifyElevationRanges", [&form] {
    TMAPVerifyElevations* window = VerifyElevationsWindow(form);
    window->show();
    window->raise();
    window->activateWindow();
  });
}
