/*
 * Moves or deletes ticked items of a layer across the map, and replaces rotation symbols. The
 * radio buttons choose a layer kind, FillLayerLists puts the slots of that kind into listedLayers,
 * and picking a source row fills the item list. MoveOrDeleteItems then gathers the ticked rows,
 * records an undo step, changes the layers and redraws. Both layer lists share listedLayers, and
 * the item rows run parallel to itemValues and itemNames.
 */
#include "TQOR_MoveItemsForm.h"

#include "DialogSeam.h"
#include "Edition.h"
#include "LayerItemMove.h"
#include "MainForm.h"
#include "MapEditSupport.h"
#include "MapLayers.h"
#include "ui_TQOR_MoveItemsForm.h"

TQOR_MoveItemsForm::TQOR_MoveItemsForm(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TQOR_MoveItemsForm>()) {
  ui->setupUi(this);
  for (QRadioButton* b : {ui->RadioButton1, ui->RadioButton2, ui->RadioButton3, ui->RadioButton4})
    connect(b, &QRadioButton::clicked, this, [this] {
      // Rotation symbols are replaced in the listed layers, so the button works only while those
      // are symbol layers.
      ui->XRotSyms->setEnabled(ui->RadioButton1->isChecked());
      FillLayerLists();
    });
  connect(ui->SrcLyrs, &QListWidget::currentRowChanged, this, [this](int row) { SrcLyrsClick(row); });
  connect(ui->MveBtn, &QPushButton::clicked, this, [this] { MoveOrDeleteItems(1); });
  connect(ui->Button1, &QPushButton::clicked, this, [this] { MoveOrDeleteItems(0); });
  connect(ui->XRotSyms, &QPushButton::clicked, this, [this] { XRotSymsClick(); });
  connect(ui->DneBtn, &QPushButton::clicked, this, [this] { accept(); });
  ui->XRotSyms->setVisible(Edition != 2);
  FillLayerLists();
}

TQOR_MoveItemsForm::~TQOR_MoveItemsForm() = default;

void TQOR_MoveItemsForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Repeats the constructor's test, so the button follows the value Edition has when the dialog is
  // shown.
  ui->XRotSyms->setVisible(Edition != 2);
}

int TQOR_MoveItemsForm::ChosenKind() const {
  if (ui->RadioButton2->isChecked()) return LayerHexLines;
  if (ui->RadioButton3->isChecked()) return LayerHexSides;
  if (ui->RadioButton4->isChecked()) return LayerText;
  return LayerSymbols;
}

void TQOR_MoveItemsForm::FillLayerLists() {
  ListLayersOfKind(ChosenKind(), listedLayers);
  // Clearing the source list moves its current row, which would otherwise call SrcLyrsClick in the
  // middle of the refill.
  QSignalBlocker block(ui->SrcLyrs);
  ui->SrcLyrs->clear();
  ui->DstLyrs->clear();
  for (int slot : listedLayers) {
    ui->SrcLyrs->addItem(MapLayers[size_t(slot)].Name);
    ui->DstLyrs->addItem(MapLayers[size_t(slot)].Name);
  }
}

void TQOR_MoveItemsForm::FillItemList(int layer) {
  ui->ItmLst->clear();
  ListLayerItems(layer, itemValues, itemNames);
  for (const QString& name : itemNames) {
    auto* item = new QListWidgetItem(name, ui->ItmLst);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
}

void TQOR_MoveItemsForm::SrcLyrsClick(int row) {
  if (row < 0 || row >= int(listedLayers.size())) return;
  sourceLayer = listedLayers[size_t(row)];
  FillItemList(sourceLayer);
}

void TQOR_MoveItemsForm::MoveOrDeleteItems(int mode) {
  const int sourceRow = ui->SrcLyrs->currentRow();
  if (sourceRow < 0 || sourceRow >= int(listedLayers.size())) return;
  const int source = listedLayers[size_t(sourceRow)];
  // Stays -1 for a deletion, mode 0, which needs no destination row.
  int destination = -1;
  if (mode == 1) {
    const int row = ui->DstLyrs->currentRow();
    if (row < 0 || row >= int(listedLayers.size())) return;
    destination = listedLayers[size_t(row)];
    // Moving a layer's items onto itself would change nothing, so no undo step is recorded for it.
    if (destination == source) return;
  }
  DynamicArray<int> values;
  DynamicArray<QString> names;
  for (int row = 0; row < ui->ItmLst->count() && row < int(itemValues.size()); ++row) {
    if (ui->ItmLst->item(row)->checkState() != Qt::Checked) continue;
    values.push_back(itemValues[size_t(row)]);
    names.push_back(itemNames[size_t(row)]);
  }
  if (values.empty()) return;
  // Recorded before the layers change, and only after every check has passed, so a refused click
  // leaves no undo step behind.
  RecordMapEdit(mode == 1 ? QStringLiteral("Move Layer Items") : QStringLiteral("Delete Layer Items"));
  MoveOrDeleteLayerItems(source, destination, mode, values, names);
  if (MainForm) MainForm->RedrawMap();
  // Lists the source again, since its items have just changed; this also clears the ticks.
  FillItemList(source);
}

void TQOR_MoveItemsForm::XRotSymsClick() {
  RecordMapEdit(QStringLiteral("Replace Rotation Symbols"));
  const int replaced = ReplaceRotationSymbols(listedLayers);
  Dialogs().systemBox(QStringLiteral("Information"),
                      QStringLiteral("System Rotation Symbols Removed: %1").arg(replaced));
  if (MainForm) MainForm->RedrawMap();
}
