/*
 * Lets the user edit the game's players one at a time, with ShowPlayer loading the record of the
 * chosen combo row into the controls. Clicks on the fog, symbol, line-of-sight and picture
 * controls are written at once through ChangeCurrentPlayer, while the name, password, number boxes
 * and game-master box wait for StorePlayer. Both go through PlayersAction, which makes each write
 * one undo step. Beside the records, ChangeFlags gathers what kind of setting was touched until
 * RecordChangesIfAny hands it to the replay. StorePlayer therefore has to run before another
 * player is shown, because it reads the boxes and ShowPlayer overwrites them.
 */
#include "TGme_EditPlayerForm.h"

#include "Bitmaps.h"
#include "DialogSeam.h"
#include "FileSystem.h"
#include "FileTextEntry.h"
#include "Folders.h"
#include "GameAction.h"
#include "GameRecords.h"
#include "HelpViewer.h"
#include "ModalDialogs.h"
#include "PasswordBox.h"
#include "PasswordScrambler.h"
#include "PiecePictures.h"
#include "PlayerEditRights.h"
#include "PlayerLogOn.h"
#include "PlayersAndValues.h"
#include "ReplayRecording.h"
#include "Pictures.h"
#include "SelectSym.h"
#include "SheetPixels.h"
#include "SymbolSetModel.h"
#include "TGMEAlliances.h"
#include "ui_TGme_EditPlayerForm.h"

#include <algorithm>

namespace {
// Answers no for -1, which CurrentPlayer holds when no row is shown, and for an index past the end
// of a list that has shrunk.
bool ValidPlayer(int player) { return player >= 0 && player < int(Players.size()); }

// One undo step that changes the players' list or records.
bool PlayersAction(const QString& caption, const std::function<bool()>& change) {
  game_action_struct action;
  action.caption = caption;
  action.undoCode = -1;
  // What a player sees of hidden pieces is drawn into every stack.
  action.allHexes = true;
  // The step refers to `change`, and through it to the caller's locals, without copying them, so
  // it has to run before this call returns.
  action.change = [&change](DynamicArray<int>&) { return change(); };
  return PerformGameAction(std::move(action));
}

// The result has exactly the asked size whatever the shape of the picture, so proportions are not
// kept. A null picture gives the slot as NewSheetImage made it.
QImage Stretched(const QImage& picture, int width, int height) {
  QImage slot = NewSheetImage(width, height);
  if (!picture.isNull()) StretchDraw(picture, picture.rect(), slot, slot.rect());
  return slot;
}
}  // namespace

TGme_EditPlayerForm::TGme_EditPlayerForm(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TGme_EditPlayerForm>()) {
  ui->setupUi(this);
  // Texts the files keep: only the characters they can hold are taken.
  KeepFileText(ui->edtPlrNam);
  ui->imgPic->setStretch(true);
  ui->imgSym->setStretch(true);
  // Qt emits this signal for changes made by code as well, such as clear() or setCurrentIndex().
  // Without the `filling` test, ShowPlayer would set off cmboPlrChange and store half-filled
  // boxes.
  connect(ui->cmboPlr, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling) cmboPlrChange();
  });
  connect(ui->btnAddPlr, &QPushButton::clicked, this, [this] { btnAddPlrClick(); });
  connect(ui->btnDelPlr, &QPushButton::clicked, this, [this] { btnDelPlrClick(); });
  connect(ui->btnDne, &QPushButton::clicked, this, [this] { btnDneClick(); });
  connect(ui->btnAlliances, &QPushButton::clicked, this, [this] { btnAlliancesClick(); });
  connect(ui->btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
  // clicked comes from the user and not from setChecked, so ShowPlayer can set these boxes without
  // a `filling` test here.
  for (QCheckBox* box : {ui->cbUseHidden, ui->cbGmeMaster})
    connect(box, &QCheckBox::clicked, this, [this] { cbUseHiddenClick(); });
  for (QRadioButton* choice : {ui->rbUseHiddenSymbols, ui->rbNoHiddenSymbols})
    connect(choice, &QRadioButton::clicked, this, [this] { rbUseHiddenSymbolsClick(); });
  connect(ui->cbUseLOS, &QCheckBox::clicked, this, [this] { cbUseLOSClick(); });
  // On both pictures the left button chooses a new one and the right button takes the present one
  // away.
  ui->imgPic->onPress = [this](QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) imgPicClick();
    else if (event->button() == Qt::RightButton) imgPicMouseDown();
  };
  ui->imgSym->onPress = [this](QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) imgSymClick();
    else if (event->button() == Qt::RightButton) imgSymMouseDown();
  };
  // Typing sets the change flags; filling the boxes from a record does not.
  connect(ui->edtPlrNam, &QLineEdit::textEdited, this, [this](const QString& name) {
    // The slots of ChangeFlags, as set in this form: 0 player added, 1 name, 2 password, 3 fog of
    // war or search range, 4 hidden symbol, 5 picture, 6 replay delay.
    ChangeFlags[1] = 1;
    // The combo names the player as typed (the record takes the name when it is stored).
    if (const int row = ui->cmboPlr->currentIndex(); row >= 0) ui->cmboPlr->setItemText(row, name);
  });
  connect(ui->edtPsw, &QLineEdit::textEdited, this, [this] {
    ChangeFlags[2] = 1;
    // Kept apart from the flag because the two end at different times: StorePlayer uses this one
    // to decide whether to read the box, and RecordChangesIfAny clears the other.
    passwordTyped = true;
  });
  // valueChanged also fires when ShowPlayer sets the value, which must not count as an edit.
  connect(ui->edtSrchRng, &QSpinBox::valueChanged, this, [this] {
    if (filling) return;
    ChangeFlags[3] = 1;
    rangeEdited = true;
  });
  connect(ui->Edit4, &QSpinBox::valueChanged, this, [this] {
    if (filling) return;
    ChangeFlags[6] = 1;
    delayEdited = true;
  });
}

TGme_EditPlayerForm::~TGme_EditPlayerForm() {
  // A password typed but never stored does not stay in the box.
  EmptyPasswordBox(*ui->edtPsw);
}

// The list is built again at each showing, so players changed since the last one appear.
void TGme_EditPlayerForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

// The index is tested first, so MayEditPlayer is not asked about -1.
bool TGme_EditPlayerForm::MayEditCurrent() const {
  return ValidPlayer(CurrentPlayer) && MayEditPlayer(CurrentPlayer);
}

// Writes a single setting at once, without touching what is still only typed in the boxes. `edit`
// answers whether it changed the record, and that answer becomes the result of the undo step.
// Nothing happens when no player is shown or the current one may not be edited.
void TGme_EditPlayerForm::ChangeCurrentPlayer(const std::function<bool(players_struct&)>& edit) {
  if (!MayEditCurrent()) return;
  const int player = CurrentPlayer;
  PlayersAction(QStringLiteral("Edit Players"), [&edit, player] { return edit(Players[size_t(player)]); });
}

// RefreshPlayers comes first: it sets CurrentPlayer, which the Alliances button is tested against,
// and it may switch the buttons off when there is nobody to show.
void TGme_EditPlayerForm::FormActivate() {
  RefreshPlayers();
  const bool manage = MayManagePlayers();
  ui->btnAddPlr->setEnabled(manage);
  ui->btnAlliances->setEnabled(ValidPlayer(CurrentPlayer));
  ui->btnDelPlr->setEnabled(manage && CanRemovePlayers());
}

void TGme_EditPlayerForm::RefreshPlayers() {
  if (Players.empty()) {
    // The person creating the game becomes its game master.
    PlayersAction(QStringLiteral("Add Player"), [] { return EnsureGameMaster(); });
  }
  FillPlayerCombo();
  ShowPlayer(0);
}

void TGme_EditPlayerForm::FillPlayerCombo() {
  filling = true;
  ui->cmboPlr->clear();
  // PlayerList maps combo rows to indexes in Players, since the combo holds just the editable
  // ones. If only player 2 may be edited, PlayerList is {2} and row 0 stands for Players[2]. A row
  // must not be used as a player index directly.
  ListEditablePlayers(PlayerList);
  for (int player : PlayerList) ui->cmboPlr->addItem(Players[size_t(player)].name);
  filling = false;
  // Only a start: ShowPlayer switches the fields off again when the list is empty.
  EnablePlayerFields(true);
  ShowPlayer(0);
}

// Makes a row current and fills the controls from its record. A row outside PlayerList, such as
// -1, leaves no current player and the fields emptied and disabled. Anything typed and not yet
// stored is lost here, so callers that want it kept run StorePlayer first.
void TGme_EditPlayerForm::ShowPlayer(int row) {
  filling = true;
  ui->cmboPlr->setCurrentIndex(row);
  filling = false;
  if (row < 0 || row >= int(PlayerList.size())) {
    CurrentPlayer = -1;
    EnablePlayerFields(false);
    return;
  }
  CurrentPlayer = PlayerList[size_t(row)];
  EnablePlayerFields(true);
  players_struct& player = Players[size_t(CurrentPlayer)];
  filling = true;
  ui->edtPlrNam->setText(player.name);
  const symbol_data* set = player.hiddenSymbolSet >= 0 && player.hiddenSymbolSet < int(UnitSymbolSets.size())
                               ? &UnitSymbolSets[size_t(player.hiddenSymbolSet)]
                               : nullptr;
  // A symbol whose set or index does not exist among the loaded sets is reset to "none", the pair
  // -1 and 0 that imgSymMouseDown also writes. With two sets loaded, a record naming set 2 is
  // reset. This has to come before the symbol is drawn, which uses both numbers as they stand.
  if (player.hiddenSymbol < 0 || !set || player.hiddenSymbol >= int(set->Symbols.size())) {
    player.hiddenSymbol = -1;
    player.hiddenSymbolSet = 0;
  }
  DrawHiddenUnitSymbol();
  ShowPlayerPicture(player.pictureFile);
  ui->cbUseHidden->setChecked(player.fogOfWar != 0);
  ui->rbUseHiddenSymbols->setChecked(player.showHiddenSymbol != 0);
  ui->rbNoHiddenSymbols->setChecked(player.showHiddenSymbol == 0);
  ui->cbUseLOS->setChecked(player.useLos != 0);
  // The kept password, masked: whoever edits the player sees that one is set (the log-on asks
  // for it). Put in whole, the box keeps no undo history of another player's.
  QString kept = UnscramblePassword(player.password, PasswordKeyWord);
  ui->edtPsw->setText(kept);
  WipeText(kept);
  // The box now holds the kept password, not a typed one, so StorePlayer leaves the record's
  // password alone until the user types.
  passwordTyped = false;
  // A spin box clamps the value it is given to its own range, so it may show something other than
  // the record. Only a number the user changed is written back.
  rangeEdited = delayEdited = false;
  ui->edtSrchRng->setValue(player.searchRange);
  ui->edtSrchRng->setEnabled(ui->cbUseHidden->isChecked());
  FillAlliesList();
  ui->Edit4->setValue(player.replayDelay);
  ui->cbGmeMaster->setChecked(player.gameMaster != 0);
  ui->cbGmeMaster->setEnabled(IsGameMasterLoggedOn() && CurrentPlayer != 0);
  // Player 0 cannot be deleted while a game master, and neither can the player logged on.
  ui->btnDelPlr->setEnabled(MayManagePlayers() && CanRemovePlayers() &&
                            !(CurrentPlayer == 0 && player.gameMaster) &&
                            CurrentPlayer != GameVals.loggedOnPlayer);
  filling = false;
}

// Writes everything still waiting in the boxes as one undo step. Settings already written at their
// click, such as the picture or line of sight, come along unchanged in the copy, so they are not
// compared below.
void TGme_EditPlayerForm::StorePlayer(int player) {
  if (!ValidPlayer(player) || !MayEditPlayer(player)) return;
  players_struct wanted = Players[size_t(player)];
  wanted.fogOfWar = ui->cbUseHidden->isChecked() ? 1 : 0;
  wanted.showHiddenSymbol = ui->rbUseHiddenSymbols->isChecked() ? 1 : 0;
  // A refused password is reported but does not stop the rest: the copy keeps the old password and
  // the other fields are still stored. The typed text is wiped before the message opens, so it
  // does not linger while the dialog waits.
  if (passwordTyped) {
    QString typed = TakePasswordText(*ui->edtPsw);
    passwordTyped = false;
    const QString problem = PasswordProblem(typed);
    if (problem.isEmpty()) wanted.password = ScramblePassword(typed, PasswordKeyWord);
    WipeText(typed);
    if (!problem.isEmpty())
      ShowMessageDialog(QStringLiteral("Players"), problem, QStringLiteral("mtError"), QStringLiteral("OK"));
  }
  if (rangeEdited) wanted.searchRange = ui->edtSrchRng->value();
  if (delayEdited) wanted.replayDelay = ui->Edit4->value();
  rangeEdited = delayEdited = false;
  wanted.name = ui->edtPlrNam->text();
  // Game-master rights are given and taken by a game master only, never from player 0.
  if (IsGameMasterLoggedOn() && player != 0) wanted.gameMaster = ui->cbGmeMaster->isChecked() ? 1 : 0;
  PlayersAction(QStringLiteral("Edit Players"), [&wanted, player] {
    players_struct& stored = Players[size_t(player)];
    // Leaving a player without edits ends here with false, so the step reports that nothing
    // changed.
    const bool changed = stored.fogOfWar != wanted.fogOfWar ||
                         stored.showHiddenSymbol != wanted.showHiddenSymbol ||
                         stored.password != wanted.password || stored.searchRange != wanted.searchRange ||
                         stored.replayDelay != wanted.replayDelay || stored.name != wanted.name ||
                         stored.gameMaster != wanted.gameMaster;
    if (changed) stored = wanted;
    return changed;
  });
  WipeText(wanted.password);
}

// Switching on only enables the three panels. The buttons switched off below come back elsewhere:
// Delete in ShowPlayer, Add and Alliances in FormActivate.
void TGme_EditPlayerForm::EnablePlayerFields(bool on) {
  for (QWidget* panel : {static_cast<QWidget*>(ui->pnlPicture), static_cast<QWidget*>(ui->pnlPlayer),
                         static_cast<QWidget*>(ui->pnlOptions)})
    panel->setEnabled(on);
  if (on) return;
  // `filling` is a plain flag, not a counter, and is false when this ends. A caller that is itself
  // filling controls has to set it again afterwards.
  filling = true;
  ui->edtPlrNam->clear();
  EmptyPasswordBox(*ui->edtPsw);
  ui->btnDelPlr->setEnabled(false);
  ui->btnAddPlr->setEnabled(false);
  ui->cbUseHidden->setChecked(false);
  ui->rbNoHiddenSymbols->setChecked(true);
  ui->btnAlliances->setEnabled(false);
  filling = false;
}

// The combo has already moved, but CurrentPlayer and the boxes still belong to the player being
// left. Both calls before ShowPlayer depend on that.
void TGme_EditPlayerForm::cmboPlrChange() {
  StorePlayer(CurrentPlayer);
  // The flags belong to the player being left: recorded at Done they would name another.
  RecordChangesIfAny();
  ShowPlayer(ui->cmboPlr->currentIndex());
}

void TGme_EditPlayerForm::btnAddPlrClick() {
  if (!MayManagePlayers()) return;
  // The boxes are about to be filled for the new player, so what was typed for the present one is
  // stored first.
  StorePlayer(CurrentPlayer);
  int added = -1;
  PlayersAction(QStringLiteral("Add Player"), [&added] {
    added = AddPlayer();
    return true;
  });
  CurrentPlayer = added;
  FillPlayerCombo();
  // FillPlayerCombo ends on row 0, so the new player, expected in the last row, is shown after it.
  // The "added" flag is set only then, because RecordChangesIfAny files the flags under
  // CurrentPlayer.
  ShowPlayer(int(PlayerList.size()) - 1);
  ChangeFlags[0] = 1;
  RecordChangesIfAny();
}

void TGme_EditPlayerForm::btnDelPlrClick() {
  if (!ValidPlayer(CurrentPlayer) || !MayManagePlayers() || CurrentPlayer == GameVals.loggedOnPlayer)
    return;
  const int removed = CurrentPlayer;
  PlayersAction(QStringLiteral("Delete Player"), [removed] {
    const size_t before = Players.size();
    RemovePlayer(removed);
    // RemovePlayer may leave the list as it was; an unchanged size means the step did nothing, and
    // the index below must not move.
    if (Players.size() == before) return false;
    // The player logged on keeps their own record.
    if (GameVals.loggedOnPlayer > removed) --GameVals.loggedOnPlayer;
    return true;
  });
  RefreshPlayers();
}

void TGme_EditPlayerForm::btnDneClick() {
  // Stored before recording, so that the record already holds the typed values when the replay
  // entry is made.
  StorePlayer(CurrentPlayer);
  RecordChangesIfAny();
  accept();
}

void TGme_EditPlayerForm::btnAlliancesClick() {
  if (!ValidPlayer(CurrentPlayer)) return;
  // The alliances editor names the players as they now are: what was typed is stored first.
  StorePlayer(CurrentPlayer);
  RecordChangesIfAny();
  TGMEAlliances alliances(this, CurrentPlayer);
  RunModal(alliances);
  // Loads the player again, because the list of allies may have changed in the other dialog.
  ShowPlayer(ui->cmboPlr->currentIndex());
}

void TGme_EditPlayerForm::btnHelpClick() {
  // Made at the first use and then shown again; as a child of this dialog it is deleted with it.
  if (!helpForm) helpForm = new TGenericHelpForm(this, QStringLiteral("QOR3 Edit Players.rtf"));
  helpForm->show();
  helpForm->raise();
}

// Also runs for the game-master box. The fog value is then the same as before, so the record is
// not changed here; the game-master setting itself waits for StorePlayer.
void TGme_EditPlayerForm::cbUseHiddenClick() {
  ui->edtSrchRng->setEnabled(ui->cbUseHidden->isChecked());
  const int fog = ui->cbUseHidden->isChecked() ? 1 : 0;
  ChangeCurrentPlayer([fog](players_struct& player) {
    if (player.fogOfWar == fog) return false;
    player.fogOfWar = fog;
    return true;
  });
  // Drawn after the change, since the picture is taken from the record and not from the controls.
  DrawHiddenUnitSymbol();
  ChangeFlags[3] = 1;
}

void TGme_EditPlayerForm::rbUseHiddenSymbolsClick() {
  const int show = ui->rbUseHiddenSymbols->isChecked() ? 1 : 0;
  ChangeCurrentPlayer([show](players_struct& player) {
    if (player.showHiddenSymbol == show) return false;
    player.showHiddenSymbol = show;
    return true;
  });
  DrawHiddenUnitSymbol();
  ChangeFlags[4] = 1;
}

void TGme_EditPlayerForm::cbUseLOSClick() {
  const int los = ui->cbUseLOS->isChecked() ? 1 : 0;
  ChangeCurrentPlayer([los](players_struct& player) {
    if (player.useLos == los) return false;
    player.useLos = los;
    return true;
  });
}

void TGme_EditPlayerForm::imgSymClick() {
  if (!MayEditCurrent()) return;
  const players_struct& shown = Players[size_t(CurrentPlayer)];
  TSelectSym picker(this);
  picker.Prepare(0, 2, shown.hiddenSymbol, shown.hiddenSymbolSet);
  if (RunModal(picker) != QDialog::Accepted || picker.SelectedSymbol < 0) return;
  // Copied out of the picker so that the step works on plain values.
  const int symbol = picker.SelectedSymbol, set = picker.SelectedSet;
  // Choosing what hidden units look like turns fog of war on for the player.
  ChangeCurrentPlayer([symbol, set](players_struct& player) {
    player.hiddenSymbol = symbol;
    player.hiddenSymbolSet = set;
    player.fogOfWar = 1;
    return true;
  });
  // setChecked does not emit clicked, so cbUseHiddenClick does not run and the search range box
  // has to be enabled here as well.
  ui->cbUseHidden->setChecked(true);
  ui->edtSrchRng->setEnabled(true);
  DrawHiddenUnitSymbol();
  ChangeFlags[4] = 1;
}

// Takes the player's own symbol away, after which the general hidden-unit picture is drawn. Fog of
// war stays as it is, unlike when a symbol is chosen.
void TGme_EditPlayerForm::imgSymMouseDown() {
  ChangeCurrentPlayer([](players_struct& player) {
    if (player.hiddenSymbol == -1 && player.hiddenSymbolSet == 0) return false;
    player.hiddenSymbol = -1;
    player.hiddenSymbolSet = 0;
    return true;
  });
  DrawHiddenUnitSymbol();
  ChangeFlags[4] = 1;
}

void TGme_EditPlayerForm::imgPicClick() {
  if (!MayEditCurrent()) return;
  const QString path = ChoosePlayerPicture();
  if (path.isEmpty()) return;
  ChangeCurrentPlayer([&path](players_struct& player) {
    if (player.pictureFile == path) return false;
    player.pictureFile = path;
    return true;
  });
  ShowPlayerPicture(path);
  ChangeFlags[5] = 1;
}

void TGme_EditPlayerForm::imgPicMouseDown() {
  if (!MayEditCurrent()) return;
  ChangeCurrentPlayer([](players_struct& player) {
    if (player.pictureFile.isEmpty()) return false;
    player.pictureFile.clear();
    return true;
  });
  ShowPlayerPicture(QString());
  ChangeFlags[5] = 1;
}

// An empty path stands both for a cancelled dialog and for a name that is not an existing file, so
// the caller has one case to test.
QString TGme_EditPlayerForm::ChoosePlayerPicture() {
  FileDialogRequest request;
  request.title = QStringLiteral("Select Image for Player");
  request.folder = ProgramFolder;
  request.filter = QStringLiteral("Windows Bitmap Files (*.BMP)|*.bmp|All Files|*.*");
  const std::optional<QString> chosen = Dialogs().openFile(request);
  if (!chosen || !FileExistsSafe(*chosen)) return QString();
  return *chosen;
}

// Tries the player's file, then the blank user picture, and at last fills the slot with plain
// grey. A missing or unreadable file therefore changes only what is shown, not the path in the
// record.
void TGme_EditPlayerForm::ShowPlayerPicture(const QString& path) {
  QImage picture;
  if (path.isEmpty() || !FileExistsSafe(path) || !LoadImageFile(picture, path)) {
    picture = QImage();
    const QString blank = ProgramFolder + QStringLiteral("sys images/blank user.bmp");
    if (FileExistsSafe(blank)) LoadImageFile(picture, blank);
  }
  if (picture.isNull()) {
    ui->imgPic->fill(qRgb(192, 192, 192));
    ui->imgPic->update();
    return;
  }
  ui->imgPic->setPicture(Stretched(picture, 80, 80));
}

void TGme_EditPlayerForm::DrawHiddenUnitSymbol() {
  QImage picture;
  if (ValidPlayer(CurrentPlayer)) {
    const players_struct& player = Players[size_t(CurrentPlayer)];
    // The player's symbol needs both a valid index and the choice to show it. With symbol 5 stored
    // but showHiddenSymbol 0, `picture` stays null and the general picture is used, as it is with
    // no current player.
    if (player.hiddenSymbol >= 0 && player.showHiddenSymbol)
      CopySymbolBitmap(2, player.hiddenSymbolSet, player.hiddenSymbol, -1, picture);
  }
  if (picture.isNull()) picture = HiddenUnitPicture();
  HiddenSymbolImage = Stretched(picture, 60, 60);
  ui->imgSym->setPicture(HiddenSymbolImage);
}

void TGme_EditPlayerForm::FillAlliesList() {
  ui->lbAllies->clear();
  // The alliances list may be shorter than the players' list; a player without an entry simply
  // shows no allies.
  if (CurrentPlayer < 0 || CurrentPlayer >= int(GameVals.alliances.size())) return;
  for (int ally : GameVals.alliances[size_t(CurrentPlayer)].allies)
    if (ValidPlayer(ally)) ui->lbAllies->addItem(Players[size_t(ally)].name);
}

// Leaves one replay entry for all settings touched since the last call. After typing a name and
// changing the delay, slots 1 and 6 are set and go out together.
void TGme_EditPlayerForm::RecordChangesIfAny() {
  const bool any = std::any_of(ChangeFlags.begin(), ChangeFlags.end(), [](int flag) { return flag != 0; });
  if (ValidPlayer(CurrentPlayer) && any)
    RecordPlayerSettings(CurrentPlayer, DynamicArray<int>(ChangeFlags.begin(), ChangeFlags.end()));
  // Cleared even when nothing was recorded, so that no flag is carried over to the next player.
  ChangeFlags.fill(0);
}
