#include "TGMECreateNew.h"

#include "DialogSeam.h"
#include "FileDialogs.h"
#include "GameEditInstall.h"
#include "Folders.h"
#include "GameAction.h"
#include "GameFile.h"
#include "GameRecords.h"
#include "HelpViewer.h"
#include "MainForm.h"
#include "MapGlobals.h"
#include "ModalDialogs.h"
#include "Paths.h"
#include "PlayerEditRights.h"
#include "PlayersAndValues.h"
#include "SymbolSetModel.h"
#include "SymbolSetOpening.h"
#include "TForcePools.h"
#include "TGMEAlliances.h"
#include "TGMEEditGameTurns.h"
#include "TGMECardClasses.h"
#include "TGMEPages.h"
#include "TGMETEC.h"
#include "TGMEUnits.h"
#include "UnitRecords.h"
#include "ui_TGMECreateNew.h"

#include <QEvent>
#include <algorithm>
#include <memory>

namespace {
bool TerrainSetLoaded() { return !TerrainSymbolSets.empty() && TerrainSymbolSets[0].SetType == 1; }
bool PieceOrCardSetLoaded() { return HasUnitSymbolSetOfKind(2) || HasUnitSymbolSetOfKind(3); }

QString CountText(const QString& label, int count, const QString& none) {
  return count > 0 ? label + QString::number(count) : none;
}

// What a game gets with its first set: the person creating it becomes its game master, and the
// default groups hold the pieces that are not in play.
void GiveGameItsMasterAndGroups() {
  if (Players.empty()) EnsureGameMaster();
  if (GameVals.forcePools.empty()) CreateDefaultPools();
}

// "Remove Set" is an undo step of its own. The set lives outside the game's snapshot, so the step
// keeps it, pictures and unsaved changes and all, and its Undo puts it back into its slot before
// the game is read back: an older step then finds every set its pieces refer to where they were.
void RemoveUnusedUnitSet(int slot) {
  if (!IsSymbolUnused(2, slot)) return;
  auto taken = std::make_shared<symbol_data>();
  game_action_struct action;
  action.caption = QStringLiteral("Remove Set");
  action.undoCode = -1;
  action.allHexes = true;
  action.change = [slot, taken](DynamicArray<int>&) {
    if (slot < 0 || slot >= int(UnitSymbolSets.size())) return false;
    *taken = TakeOutUnitSet(slot);
    return true;
  };
  action.undoPutsBack = [slot, taken] { PutBackUnitSet(slot, std::move(*taken)); };
  PerformGameAction(std::move(action));
}

// "Add Unit Set" or "Add Card Set" is an undo step of its own: the game master and the default
// groups the first set brings go back with it, and so does the set, which the snapshot does not
// hold: its Undo takes a set it added out again, or puts back the set it read anew over a loaded
// one of that file name. An older step then never leaves a set without the game's master.
void AddUnitSet(int kind) {
  auto before = std::make_shared<DynamicArray<symbol_data>>(UnitSymbolSets);
  auto slot = std::make_shared<int>(-1);
  game_action_struct action;
  action.caption = kind == 3 ? QStringLiteral("Add Card Set") : QStringLiteral("Add Unit Set");
  action.undoCode = -1;
  action.change = [kind, before, slot](DynamicArray<int>&) {
    if (ChooseAndAddUnitSet(kind, slot.get()) <= 0 || *slot < 0) return false;
    GiveGameItsMasterAndGroups();
    // Only the set in that slot is kept for the Undo.
    DynamicArray<symbol_data> replaced;
    if (*slot < int(before->size())) replaced.push_back(std::move((*before)[size_t(*slot)]));
    *before = std::move(replaced);
    return true;
  };
  action.undoPutsBack = [before, slot] {
    if (*slot < 0 || *slot >= int(UnitSymbolSets.size())) return;
    if (before->empty()) TakeOutUnitSet(*slot);
    else UnitSymbolSets[size_t(*slot)] = std::move(before->front());
  };
  PerformGameAction(std::move(action));
}

void SetLowered(QFrame* panel, bool lowered) {
  panel->setFrameShadow(lowered ? QFrame::Sunken : QFrame::Plain);
}
}  // namespace

dashboard_enabling_struct DashboardEnabling() {
  dashboard_enabling_struct on;
  const bool sets = PieceOrCardSetLoaded();
  const bool terrain = TerrainSetLoaded();
  on.players = sets;
  on.units = HasUnitSymbolSetOfKind(2);
  on.cards = HasUnitSymbolSetOfKind(3);
  on.pools = sets && !Players.empty() && !Units.empty();
  on.alliances = Players.size() >= 2;
  on.facings = terrain && !Players.empty();
  on.addSets = terrain;
  // The chart that line of sight reads is fixed once play has begun.
  on.terrainEffects = terrain && GameVals.turn <= 0;
  on.createGame = MapData.HexCount > 0 && sets;
  on.setMap = IsMapFreeOfUnits();
  return on;
}

TGMECreateNew::TGMECreateNew(TMainForm& owner, bool createMode, TGMEUnits& unitEditor)
    : QDialog(&owner), CreateMode(createMode), mainForm(owner), unitEditor(unitEditor), ui(std::make_unique<Ui::TGMECreateNew>()) {
  ui->setupUi(this);
  if (CreateMode) {
    ui->lblTitle->setText(QStringLiteral("Create New Game"));
    // A new game that keeps the sets of the game open before starts as the first set starts one.
    if (PieceOrCardSetLoaded()) GiveGameItsMasterAndGroups();
  } else {
    ui->lblTitle->setText(ExtractFileName(GameVals.gameFile));
    ui->btnCreateGame->hide();
  }
  auto onClick = [this](QPushButton* button, void (TGMECreateNew::*handler)()) {
    connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
  };
  onClick(ui->btnSetMap, &TGMECreateNew::btnSetMapClick);
  onClick(ui->btnAddUntSet, &TGMECreateNew::btnAddUntSetClick);
  onClick(ui->btnAddCrdSet, &TGMECreateNew::btnAddCrdSetClick);
  onClick(ui->btnRemUntSet, &TGMECreateNew::btnRemUntSetClick);
  onClick(ui->btnCreateGame, &TGMECreateNew::btnCreateGameClick);
  onClick(ui->btnDone, &TGMECreateNew::btnDoneClick);
  onClick(ui->btnHelp, &TGMECreateNew::btnHelpClick);
  // Both lists decide about the unit-set row: card sets are not removed from here.
  connect(ui->lbUntSets, &QListWidget::itemClicked, this, [this] { lbUntSetsClick(); });
  connect(ui->lbCrdSets, &QListWidget::itemClicked, this, [this] { lbUntSetsClick(); });
  // The editors, each enabled while it has something to work on.
  connect(ui->btnPlayers, &QPushButton::clicked, this, [this] { btnPlayersClick(); });
  connect(ui->btnAddUnits, &QPushButton::clicked, this, [this] { btnAddUnitsClick(); });
  connect(ui->btnAddAlliance, &QPushButton::clicked, this, [this] { btnAddAllianceClick(); });
  connect(ui->btnAddPages, &QPushButton::clicked, this, [this] { btnAddPagesClick(); });
  connect(ui->btnLOS, &QPushButton::clicked, this, [this] { btnLOSClick(); });
  connect(ui->btnFacings, &QPushButton::clicked, this, [this] { btnFacingsClick(); });
  connect(ui->btnTurnNames, &QPushButton::clicked, this, [this] { btnTurnNamesClick(); });
  connect(ui->btnAddCards, &QPushButton::clicked, this, [this] { btnAddCardsClick(); });
  connect(ui->btnAddPools, &QPushButton::clicked, this, [this] { btnAddPoolsClick(); });
}

TGMECreateNew::~TGMECreateNew() = default;

bool TGMECreateNew::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) FormActivate();
  return handled;
}

void TGMECreateNew::FormActivate() {
  Refresh();
  ui->btnDone->setText(GameVals.gameLoaded ? QStringLiteral("Done") : QStringLiteral("Cancel"));
}

void TGMECreateNew::Refresh() {
  for (QFrame* panel : {ui->pnlMap, ui->pnlUntSyms, ui->pnlCrdSyms}) SetLowered(panel, false);
  const bool hasMap = MapData.HexCount > 0;
  if (!hasMap) {
    ui->Label1->setText(QStringLiteral("Game Map/Board: Not Selected"));
    ui->lblInstr->setText(QStringLiteral("To begin creating a game, first select a map or game board"));
    SetLowered(ui->pnlMap, true);
  } else {
    ui->Label1->setText(QStringLiteral("Game Map/Board: ") + ExtractFileName(MapPath));
  }

  ui->lbUntSets->clear();
  ui->lbCrdSets->clear();
  ui->btnRemUntSet->setEnabled(false);  // until a row of the refilled lists is picked
  UnitSetRows.clear();
  CardSetRows.clear();
  for (int i = 0; i < int(UnitSymbolSets.size()); ++i) {
    const symbol_data& set = UnitSymbolSets[size_t(i)];
    if (set.UnitSetKind == 2) {
      ui->lbUntSets->addItem(ExtractFileName(set.Path));
      UnitSetRows.push_back(i);
    } else if (set.UnitSetKind == 3) {
      ui->lbCrdSets->addItem(ExtractFileName(set.Path));
      CardSetRows.push_back(i);
    }
  }
  if (hasMap && !PieceOrCardSetLoaded()) {
    SetLowered(ui->pnlUntSyms, true);
    SetLowered(ui->pnlCrdSyms, true);
    ui->lblInstr->setText(QStringLiteral("Next add a unit/game piece or card symbol set to the game"));
  }

  ui->lblPlayers->setText(Players.empty() ? QStringLiteral("Players:-")
                                          : QStringLiteral("Players: ") + QString::number(Players.size()));
  ui->lblUnits->setText(CountText(QStringLiteral("Units: "), CountUnitsOfKind(1), QStringLiteral("Units: -")));
  ui->lblCards->setText(CountText(QStringLiteral("Cards: "), CountUnitsOfKind(2), QStringLiteral("Cards: -")));
  ui->lblPools->setText(CountText(QStringLiteral("Force Pools/Groups: "), int(GameVals.forcePools.size()),
                                  QStringLiteral("Force Pools/Groups: -")));
  ui->lblAlliances->setText(QStringLiteral("Set Alliances"));

  const dashboard_enabling_struct on = DashboardEnabling();
  ui->btnPlayers->setEnabled(on.players);
  ui->btnAddUnits->setEnabled(on.units);
  ui->btnAddCards->setEnabled(on.cards);
  ui->btnAddPools->setEnabled(on.pools);
  ui->btnAddAlliance->setEnabled(on.alliances);
  ui->btnFacings->setEnabled(on.facings);
  // Adding sets is only ever switched on here.
  if (on.addSets) {
    ui->btnAddUntSet->setEnabled(true);
    ui->btnAddCrdSet->setEnabled(true);
  }
  ui->btnLOS->setEnabled(on.terrainEffects);
  ui->btnCreateGame->setEnabled(on.createGame);
  // Turn names and pages come on with "Ok" and stay on while the dashboard is open.
  if (on.createGame) {
    ui->btnTurnNames->setEnabled(true);
    ui->btnAddPages->setEnabled(true);
  }
  ui->btnSetMap->setEnabled(on.setMap);
  if (on.createGame)
    ui->lblInstr->setText(QStringLiteral("Add additional properties, or click [OK] to create new game."));
}

void TGMECreateNew::btnSetMapClick() {
  const QString path = ShowOpenDialog(1);
  if (path.isEmpty()) return;
  mainForm.repaint();
  // Only the map layers change: the game and its symbol sets stay.
  mainForm.OpenMap(path, true);
  mainForm.RedrawMap();
  Refresh();
}

void TGMECreateNew::AddSet(int kind) {
  AddUnitSet(kind);
  Refresh();
}

void TGMECreateNew::btnAddUntSetClick() { AddSet(2); }
void TGMECreateNew::btnAddCrdSetClick() { AddSet(3); }

void TGMECreateNew::lbUntSetsClick() {
  const int row = ui->lbUntSets->currentRow();
  if (row < 0 || row >= int(UnitSetRows.size())) return;
  ui->btnRemUntSet->setEnabled(IsSymbolUnused(2, UnitSetRows[size_t(row)]));
}

void TGMECreateNew::btnRemUntSetClick() {
  const int row = ui->lbUntSets->currentRow();
  if (row < 0 || row >= int(UnitSetRows.size())) return;
  RemoveUnusedUnitSet(UnitSetRows[size_t(row)]);
  Refresh();
}

void TGMECreateNew::btnPlayersClick() {
  OpenPlayerEditor(mainForm, this);
  FormActivate();
}

void TGMECreateNew::btnAddUnitsClick() {
  if (!PieceOrCardSetLoaded()) return;
  // The whole game: no location or pool to keep to, no unit to show first.
  unitEditor.Prepare(-1, -1, -1);
  RunModal(unitEditor);
  FormActivate();
}

void TGMECreateNew::btnAddCardsClick() {
  EditCardGroups(this);
  FormActivate();
}

void TGMECreateNew::btnAddAllianceClick() {
  TGMEAlliances editor(this, GameVals.loggedOnPlayer);
  RunModal(editor);
  FormActivate();
}

void TGMECreateNew::btnAddPagesClick() {
  EditInfoPages(this);
  FormActivate();
}

void TGMECreateNew::btnLOSClick() {
  TGMETEC chart(this);
  RunModal(chart);
  FormActivate();
}

void TGMECreateNew::btnFacingsClick() {
  OpenFacingEditor(mainForm, this);
  FormActivate();
}

void TGMECreateNew::btnTurnNamesClick() {
  // The names belong to the game being put together, saved or not yet.
  EditGameTurns(this);
  FormActivate();
}

void TGMECreateNew::btnAddPoolsClick() {
  RunForcePoolEditor(this, &unitEditor);
  FormActivate();
}

void TGMECreateNew::btnCreateGameClick() {
  if (!CreateMode) return;
  if (!GameHasPlayerToSave(QStringLiteral("Create New Game"), QStringLiteral("click [OK] again."))) return;
  if (const QString name = ExtractFileName(NameTheGameFileCannotKeep()); !name.isEmpty()) {
    ShowMessageDialog(QStringLiteral("Create New Game"),
                      QStringLiteral("The game file cannot keep the name \"") + name +
                          QStringLiteral("\": it stores names in 8-bit characters only. Rename the "
                                         "file, choose it again and then create the game."),
                      QStringLiteral("mtWarning"), QStringLiteral("OK"));
    return;
  }
  // A game already there is replaced only when the user says so.
  const QString path = ShowSaveDialogAskingOverwrite(8, QStringLiteral("NewGame.gme"),
                                                     ProgramFolder + QStringLiteral("Games"),
                                                     QStringLiteral("Save Game"));
  if (path.isEmpty()) return;
  const QString previous = GameVals.gameFile;
  GameVals.gameFile = path;
  // The writer has said why when it fails; the game is not created then and the dashboard
  // stays open, so the user can try another place.
  if (!SaveGameFile(path, 0)) {
    GameVals.gameFile = previous;
    return;
  }
  GameVals.gameLoaded = true;
  done(1);
}

void TGMECreateNew::btnDoneClick() { done(1); }

void TGMECreateNew::btnHelpClick() {
  if (!helpForm) helpForm = new TGenericHelpForm(this, QStringLiteral("Create New Game Dashboard.rtf"));
  helpForm->show();
  helpForm->raise();
}
