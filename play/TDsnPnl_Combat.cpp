/*
 * Shows the two sides of a combat in grids and carries it from picking units through the dice to
 * flips and removals. The sides and the one pick shared by both grids live in GameVals, so the
 * handlers change them through the combat functions and then redraw from there. CombatEntered
 * decides which buttons work: picking and the dice before entry, flips and removals after it. The
 * event filter catches the mouse on both grids and turns a press and release into a toggled pick
 * or a reorder within the side.
 */
#include "TDsnPnl_Combat.h"

#include "CombatInstall.h"
#include "Cards.h"
#include "ForcePools.h"
#include "GameRecords.h"
#include "HelpViewer.h"
#include "MainForm.h"
#include "MapUtilities.h"
#include "ModalDialogs.h"
#include "PiecePictures.h"
#include "TGMEDice.h"
#include "TGMESelectCombatUnits.h"
#include "TGMESelectForcePool.h"
#include "UnitRecords.h"
#include "ui_TDsnPnl_Combat.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QStringList>

namespace {
constexpr int Columns = 3;
constexpr TColor UnlistedLocation = 0x008000;  // green
constexpr int PickedFrame = 0x00FFFF;          // yellow
constexpr int CellMargin = 6;

// Any letter but 'A' gives the defenders, so 'B' for both sides must not come here.
int SideNumber(char side) { return side == 'A' ? AttackerSide : DefenderSide; }
const QString AfterCombatPrompt = QStringLiteral("Perform After Combat Actions...");
}  // namespace

TDsnPnl_Combat::TDsnPnl_Combat(TMainForm& main) : ui(std::make_unique<Ui::TDsnPnl_Combat>()), main_(main) {
  ui->setupUi(this);
  picker_ = new TGMESelectCombatUnits(&main);
  picker_->sideChanged = [this](char side) { RefreshSides(side); };
  picker_->done = [this](int step) { BeginCombatSelection(main_, step, -1, false, {}); };
  chooser_ = new TGMESelectForcePool(&main);
  // Mouse events of a table arrive at its viewport, not at the table itself, so the filter sits
  // there.
  for (QTableWidget* grid : {ui->gridAtk, ui->gridDef}) grid->viewport()->installEventFilter(this);
  connect(ui->btnAddAtk, &QPushButton::clicked, this, [this] { btnAddAtkClick(); });
  connect(ui->btnAddDef, &QPushButton::clicked, this, [this] { btnAddDefClick(); });
  connect(ui->btnXAtk, &QPushButton::clicked, this, [this] { btnXAtkClick(); });
  connect(ui->btnXDef, &QPushButton::clicked, this, [this] { btnXDefClick(); });
  connect(ui->btnDice, &QPushButton::clicked, this, [this] { btnDiceClick(); });
  connect(ui->btnAtkFlp, &QPushButton::clicked, this, [this] { btnAtkFlpClick(); });
  connect(ui->btnDefFlp, &QPushButton::clicked, this, [this] { btnDefFlpClick(); });
  connect(ui->btnAtkRem, &QPushButton::clicked, this, [this] { btnAtkRemClick(); });
  connect(ui->btnDefRem, &QPushButton::clicked, this, [this] { btnDefRemClick(); });
  connect(ui->btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
}

TDsnPnl_Combat::~TDsnPnl_Combat() = default;

void TDsnPnl_Combat::SetPickingButtons(bool on) {
  for (QPushButton* button : {ui->btnAddAtk, ui->btnXAtk, ui->btnAddDef, ui->btnXDef}) button->setEnabled(on);
}

void TDsnPnl_Combat::SetAfterCombatButtons(char side, bool on) {
  if (side == 'A' || side == 'B') {
    ui->btnAtkFlp->setEnabled(on);
    ui->btnAtkRem->setEnabled(on);
  }
  if (side == 'D' || side == 'B') {
    ui->btnDefFlp->setEnabled(on);
    ui->btnDefRem->setEnabled(on);
  }
}

// The buttons follow CombatEntered and whether each side has units, so this must run after a
// change to either.
void TDsnPnl_Combat::ShowCombatButtons() {
  const bool entered = CombatEntered();
  SetPickingButtons(!entered);
  ui->btnDice->setEnabled(!entered);
  SetAfterCombatButtons('A', entered && !GameVals.attackers.empty());
  SetAfterCombatButtons('D', entered && !GameVals.defenders.empty());
}

void TDsnPnl_Combat::ResetCombat(const DynamicArray<int>& units) {
  // The drag state goes with the old sides, since its rows and columns point into lists about to
  // be replaced.
  attackPressedRow = attackPressedColumn = defendPressedRow = defendPressedColumn = -1;
  attackDragging = attackMoved = defendDragging = defendMoved = false;
  picker_->Empty();
  ResetCombatSides(units);
  ShowCombatButtons();
  // Both grids show the new (perhaps empty) sides.
  RefreshSides('B');
}

void TDsnPnl_Combat::RefreshSides(char side) {
  // The colours come first, because DrawSide paints each cell from hexColours[0].
  UpdateHighlights();
  // Rounds up to whole rows of three and keeps at least one: 4 units give (4 + 2) / 3 = 2 rows,
  // and no units give 1.
  auto rows = [](const DynamicArray<int>& list) { return std::max(1, (int(list.size()) + Columns - 1) / Columns); };
  if (side == 'A' || side == 'B') {
    ui->gridAtk->setRowCount(rows(GameVals.attackers));
    gridAtkDrawCell();
  }
  if (side == 'D' || side == 'B') {
    ui->gridDef->setRowCount(rows(GameVals.defenders));
    gridDefDrawCell();
  }
  ShowCombatStats();
}

void TDsnPnl_Combat::BuildHexColours() {
  if (hexColours.empty()) hexColours.resize(1);
  BuildCombatHexColours(hexColours[0]);
}

void TDsnPnl_Combat::UpdateHighlights() {
  BuildHexColours();
  MarkCombatHexes(hexColours[0]);
  main_.RedrawMap();
}

void TDsnPnl_Combat::ShowCombatStats() {
  ui->memoStats->setPlainText(CombatStatsLines().join(QLatin1Char('\n')));
}

void TDsnPnl_Combat::DrawSide(QTableWidget* grid, const DynamicArray<int>& side) {
  // The table owns its items: clearContents deletes the old ones and setItem takes over the new
  // ones.
  grid->clearContents();
  for (int i = 0; i < int(side.size()); ++i) {
    const int unit = side[size_t(i)];
    const int location = IsValidUnit(unit) ? Units[size_t(unit)].location : -1;
    const TColor background = CombatHexColour(hexColours[0], location, UnlistedLocation);
    const bool picked = FindIntInArray(unit, GameVals.panelSelection) >= 0;
    DrawUnitInBox(unitCellImage, unit, cellSize, cellSize, CellMargin, background, picked ? PickedFrame : -1);
    auto* item = new QTableWidgetItem;
    item->setData(Qt::DecorationRole, QPixmap::fromImage(unitCellImage));
    item->setData(Qt::UserRole, unit);
    item->setData(Qt::UserRole + 1, background);
    item->setData(Qt::UserRole + 2, picked);
    // Index 4 lands in row 1, column 1; the mouse handlers turn a cell back into its index with
    // column + Columns * row.
    grid->setItem(i / Columns, i % Columns, item);
  }
}

void TDsnPnl_Combat::gridAtkDrawCell() { DrawSide(ui->gridAtk, GameVals.attackers); }
void TDsnPnl_Combat::gridDefDrawCell() { DrawSide(ui->gridDef, GameVals.defenders); }

// Hands out references to the side's four drag fields, so writing to the returned struct changes
// the panel itself.
TDsnPnl_Combat::GridDrag TDsnPnl_Combat::DragOf(char side) {
  if (side == 'A') return {attackPressedRow, attackPressedColumn, attackDragging, attackMoved};
  return {defendPressedRow, defendPressedColumn, defendDragging, defendMoved};
}

bool TDsnPnl_Combat::eventFilter(QObject* watched, QEvent* event) {
  const bool attackers = watched == ui->gridAtk->viewport();
  if (!attackers && watched != ui->gridDef->viewport()) return QWidget::eventFilter(watched, event);
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease &&
      type != QEvent::MouseButtonDblClick)
    return QWidget::eventFilter(watched, event);
  auto* mouse = static_cast<QMouseEvent*>(event);
  QTableWidget* grid = attackers ? ui->gridAtk : ui->gridDef;
  // The position is relative to the viewport, which is what indexAt expects. A point outside the
  // cells gives -1 for both row and column.
  const QModelIndex cell = grid->indexAt(mouse->position().toPoint());
  const int row = cell.isValid() ? cell.row() : -1;
  const int column = cell.isValid() ? cell.column() : -1;
  const char side = attackers ? 'A' : 'D';
  if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) SideMouseDown(side, row, column);
  else if (type == QEvent::MouseMove) SideMouseMove(side, row, column);
  else if (type == QEvent::MouseButtonRelease) SideMouseUp(side, row, column);
  // Consuming the event keeps the table's own selection out of it. A double click is swallowed
  // without starting a drag, so the release after it finds dragging false and the unit is toggled
  // once, not twice.
  return true;
}

void TDsnPnl_Combat::SideMouseDown(char side, int row, int column) {
  const DynamicArray<int>& list = CombatSide(SideNumber(side));
  const int i = column + Columns * row;
  // The last row can have blank cells: with 4 units, row 1, column 2 gives index 5 and starts
  // nothing.
  if (row < 0 || column < 0 || i >= int(list.size())) return;
  GridDrag drag = DragOf(side);
  drag.row = row;
  drag.column = column;
  drag.dragging = true;
  drag.moved = false;
}

void TDsnPnl_Combat::SideMouseMove(char side, int row, int column) {
  GridDrag drag = DragOf(side);
  // Going back to the starting cell, or off the cells, clears moved again, so a release on the
  // starting cell counts as a plain click.
  drag.moved = drag.dragging && row >= 0 && (row != drag.row || column != drag.column);
  // Override cursors stack in Qt, so one is pushed only when the state changes, and each push
  // needs its own restore.
  if (drag.moved == dragCursor_) return;
  dragCursor_ = drag.moved;
  if (dragCursor_) QApplication::setOverrideCursor(Qt::DragMoveCursor);
  else QApplication::restoreOverrideCursor();
}

void TDsnPnl_Combat::SideMouseUp(char side, int row, int column) {
  GridDrag drag = DragOf(side);
  const bool wasDragging = drag.dragging;
  drag.dragging = false;
  // The cursor is restored before the early return below, so that a release off the cells does not
  // leave it in place.
  if (dragCursor_) {
    dragCursor_ = false;
    QApplication::restoreOverrideCursor();
  }
  const int sideNumber = SideNumber(side);
  const DynamicArray<int>& list = CombatSide(sideNumber);
  const int i = column + Columns * row;
  if (!wasDragging || row < 0 || column < 0 || i >= int(list.size())) return;
  // Dragging from row 0, column 1 to row 1, column 0 moves the unit from index 1 to index 3; both
  // cells must hold a unit.
  if (drag.moved && (row != drag.row || column != drag.column)) {
    MoveWithinSide(sideNumber, drag.column + Columns * drag.row, i);
    drag.moved = false;
    RefreshSides(side);
    main_.RedrawMap();
    return;
  }
  ToggleCombatPick(sideNumber, list[size_t(i)]);
  // Both grids draw their frames from the same pick, so both are repainted.
  gridAtkDrawCell();
  gridDefDrawCell();
}

void TDsnPnl_Combat::mouseReleaseEvent(QMouseEvent* event) {
  if (dragCursor_) {
    dragCursor_ = false;
    QApplication::restoreOverrideCursor();
  }
  QWidget::mouseReleaseEvent(event);
}

void TDsnPnl_Combat::btnAddAtkClick() { BeginCombatSelection(main_, 1, -1, false, {}); }
void TDsnPnl_Combat::btnAddDefClick() { BeginCombatSelection(main_, 2, -1, false, {}); }

void TDsnPnl_Combat::btnXAtkClick() {
  TakePickedOffSide(AttackerSide);
  RefreshSides('A');
}

void TDsnPnl_Combat::btnXDefClick() {
  TakePickedOffSide(DefenderSide);
  RefreshSides('D');
}

void TDsnPnl_Combat::btnDiceClick() {
  if (GameVals.attackers.empty() || GameVals.defenders.empty()) return;
  if (picker_->isVisible()) picker_->close();
  SetPickingButtons(false);
  // The entry comes before the dice window runs, and ShowCombatButtons reads the state afresh once
  // that window is done.
  EnterCombat();
  TGMEDice* dice = DiceWindow(&main_);
  if (dice->isVisible()) dice->hide();
  // Qt applies a window's modality when it is shown, so a dice window already open is hidden
  // before it runs as modal.
  RunModal(*dice);
  ShowCombatButtons();
  ShowAfterCombatPrompt();
}

void TDsnPnl_Combat::btnAtkFlpClick() { FlipPicked('A'); }
void TDsnPnl_Combat::btnDefFlpClick() { FlipPicked('D'); }

void TDsnPnl_Combat::FlipPicked(char side) {
  if (!CombatEntered()) return;  // after the roll only
  QStringList unturned;
  for (int unit : GameVals.panelSelection)
    if (IsValidUnit(unit) && Units[size_t(unit)].kind != 2 && !HasFlipSide(unit))
      unturned << DescribeUnit(unit, false, false);
  FlipCombatPick(SideNumber(side));
  RefreshSides('B');
  // A click that changes nothing says why, so that it is not taken for a fault.
  if (unturned.isEmpty()) {
    ShowAfterCombatPrompt();
    return;
  }
  main_.SetStatusText(QStringLiteral("Not flipped: ") + unturned.join(QStringLiteral(", ")) +
                      (unturned.size() == 1 ? QStringLiteral(" has no flip side. ")
                                            : QStringLiteral(" have no flip side. ")) +
                      AfterCombatPrompt);
}

void TDsnPnl_Combat::ShowAfterCombatPrompt() { main_.SetStatusText(AfterCombatPrompt); }

void TDsnPnl_Combat::btnAtkRemClick() { RemoveSide('A'); }
void TDsnPnl_Combat::btnDefRemClick() { RemoveSide('D'); }

void TDsnPnl_Combat::RemoveSide(char side) {
  // A copy, so that the lists built below do not depend on the live pick while a chooser is open.
  const DynamicArray<int> picked = GameVals.panelSelection;
  if (picked.empty() || !CombatEntered()) return;
  DynamicArray<int> cards, pieces;
  FilterCards(picked, cards);
  FilterGamePieces(picked, pieces);
  int deck = -1;
  if (!cards.empty()) {
    DynamicArray<int> containers;
    ListCardContainers(containers);
    // A single container needs no question; with none, deck stays -1.
    if (containers.size() == 1) {
      deck = containers[0];
    } else if (containers.size() > 1) {
      chooser_->ShowCardGroups();
      deck = chooser_->Choose();  // cancelled: the cards stay where they are
    }
  }
  int pool = -1;
  if (!pieces.empty()) {
    // Only pools the pieces' owners may hold: an enemy's piece never joins the remover's own.
    DynamicArray<int> pools;
    ListCombatRemovalPools(pieces, pools);
    if (pools.size() == 1) {
      pool = pools[0];
    } else if (pools.size() > 1) {
      chooser_->ShowUnitPools(pieces);
      pool = chooser_->Choose();
      // Cancelled: nothing at all is removed, so that nothing leaves the map unrecorded.
      if (pool < 0) return;
    }
  }
  RemoveCombatPick(SideNumber(side), deck, pool);
  ShowAfterCombatPrompt();  // what a flip before said is done with
  main_.RedrawMap();
  RefreshSides(side);
  // RefreshSides drew only this side, but the frames in the other grid come from the same pick.
  gridAtkDrawCell();
  gridDefDrawCell();
  // A side emptied by the removal has its after-combat buttons disabled here.
  ShowCombatButtons();
}

void TDsnPnl_Combat::ShowAfterUndo() {
  // Must be read before ShowCombatButtons sets the button again: a disabled dice button tells that
  // the panel last showed an entered combat.
  const bool showedEntered = !ui->btnDice->isEnabled();
  DropCombatUnitsOffTheMap();
  RefreshSides('B');
  ShowCombatButtons();
  // Only an undo that took back the entry begins step 3; after other undos no new selection step
  // starts.
  if (showedEntered && !CombatEntered()) BeginCombatSelection(main_, 3, -1, false, {});
}

void TDsnPnl_Combat::btnHelpClick() {
  if (!helpForm) helpForm = new TGenericHelpForm(window(), QStringLiteral("QOR3 Combat.rtf"));
  helpForm->show();
  helpForm->raise();
}

bool TDsnPnl_Combat::DiceRolled() const { return CombatEntered(); }

void TDsnPnl_Combat::FormClose() {
  if (picker_->isVisible()) picker_->close();
  // With the drags dropped, a late release does nothing; the drag cursor must not outlast the
  // panel either.
  attackDragging = defendDragging = false;
  if (dragCursor_) {
    dragCursor_ = false;
    QApplication::restoreOverrideCursor();
  }
}
