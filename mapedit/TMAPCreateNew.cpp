/*
 * Runs the dialog that makes a new map, either on an existing symbol set or raw, with cell sizes
 * chosen here. FormActivate picks a starting set at the first show; after that each click or edit
 * changes plain fields such as rows, columns, cellSizes and pictures, and the labels are redrawn
 * from them. Widgets are also written by code, so filling_ and signal blockers keep such writes
 * from being taken for user input. Cell pitches are derived from cellSizes and must be recomputed
 * before the pixel size is shown. OKBtnClick checks the sizes, asks for a path, creates the map
 * file and only then turns the listed pictures into layers.
 */
#include "TMAPCreateNew.h"

#include "DialogSeam.h"
#include "Edition.h"
#include "EnterKey.h"
#include "FileDialogs.h"
#include "FileSystem.h"
#include "Folders.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "NewMap.h"
#include "NewMapCreation.h"
#include "Paths.h"
#include "Pictures.h"
#include "Preferences.h"
#include "StoredPixelFormat.h"
#include "TerrainSetLink.h"
#include "ui_TMAPCreateNew.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <cmath>

namespace {
// Rows and columns a tile always has.
constexpr int TileRows = 31;
constexpr int TileColumns = 41;

// A whole number typed into a box: digits only, optionally after one '-'.
bool ReadSignedNumber(const QString& text, int& value) {
  // A lone "-" leaves no digits and is refused, so typing a negative number passes through a state
  // that changes nothing. The limit of nine digits keeps toInt in range: 999999999 still fits an
  // int, while ten digits might not.
  const QString digits = text.startsWith(QLatin1Char('-')) ? text.mid(1) : text;
  if (!TMAPCreateNew::IsAllDigits(digits) || digits.size() > 9) return false;
  value = text.toInt();
  return true;
}
}  // namespace

// Radio buttons, check boxes and push buttons are wired to clicked, which setChecked does not
// emit, so code that ticks one must call its handler itself. The spin boxes' valueChanged and the
// text boxes' textChanged do fire on changes made by code, which is why the handlers need guards.
TMAPCreateNew::TMAPCreateNew(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TMAPCreateNew>()) {
  ui->setupUi(this);
  setModal(true);
  connect(ui->OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(ui->Cancel, &QPushButton::clicked, this, [this] { CancelClick(); });
  connect(ui->GetSet, &QPushButton::clicked, this, [this] { GetSetClick(); });
  connect(ui->UseSymSetRB, &QRadioButton::clicked, this, [this] { UseSymSetRBClick(); });
  connect(ui->UseRawRB, &QRadioButton::clicked, this, [this] { UseRawRBClick(); });
  connect(ui->TileCB, &QCheckBox::clicked, this, [this] { TileCBClick(); });
  connect(ui->RowUpDn, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) { RowUpDnClick(v); });
  connect(ui->ColUpDn, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) { ColUpDnClick(v); });
  connect(ui->Edit4, &QLineEdit::textChanged, this, [this](const QString& t) { Edit4Change(t); });
  connect(ui->Edit5, &QLineEdit::textChanged, this, [this](const QString& t) { Edit5Change(t); });
  // The size boxes take digits only, so a count box shows the count in use; one emptied to be
  // typed again shows it once more when left.
  for (QLineEdit* box : {ui->Edit4, ui->Edit5, ui->Edit1, ui->Edit2, ui->Edit3})
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
  for (QLineEdit* box : {ui->Edit4, ui->Edit5})
    connect(box, &QLineEdit::editingFinished, this, [this] { ShowCounts(); });
  // Enter in a box ends the typing there; it presses no button (the first, "Select/Change
  // Symbol Set", would open the file dialog).
  for (QLineEdit* box : findChildren<QLineEdit*>())
    if (!qobject_cast<QAbstractSpinBox*>(box->parent())) box->installEventFilter(this);
  // A spin box's inner line edit is skipped above because the spin box gets the filter here;
  // eventFilter needs the spin box itself to commit the typed text.
  for (QAbstractSpinBox* box : findChildren<QAbstractSpinBox*>()) box->installEventFilter(this);
  connect(ui->rbByRowCol, &QRadioButton::clicked, this, [this] { rbByRowColClick(); });
  connect(ui->rbByScale, &QRadioButton::clicked, this, [this] { rbByScaleClick(); });
  connect(ui->Edit1, &QLineEdit::textChanged, this, [this](const QString& t) { Edit1Change(t); });
  connect(ui->Edit2, &QLineEdit::textChanged, this, [this](const QString& t) { Edit2Change(t); });
  connect(ui->Edit3, &QLineEdit::textChanged, this, [this](const QString& t) { Edit3Change(t); });
  connect(ui->Edit8, &QLineEdit::textChanged, this, [this](const QString& t) { Edit8Change(t); });
  // This spin box and the three after it only write their text box. The box's textChanged handler
  // then takes the value, so stepped and typed numbers go through the same code.
  connect(ui->AreaHgtUD, qOverload<int>(&QSpinBox::valueChanged), this,
          [this](int v) { ui->Edit1->setText(QString::number(v)); });
  connect(ui->AreaWDUD, qOverload<int>(&QSpinBox::valueChanged), this,
          [this](int v) { ui->Edit2->setText(QString::number(v)); });
  connect(ui->CellScaleUD, qOverload<int>(&QSpinBox::valueChanged), this,
          [this](int v) { ui->Edit3->setText(QString::number(v)); });
  connect(ui->UpDown2, qOverload<int>(&QSpinBox::valueChanged), this,
          [this](int v) { ui->Edit8->setText(QString::number(v)); });
  connect(ui->LevelBox, &QListWidget::currentRowChanged, this, [this](int row) { LevelBoxClick(row); });
  connect(ui->UpDown4, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) { UpDown4Click(v); });
  connect(ui->AddLv, &QPushButton::clicked, this, [this] { AddLvClick(); });
  connect(ui->DecLv, &QPushButton::clicked, this, [this] { DecLvClick(); });
  for (QRadioButton* button : {ui->VHex, ui->HHex, ui->GHex, ui->GHexC, ui->GHexR})
    connect(button, &QRadioButton::clicked, this, [this] { OrientationClick(); });
  connect(ui->Digital, &QPushButton::clicked, this, [this] { DigitalClick(); });
  connect(ui->XMapBmp, &QPushButton::clicked, this, [this] { XMapBmpClick(); });
  connect(ui->ScanList, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ScanListClick(ui->ScanList->row(item)); });
  connect(ui->ScaleToMap, &QCheckBox::clicked, this, [this] { ScaleToMapClick(); });
  connect(ui->PasteUD, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) { PasteUDClick(v); });
  // The comparison leaves the text alone when it already shows the value. Typing in Edit6 sets
  // XUD, which comes straight back here, and a needless setText would move the cursor to the end.
  connect(ui->XUD, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) {
    if (ui->Edit6->text() != QString::number(v)) ui->Edit6->setText(QString::number(v));
  });
  connect(ui->YUD, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) {
    if (ui->Edit7->text() != QString::number(v)) ui->Edit7->setText(QString::number(v));
  });
  // textEdited fires for typing only, not for setText, so the write from XUD above does not come
  // back as another edit. An emptied box leaves XUD at its last value.
  connect(ui->Edit6, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (IsAllDigits(t)) ui->XUD->setValue(t.toInt());
  });
  connect(ui->Edit7, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (IsAllDigits(t)) ui->YUD->setValue(t.toInt());
  });
  ui->Edit8->setText(QStringLiteral("0"));
  ui->UpDown2->setValue(0);
}

// Covers a dialog destroyed without passing through done(), so that suppressMapBackup cannot stay
// on after it.
TMAPCreateNew::~TMAPCreateNew() { Prefs.suppressMapBackup = false; }

// The defaults are set up at the first show only; showing the dialog again keeps what was chosen.
void TMAPCreateNew::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!activated_) FormActivate();
}

// accept() and reject() both end here, so suppressMapBackup, turned on by FormActivate, is turned
// off whichever way the dialog is closed.
void TMAPCreateNew::done(int result) {
  Prefs.suppressMapBackup = false;
  QDialog::done(result);
}

// Accepts the ASCII digits 0 to 9 only, and an empty text counts as not a number. Length is not
// checked, so callers that need a bounded value test it themselves.
bool TMAPCreateNew::IsAllDigits(const QString& text) {
  if (text.isEmpty()) return false;
  for (QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

// Sets activated_ first, which keeps showEvent from running this twice. The starting set is looked
// for in up to three places, and the source mode is applied after that because it reads setPath.
void TMAPCreateNew::FormActivate() {
  activated_ = true;
  ui->TileCB->setVisible(Edition == 2);
  Prefs.suppressMapBackup = true;
  ui->UseSymSetRB->setChecked(true);
  ui->cbMapFolder->setEnabled(true);
  ui->cbMapFolder->setChecked(true);
  // The set of the open map, else the edition's own set, else the other, so that a first map
  // can always be made. The geomorphic builder's editions build on the geomorphic set; the
  // others on the terrain set the program ships with.
  const auto existingTst = [](const QString& candidate) {
    // A file with another extension counts as not found, even if it exists, so the search goes on
    // to the next candidate. The path returned is the one FindPathNoCase found, not the candidate
    // as written.
    const QString found = candidate.isEmpty() ? QString() : FindPathNoCase(LocalPath(candidate));
    return !found.isEmpty() && ExtractFileExt(found).toUpper() == QLatin1String(".TST") ? found : QString();
  };
  // The geomorphic set of the previous version is converted once; its ".tst" serves from then on.
  const auto geomorphicSet = [&existingTst] {
    return ConvertDefaultGeoSet() ? existingTst(DefaultGeoTerrainSet) : QString();
  };
  const auto shippedSet = [&existingTst] {
    return existingTst(SymbolSetsFolder + QStringLiteral("Default Terrain.tst"));
  };
  const bool geomorphicEdition = Edition == 2 || Edition == 3;
  setPath = existingTst(MapData.Loaded ? MapSymbolSetFile : QString());
  // Both fallbacks are lambdas so that each runs only when its turn comes; a usable set from the
  // open map means the geomorphic conversion is not even tried.
  if (setPath.isEmpty()) setPath = geomorphicEdition ? geomorphicSet() : shippedSet();
  if (setPath.isEmpty()) setPath = geomorphicEdition ? shippedSet() : geomorphicSet();
  if (!setPath.isEmpty()) {
    // The counts must be in place before UseSymbolSet, which ends by computing the labels from
    // them: 20 rows of 40 columns show 800 cells.
    rows = 20;
    columns = 40;
    ShowCounts();
    UseSymbolSet();
  } else {
    ui->UseSymSetRB->setChecked(false);
  }
  UpdateSourceMode();
  const bool geoSet =
      !FindPathNoCase(DataRootFolder + QStringLiteral("Tessaron/Symbol Set/riduda horizontal hex.tst")).isEmpty();
  ui->TileCB->setEnabled(geoSet);
  if (!geoSet) ui->TileCB->setChecked(false);
  if (Edition == 2) {
    ui->GetSet->hide();
    ui->UseRawRB->hide();
  }
  ShowPictureInfo();
  EnablePictureControls(true);
}

// Returns 1 once the set at setPath has been read and its grid, flag and sizes taken over, else 0.
// A set that exists but cannot be read empties cellSizes, which makes the size label show "-". The
// pitches are computed last because they depend on all three values.
int TMAPCreateNew::ReadSetLevels() {
  new_map_set_levels_struct read;
  if (!FileExistsSafe(FindPathNoCase(setPath))) return 0;
  if (ReadNewMapSetLevels(setPath, read) != 1) {
    cellSizes.clear();
    return 0;
  }
  gridType = read.gridType;
  hexFlag = read.hexFlag;
  levelCount = int(read.cellSizes.size());
  cellSizes = read.cellSizes;
  ComputeCellPitches();
  return 1;
}

// Takes over the set at setPath if it can be read; otherwise it returns before touching a label or
// button.
void TMAPCreateNew::UseSymbolSet() {
  if (ReadSetLevels() != 1) return;
  ui->SSet->setText(QStringLiteral("Symbol Set:") + ExtractFileName(setPath));
  ui->OKBtn->setEnabled(true);
  for (QRadioButton* b : {ui->VHex, ui->HHex, ui->GHex, ui->GHexC, ui->GHexR}) b->setEnabled(false);
  selectedLevel = 0;
  FillLevelList();
  // A set fixes its own grid, so only the matching orientation is enabled. With hexFlag 1,
  // gridType 1 selects VHex and another value HHex; with any other flag GHex is selected, and
  // GHexC and GHexR stay open as choices beside it.
  QRadioButton* own = hexFlag == 1 ? (gridType == 1 ? ui->VHex : ui->HHex) : ui->GHex;
  own->setChecked(true);
  own->setEnabled(true);
  if (hexFlag != 1) {
    ui->GHexC->setEnabled(true);
    ui->GHexR->setEnabled(true);
  }
  UpdateSizeLabels();
}

// GHex, GHexC and GHexR all give 3; the grid type alone does not tell them apart.
int TMAPCreateNew::OrientationGridType() const {
  if (ui->VHex->isChecked()) return 1;
  if (ui->HHex->isChecked()) return 2;
  return 3;
}

void TMAPCreateNew::ComputeCellPitches() {
  // In raw mode the grid is the one the orientation buttons choose; pitches follow it by the
  // same rules as a set's.
  const bool raw = ui->UseRawRB->isChecked();
  // In raw mode the flag follows from the grid: HHex gives grid 2 and flag 1, while GHexR gives
  // grid 3 and flag 0.
  const int grid = raw ? OrientationGridType() : gridType;
  const int flag = raw ? (grid < 3 ? 1 : 0) : hexFlag;
  pitchX.clear();
  pitchY.clear();
  // pitchX and pitchY hold one entry per cell size at the same index. Code that changes cellSizes
  // must call this again before UpdateSizeLabels, which picks its level from the pitches.
  for (int size : cellSizes) {
    const cell_pitch_struct pitch = NewMapCellPitch(grid, flag, size);
    pitchX.push_back(pitch.x);
    pitchY.push_back(pitch.y);
  }
}

void TMAPCreateNew::UpdateSizeLabels() {
  // The product is taken in 64 bits because typed counts can be large: 100000 by 100000 is
  // 10000000000, more than an int holds.
  ui->TotHex->setText(QStringLiteral("Total Cells: %1").arg(int64_t(rows) * columns));
  if (cellSizes.empty() || pitchX.empty()) {
    ui->MpPx->setText(QStringLiteral(" Map Pixel Size: -"));
    return;
  }
  // selectedLevel may point past the end after the levels change, so it is clamped. The empty case
  // has to be handled above, since clamping to an upper bound of -1 would be invalid.
  const size_t level = size_t(std::clamp(selectedLevel, 0, int(pitchX.size()) - 1));
  const QSize pixels = NewMapPixelSize({pitchX[level], pitchY[level]}, columns, rows);
  ui->MpPx->setText(QStringLiteral(" Map Pixel Size: (%1,%2)").arg(pixels.width()).arg(pixels.height()));
}

// Rebuilding the list moves its current row, and without the blocker LevelBoxClick would take that
// for a choice by the user. Since the handler stays silent, callers that change the selected
// level's size write ZSEB themselves. Levels are shown from 1, so index 0 with size 80 reads "Zoom
// Level 1 Size: 80".
void TMAPCreateNew::FillLevelList() {
  QSignalBlocker block(ui->LevelBox);
  ui->LevelBox->clear();
  for (size_t i = 0; i < cellSizes.size(); ++i)
    ui->LevelBox->addItem(QStringLiteral("Zoom Level %1 Size: %2").arg(i + 1).arg(cellSizes[i]));
  if (!cellSizes.empty())
    ui->LevelBox->setCurrentRow(std::clamp(selectedLevel, 0, int(cellSizes.size()) - 1));
}

// Puts the whole dialog into raw or symbol set mode, as the radio buttons stand. Raw mode starts
// over with a single level of 80 each time it is entered, while set mode reads the levels from the
// file again. filling_ is held meanwhile so that LevelBoxClick ignores the changes made here.
void TMAPCreateNew::UpdateSourceMode() {
  const bool raw = ui->UseRawRB->isChecked();
  filling_ = true;
  if (raw) {
    ui->GetSet->setEnabled(false);
    ui->SSet->setText(QStringLiteral("Symbol Set: N/A"));
    for (QRadioButton* b : {ui->VHex, ui->HHex, ui->GHex, ui->GHexC, ui->GHexR}) b->setEnabled(true);
    ui->AHex->hide();
    // Must come before ComputeCellPitches, which in raw mode reads the grid from the orientation
    // buttons.
    ui->GHex->setChecked(true);
    cellSizes = {80};
    selectedLevel = 0;
    ComputeCellPitches();
    FillLevelList();
    ui->ZSEB->setText(QStringLiteral("80"));
    {
      // UpDown4Click does not look at filling_, so its signal has to be blocked here.
      QSignalBlocker block(ui->UpDown4);
      ui->UpDown4->setValue(80);
    }
    for (QWidget* w : {static_cast<QWidget*>(ui->AddLv), static_cast<QWidget*>(ui->DecLv),
                       static_cast<QWidget*>(ui->ZSEB), static_cast<QWidget*>(ui->UpDown4)})
      w->setEnabled(true);
    ui->OKBtn->setEnabled(true);
  } else {
    ui->GetSet->setEnabled(true);
    // setPath survives a visit to raw mode, so switching back finds the same set. If its file has
    // gone meanwhile, path and sizes are dropped and OK is disabled until another source is
    // chosen.
    if (!setPath.isEmpty() && FileExistsSafe(FindPathNoCase(setPath))) {
      ui->SSet->setText(QStringLiteral("Symbol Set:") + ExtractFileName(setPath));
      ReadSetLevels();
      FillLevelList();
    } else {
      setPath.clear();
      cellSizes.clear();
      ui->SSet->setText(QStringLiteral("Symbol Set: Not Selected"));
      ui->OKBtn->setEnabled(false);
    }
    for (QRadioButton* b : {ui->VHex, ui->HHex, ui->GHex, ui->GHexC, ui->GHexR}) b->setEnabled(false);
    ui->AHex->show();
    ui->AddLv->setEnabled(false);
    ui->DecLv->setEnabled(false);
    ui->ZSEB->setEnabled(false);
    selectedLevel = 0;
    if (!cellSizes.empty()) {
      QSignalBlocker block(ui->LevelBox);
      ui->LevelBox->setCurrentRow(0);
    }
  }
  filling_ = false;
  UpdateSizeLabels();
}

// A raw map cannot be a tile, so raw mode both clears and disables the box.
void TMAPCreateNew::UpdateTileOption() {
  if (ui->UseRawRB->isChecked()) {
    ui->TileCB->setEnabled(false);
    ui->TileCB->setChecked(false);
  } else {
    ui->TileCB->setEnabled(true);
  }
}

void TMAPCreateNew::UseSymSetRBClick() {
  UpdateSourceMode();
  UpdateTileOption();
}

void TMAPCreateNew::UseRawRBClick() {
  UpdateSourceMode();
  UpdateTileOption();
}

void TMAPCreateNew::GetSetClick() {
  const QString chosen = ShowOpenDialog(6);
  if (chosen.isEmpty()) return;
  setPath = chosen;
  // The open map keeps its own set: the chosen one is used only when the map is created.
  if (FileExistsSafe(FindPathNoCase(setPath))) {
    UseSymbolSet();
    UpdateTileOption();
  }
}

bool TMAPCreateNew::eventFilter(QObject* watched, QEvent* event) {
  if (!IsEnterPress(event)) return QDialog::eventFilter(watched, event);
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(watched)) {
    // The filter swallows the key, so the spin box would not commit its typed text by itself;
    // interpretText does that here.
    spin->interpretText();
    spin->selectAll();
  } else if (watched == ui->Edit4 || watched == ui->Edit5) {
    ShowCounts();
  }
  // Enter is swallowed for the other boxes too. Their textChanged or textEdited handlers have
  // already taken the value, so nothing remains to be done.
  return true;
}

// Makes both text boxes and both spin boxes agree with rows and columns, which are the true
// values. It also undoes text that was refused or left empty.
void TMAPCreateNew::ShowCounts() {
  filling_ = true;
  ui->Edit4->setText(QString::number(rows));
  ui->Edit5->setText(QString::number(columns));
  {
    // filling_ silences only the text handlers. RowUpDnClick and ColUpDnClick do not test it, and
    // would take these writes for steps.
    QSignalBlocker a(ui->RowUpDn);
    QSignalBlocker b(ui->ColUpDn);
    ui->RowUpDn->setValue(rows);
    ui->ColUpDn->setValue(columns);
  }
  filling_ = false;
}

// Each setText can fire its change handler, which recomputes the counts from area and scale
// together. All three fields must therefore be set before this is called.
void TMAPCreateNew::ShowAreaValues() {
  ui->Edit1->setText(QString::number(areaHeight));
  ui->Edit2->setText(QString::number(areaWidth));
  ui->Edit3->setText(QString::number(cellScale));
}

// An emptied box keeps the old count so that a new one can be typed, while other text that is not
// digits is replaced by the count in use.
void TMAPCreateNew::Edit4Change(const QString& text) {
  if (filling_) return;
  if (!IsAllDigits(text)) {
    if (!text.isEmpty()) ShowCounts();
    return;
  }
  rows = text.toInt();
  // If the spin box's range cut the typed value short, RowUpDnClick would see a different number
  // and step rows by one; the blocker prevents that.
  QSignalBlocker block(ui->RowUpDn);
  ui->RowUpDn->setValue(rows);
  UpdateSizeLabels();
}

void TMAPCreateNew::Edit5Change(const QString& text) {
  if (filling_) return;
  if (!IsAllDigits(text)) {
    if (!text.isEmpty()) ShowCounts();
    return;
  }
  columns = text.toInt();
  QSignalBlocker block(ui->ColUpDn);
  ui->ColUpDn->setValue(columns);
  UpdateSizeLabels();
}

// The spin box gives only the direction, and rows moves by one however far the value jumped. With
// 20 rows, a position of 25 gives 21, and ShowCounts then sets the spin box to 21 as well. A
// refused step is put back the same way.
void TMAPCreateNew::RowUpDnClick(int position) {
  if (position > rows) {
    // A step up must keep the map below the hex limit.
    if (int64_t(rows + 1) * columns < NewMapHexLimit) ++rows;
  } else if (position < rows) {
    rows = std::max(1, rows - 1);
  }
  ShowCounts();
  UpdateSizeLabels();
}

void TMAPCreateNew::ColUpDnClick(int position) {
  if (position > columns) {
    // Same rule as for rows: with 20 rows and 40 columns the step is allowed only if 41 * 20 = 820
    // is below NewMapHexLimit.
    if (int64_t(columns + 1) * rows < NewMapHexLimit) ++columns;
  } else if (position < columns) {
    columns = std::max(1, columns - 1);
  }
  ShowCounts();
  UpdateSizeLabels();
}

void TMAPCreateNew::EnableRowColInputs(bool on) {
  for (QWidget* w : {static_cast<QWidget*>(ui->Edit4), static_cast<QWidget*>(ui->Edit5),
                     static_cast<QWidget*>(ui->RowUpDn), static_cast<QWidget*>(ui->ColUpDn)})
    w->setEnabled(on);
}

// Switches between entering counts and entering an area with a cell scale; only one group of
// inputs is enabled at a time. Going to scale mode seeds the area from the counts: 20 rows and 40
// columns at scale 100 give a height of 2000 and a width of 4000. A count of zero is replaced by
// 20 or 40 so that the area is not empty.
void TMAPCreateNew::SetSizeMode(bool byScale) {
  if (byScale) {
    if (cellScale == 0) cellScale = 100;
    areaHeight = (rows == 0 ? 20 : rows) * cellScale;
    areaWidth = (columns == 0 ? 40 : columns) * cellScale;
    ShowAreaValues();
  }
  for (QWidget* w : {static_cast<QWidget*>(ui->Edit1), static_cast<QWidget*>(ui->Edit2),
                     static_cast<QWidget*>(ui->Edit3), static_cast<QWidget*>(ui->AreaHgtUD),
                     static_cast<QWidget*>(ui->AreaWDUD), static_cast<QWidget*>(ui->CellScaleUD)})
    w->setEnabled(byScale);
  EnableRowColInputs(!byScale);
}

void TMAPCreateNew::rbByRowColClick() {
  // Needed because TileCBClick also calls this, without the user having clicked the button.
  ui->rbByRowCol->setChecked(true);
  SetSizeMode(false);
}

void TMAPCreateNew::rbByScaleClick() {
  ui->rbByScale->setChecked(true);
  SetSizeMode(true);
}

// The display is refreshed only when NewMapCountsFromScale reports that it worked out counts.
void TMAPCreateNew::SizeFromScale() {
  if (NewMapCountsFromScale(gridType, areaWidth, areaHeight, cellScale, columns, rows)) {
    ShowCounts();
    UpdateSizeLabels();
  }
}

// Text that is empty or longer than nine digits is ignored and the last height stays in use; the
// limit keeps toInt from overflowing. Edit2Change and Edit3Change follow the same rule.
void TMAPCreateNew::Edit1Change(const QString& text) {
  if (!IsAllDigits(text) || text.size() > 9) return;
  areaHeight = text.toInt();
  SizeFromScale();
}

void TMAPCreateNew::Edit2Change(const QString& text) {
  if (!IsAllDigits(text) || text.size() > 9) return;
  areaWidth = text.toInt();
  SizeFromScale();
}

void TMAPCreateNew::Edit3Change(const QString& text) {
  if (!IsAllDigits(text) || text.size() > 9) return;
  cellScale = text.toInt();
  SizeFromScale();
}

void TMAPCreateNew::Edit8Change(const QString& text) {
  int value = 0;
  if (!ReadSignedNumber(text, value)) return;
  // The stored value is held within 32000 either way, so typing -40000 gives a base elevation of
  // -32000.
  baseElevation = std::clamp(value, -32000, 32000);
}

void TMAPCreateNew::LevelBoxClick(int row) {
  if (filling_) return;
  // A list without a current row reports -1. selectedLevel is left alone then, as it must stay
  // usable as an index.
  if (cellSizes.empty() || row < 0) {
    ui->ZSEB->setText(QStringLiteral("0"));
    return;
  }
  selectedLevel = std::min(row, int(cellSizes.size()) - 1);
  ui->ZSEB->setText(QString::number(cellSizes[size_t(selectedLevel)]));
  UpdateSizeLabels();
}

void TMAPCreateNew::UpDown4Click(int position) {
  ui->ZSEB->setText(QString::number(position));
  // The sizes of a symbol set are not changed here; only a raw map lets the number replace the
  // selected level's size.
  if (!ui->UseRawRB->isChecked() || cellSizes.empty()) return;
  selectedLevel = std::clamp(selectedLevel, 0, int(cellSizes.size()) - 1);
  cellSizes[size_t(selectedLevel)] = position;
  FillLevelList();
  ComputeCellPitches();
  UpdateSizeLabels();
}

// The new level is 10 larger than the last one and becomes the selected one, so repeated clicks
// from 80 give 90, then 100.
void TMAPCreateNew::AddLvClick() {
  cellSizes.push_back(cellSizes.empty() ? 80 : cellSizes.back() + 10);
  selectedLevel = int(cellSizes.size()) - 1;
  FillLevelList();
  ComputeCellPitches();
  ui->ZSEB->setText(QString::number(cellSizes.back()));
  UpdateSizeLabels();
}

void TMAPCreateNew::DecLvClick() {
  // At least one level always stays, because a map needs a cell size and the code below reads
  // cellSizes.front(). From 80, 90, 100 with the second selected, 80 and 100 remain and the first
  // is selected.
  if (cellSizes.size() <= 1) return;
  selectedLevel = std::clamp(selectedLevel, 0, int(cellSizes.size()) - 1);
  cellSizes.erase(cellSizes.begin() + selectedLevel);
  selectedLevel = 0;
  FillLevelList();
  ComputeCellPitches();
  ui->ZSEB->setText(QString::number(cellSizes.front()));
  UpdateSizeLabels();
}

// In raw mode the pitches depend on the chosen orientation and so must be recomputed; with a set
// they come out the same, from the set's own grid.
void TMAPCreateNew::OrientationClick() {
  ComputeCellPitches();
  UpdateSizeLabels();
}

// Ticking the box fixes the size at 31 rows by 41 columns, 1271 cells, and rules out both pictures
// and a folder for the map. Unticking gives the inputs back but leaves these counts as the
// starting point.
void TMAPCreateNew::TileCBClick() {
  if (ui->TileCB->isChecked()) {
    if (!pictures.empty()) {
      const int answer = ShowMessageDialog(
          QStringLiteral("Create Tile"),
          QStringLiteral("Tiles do not support image overlays. Remove existing image overlays?"),
          QStringLiteral("mtConfirmation"), QStringLiteral("Yes|Cancel"));
      if (answer != 1) {
        ui->TileCB->setChecked(false);
        // setChecked does not emit clicked, so the handler is called again to run the branch for
        // an unticked box. It cannot recurse further, since the box is now clear.
        TileCBClick();
        return;
      }
      ClearPictures();
    }
    ui->cbMapFolder->setChecked(false);
    ui->cbMapFolder->setEnabled(false);
    rbByRowColClick();
    rows = TileRows;
    columns = TileColumns;
    ShowCounts();
    UpdateSizeLabels();
    // Must follow rbByRowColClick, which enables these inputs again.
    EnableRowColInputs(false);
  } else {
    ui->cbMapFolder->setChecked(false);
    ui->cbMapFolder->setEnabled(true);
    EnableRowColInputs(true);
  }
}

// ---- pictures ----

bool TMAPCreateNew::LoadPicturePreview(const QString& path) {
  // Returns false if the file cannot be read as a picture. picture and picturePath are replaced
  // only after the decode succeeds, so on failure they still describe the previous picture and the
  // caller has to deal with them.
  LargePictureAllowance allowance;
  QImageReader reader(path);
  const QSize size = DeclaredPictureSize(reader);
  if (!reader.canRead() || !size.isValid()) return false;
  pictureInfo = QStringLiteral(" Format: ") + StoredPixelFormatName(path, reader.imageFormat()) +
                QStringLiteral(" Size %1 x %2").arg(size.width()).arg(size.height());
  // Only a preview-sized copy is decoded: the picture itself may be far larger than the screen.
  const QSize fitted = size.scaled(80, 60, Qt::KeepAspectRatio);
  // A very long, thin picture can round down to nothing: 8000 x 20 fitted into 80 x 60 gives a
  // height of 0. One pixel is asked for then, as an empty size is no usable target.
  reader.setScaledSize(fitted.isEmpty() ? QSize(1, 1) : fitted);
  QImage preview = reader.read();
  if (preview.isNull()) return false;
  picture = preview.convertToFormat(QImage::Format_RGB32);
  picturePath = path;
  return true;
}

void TMAPCreateNew::DigitalClick() {
  if (ui->TileCB->isChecked()) {
    ShowMessageDialog(QStringLiteral("Image Layers"),
                      QStringLiteral("Image layers are not supported when creating tiles."),
                      QStringLiteral("mtInformation"), QStringLiteral("Ok"));
    return;
  }
  // The controls still show the picture selected so far; its options must be saved before the
  // selection moves to the new one.
  StorePictureOptions();
  const QString path = ShowOpenDialog(10);
  if (path.isEmpty() || !FileExistsSafe(path)) return;
  if (!LoadPicturePreview(path)) {
    Dialogs().systemBox(QStringLiteral("Error"),
                        QStringLiteral("Could not read the picture ") + path);
    return;
  }
  new_map_picture_struct entry;
  entry.path = path;
  entry.listName = ExtractFileName(path);
  // pictures and the rows of ScanList are kept in the same order, so a row number serves as an
  // index into pictures.
  pictures.push_back(entry);
  ui->ScanList->addItem(entry.listName);
  selectedPicture = int(pictures.size()) - 1;
  ui->ScanList->setCurrentRow(selectedPicture);
  ShowPictureInfo();
  EnablePictureControls(true);
}

// Saves the controls into the entry being left before selectedPicture changes; the other way
// round, the old options would overwrite the newly selected entry.
void TMAPCreateNew::ScanListClick(int row) {
  StorePictureOptions();
  if (row < 0 || row >= int(pictures.size())) return;
  selectedPicture = row;
  if (FileExistsSafe(pictures[size_t(row)].path)) {
    // The old preview is dropped first, so that a picture which fails to load shows an empty frame
    // under its own path rather than the previous image.
    picture = QImage();
    if (!LoadPicturePreview(pictures[size_t(row)].path)) picturePath = pictures[size_t(row)].path;
    ShowPictureInfo();
  }
}

void TMAPCreateNew::XMapBmpClick() {
  if (selectedPicture < 0 || pictures.empty()) return;
  // The options are not stored first, since they belong to the entry being removed. The list is
  // then rebuilt to keep its rows matching the indexes, and the first remaining picture is
  // selected.
  pictures.erase(pictures.begin() + selectedPicture);
  ui->ScanList->clear();
  for (const new_map_picture_struct& entry : pictures) ui->ScanList->addItem(entry.listName);
  selectedPicture = pictures.empty() ? -1 : 0;
  if (selectedPicture == 0) {
    ui->ScanList->setCurrentRow(0);
    if (!LoadPicturePreview(pictures[0].path)) picture = QImage();
  }
  EnablePictureControls(true);
  ShowPictureInfo();
}

void TMAPCreateNew::ClearPictures() {
  pictures.clear();
  ui->ScanList->clear();
  // -1 means no selection and makes StorePictureOptions return at once, so stale controls are not
  // written to a removed entry.
  selectedPicture = -1;
  EnablePictureControls(true);
  ShowPictureInfo();
}

// The controls hold the selected picture's options until this copies them into its entry. It
// therefore has to run before the selection moves and before the map is made.
void TMAPCreateNew::StorePictureOptions() {
  if (selectedPicture < 0 || selectedPicture >= int(pictures.size())) return;
  new_map_picture_struct& entry = pictures[size_t(selectedPicture)];
  entry.x = ui->XUD->value();
  entry.y = ui->YUD->value();
  entry.chop = ui->Chopper->isChecked() ? 1 : 0;
  if (pasteLevel < 3) entry.pasteLevel = pasteLevel;
  else entry.pasteAllLevels = 1;
  entry.scaleToMap = ui->ScaleToMap->isChecked() ? 1 : 0;
}

// Loads the selected entry into the controls, or resets and disables them when nothing is
// selected. The preview is always an 80 x 60 image, filled first so that the margins around a
// picture have a defined colour.
void TMAPCreateNew::ShowPictureInfo() {
  QImage preview(80, 60, QImage::Format_RGB32);
  preview.fill(Qt::black);
  const bool selected = selectedPicture >= 0 && selectedPicture < int(pictures.size());
  if (selected) {
    const new_map_picture_struct& entry = pictures[size_t(selectedPicture)];
    ui->BmpInfLbl->setText(QStringLiteral("BMP Info:") + pictureInfo);
    ui->BmpNamLbl->setText(QStringLiteral("Map Name:") + picturePath);
    preview.fill(QColor::fromRgb(TColorToRgb(Prefs.tableColor)));
    if (!picture.isNull()) {
      // The picture is fitted again and centred: an 80 x 40 preview lands at left 0 and top 10,
      // leaving equal bands above and below.
      const QSize fitted = picture.size().scaled(80, 60, Qt::KeepAspectRatio);
      QPainter painter(&preview);
      painter.drawImage(QRect(QPoint((80 - fitted.width()) / 2, (60 - fitted.height()) / 2), fitted), picture);
    }
    ui->ScaleToMap->setEnabled(true);
    ui->Chopper->setEnabled(true);
    // Edit6 and Edit7 are not written here; they follow through the valueChanged handlers of XUD
    // and YUD.
    ui->XUD->setValue(entry.x);
    ui->YUD->setValue(entry.y);
    ui->PosBox->setEnabled(true);
    pasteLevel = entry.pasteAllLevels ? 3 : entry.pasteLevel;
    ui->ScaleToMap->setChecked(entry.scaleToMap == 1);
    ui->Chopper->setChecked(entry.chop == 1);
    EnablePositionInputs(entry.scaleToMap != 1);
    ui->XMapBmp->setEnabled(true);
  } else {
    ui->BmpNamLbl->setText(QStringLiteral("Map Name:-"));
    ui->BmpInfLbl->setText(QStringLiteral("BMP Info:-"));
    ui->ScaleToMap->setChecked(false);
    ui->Chopper->setChecked(false);
    ui->ScaleToMap->setEnabled(false);
    ui->Chopper->setEnabled(false);
    ui->XMapBmp->setEnabled(false);
    ui->XUD->setValue(0);
    ui->YUD->setValue(0);
    ui->PosBox->setEnabled(false);
    pasteLevel = 0;
  }
  {
    QSignalBlocker block(ui->PasteUD);
    ui->PasteUD->setValue(pasteLevel);
  }
  ui->Image->setPixmap(QPixmap::fromImage(preview));
  UpdatePasteLevelLabel();
}

// pasteLevel counts from 0 but the label from 1, so 0 reads 1 and 2 reads 3, while 3 stands for
// all levels.
void TMAPCreateNew::UpdatePasteLevelLabel() {
  ui->ZmLbl->setText(pasteLevel > 2 ? QStringLiteral("Paste BMP to Zoom Level: All")
                                    : QStringLiteral("Paste BMP to Zoom Level:%1").arg(pasteLevel + 1));
}

void TMAPCreateNew::PasteUDClick(int position) {
  pasteLevel = std::clamp(position, 0, 3);
  UpdatePasteLevelLabel();
}

// A picture scaled to the map takes no position of its own, so the position is zeroed and locked.
// Unticking unlocks it at 0,0; the earlier position is not brought back.
void TMAPCreateNew::ScaleToMapClick() {
  if (ui->ScaleToMap->isChecked()) {
    ui->XUD->setValue(0);
    ui->YUD->setValue(0);
  }
  EnablePositionInputs(!ui->ScaleToMap->isChecked());
}

void TMAPCreateNew::EnablePositionInputs(bool on) {
  for (QWidget* w : {static_cast<QWidget*>(ui->Edit6), static_cast<QWidget*>(ui->Edit7),
                     static_cast<QWidget*>(ui->XUD), static_cast<QWidget*>(ui->YUD)})
    w->setEnabled(on);
}

// Adding and the list follow the argument alone, while the controls that act on a picture also
// need at least one in the list.
void TMAPCreateNew::EnablePictureControls(bool on) {
  const bool any = on && !pictures.empty();
  ui->Digital->setEnabled(on);
  ui->ScanList->setEnabled(on);
  for (QWidget* w : {static_cast<QWidget*>(ui->PosBox), static_cast<QWidget*>(ui->ScaleToMap),
                     static_cast<QWidget*>(ui->Chopper), static_cast<QWidget*>(ui->PasteUD),
                     static_cast<QWidget*>(ui->XMapBmp)})
    w->setEnabled(any);
}

// Turns one listed picture into a layer and returns its slot, or a negative number with error
// filled in. It takes the row and column counts from MapData rather than from the dialog, so the
// map must have been created first. The pixel size is that of the last zoom level.
int TMAPCreateNew::MakePictureLayer(int index, QString& error) {
  const int levels = TerrainZoomLevelCount();
  QSize mapPixels;
  if (!pitchX.empty())
    mapPixels = NewMapPixelSize({pitchX.back(), pitchY.back()}, MapData.Columns, MapData.Rows);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const int slot = MakeNewMapPictureLayer(
      pictures[size_t(index)], index, levels, mapPixels,
      [this](const QString& text) {
        ui->InfLbl->setText(text);
        // repaint draws the text at once; an ordinary update would wait for the event loop, which
        // does not run while the layer is being made.
        ui->InfLbl->repaint();
      },
      error);
  QApplication::restoreOverrideCursor();
  return slot;
}

// ---- creation ----

QString TMAPCreateNew::ChooseMapPath() {
  // An empty result means that nothing may be created: the dialog was cancelled, the folder could
  // not be made or an overwrite was refused.
  const bool tile = ui->TileCB->isChecked();
  QString path = ShowSaveDialog(tile ? 2 : 1, QStringLiteral("NewMap"), QString());
  if (path.isEmpty()) return QString();
  path = ChangeFileExt(path, QStringLiteral(".QM3"));
  if (ui->cbMapFolder->isChecked()) {
    // The map gets a folder of its own name: Alpha.QM3 saved in Maps becomes Maps/Alpha/Alpha.QM3.
    // ExtractFilePath keeps its trailing separator, so the name can be appended directly.
    const QString name = ExtractFileName(path);
    const QString folder = ExtractFilePath(path) + name.left(name.size() - ExtractFileExt(name).size());
    if (!QDir(folder).exists() && !QDir().mkpath(folder)) {
      Dialogs().systemBox(QStringLiteral("Warning"), QStringLiteral("Warning. Could not create map directory."));
      return QString();
    }
    path = folder + QLatin1Char('/') + name;
  }
  // The extension and folder may have changed the name the save dialog agreed to: never
  // replace a map (or, for a raw map, a terrain set) without asking.
  QStringList existing;
  if (!FindPathNoCase(path).isEmpty()) existing << path;
  const QString set = ChangeFileExt(path, QStringLiteral(".tst"));
  if (ui->UseRawRB->isChecked() && !FindPathNoCase(set).isEmpty()) existing << set;
  for (const QString& file : existing) {
    const int answer = ShowMessageDialog(
        QStringLiteral("Save Map"), QStringLiteral("Selected File already exists. Overwrite?\n") + file,
        QStringLiteral("mtConfirmation"), QStringLiteral("Yes|No"));
    // Each existing file is asked about in turn, and anything but Yes gives up the whole save.
    if (answer != 1) return QString();
  }
  return path;
}

void TMAPCreateNew::OKBtnClick() {
  // The map is made with the counts the boxes show: an emptied box shows its count again.
  ShowCounts();
  // Options are otherwise saved only when the selection moves, so the last edits to the selected
  // picture have to be fetched here.
  StorePictureOptions();
  QString problem = NewMapSizeProblem(columns, rows);
  // Levels are checked for raw maps only, as those are the ones edited in this dialog.
  if (problem.isEmpty() && ui->UseRawRB->isChecked()) problem = NewMapLevelsProblem(cellSizes);
  if (!problem.isEmpty()) {
    ShowMessageDialog(QStringLiteral("Map Size"), problem, QStringLiteral("mtError"), QStringLiteral("OK"));
    return;
  }
  const QString path = ChooseMapPath();
  if (path.isEmpty()) return;

  new_map_request_struct request;
  request.mapPath = path;
  request.raw = ui->UseRawRB->isChecked();
  request.gridType = OrientationGridType();
  request.cellSizes = cellSizes;
  request.setPath = setPath;
  request.columns = columns;
  request.rows = rows;
  request.tile = ui->TileCB->isChecked();
  request.baseElevation = baseElevation;
  // Set before the attempt, so a creation that fails partway also counts as having touched the
  // map. The dialog then stays open.
  mapTouched = true;
  if (CreateNewMapFile(request) != 1) return;
  MapUntitled = 0;

  // Pictures that cannot be used are told by name; the others still become layers.
  QStringList problems;
  for (size_t i = 0; i < pictures.size(); ++i) {
    QString error;
    const int slot = MakePictureLayer(int(i), error);
    // Slots are appended in list order, which makes the list order the drawing order of the new
    // layers.
    if (slot >= 0) LayerDrawOrder.push_back(slot);
    else problems << error;
  }
  ui->InfLbl->setText(QStringLiteral("Info/Help"));
  if (!problems.isEmpty())
    Dialogs().systemBox(QStringLiteral("Image Layers"), problems.join(QLatin1Char('\n')));
  // Comes last because it ends in done(), which switches suppressMapBackup off; the layers above
  // are still made with it on.
  accept();
}

void TMAPCreateNew::CancelClick() { reject(); }
