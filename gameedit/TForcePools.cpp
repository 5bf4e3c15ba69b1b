/*
 * Runs the modal window in which a player makes, names, fills and removes unit pools. The lists
 * and boxes each have an array of indexes filled along with them (ShownPools, ShownMembers,
 * ShownUnits, ShownPlayers, ActionPools), and the handlers turn a row into a pool, unit or player
 * through it. Edits go straight into the game's records, while PendingFlags collects kinds of
 * change until RecordPending passes them to the replay recording. RunForcePoolEditor wraps the
 * whole run in one undoable action and uses the window's Changed flag as its result.
 */
#include "TForcePools.h"

#include "EnterKey.h"
#include "FileSystem.h"
#include "FileTextEntry.h"
#include "ForcePools.h"
#include "GameAction.h"
#include "GameRecords.h"
#include "GameStream.h"
#include "GameViewLink.h"
#include "MapUtilities.h"
#include "ModalDialogs.h"
#include "PiecePictures.h"
#include "Pictures.h"
#include "PlayerLogOn.h"
#include "ReplayRecording.h"
#include "TDsnPnl_PlaceUnits.h"
#include "TGMEUnits.h"
#include "UnitRecords.h"
#include "Visibility.h"
#include "ui_TForcePools.h"

#include <QMouseEvent>
#include <QPixmap>

namespace {
int Viewer() { return GameVals.loggedOnPlayer; }

// Constructing the item with the list adds it there and gives the list ownership. Qt draws a check
// box only once a check state has been set, so the last line is needed even for an unticked row.
void AddCheckRow(QListWidget* list, const QString& text) {
  auto* item = new QListWidgetItem(text, list);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Unchecked);
}
}  // namespace

TForcePools::TForcePools(QWidget* owner, TGMEUnits* unitEditor)
    : QDialog(owner), ui(std::make_unique<Ui::TForcePools>()), unitEditor(unitEditor) {
  ui->setupUi(this);
  // Texts the files keep: only the characters they can hold are taken.
  KeepFileText(ui->edtPoolNam);
  ui->edtPoolNam->setMaxLength(GameTextLimit - 1);
  // The signals chosen here report the user's own input: setting a row, text, index or check from
  // code does not emit them, so refilling a control does not run its handler.
  connect(ui->lbPools, &QListWidget::itemClicked, this, [this] { lbPoolsClick(); });
  connect(ui->btnFPNew, &QPushButton::clicked, this, [this] { btnFPNewClick(); });
  connect(ui->btnFPRem, &QPushButton::clicked, this, [this] { btnFPRemClick(); });
  connect(ui->edtPoolNam, &QLineEdit::textEdited, this, [this] { edtPoolNamChange(); });
  connect(ui->cbPoolPlr, &QComboBox::activated, this, [this] { cbPoolPlrClick(); });
  connect(ui->cbHiddenPools, &QCheckBox::clicked, this, [this] { cbHiddenPoolsClick(); });
  connect(ui->cmboActions, &QComboBox::activated, this, [this] { cmboActionsChange(); });
  connect(ui->btnAction, &QPushButton::clicked, this, [this] { btnActionClick(); });
  connect(ui->btnAddToPool, &QPushButton::clicked, this, [this] { btnAddToPoolClick(); });
  connect(ui->btnSelAll, &QPushButton::clicked, this, [this] { btnSelAllClick(); });
  connect(ui->btnClearAll, &QPushButton::clicked, this, [this] { btnClearAllClick(); });
  connect(ui->btnNewUnits, &QPushButton::clicked, this, [this] { btnNewUnitsClick(); });
  connect(ui->gmePlrCombo, &QComboBox::activated, this, [this] { gmePlrComboChange(); });
  connect(ui->lbPoolUnits, &QWidget::customContextMenuRequested, this, [this] { UnitListRightClick(); });
  connect(ui->lbAllUnits, &QWidget::customContextMenuRequested, this, [this] { UnitListRightClick(); });
  connect(ui->btnDone, &QPushButton::clicked, this, [this] { btnDoneClick(); });
  connect(ui->Button1, &QPushButton::clicked, this, [this] { btnDoneClick(); });
  ui->Image1->installEventFilter(this);
  ui->edtPoolNam->installEventFilter(this);
}

// Defined here because the unique_ptr must see the complete Ui::TForcePools to delete it.
TForcePools::~TForcePools() = default;

void TForcePools::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

bool TForcePools::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui->Image1 && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    Image1Click();
    return true;
  }
  // Enter ends the typing of a name (each key stroke has already renamed the pool); it does
  // not close the window as the dialog's default button would.
  if (watched == ui->edtPoolNam && IsEnterPress(event)) {
    edtPoolNamDone();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// The order matters: ShownPlayers must be listed before the player box and FillAllUnits look
// players up in it, and FillPoolList must renew ShownPools before FillActions walks it.
void TForcePools::FormActivate() {
  SelectedPool = -1;
  ListAlliedPlayers(Viewer(), ShownPlayers);
  FillPlayerBox(ui->gmePlrCombo);
  ui->gmePlrCombo->setEnabled(true);
  // ListAlliedPlayers puts a valid viewer first, so entry 0 opens the unit list on the viewer's
  // own pieces, or on every visible one for a game master.
  ui->gmePlrCombo->setCurrentIndex(ShownPlayers.empty() ? -1 : 0);
  FillAllUnits();
  FillPoolList();
  FillActions();
  // Only someone playing makes pools; a visitor looks.
  ui->btnFPNew->setEnabled(Viewer() >= 0 && Viewer() < int(Players.size()));
  if (!ShownPools.empty()) {
    ui->lbPools->setCurrentRow(0);
    ShowPoolRow(0);
  } else {
    EnablePoolControls(false);
  }
  PendingFlags.fill(0);
}

// Box entries stand in the order of ShownPlayers, so an entry's index is a place in that array and
// not a player number.
void TForcePools::FillPlayerBox(QComboBox* box) {
  filling = true;
  box->clear();
  for (int player : ShownPlayers) box->addItem(Players[size_t(player)].name);
  filling = false;
}

void TForcePools::FillPoolList() {
  ui->lbPools->clear();
  ListVisibleUnitPools(Viewer(), ShownPools);
  for (int pool : ShownPools) ui->lbPools->addItem(GameVals.forcePools[size_t(pool)].name);
}

void TForcePools::FillAllUnits() {
  ui->lbAllUnits->clear();
  ShownUnits.clear();
  const int entry = ui->gmePlrCombo->currentIndex();
  const int chosen = entry >= 0 && entry < int(ShownPlayers.size()) ? ShownPlayers[size_t(entry)] : -1;
  // No valid entry, or a game master's own entry, lifts the owner filter. With ShownPlayers {2,
  // 0}, entry 1 chooses player 0 and only units with owner 0 pass. Visibility is tested in either
  // case.
  const bool everyone = chosen < 0 || (chosen == Viewer() && IsGameMasterLoggedOn());
  for (int unit = 0; unit < int(Units.size()); ++unit) {
    const units_struct& u = Units[size_t(unit)];
    if (u.kind != 1 || !IsUnitVisible(unit)) continue;
    if (!everyone && u.owner != chosen) continue;
    ShownUnits.push_back(unit);
    AddCheckRow(ui->lbAllUnits, DescribeUnit(unit, true, true));
  }
}

// The pool under the list's current row, or -1 without one. It can differ for a moment from
// SelectedPool, the pool whose details were last shown, because Qt moves the row before the click
// handler runs.
int TForcePools::ChosenPool() const {
  const int row = ui->lbPools->currentRow();
  return row >= 0 && row < int(ShownPools.size()) ? ShownPools[size_t(row)] : -1;
}

void TForcePools::ShowPoolRow(int row) {
  if (row < 0 || row >= int(ShownPools.size())) return;
  SelectedPool = ShownPools[size_t(row)];
  const force_pool_struct& pool = GameVals.forcePools[size_t(SelectedPool)];
  ui->edtPoolNam->setText(pool.name);  // setText is no edit: no name change is counted
  ui->lblUnits->setText(QStringLiteral("Units in Pool:") + pool.name);
  FillPoolUnits();
  DrawIcon();
  FillPlayerBox(ui->cbPoolPlr);
  filling = true;
  // An owner who is not among ShownPlayers has no entry, which leaves the box without a choice.
  ui->cbPoolPlr->setCurrentIndex(FindIntInArray(pool.poolOwner, ShownPlayers));
  ui->cbHiddenPools->setChecked(pool.piecesHidden != 0);
  filling = false;
  // Seeing a pool is not changing it: after the start only its owner (or a game master) may.
  EnablePoolControls(MayChangePool(Viewer(), SelectedPool));
}

// Rows are built anew and unticked, so ticks the user had set in this list are lost with each
// call.
void TForcePools::FillPoolUnits() {
  ui->lbPoolUnits->clear();
  ListPoolUnits(SelectedPool, ShownMembers);
  for (int unit : ShownMembers) {
    const units_struct& u = Units[size_t(unit)];
    AddCheckRow(ui->lbPoolUnits, u.id + QLatin1Char(' ') + u.typeName);
  }
}

// Row 0 removes and row n transfers to ActionPools[n - 1]: if the viewer may change only pools 3
// and 5, row 2 means pool 5. It must be called again whenever pools or their names change.
void TForcePools::FillActions() {
  filling = true;
  ui->cmboActions->clear();
  ActionPools.clear();
  ui->cmboActions->addItem(QStringLiteral("Remove "));
  for (int pool : ShownPools) {
    // Pieces go only to pools the player may change.
    if (!MayChangePool(Viewer(), pool)) continue;
    ActionPools.push_back(pool);
    ui->cmboActions->addItem(QStringLiteral("Transfer to ") + GameVals.forcePools[size_t(pool)].name);
  }
  ui->cmboActions->setCurrentIndex(-1);  // shows "Actions"
  filling = false;
  ui->btnAction->setEnabled(false);
}

void TForcePools::DrawIcon() {
  QImage icon;
  DrawForcePoolImage(1, SelectedPool, 60, 60, 0, 0, icon);
  // The empty pixmap takes away the icon of the pool shown before.
  ui->Image1->setPixmap(icon.isNull() ? QPixmap() : QPixmap::fromImage(icon));
}

void TForcePools::EnablePoolControls(bool on) {
  for (QWidget* control : {static_cast<QWidget*>(ui->btnAddToPool), static_cast<QWidget*>(ui->btnFPRem),
                           static_cast<QWidget*>(ui->pnlUnits), static_cast<QWidget*>(ui->cmboActions),
                           static_cast<QWidget*>(ui->edtPoolNam), static_cast<QWidget*>(ui->cbPoolPlr),
                           static_cast<QWidget*>(ui->cbHiddenPools), static_cast<QWidget*>(ui->Image1)})
    control->setEnabled(on);
  // With a pool still selected its units stay listed, since a player who may not change the pool
  // may still see it. Only when nothing is selected are the rows and their indexes dropped, both
  // together.
  if (!on && SelectedPool < 0) {
    ui->lbPoolUnits->clear();
    ShownMembers.clear();
  }
  // Switching on leaves this button alone: it waits until an action is picked.
  if (!on) ui->btnAction->setEnabled(false);
}

bool TForcePools::AnyPending() const {
  for (int flag : PendingFlags)
    if (flag) return true;
  return false;
}

// The flags do not say which pool they belong to, so the caller must pass the right one before
// another is selected. They are cleared in any case, so nothing carries over to the next pool.
// Typing a five-letter name sets the same flag five times and still gives one record.
void TForcePools::RecordPending(int pool, int secondPool, const DynamicArray<int>& units) {
  if (AnyPending()) {
    const DynamicArray<int> flags(PendingFlags.begin(), PendingFlags.end());
    RecordPoolChanges(pool, secondPool, flags, units);
  }
  PendingFlags.fill(0);
}

void TForcePools::lbPoolsClick() {
  // The list's current row is already the new one here; SelectedPool still names the pool the
  // pending changes were made to.
  if (SelectedPool >= 0) RecordPending(SelectedPool, -1, {});
  const int row = ui->lbPools->currentRow();
  if (row >= 0) ShowPoolRow(row);
}

void TForcePools::btnFPNewClick() {
  if (Viewer() < 0 || Viewer() >= int(Players.size())) return;
  if (SelectedPool >= 0) RecordPending(SelectedPool, -1, {});
  // NewForcePool's result is one more than the new pool's index: 4 means index 3.
  const int pool = NewForcePool() - 1;
  Changed = true;
  FillPoolList();
  FillActions();
  PendingFlags[PoolFlagCreated] = 1;
  // The creation is recorded on its own, after the earlier pool's changes were passed on above.
  RecordPending(pool, -1, {});
  const int row = FindIntInArray(pool, ShownPools);
  if (row < 0) return;
  ui->lbPools->setCurrentRow(row);
  ShowPoolRow(row);
}

void TForcePools::btnFPRemClick() {
  const int pool = ChosenPool();
  if (!MayChangePool(Viewer(), pool)) return;
  PendingFlags[PoolFlagDeleted] = 1;
  // Recorded before DeletePool, while the index still names this pool. Changes still pending for
  // it, such as a new name, go into the same record.
  RecordPending(pool, -1, {});
  DeletePool(pool);
  Changed = true;
  // Pool indexes kept from before the deletion can no longer be relied on, so the selection is
  // dropped and the lists are filled again.
  SelectedPool = -1;
  FillPoolList();
  FillActions();
  FillAllUnits();
  RefreshGroupWindows();
  if (!ShownPools.empty()) {
    ui->lbPools->setCurrentRow(0);
    ShowPoolRow(0);
  } else {
    EnablePoolControls(false);
  }
}

void TForcePools::edtPoolNamChange() {
  const int pool = ChosenPool();
  if (SelectedPool < 0 || pool < 0 || !MayChangePool(Viewer(), pool)) return;
  const QString name = ui->edtPoolNam->text();
  GameVals.forcePools[size_t(pool)].name = name;
  ui->lblUnits->setText(QStringLiteral("Units in Pool:") + name);
  if (QListWidgetItem* item = ui->lbPools->currentItem()) item->setText(name);
  PendingFlags[PoolFlagName] = 1;
  Changed = true;
  // The transfer entries contain pool names. Refilling them also clears an action already picked,
  // so it has to be picked again after a rename.
  FillActions();
}

void TForcePools::edtPoolNamDone() {
  // The pool list, its row showing the new name, takes the keyboard.
  ui->lbPools->setFocus(Qt::OtherFocusReason);
}

void TForcePools::cbPoolPlrClick() {
  const int pool = ChosenPool();
  const int entry = ui->cbPoolPlr->currentIndex();
  if (filling || pool < 0 || entry < 0 || entry >= int(ShownPlayers.size()) ||
      !MayChangePool(Viewer(), pool))
    return;
  GameVals.forcePools[size_t(pool)].poolOwner = ShownPlayers[size_t(entry)];
  PendingFlags[PoolFlagOwner] = 1;
  Changed = true;
}

void TForcePools::cbHiddenPoolsClick() {
  const int pool = ChosenPool();
  if (filling || pool < 0 || !MayChangePool(Viewer(), pool)) return;
  GameVals.forcePools[size_t(pool)].piecesHidden = ui->cbHiddenPools->isChecked() ? 1 : 0;
  Changed = true;
}

void TForcePools::cmboActionsChange() {
  if (!filling) ui->btnAction->setEnabled(ui->cmboActions->currentIndex() >= 0);
}

void TForcePools::Image1Click() {
  const int pool = ChosenPool();
  if (pool < 0 || !MayChangePool(Viewer(), pool)) return;
  const QString path = PickBitmapFile(QStringLiteral("Select Force Pool Icon"));
  // An empty path or one that names no file leaves the icon as it was. The pool keeps the path,
  // not the picture.
  if (path.isEmpty() || !FileExistsSafe(path)) return;
  GameVals.forcePools[size_t(pool)].iconFile = path;
  DrawIcon();
  PendingFlags[PoolFlagIcon] = 1;
  Changed = true;
}

// `rows` must be the index array filled along with `list`: with rows {4, 9, 12} and the first and
// last ticked, the result is {4, 12}. The loop stops at the shorter of the two. With `uncheck` the
// ticks are cleared as they are read.
DynamicArray<int> TForcePools::CheckedUnits(QListWidget* list, const DynamicArray<int>& rows, bool uncheck) {
  DynamicArray<int> units;
  for (int row = 0; row < list->count() && row < int(rows.size()); ++row) {
    QListWidgetItem* item = list->item(row);
    if (item->checkState() != Qt::Checked) continue;
    units.push_back(rows[size_t(row)]);
    if (uncheck) item->setCheckState(Qt::Unchecked);
  }
  return units;
}

void TForcePools::btnAddToPoolClick() {
  if (!MayChangePool(Viewer(), SelectedPool)) return;
  const DynamicArray<int> units =
      PiecesPlayerMayMove(Viewer(), CheckedUnits(ui->lbAllUnits, ShownUnits, true));
  if (units.empty()) return;
  // Any result but 1 ends here, with nothing recorded and no list refilled.
  if (MoveUnitsToPool(SelectedPool, units) != 1) return;
  Changed = true;
  FillAllUnits();
  FillPoolUnits();
  PendingFlags[PoolFlagUnitsIn] = 1;
  RecordPending(SelectedPool, -1, units);
  RefreshGroupWindows();
  RedrawGameMap();
}

void TForcePools::btnActionClick() {
  const int action = ui->cmboActions->currentIndex();
  const int pool = SelectedPool;
  DynamicArray<int> units;
  if (action >= 0 && MayChangePool(Viewer(), pool))
    units = PiecesPlayerMayMove(Viewer(), CheckedUnits(ui->lbPoolUnits, ShownMembers, false));
  if (!units.empty()) {
    if (action == 0) {
      TakeUnitsOutOfPools(units);
      PendingFlags[PoolFlagUnitsOut] = 1;
      Changed = true;
      FillPoolUnits();
      RecordPending(pool, -1, units);
    } else if (action - 1 < int(ActionPools.size())) {
      const int target = ActionPools[size_t(action - 1)];
      if (MoveUnitsToPool(target, units) == 1) {
        PendingFlags[PoolFlagUnitsToSecond] = 1;
        Changed = true;
        FillPoolUnits();
        // Both ends are recorded: the pool the units left, then the one they went to.
        RecordPending(pool, target, units);
      }
    }
    FillAllUnits();
    RefreshGroupWindows();
  }
  filling = true;
  // Back to no choice, so the next use of the button needs an action picked anew.
  ui->cmboActions->setCurrentIndex(-1);
  filling = false;
  ui->btnAction->setEnabled(false);
}

void TForcePools::btnSelAllClick() {
  for (int row = 0; row < ui->lbPoolUnits->count(); ++row)
    ui->lbPoolUnits->item(row)->setCheckState(Qt::Checked);
}

void TForcePools::btnClearAllClick() {
  for (int row = 0; row < ui->lbPoolUnits->count(); ++row)
    ui->lbPoolUnits->item(row)->setCheckState(Qt::Unchecked);
}

void TForcePools::btnNewUnitsClick() {
  if (!unitEditor || SelectedPool < 0) return;
  // The same editor object is used for each run, so Prepare must set its target every time; here
  // that is the selected pool.
  unitEditor->Prepare(-1, -1, SelectedPool);
  RunModal(*unitEditor);
  if (unitEditor->Changed) Changed = true;
  FillPoolUnits();
  FillAllUnits();
}

void TForcePools::UnitListRightClick() {
  const int row = ui->lbPoolUnits->currentRow();
  if (!unitEditor || row < 0 || row >= int(ShownMembers.size())) return;
  unitEditor->Prepare(ShownMembers[size_t(row)], -1, -1);
  RunModal(*unitEditor);
  if (unitEditor->Changed) Changed = true;
  FillPoolUnits();
  FillAllUnits();
}

void TForcePools::gmePlrComboChange() {
  if (!filling) FillAllUnits();
}

void TForcePools::btnDoneClick() {
  // Changes to the last pool shown have no later row click to record them.
  if (SelectedPool >= 0) RecordPending(SelectedPool, -1, {});
  accept();
}

void RunForcePoolEditor(QWidget* owner, TGMEUnits* unitEditor) {
  game_action_struct action;
  action.caption = QStringLiteral("Force Pool Actions");
  action.undoCode = 1;
  action.allHexes = true;
  // The dialog lives inside the change, so everything done while it is open falls into one undo
  // step. When Changed is still false at the end, the other windows are not refreshed.
  action.change = [owner, unitEditor](DynamicArray<int>&) {
    TForcePools editor(owner, unitEditor);
    RunModal(editor);
    return editor.Changed;
  };
  if (!PerformGameAction(std::move(action))) return;
  // The Place Units panel lists pools by index: after pools came and went it lists them anew.
  if (DsnPnl_PlaceUnits && DsnPnl_PlaceUnits->isVisible()) DsnPnl_PlaceUnits->Prepare();
  RefreshGroupWindows();
}
