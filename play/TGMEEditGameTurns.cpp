/*
 * Edits GameVals.turnNames directly while the dialog is open, with the rows of lbTurns matching
 * the indexes of the names. FillList rebuilds the rows after entries are added or removed, and
 * lbTurnsClick is the one place that selects an entry and loads it into the edit box.
 * EditGameTurns wraps the whole run in one game action and compares the names afterwards to decide
 * whether it counts as a change.
 */
#include "TGMEEditGameTurns.h"

#include "FileTextEntry.h"
#include "GameAction.h"
#include "GameRecords.h"
#include "GameTurns.h"
#include "HelpViewer.h"
#include "ModalDialogs.h"
#include "ui_TGMEEditGameTurns.h"

#include <QSignalBlocker>

TGMEEditGameTurns::TGMEEditGameTurns(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TGMEEditGameTurns>()) {
  ui->setupUi(this);
  // Texts the files keep: only the characters they can hold are taken.
  KeepFileText(ui->trnEdt);
  // Its own size, or the room its texts need at a larger desktop font.
  setFixedSize(QSize(329, 400).expandedTo(sizeHint()));
  connect(ui->lbTurns, &QListWidget::currentRowChanged, this, [this](int row) {
    // The list reports row -1 when it has no current entry.
    if (row >= 0) lbTurnsClick(row);
  });
  connect(ui->trnEdt, &QLineEdit::textEdited, this, [this](const QString& text) { trnEdtChange(text); });
  connect(ui->btnFPNew, &QPushButton::clicked, this, [this] { btnFPNewClick(); });
  connect(ui->btnRemTrn, &QPushButton::clicked, this, [this] { btnRemTrnClick(); });
  connect(ui->btnDone, &QPushButton::clicked, this, [this] { btnDoneClick(); });
  connect(ui->btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
}

TGMEEditGameTurns::~TGMEEditGameTurns() = default;

void TGMEEditGameTurns::FillList(int selected) {
  {
    // Clearing and refilling would send currentRowChanged halfway through, while the rows do not
    // yet match the names. The block ends before lbTurnsClick, which then selects the entry
    // itself.
    const QSignalBlocker quiet(ui->lbTurns);
    ui->lbTurns->clear();
    for (const turn_names_struct& turn : GameVals.turnNames) ui->lbTurns->addItem(turn.name);
  }
  lbTurnsClick(selected);
}

void TGMEEditGameTurns::FormActivate() {
  EnsureSetUpTurnName();
  FillList(0);
}

void TGMEEditGameTurns::lbTurnsClick(int index) {
  if (index < 0 || index >= int(GameVals.turnNames.size())) return;
  {
    // Without the blocker, selecting a row by code would call this method again through
    // currentRowChanged.
    const QSignalBlocker quiet(ui->lbTurns);
    ui->lbTurns->setCurrentRow(index);
  }
  // setText does not send textEdited, so loading a name does not write it back through
  // trnEdtChange.
  ui->trnEdt->setText(GameVals.turnNames[size_t(index)].name);
  ui->btnRemTrn->setEnabled(index > 0);
}

// The index AddTurnName returns becomes the selected row, ready for typing the new name.
void TGMEEditGameTurns::btnFPNewClick() { FillList(AddTurnName()); }

void TGMEEditGameTurns::btnRemTrnClick() {
  if (RemoveTurnName(ui->lbTurns->currentRow())) FillList(0);
}

void TGMEEditGameTurns::trnEdtChange(const QString& text) {
  const int index = ui->lbTurns->currentRow();
  if (index < 0 || index >= int(GameVals.turnNames.size())) return;
  GameVals.turnNames[size_t(index)].name = text;
  ui->lbTurns->item(index)->setText(text);
}

void TGMEEditGameTurns::btnDoneClick() { accept(); }

void TGMEEditGameTurns::btnHelpClick() {
  if (!helpForm) helpForm = new TGenericHelpForm(this, QStringLiteral("QOR3 Edit Turns.rtf"));
  helpForm->show();
  helpForm->raise();
}

void EditGameTurns(QWidget* owner) {
  game_action_struct action;
  action.caption = QStringLiteral("Game Turns");
  action.undoCode = -1;
  action.change = [owner](DynamicArray<int>&) {
    // Two copies are needed. If the list starts empty, before is empty and shown holds the
    // set-up's name; closing without an edit finds the names equal to shown and puts the empty
    // list back.
    const DynamicArray<turn_names_struct> before = GameVals.turnNames;
    // The set-up's name the window gives an empty list is no change of the user's.
    EnsureSetUpTurnName();
    const DynamicArray<turn_names_struct> shown = GameVals.turnNames;
    TGMEEditGameTurns dialog(owner);
    dialog.FormActivate();
    RunModal(dialog);
    // The names are compared by value, so a name changed and then typed back as it was counts as
    // no change.
    if (GameVals.turnNames != shown) return true;
    GameVals.turnNames = before;
    return false;
  };
  PerformGameAction(std::move(action));
}
