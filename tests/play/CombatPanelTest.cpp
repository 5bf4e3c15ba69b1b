// A combat in the main window as players fight one: "Begin Combat" on a location, attackers and
// defenders picked in the combat picker with clicks on the map, the dice rolled, defenders
// removed into a chosen group, undo, and a new combat; never a unit the player may not see.
#include "CombatInstall.h"
#include "ForcePools.h"
#include "GameFile.h"
#include "GameUndo.h"
#include "GameWindowFixture.h"
#include "HexGeometry.h"
#include "LocationLists.h"
#include "MapRenderer.h"
#include "ReplayRecording.h"
#include "TDsnPnl_Combat.h"
#include "TGMEDice.h"
#include "TGMESelectCombatUnits.h"
#include "TGMESelectForcePool.h"
#include "UnitPlacement.h"
#include "ui_TDsnPnl_Combat.h"
#include "ui_TGMESelectCombatUnits.h"
#include "ui_TGMESelectForcePool.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {
class CombatPanel : public GameWindowTest {
 protected:
  // Turn 1. Anna (player 1) has three pieces on `start`, Attack 3, 4 and 5. Bert (player 2,
  // fog of war, not her ally) has one piece on `target` she sees and one there she does not.
  // Pools: the default pool, Anna's reserves, a pool for everyone, Bert's reserves.
  void OpenCombatGame(bool withCards = false) {
    BeginSampleGame({"GameMaster", "Anna", "Bert"});
    Players[2].fogOfWar = 1;
    action_vals_struct attack;
    attack.name = QStringLiteral("Attack");
    attack.valueType = 1;
    ActionValues = {attack};
    for (int i = 0; i < 5; ++i) {
      units_struct unit;
      unit.symbol = i;
      unit.owner = i < 3 ? 1 : 2;
      unit.location = i < 3 ? start : target;
      unit.id = QStringLiteral("U%1").arg(i);
      unit.typeName = QStringLiteral("Infantry");
      unit.visibleTo = {1, i < 4 ? 1 : 0, 1};
      unit.actionValues = {{0, 3 + i, {}}};
      Units.push_back(unit);
    }
    GameVals.forcePools = {PoolRecord("Not in Play", 4, 200), PoolRecord("Anna Reserves", 1, 1),
                           PoolRecord("Losses", 1, 200), PoolRecord("Bert Reserves", 1, 2)};
    if (withCards) {
      // A face-up card on `target` (unit 5), a deck holding another card (unit 6) and a hand.
      for (int i = 0; i < 2; ++i) {
        units_struct card;
        card.kind = 2;
        card.faceUp = 1;
        card.location = i == 0 ? target : -1;
        card.pool = i == 0 ? -1 : 4;
        Units.push_back(card);
      }
      GameVals.forcePools.push_back(PoolRecord("Draw Deck", 'D', 200));
      GameVals.forcePools.back().members = {6};
      GameVals.forcePools.push_back(PoolRecord("Bert's Hand", 'H', 200));
    }
    GameVals.alliances.resize(Players.size());
    GameVals.turn = 1;
    PlaySampleGameAs(QStringLiteral("Combat.gme"), 1);
    if (HasFatalFailure()) return;
    // The dice are rolled once when shown; the group chooser answers as `poolChoice` says.
    otherModal = [this](QDialog& dialog) -> int {
      if (auto* dice = qobject_cast<TGMEDice*>(&dialog)) {
        ++diceShown;
        dice->btnRollClick();
        return 1;
      }
      if (auto* chooser = dynamic_cast<TGMESelectForcePool*>(&dialog)) {
        chooserCaption = chooser->windowTitle();
        captions << chooserCaption;
        chooserItems.clear();
        for (int row = 0; row < chooser->form()->fpLst->count(); ++row)
          chooserItems << chooser->form()->fpLst->item(row)->text();
        const int choice = chooserCaption == QStringLiteral("Card Groups") ? cardChoice : poolChoice;
        if (choice < 0) {
          chooser->reject();  // the close box
          return 0;
        }
        chooser->form()->fpLst->setCurrentRow(choice);
        chooser->form()->btnOk->click();
        return 1;
      }
      return 0;
    };
  }

  void ClickHex(int hex) {
    int x = 0, y = 0;
    HexToViewPixel(hex, x, y, true);
    QTest::mouseClick(ui()->MapWin, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
  }
  void ClickCell(QTableWidget* grid, int row, int column) {
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    ASSERT_TRUE(cell.isValid());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  }
  // The colour behind the unit in a grid cell (its picture's corner).
  static QRgb CellBackground(QTableWidget* grid, int row, int column) {
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) return 0xFFFFFFFF;
    return item->data(Qt::DecorationRole).value<QPixmap>().toImage().pixel(0, 0) & 0xFFFFFF;
  }
  void BeginCombatAt(int hex) {
    ClickHex(hex);
    ui()->SB_Combat->click();
    ASSERT_EQ(DesignMode, 35);
  }
  // Attackers U0..U2 on `start`, defender U3 on `target`, then ready to roll.
  void PickBothSides() {
    BeginCombatAt(start);
    picker()->form()->btnClose->click();
    ASSERT_EQ(DesignMode, 36);
    ClickHex(target);
    picker()->form()->btnClose->click();
    ASSERT_EQ(DesignMode, 37);
  }
  // The panel is made when first needed; the tests reach it as the commands do.
  Ui::TDsnPnl_Combat* panel() const { return ::CombatPanel(*form)->form(); }
  TGMESelectCombatUnits* picker() const { return ::CombatPanel(*form)->picker(); }
  QStringList Stats() const { return panel()->memoStats->toPlainText().split(QLatin1Char('\n')); }
  bool Enabled(std::initializer_list<QPushButton*> buttons) const {
    for (QPushButton* b : buttons)
      if (!b->isEnabled()) return false;
    return true;
  }
  bool Disabled(std::initializer_list<QPushButton*> buttons) const {
    for (QPushButton* b : buttons)
      if (b->isEnabled()) return false;
    return true;
  }

  const int start = 2 * 30 + 3;
  const int target = 2 * 30 + 5;
  int diceShown = 0;
  int poolChoice = 1;
  int cardChoice = 0;
  QStringList captions;
  QString chooserCaption;
  QStringList chooserItems;
};

TEST_F(CombatPanel, BeginCombatMakesTheThreePiecesAttackersAndAClickInThePickerTakesOneOff) {
  OpenCombatGame();
  BeginCombatAt(start);
  EXPECT_EQ(form->StatusText(), QStringLiteral("Select Attacking Units..."));
  EXPECT_FALSE(::CombatPanel(*form)->isHidden());
  ASSERT_TRUE(picker()->isVisible());
  EXPECT_EQ(picker()->form()->mdeLbl->text(), QStringLiteral("Attackers Loc: %1").arg(start));
  EXPECT_EQ(picker()->pickerUnits, (DynamicArray<int>{0, 1, 2}));
  EXPECT_EQ(GameVals.attackers, (DynamicArray<int>{0, 1, 2}));
  QTableWidget* cells = picker()->form()->DrawGrid;
  for (int c = 0; c < 3; ++c) EXPECT_EQ(CellBackground(cells, 0, c), qRgb(0, 128, 0) & 0xFFFFFF) << c;
  EXPECT_EQ(MapData.MarkedHexes, DynamicArray<int>{start});
  EXPECT_EQ(MapData.MarkedHexColours, DynamicArray<int>{MakeColor(0, 225, 0)});
  EXPECT_EQ(Stats(), (QStringList{"Attackers", "Attack: 12 ", "Defenders ", ""}));

  ClickCell(cells, 0, 1);
  EXPECT_EQ(CellBackground(cells, 0, 1), 0u) << "black: off the attackers";
  EXPECT_EQ(GameVals.attackers, (DynamicArray<int>{0, 2}));
  EXPECT_EQ(Stats()[1], QStringLiteral("Attack: 8 "));
  EXPECT_EQ(panel()->gridAtk->item(0, 1)->data(Qt::UserRole).toInt(), 2);
  EXPECT_EQ(panel()->gridAtk->item(0, 2), nullptr);
  ClickCell(cells, 0, 1);
  EXPECT_EQ(GameVals.attackers, (DynamicArray<int>{0, 2, 1}));
  EXPECT_TRUE(GameVals.undoList.empty()) << "choosing sides changes no game state";
}

TEST_F(CombatPanel, DefendersArePickedOnTheMapWithoutTheHiddenEnemyAndAttackersGreyThere) {
  OpenCombatGame();
  BeginCombatAt(start);
  picker()->form()->btnClose->click();
  EXPECT_EQ(DesignMode, 36);
  EXPECT_EQ(form->StatusText(), QStringLiteral("Select Defending Units..."));
  EXPECT_FALSE(picker()->isVisible());
  ASSERT_GE(FindUnitInLocation(4, target), 0);
  ClickHex(target);
  ASSERT_TRUE(picker()->isVisible());
  EXPECT_EQ(picker()->pickerUnits, DynamicArray<int>{3}) << "Bert's hidden piece is not offered";
  EXPECT_EQ(GameVals.defenders, DynamicArray<int>{3});
  EXPECT_EQ(CellBackground(picker()->form()->DrawGrid, 0, 0), qRgb(255, 0, 0) & 0xFFFFFF);
  EXPECT_EQ(MapData.MarkedHexes, (DynamicArray<int>{start, target}));
  EXPECT_EQ(MapData.MarkedHexColours, (DynamicArray<int>{MakeColor(0, 225, 0), MakeColor(225, 0, 0)}));
  EXPECT_EQ(CellBackground(panel()->gridDef, 0, 0), qRgb(225, 0, 0) & 0xFFFFFF);
  EXPECT_EQ(CellBackground(panel()->gridAtk, 0, 0), qRgb(0, 225, 0) & 0xFFFFFF);

  // The attackers' location while defenders are chosen: grey, and a click changes nothing.
  ClickHex(start);
  EXPECT_EQ(picker()->pickerStates, (DynamicArray<int>{-1, -1, -1}));
  ClickCell(picker()->form()->DrawGrid, 0, 0);
  EXPECT_EQ(GameVals.attackers, (DynamicArray<int>{0, 1, 2}));
  EXPECT_EQ(GameVals.defenders, DynamicArray<int>{3});
  EXPECT_EQ(CellBackground(picker()->form()->DrawGrid, 0, 0), qRgb(128, 128, 128) & 0xFFFFFF);
  picker()->form()->btnClose->click();
  EXPECT_EQ(DesignMode, 37);
  EXPECT_EQ(form->StatusText(),
            QStringLiteral("Select [Roll Dice/Enter Combat] or select [Add From Map] to select more units..."));
}

TEST_F(CombatPanel, AClickOnAHexWithNothingToPickIsNoPickAndTheStatusLineSaysSo) {
  OpenCombatGame();
  const int empty = 2 * 30 + 9;
  // Begin Combat on an empty hex opens no picker: there is nothing there to fight with.
  ClickHex(empty);
  ui()->SB_Combat->click();
  ASSERT_EQ(DesignMode, 35);
  EXPECT_FALSE(picker()->isVisible());
  EXPECT_TRUE(GameVals.attackers.empty());
  EXPECT_EQ(form->StatusText(), QStringLiteral("Select Attacking Units..."));

  ClickHex(start);
  ASSERT_TRUE(picker()->isVisible());
  EXPECT_EQ(GameVals.attackers, (DynamicArray<int>{0, 1, 2}));
  // A stray click while attackers are picked: the picker stays on the attackers' hex.
  ClickHex(empty);
  EXPECT_EQ(DesignMode, 35);
  EXPECT_EQ(form->StatusText(), QStringLiteral("Nothing to pick at Loc %1. Select Attacking Units...").arg(empty));
  EXPECT_TRUE(picker()->isVisible());
  EXPECT_EQ(picker()->form()->mdeLbl->text(), QStringLiteral("Attackers Loc: %1").arg(start));
  EXPECT_EQ(picker()->pickerUnits, (DynamicArray<int>{0, 1, 2}));
  EXPECT_EQ(GameVals.attackers, (DynamicArray<int>{0, 1, 2}));

  picker()->form()->btnClose->click();
  ASSERT_EQ(DesignMode, 36);
  ClickHex(empty);
  EXPECT_EQ(DesignMode, 36) << "still choosing defenders";
  EXPECT_FALSE(picker()->isVisible());
  EXPECT_EQ(form->StatusText(), QStringLiteral("Nothing to pick at Loc %1. Select Defending Units...").arg(empty));
  EXPECT_TRUE(GameVals.defenders.empty());
  ClickHex(target);
  EXPECT_EQ(GameVals.defenders, DynamicArray<int>{3});
  EXPECT_EQ(GameVals.attackers, (DynamicArray<int>{0, 1, 2}));
}

TEST_F(CombatPanel, RollRemoveDefendersIntoTheirGroupUndoAndANewCombat) {
  OpenCombatGame();
  PickBothSides();
  EXPECT_TRUE(Enabled({panel()->btnAddAtk, panel()->btnXAtk, panel()->btnAddDef, panel()->btnXDef, panel()->btnDice}));
  EXPECT_TRUE(Disabled({panel()->btnAtkFlp, panel()->btnAtkRem, panel()->btnDefFlp, panel()->btnDefRem}));
  const size_t entries = ReplayLog.size();
  panel()->btnDice->click();
  EXPECT_EQ(diceShown, 1);
  ASSERT_EQ(ReplayLog.size(), entries + 2) << "the combat, then its roll";
  EXPECT_EQ(ReplayLog[entries].EntryType, ReplayCombatStart);
  EXPECT_EQ(ReplayLog[entries].ItemLists,
            (DynamicArray<DynamicArray<int>>{DynamicArray<int>{0, 1, 2}, DynamicArray<int>{3}}));
  EXPECT_EQ(ReplayLog[entries + 1].EntryType, ReplayDiceRoll);
  EXPECT_EQ(Units[0].fought + Units[3].fought, 2);
  EXPECT_EQ(form->StatusText(), QStringLiteral("Perform After Combat Actions..."));
  EXPECT_TRUE(Disabled({panel()->btnAddAtk, panel()->btnXAtk, panel()->btnAddDef, panel()->btnXDef, panel()->btnDice}));
  EXPECT_TRUE(Enabled({panel()->btnAtkFlp, panel()->btnAtkRem, panel()->btnDefFlp, panel()->btnDefRem}));

  // Nothing picked: Remove does nothing. Then Bert's defender is picked and removed into the
  // one group Anna sees that Bert's pieces may wait in, without a question.
  panel()->btnDefRem->click();
  EXPECT_TRUE(chooserCaption.isEmpty());
  ClickCell(panel()->gridDef, 0, 0);
  EXPECT_EQ(GameVals.panelSelection, DynamicArray<int>{3});
  const size_t before = ReplayLog.size();
  panel()->btnDefRem->click();
  EXPECT_TRUE(chooserCaption.isEmpty());
  EXPECT_EQ(Units[3].location, -1);
  EXPECT_EQ(Units[3].pool, 2);
  EXPECT_EQ(GameVals.forcePools[2].members, DynamicArray<int>{3});
  ASSERT_EQ(ReplayLog.size(), before + 1);
  EXPECT_EQ(ReplayLog.back().EntryType, ReplayPoolChanges) << "into its group, not out of the game";
  EXPECT_EQ(ReplayLog.back().Params[0], 2);
  EXPECT_EQ(ReplayLog.back().Items, DynamicArray<int>{3});
  EXPECT_TRUE(GameVals.defenders.empty());
  EXPECT_TRUE(GameVals.panelSelection.empty());
  EXPECT_TRUE(Disabled({panel()->btnDefFlp, panel()->btnDefRem})) << "the side is empty";
  EXPECT_TRUE(Enabled({panel()->btnAtkFlp, panel()->btnAtkRem}));
  EXPECT_EQ(ui()->UnDoIt->toolTip(), QStringLiteral("Combat Remove"));
  EXPECT_EQ(MapData.MarkedHexes, DynamicArray<int>{start});

  ui()->UnDoIt->click();
  EXPECT_EQ(Units[3].location, target);
  EXPECT_EQ(Units[3].pool, -1);
  EXPECT_TRUE(GameVals.forcePools[2].members.empty());
  EXPECT_EQ(ReplayLog.size(), before);
  EXPECT_EQ(DesignMode, 37) << "the combat stays open";
  // The panel as it stood before the removal: the defender on its side, picked, and its side's
  // after-combat buttons there to use again.
  EXPECT_EQ(GameVals.defenders, DynamicArray<int>{3});
  EXPECT_EQ(GameVals.panelSelection, DynamicArray<int>{3});
  ASSERT_NE(panel()->gridDef->item(0, 0), nullptr);
  EXPECT_EQ(panel()->gridDef->item(0, 0)->data(Qt::UserRole).toInt(), 3);
  EXPECT_TRUE(panel()->gridDef->item(0, 0)->data(Qt::UserRole + 2).toBool()) << "framed";
  EXPECT_TRUE(Enabled({panel()->btnAtkFlp, panel()->btnAtkRem, panel()->btnDefFlp, panel()->btnDefRem}));
  EXPECT_EQ(MapData.MarkedHexes, (DynamicArray<int>{start, target}));
  EXPECT_EQ(Stats(), (QStringList{"Attackers", "Attack: 12 ", "Defenders ", "Attack: 6 "}));

  // A new combat: the picking buttons again, the after-combat ones not.
  form->ResetDesignMode();
  BeginCombatAt(start);
  EXPECT_TRUE(Enabled({panel()->btnAddAtk, panel()->btnXAtk, panel()->btnAddDef, panel()->btnXDef, panel()->btnDice}));
  EXPECT_TRUE(Disabled({panel()->btnAtkFlp, panel()->btnAtkRem, panel()->btnDefFlp, panel()->btnDefRem}));
  EXPECT_TRUE(GameVals.defenders.empty());
}

// "Roll Dice / Enter Combat", the roll, then Undo of "Enter Combat": nobody has fought and the log
// does not tell the combat, only the roll that was made; the panel is back before the entry,
// ready to roll, with no after-combat action of a combat that is not under way.
TEST_F(CombatPanel, UndoOfTheEntryTakesTheCombatBackToBeforeItsRollKeepingTheRollTold) {
  OpenCombatGame();
  PickBothSides();
  const size_t entries = ReplayLog.size();
  panel()->btnDice->click();
  ASSERT_EQ(ReplayLog.size(), entries + 2);
  const DynamicArray<int> rolled = ReplayLog[entries + 1].Items;
  ASSERT_EQ(ui()->UnDoIt->toolTip(), QStringLiteral("Enter Combat"));

  ui()->UnDoIt->click();
  ASSERT_EQ(ReplayLog.size(), entries + 1) << "the combat goes from the log";
  EXPECT_EQ(ReplayLog[entries].EntryType, ReplayDiceRoll) << "the roll was made, and stays told";
  EXPECT_EQ(ReplayLog[entries].Items, rolled);
  EXPECT_EQ(Units[0].fought + Units[1].fought + Units[2].fought + Units[3].fought, 0);
  EXPECT_FALSE(ui()->UnDoIt->isEnabled());
  EXPECT_EQ(DesignMode, 37);
  EXPECT_EQ(form->StatusText(),
            QStringLiteral("Select [Roll Dice/Enter Combat] or select [Add From Map] to select more units..."));
  EXPECT_EQ(GameVals.attackers, (DynamicArray<int>{0, 1, 2}));
  EXPECT_EQ(GameVals.defenders, DynamicArray<int>{3});
  EXPECT_TRUE(Enabled({panel()->btnAddAtk, panel()->btnXAtk, panel()->btnAddDef, panel()->btnXDef, panel()->btnDice}));
  EXPECT_TRUE(Disabled({panel()->btnAtkFlp, panel()->btnAtkRem, panel()->btnDefFlp, panel()->btnDefRem}));

  // Picked, the defender cannot be removed or flipped: the panel's handlers refuse as well.
  ClickCell(panel()->gridDef, 0, 0);
  ASSERT_EQ(GameVals.panelSelection, DynamicArray<int>{3});
  ::CombatPanel(*form)->btnDefRemClick();
  ::CombatPanel(*form)->btnDefFlpClick();
  EXPECT_EQ(Units[3].location, target);
  EXPECT_EQ(ReplayLog.size(), entries + 1);
  EXPECT_FALSE(ui()->UnDoIt->isEnabled());

  // Rolled again, the combat is told before its new roll.
  panel()->btnDice->click();
  ASSERT_EQ(ReplayLog.size(), entries + 3);
  EXPECT_EQ(ReplayLog[entries + 1].EntryType, ReplayCombatStart);
  EXPECT_EQ(ReplayLog[entries + 2].EntryType, ReplayDiceRoll);
  EXPECT_EQ(form->StatusText(), QStringLiteral("Perform After Combat Actions..."));
  EXPECT_TRUE(Enabled({panel()->btnDefFlp, panel()->btnDefRem}));
}

// A placement made before the combat and undone while its sides are picked: the piece is back in
// its group and no longer an attacker, so the combat entered then does not name it.
TEST_F(CombatPanel, AnUndonePlacementTakesThePieceOffItsSide) {
  OpenCombatGame();
  ASSERT_EQ(MoveUnitsToPool(1, {2}), 1);
  MoveUnitsWithUndo(start, {2}, PlaceUnitsMode);
  ASSERT_EQ(ui()->UnDoIt->toolTip(), QStringLiteral("Unit Placement"));
  PickBothSides();
  ASSERT_EQ(GameVals.attackers, (DynamicArray<int>{0, 1, 2}));
  ClickCell(panel()->gridAtk, 0, 2);
  ASSERT_EQ(GameVals.panelSelection, DynamicArray<int>{2});

  ui()->UnDoIt->click();
  ASSERT_EQ(Units[2].location, -1);
  EXPECT_EQ(GameVals.attackers, (DynamicArray<int>{0, 1}));
  EXPECT_TRUE(GameVals.panelSelection.empty());
  EXPECT_EQ(panel()->gridAtk->item(0, 2), nullptr);
  EXPECT_EQ(Stats()[1], QStringLiteral("Attack: 7 "));
  const size_t entries = ReplayLog.size();
  panel()->btnDice->click();
  ASSERT_GT(ReplayLog.size(), entries);
  EXPECT_EQ(ReplayLog[entries].EntryType, ReplayCombatStart);
  EXPECT_EQ(ReplayLog[entries].ItemLists,
            (DynamicArray<DynamicArray<int>>{DynamicArray<int>{0, 1}, DynamicArray<int>{3}}));
  EXPECT_EQ(Units[2].fought, 0);
}

TEST_F(CombatPanel, ACancelledChooserRemovesNothingAndAMoveAfterCombatIsRecordedForSideOne) {
  OpenCombatGame();
  PickBothSides();
  panel()->btnDice->click();
  ClickCell(panel()->gridAtk, 0, 0);
  ClickCell(panel()->gridAtk, 0, 2);
  EXPECT_EQ(GameVals.panelSelection, (DynamicArray<int>{0, 2}));
  EXPECT_EQ(panel()->gridAtk->item(0, 0)->data(Qt::UserRole + 2).toBool(), true) << "framed";
  poolChoice = -1;
  const size_t entries = ReplayLog.size();
  const size_t steps = GameVals.undoList.size();
  panel()->btnAtkRem->click();
  EXPECT_EQ(chooserCaption, QStringLiteral("Unit Groups"));
  EXPECT_EQ(Units[0].location, start);
  EXPECT_EQ(ReplayLog.size(), entries);
  EXPECT_EQ(GameVals.undoList.size(), steps);
  EXPECT_EQ(GameVals.attackers, (DynamicArray<int>{0, 1, 2}));

  // The defender's pick drops the attackers' one; it moves on a map click, for side 1.
  ClickCell(panel()->gridDef, 0, 0);
  EXPECT_EQ(GameVals.panelSelection, DynamicArray<int>{3});
  const int next = target + 1;
  ClickHex(next);
  EXPECT_EQ(Units[3].location, next);
  EXPECT_EQ(MapData.MarkedHexes[0], next);
  ASSERT_EQ(ReplayLog.size(), entries + 1);
  EXPECT_EQ(ReplayLog.back().EntryType, ReplayCombatMove);
  EXPECT_EQ(ReplayLog.back().Value, 1);
  EXPECT_EQ(ReplayLog.back().Location, next);
  EXPECT_EQ(ui()->UnDoIt->toolTip(), QStringLiteral("Unit Movement"));
}

TEST_F(CombatPanel, RemovedCardsGoToTheBottomOfTheChosenDeckFaceDownAndPiecesToTheirGroup) {
  OpenCombatGame(true);
  PickBothSides();
  ASSERT_EQ(GameVals.defenders, (DynamicArray<int>{3, 5})) << "the card lying there defends too";
  panel()->btnDice->click();
  ClickCell(panel()->gridDef, 0, 0);
  ClickCell(panel()->gridDef, 0, 1);
  panel()->btnDefRem->click();
  EXPECT_EQ(captions, QStringList{"Card Groups"}) << "Bert's piece has one group to go to";
  EXPECT_EQ(GameVals.forcePools[4].members, (DynamicArray<int>{6, 5})) << "at the bottom";
  EXPECT_EQ(Units[5].location, -1);
  EXPECT_EQ(Units[5].pool, 4);
  EXPECT_EQ(Units[5].faceUp, 0);
  EXPECT_EQ(Units[3].pool, 2);
  // The piece is told as moved into its group, the card as removed.
  ASSERT_GE(ReplayLog.size(), 2u);
  EXPECT_EQ(ReplayLog[ReplayLog.size() - 2].EntryType, ReplayCombatRemove);
  EXPECT_EQ(ReplayLog[ReplayLog.size() - 2].Items, DynamicArray<int>{5});
  EXPECT_EQ(ReplayLog.back().EntryType, ReplayPoolChanges);
  EXPECT_EQ(ReplayLog.back().Items, DynamicArray<int>{3});
  EXPECT_TRUE(GameVals.defenders.empty());
}

// A removed piece goes only into a group its owner may hold, never into the remover's own: Anna
// is asked only between groups that may take the piece, and with one such group or none she is
// asked nothing (none: the piece is out of play). Her own pieces she sends as before.
TEST_F(CombatPanel, ARemovedPieceGoesOnlyIntoAGroupItsOwnerMayHold) {
  struct Case {
    const char* what;
    char side;             // 'A': Anna's first attacker U0; 'D': Bert's defender U3
    int sharedPoolKind;    // the "Losses" pool: a unit pool for everyone, or a default pool
    bool annaAlliedToBert;  // she then sees his group too
    QStringList offered;   // the chooser's list (the second entry is chosen); empty: no chooser
    int pool;              // where the piece goes
  };
  const Case cases[] = {
      {"Bert's piece into the group for everyone", 'D', UnitPoolKind, false, {}, 2},
      {"Bert's piece with no group for it Anna sees: out of play", 'D', DefaultPoolKind, false, {}, -1},
      {"Bert's piece, Anna seeing his group", 'D', UnitPoolKind, true, {"Losses", "Bert Reserves"}, 3},
      {"Anna's own piece, as before", 'A', UnitPoolKind, false, {"Anna Reserves", "Losses"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    OpenCombatGame();
    GameVals.forcePools[2].poolKind = c.sharedPoolKind;
    if (c.annaAlliedToBert) GameVals.alliances[1].allies = {2};
    PickBothSides();
    panel()->btnDice->click();
    const int unit = c.side == 'A' ? 0 : 3;
    const int from = c.side == 'A' ? start : target;
    ClickCell(c.side == 'A' ? panel()->gridAtk : panel()->gridDef, 0, 0);
    ASSERT_EQ(GameVals.panelSelection, DynamicArray<int>{unit});
    (c.side == 'A' ? panel()->btnAtkRem : panel()->btnDefRem)->click();
    EXPECT_EQ(chooserCaption, c.offered.isEmpty() ? QString() : QStringLiteral("Unit Groups"));
    EXPECT_EQ(chooserItems.join('|'), c.offered.join('|'));
    EXPECT_EQ(Units[size_t(unit)].location, -1);
    EXPECT_EQ(Units[size_t(unit)].pool, c.pool);
    EXPECT_EQ(FindUnitInLocation(unit, from), -1);
    // The replay tells where it went: into the group, or out of the game.
    EXPECT_EQ(ReplayLog.back().EntryType, c.pool >= 0 ? ReplayPoolChanges : ReplayCombatRemove);
    if (c.pool >= 0) EXPECT_EQ(ReplayLog.back().Params[0], c.pool);
    else EXPECT_EQ(ReplayLog.back().Value, DefenderSide);
    EXPECT_EQ(ReplayLog.back().Items, DynamicArray<int>{unit});
  }
}

TEST_F(CombatPanel, DraggingTheFirstAttackerOntoTheThirdReordersTheSideAndTheDrawOrder) {
  OpenCombatGame();
  BeginCombatAt(start);
  QTableWidget* grid = panel()->gridAtk;
  const QPoint first = grid->visualRect(grid->model()->index(0, 0)).center();
  const QPoint third = grid->visualRect(grid->model()->index(0, 2)).center();
  QTest::mousePress(grid->viewport(), Qt::LeftButton, Qt::NoModifier, first);
  QMouseEvent over(QEvent::MouseMove, QPointF(third), grid->viewport()->mapToGlobal(QPointF(third)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(grid->viewport(), &over);
  EXPECT_TRUE(::CombatPanel(*form)->attackMoved);
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, third);
  EXPECT_EQ(GameVals.attackers, (DynamicArray<int>{1, 2, 0}));
  EXPECT_EQ(MapUnitIndex.locations[size_t(start)], (DynamicArray<int>{1, 2, 0}));
  EXPECT_TRUE(GameVals.panelSelection.empty()) << "a drag picks nothing";
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(grid->item(0, 2)->data(Qt::UserRole).toInt(), 0);
}

TEST_F(CombatPanel, AVisitorCannotBeginACombatAndClosingThePanelEndsTheMode) {
  OpenCombatGame();
  GameVals.loggedOnPlayer = -1;
  ClickHex(start);
  ui()->SB_Combat->click();
  EXPECT_EQ(DesignMode, 0);
  EXPECT_TRUE(::CombatPanel(*form)->isHidden());
  GameVals.loggedOnPlayer = 1;
  BeginCombatAt(start);
  ASSERT_TRUE(picker()->isVisible());
  form->EndDesignMode();
  EXPECT_EQ(DesignMode, 0);
  EXPECT_FALSE(picker()->isVisible());
  EXPECT_TRUE(::CombatPanel(*form)->isHidden());
  EXPECT_EQ(GameVals.attackers, (DynamicArray<int>{0, 1, 2})) << "the sides stay until the next combat";

  // The map pop-up's "Begin Combat" starts one on the clicked hex as the button does.
  auto* begin = form->findChild<QAction*>(QStringLiteral("gmePopStartCombat"));
  ASSERT_NE(begin, nullptr);
  EXPECT_EQ(begin->text(), QStringLiteral("Begin Combat"));
  ClickHex(target);
  begin->trigger();
  EXPECT_EQ(DesignMode, 35);
  EXPECT_TRUE(GameVals.attackers.empty()) << "a new combat: Bert's piece there is no attacker of Anna's";
  EXPECT_EQ(picker()->pickerUnits, DynamicArray<int>{3}) << "and the hidden one is not offered";
}

// A player attacks with her own pieces and her allies', never with an enemy's she happens to
// see; a game master with any. Begin Combat on Bert's hex, the picker's click, and a combat
// begun from a selection (the objects window) all keep to it.
TEST_F(CombatPanel, OnlyAGameMasterOrAnAllyMakesAnotherPlayersPiecesAttackers) {
  OpenCombatGame();
  if (HasFatalFailure()) return;
  struct Case {
    const char* who;
    bool gameMaster, allied;
    DynamicArray<int> attackers;  // after Begin Combat on Bert's hex
  } const cases[] = {
      {"Anna", false, false, {}},
      {"Anna allied with Bert", false, true, {3}},
      {"Anna with game-master rights", true, false, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    Players[1].gameMaster = c.gameMaster ? 1 : 0;
    GameVals.alliances[1].allies = c.allied ? DynamicArray<int>{2} : DynamicArray<int>{};
    form->ResetDesignMode();
    BeginCombatAt(target);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(picker()->isVisible());
    EXPECT_EQ(GameVals.attackers, c.attackers);
    const bool may = !c.attackers.empty();
    ASSERT_FALSE(picker()->pickerStates.empty());
    EXPECT_EQ(picker()->pickerStates[0], may ? 1 : -1);
    EXPECT_EQ(CellBackground(picker()->form()->DrawGrid, 0, 0),
              (may ? qRgb(0, 128, 0) : qRgb(128, 128, 128)) & 0xFFFFFF);
    ClickCell(picker()->form()->DrawGrid, 0, 0);
    ClickCell(picker()->form()->DrawGrid, 0, 0);
    EXPECT_EQ(GameVals.attackers, c.attackers) << "two clicks on the entry leave the side as it was";
    ::CombatPanel(*form)->ResetCombat({0, 3});
    EXPECT_EQ(GameVals.attackers, may ? DynamicArray<int>({0, 3}) : DynamicArray<int>{0});
    // As defenders Bert's piece is anyone's to pick.
    picker()->form()->btnClose->click();
    ASSERT_EQ(DesignMode, 36);
    ClickHex(target);
    EXPECT_EQ(GameVals.defenders, may ? DynamicArray<int>{} : DynamicArray<int>{3});
  }
}

// The game master's attackers from Bert's hex are no attackers of Anna's once she takes the
// seat: the hand-over leaves her only pieces she may attack with.
TEST_F(CombatPanel, AnotherPlayersAttackersGoWhenAPlayerTakesTheSeat) {
  OpenCombatGame();
  if (HasFatalFailure()) return;
  LogOnAs(0, {QString()});
  ui()->MM_SwitchPlr->trigger();
  ASSERT_EQ(GameVals.loggedOnPlayer, 0);
  BeginCombatAt(target);
  if (HasFatalFailure()) return;
  ASSERT_EQ(GameVals.attackers, DynamicArray<int>({3, 4}));
  LogOnAs(1, {QString()});
  ui()->MM_SwitchPlr->trigger();
  ASSERT_EQ(GameVals.loggedOnPlayer, 1);
  EXPECT_TRUE(GameVals.attackers.empty());
  EXPECT_EQ(Stats(), CombatStatsLines());
}

// The play panel's "Done" ends a combat in the middle as well as after the roll, and the status
// line says which.
// After the roll, "Flip" on pieces that have no flip side changes nothing, and the status line
// names them and says why; a flip that turns everything picked brings the after-combat prompt
// back.
TEST_F(CombatPanel, FlipOnPiecesWithoutAFlipSideSaysWhyInTheStatusLine) {
  OpenCombatGame(true);
  PickBothSides();
  ASSERT_EQ(GameVals.defenders, (DynamicArray<int>{3, 5}));
  panel()->btnDice->click();
  ASSERT_EQ(form->StatusText(), QStringLiteral("Perform After Combat Actions..."));
  const size_t entries = ReplayLog.size();
  const size_t steps = GameVals.undoList.size();
  const struct {
    DynamicArray<int> cells;  // of the attackers' first row
    const char* status;
  } cases[] = {
      {{0}, "Not flipped: U0 Infantry has no flip side. Perform After Combat Actions..."},
      {{1, 2}, "Not flipped: U1 Infantry, U2 Infantry have no flip side. Perform After Combat Actions..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    GameVals.panelSelection.clear();
    for (int cell : c.cells) ClickCell(panel()->gridAtk, 0, cell);
    ASSERT_EQ(GameVals.panelSelection, c.cells);
    panel()->btnAtkFlp->click();
    EXPECT_EQ(form->StatusText().toStdString(), c.status);
    EXPECT_EQ(ReplayLog.size(), entries);
    EXPECT_EQ(GameVals.undoList.size(), steps);
  }
  // The card on the defenders' side turns over.
  ClickCell(panel()->gridDef, 0, 1);
  ASSERT_EQ(GameVals.panelSelection, DynamicArray<int>{5});
  panel()->btnDefFlp->click();
  EXPECT_EQ(Units[5].faceUp, 0);
  EXPECT_EQ(form->StatusText(), QStringLiteral("Perform After Combat Actions..."));
  // A removal after a flip that said no leaves the prompt alone on the line.
  ClickCell(panel()->gridAtk, 0, 0);
  panel()->btnAtkFlp->click();
  ASSERT_TRUE(form->StatusText().startsWith(QStringLiteral("Not flipped: U0")));
  panel()->btnAtkRem->click();
  EXPECT_EQ(Units[0].location, -1);
  EXPECT_EQ(form->StatusText(), QStringLiteral("Perform After Combat Actions..."));
}

TEST_F(CombatPanel, DoneEndingACombatSaysSoInTheStatusLine) {
  OpenCombatGame();
  if (HasFatalFailure()) return;
  BeginCombatAt(start);
  if (HasFatalFailure()) return;
  ui()->SpeedButton14->click();
  EXPECT_EQ(DesignMode, 0);
  EXPECT_FALSE(picker()->isVisible());
  EXPECT_EQ(form->StatusText(), QStringLiteral(" Game Active: Play - Combat ended before the dice were rolled."));
  PickBothSides();
  if (HasFatalFailure()) return;
  panel()->btnDice->click();
  ASSERT_EQ(diceShown, 1);
  ui()->SpeedButton14->click();
  EXPECT_EQ(form->StatusText(), QStringLiteral(" Game Active: Play - Combat ended."));
  // Done with no combat on says nothing of one.
  ui()->SpeedButton14->click();
  EXPECT_EQ(form->StatusText(), QStringLiteral(" Game Active: Play"));
}

}  // namespace

namespace {
// Another player logging on in the middle of a combat finds it ended: the game master's sides
// and picks, a piece hidden from Anna among them, are in neither the panel, its chooser nor the
// sums.
TEST_F(CombatPanel, APlayerLoggingOnMidCombatSeesNoPieceHiddenFromHer) {
  OpenCombatGame();
  if (HasFatalFailure()) return;
  LogOnAs(0, {QString()});
  ui()->MM_SwitchPlr->trigger();
  ASSERT_EQ(GameVals.loggedOnPlayer, 0);
  BeginCombatAt(start);
  if (HasFatalFailure()) return;
  picker()->form()->btnClose->click();
  ASSERT_EQ(DesignMode, 36);
  ClickHex(target);
  ASSERT_TRUE(picker()->isVisible());
  ASSERT_EQ(GameVals.defenders, DynamicArray<int>({3, 4})) << "the game master sees both of Bert's pieces";

  LogOnAs(1, {QString()});
  ui()->MM_SwitchPlr->trigger();
  ASSERT_EQ(GameVals.loggedOnPlayer, 1);
  EXPECT_EQ(DesignMode, 0);
  EXPECT_TRUE(GameVals.defenders.empty());
  EXPECT_TRUE(GameVals.attackers.empty());
  EXPECT_FALSE(picker()->isVisible());
  EXPECT_EQ(std::count(picker()->pickerUnits.begin(), picker()->pickerUnits.end(), 4), 0)
      << "the chooser holds a piece Anna cannot see";
  for (QTableWidget* grid : {panel()->gridAtk, panel()->gridDef, picker()->form()->DrawGrid}) {
    for (int row = 0; row < grid->rowCount(); ++row) {
      for (int column = 0; column < grid->columnCount(); ++column) {
        EXPECT_EQ(grid->item(row, column), nullptr) << "row " << row << " column " << column;
      }
    }
  }
  EXPECT_EQ(Stats(), CombatStatsLines());
}
}  // namespace
