/*
 * Lists the map's layers with the last drawn on top and writes the controls' values back into
 * MapLayers. rowLayers turns a list row into a layer slot, and shownLayer is the slot whose values
 * fill the controls; after a rebuild of the list by FillLayerList, SelectLayerRow must run to
 * bring shownLayer back in step. Name and description wait in their boxes until StoreLayerEdits
 * runs, on Enter or before another row is picked, a layer is moved or added, or Button1 closes the
 * dialog, while the check box and zoom sliders write at once. showing_ keeps the filling of
 * controls from being taken for user input.
 */
#include "TMAPEditLayers.h"

#include "FileTextEntry.h"
#include "HelpViewer.h"
#include "LayerTableEdits.h"
#include "MainForm.h"
#include "MapEditSupport.h"
#include "MapLayers.h"
#include "ui_TMAPEditLayers.h"

#include <QSignalBlocker>

TMAPEditLayers::TMAPEditLayers(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TMAPEditLayers>()) {
  ui->setupUi(this);
  // Texts the files keep: only the characters they can hold are taken.
  KeepFileText(ui->Edit1);
  KeepFileText(ui->Edit2);
  connect(ui->Layers, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!showing_) LayersClick(row);
  });
  connect(ui->Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(ui->XLayer, &QPushButton::clicked, this, [this] { XLayerClick(); });
  connect(ui->MoveUp, &QToolButton::clicked, this, [this] { MoveUpClick(); });
  connect(ui->MoveDown, &QToolButton::clicked, this, [this] { MoveDownClick(); });
  connect(ui->CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
  connect(ui->Edit1, &QLineEdit::returnPressed, this, [this] { Edit1KeyPress(); });
  connect(ui->Edit2, &QLineEdit::returnPressed, this, [this] { Edit1KeyPress(); });
  connect(ui->TrackBar1, &QSlider::valueChanged, this, [this](int v) { TrackBar1Change(v); });
  connect(ui->TrackBar2, &QSlider::valueChanged, this, [this](int v) { TrackBar2Change(v); });
  connect(ui->btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
  const std::pair<QPushButton*, int> adds[] = {{ui->AddSym, LayerSymbols},  {ui->AddTxt, LayerText},
                                               {ui->AddLines, LayerHexLines}, {ui->AddSides, LayerHexSides},
                                               {ui->AddImage, LayerImage},  {ui->addObject, LayerObjects}};
  // k holds its own copy of the kind, because the click comes long after the loop variable is
  // gone.
  for (const auto& [button, kind] : adds)
    connect(button, &QPushButton::clicked, this, [this, k = kind] { AddLayerClick(k); });
}

TMAPEditLayers::~TMAPEditLayers() = default;

// The list is filled at the first show, not in the constructor; activated_ keeps a later show from
// putting the selection back on the top row.
void TMAPEditLayers::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!activated_) FormActivate();
}

// -1 cannot be confused with Button1Click, which returns slot + 1, or 0 when no layer is shown.
void TMAPEditLayers::reject() { done(-1); }

void TMAPEditLayers::Redraw() {
  if (MainForm) MainForm->RedrawMap();
}

void TMAPEditLayers::FormActivate() {
  activated_ = true;
  FillLayerList();
  SelectLayerRow(0);
}

// Walks the draw order backwards: an order of 2, 0, 1 gives rows 1, 0, 2. A slot outside MapLayers
// is left out of both the list and rowLayers, so row numbers keep matching. showing_ is set
// because clearing the list changes its current row, which would otherwise store and select in the
// middle of the rebuild.
void TMAPEditLayers::FillLayerList() {
  showing_ = true;
  ui->Layers->clear();
  rowLayers.clear();
  for (auto it = LayerDrawOrder.rbegin(); it != LayerDrawOrder.rend(); ++it) {
    const int slot = *it;
    if (slot < 0 || size_t(slot) >= MapLayers.size()) continue;
    ui->Layers->addItem(MapLayers[size_t(slot)].Name);
    rowLayers.push_back(slot);
  }
  showing_ = false;
}

// A row out of range falls back to the top one, so callers may pass 0 or a stale row. With no rows
// shownLayer becomes -1, which the handlers test before touching MapLayers.
void TMAPEditLayers::SelectLayerRow(int row) {
  if (rowLayers.empty()) {
    shownLayer = -1;
  } else {
    if (row < 0 || row >= int(rowLayers.size())) row = 0;
    showing_ = true;
    ui->Layers->setCurrentRow(row);
    showing_ = false;
    shownLayer = rowLayers[size_t(row)];
  }
  ShowLayerInfo(shownLayer);
  // Must follow ShowLayerInfo, which enables both controls for a valid layer; here they are taken
  // away again for the active layer, which may be neither deleted nor switched off.
  const bool active = shownLayer >= 0 && shownLayer == ActiveLayer;
  ui->XLayer->setEnabled(shownLayer >= 0 && !active);
  ui->CheckBox1->setEnabled(shownLayer >= 0 && !active);
}

// Lines, sides and texts are kept per hex, and a hex counts once however much it holds: hexes with
// 2, 0 and 5 texts give 2. Images and objects give the size of their list.
int TMAPEditLayers::CountKind(int layer) {
  if (layer < 0 || size_t(layer) >= MapLayers.size()) return 0;
  const layer_struct& l = MapLayers[size_t(layer)];
  auto count = [](const auto& perHex) {
    int n = 0;
    for (const auto& hex : perHex) n += hex.empty() ? 0 : 1;
    return n;
  };
  switch (l.Kind) {
    case LayerHexLines: return count(l.HexLines);
    case LayerHexSides: return count(l.HexSides);
    case LayerText: return count(l.Texts);
    case LayerImage: return int(l.Images.size());
    case LayerObjects: return int(l.Objects.size());
    default: return 0;
  }
}

void TMAPEditLayers::ShowLayerInfo(int layer) {
  showing_ = true;
  if (rowLayers.empty() || layer < 0 || size_t(layer) >= MapLayers.size()) {
    ui->CheckBox1->setChecked(false);
    ui->CheckBox1->setEnabled(false);
    ui->Layers->setEnabled(false);
    ui->Label1->setText(QStringLiteral("Name:-"));
    ui->Label2->setText(QStringLiteral("Type:- Info: No Layers Defined"));
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->Edit1->setEnabled(false);
    ui->Edit2->setEnabled(false);
    showing_ = false;
    return;
  }
  const layer_struct& l = MapLayers[size_t(layer)];
  ui->CheckBox1->setEnabled(true);
  ui->Layers->setEnabled(true);
  ui->Edit1->setEnabled(true);
  ui->Edit2->setEnabled(true);
  ui->Label1->setText(QStringLiteral("Name:"));
  ui->CheckBox1->setChecked(l.On != 0);
  ui->Edit1->setText(l.Name);
  ui->Edit2->setText(l.Description);
  const int n = CountKind(layer);
  switch (l.Kind) {
    case LayerSymbols: ui->Label2->setText(QStringLiteral("Type: Symbols")); break;
    case LayerHexLines: ui->Label2->setText(QStringLiteral("Type: Hex Lines (Entries:%1)").arg(n)); break;
    case LayerHexSides: ui->Label2->setText(QStringLiteral("Type: Hex Sides (Entries:%1)").arg(n)); break;
    case LayerElevations: ui->Label2->setText(QStringLiteral("Type: Elevations")); break;
    case LayerText: ui->Label2->setText(QStringLiteral("Type: Text (Entries:%1)").arg(n)); break;
    case LayerGrid: ui->Label2->setText(QStringLiteral("Type: Grid Overlay")); break;
    case LayerImage: ui->Label2->setText(QStringLiteral("Type: BitMap (Entries:%1)").arg(n)); break;
    case LayerObjects: ui->Label2->setText(QStringLiteral("Type Object (Entries:%1)").arg(n)); break;
    default: break;
  }
  ShowZoomRange(layer);
  ui->XLayer->setEnabled(true);
  showing_ = false;
}

// Also called from the slider handlers to refresh the labels. The signals are blocked so that
// setting the sliders does not come back as a change by the user and record an undo step.
void TMAPEditLayers::ShowZoomRange(int layer) {
  if (layer < 0 || size_t(layer) >= MapLayers.size()) return;
  const layer_struct& l = MapLayers[size_t(layer)];
  {
    QSignalBlocker a(ui->TrackBar1);
    QSignalBlocker b(ui->TrackBar2);
    ui->TrackBar1->setValue(l.ZoomFrom);
    ui->TrackBar2->setValue(l.ZoomTo);
  }
  ui->Label7->setText(QStringLiteral("From: %1%").arg(l.ZoomFrom));
  ui->Label8->setText(QStringLiteral("To: %1%").arg(l.ZoomTo));
}

void TMAPEditLayers::StoreLayerEdits(int layer) {
  if (layer < 0 || size_t(layer) >= MapLayers.size()) return;
  layer_struct& l = MapLayers[size_t(layer)];
  if (l.Kind < 1) return;
  const uint8_t on = ui->CheckBox1->isChecked() ? 1 : 0;
  // Leaving a layer without changes must not add an undo step, so the texts and the On state are
  // compared before anything is recorded.
  if (l.Name == ui->Edit1->text() && l.Description == ui->Edit2->text() && l.On == on) return;
  RecordMapEdit(QStringLiteral("Edit Layer"));
  l.On = on;
  l.Name = ui->Edit1->text();
  l.Description = ui->Edit2->text();
  for (size_t row = 0; row < rowLayers.size(); ++row)
    if (rowLayers[row] == layer) ui->Layers->item(int(row))->setText(l.Name);
}

// The list has already moved on to the new row, but shownLayer still names the old layer, whose
// texts are in the boxes. Storing must come first, since SelectLayerRow overwrites them.
void TMAPEditLayers::LayersClick(int row) {
  StoreLayerEdits(shownLayer);
  SelectLayerRow(row);
}

void TMAPEditLayers::Edit1KeyPress() { StoreLayerEdits(shownLayer); }

void TMAPEditLayers::Button1Click() {
  StoreLayerEdits(shownLayer);
  done(shownLayer + 1);
}

// Unstored texts are dropped along with the layer. shownLayer names a freed slot until
// SelectLayerRow sets it again.
void TMAPEditLayers::XLayerClick() {
  if (shownLayer < 0 || shownLayer == ActiveLayer) return;
  RecordMapEdit(QStringLiteral("Delete Layer"));
  FreeLayerAndRebuildDrawOrder(shownLayer);
  FillLayerList();
  SelectLayerRow(0);
  Redraw();
}

// Direction 1 moves up and -1 down: from row 2, up gives target row 1. Pending texts are stored
// first because the refill would replace them with the old ones, and the slot is read from
// rowLayers before that list is rebuilt.
void TMAPEditLayers::MoveSelected(int direction) {
  const int row = ui->Layers->currentRow();
  if (row < 0 || row >= int(rowLayers.size())) return;
  const int target = row - direction;  // up on the list is later in the draw order
  if (target < 0 || target >= int(rowLayers.size())) return;
  StoreLayerEdits(shownLayer);
  RecordMapEdit(QStringLiteral("Layer Draw Priority"));
  MoveLayerInDrawOrder(rowLayers[size_t(row)], direction);
  FillLayerList();
  SelectLayerRow(target);
  Redraw();
}

void TMAPEditLayers::MoveUpClick() { MoveSelected(1); }
void TMAPEditLayers::MoveDownClick() { MoveSelected(-1); }

// Connected to clicked, which setChecked does not emit, so showing a layer never lands here. On is
// written at once, and a later StoreLayerEdits finds no difference in it.
void TMAPEditLayers::CheckBox1Click() {
  if (shownLayer < 0 || size_t(shownLayer) >= MapLayers.size()) return;
  RecordMapEdit(QStringLiteral("Layer On/Off"));
  MapLayers[size_t(shownLayer)].On = ui->CheckBox1->isChecked() ? 1 : 0;
  Redraw();
  if (MainForm && MapLayers[size_t(shownLayer)].Kind == LayerElevations) MainForm->UpdateElevationMenuCaption();
}

void TMAPEditLayers::TrackBar1Change(int value) {
  if (showing_ || shownLayer < 0 || size_t(shownLayer) >= MapLayers.size()) return;
  // One undo step for the changes made to one layer's range in a row.
  zoomUndo_.Before(QStringLiteral("Layer Zoom Range"), QString::number(shownLayer));
  MapLayers[size_t(shownLayer)].ZoomFrom = value;
  ShowZoomRange(shownLayer);
}

// Uses the same title and layer key as TrackBar1Change, so moving either end of one layer's range
// belongs to the same run of changes.
void TMAPEditLayers::TrackBar2Change(int value) {
  if (showing_ || shownLayer < 0 || size_t(shownLayer) >= MapLayers.size()) return;
  zoomUndo_.Before(QStringLiteral("Layer Zoom Range"), QString::number(shownLayer));
  MapLayers[size_t(shownLayer)].ZoomTo = value;
  ShowZoomRange(shownLayer);
}

// Texts are stored first because the refill replaces them. A negative result means no layer was
// added, and the list and selection then stay as they are.
void TMAPEditLayers::AddLayerClick(int kind) {
  StoreLayerEdits(shownLayer);
  RecordMapEdit(QStringLiteral("Add Layer"));
  if (AddLayerOfKind(kind, LayerNaming::Manager, 100) < 0) return;
  FillLayerList();
  SelectLayerRow(0);
}

// The help window is made at the first click and kept, so later clicks bring the same one to the
// front.
void TMAPEditLayers::btnHelpClick() {
  if (!help_) help_ = new TGenericHelpForm(this, QStringLiteral("Map Layers.rtf"));
  help_->show();
  help_->raise();
}
