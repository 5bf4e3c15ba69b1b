/*
 * Gathers the kind, sources and destination of a layer merge and passes them to MergeLayers.
 * FillLayerLists rebuilds both lists and listedLayers together, and MergeClick turns rows back
 * into layer slots through listedLayers, so the three must stay in step. They are refilled on each
 * showing, when a kind is clicked and after each merge.
 */
#include "TMergeLayers.h"

#include "FileTextEntry.h"
#include "LayerMerge.h"
#include "MainForm.h"
#include "MapEditSupport.h"
#include "MapLayers.h"
#include "ui_TMergeLayers.h"

TMergeLayers::TMergeLayers(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TMergeLayers>()) {
  ui->setupUi(this);
  // Texts the files keep: only the characters they can hold are taken.
  KeepFileText(ui->Edit1);
  for (QRadioButton* b : {ui->RadioButton1, ui->RadioButton2, ui->RadioButton3, ui->RadioButton4})
    connect(b, &QRadioButton::clicked, this, [this] { FillLayerLists(); });
  connect(ui->DstLyr, &QListWidget::currentRowChanged, this, [this] { DstLyrClick(); });
  connect(ui->Button2, &QPushButton::clicked, this, [this] { MergeClick(); });
  connect(ui->Button1, &QPushButton::clicked, this, [this] { accept(); });
  FillLayerLists();
}

TMergeLayers::~TMergeLayers() = default;

void TMergeLayers::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FillLayerLists();
}

int TMergeLayers::ChosenKind() const {
  if (ui->RadioButton2->isChecked()) return LayerHexLines;
  if (ui->RadioButton3->isChecked()) return LayerHexSides;
  if (ui->RadioButton4->isChecked()) return LayerText;
  return LayerSymbols;
}

void TMergeLayers::FillLayerLists() {
  ListLayersOfKind(ChosenKind(), listedLayers);
  ui->SrcLyrs->clear();
  ui->DstLyr->clear();
  ui->DstLyr->addItem(QStringLiteral("Create New Layer"));
  for (int slot : listedLayers) {
    auto* item = new QListWidgetItem(MapLayers[size_t(slot)].Name, ui->SrcLyrs);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    ui->DstLyr->addItem(MapLayers[size_t(slot)].Name);
  }
  ui->DstLyr->setCurrentRow(0);
  // Called directly so that the name box is right even if setting the row raised no change signal.
  DstLyrClick();
}

// A name is needed only for a new layer, which row 0 or no current row (-1) stands for.
void TMergeLayers::DstLyrClick() { ui->Edit1->setEnabled(ui->DstLyr->currentRow() <= 0); }

void TMergeLayers::MergeClick() {
  DynamicArray<int> sources;
  for (int row = 0; row < ui->SrcLyrs->count() && row < int(listedLayers.size()); ++row)
    if (ui->SrcLyrs->item(row)->checkState() == Qt::Checked) sources.push_back(listedLayers[size_t(row)]);
  const int row = ui->DstLyr->currentRow();
  // The "Create New Layer" row shifts the layers down by one. With slots {7, 4} listed, row 2
  // means slot 4, and row 0 or no row gives -1 for a new layer.
  const int destination = row <= 0 || row > int(listedLayers.size()) ? -1 : listedLayers[size_t(row - 1)];
  RecordMapEdit(QStringLiteral("Merge Layers"));
  MergeLayers(ChosenKind(), sources, destination, ui->Edit1->text(), ui->CheckBox1->isChecked());
  if (MainForm) MainForm->RedrawMap();
  // The merge may have added or deleted layers, so the old slots no longer hold; refilling also
  // clears the ticks.
  FillLayerLists();
}
