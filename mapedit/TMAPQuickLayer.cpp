/*
 * Shows the map's layers in a small tool window, where they can be switched on or off, made
 * active, reordered, renamed, added and deleted. RefillLayerGrid copies the shared draw order into
 * rowLayers, and PaintGrid draws those rows from the current MapLayers. Rows count from 1 in
 * selectedRow and RowLayer but from 0 in the table widget. Clicks and buttons go through RowLayer
 * to find the layer slot, and RecordMapEdit is called before a change to the layers, not after it.
 * Changes to the order or number of layers need a refill; other changes need only a repaint.
 */
#include "TMAPQuickLayer.h"

#include "ActiveLayerLabel.h"
#include "DialogSeam.h"
#include "DisplayLevel.h"
#include "FileTextEntry.h"
#include "LayerTableEdits.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapEditSupport.h"
#include "ObjectEditState.h"
#include "SketchPanelInstall.h"
#include "TDsnPnl_Sketch.h"
#include "MapLayers.h"
#include "ModalDialogs.h"
#include "TerrainSetLink.h"
#include "TMAPAdjustImageLayer.h"
#include "TMapGetPinToLvl.h"
#include "ui_TMAPQuickLayer.h"

#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <algorithm>

namespace {
// A cell's text starts 5 pixels in; the item view keeps as much again on the right.
constexpr int KindCellMargin = 12;

// Also measured by the constructor to size the kind column, so a kind added here belongs in that
// loop too, or its text may be cut off.
QString KindText(int kind) {
  switch (kind) {
    case LayerSymbols: return QStringLiteral("SYMS");
    case LayerHexLines: return QStringLiteral("LINES");
    case LayerHexSides: return QStringLiteral("SIDES");
    case LayerElevations: return QStringLiteral("ELEV");
    case LayerText: return QStringLiteral("TEXT");
    case LayerGrid: return QStringLiteral("GRID");
    case LayerImage: return QStringLiteral("IMAGE");
    case LayerObjects: return QStringLiteral("OBJECT");
    default: return QStringLiteral("?");
  }
}
}  // namespace

TMAPQuickLayer::TMAPQuickLayer(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint), ui(std::make_unique<Ui::TMAPQuickLayer>()) {
  ui->setupUi(this);
  // Texts the files keep: only the characters they can hold are taken.
  KeepFileText(ui->LyrNam);
  ui->InfGrd->setHorizontalHeaderLabels({QStringLiteral("0/1"), QStringLiteral("Name"), QStringLiteral("Type")});
  ui->InfGrd->verticalHeader()->hide();
  ui->InfGrd->setColumnWidth(0, 22);
  ui->InfGrd->setColumnWidth(1, 167);
  // The kind column is as wide as its widest text needs in the font it is shown in.
  int kindWidth = 50;
  // The width never falls below 50. A widest text of 45 pixels gives 45 + 12 = 57, while one of 30
  // gives 42 and leaves the 50.
  for (int kind : {LayerSymbols, LayerHexLines, LayerHexSides, LayerElevations, LayerText, LayerGrid,
                   LayerImage, LayerObjects})
    kindWidth = std::max(kindWidth, ui->InfGrd->fontMetrics().horizontalAdvance(KindText(kind)) + KindCellMargin);
  ui->InfGrd->setColumnWidth(2, kindWidth);
  ui->InfGrd->verticalHeader()->setDefaultSectionSize(15);
  // Mouse presses on a table arrive at its viewport, not at the table itself, so the filter has to
  // sit there.
  ui->InfGrd->viewport()->installEventFilter(this);

  menuBar_ = new QMenuBar(this);
  QMenu* utilities = menuBar_->addMenu(QStringLiteral(" Utilities"));
  addMenu_ = utilities->addMenu(QStringLiteral("Add Layer"));
  addMenu_->setObjectName(QStringLiteral("AddLayer1"));
  const std::pair<const char*, int> items[] = {{"Symbols", LayerSymbols}, {"Lines ", LayerHexLines},
                                               {"Sides ", LayerHexSides}, {"Text ", LayerText}};
  // Runs parallel to items: entry i names the action made from items[i], and the loop count of 4
  // must match both arrays.
  const char* names[] = {"Symbol1", "Lines1", "Sides1", "Text1"};
  for (size_t i = 0; i < 4; ++i) {
    QAction* action = addMenu_->addAction(QString::fromLatin1(items[i].first));
    action->setObjectName(QLatin1String(names[i]));
    // The kind is captured by value because items is gone once the constructor returns.
    connect(action, &QAction::triggered, this, [this, k = items[i].second] { AddLayerClick(k); });
  }
  addMenu_->addSeparator();
  QAction* images = addMenu_->addAction(QStringLiteral("Images"));
  images->setObjectName(QStringLiteral("CreateImageLayer1"));
  connect(images, &QAction::triggered, this, [this] { AddLayerClick(LayerImage); });
  QAction* objects = addMenu_->addAction(QStringLiteral("Objects"));
  objects->setObjectName(QStringLiteral("CreateObjectLayer1"));
  connect(objects, &QAction::triggered, this, [this] { AddLayerClick(LayerObjects); });
  QAction* remove = utilities->addAction(QStringLiteral("Delete Selected Layer"));
  remove->setObjectName(QStringLiteral("DeleteSelectedLayer1"));
  deleteItem_ = remove;
  connect(remove, &QAction::triggered, this, [this] { DeleteSelectedLayer1Click(); });
  static_cast<QVBoxLayout*>(layout())->setMenuBar(menuBar_);

  connect(ui->Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(ui->MoveUp, &QToolButton::clicked, this, [this] { MoveUpClick(); });
  connect(ui->MoveDown, &QToolButton::clicked, this, [this] { MoveDownClick(); });
  connect(ui->KeepLayerOrderCB, &QCheckBox::clicked, this, [this] { KeepLayerOrderCBClick(); });
  // textEdited reports only the user's typing, not setText, so showing another layer's name in the
  // box does not rename anything.
  connect(ui->LyrNam, &QLineEdit::textEdited, this, [this](const QString& t) { LyrNamChange(t); });
  // setChecked does not emit clicked, so taking over the stored setting does not run
  // KeepLayerOrderCBClick.
  ui->KeepLayerOrderCB->setChecked(KeepLayerOrder);
  UpdateMenuItems();
}

// Called from PaintGrid, so the menu follows both the loaded state of the map and the selected
// row. Deleting needs a row that still names a layer in use.
void TMAPQuickLayer::UpdateMenuItems() {
  for (QAction* action : addMenu_->actions()) action->setEnabled(MapData.Loaded);
  deleteItem_->setEnabled(MapData.Loaded && RowLayer(selectedRow) >= 0);
}

TMAPQuickLayer::~TMAPQuickLayer() = default;

// Repaints the rows already listed without rebuilding them. A slot freed while the window was
// hidden comes out as a blank row, because RowLayer rejects it.
void TMAPQuickLayer::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  PaintGrid();
}

bool TMAPQuickLayer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui->InfGrd->viewport() && event->type() == QEvent::MouseButtonPress) {
    auto* press = static_cast<QMouseEvent*>(event);
    const QModelIndex index = ui->InfGrd->indexAt(press->position().toPoint());
    if (index.isValid()) InfGrdMouseDown(index.row() + 1, index.column(), press->button());
    // Every press is consumed, even one below the last row, so the table never starts its own
    // selection or cell editing; the highlight comes from PaintGrid alone.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TMAPQuickLayer::Redraw() {
  if (MainForm) MainForm->RedrawMap();
}

// Turns a row counted from 1 into a layer slot, or -1. With rowLayers holding 4 and 2, row 1 gives
// 4, row 2 gives 2, and rows 0 and 3 give -1. The slot is checked again on each call because the
// layer may have been freed since the last refill.
int TMAPQuickLayer::RowLayer(int row) const {
  if (row < 1 || row > int(rowLayers.size())) return -1;
  const int slot = rowLayers[size_t(row - 1)];
  return slot >= 0 && size_t(slot) < MapLayers.size() && MapLayers[size_t(slot)].Kind != LayerFree ? slot : -1;
}

void TMAPQuickLayer::ShowLayersOfKind(int kind) {
  filterKind = kind;
  // The refill must come first, as the search below needs the new rows. It also paints with the
  // old selection, which is why PaintGrid runs again at the end.
  RefillLayerGrid();
  selectedRow = -1;
  for (size_t i = 0; i < rowLayers.size(); ++i)
    if (rowLayers[i] == ActiveLayer) selectedRow = int(i) + 1;
  {
    // With no row picked the name box names nothing, rather than a layer shown before.
    QSignalBlocker block(ui->LyrNam);
    // A positive selectedRow means ActiveLayer was found in rowLayers, which holds only slots
    // inside MapLayers, so the index is in range.
    ui->LyrNam->setText(selectedRow > 0 ? MapLayers[size_t(ActiveLayer)].Name : QString());
  }
  PaintGrid();
}

void TMAPQuickLayer::RefillLayerGrid() {
  rowLayers.clear();
  savedOn.clear();
  // Read backwards, so the layer last in the draw order is in the top row: an order of 0, 2, 1
  // lists 1, 2, 0. Slots outside the table are skipped.
  for (auto it = LayerDrawOrder.rbegin(); it != LayerDrawOrder.rend(); ++it) {
    if (*it < 0 || size_t(*it) >= MapLayers.size()) continue;
    rowLayers.push_back(*it);
    // Kept in step with rowLayers, one entry per row; Button1Click restores the layers from this
    // snapshot.
    savedOn.push_back(MapLayers[size_t(*it)].On ? 1 : 0);
  }
  showingAll = true;
  ui->InfGrd->setRowCount(int(rowLayers.size()));
  PaintGrid();
}

void TMAPQuickLayer::PaintGrid() {
  UpdateMenuItems();
  const QColor selectedBack(215, 215, 255);
  const QColor activeBack(128, 128, 192);
  for (int r = 0; r < ui->InfGrd->rowCount(); ++r) {
    const int slot = RowLayer(r + 1);
    const layer_struct* layer = slot >= 0 ? &MapLayers[size_t(slot)] : nullptr;
    const QString texts[3] = {layer ? (layer->On ? QStringLiteral("X") : QStringLiteral("-")) : QString(),
                              layer ? layer->Name.toUpper() : QString(),
                              layer ? KindText(layer->Kind) : QString()};
    QColor back = Qt::white;
    QColor fore = Qt::black;
    // Later choices win. A selected row gets the light back, an unselected row of another kind
    // gets grey text, and the active layer overrides both.
    if (r + 1 == selectedRow) back = selectedBack;
    else if (layer && layer->Kind != filterKind) fore = QColor(Qt::gray);
    if (slot >= 0 && slot == ActiveLayer) {
      back = activeBack;
      fore = Qt::white;
    }
    for (int c = 0; c < 3; ++c) {
      QTableWidgetItem* item = ui->InfGrd->item(r, c);
      // Cells are created on the first paint and reused afterwards. The table owns them once
      // setItem has been called.
      if (!item) {
        item = new QTableWidgetItem;
        ui->InfGrd->setItem(r, c, item);
      }
      item->setText(texts[c]);
      item->setBackground(back);
      item->setForeground(fore);
    }
  }
}

// A right press only moves the selection. A left press in column 0 switches the layer on or off,
// and in the other columns makes it active if its kind is the one being shown. Pressing the active
// layer changes no layer.
void TMAPQuickLayer::InfGrdMouseDown(int row, int column, Qt::MouseButton button) {
  if (rowLayers.empty() || row < 1 || row > int(rowLayers.size())) return;
  selectedRow = row;
  // Ends the current rename, so typing after a click starts a new undo step.
  renameUndo_.Break();
  if (button == Qt::RightButton) {
    PaintGrid();
    return;
  }
  const int slot = RowLayer(row);
  if (slot < 0) return;
  // This reference is used down to the name box, so nothing called in between may reallocate
  // MapLayers.
  layer_struct& layer = MapLayers[size_t(slot)];
  if (slot != ActiveLayer) {
    if (column == 0) {
      RecordMapEdit(QStringLiteral("Layer On/Off"));
      layer.On = layer.On ? 0 : 1;
    } else if (layer.Kind == filterKind) {
      // An undo step is recorded only when the layer is off; picking one that is already on adds
      // none.
      if (!layer.On) RecordMapEdit(QStringLiteral("Layer On/Off"));
      SetActiveLayer(MainForm, slot);
      // An open picture layer editor takes up the picture layer picked here.
      if (layer.Kind == LayerImage && ImageLayerEditor() && ImageLayerEditor()->isVisible())
        ImageLayerEditor()->ShowLayer(slot);
      // An object layer pinned to another zoom level switches the map to that level. With 5
      // levels, a PinLevel of 4 is used, while -1 or 5 leaves the zoom as it is.
      if (layer.Kind == LayerObjects && layer.PinLevel != ZoomLevel && layer.PinLevel >= 0 &&
          layer.PinLevel < TerrainZoomLevelCount()) {
        BuildScaledZoomLevel(100, layer.PinLevel);
        if (MainForm) MainForm->UpdateZoomButtons();
      }
      // The object panel edits the objects of the layer picked here.
      if (layer.Kind == LayerObjects && DsnPnl_Sketch) {
        // The selection is cleared before the layer changes, so that no object picked on the
        // former layer stays selected.
        ClearObjectSelection();
        ObjectEdit.Layer = slot;
        DsnPnl_Sketch->FillObjectList(slot);
      }
    }
  }
  {
    QSignalBlocker block(ui->LyrNam);
    ui->LyrNam->setText(layer.Name);
  }
  PaintGrid();
  Redraw();
}

// Switches between two states. With layers on, off, on and the first one active, the first press
// leaves on, off, off and the second brings back on, off, on. The active layer's own state is not
// touched by the first press.
void TMAPQuickLayer::Button1Click() {
  if (showingAll) {
    RecordMapEdit(QStringLiteral("Active Layer Only"));
    for (int slot : rowLayers)
      if (slot != ActiveLayer && slot >= 0 && size_t(slot) < MapLayers.size()) MapLayers[size_t(slot)].On = 0;
    showingAll = false;
    ui->Button1->setText(QStringLiteral("RESTORE"));
  } else {
    RecordMapEdit(QStringLiteral("Restore Layers"));
    for (size_t i = 0; i < rowLayers.size(); ++i)
      if (rowLayers[i] >= 0 && size_t(rowLayers[i]) < MapLayers.size())
        MapLayers[size_t(rowLayers[i])].On = uint8_t(savedOn[i]);
    showingAll = true;
    ui->Button1->setText(QStringLiteral("ACTIVE LAYER ONLY"));
  }
  PaintGrid();
  Redraw();
}

void TMAPQuickLayer::MoveDownClick() {
  const int slot = RowLayer(selectedRow);
  if (slot < 0 || selectedRow >= int(rowLayers.size())) return;
  RecordMapEdit(QStringLiteral("Layer Draw Priority"));
  // The list runs against the draw order, so one row down is one step earlier, hence -1.
  MoveLayerInDrawOrder(slot, -1);
  // Moved before the refill so that the repaint highlights the same layer in its new row.
  ++selectedRow;
  RefillLayerGrid();
  Redraw();
}

void TMAPQuickLayer::MoveUpClick() {
  const int slot = RowLayer(selectedRow);
  // Stops at row 1, which has nothing above it, and also when no row is selected.
  if (slot < 0 || selectedRow < 2) return;
  RecordMapEdit(QStringLiteral("Layer Draw Priority"));
  MoveLayerInDrawOrder(slot, 1);
  --selectedRow;
  RefillLayerGrid();
  Redraw();
}

// Changes a program setting rather than the map, so no undo step is recorded.
void TMAPQuickLayer::KeepLayerOrderCBClick() {
  KeepLayerOrder = ui->KeepLayerOrderCB->isChecked();
  Redraw();
}

void TMAPQuickLayer::LyrNamChange(const QString& text) {
  const int slot = RowLayer(selectedRow);
  if (slot < 0) return;
  // Typing a name is one undo step, however many keys it takes, until another step comes between.
  renameUndo_.Before(QStringLiteral("Rename Layer"), QString::number(slot));
  MapLayers[size_t(slot)].Name = text;
  PaintGrid();
}

void TMAPQuickLayer::DeleteSelectedLayer1Click() {
  const int slot = RowLayer(selectedRow);
  if (slot < 0) return;
  if (slot == ActiveLayer) {
    ShowMessageDialog(QStringLiteral("Active Layer Removal"), QStringLiteral("The Active Layer cannot be removed"),
                      QStringLiteral("mtWarning"), QStringLiteral("Ok"));
    return;
  }
  const int answer = ShowMessageDialog(QStringLiteral("Delete Layer?"),
                                       QStringLiteral("Delete layer ") + MapLayers[size_t(slot)].Name + QStringLiteral(" ?"),
                                       QStringLiteral("mtConfirmation"), QStringLiteral("Yes|No"));
  // Answers count from 1 in button order, so 2 is No.
  if (answer == 2) return;
  RecordMapEdit(QStringLiteral("Delete Layer"));
  FreeLayerAndRebuildDrawOrder(slot);
  // rowLayers still has its old length here, so this has to run before the refill. With 5 rows,
  // deleting row 5 selects row 4; deleting row 3 keeps 3, which then shows the former row 4.
  if (selectedRow == int(rowLayers.size())) --selectedRow;
  RefillLayerGrid();
  Redraw();
}

int TMAPQuickLayer::AskPinLevel() {
  TMapGetPinToLvl dialog(this);
  const int answer = RunModal(dialog);
  // The dialog's result is the level plus one, which leaves 0 free for cancelling: 1 gives level
  // 0, 3 gives level 2, and 0 gives -1.
  return answer > 0 ? answer - 1 : -1;
}

void TMAPQuickLayer::AddLayerClick(int kind) {
  int level = 0;
  if (kind == LayerObjects) {
    // Asked before RecordMapEdit, so cancelling leaves no undo step behind. Other kinds skip the
    // question and pass level 0.
    level = AskPinLevel();
    if (level < 0) return;
  }
  RecordMapEdit(QStringLiteral("Add Layer"));
  if (AddLayerOfKind(kind, LayerNaming::QuickBox, level) < 0) return;
  RefillLayerGrid();
}
