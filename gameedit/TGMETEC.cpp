/*
 * Edits the line of sight chart in two modes: the radio buttons decide whether TerrainEffects or
 * LineEffects is read and written, and which list and preview go with it. A picked row passes
 * through SelectTecEntry, which turns it into an entry index in CurrentEntry, fills the fields and
 * draws the preview. Changes go back through ChangeEntry, which wraps them in a game action.
 * Storing has to come before selecting, because StoreTecEntry writes what the fields hold to the
 * entry CurrentEntry still names.
 */
#include "TGMETEC.h"

#include "DialogSeam.h"
#include "GameAction.h"
#include "GameRecords.h"
#include "MapGlobals.h"
#include "PiecePictures.h"
#include "SymbolOrder.h"
#include "SymbolSetModel.h"
#include "TerrainEffectsChart.h"
#include "ZoomGeometry.h"
#include "ui_TGMETEC.h"

#include <QPainter>

namespace {
int TerrainSymbolCount() { return TerrainSymbolSets.empty() ? 0 : int(TerrainSymbolSets[0].Symbols.size()); }

// Style 1 and every number without a case give a solid line. Style 0 never gets here, since
// DrawLineSample returns before asking for a pen.
Qt::PenStyle SamplePen(int penStyle) {
  switch (penStyle) {
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashLine;
    case 5: return Qt::DashDotDotLine;
  }
  return Qt::SolidLine;
}

// One undo step changing one entry of the chart; `edit` answers whether it changed anything.
void ChangeEntry(bool lineTypes, int entry, const std::function<bool(los_ter_struct&)>& edit) {
  game_action_struct action;
  action.caption = QStringLiteral("Terrain Effects");
  // The edit is captured by reference, so the action has to run before ChangeEntry returns. The
  // index is checked inside the step, and an entry outside the list answers false like an edit
  // that changes nothing.
  action.change = [lineTypes, entry, &edit](DynamicArray<int>&) {
    DynamicArray<los_ter_struct>& list = lineTypes ? LineEffects : TerrainEffects;
    if (entry < 0 || entry >= int(list.size())) return false;
    return edit(list[size_t(entry)]);
  };
  PerformGameAction(std::move(action));
}
}  // namespace

void DrawLineSample(QImage& canvas, QPoint from, QPoint to, TColor colour, int penStyle, int width) {
  if (penStyle == 0 || width <= 0) return;
  QPainter painter(&canvas);
  painter.setBrush(Qt::NoBrush);
  const QColor ink = QColor::fromRgb(TColorToRgb(colour));
  if (width == 1 || penStyle == 1) {
    painter.setPen(QPen(ink, width, SamplePen(penStyle)));
    painter.drawLine(from, to);
    return;
  }
  painter.setPen(QPen(ink, 1, SamplePen(penStyle)));
  const QPoint across = from.y() == to.y() ? QPoint(0, 1) : QPoint(1, 0);
  auto drawAt = [&](int offset) { painter.drawLine(from + across * offset, to + across * offset); };
  for (int offset = 0; offset < width / 2; ++offset) drawAt(offset);
  // The extra line of an odd width falls on the negative side: width 5 draws offsets 0 and 1, then
  // -1, -2 and -3, five lines in all.
  for (int offset = -1; offset >= -(width - width / 2); --offset) drawAt(offset);
}

TGMETEC::TGMETEC(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TGMETEC>()) {
  ui->setupUi(this);
  ui->Image1->setStretch(true);
  ui->imgAGLClr->setStretch(true);
  // Refilling the list moves its current row. Without the guard that would store the fields while
  // lineMode() already answers for the new mode and CurrentEntry still belongs to the old one, so
  // the values could land in the wrong chart.
  connect(ui->SymList, &QListWidget::currentRowChanged, this, [this] {
    if (!filling) SymListClick();
  });
  connect(ui->rbSymMde, &QRadioButton::clicked, this, [this] { rbSymMdeClick(); });
  connect(ui->rbLinMde, &QRadioButton::clicked, this, [this] { rbLinMdeClick(); });
  ui->imgAGLClr->onPress = [this](QMouseEvent*) { imgAGLClrClick(); };
  // "Set For All Selected" stores the entry shown and closes, exactly as "Ok" does.
  for (QPushButton* button : {ui->btnExit, ui->Button1})
    connect(button, &QPushButton::clicked, this, [this] { btnExitClick(); });
}

TGMETEC::~TGMETEC() = default;

void TGMETEC::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

bool TGMETEC::lineMode() const { return !ui->rbSymMde->isChecked(); }

// The pointer leads into the global array itself, so it must be used at once and not kept across
// anything that can grow the chart.
los_ter_struct* TGMETEC::entryOf(int entry) const {
  DynamicArray<los_ter_struct>& list = lineMode() ? LineEffects : TerrainEffects;
  return entry >= 0 && entry < int(list.size()) ? &list[size_t(entry)] : nullptr;
}

void TGMETEC::FormActivate() {
  const int levels = GetZoomLevelCount(1, 0);
  // The preview takes the cell size of the last zoom level: with 3 levels, the size at index 2.
  // With no levels, or fewer sizes than levels, it is 60; set 0 is read only when there are
  // levels.
  const int side = levels > 0 && int(TerrainSymbolSets[0].CellSizes.size()) >= levels
                       ? TerrainSymbolSets[0].CellSizes[size_t(levels - 1)]
                       : 60;
  PreviewBitmap = QImage(std::max(side, 1), std::max(side, 1), SheetFormat);
  PreviewBitmap.fill(Qt::black);
  // The chart is extended before the list is filled, so that the rows about to be listed have
  // entries to edit.
  GrowTecList();
  if (LineDefinitions.empty()) {
    ui->rbLinMde->setChecked(false);
    ui->rbLinMde->setEnabled(false);
    ui->rbSymMde->setChecked(true);
  }
  ui->FindEdit->setText(QStringLiteral("search"));
  FillTecList();
  // FillTecList suppresses the row signal, so the first entry has to be selected by hand.
  SelectTecEntry(0);
}

void TGMETEC::GrowTecList() {
  // A chart that is no longer edited is not extended either; the entries it lacks read as
  // none to line of sight.
  if (MayEditTerrainEffects()) GrowTerrainEffects(TerrainSymbolCount(), int(LineDefinitions.size()));
}

void TGMETEC::FillTecList() {
  filling = true;
  ui->SymList->clear();
  SymbolOrder.clear();
  if (!lineMode()) {
    // SymbolOrder holds the symbol index behind each row. In line mode it stays empty, because
    // there the row is itself the index.
    ListSymbolsInDisplayOrder(1, 1, SymbolOrder);
    for (int symbol : SymbolOrder) ui->SymList->addItem(TerrainSymbolSets[0].Symbols[size_t(symbol)].Name);
  } else {
    for (const linedefs_struct& line : LineDefinitions) ui->SymList->addItem(QString::fromLatin1(line.Name));
  }
  for (int row = 0; row < ui->SymList->count(); ++row) {
    QListWidgetItem* item = ui->SymList->item(row);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  if (ui->SymList->count() > 0) ui->SymList->setCurrentRow(0);
  filling = false;
}

// Turns a row into an entry: if SymbolOrder is 4, 0, 7, row 2 in symbol mode is entry 7, while in
// line mode row 2 is entry 2. A row outside the list gives -1, which shows default values and a
// black preview.
void TGMETEC::SelectTecEntry(int position) {
  if (!lineMode())
    CurrentEntry = position >= 0 && position < int(SymbolOrder.size()) ? SymbolOrder[size_t(position)] : -1;
  else
    CurrentEntry = position >= 0 && position < int(LineDefinitions.size()) ? position : -1;
  ShowTecEntry(CurrentEntry);
  DrawTecPreview();
}

// An entry the chart lacks is shown with the values of a default los_ter_struct. The fields are
// then enabled according to CurrentEntry, not the argument, so CurrentEntry has to be set before
// this is called.
void TGMETEC::ShowTecEntry(int entry) {
  const los_ter_struct* shown = entryOf(entry);
  const los_ter_struct none;
  const los_ter_struct& e = shown ? *shown : none;
  ui->udBlkPts->setValue(e.blockingPoints);
  ui->udAGL->setValue(e.heightAGL);
  ui->udSptBlk->setValue(e.spottingPercent);
  ui->udTrgBlk->setValue(e.targetPercent);
  ui->imgAGLClr->fill(TColorToRgb(MakeColor(e.red, e.green, e.blue)));
  ui->imgAGLClr->update();
  enableFields();
}

void TGMETEC::enableFields() {
  const bool editable = entryOf(CurrentEntry) && MayEditTerrainEffects();
  for (QWidget* field : {static_cast<QWidget*>(ui->udBlkPts), static_cast<QWidget*>(ui->udAGL),
                         static_cast<QWidget*>(ui->udSptBlk), static_cast<QWidget*>(ui->udTrgBlk),
                         static_cast<QWidget*>(ui->imgAGLClr)})
    field->setEnabled(editable);
}

void TGMETEC::StoreTecEntry(int entry) {
  if (!entryOf(entry) || !MayEditTerrainEffects()) return;
  const int points = ui->udBlkPts->value(), height = ui->udAGL->value();
  const int spotting = ui->udSptBlk->value(), target = ui->udTrgBlk->value();
  // Equal values answer false, so walking through the list without typing leaves no undo steps.
  // The colour is not compared or written here, since imgAGLClrClick has stored it already.
  ChangeEntry(lineMode(), entry, [=](los_ter_struct& e) {
    if (e.blockingPoints == points && e.heightAGL == height && e.spottingPercent == spotting &&
        e.targetPercent == target)
      return false;
    e.blockingPoints = points;
    e.heightAGL = height;
    e.spottingPercent = spotting;
    e.targetPercent = target;
    return true;
  });
}

void TGMETEC::DrawTecPreview() {
  QImage preview(120, 120, SheetFormat);
  preview.fill(Qt::black);
  if (CurrentEntry >= 0 && !lineMode()) {
    CopySymbolBitmap(1, 0, CurrentEntry, -1, PreviewBitmap);
    preview = PreviewBitmap;
  } else if (CurrentEntry >= 0 && CurrentEntry < int(LineDefinitions.size())) {
    const linedefs_struct& line = LineDefinitions[size_t(CurrentEntry)];
    preview.fill(QColor(128, 128, 0));  // olive
    // Levels count from 0, so the last one is the count less 1. A line with no width for that
    // level is drawn 1 pixel wide.
    const int level = GetZoomLevelCount(1, 0) - 1;
    const int width = level >= 0 && level < int(line.Widths.size()) ? line.Widths[size_t(level)] : 1;
    DrawLineSample(preview, QPoint(0, preview.height() / 2), QPoint(preview.width(), preview.height() / 2),
                   line.Colour, line.PenStyle, width);
  }
  ui->Image1->setPicture(preview);
}

void TGMETEC::SymListClick() {
  StoreTecEntry(CurrentEntry);
  SelectTecEntry(ui->SymList->currentRow());
}

void TGMETEC::rbSymMdeClick() {
  FillTecList();
  SelectTecEntry(0);
}

void TGMETEC::rbLinMdeClick() {
  FillTecList();
  SelectTecEntry(0);
}

void TGMETEC::imgAGLClrClick() {
  if (CurrentEntry < 0 || !entryOf(CurrentEntry) || !MayEditTerrainEffects()) return;
  const std::optional<TColor> chosen = Dialogs().chooseColor(lastPicked);
  if (!chosen) return;
  lastPicked = *chosen;
  ui->imgAGLClr->fill(TColorToRgb(*chosen));
  ui->imgAGLClr->update();
  uint8_t red = 0, green = 0, blue = 0;
  SplitColorBytes(*chosen, red, green, blue);
  // Only the colour is written. Numbers typed but not yet stored stay in the fields until the row
  // is left or the dialog is closed with its buttons.
  ChangeEntry(lineMode(), CurrentEntry, [=](los_ter_struct& e) {
    if (e.red == red && e.green == green && e.blue == blue) return false;
    e.red = red;
    e.green = green;
    e.blue = blue;
    return true;
  });
}

void TGMETEC::btnExitClick() {
  StoreTecEntry(CurrentEntry);
  accept();
}
