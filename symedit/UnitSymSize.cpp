/*
 * Edits a list of cell sizes, one per zoom level, and then either makes a new unit set from it
 * (Mode 1) or adds one symbol to the current set. Widths and Heights run in parallel; the list
 * lines, the two spin boxes and the preview are filled from them, and SelectedLevel is the index
 * that edits go to. busy_ is on while the code itself fills the list or the boxes, so that their
 * signals change nothing. OK and Cancel close with -1 when nothing was made and OK with a positive
 * number otherwise.
 */
#include "UnitSymSize.h"

#include "DialogSeam.h"
#include "NewSymbolSets.h"
#include "Paths.h"
#include "SheetPixels.h"
#include "SymbolEdits.h"
#include "SymbolSetLimits.h"
#include "SymbolSetModel.h"
#include "ZoomGeometry.h"
#include "ui_TUnitSymSize.h"

#include <QPainter>

TUnitSymSize::TUnitSymSize(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TUnitSymSize>()) {
  ui->setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  ui->Image1->setStretch(false);
  connect(ui->LevelBox, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!busy_) LevelBoxClick(row);
  });
  connect(ui->Z1EB, qOverload<int>(&QSpinBox::valueChanged), this, [this] { Z1EBChange(); });
  connect(ui->Z2EB, qOverload<int>(&QSpinBox::valueChanged), this, [this] { Z2EBChange(); });
  connect(ui->btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
  connect(ui->btnDel, &QPushButton::clicked, this, [this] { btnDelClick(); });
  connect(ui->OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(ui->CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

TUnitSymSize::~TUnitSymSize() = default;

void TUnitSymSize::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!activated_) FormActivate();
}

void TUnitSymSize::FormActivate() {
  activated_ = true;
  // A set number past the end falls back to 0 before LoadSizes asks for that set. Mode is read
  // here, on the first show, so it has to be set before.
  if (CurrentUnitSet >= UnitSymbolSets.size()) CurrentUnitSet = 0;
  ui->btnAdd->setVisible(Mode == 1);
  ui->btnDel->setVisible(Mode == 1);
  LoadSizes();
}

void TUnitSymSize::LoadSizes() {
  busy_ = true;
  Widths.clear();
  Heights.clear();
  // The sizes come from the unit set's last symbol, else from the terrain set, else they are one
  // level of 80 by 80. A source that returns false has added nothing, so the next one starts with
  // empty lists.
  if (!LoadSizesFromUnitSet() && !LoadSizesFromTerrainSet()) {
    Widths = {80};
    Heights = {80};
  }
  FillLevelList();
  SelectedLevel = int(Widths.size()) - 1;
  ui->LevelBox->setCurrentRow(SelectedLevel);
  busy_ = false;
  ShowLevel(SelectedLevel);
}

bool TUnitSymSize::LoadSizesFromUnitSet() {
  const symbol_data* set = SymbolSetFor(2, -1);
  if (!set || set->Symbols.empty()) return false;
  const int last = int(set->Symbols.size()) - 1;
  for (int level = 0; level < GetZoomLevelCount(2, CurrentUnitSet); ++level) {
    int w = 0, h = 0;
    GetSymbolCellSize(2, CurrentUnitSet, last, level, w, h);
    Widths.push_back(w);
    Heights.push_back(h);
  }
  return !Widths.empty();
}

bool TUnitSymSize::LoadSizesFromTerrainSet() {
  if (!SymbolSetFor(1, -1)) return false;
  for (int level = 0; level < GetZoomLevelCount(1, 0); ++level) {
    int h = -1, w = -1;
    // Height comes first here, while GetSymbolCellSize takes width first; both are plain ints, so
    // a swap would compile. A value still negative after the call becomes 30.
    GetTerrainCellSize(level, h, w);
    Widths.push_back(w < 0 ? 30 : w);
    Heights.push_back(h < 0 ? 30 : h);
  }
  return !Widths.empty();
}

QString TUnitSymSize::LevelLine(int level) const {
  return QStringLiteral("Zoom Level ") + QString::number(level + 1) + QStringLiteral(" Width: ") +
         QString::number(Widths[level]) + QStringLiteral("  Height: ") + QString::number(Heights[level]);
}

void TUnitSymSize::FillLevelList() {
  const bool wasBusy = busy_;
  busy_ = true;
  ui->LevelBox->clear();
  for (int i = 0; i < int(Widths.size()); ++i) ui->LevelBox->addItem(LevelLine(i));
  // Put back rather than cleared, because LoadSizes calls this with busy_ already on and still has
  // the current row to set.
  busy_ = wasBusy;
}

void TUnitSymSize::ShowLevel(int level) {
  if (level < 0 || level >= int(Widths.size())) return;
  const bool wasBusy = busy_;
  busy_ = true;
  ui->Label2->setText(QStringLiteral("Zoom Level: ") + QString::number(level + 1));
  // With busy_ off, the box would write back through Z1EBChange, and a stored size outside the
  // box's range would be replaced by the clamped one.
  ui->Z1EB->setValue(Widths[level]);
  ui->Z2EB->setValue(Heights[level]);
  busy_ = wasBusy;
  DrawPreview(level);
}

void TUnitSymSize::DrawPreview(int level) {
  QImage image(120, 120, SheetFormat);
  image.fill(qRgb(208, 201, 157));
  int th = -1, tw = -1;
  GetTerrainCellSize(level, th, tw);
  if (th < 0 || tw < 0) th = tw = 60;
  const int uw = level >= 0 && level < int(Widths.size()) ? Widths[level] : 0;
  const int uh = level >= 0 && level < int(Heights.size()) ? Heights[level] : 0;
  // Both are centred on the 120 by 120 picture: a width of 60 starts at 30, while one of 150
  // starts at -15 and is clipped.
  const QRect terrain((120 - tw) / 2, (120 - th) / 2, tw, th);
  const QRect unit((120 - uw) / 2, (120 - uh) / 2, uw, uh);
  QPainter painter(&image);
  const auto draw = [&painter](const QRect& r, QRgb colour) {
    if (!r.isEmpty()) painter.fillRect(r, QColor::fromRgb(colour));
  };
  // The larger of the two lies underneath, so both stay visible.
  if (uw > tw && uh > th) {
    draw(unit, qRgb(255, 255, 255));
    draw(terrain, qRgb(0, 128, 0));
  } else {
    // Also taken when the unit is larger one way only: a unit of 80 by 40 over terrain of 60 by 60
    // leaves 10 rows of terrain showing above and below it.
    draw(terrain, qRgb(0, 128, 0));
    draw(unit, qRgb(255, 255, 255));
  }
  painter.end();
  ui->Image1->setPicture(image);
}

void TUnitSymSize::LevelBoxClick(int row) {
  if (row < 0 || row >= int(Widths.size())) return;
  SelectedLevel = row;
  ShowLevel(row);
}

void TUnitSymSize::Z1EBChange() {
  if (busy_ || Widths.empty() || SelectedLevel < 0 || SelectedLevel >= int(Widths.size())) return;
  Widths[SelectedLevel] = ui->Z1EB->value();
  DrawPreview(SelectedLevel);
  if (QListWidgetItem* item = ui->LevelBox->item(SelectedLevel)) item->setText(LevelLine(SelectedLevel));
}

void TUnitSymSize::Z2EBChange() {
  if (busy_ || Heights.empty() || SelectedLevel < 0 || SelectedLevel >= int(Heights.size())) return;
  Heights[SelectedLevel] = ui->Z2EB->value();
  DrawPreview(SelectedLevel);
  if (QListWidgetItem* item = ui->LevelBox->item(SelectedLevel)) item->setText(LevelLine(SelectedLevel));
}

void TUnitSymSize::btnAddClick() {
  if (Widths.empty()) return;
  if (!HasRoomForZoomLevel(int(Widths.size()))) return ReportZoomLevelLimit();
  // Each side grows by 15 pixels from the last level, up to 120: 80 gives 95, and 110 gives 120.
  Widths.push_back(std::min(120, Widths.back() + 15));
  Heights.push_back(std::min(120, Heights.back() + 15));
  FillLevelList();
  SelectedLevel = int(Widths.size()) - 1;
  busy_ = true;
  ui->LevelBox->setCurrentRow(SelectedLevel);
  busy_ = false;
  ShowLevel(SelectedLevel);
}

void TUnitSymSize::btnDelClick() {
  // At least one level stays. Both lists lose the same index to remain in step, and the levels
  // after it move down one number.
  if (Widths.size() <= 1 || SelectedLevel < 0 || SelectedLevel >= int(Widths.size())) return;
  Widths.erase(Widths.begin() + SelectedLevel);
  Heights.erase(Heights.begin() + SelectedLevel);
  FillLevelList();
  SelectedLevel = 0;
  busy_ = true;
  ui->LevelBox->setCurrentRow(0);
  busy_ = false;
  ShowLevel(0);
}

void TUnitSymSize::OKBtnClick() {
  if (Widths.empty()) {
    done(-1);
    return;
  }
  // A cell needs at least one pixel each way.
  DynamicArray<int> widths = Widths, heights = Heights;
  for (int& w : widths) w = std::max(1, w);
  for (int& h : heights) h = std::max(1, h);
  if (Mode == 1) {
    // Every new unit set has the same file name: one made before is only replaced when the
    // user says so, and is otherwise left with every loaded set as it was.
    const QString existing = FindPathNoCase(NewUnitSetPath());
    if (!existing.isEmpty() &&
        ShowMessageDialog(QStringLiteral("Create Unit Set"),
                          QStringLiteral("The unit set ") + existing +
                              QStringLiteral(" already exists. Replace it with the new set?"),
                          QStringLiteral("mtConfirmation"), QStringLiteral("Yes|No")) != 1) {
      done(-1);
      return;
    }
    FreeAllSymbolSets();
    CreateUnitSet(widths, heights);
    done(1);
    return;
  }
  // AddSymbol takes heights before widths, CreateUnitSet widths before heights, and a swap would
  // compile.
  const int index = AddSymbol(2, QStringLiteral("New Sym"), heights, widths, false);
  // One is added so that symbol 0 closes with 1 and not with 0, which is what QDialog returns when
  // it is rejected, for instance by Escape.
  done(index < 0 ? -1 : index + 1);
}

void TUnitSymSize::CancelBtnClick() { done(-1); }
