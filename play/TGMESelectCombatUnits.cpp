/*
 * Lists the units at one location in a four-column grid and lets the player take them off or put
 * them back on the side being chosen for a combat. DesignMode decides which side that is.
 * ShowLocation has the unit list and its parallel state list filled, and an accepted click toggles
 * one entry in them. After either, the side's letter goes out through sideChanged and the grid is
 * redrawn from the two lists.
 */
#include "TGMESelectCombatUnits.h"

#include "Combat.h"
#include "GameRecords.h"
#include "MapViewState.h"
#include "PiecePictures.h"
#include "ui_TGMESelectCombatUnits.h"

#include <QPixmap>

namespace {
constexpr int Columns = 4;
constexpr int Cell = 45;
constexpr int AttackersMode = 35;
constexpr int DefendersMode = 36;
constexpr TColor Unpicked = 0x000000;
constexpr TColor OtherSide = 0x808080;
constexpr TColor Attacking = 0x008000;
constexpr TColor Defending = 0x0000FF;

// Each mode other than 35 gives the defenders here, so code that changes a side has to test
// DesignMode itself first.
int ChosenSide() { return DesignMode == AttackersMode ? AttackerSide : DefenderSide; }
}  // namespace

TGMESelectCombatUnits::TGMESelectCombatUnits(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TGMESelectCombatUnits>()) {
  ui->setupUi(this);
  connect(ui->DrawGrid, &QTableWidget::cellClicked, this,
          [this](int row, int column) { DrawGridClick(row, column); });
  connect(ui->btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
}

TGMESelectCombatUnits::~TGMESelectCombatUnits() = default;

void TGMESelectCombatUnits::ShowLocation(int location) {
  pickerLocation = location;
  // First shown over the middle of the map window; afterwards it stays where the player put it.
  if (!isVisible() && !placed_ && parentWidget()) {
    move(parentWidget()->geometry().center() - rect().center());
    placed_ = true;
  }
  ui->DrawGrid->clearContents();
  ui->mdeLbl->setText((DesignMode == AttackersMode ? QStringLiteral("Attackers Loc: ")
                                                    : QStringLiteral("Defenders Loc: ")) +
                      QString::number(location));
  const int side = ChosenSide();
  if (DesignMode == AttackersMode || DesignMode == DefendersMode) {
    // The two lists are matched by position and must change together; outside the two choosing
    // modes both are emptied, so no old entries are drawn.
    OfferCombatUnitsAt(side, location, pickerUnits, pickerStates);
  } else {
    pickerUnits.clear();
    pickerStates.clear();
  }
  if (sideChanged) sideChanged(side == AttackerSide ? 'A' : 'D');
  const int n = int(pickerUnits.size());
  // Rounds up to whole rows and keeps at least one: 9 units give (9 + 3) / 4 = 3 rows, none gives
  // 3 / 4 = 0, raised to 1.
  ui->DrawGrid->setRowCount(std::max(1, (n + Columns - 1) / Columns));
  ui->DrawGrid->setColumnWidth(0, Cell);
  DrawGridDrawCell();
}

void TGMESelectCombatUnits::Empty() {
  pickerLocation = -1;
  pickerUnits.clear();
  pickerStates.clear();
  ui->mdeLbl->clear();
  ui->DrawGrid->clearContents();
  ui->DrawGrid->setRowCount(1);
}

void TGMESelectCombatUnits::DrawGridDrawCell() {
  QTableWidget* grid = ui->DrawGrid;
  grid->clearContents();
  const TColor chosen = DesignMode == AttackersMode ? Attacking : Defending;
  for (int i = 0; i < int(pickerUnits.size()) && i < int(pickerStates.size()); ++i) {
    const int state = pickerStates[size_t(i)];
    const TColor background = state == 1 ? chosen : state == -1 ? OtherSide : Unpicked;
    DrawUnitInBox(unitCellImage, pickerUnits[size_t(i)], Cell, Cell, 2, background, -1);
    auto* item = new QTableWidgetItem;
    item->setData(Qt::DecorationRole, QPixmap::fromImage(unitCellImage));
    item->setData(Qt::UserRole, pickerUnits[size_t(i)]);
    item->setData(Qt::UserRole + 1, state);
    // Entries run across, then down: index 6 lands in row 1, column 2, and DrawGridClick turns
    // that cell back into 2 + 4 * 1 = 6.
    grid->setItem(i / Columns, i % Columns, item);
  }
}

void TGMESelectCombatUnits::DrawGridClick(int row, int column) {
  if (DesignMode != AttackersMode && DesignMode != DefendersMode) return;
  const int i = column + Columns * row;
  // The last row may have empty cells: with 5 units, row 1, column 3 gives index 7 and the click
  // is ignored.
  if (row < 0 || column < 0 || i >= int(pickerUnits.size())) return;
  const int side = ChosenSide();
  TogglePickerEntry(side, i, pickerUnits, pickerStates);
  if (sideChanged) sideChanged(side == AttackerSide ? 'A' : 'D');
  DrawGridDrawCell();
}

void TGMESelectCombatUnits::btnCloseClick() {
  // In other modes the step stays 0, and the window closes without reporting one.
  const int step = DesignMode == AttackersMode ? 2 : DesignMode == DefendersMode ? 3 : 0;
  if (step && done) done(step);
  close();
}
