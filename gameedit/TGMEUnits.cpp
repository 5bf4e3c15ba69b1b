/*
 * Edits the records in Units, pieces or templates, directly while the user types or picks.
 * BuildUnitList puts the record indices that pass the filters into UnitRows, a grid row leads to
 * CurrentUnit, and ShowUnit fills the fields from it. Field changes go through ChangeCurrentUnit,
 * new records through CreateRecord, and both end in PerformUnitAction as undo steps. Before
 * another record becomes current, CommitUnitChanges and then LinkUnitToTemplate must run for the
 * one being left. The flag filling keeps fields set by code from being taken for edits.
 */
#include "TGMEUnits.h"

#include "Bitmaps.h"
#include "DialogSeam.h"
#include "EnterKey.h"
#include "GameAction.h"
#include "FileTextEntry.h"
#include "GameTextFields.h"
#include "GameViewLink.h"
#include "GridSymbols.h"
#include "HelpViewer.h"
#include "LastPlaced.h"
#include "LayerAccess.h"
#include "MapGlobals.h"
#include "MapUtilities.h"
#include "MapRenderer.h"
#include "ModalDialogs.h"
#include "PiecePictures.h"
#include "PlayerEditRights.h"
#include "PlayerLogOn.h"
#include "PlayersAndValues.h"
#include "ReplayRecording.h"
#include "SelectSym.h"
#include "SymbolSetModel.h"
#include "TGMEFlipDefs.h"
#include "TGMEGetUnitFromTemplate.h"
#include "TGMEUnitStats.h"
#include "UnitPlacement.h"
#include "UnitRecords.h"
#include "Visibility.h"
#include "ui_TGMEGetUnitFromTemplate.h"
#include "ui_TGMEUnits.h"

#include <QIntValidator>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {
constexpr int PictureSize = 60;
constexpr int GridLevel = 2;

// Answers the position of the value in the list, or -1 when it is not there.
int IndexOfValue(int value, const DynamicArray<int>& list) {
  int at = -1;
  return FindIntIndex(value, list, at) ? at : -1;
}

bool ValidRecord(int unit) { return unit >= 0 && unit < int(Units.size()); }

// A box sizes itself by its entries, not by the prompt it shows while nothing is chosen: it is
// made wide enough for the prompt as well.
void FitPrompt(QComboBox* box, const QString& prompt) {
  QStyleOptionComboBox option;
  option.initFrom(box);
  const QSize text(box->fontMetrics().horizontalAdvance(prompt), box->fontMetrics().height());
  box->setMinimumWidth(box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, box).width());
}
bool ValidDefinition(int id) { return id >= 0 && id < int(ActionValues.size()); }
bool NumericDefinition(int id) { return ValidDefinition(id) && ActionValues[size_t(id)].valueType == 1; }

// What the editor changes of a record, compared when the record is left.
bool SameEditedData(const units_struct& a, const units_struct& b) {
  // The sizes are compared first, so the loop can index both lists alike. Order counts: the same
  // action values in another order are a difference. Links such as unitType and flipTo are not
  // compared, so a change to them alone does not make the editor answer that something changed.
  if (a.id != b.id || a.typeName != b.typeName || a.owner != b.owner || a.symbol != b.symbol ||
      a.symbolSet != b.symbolSet || a.hiddenSymbol != b.hiddenSymbol ||
      a.hiddenSymbolSet != b.hiddenSymbolSet || a.facing != b.facing ||
      a.searchRange != b.searchRange || a.actionValues.size() != b.actionValues.size())
    return false;
  for (size_t i = 0; i < a.actionValues.size(); ++i) {
    const unit_action_vals_struct &x = a.actionValues[i], &y = b.actionValues[i];
    if (x.id != y.id || x.number != y.number || x.text != y.text) return false;
  }
  return true;
}

bool UnitSetLoaded(int set) { return set >= 0 && set < int(UnitSymbolSets.size()); }

QImage SymbolPicture(int symbol, int set, int level) { return FittedSymbolPicture(symbol, set, level, PictureSize); }

// A location from 0 to HexCount - 1 is a hex; the -1 given to templates and to pieces not yet
// placed fails the first test.
bool UnitOnMap(int unit) {
  return ValidRecord(unit) && Units[size_t(unit)].location >= 0 &&
         Units[size_t(unit)].location < MapData.HexCount;
}
}  // namespace

TGMEUnits::TGMEUnits(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TGMEUnits>()) {
  ui->setupUi(this);
  ui->untImg->setStretch(true);
  ui->Image2->setStretch(true);
  ui->tmplateGrd->setColumnWidth(0, 55);
  ui->tmplateGrd->setColumnWidth(1, 140);
  ui->tmplateGrd->verticalHeader()->setDefaultSectionSize(55);
  ui->tmplateGrd->setIconSize(QSize(50, 50));
  for (QLineEdit* box : {ui->edtID, ui->edtTyp}) KeepFileText(box);
  // The three dialogs are children of this one, so Qt deletes them with it. They are made once and
  // run again at each use.
  UnitStats = new TGMEUnitStats(this);
  TemplatePicker = new TGMEGetUnitFromTemplate(this);
  FlipDefs = new TGMEFlipDefs(this);
  connect(ui->btnFlipDefs, &QPushButton::clicked, this, [this] { btnFlipDefsClick(); });

  // A click on another row also moves the current cell, so tmplateGrdClick can run twice for it;
  // the second run finds nothing left to commit or link. This connection is what catches a click
  // on the row that is already current.
  connect(ui->tmplateGrd, &QTableWidget::cellClicked, this, [this](int row, int) { tmplateGrdClick(row); });
  // Moving through the list with the keys picks records as clicks do.
  connect(ui->tmplateGrd, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
    if (!filling && row != previous) tmplateGrdClick(row);
  });
  connect(ui->gmePlrCombo, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling) gmePlrComboChange();
  });
  connect(ui->untPlrCombo, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling) untPlrComboChange();
  });
  // textEdited comes only from typing, not from setText, so the text boxes need no filling test.
  // The combos and spin boxes below signal changes made by code as well and do need it.
  connect(ui->edtID, &QLineEdit::textEdited, this, [this] { edtIDChange(); });
  connect(ui->edtTyp, &QLineEdit::textEdited, this, [this] { edtTypChange(); });
  connect(ui->facingUD, &QSpinBox::valueChanged, this, [this] {
    if (!filling) facingUDClick();
  });
  connect(ui->srchRngUD, &QSpinBox::valueChanged, this, [this] {
    if (!filling) srchRngUDClick();
  });
  ui->untImg->onPress = [this](QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) untImgClick();
  };
  ui->Image2->onPress = [this](QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) Image2Click();
    else if (event->button() == Qt::RightButton) Image2MouseDown();
  };
  FitPrompt(ui->actCombo, QStringLiteral("Select Value to Add"));
  connect(ui->actCombo, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling) actComboChange();
  });
  connect(ui->btnAddStat, &QPushButton::clicked, this, [this] { btnAddStatClick(); });
  connect(ui->lbActions, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { lbActionsClick(ui->lbActions->row(item)); });
  // The value box always belongs to the row the list shows chosen, however it was chosen (the
  // arrow keys too): what is typed lands on that row.
  connect(ui->lbActions, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!filling && row >= 0 && row != selectedValue) lbActionsClick(row);
  });
  connect(ui->edtActVal, &QLineEdit::textEdited, this, [this] { edtActValChange(); });
  // Enter in the value box applies the value and stays in the editor; it is not "Done".
  ui->edtActVal->installEventFilter(this);
  connect(ui->btnAVRem, &QPushButton::clicked, this, [this] { btnAVRemClick(); });
  connect(ui->btnNewUnit, &QPushButton::clicked, this, [this] { btnNewUnitClick(); });
  connect(ui->btnCpyUnt, &QPushButton::clicked, this, [this] { btnCpyUntClick(); });
  connect(ui->btnCreateFromTemplate, &QPushButton::clicked, this, [this] { btnCreateFromTemplateClick(); });
  connect(ui->btnEdtGmeStats, &QPushButton::clicked, this, [this] { btnEdtGmeStatsClick(); });
  connect(ui->rbUnits, &QRadioButton::clicked, this, [this] { rbUnitsClick(); });
  connect(ui->rbTemplates, &QRadioButton::clicked, this, [this] { rbTemplatesClick(); });
  connect(ui->btnUpdateUnits, &QPushButton::clicked, this, [this] { btnUpdateUnitsClick(); });
  connect(ui->btnUntRem, &QPushButton::clicked, this, [this] { btnUntRemClick(); });
  connect(ui->btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
  connect(ui->btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
}

TGMEUnits::~TGMEUnits() = default;

bool TGMEUnits::templatesMode() const { return ui->rbTemplates->isChecked(); }

// Once the game has started only a game master changes its pieces.
static bool MayEditUnits() { return MayEditUnitRecords(); }

// Has to run before each use, since it clears what the last one left: the Changed flag, the merge
// key and the filters. A location or pool below 0 means no such filter. The player lists must be
// ready before BuildUnitList, which reads the player filter from the combo.
void TGMEUnits::Prepare(int unit, int location, int pool) {
  Changed = false;
  lastMergeKey.clear();
  mergedReplayEntry = -1;
  LocationFilter = location;
  PoolFilter = pool;
  EnableUnitEditing(false);
  const bool square = !TerrainSymbolSets.empty() && TerrainSymbolSets[0].GridType == 3;
  ui->facingUD->setSingleStep(square ? 45 : 30);

  filling = true;
  ListAlliedPlayers(GameVals.loggedOnPlayer, PlayerChoices);
  // The -1 stands for "All Players" and comes last. It also keeps PlayerChoices from being empty,
  // which btnNewUnitClick relies on when it falls back to the first choice.
  PlayerChoices.push_back(-1);
  ui->gmePlrCombo->clear();
  ui->untPlrCombo->clear();
  ui->gmePlrCombo->addItem(QStringLiteral("Any"));
  for (int player : PlayerChoices) {
    const QString name = player >= 0 && player < int(Players.size()) ? Players[size_t(player)].name
                                                                     : QStringLiteral("All Players");
    ui->gmePlrCombo->addItem(name);
    ui->untPlrCombo->addItem(name);
  }
  ui->gmePlrCombo->setEnabled(true);
  // The filter combo starts with "Any", so its items lie one behind PlayerChoices: an owner at
  // index 2 is item 3. An owner who is not among the choices leaves the filter at "Any", so that
  // the wanted unit is not filtered out by player.
  int filter = 0;
  if (ValidRecord(unit)) {
    const int at = IndexOfValue(Units[size_t(unit)].owner, PlayerChoices);
    if (at >= 0) filter = at + 1;
  }
  ui->gmePlrCombo->setCurrentIndex(filter);
  filling = false;

  // A game without action value definitions gets the defaults, in this use's first step.
  seededDefaults.Forget();
  seededDefaults.SeedWhenNone();
  FillActionCombo();
  ui->rbUnits->setChecked(true);
  ui->btnUpdateUnits->setEnabled(false);
  ui->btnCreateFromTemplate->setVisible(true);
  // Opened for a map location, new pieces are put there.
  const bool mayCreate = MayEditUnits();
  for (QPushButton* button : {ui->btnNewUnit, ui->btnCpyUnt, ui->btnCreateFromTemplate})
    button->setEnabled(mayCreate);

  BuildUnitList(LocationFilter, PoolFilter, unit);
  // BuildUnitList selects the unit only if it is listed; this call falls back to the first row
  // otherwise, or switches editing off for an empty list.
  SelectUnitRow(unit);
  // With both a pool and a location given, the pool decides the title.
  if (pool >= 0 && pool < int(GameVals.forcePools.size())) {
    setWindowTitle(QStringLiteral("Create/Edit Units For Group: ") + GameVals.forcePools[size_t(pool)].name);
    ui->lblContent->setText(QStringLiteral("Select Unit from Group"));
  } else if (location >= 0) {
    setWindowTitle(QStringLiteral("Create/Edit Units in Loc: ") + QString::number(location));
    ui->lblContent->setText(QStringLiteral("Select Unit from Loc"));
  } else {
    setWindowTitle(QStringLiteral("Create/Edit Game Pieces"));
    ui->lblContent->setText(QStringLiteral("Select Unit from Game"));
  }
}

void TGMEUnits::FillActionCombo() {
  filling = true;
  ui->actCombo->clear();
  for (const action_vals_struct& def : ActionValues) ui->actCombo->addItem(def.name);
  // Adding entries to an empty combo can select the first one, so the choice is taken back. "Add"
  // stays disabled until actComboChange finds a value the unit lacks.
  ui->actCombo->setCurrentIndex(-1);
  ui->actCombo->setPlaceholderText(QStringLiteral("Select Val to Add"));
  filling = false;
  ui->btnAddStat->setEnabled(false);
}

// Collects the records that pass the location, pool and player filters. A preselected unit becomes
// current only if it is in the result; otherwise CurrentUnit is left alone and the caller has to
// settle it, as SelectUnitRow and ShowNewRecord do.
void TGMEUnits::BuildUnitList(int location, int pool, int preselect) {
  UnitRows.clear();
  const int item = ui->gmePlrCombo->currentIndex();
  const bool byPlayer = item >= 1 && item - 1 < int(PlayerChoices.size());
  // Item 1 is PlayerChoices[0]. "Any" filters nothing, while the last item, "All Players", lists
  // only records whose owner is -1.
  const int player = byPlayer ? PlayerChoices[size_t(item - 1)] : -1;
  const bool templates = templatesMode();
  for (int i = 0; i < int(Units.size()); ++i) {
    const units_struct& u = Units[size_t(i)];
    if (location >= 0 && u.location != location) continue;
    if (pool >= 0 && u.pool != pool) continue;
    if (byPlayer && u.owner != player) continue;
    if (u.kind < 0) continue;
    // Kind 4 is a template. The unit list leaves out kinds 2 and 4 and the pieces the viewer
    // cannot see; the template list asks nothing about visibility.
    if (templates ? u.kind != 4 : (u.kind == 2 || u.kind == 4 || !IsUnitVisible(i))) continue;
    UnitRows.push_back(i);
  }
  RefreshGridTexts();
  const int row = IndexOfValue(preselect, UnitRows);
  if (row >= 0) {
    SelectGridRow(row);
    // CurrentUnit must be set before ShowUnit, because ShowUnitSymbols takes the pictures from
    // CurrentUnit and not from the argument. UnitBefore is a full copy, the state that
    // CommitUnitChanges later compares with.
    CurrentUnit = preselect;
    UnitBefore = Units[size_t(preselect)];
    ShowUnit(preselect);
    EnableUnitEditing(true);
  }
}

void TGMEUnits::RefreshGridTexts() {
  QTableWidget* grid = ui->tmplateGrd;
  // The earlier state is put back at the end instead of false, so that a call made while the
  // caller is still filling does not lift the caller's guard.
  const bool wasFilling = filling;
  filling = true;
  grid->setRowCount(int(UnitRows.size()));
  for (int row = 0; row < int(UnitRows.size()); ++row) {
    const int unit = UnitRows[size_t(row)];
    const units_struct& u = Units[size_t(unit)];
    auto* picture = new QTableWidgetItem;
    picture->setIcon(QIcon(QPixmap::fromImage(SymbolPicture(u.symbol, u.symbolSet, GridLevel))));
    // The table owns its items and deletes the one a new item replaces.
    grid->setItem(row, 0, picture);
    grid->setItem(row, 1, new QTableWidgetItem(DescribeUnit(unit, false, false)));
  }
  filling = wasFilling;
}

void TGMEUnits::SelectGridRow(int row) {
  const bool wasFilling = filling;
  filling = true;
  if (row < 0) ui->tmplateGrd->clearSelection();
  else ui->tmplateGrd->selectRow(row);
  filling = wasFilling;
}

void TGMEUnits::RefreshRowText(int unit) {
  const int row = IndexOfValue(unit, UnitRows);
  // A record that the filters leave out has no row to refresh.
  if (row < 0) return;
  if (QTableWidgetItem* item = ui->tmplateGrd->item(row, 1)) item->setText(DescribeUnit(unit, false, false));
}

// Makes the given unit current, or the first row when the unit is not listed; callers pass -1 to
// get the first row. An empty list leaves no current unit.
void TGMEUnits::SelectUnitRow(int unit) {
  if (UnitRows.empty()) {
    CurrentUnit = -1;
    SelectGridRow(-1);
    EnableUnitEditing(false);
  } else {
    int row = IndexOfValue(unit, UnitRows);
    if (row < 0) row = 0;
    SelectGridRow(row);
    CurrentUnit = UnitRows[size_t(row)];
    UnitBefore = Units[size_t(CurrentUnit)];
    ShowUnit(CurrentUnit);
    EnableUnitEditing(true);
  }
}

void TGMEUnits::EnableUnitEditing(bool on) {
  // Without the right to edit, "on" turns into "off" here, and CurrentUnit becomes -1 with blank
  // fields even if ShowUnit has just filled them. Code after this call must check CurrentUnit
  // again before using it as an index.
  on = on && MayEditUnits();
  if (!on) {
    CurrentUnit = -1;
    filling = true;
    ui->edtID->clear();
    ui->edtTyp->clear();
    ui->edtActVal->clear();
    ui->lbActions->clear();
    filling = false;
    selectedValue = -1;
    MainPicture = SymbolPicture(-1, -1, -1);
    HiddenPicture = HiddenUnitPicture();
    ui->untImg->setPicture(MainPicture);
    ui->Image2->setPicture(HiddenPicture);
  }
  ui->btnAVRem->setEnabled(on);
  ui->pnlUnits->setEnabled(on);
  // A started game's records stay.
  ui->btnUntRem->setEnabled(on && GameVals.turn <= 0);
}

void TGMEUnits::ShowUnit(int unit) {
  if (!ValidRecord(unit)) {
    EnableUnitEditing(false);
    return;
  }
  const units_struct& u = Units[size_t(unit)];
  // Setting the combos and spin boxes below signals a change; unguarded, merely showing a record
  // would edit it.
  filling = true;
  ui->edtID->setText(u.id);
  ui->edtTyp->setText(u.typeName);
  ui->lbActions->clear();
  for (const unit_action_vals_struct& value : u.actionValues) {
    // A value whose definition does not exist is listed with an empty name and its text, so the
    // rows still match the indices of actionValues.
    const QString name = ValidDefinition(value.id) ? ActionValues[size_t(value.id)].name : QString();
    ui->lbActions->addItem(name + QLatin1Char(' ') +
                           (NumericDefinition(value.id) ? QString::number(value.number) : value.text));
  }
  ui->edtActVal->clear();
  selectedValue = -1;
  ui->btnAVRem->setEnabled(!u.actionValues.empty());
  ui->actCombo->setCurrentIndex(-1);
  ui->actCombo->setPlaceholderText(QStringLiteral("Select Value to Add"));
  const int owner = IndexOfValue(u.owner, PlayerChoices);
  // An owner who is not among the choices shows as the first choice. That alone does not touch the
  // record, whose owner changes only when the user picks an item.
  ui->untPlrCombo->setCurrentIndex(owner < 0 ? 0 : owner);
  ui->facingUD->setValue(u.facing);
  ui->srchRngUD->setValue(u.searchRange);
  ui->lblFlips->setText(QStringLiteral("Auto Flip: ") +
                        (u.flipTo < 0 ? QStringLiteral("-") : DescribeUnit(u.flipTo, false, false)));
  filling = false;
  ShowUnitSymbols();
}

void TGMEUnits::ShowUnitSymbols() {
  if (!ValidRecord(CurrentUnit)) return;
  const units_struct& u = Units[size_t(CurrentUnit)];
  MainPicture = SymbolPicture(u.symbol, u.symbolSet, -1);
  // A unit without a hidden symbol of its own, or with one from a set that is not loaded, shows
  // the common hidden picture.
  if (u.hiddenSymbol >= 0 && UnitSetLoaded(u.hiddenSymbolSet))
    HiddenPicture = SymbolPicture(u.hiddenSymbol, u.hiddenSymbolSet, -1);
  else
    HiddenPicture = HiddenUnitPicture();
  ui->untImg->setPicture(MainPicture);
  ui->Image2->setPicture(HiddenPicture);
}

// Each field change comes through here. Calls with the same merge key for the same unit count as
// one stretch of typing: typing "A1" as the id of unit 12 gives the key "id:12" twice, so the "A"
// makes the undo step and the "1" only edits the record. Another key, or a cleared lastMergeKey,
// starts a new step. An empty key never merges. The edit answers false when it changes nothing,
// and then no step is made.
void TGMEUnits::ChangeCurrentUnit(const QString& mergeKey, const std::function<bool(units_struct&)>& edit) {
  if (!ValidRecord(CurrentUnit) || !MayEditUnits()) return;
  const int unit = CurrentUnit;
  const QString key = mergeKey.isEmpty() ? QString() : mergeKey + QLatin1Char(':') + QString::number(unit);
  if (!key.isEmpty() && key == lastMergeKey) {
    // Still the same typing: the step taken at its first change holds the record as it was.
    const int before = Units[size_t(unit)].location;
    if (!edit(Units[size_t(unit)])) return;
    const int entry = mergedReplayEntry;
    // The entry's range, type and unit are all checked before it is overwritten, so an index that
    // no longer fits the log cannot damage another entry. The copy is renewed so that the replay
    // holds the finished text and not its first letter.
    if (entry >= 0 && entry < int(ReplayLog.size()) && ReplayLog[size_t(entry)].EntryType == ReplayEditUnit &&
        ReplayLog[size_t(entry)].Unit == unit)
      ReplayLog[size_t(entry)].UnitCopy = Units[size_t(unit)];
    // No action runs on this path, so the stack picture and the map have to be redrawn here.
    if (before >= 0) {
      RebuildStackImage(before);
      RedrawGameMap();
    }
    return;
  }
  // Cleared first, so that a step whose record function does not run cannot leave the index of an
  // older entry behind.
  mergedReplayEntry = -1;
  game_action_struct action;
  action.caption = QStringLiteral("Edit Units");
  action.undoCode = -1;
  action.change = [&edit, unit](DynamicArray<int>& hexes) {
    if (!edit(Units[size_t(unit)])) return false;
    if (UnitOnMap(unit)) hexes.push_back(Units[size_t(unit)].location);
    return true;
  };
  action.record = [this, unit] { mergedReplayEntry = RecordUnitAdjusted(unit); };
  // The key is kept only if a step was made. After a change that did nothing, the next one must
  // still make a step of its own, or it could not be undone.
  if (PerformUnitAction(std::move(action))) lastMergeKey = key;
}

// Runs make inside one undo step and answers the index it made. A negative index means failure:
// the step then counts as no change and the caller gets the negative value. The record function
// reads the index that make has stored, so it depends on make having run before it. All captures
// are references and must not outlive this call.
int TGMEUnits::CreateRecord(const QString& caption, const std::function<int()>& make,
                            const std::function<void(int made)>& record) {
  lastMergeKey.clear();
  int made = -1;
  game_action_struct action;
  action.caption = caption;
  action.undoCode = -1;
  action.change = [&make, &made](DynamicArray<int>&) {
    made = make();
    return made >= 0;
  };
  if (record) action.record = [&record, &made] { record(made); };
  PerformUnitAction(std::move(action));
  return made;
}

// Every change to records passes through here, so that defaults still waiting enter the game with
// the first step, whichever command makes it.
bool TGMEUnits::PerformUnitAction(game_action_struct action) {
  return seededDefaults.Perform(std::move(action));
}

QString TGMEUnits::StorableText(QLineEdit* box) { return StorableGameText(box, QStringLiteral("Units")); }

void TGMEUnits::edtIDChange() {
  const QString text = StorableText(ui->edtID);
  // The key "id" joins the letters typed in a row into one undo step. The grid text is refreshed
  // afterwards because it describes the unit.
  ChangeCurrentUnit(QStringLiteral("id"), [&text](units_struct& u) {
    if (u.id == text) return false;
    u.id = text;
    return true;
  });
  RefreshRowText(CurrentUnit);
}

void TGMEUnits::edtTypChange() {
  const QString text = StorableText(ui->edtTyp);
  ChangeCurrentUnit(QStringLiteral("type"), [&text](units_struct& u) {
    if (u.typeName == text) return false;
    u.typeName = text;
    return true;
  });
  RefreshRowText(CurrentUnit);
}

void TGMEUnits::untPlrComboChange() {
  // This combo has no "Any" item, so its index is the index in PlayerChoices, without the shift by
  // one that the filter combo needs.
  const int item = ui->untPlrCombo->currentIndex();
  if (item < 0 || item >= int(PlayerChoices.size())) return;
  const int owner = PlayerChoices[size_t(item)];
  lastMergeKey.clear();
  const int unit = CurrentUnit;
  ChangeCurrentUnit(QString(), [owner, unit](units_struct& u) {
    if (u.owner == owner) return false;
    u.owner = owner;
    // Seen as the new owner's piece: the earlier owner's viewers lose it; it keeps its range.
    const int range = u.searchRange;
    InitUnitVisibility(unit);
    Units[size_t(unit)].searchRange = range;
    if (GameVals.turn > 0) UpdateVisibilityAfterMove(unit);
    return true;
  });
}

void TGMEUnits::facingUDClick() {
  const int facing = ui->facingUD->value();
  ChangeCurrentUnit(QStringLiteral("facing"), [facing](units_struct& u) {
    if (u.facing == facing) return false;
    u.facing = facing;
    return true;
  });
}

void TGMEUnits::srchRngUDClick() {
  const int range = ui->srchRngUD->value();
  ChangeCurrentUnit(QStringLiteral("range"), [range](units_struct& u) {
    if (u.searchRange == range) return false;
    u.searchRange = range;
    return true;
  });
}

// Cancelling, or accepting without a symbol, leaves the unit alone. The merge key is cleared so
// that typing before and after the picture change stays in separate steps.
void TGMEUnits::untImgClick() {
  if (!ValidRecord(CurrentUnit)) return;
  TSelectSym picker(this);
  picker.Prepare(1, 2, -1, 0);
  if (RunModal(picker) != QDialog::Accepted || picker.SelectedSymbol < 0) return;
  const int symbol = picker.SelectedSymbol, set = picker.SelectedSet;
  lastMergeKey.clear();
  ChangeCurrentUnit(QString(), [symbol, set](units_struct& u) {
    if (u.symbol == symbol && u.symbolSet == set) return false;
    u.symbol = symbol;
    u.symbolSet = set;
    return true;
  });
  ShowUnitSymbols();
  // The grid shows the main symbol as its icon, so it is redrawn too; the hidden symbol does not
  // appear there, and Image2Click can leave this out.
  RefreshGridTexts();
}

void TGMEUnits::Image2Click() {
  if (!ValidRecord(CurrentUnit)) return;
  const units_struct& shown = Units[size_t(CurrentUnit)];
  TSelectSym picker(this);
  picker.Prepare(1, 2, shown.hiddenSymbol, shown.hiddenSymbolSet);
  if (RunModal(picker) != QDialog::Accepted || picker.SelectedSymbol < 0) return;
  const int symbol = picker.SelectedSymbol, set = picker.SelectedSet;
  lastMergeKey.clear();
  ChangeCurrentUnit(QString(), [symbol, set](units_struct& u) {
    if (u.hiddenSymbol == symbol && u.hiddenSymbolSet == set) return false;
    u.hiddenSymbol = symbol;
    u.hiddenSymbolSet = set;
    return true;
  });
  ShowUnitSymbols();
}

void TGMEUnits::Image2MouseDown() {
  lastMergeKey.clear();
  ChangeCurrentUnit(QString(), [](units_struct& u) {
    // Symbol -1 in set 0 is how a record says that it has no hidden symbol of its own;
    // ShowUnitSymbols then shows the common picture. A second right click finds these values in
    // place and makes no step.
    if (u.hiddenSymbol == -1 && u.hiddenSymbolSet == 0) return false;
    u.hiddenSymbol = -1;
    u.hiddenSymbolSet = 0;
    return true;
  });
  ShowUnitSymbols();
}

// A unit holds at most one value for each definition, so "Add" is enabled only for a definition
// that the unit does not have yet.
void TGMEUnits::actComboChange() {
  const int def = ui->actCombo->currentIndex();
  bool may = ValidRecord(CurrentUnit) && ValidDefinition(def);
  if (may)
    for (const unit_action_vals_struct& value : Units[size_t(CurrentUnit)].actionValues)
      if (value.id == def) may = false;
  ui->btnAddStat->setEnabled(may);
}

void TGMEUnits::btnAddStatClick() {
  ui->btnAddStat->setEnabled(false);
  const int def = ui->actCombo->currentIndex();
  if (!ValidRecord(CurrentUnit) || !ValidDefinition(def)) return;
  // The rule of one value for each definition is tested again here, so it does not rest on the
  // button's state alone.
  for (const unit_action_vals_struct& value : Units[size_t(CurrentUnit)].actionValues)
    if (value.id == def) return;
  lastMergeKey.clear();
  ChangeCurrentUnit(QString(), [def](units_struct& u) {
    unit_action_vals_struct value;
    value.id = def;
    // A text value starts as "New"; a numeric one keeps the number a fresh record has.
    if (!NumericDefinition(def)) value.text = QStringLiteral("New");
    u.actionValues.push_back(value);
    return true;
  });
  ShowUnit(CurrentUnit);
  // ShowUnit rebuilds the list and forgets the selected value, so the new one is selected after
  // it. New values go to the end: with three values it is row 2.
  ShowActionValue(int(Units[size_t(CurrentUnit)].actionValues.size()) - 1);
  filling = true;
  ui->actCombo->setCurrentIndex(-1);
  ui->actCombo->setPlaceholderText(QStringLiteral("Select Val to Add"));
  filling = false;
}

void TGMEUnits::lbActionsClick(int row) {
  // Typing after a click on a value is a new undo step, even if the same row is clicked again.
  lastMergeKey.clear();
  ShowActionValue(row);
}

void TGMEUnits::ShowActionValue(int row) {
  if (!ValidRecord(CurrentUnit)) return;
  const units_struct& u = Units[size_t(CurrentUnit)];
  if (row < 0 || row >= int(u.actionValues.size())) return;
  // Set before the list row, because setCurrentRow signals the change; the handler then finds that
  // row and selectedValue agree and does not call back into this method.
  selectedValue = row;
  ui->lbActions->setCurrentRow(row);
  const unit_action_vals_struct& value = u.actionValues[size_t(row)];
  // A value without a valid definition gets type 0: it is edited as text and labelled "YES/NO".
  const int type = ValidDefinition(value.id) ? ActionValues[size_t(value.id)].valueType : 0;
  // Only a whole number can be typed for a numeric value, only 8-bit characters for a text.
  QValidator* validator = nullptr;
  if (type == 1) validator = new QIntValidator(ui->edtActVal);
  else validator = EightBitTextValidator(ui->edtActVal);
  const QValidator* old = ui->edtActVal->validator();
  // The box gets its new validator before the old one is deleted, so it does not hold a deleted
  // one in between. Without the deletion, a validator would be left over each time a value is
  // shown.
  ui->edtActVal->setValidator(validator);
  delete old;
  filling = true;
  ui->edtActVal->setText(type == 1 ? QString::number(value.number) : value.text);
  filling = false;
  ui->lblValTyp->setText(type == 1   ? QStringLiteral("NUMERIC")
                         : type == 2 ? QStringLiteral("ALPHA")
                                     : QStringLiteral("YES/NO"));
}

bool TGMEUnits::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui->edtActVal && IsEnterPress(event)) {
    edtActValChange();
    // Answering true ends the key press here, so it does not reach the dialog, where Enter could
    // press the default button.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TGMEUnits::edtActValChange() {
  if (!ValidRecord(CurrentUnit) || selectedValue < 0 ||
      selectedValue >= int(Units[size_t(CurrentUnit)].actionValues.size()))
    return;
  const QString text = StorableText(ui->edtActVal);
  // An emptied box stores nothing: the value keeps its last content until something new is typed.
  if (text.isEmpty()) return;
  const int row = selectedValue;
  const int def = Units[size_t(CurrentUnit)].actionValues[size_t(row)].id;
  const bool numeric = NumericDefinition(def);
  // A sign alone, or a number beyond what the field takes, is stored once it is whole.
  if (numeric && !ui->edtActVal->hasAcceptableInput()) return;
  const int number = numeric ? text.toInt() : 0;
  // The row is part of the key, for example "value2:12" for row 2 of unit 12, so typing in two
  // values never merges into one step.
  ChangeCurrentUnit(QStringLiteral("value%1").arg(row), [row, numeric, number, &text](units_struct& u) {
    unit_action_vals_struct& value = u.actionValues[size_t(row)];
    if (numeric ? value.number == number : value.text == text) return false;
    if (numeric) value.number = number;
    else value.text = text;
    return true;
  });
  const QString name = ValidDefinition(def) ? ActionValues[size_t(def)].name : QString();
  // Only this row's text is replaced. ShowUnit would clear the value box and the selection while
  // the user is still typing.
  if (QListWidgetItem* item = ui->lbActions->item(row)) item->setText(name + QLatin1Char(' ') + text);
}

void TGMEUnits::btnAVRemClick() {
  if (!ValidRecord(CurrentUnit)) return;
  const int row = ui->lbActions->currentRow();
  if (row < 0 || row >= int(Units[size_t(CurrentUnit)].actionValues.size())) return;
  lastMergeKey.clear();
  ChangeCurrentUnit(QString(), [row](units_struct& u) {
    u.actionValues.erase(u.actionValues.begin() + row);
    return true;
  });
  // Removing a value moves the later ones up by one, so the list is rebuilt and selectedValue
  // reset; an old row number would point at another value.
  ShowUnit(CurrentUnit);
}

// Gives a piece made with "New" its template, and only when the user leaves the piece, so that the
// template copies it as finished and not as first created. FindTemplateForUnit may offer an
// existing template; otherwise a copy becomes one, off the map and in no pool. The pending unit is
// cleared first, so each new piece is handled at most once, and a unit that is no longer of kind 1
// is passed over.
void TGMEUnits::LinkUnitToTemplate() {
  const int unit = pendingLinkUnit;
  pendingLinkUnit = -1;
  if (!ValidRecord(unit) || Units[size_t(unit)].kind != 1) return;
  CreateRecord(QStringLiteral("Unit Template"), [unit] {
    int found = FindTemplateForUnit(unit);
    if (found < 0) {
      found = CopyUnit(unit, -1);
      if (found < 0) return -1;
      // The reference is taken after CopyUnit, because adding a record can move the array and
      // leave an earlier reference dangling.
      units_struct& made = Units[size_t(found)];
      made.kind = 4;
      made.location = -1;
      made.pool = -1;
    }
    Units[size_t(unit)].unitType = found;
    // A template that was found also counts as success, since the unit's link to it is a change
    // that must be undoable.
    return found;
  });
  if (unit == CurrentUnit) UnitBefore.unitType = Units[size_t(unit)].unitType;
}

// Saves nothing, as the edits are already in the record. It only notes whether the record differs
// from UnitBefore and makes the present state the new basis. A text changed and then typed back as
// it was does not set Changed.
void TGMEUnits::CommitUnitChanges() {
  if (!ValidRecord(CurrentUnit)) return;
  if (!SameEditedData(Units[size_t(CurrentUnit)], UnitBefore)) Changed = true;
  UnitBefore = Units[size_t(CurrentUnit)];
}

namespace {
// Pieces made in an editor opened for a map location go onto that hex, on top, as the logged-on
// player's newest group to place again.
void PutNewPiecesAt(int location, const DynamicArray<int>& pieces) {
  // Without a location this does nothing, so callers may call it whether or not the editor was
  // opened for a hex.
  if (location < 0 || !HexOnMap(location) || pieces.empty()) return;
  MoveUnits(pieces, location, true);
  RememberLastPlaced(GameVals.loggedOnPlayer, pieces);
}
}  // namespace

void TGMEUnits::btnNewUnitClick() {
  if (!ui->btnNewUnit->isEnabled()) return;
  TSelectSym picker(this);
  picker.Prepare(1, 2, -1, 0);
  if (RunModal(picker) != QDialog::Accepted || picker.SelectedSymbol < 0) return;
  // The record being left is finished before the new one exists. Its template gets an undo step of
  // its own, and pendingLinkUnit is free for the new piece.
  CommitUnitChanges();
  LinkUnitToTemplate();
  const int symbol = picker.SelectedSymbol, set = picker.SelectedSet;
  const int logged = GameVals.loggedOnPlayer;
  // The new piece belongs to the logged-on player if that player can be chosen, else to the first
  // choice.
  const int owner = IndexOfValue(logged, PlayerChoices) >= 0 ? logged : PlayerChoices[0];
  const bool templates = templatesMode();
  const int pool = PoolFilter;
  const int location = LocationFilter;
  const int made = CreateRecord(QStringLiteral("Create Unit"), [=] {
    const int unit = NewUnitRecord(1);
    units_struct& u = Units[size_t(unit)];
    u.symbol = symbol;
    u.symbolSet = set;
    u.owner = owner;
    InitUnitVisibility(unit);
    // The order decides where the record goes: a template goes nowhere, a location comes before a
    // pool, and without either the piece stays off the map.
    if (templates) u.kind = 4;
    else if (location >= 0) PutNewPiecesAt(location, {unit});
    else if (pool >= 0 && pool < int(GameVals.forcePools.size())) {
      // Membership is held twice, in the unit and in the pool's list, and both have to be set
      // together.
      u.pool = pool;
      GameVals.forcePools[size_t(pool)].members.push_back(unit);
    }
    return unit;
  }, [templates](int unit) { RecordUnitAdded(unit, templates ? 2 : 1); });
  if (made < 0) return;
  Changed = true;
  ShowNewRecord(made);
  // The template is made later, by LinkUnitToTemplate, when this piece is left. A new template
  // needs no link.
  if (!templates) pendingLinkUnit = made;
}

void TGMEUnits::btnCpyUntClick() {
  if (!ValidRecord(CurrentUnit) || !ui->btnCpyUnt->isEnabled()) return;
  CommitUnitChanges();
  // If the source is itself the piece just made, it gets its template before it is copied.
  LinkUnitToTemplate();
  const int source = CurrentUnit;
  // The copy's owner is the one shown in the combo, and the source's own owner only if nothing is
  // chosen there.
  const int item = ui->untPlrCombo->currentIndex();
  const int owner = item >= 0 && item < int(PlayerChoices.size()) ? PlayerChoices[size_t(item)]
                                                                  : Units[size_t(source)].owner;
  const bool templates = templatesMode();
  const int pool = PoolFilter;
  const int location = LocationFilter;
  const int made = CreateRecord(QStringLiteral("Copy Unit"), [=] {
    const int unit = CopyUnit(source, -1);
    if (unit < 0) return -1;
    units_struct& u = Units[size_t(unit)];
    u.kind = templates ? 4 : 1;
    // Place and pool are cleared, so the copy cannot claim the source's hex or a group that does
    // not list it as a member. The branches below then set them anew where they apply.
    u.location = -1;
    u.pool = -1;
    u.owner = owner;
    InitUnitVisibility(unit);
    if (!templates && location >= 0) PutNewPiecesAt(location, {unit});
    else if (!templates && pool >= 0 && pool < int(GameVals.forcePools.size())) {
      u.pool = pool;
      GameVals.forcePools[size_t(pool)].members.push_back(unit);
    }
    return unit;
  }, [templates](int unit) { RecordUnitAdded(unit, templates ? 2 : 1); });
  if (made < 0) return;
  Changed = true;
  ShowNewRecord(made);
}

void TGMEUnits::ShowNewRecord(int unit) {
  // If the new record passes the filters, BuildUnitList has already made it current and shown it,
  // and nothing is left to do.
  BuildUnitList(LocationFilter, PoolFilter, unit);
  if (IndexOfValue(unit, UnitRows) >= 0) return;
  // A record the filters leave out of the list is still the one being edited.
  SelectGridRow(-1);
  CurrentUnit = unit;
  UnitBefore = Units[size_t(unit)];
  ShowUnit(unit);
  EnableUnitEditing(true);
}

void TGMEUnits::btnCreateFromTemplateClick() {
  if (templatesMode() || !ui->btnCreateFromTemplate->isEnabled()) return;
  CommitUnitChanges();
  LinkUnitToTemplate();
  TemplatePicker->form()->udCreate->setEnabled(true);
  const int answer = RunModal(*TemplatePicker);
  if (answer < 1) return;
  // The picker answers the record index plus 1: 8 means record 7, and anything below 1 means that
  // nothing was picked.
  const int source = answer - 1;
  if (!ValidRecord(source) || Units[size_t(source)].kind != 4) return;
  const int count = TemplatePicker->form()->udCreate->value();
  const int pool = PoolFilter;
  const int location = LocationFilter;
  // Both are filled inside the step by reference: made serves the replay entries, and last becomes
  // the record shown afterwards.
  int last = -1;
  DynamicArray<int> made;
  CreateRecord(QStringLiteral("Units From Template"), [source, count, pool, location, &last, &made] {
    for (int i = 0; i < count; ++i) {
      const int unit = CopyUnit(source, -1);
      // A failed copy ends the loop but keeps the pieces already made. If the third of five fails,
      // two remain and the second is shown; if the first fails, last stays -1 and no step is made.
      if (unit < 0) break;
      units_struct& u = Units[size_t(unit)];
      u.kind = 1;
      u.location = -1;
      u.pool = -1;
      u.owner = Units[size_t(source)].owner;
      InitUnitVisibility(unit);
      // The pool is used only when no location was given, the same precedence as for a new or
      // copied piece.
      if (location < 0 && pool >= 0 && pool < int(GameVals.forcePools.size())) {
        u.pool = pool;
        GameVals.forcePools[size_t(pool)].members.push_back(unit);
      }
      last = unit;
      made.push_back(unit);
    }
    // Put there together, as one group.
    PutNewPiecesAt(location, made);
    return last;
  }, [&made](int) {
    // All pieces share one undo step, but each gets its own replay entry.
    for (int unit : made) RecordUnitAdded(unit, 1);
  });
  if (last < 0) return;
  Changed = true;
  ShowNewRecord(last);
}

void TGMEUnits::btnEdtGmeStatsClick() {
  lastMergeKey.clear();
  // Defaults waiting for this use's first step wait on in the definitions editor: its first
  // change takes them in, or they come back waiting for this editor's next step.
  UnitStats->WaitingDefaults().TakeOver(seededDefaults);
  RunModal(*UnitStats);
  seededDefaults.TakeOver(UnitStats->WaitingDefaults());
  seededDefaults.SeedWhenNone();
  // Definitions may have been added or renamed, so both the combo and the unit's value list, which
  // shows their names, are filled again.
  FillActionCombo();
  if (ValidRecord(CurrentUnit)) ShowUnit(CurrentUnit);
}

void TGMEUnits::btnFlipDefsClick() {
  lastMergeKey.clear();
  // The piece just made is offered there under its template, as the "Template" list does.
  CommitUnitChanges();
  LinkUnitToTemplate();
  RunModal(*FlipDefs);
  // The current record's own flip target is shown again.
  if (ValidRecord(CurrentUnit)) ShowUnit(CurrentUnit);
}

void TGMEUnits::tmplateGrdClick(int row) {
  if (row < 0 || row >= int(UnitRows.size())) return;
  lastMergeKey.clear();
  // These two calls work on the unit being left, so they come before CurrentUnit changes. Swapped,
  // the old unit's edits would go unnoticed.
  CommitUnitChanges();
  LinkUnitToTemplate();
  CurrentUnit = UnitRows[size_t(row)];
  UnitBefore = Units[size_t(CurrentUnit)];
  ShowUnit(CurrentUnit);
  EnableUnitEditing(true);
  // CurrentUnit is tested again, since EnableUnitEditing may have set it to -1. Only a piece that
  // stands on a hex moves the view.
  if (!templatesMode() && UnitOnMap(CurrentUnit)) {
    const int hex = Units[size_t(CurrentUnit)].location;
    SetHighlightHex(hex, MakeColor(0, 255, 0), MapData.MarkedHexes, MapData.MarkedHexColours);
    CenterViewOnHex(hex);
  }
}

void TGMEUnits::gmePlrComboChange() {
  lastMergeKey.clear();
  CommitUnitChanges();
  LinkUnitToTemplate();
  // No record is current until SelectUnitRow takes the first row of the new list.
  CurrentUnit = -1;
  BuildUnitList(LocationFilter, PoolFilter, -1);
  SelectUnitRow(-1);
}

void TGMEUnits::rbTemplatesClick() {
  lastMergeKey.clear();
  CommitUnitChanges();
  LinkUnitToTemplate();
  ui->lblContent->setText(QStringLiteral("Select Template"));
  ui->btnCreateFromTemplate->setVisible(false);
  ui->btnUpdateUnits->setEnabled(MayEditUnits());
  CurrentUnit = -1;
  // Templates made here have neither a hex nor a pool, so a location or pool filter would hide
  // them; the list is built without either.
  BuildUnitList(-1, -1, -1);
  SelectUnitRow(-1);
}

void TGMEUnits::rbUnitsClick() {
  lastMergeKey.clear();
  CommitUnitChanges();
  LinkUnitToTemplate();
  ui->lblContent->setText(QStringLiteral("Select Unit from Game"));
  ui->btnCreateFromTemplate->setVisible(true);
  ui->btnUpdateUnits->setEnabled(false);
  CurrentUnit = -1;
  // From here on the list covers the whole game, as the label says. LocationFilter and PoolFilter
  // keep their values and still decide where new pieces go.
  BuildUnitList(-1, -1, -1);
  SelectUnitRow(-1);
}

void TGMEUnits::btnUpdateUnitsClick() {
  if (!templatesMode() || !ValidRecord(CurrentUnit) || !MayEditUnits()) return;
  // The answer counts the buttons from 1, so 1 is "Update"; any other answer leaves the units
  // alone.
  if (ShowMessageDialog(QStringLiteral("Update Units"), QStringLiteral("Update all units derived from this template?"),
                        QStringLiteral("mtConfirmation"), QStringLiteral("Update|Cancel")) != 1)
    return;
  CommitUnitChanges();
  const int source = CurrentUnit;
  lastMergeKey.clear();
  game_action_struct action;
  action.caption = QStringLiteral("Update Units");
  action.undoCode = -1;
  DynamicArray<int> updated;
  action.change = [source, &updated](DynamicArray<int>& hexes) {
    for (int i = 0; i < int(Units.size()); ++i) {
      // Passes over the template itself, records linked to another template and records with a
      // negative kind.
      if (i == source || Units[size_t(i)].unitType != source || Units[size_t(i)].kind < 0) continue;
      // A copy and not a reference, because CopyUnit overwrites record i. The fields put back
      // afterwards keep the unit's id, type name, owner, kind, place, pool and template link; the
      // rest follows the template.
      const units_struct own = Units[size_t(i)];
      CopyUnit(source, i);
      units_struct& u = Units[size_t(i)];
      u.id = own.id;
      u.typeName = own.typeName;
      u.owner = own.owner;
      u.kind = own.kind;
      u.location = own.location;
      u.pool = own.pool;
      u.unitType = own.unitType;
      if (UnitOnMap(i)) hexes.push_back(u.location);
      updated.push_back(i);
    }
    // A template that no unit is linked to makes no undo step and does not set Changed.
    return !updated.empty();
  };
  action.record = [source, &updated] { RecordUnitsUpdatedFromTemplate(source, updated); };
  if (PerformUnitAction(std::move(action))) Changed = true;
}

void TGMEUnits::btnUntRemClick() {
  if (UnitRows.empty() || !ValidRecord(CurrentUnit) || GameVals.turn > 0 || !MayEditUnits()) return;
  if (templatesMode() &&
      ShowMessageDialog(QStringLiteral("Delete Template"),
                        QStringLiteral("Are you sure you want to delete a unit template?"),
                        QStringLiteral("mtConfirmation"), QStringLiteral("Delete|Cancel")) != 1)
    return;
  // A new piece deleted before it was left must not get a template afterwards.
  if (pendingLinkUnit == CurrentUnit) pendingLinkUnit = -1;
  const int unit = CurrentUnit;
  lastMergeKey.clear();
  game_action_struct action;
  action.caption = templatesMode() ? QStringLiteral("Delete Template") : QStringLiteral("Delete Unit");
  action.undoCode = -1;
  // The hex is noted before the step, while the record still tells where the piece stands.
  if (UnitOnMap(unit)) action.hexes.push_back(Units[size_t(unit)].location);
  action.change = [unit](DynamicArray<int>&) {
    // The pool is read and its list cleared of the unit before DeleteUnit, so the group keeps no
    // member that has been deleted.
    const int pool = Units[size_t(unit)].pool;
    if (pool >= 0 && pool < int(GameVals.forcePools.size()))
      RemoveIntFromArray(unit, GameVals.forcePools[size_t(pool)].members);
    DeleteUnit(unit);
    return true;
  };
  const int kind = templatesMode() ? 2 : 1;
  action.record = [unit, kind] { RecordUnitDeleted(unit, kind); };
  if (PerformUnitAction(std::move(action))) Changed = true;
  CurrentUnit = -1;
  // Templates are listed without the location and pool filters, as when their list was opened.
  BuildUnitList(templatesMode() ? -1 : LocationFilter, templatesMode() ? -1 : PoolFilter, -1);
  SelectUnitRow(-1);
}

void TGMEUnits::btnOkClick() {
  // The last record is finished like one left for another row, so edits to it still count in the
  // answer: 1 when something changed, else -1.
  CommitUnitChanges();
  LinkUnitToTemplate();
  done(Changed ? 1 : -1);
}

void TGMEUnits::btnHelpClick() {
  // Made at the first use and then kept; later clicks bring the same window to the front.
  if (!helpForm) helpForm = new TGenericHelpForm(this, QStringLiteral("QOR3 Edit Units.rtf"));
  helpForm->show();
  helpForm->raise();
}
