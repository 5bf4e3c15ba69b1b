/*
 * Edits the map's sheets through a working copy, so that MapSheets changes only when a sheet is
 * stored or removed. ShowSheet loads a stored sheet into the copy and RefreshControls puts it on
 * screen; the change handlers read the controls back with ReadEntries and ReadStyleChoice, and
 * StoreSheet writes the result. changed marks edits not yet stored, about which the user is asked
 * before another sheet is shown, a new one is begun or ExitBtn closes the dialog. newSheet makes
 * the next store append instead of overwrite, and filling keeps values set by the code from
 * counting as edits.
 */
#include "TMAPGridNumbering.h"

#include "DialogSeam.h"
#include "FileTextEntry.h"
#include "HexGeometry.h"
#include "MapEditSupport.h"
#include "MapGlobals.h"
#include "MapUtilities.h"
#include "TerrainSetLink.h"
#include "ui_TMAPGridNumbering.h"

#include <QGridLayout>
#include <QRegularExpressionValidator>

namespace {
// Both patterns also match an empty text, so a box can be cleared while typing; an empty number is
// then read as 0.
const QRegularExpression kDigits(QStringLiteral("[0-9]*"));
const QRegularExpression kLetters(QStringLiteral("[A-Za-z]*"));
}  // namespace

TMAPGridNumbering::TMAPGridNumbering(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TMAPGridNumbering>()) {
  ui->setupUi(this);
  // Texts the files keep: only the characters they can hold are taken.
  KeepFileText(ui->MSName);
  ui->HtL->setValidator(new QRegularExpressionValidator(kDigits, this));
  ui->WdL->setValidator(new QRegularExpressionValidator(kDigits, this));
  // itemClicked comes from the user's clicks alone, so the setCurrentRow calls in this class do
  // not ask about changes or reload a sheet.
  connect(ui->ShtLst, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ShtLstClick(ui->ShtLst->row(item)); });
  connect(ui->NewBtn, &QPushButton::clicked, this, [this] { NewBtnClick(); });
  connect(ui->SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
  connect(ui->RemBtn, &QPushButton::clicked, this, [this] { RemBtnClick(); });
  connect(ui->ExitBtn, &QPushButton::clicked, this, [this] { ExitBtnClick(); });
  connect(ui->MSName, &QLineEdit::textEdited, this, [this] { MarkChanged(); });
  // Both buttons of a pair report a switch; the one going off is ignored, so a choice is handled
  // once. The start numbers must not be read between ReadStyleChoice and RefreshControls: the
  // boxes still hold the old form, and letters read as digits would give 0. RefreshControls
  // rewrites them in the new form from the numbers in sheet.
  for (QRadioButton* b : {ui->RwCl, ui->ClRw, ui->NmRw, ui->AlRw, ui->NmCl, ui->AlCl, ui->FHD, ui->FHU})
    connect(b, &QRadioButton::toggled, this, [this](bool on) {
      if (!on || filling) return;
      ReadStyleChoice();
      RefreshControls();
      MarkChanged();
    });
  // Turning a direction round keeps the first and last hexes' numbers at opposite corners.
  connect(ui->RwIncR, &QRadioButton::toggled, this, [this](bool) {
    if (filling) return;
    SwapRowNumbers();
  });
  connect(ui->ClIncD, &QRadioButton::toggled, this, [this](bool) {
    if (filling) return;
    SwapColumnNumbers();
  });
  // setText does not emit textEdited, so putting the text in capitals does not call this handler
  // again.
  for (QLineEdit* e : {ui->TLRV, ui->TLCV})
    connect(e, &QLineEdit::textEdited, this, [this, e](const QString& text) {
      if (text != text.toUpper()) e->setText(text.toUpper());
      if (filling) return;
      ReadEntries();
      RefreshEndNumbers();
      MarkChanged();
    });
  // A refused height is replaced by the last accepted text, which is why lastHeight is kept up to
  // date here and in RefreshControls.
  connect(ui->HtL, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!AcceptSizeText(true, text)) {
      ui->HtL->setText(lastHeight);
      return;
    }
    lastHeight = text;
    if (filling) return;
    ReadEntries();
    RefreshEndNumbers();
    MarkChanged();
  });
  connect(ui->WdL, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!AcceptSizeText(false, text)) {
      ui->WdL->setText(lastWidth);
      return;
    }
    lastWidth = text;
    if (filling) return;
    ReadEntries();
    RefreshEndNumbers();
    MarkChanged();
  });
  // SetEntryForms may cut the start texts to a smaller length; MarkChanged then reads the boxes
  // once more, so sheet agrees with what is on screen.
  for (QSpinBox* s : {ui->UpDown1, ui->UpDown2, ui->PlayRw, ui->PlayCl})
    connect(s, &QSpinBox::valueChanged, this, [this] {
      if (filling) return;
      ReadEntries();
      SetEntryForms();
      MarkChanged();
    });

  // Opening: every use starts again from the first sheet.
  const bool vertical = TerrainGridType() == 1;
  ui->FHD->setText(vertical ? QStringLiteral("First Hex Down") : QStringLiteral("First Hex Left"));
  ui->FHU->setText(vertical ? QStringLiteral("First Hex UP") : QStringLiteral("First Hex Right"));
  // Positions count from 0: a map of 40 rows allows 0 to 39, and a map without rows allows just 0.
  ui->PlayRw->setRange(0, std::max(0, MapData.Rows - 1));
  ui->PlayCl->setRange(0, std::max(0, MapData.Columns - 1));
  ClearEntries();
  FillSheetList();
  if (!MapSheets.empty()) {
    ShowSheet(0);
    ui->ShtLst->setCurrentRow(0);
    ui->SaveBtn->setEnabled(true);
    ui->RemBtn->setEnabled(true);
    EnableEditing(true);
  } else {
    ui->SaveBtn->setEnabled(false);
    ui->RemBtn->setEnabled(false);
    EnableEditing(false);
  }
  changed = false;
}

TMAPGridNumbering::~TMAPGridNumbering() = default;

void TMAPGridNumbering::showEvent(QShowEvent* event) { QDialog::showEvent(event); }

// List rows are indexes into MapSheets, which the click handler relies on. Refilling loses the
// current row, so callers that keep a sheet on show select it again.
void TMAPGridNumbering::FillSheetList() {
  ui->ShtLst->clear();
  for (const map_sheet_type_struct& s : MapSheets) ui->ShtLst->addItem(s.Name);
  ui->SheetsBox->setEnabled(!MapSheets.empty());
}

void TMAPGridNumbering::ClearEntries() {
  filling = true;
  sheet = WorkingSheet{};
  for (QLineEdit* e : {ui->MSName, ui->TLRV, ui->TLCV, ui->LRRV, ui->LRCV, ui->HtL, ui->WdL}) e->clear();
  lastHeight.clear();
  lastWidth.clear();
  filling = false;
}

// The title colour is set for all states of the box at once, the disabled one included, so the
// grey has to be chosen here by hand.
void TMAPGridNumbering::EnableEditing(bool on) {
  for (QGroupBox* box : {ui->NameBox, ui->StyleBox, ui->NumberingBox, ui->PositionBox}) {
    box->setEnabled(on);
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, on ? QColor(0, 0, 0) : QColor(0x80, 0x80, 0x80));
    box->setPalette(palette);
  }
}

// The stored last row and column belong to the sheet: rows 5 to 14 give a height of 10. changed is
// cleared after the controls are filled, and newSheet with it, since the sheet now shown has a
// place in MapSheets.
void TMAPGridNumbering::ShowSheet(int index) {
  if (index < 0 || size_t(index) >= MapSheets.size()) return;
  const map_sheet_type_struct& s = MapSheets[size_t(index)];
  shown = index;
  sheet.name = s.Name;
  sheet.positionRow = s.FirstRow;
  sheet.positionColumn = s.FirstColumn;
  sheet.height = s.LastRow - s.FirstRow + 1;
  sheet.width = s.LastColumn - s.FirstColumn + 1;
  sheet.startRow = s.RowStart;
  sheet.startColumn = s.ColumnStart;
  sheet.rowChars = s.RowChars;
  sheet.columnChars = s.ColumnChars;
  // Bit 0 is not part of the style; it is masked off here and set again by StoreSheet.
  sheet.style = uint8_t(s.Flags & 0x7E);
  RefreshControls();
  changed = false;
  newSheet = false;
}

QString TMAPGridNumbering::NumberText(int number, bool numeric) const {
  return numeric ? QString::number(number) : ColumnIndexToLetters(number);
}

int TMAPGridNumbering::NumberFromText(const QString& text, bool numeric) const {
  if (numeric) return text.toInt();
  return ColumnLettersToIndex(text);
}

// Adding a widget the layout already holds moves it, so the boxes swap columns and keep their
// texts and connections. Grid row 1 holds the start numbers and row 2 the end numbers.
void TMAPGridNumbering::PlaceOrderColumns() {
  // The part printed first stands in the first column of entries.
  auto* grid = qobject_cast<QGridLayout*>(ui->NumberingBox->layout());
  const bool columnFirst = sheet.style & SheetColumnFirst;
  const int columnAt = columnFirst ? 1 : 2;
  const int rowAt = columnFirst ? 2 : 1;
  ui->SLB1->setText(columnFirst ? QStringLiteral("Col") : QStringLiteral("Row"));
  ui->SLB2->setText(columnFirst ? QStringLiteral("Row") : QStringLiteral("Col"));
  if (!grid) return;
  grid->addWidget(ui->TLCV, 1, columnAt);
  grid->addWidget(ui->LRCV, 2, columnAt);
  grid->addWidget(ui->TLRV, 1, rowAt);
  grid->addWidget(ui->LRRV, 2, rowAt);
}

void TMAPGridNumbering::SetEntryForms() {
  const bool numericRows = sheet.style & SheetNumericRows;
  const bool numericColumns = sheet.style & SheetNumericColumns;
  ui->TLRV->setValidator(new QRegularExpressionValidator(numericRows ? kDigits : kLetters, ui->TLRV));
  ui->TLCV->setValidator(new QRegularExpressionValidator(numericColumns ? kDigits : kLetters, ui->TLCV));
  for (QLineEdit* e : {ui->TLRV, ui->LRRV}) e->setMaxLength(std::max(1, sheet.rowChars));
  for (QLineEdit* e : {ui->TLCV, ui->LRCV}) e->setMaxLength(std::max(1, sheet.columnChars));
}

// Puts the whole working copy on screen. filling stays set throughout, because a handler running
// halfway would read boxes not yet filled back into sheet.
void TMAPGridNumbering::RefreshControls() {
  filling = true;
  ui->MSName->setText(sheet.name);
  ui->UpDown1->setValue(std::clamp(sheet.rowChars, 1, 6));
  ui->UpDown2->setValue(std::clamp(sheet.columnChars, 1, 6));
  // Both buttons of each pair are set, because Qt ignores unchecking the checked button of an
  // exclusive group; it goes off when its partner is checked.
  ui->RwCl->setChecked(!(sheet.style & SheetColumnFirst));
  ui->ClRw->setChecked(sheet.style & SheetColumnFirst);
  ui->NmRw->setChecked(sheet.style & SheetNumericRows);
  ui->AlRw->setChecked(!(sheet.style & SheetNumericRows));
  ui->NmCl->setChecked(sheet.style & SheetNumericColumns);
  ui->AlCl->setChecked(!(sheet.style & SheetNumericColumns));
  ui->RwIncR->setChecked(sheet.style & SheetRowsUp);
  ui->RwIncL->setChecked(!(sheet.style & SheetRowsUp));
  ui->ClIncD->setChecked(sheet.style & SheetColumnsUp);
  ui->ClIncU->setChecked(!(sheet.style & SheetColumnsUp));
  ui->FHD->setChecked(sheet.style & SheetFirstHexDown);
  ui->FHU->setChecked(!(sheet.style & SheetFirstHexDown));
  // Must come before the start texts are set: setText cuts to the length in force, so a
  // three-digit number would lose digits if the previous sheet allowed one.
  SetEntryForms();
  PlaceOrderColumns();
  ui->TLRV->setText(NumberText(sheet.startRow, sheet.style & SheetNumericRows));
  ui->TLCV->setText(NumberText(sheet.startColumn, sheet.style & SheetNumericColumns));
  ui->HtL->setText(QString::number(sheet.height));
  ui->WdL->setText(QString::number(sheet.width));
  lastHeight = ui->HtL->text();
  lastWidth = ui->WdL->text();
  ui->PlayRw->setValue(sheet.positionRow);
  ui->PlayCl->setValue(sheet.positionColumn);
  RefreshEndNumbers();
  filling = false;
}

// Works out the numbers at the far corner from start, size and direction: start 10 and height 4
// end at 13 counting up and at 7 counting down. A size of 0 has no far corner, and its box is left
// empty.
void TMAPGridNumbering::RefreshEndNumbers() {
  const bool rowsUp = sheet.style & SheetRowsUp;
  const bool columnsUp = sheet.style & SheetColumnsUp;
  const int endRow = rowsUp ? sheet.startRow + sheet.height - 1 : sheet.startRow - sheet.height + 1;
  const int endColumn =
      columnsUp ? sheet.startColumn + sheet.width - 1 : sheet.startColumn - sheet.width + 1;
  ui->LRRV->setText(sheet.height > 0 ? NumberText(endRow, sheet.style & SheetNumericRows) : QString());
  ui->LRCV->setText(sheet.width > 0 ? NumberText(endColumn, sheet.style & SheetNumericColumns)
                                    : QString());
}

// Builds the style from nothing, so a flag whose button is off is cleared.
void TMAPGridNumbering::ReadStyleChoice() {
  uint8_t style = 0;
  if (ui->ClRw->isChecked()) style |= SheetColumnFirst;
  if (ui->NmCl->isChecked()) style |= SheetNumericColumns;
  if (ui->NmRw->isChecked()) style |= SheetNumericRows;
  if (ui->ClIncD->isChecked()) style |= SheetColumnsUp;
  if (ui->RwIncR->isChecked()) style |= SheetRowsUp;
  if (ui->FHD->isChecked()) style |= SheetFirstHexDown;
  sheet.style = style;
}

// Reads the start texts according to sheet.style, so the style must still match the form in which
// the boxes were filled.
void TMAPGridNumbering::ReadEntries() {
  sheet.name = ui->MSName->text();
  sheet.startRow = NumberFromText(ui->TLRV->text(), sheet.style & SheetNumericRows);
  sheet.startColumn = NumberFromText(ui->TLCV->text(), sheet.style & SheetNumericColumns);
  sheet.height = ui->HtL->text().toInt();
  sheet.width = ui->WdL->text().toInt();
  sheet.rowChars = ui->UpDown1->value();
  sheet.columnChars = ui->UpDown2->value();
  sheet.positionRow = ui->PlayRw->value();
  sheet.positionColumn = ui->PlayCl->value();
}

bool TMAPGridNumbering::AcceptSizeText(bool rows, const QString& text) const {
  // Counting down, a sheet cannot hold more rows (columns) than numbers remain above 0.
  const bool decreasing = rows ? !(sheet.style & SheetRowsUp) : !(sheet.style & SheetColumnsUp);
  if (!decreasing) return true;
  const int start = rows ? sheet.startRow : sheet.startColumn;
  // Counting down from 9 allows 10 rows, 9 to 0; an 11th would need a number below 0. The sum is
  // made in long long so that adding 1 cannot overflow.
  return text.toLongLong() <= static_cast<long long>(start) + 1;
}

// The button has already turned when this runs, so the old end is worked out with the opposite
// direction and becomes the new start. Start 10 and height 4 counting down covers 10 to 7;
// switched to up, it starts at 7 and ends at 10. A height of 0 has no end, and the start stays.
void TMAPGridNumbering::SwapRowNumbers() {
  const bool nowUp = ui->RwIncR->isChecked();
  ReadEntries();
  const int end = nowUp ? sheet.startRow - sheet.height + 1 : sheet.startRow + sheet.height - 1;
  if (sheet.height > 0) sheet.startRow = end;
  ReadStyleChoice();
  RefreshControls();
  MarkChanged();
}

// The same exchange for columns, with ClIncD as the button that stands for counting up.
void TMAPGridNumbering::SwapColumnNumbers() {
  const bool nowUp = ui->ClIncD->isChecked();
  ReadEntries();
  const int end = nowUp ? sheet.startColumn - sheet.width + 1 : sheet.startColumn + sheet.width - 1;
  if (sheet.width > 0) sheet.startColumn = end;
  ReadStyleChoice();
  RefreshControls();
  MarkChanged();
}

void TMAPGridNumbering::MarkChanged() {
  if (filling) return;
  ReadEntries();
  changed = true;
}

// Position 5 and height 10 store 5 as the first row and 14 as the last. shown and newSheet are
// left alone, because newSheet decides here between appending and overwriting; callers must update
// both afterwards.
void TMAPGridNumbering::StoreSheet() {
  ReadEntries();
  map_sheet_type_struct s;
  s.FirstRow = sheet.positionRow;
  s.FirstColumn = sheet.positionColumn;
  s.LastRow = sheet.positionRow + sheet.height - 1;
  s.LastColumn = sheet.positionColumn + sheet.width - 1;
  s.Name = ui->MSName->text();
  s.Flags = uint8_t(0x01 | sheet.style);
  s.ColumnStart = sheet.startColumn;
  s.RowStart = sheet.startRow;
  s.ColumnChars = uint8_t(sheet.columnChars);
  s.RowChars = uint8_t(sheet.rowChars);
  RecordMapEdit(QStringLiteral("Map Sheets"));
  if (newSheet || shown < 0 || size_t(shown) >= MapSheets.size()) {
    MapSheets.push_back(s);
  } else {
    MapSheets[size_t(shown)] = s;
  }
}

// changed is cleared before asking, so a No drops the question for good and the caller goes on. 1
// is the first button, Yes. A new sheet was appended, so its index is the last one.
void TMAPGridNumbering::AskToStoreChanges() {
  if (!changed) return;
  changed = false;
  if (ShowMessageDialog(QStringLiteral("Map Sheets"), QStringLiteral("Save changes to MapSheet?"),
                        QStringLiteral("mtConfirmation"), QStringLiteral("Yes|No")) == 1) {
    StoreSheet();
    if (newSheet) {
      shown = int(MapSheets.size()) - 1;
      newSheet = false;
    }
    FillSheetList();
    ui->SaveBtn->setEnabled(true);
    ui->RemBtn->setEnabled(true);
  }
}

// Storing may rebuild the list, but the row number stays right, as a sheet is overwritten in place
// or appended at the end.
void TMAPGridNumbering::ShtLstClick(int row) {
  AskToStoreChanges();
  if (row < 0 || size_t(row) >= MapSheets.size()) return;
  ShowSheet(row);
  ui->ShtLst->setCurrentRow(row);
  EnableEditing(true);
}

// The question about the old sheet must come before newSheet is set, or its changes would be
// appended as another sheet. The new sheet counts as changed from the start, so leaving it
// untouched still asks whether to keep it.
void TMAPGridNumbering::NewBtnClick() {
  AskToStoreChanges();
  newSheet = true;
  shown = -1;
  ui->ShtLst->setCurrentRow(-1);
  ui->ShtLst->clearSelection();
  sheet = WorkingSheet{};
  sheet.name = QStringLiteral("New Sheet");
  sheet.style = SheetColumnFirst | SheetNumericColumns | SheetNumericRows | SheetColumnsUp |
                SheetRowsUp | SheetFirstHexDown;
  RefreshControls();
  EnableEditing(true);
  ui->SaveBtn->setEnabled(true);
  changed = true;
}

// newSheet is tested after StoreSheet, which needs it to append. From then on shown points at the
// stored entry, and a second save overwrites it.
void TMAPGridNumbering::SaveBtnClick() {
  changed = false;
  StoreSheet();
  if (newSheet) {
    shown = int(MapSheets.size()) - 1;
    newSheet = false;
  }
  FillSheetList();
  EnableEditing(true);
  ui->RemBtn->setEnabled(true);
  ui->ShtLst->setCurrentRow(shown);
}

void TMAPGridNumbering::RemBtnClick() {
  // Nothing is removed while a new sheet has not been stored, as shown is -1 then.
  if (shown < 0 || size_t(shown) >= MapSheets.size()) return;
  if (ShowMessageDialog(QStringLiteral("Map Sheets"),
                        QStringLiteral("Are you sure you want to remove the MapSheet?"),
                        QStringLiteral("mtConfirmation"), QStringLiteral("Yes|Cancel")) != 1)
    return;
  RecordMapEdit(QStringLiteral("Map Sheets"));
  const int removed = shown;
  DeleteMapSheet(removed);
  FillSheetList();
  if (!MapSheets.empty()) {
    // The sheet before the removed one is shown next: removing 3 shows 2, and removing 0 shows the
    // one that moved up to 0.
    const int next = std::max(0, removed - 1);
    ShowSheet(next);
    ui->ShtLst->setCurrentRow(next);
  } else {
    shown = -1;
    ClearEntries();
    EnableEditing(false);
    ui->SaveBtn->setEnabled(false);
    ui->RemBtn->setEnabled(false);
  }
  // Edits to the removed sheet go with it, without a question about storing them.
  changed = false;
}

void TMAPGridNumbering::ExitBtnClick() {
  AskToStoreChanges();
  accept();
}
