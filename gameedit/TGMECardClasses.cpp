/*
 * Creates and renames decks and hands, assigns players to them and locks them, working directly on
 * the entries of GameVals.forcePools. ShowKind lists the pools of one kind, ShowGroup loads one
 * into the controls, and the edit handlers write to the pool SelectedGroup names. Creations and
 * renames gather in PendingFlags until LeaveGroup records them, so it has to run before
 * SelectedGroup moves on. EditCardGroups runs the form inside one game action and returns Changed
 * as that action's result.
 */
#include "TGMECardClasses.h"

#include "Cards.h"
#include "FileTextEntry.h"
#include "GameAction.h"
#include "GameRecords.h"
#include "MapUtilities.h"
#include "GameStream.h"
#include "HelpViewer.h"
#include "ModalDialogs.h"
#include "PiecePictures.h"
#include "ReplayRecording.h"
#include "SymbolSetModel.h"
#include "TGMEAddCards.h"
#include "ui_TGMECardClasses.h"

#include <QPixmap>

namespace {
// The form's own numbers for the two radio buttons, not values of poolKind; ShowKind and
// btnAddClsClick translate them to CardDeckKind and CardHandKind.
constexpr int KindDecks = 1;
constexpr int KindHands = 2;
bool IsPool(int pool) { return pool >= 0 && pool < int(GameVals.forcePools.size()); }
}  // namespace

TGMECardClasses::TGMECardClasses(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TGMECardClasses>()) {
  ui->setupUi(this);
  // Texts the files keep: only the characters they can hold are taken.
  KeepFileText(ui->edtClsNam);
  ui->edtClsNam->setMaxLength(GameTextLimit);
  // The signals for clicks and typed text come only from the user, so ShowGroup can set the row,
  // the name and the lock without setting off the handlers.
  connect(ui->lbClasses, &QListWidget::itemClicked, this, [this] { lbClassesClick(); });
  connect(ui->rbDecks, &QRadioButton::clicked, this, [this] { rbDecksClick(); });
  connect(ui->rbHands, &QRadioButton::clicked, this, [this] { rbHandsClick(); });
  connect(ui->edtClsNam, &QLineEdit::textEdited, this, [this] { edtClsNamChange(); });
  // Unlike those, itemChanged also fires when code sets a check mark, hence the flag.
  connect(ui->plrLstBox, &QListWidget::itemChanged, this, [this] {
    if (!filling) plrLstBoxClick();
  });
  connect(ui->cbPlrLock, &QCheckBox::clicked, this, [this] { cbPlrLockClick(); });
  connect(ui->btnAddCls, &QPushButton::clicked, this, [this] { btnAddClsClick(); });
  connect(ui->btnAddCards, &QPushButton::clicked, this, [this] { btnAddCardsClick(); });
  connect(ui->btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
  connect(ui->btnDone, &QPushButton::clicked, this, [this] { btnDoneClick(); });
}

TGMECardClasses::~TGMECardClasses() = default;

void TGMECardClasses::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The player rows must exist before FormActivate, which ticks them through ShowGroup.
  FormShow();
  FormActivate();
}

// Adds one row per player in the order of Players, so a row number is a player index. ShowGroup
// and plrLstBoxClick rely on that.
void TGMECardClasses::FormShow() {
  filling = true;
  ui->plrLstBox->clear();
  for (const players_struct& player : Players) {
    auto* item = new QListWidgetItem(player.name, ui->plrLstBox);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  filling = false;
}

void TGMECardClasses::FormActivate() {
  Changed = false;
  ShowKind(GroupKindShown);
  ui->btnAddCards->setEnabled(false);
  if (!ShownGroups.empty()) {
    ShowGroup(0);
  } else {
    SelectedGroup = -1;
    DrawGroupPicture();
  }
  PendingFlags = {};
}

// Any value but KindHands counts as decks. When groups are found, SelectedGroup still names the
// earlier one, so the caller must follow up with ShowGroup; when none are, the selection is
// cleared here.
void TGMECardClasses::ShowKind(int kind) {
  GroupKindShown = kind == KindHands ? KindHands : KindDecks;
  const bool decks = GroupKindShown == KindDecks;
  (decks ? ui->rbDecks : ui->rbHands)->setChecked(true);
  ui->Label1->setText(decks ? QStringLiteral("Decks:") : QStringLiteral("Hands:"));
  ui->btnAddCls->setText(decks ? QStringLiteral("Add Deck") : QStringLiteral("Add Hand"));
  if (!decks) ui->btnAddCards->setEnabled(false);
  ListCardContainersOfKind(decks ? CardDeckKind : CardHandKind, ShownGroups);
  ui->lbClasses->clear();
  for (int pool : ShownGroups) ui->lbClasses->addItem(GameVals.forcePools[size_t(pool)].name);
  const bool any = !ShownGroups.empty();
  // The placeholder row has no entry in ShownGroups; the list is disabled and lbClassesClick
  // checks the row against that array.
  if (!any) ui->lbClasses->addItem(QStringLiteral("(None)"));
  ui->lbClasses->setEnabled(any);
  ui->cbPlrLock->setChecked(false);
  ui->cbPlrLock->setEnabled(false);
  ui->edtClsNam->setEnabled(any);
  ui->plrLstBox->setEnabled(any);
  if (!any) {
    // With no group selected the edit handlers return at once.
    SelectedGroup = -1;
    ui->edtClsNam->clear();
    filling = true;
    for (int i = 0; i < ui->plrLstBox->count(); ++i) ui->plrLstBox->item(i)->setCheckState(Qt::Unchecked);
    filling = false;
    DrawGroupPicture();
  }
}

void TGMECardClasses::ShowGroup(int row) {
  if (row < 0 || row >= int(ShownGroups.size())) return;
  SelectedGroup = ShownGroups[size_t(row)];
  force_pool_struct& group = GameVals.forcePools[size_t(SelectedGroup)];
  ui->lbClasses->setCurrentRow(row);
  ui->edtClsNam->setText(group.name);  // not a rename: only typing counts
  DrawGroupPicture();
  ui->btnAddCards->setEnabled(group.poolKind == CardDeckKind);
  filling = true;
  for (int i = 0; i < ui->plrLstBox->count(); ++i)
    ui->plrLstBox->item(i)->setCheckState(FindIntInArray(i, group.assignedPlayers) >= 0 ? Qt::Checked
                                                                                       : Qt::Unchecked);
  filling = false;
  // A lock needs at least one assigned player. Merely showing a group without players therefore
  // clears its lock in the game data too; plrLstBoxClick and cbPlrLockClick keep the same rule.
  if (group.assignedPlayers.empty()) {
    group.lockedToPlayers = 0;
    ui->cbPlrLock->setChecked(false);
    ui->cbPlrLock->setEnabled(false);
  } else {
    ui->cbPlrLock->setEnabled(true);
    ui->cbPlrLock->setChecked(group.lockedToPlayers != 0);
  }
}

void TGMECardClasses::DrawGroupPicture() {
  QImage picture;
  // Taken from the maximum size, so the picture's dimensions do not depend on the label's current
  // size.
  const QSize size = ui->imgCrd->maximumSize();
  DrawCardImage(-1, IsPool(SelectedGroup) ? SelectedGroup : -1, true, size.width(), size.height(), picture);
  ui->imgCrd->setPixmap(QPixmap::fromImage(picture));
  DynamicArray<int> cards;
  // No group and an empty group both end up as the dash.
  const int count = IsPool(SelectedGroup) ? CardsInContainer(SelectedGroup, cards) : 0;
  ui->Label4->setText(count > 0 ? QStringLiteral("Cards in container: ") + QString::number(count)
                                : QStringLiteral("-"));
}

// Writes one record for everything pending: a group added and then renamed has {1, 1, 0}. Clearing
// the flags afterwards keeps a second call from recording it again.
void TGMECardClasses::LeaveGroup() {
  if (!IsPool(SelectedGroup)) return;  // flags wait for a group
  if (PendingFlags == std::array<int, 3>{}) return;
  // Set -1 and the empty list go with a record that carries no deck composition.
  RecordContainerEdited(SelectedGroup, {PendingFlags[0], PendingFlags[1], PendingFlags[2]}, -1, {});
  PendingFlags = {};
}

void TGMECardClasses::lbClassesClick() {
  const int row = ui->lbClasses->currentRow();
  if (row < 0 || row >= int(ShownGroups.size())) return;
  LeaveGroup();
  ShowGroup(row);
}

void TGMECardClasses::rbDecksClick() {
  LeaveGroup();
  ShowKind(KindDecks);
  if (!ShownGroups.empty()) ShowGroup(0);
}

void TGMECardClasses::rbHandsClick() {
  LeaveGroup();
  ShowKind(KindHands);
  if (!ShownGroups.empty()) ShowGroup(0);
}

// Runs on every keystroke and renames the pool at once, while the flag keeps it to one record when
// the group is left.
void TGMECardClasses::edtClsNamChange() {
  if (!IsPool(SelectedGroup)) return;
  const QString name = ui->edtClsNam->text();
  GameVals.forcePools[size_t(SelectedGroup)].name = name;
  const int row = FindIntInArray(SelectedGroup, ShownGroups);
  if (row >= 0 && ui->lbClasses->item(row)) ui->lbClasses->item(row)->setText(name);
  PendingFlags[1] = 1;
  Changed = true;
}

void TGMECardClasses::plrLstBoxClick() {
  if (!IsPool(SelectedGroup)) return;
  force_pool_struct& group = GameVals.forcePools[size_t(SelectedGroup)];
  // Rebuilt from all rows, so the list is ascending and free of duplicates: ticks on rows 0 and 2
  // give {0, 2}.
  group.assignedPlayers.clear();
  for (int i = 0; i < ui->plrLstBox->count(); ++i)
    if (ui->plrLstBox->item(i)->checkState() == Qt::Checked) group.assignedPlayers.push_back(i);
  if (group.assignedPlayers.empty()) {
    group.lockedToPlayers = 0;
    ui->cbPlrLock->setChecked(false);
    ui->cbPlrLock->setEnabled(false);
  } else {
    ui->cbPlrLock->setEnabled(true);
  }
  Changed = true;
}

void TGMECardClasses::cbPlrLockClick() {
  if (!IsPool(SelectedGroup)) return;
  force_pool_struct& group = GameVals.forcePools[size_t(SelectedGroup)];
  group.lockedToPlayers = ui->cbPlrLock->isChecked() && !group.assignedPlayers.empty() ? 1 : 0;
  Changed = true;
}

void TGMECardClasses::btnAddClsClick() {
  // Must come first: the flags of the group being left are overwritten below.
  LeaveGroup();
  const bool decks = GroupKindShown == KindDecks;
  const int kind = decks ? CardDeckKind : CardHandKind;
  force_pool_struct group;
  // Counted before the new pool is added: with two decks present the name is "Card Deck 3".
  group.name = (decks ? QStringLiteral("Card Deck ") : QStringLiteral("Card Hand ")) +
               QString::number(CountPoolsOfKind(kind) + 1);
  group.poolKind = kind;
  // Growing the array may move its elements, so no reference to a pool may be held across this
  // line.
  GameVals.forcePools.push_back(group);
  Changed = true;
  ShowKind(GroupKindShown);
  // Takes the last row for the new group, which relies on the list following pool order.
  ShowGroup(int(ShownGroups.size()) - 1);
  PendingFlags = {1, 0, 0};
}

void TGMECardClasses::btnAddCardsClick() {
  if (!IsPool(SelectedGroup)) return;
  {
    TGMEAddCards composition(this);
    // The form is run only if it could be prepared for this pool.
    if (composition.ShowDeckComposition(SelectedGroup) && RunModal(composition) == QDialog::Accepted)
      Changed = true;
  }
  // The number of cards may have changed, so picture and count are refreshed.
  DrawGroupPicture();
}

void TGMECardClasses::btnHelpClick() {
  // The help window is built on first use and then reused; the QPointer turns null if it is
  // destroyed, and the next click builds another.
  if (!helpForm) helpForm = new TGenericHelpForm(this, QStringLiteral("Game Create Cards.rtf"));
  helpForm->show();
  helpForm->raise();
}

void TGMECardClasses::btnDoneClick() {
  // Records a last creation or rename while its group is still selected.
  LeaveGroup();
  done(QDialog::Accepted);
}

void EditCardGroups(QWidget* owner) {
  game_action_struct action;
  action.caption = QStringLiteral("Edit Card Decks/Hands");
  action.undoCode = -1;
  action.allHexes = true;
  action.change = [owner](DynamicArray<int>&) {
    TGMECardClasses groups(owner);
    // Set before the form is shown, because FormActivate reads it during the show event.
    groups.GroupKindShown = 1;
    RunModal(groups);
    return groups.Changed;
  };
  PerformGameAction(std::move(action));
}
