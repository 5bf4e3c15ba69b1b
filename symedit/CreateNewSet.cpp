/*
 * Lets the user put together the grid type and cell sizes of a new terrain set, then creates it.
 * CellSizes, GridType and SelectedLevel hold the state, and the list, spin box and preview are
 * refreshed from them. Filling those widgets from code emits the same signals as user input, so
 * `updating_` is set around such changes to keep the handlers from writing back. The first show
 * resets everything to one level; nothing outside the dialog is replaced until OK.
 */
#include "CreateNewSet.h"

#include "Folders.h"
#include "Paths.h"
#include "NewSymbolSets.h"
#include "SheetPixels.h"
#include "SymbolCanvas.h"
#include "SymbolEditorSettings.h"
#include "SymbolEditorState.h"
#include "SymbolSetLimits.h"
#include "SymbolSetModel.h"
#include "ZoomGeometry.h"
#include "ui_TCreateNewSet.h"

// The radio buttons use clicked, which setChecked does not emit, so they need no guard. The list's
// guard is in its lambda and the spin box's is inside Z1EBChange.
TCreateNewSet::TCreateNewSet(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TCreateNewSet>()) {
  ui->setupUi(this);
  connect(ui->LevelBox, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!updating_) LevelBoxClick(row);
  });
  connect(ui->GrdBtn, &QRadioButton::clicked, this, [this] { SetGridType(3); });
  connect(ui->RadioButton1, &QRadioButton::clicked, this, [this] { SetGridType(1); });
  connect(ui->RadioButton2, &QRadioButton::clicked, this, [this] { SetGridType(2); });
  connect(ui->Z1EB, qOverload<int>(&QSpinBox::valueChanged), this, [this] { Z1EBChange(); });
  connect(ui->btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
  connect(ui->btnDel, &QPushButton::clicked, this, [this] { btnDelClick(); });
  connect(ui->OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(ui->CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
TCreateNewSet::~TCreateNewSet() = default;

// Only the first show resets the levels; showing the same dialog object again keeps what was
// entered.
void TCreateNewSet::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!activated_) FormActivate();
}

void TCreateNewSet::FormActivate() {
  activated_ = true;
  ResetLevels();
  updating_ = true;
  ui->LevelBox->setCurrentRow(0);
  updating_ = false;
  SelectLevel(0);
}

void TCreateNewSet::ResetLevels() {
  updating_ = true;
  GridType = 1;
  ui->RadioButton1->setChecked(true);
  SelectedLevel = 0;
  CellSizes = {100};
  FillLevelList();
  DrawPreview(0);
  updating_ = false;
}

QString TCreateNewSet::LevelLine(int level) const {
  return QStringLiteral("Zoom Level ") + QString::number(level + 1) + QStringLiteral(" Cell Size: ") +
         QString::number(CellSizes[level]);
}

// Restores the previous flag instead of clearing it, because ResetLevels calls this with
// `updating_` already set and relies on it staying set.
void TCreateNewSet::FillLevelList() {
  const bool was = updating_;
  updating_ = true;
  ui->LevelBox->clear();
  for (int i = 0; i < int(CellSizes.size()); ++i) ui->LevelBox->addItem(LevelLine(i));
  updating_ = was;
}

// Does not change SelectedLevel; callers set that themselves. Without the guard, setValue would
// run Z1EBChange, which writes into the entry of SelectedLevel.
void TCreateNewSet::SelectLevel(int level) {
  if (level < 0 || level >= int(CellSizes.size())) return;
  const bool was = updating_;
  updating_ = true;
  ui->Label2->setText(QStringLiteral("Zoom Level: ") + QString::number(level + 1));
  ui->Z1EB->setValue(CellSizes[level]);
  updating_ = was;
  DrawPreview(level);
}

void TCreateNewSet::DrawPreview(int level) {
  if (level < 0 || level >= int(CellSizes.size())) return;
  const int s = CellSizes[level];
  QImage image = NewSheetImage(s, s, 0x008080);  // olive
  if (GridType == 1 || GridType == 2) {
    // The outline in black, each segment's end pixel in the pen colour.
    CanvasHexOutline(image, s, GridType, 0);
    // Reads the global HexOutline right after the outline was drawn, so nothing that rebuilds it
    // may come in between. End points outside the picture are skipped.
    for (int i = 0; i < HexOutline.Count; ++i) {
      const outline_segment& seg = HexOutline.Segments[i];
      if (image.rect().contains(seg.x2, seg.y2))
        image.setPixel(seg.x2, seg.y2, TColorToRgb(SymEdPenColor) | 0xFF000000u);
    }
  }
  ui->Image1->setPicture(image);
  // Centres the picture in the view: a cell of 100 in a view 130 wide starts at 15. A cell larger
  // than the view gets a negative start and is cut equally on both sides.
  ui->Image1->setGeometry((ui->VwZm1->width() - s) / 2, (ui->VwZm1->height() - s) / 2, s, s);
}

void TCreateNewSet::LevelBoxClick(int row) {
  if (row < 0 || row >= int(CellSizes.size())) return;
  SelectedLevel = row;
  SelectLevel(row);
}

void TCreateNewSet::SetGridType(int gridType) {
  GridType = gridType;
  DrawPreview(SelectedLevel);
}

// Stores the typed size for the selected level and rewrites only that row's text, so the list
// selection stays put.
void TCreateNewSet::Z1EBChange() {
  if (updating_ || CellSizes.empty() || SelectedLevel < 0 || SelectedLevel >= int(CellSizes.size()))
    return;
  CellSizes[SelectedLevel] = ui->Z1EB->value();
  DrawPreview(SelectedLevel);
  if (QListWidgetItem* item = ui->LevelBox->item(SelectedLevel)) item->setText(LevelLine(SelectedLevel));
}

void TCreateNewSet::btnAddClick() {
  if (!HasRoomForZoomLevel(int(CellSizes.size()))) return ReportZoomLevelLimit();
  // Each new level is 15 larger than the last entry, up to 120: from 100 the sizes run 115, 120,
  // 120.
  const int last = CellSizes.empty() ? 100 : CellSizes.back();
  // Taken before push_back, so the old count is the new entry's index.
  SelectedLevel = int(CellSizes.size());
  CellSizes.push_back(std::min(120, last + 15));
  updating_ = true;
  ui->LevelBox->addItem(LevelLine(SelectedLevel));
  ui->LevelBox->setCurrentRow(SelectedLevel);
  updating_ = false;
  SelectLevel(SelectedLevel);
}

// One level must remain. The list is refilled because later lines change number: removing the
// second of 100, 115, 120 turns 120 into "Zoom Level 2". The selection then returns to the first
// level.
void TCreateNewSet::btnDelClick() {
  const int row = ui->LevelBox->currentRow();
  if (CellSizes.size() <= 1 || row < 0 || row >= int(CellSizes.size())) return;
  CellSizes.erase(CellSizes.begin() + row);
  FillLevelList();
  SelectedLevel = 0;
  updating_ = true;
  ui->LevelBox->setCurrentRow(0);
  updating_ = false;
  SelectLevel(0);
}

void TCreateNewSet::OKBtnClick() {
  if (!CellSizes.empty()) {
    FreeAllSymbolSets();
    // A set already called "NewSet" is never written over: the new one takes the next number.
    QString name = QStringLiteral("NewSet.tst");
    // The lookup ignores case, so "newset.tst" also counts as taken. Names are tried in the order
    // NewSet.tst, NewSet1.tst, NewSet2.tst until one is free.
    for (int n = 1; !FindPathNoCase(SymbolSetsFolder + name).isEmpty(); ++n)
      name = QStringLiteral("NewSet%1.tst").arg(n);
    // The new set keeps its levels smallest first, with cell sizes to match; the list as typed
    // here may be in any order.
    CreateTerrainSet(SymbolSetsFolder + name, GridType, CellSizes);
  }
  done(1);
}
