/*
 * Shows one entry of ActionValues at a time and writes the fields back when the user moves on.
 * ShowDefinition fills the fields and keeps a snapshot of them in shownFields; StoreDefinition
 * compares the fields with that snapshot and makes an undo step only for a real difference.
 * ShownDefinition names the entry the fields belong to, so it must be stored before another entry
 * is shown. The combo's rows and the indices of ActionValues run in parallel.
 */
#include "TGMEUnitStats.h"

#include "GameAction.h"
#include "GameRecords.h"
#include "FileTextEntry.h"
#include "GameTextFields.h"
#include "PlayersAndValues.h"
#include "ui_TGMEUnitStats.h"

namespace {
bool ValidDefinition(int definition) { return definition >= 0 && definition < int(ActionValues.size()); }

}  // namespace

// The step runs through seededDefaults instead of directly, so that waiting defaults can join it.
// The change is captured by reference and must therefore run during this call.
bool TGMEUnitStats::DefinitionsAction(const QString& caption, const std::function<bool()>& change) {
  game_action_struct action;
  action.caption = caption;
  action.undoCode = -1;
  action.change = [&change](DynamicArray<int>&) { return change(); };
  return seededDefaults.Perform(std::move(action));
}

TGMEUnitStats::TGMEUnitStats(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TGMEUnitStats>()) {
  ui->setupUi(this);
  KeepFileText(ui->edtNam);
  connect(ui->cbStats, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling) cbStatsChange();
  });
  connect(ui->edtNam, &QLineEdit::textEdited, this,
          [this] { StorableGameText(ui->edtNam, QStringLiteral("Action Values")); });
  connect(ui->btnNew, &QPushButton::clicked, this, [this] { btnNewClick(); });
  connect(ui->btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
}

TGMEUnitStats::~TGMEUnitStats() = default;

void TGMEUnitStats::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TGMEUnitStats::FormActivate() {
  seededDefaults.SeedWhenNone();
  FillStatsCombo();
  ShowDefinition(0);
}

// Clearing and refilling the combo moves its index; without the guard that would store the fields
// in the middle of the rebuild.
void TGMEUnitStats::FillStatsCombo() {
  filling = true;
  ui->cbStats->clear();
  for (const action_vals_struct& definition : ActionValues) ui->cbStats->addItem(definition.name);
  filling = false;
}

void TGMEUnitStats::ShowDefinition(int definition) {
  if (!ValidDefinition(definition)) return;
  ShownDefinition = definition;
  const action_vals_struct& shown = ActionValues[size_t(definition)];
  filling = true;
  ui->cbStats->setCurrentIndex(definition);
  filling = false;
  ui->edtNam->setText(shown.name);
  const bool numeric = shown.valueType == 1;
  (numeric ? ui->rbNumeric : ui->rbText)->setChecked(true);
  QRadioButton* display = ui->rbNone;
  // A text definition shows "None" whatever display letter it holds, and an unknown letter shows
  // "None" too.
  if (shown.valueType != 2) {
    if (shown.combatDisplay == 'A') display = ui->rbAtk;
    else if (shown.combatDisplay == 'D') display = ui->rbDef;
    else if (shown.combatDisplay == 'B') display = ui->rbBoth;
  }
  display->setChecked(true);
  // The snapshot is taken last, once every field has its value; taken earlier, an untouched
  // definition would look edited.
  shownFields = FieldsNow();
}

TGMEUnitStats::ShownFields TGMEUnitStats::FieldsNow() const {
  ShownFields now;
  now.name = ui->edtNam->text();
  now.numeric = ui->rbNumeric->isChecked();
  now.display = ui->rbAtk->isChecked()    ? 'A'
                : ui->rbDef->isChecked()  ? 'D'
                : ui->rbBoth->isChecked() ? 'B'
                                          : 'X';
  return now;
}

void TGMEUnitStats::StoreDefinition(int definition) {
  if (!ValidDefinition(definition)) return;
  // Fields the user left as shown write nothing: a text definition shows "None" and a type
  // other than numeric or text shows "Text", and neither is to be rewritten unasked.
  const ShownFields now = FieldsNow();
  if (definition == ShownDefinition && now == shownFields) return;
  action_vals_struct wanted = ActionValues[size_t(definition)];
  wanted.name = StorableGameText(ui->edtNam, QStringLiteral("Action Values"));
  // An emptied name is replaced by a numbered one: the definition at index 3 becomes "Stat 4".
  if (wanted.name.isEmpty()) wanted.name = QStringLiteral("Stat ") + QString::number(definition + 1);
  wanted.valueType = now.numeric ? 1 : 2;
  wanted.combatDisplay = now.display;
  DefinitionsAction(QStringLiteral("Action Values"), [&wanted, definition] {
    action_vals_struct& stored = ActionValues[size_t(definition)];
    // The fields can differ from the snapshot and still yield the stored values once the name has
    // been made storable; then no step is made.
    if (stored.name == wanted.name && stored.valueType == wanted.valueType &&
        stored.combatDisplay == wanted.combatDisplay)
      return false;
    stored = wanted;
    return true;
  });
  filling = true;
  ui->cbStats->setItemText(definition, ActionValues[size_t(definition)].name);
  filling = false;
  shownFields = FieldsNow();
}

void TGMEUnitStats::cbStatsChange() {
  // The combo has already moved on, but ShownDefinition still names the entry whose values stand
  // in the fields.
  StoreDefinition(ShownDefinition);
  ShowDefinition(ui->cbStats->currentIndex());
}

void TGMEUnitStats::btnNewClick() {
  StoreDefinition(ShownDefinition);
  DefinitionsAction(QStringLiteral("New Action Value"), [] {
    action_vals_struct& added = AppendToArray(ActionValues, action_vals_struct{});
    added.name = QStringLiteral("New Stat");
    added.valueType = 1;
    added.combatDisplay = 'X';
    return true;
  });
  // The combo needs its new row before ShowDefinition can select it. The new definition is the
  // last one, so earlier indices stay as they were.
  FillStatsCombo();
  ShowDefinition(int(ActionValues.size()) - 1);
}

void TGMEUnitStats::btnOkClick() {
  StoreDefinition(ShownDefinition);
  done(1);
}
