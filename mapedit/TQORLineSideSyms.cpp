/*
 * Lets the user turn hex lines or hex sides of one layer into symbols on another, while the dialog
 * itself switches the source layer's visibility. SetMode comes first: it picks the kind and saves
 * each layer's shown flag in savedVisibility. Showing the dialog fills the layer lists, a click on
 * a source layer fills the item list, and GenerateSymbols reads the rows chosen in all three. The
 * lists run parallel to sourceLayers, destLayers and itemTypes, so a row number is the index into
 * the matching array.
 */
#include "TQORLineSideSyms.h"

#include "HelpViewer.h"
#include "LayerAccess.h"
#include "LineSymbolGeneration.h"
#include "MapGlobals.h"
#include "MapUndo.h"
#include "ui_TQORLineSideSyms.h"

#include <set>
#include <utility>

TQORLineSideSyms::TQORLineSideSyms(QWidget* owner, std::function<void()> redraw)
    : QDialog(owner), ui(std::make_unique<Ui::TQORLineSideSyms>()), redraw_(std::move(redraw)) {
  ui->setupUi(this);
  ui->GroupBox1->hide();
  connect(ui->LinesRB, &QRadioButton::toggled, this, [this](bool on) {
    if (on) FillLayerLists();
  });
  connect(ui->SidesRB, &QRadioButton::toggled, this, [this](bool on) {
    if (on) FillLayerLists();
  });
  connect(ui->SrcLyrs, &QListWidget::itemClicked, this, [this] { SrcLyrsClick(); });
  connect(ui->MveBtn, &QPushButton::clicked, this, [this] { GenerateSymbols(); });
  connect(ui->DneBtn, &QPushButton::clicked, this, [this] { accept(); });
  connect(ui->btnHlp, &QPushButton::clicked, this, [this] { HelpClick(); });
}

// Covers a dialog destroyed without passing through done(); after done() this does nothing.
TQORLineSideSyms::~TQORLineSideSyms() { RestoreVisibility(); }

void TQORLineSideSyms::SetMode(int mode) {
  sourceLayer = -1;
  ui->SrcLyrs->clear();
  ui->ItmLst->clear();
  ui->DstLyrs->clear();
  {
    // With the buttons' signals blocked, checking one does not run FillLayerLists through the
    // toggled handlers; showEvent fills the lists later.
    const QSignalBlocker quietLines(ui->LinesRB);
    const QSignalBlocker quietSides(ui->SidesRB);
    if (mode == 1) {
      ui->LinesRB->setChecked(true);
      ui->Label1->setText(QStringLiteral("Source Line Layers"));
      setWindowTitle(QStringLiteral("Generate Line Symbols"));
    } else {
      ui->SidesRB->setChecked(true);
      ui->Label1->setText(QStringLiteral("Source Side Layers"));
      setWindowTitle(QStringLiteral("Generate Side Symbols"));
    }
  }
  savedVisibility.clear();
  // Saved by slot, so the flags match up again only while MapLayers keeps its order.
  for (const layer_struct& layer : MapLayers) savedVisibility.push_back(layer.On);
  restored_ = false;
}

int TQORLineSideSyms::ChosenKind() const {
  return ui->LinesRB->isChecked() ? LayerHexLines : LayerHexSides;
}

void TQORLineSideSyms::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FillLayerLists();
}

void TQORLineSideSyms::FillLayerLists() {
  sourceLayers.clear();
  destLayers.clear();
  ui->SrcLyrs->clear();
  ui->DstLyrs->clear();
  const int kind = ChosenKind();
  // Topmost first.
  for (auto it = LayerDrawOrder.rbegin(); it != LayerDrawOrder.rend(); ++it) {
    const layer_struct* layer = LayerAt(*it);
    if (!layer || layer->Kind != kind) continue;
    ui->SrcLyrs->addItem(layer->Name);
    sourceLayers.push_back(*it);
  }
  // Without a source layer of the chosen kind there is nothing to convert, so the destination list
  // stays empty too.
  if (sourceLayers.empty()) return;
  for (auto it = LayerDrawOrder.rbegin(); it != LayerDrawOrder.rend(); ++it) {
    const layer_struct* layer = LayerAt(*it);
    if (!layer || layer->Kind != LayerSymbols) continue;
    ui->DstLyrs->addItem(layer->Name);
    destLayers.push_back(*it);
  }
}

void TQORLineSideSyms::FillItemList(int layer) {
  ui->ItmLst->clear();
  itemTypes = LineTypesInLayer(layer);
  for (int type : itemTypes) {
    // A type beyond the line definitions still shows, by its number.
    const QString name = type < int(LineDefinitions.size())
                             ? QString::fromLatin1(LineDefinitions[size_t(type)].Name)
                             : QStringLiteral("Line Type %1").arg(type);
    auto* item = new QListWidgetItem(name, ui->ItmLst);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
}

void TQORLineSideSyms::SrcLyrsClick() {
  // The layer picked before is hidden even if it was shown when the dialog opened; its own flag
  // waits in savedVisibility.
  if (layer_struct* previous = LayerAt(sourceLayer)) previous->On = 0;
  const int row = ui->SrcLyrs->currentRow();
  if (row >= 0 && row < int(sourceLayers.size())) {
    sourceLayer = sourceLayers[size_t(row)];
    FillItemList(sourceLayer);
    if (layer_struct* shown = LayerAt(sourceLayer)) shown->On = 1;
  }
  if (redraw_) redraw_();
}

int TQORLineSideSyms::GenerateSymbols() {
  const int sourceRow = ui->SrcLyrs->currentRow();
  const int destRow = ui->DstLyrs->currentRow();
  // currentRow is -1 when nothing is picked, so a missing source or destination ends here with 0
  // added.
  if (sourceRow < 0 || sourceRow >= int(sourceLayers.size()) || destRow < 0 ||
      destRow >= int(destLayers.size()))
    return 0;
  std::set<int> chosen;
  for (int row = 0; row < ui->ItmLst->count() && row < int(itemTypes.size()); ++row)
    if (ui->ItmLst->item(row)->checkState() == Qt::Checked) chosen.insert(itemTypes[size_t(row)]);
  if (chosen.empty()) return 0;
  int added = 0;
  // The step keeps the layers shown as they were before the dialog, as they are again once it
  // closes: the source layers it shows meanwhile are not the user's choice.
  SwapVisibility();
  // The first swap has put the user's flags into MapLayers, and the swap inside the callback
  // brings the dialog's flags back before any symbol is added. The two must stay paired.
  RecordMapEditIf(windowTitle(), [&] {
    SwapVisibility();
    added = GenerateLinkedSymbols(sourceLayers[size_t(sourceRow)], destLayers[size_t(destRow)], chosen);
    return added > 0;
  });
  if (redraw_) redraw_();
  return added;
}

// Its own inverse: a layer hidden by the dialog (0) with a saved 1 becomes 1 with a saved 0, and a
// second call returns both to where they were.
void TQORLineSideSyms::SwapVisibility() {
  for (size_t slot = 0; slot < savedVisibility.size() && slot < MapLayers.size(); ++slot)
    std::swap(MapLayers[slot].On, savedVisibility[slot]);
}

void TQORLineSideSyms::RestoreVisibility() {
  // Runs once per SetMode. Otherwise the destructor, coming after done(), would write the old
  // flags over visibility changed since the dialog closed.
  if (restored_) return;
  restored_ = true;
  for (size_t slot = 0; slot < savedVisibility.size() && slot < MapLayers.size(); ++slot)
    MapLayers[slot].On = savedVisibility[slot];
}

void TQORLineSideSyms::done(int result) {
  // Done, Escape and the close box all end here: the layers show as they did before.
  RestoreVisibility();
  if (redraw_) redraw_();
  QDialog::done(result);
}

void TQORLineSideSyms::HelpClick() {
  if (!help_) help_ = new TGenericHelpForm(this, QStringLiteral("Gen Line and Side Syms.rtf"));
  help_->show();
  help_->raise();
}
