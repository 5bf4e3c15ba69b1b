#include "TGMEAlliances.h"

#include "GameAction.h"
#include "GameRecords.h"
#include "HelpViewer.h"
#include "MapUtilities.h"
#include "PlayerEditRights.h"
#include "PlayerLogOn.h"
#include "ReplayRecording.h"
#include "Visibility.h"
#include "ui_TGMEAlliances.h"

#include <functional>

namespace {
bool ValidPlayer(int player) { return player >= 0 && player < int(Players.size()); }

// Alliance lists may be shorter than the player list: a missing one is empty.
const DynamicArray<int>* AlliesOf(int player) {
  if (player < 0 || player >= int(GameVals.alliances.size())) return nullptr;
  return &GameVals.alliances[size_t(player)].allies;
}

// Changes the player's alliance list as one undo step.
void ChangeAlliances(const std::function<void(DynamicArray<int>&)>& edit, int player) {
  game_action_struct action;
  action.caption = QStringLiteral("Edit Alliances");
  action.undoCode = -1;
  action.change = [&edit, player](DynamicArray<int>&) {
    if (int(GameVals.alliances.size()) <= player) GameVals.alliances.resize(size_t(player) + 1);
    edit(GameVals.alliances[size_t(player)].allies);
    return true;
  };
  PerformGameAction(std::move(action));
}
}  // namespace

TGMEAlliances::TGMEAlliances(QWidget* owner, int player)
    : QDialog(owner), CurrentPlayer(player), ui(std::make_unique<Ui::TGMEAlliances>()) {
  ui->setupUi(this);
  connect(ui->cmboPlr, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling) cmboPlrChange();
  });
  connect(ui->lbAllies, &QListWidget::itemDoubleClicked, this, [this] { lbAlliesDblClick(); });
  connect(ui->lbPotential, &QListWidget::itemDoubleClicked, this, [this] { lbPotentialDblClick(); });
  connect(ui->btnDne, &QPushButton::clicked, this, [this] { btnDneClick(); });
  connect(ui->btnHlp, &QPushButton::clicked, this, [this] { btnHlpClick(); });
}

TGMEAlliances::~TGMEAlliances() = default;

void TGMEAlliances::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TGMEAlliances::FormActivate() {
  Changed = false;
  ListEditablePlayers(SelectablePlayers);
  // A game master may ally anyone with anyone; a player those the game lets them see as allies.
  if (IsGameMasterLoggedOn()) AvailablePlayers = SelectablePlayers;
  else ListAlliedPlayers(GameVals.loggedOnPlayer, AvailablePlayers);
  filling = true;
  ui->cmboPlr->clear();
  for (int player : SelectablePlayers) ui->cmboPlr->addItem(Players[size_t(player)].name);
  filling = false;
  const bool any = !SelectablePlayers.empty();
  ui->cmboPlr->setEnabled(any);
  ui->lbAllies->setEnabled(any);
  ui->lbPotential->setEnabled(any);
  if (!any) {
    CurrentPlayer = -1;
    ui->lbAllies->clear();
    ui->lbPotential->clear();
    OfferedPlayers.clear();
    return;
  }
  int row = FindIntInArray(CurrentPlayer, SelectablePlayers);
  if (CurrentPlayer < 0 || row < 0) row = 0;
  filling = true;
  ui->cmboPlr->setCurrentIndex(row);
  filling = false;
  CurrentPlayer = SelectablePlayers[size_t(row)];
  FillAlliesList();
  FillAvailableList();
}

void TGMEAlliances::FillAlliesList() {
  ui->lbAllies->clear();
  if (const DynamicArray<int>* allies = AlliesOf(CurrentPlayer))
    for (int ally : *allies)
      if (ValidPlayer(ally)) ui->lbAllies->addItem(Players[size_t(ally)].name);
}

void TGMEAlliances::FillAvailableList() {
  ui->lbPotential->clear();
  // Nobody is their own ally.
  OfferedPlayers.clear();
  for (int player : AvailablePlayers)
    if (player != CurrentPlayer) OfferedPlayers.push_back(player);
  for (int player : OfferedPlayers) ui->lbPotential->addItem(Players[size_t(player)].name);
}

void TGMEAlliances::cmboPlrChange() {
  const int row = ui->cmboPlr->currentIndex();
  if (row < 0 || row >= int(SelectablePlayers.size())) return;
  // The player being left: once anything was edited, every player left is recorded.
  if (Changed) RecordAlliancesChanged(CurrentPlayer);
  CurrentPlayer = SelectablePlayers[size_t(row)];
  FillAlliesList();
  FillAvailableList();
}

void TGMEAlliances::lbAlliesDblClick() {
  const int row = ui->lbAllies->currentRow();
  if (row < 0 || !MayEditPlayer(CurrentPlayer)) return;
  // The list shows only the valid entries: find the one shown at that row.
  const DynamicArray<int>* allies = AlliesOf(CurrentPlayer);
  if (!allies) return;
  int shown = -1;
  int position = -1;
  for (int i = 0; i < int(allies->size()); ++i) {
    if (!ValidPlayer((*allies)[size_t(i)])) continue;
    if (++shown == row) {
      position = i;
      break;
    }
  }
  if (position < 0) return;
  ChangeAlliances([position](DynamicArray<int>& list) { list.erase(list.begin() + position); },
                  CurrentPlayer);
  FillAlliesList();
  Changed = true;
}

void TGMEAlliances::lbPotentialDblClick() {
  const int row = ui->lbPotential->currentRow();
  if (row < 0 || row >= int(OfferedPlayers.size()) || !MayEditPlayer(CurrentPlayer)) return;
  const int ally = OfferedPlayers[size_t(row)];
  const DynamicArray<int>* allies = AlliesOf(CurrentPlayer);
  if (ally == CurrentPlayer || (allies && FindIntInArray(ally, *allies) >= 0)) return;
  // Counting a player as an ally shows one that player's pieces: the player taken on agrees
  // with their own password.
  if (PlayerHasPassword(ally) && ConfirmByPlayers({ally}) < 0) return;
  ChangeAlliances([ally](DynamicArray<int>& list) { list.push_back(ally); }, CurrentPlayer);
  FillAlliesList();
  Changed = true;
}

void TGMEAlliances::btnDneClick() { accept(); }

void TGMEAlliances::done(int result) {
  // The edits are in the game already, also when the close box ends the dialog: the replay
  // must have them too.
  if (Changed && CurrentPlayer >= 0) RecordAlliancesChanged(CurrentPlayer);
  QDialog::done(result);
}

void TGMEAlliances::btnHlpClick() {
  if (!helpForm) helpForm = new TGenericHelpForm(this, QStringLiteral("QOR3 Edit Alliances.rtf"));
  helpForm->show();
  helpForm->raise();
}
