#pragma once
// The combat panel (design modes 35 to 37): the attacking and the defending units, three to a
// row on the colour of their location, framed in yellow while picked; the sums of their values;
// "Roll Dice / Enter Combat"; and the after-combat flips and removals of the picked units. The
// sides and the pick live in the game (Combat.h); the selection steps are BeginCombatSelection
// (CombatInstall.h).
#include "ArrayHelpers.h"
#include "Combat.h"

#include <QImage>
#include <QWidget>
#include <memory>

namespace Ui {
class TDsnPnl_Combat;
}
class TGenericHelpForm;
class TGMESelectCombatUnits;
class TGMESelectForcePool;
class TMainForm;
class QTableWidget;

class TDsnPnl_Combat : public QWidget {
 public:
  using hexClr_struct = combat_hex_colours_struct;

  explicit TDsnPnl_Combat(TMainForm& main);
  ~TDsnPnl_Combat() override;
  Ui::TDsnPnl_Combat* form() const { return ui.get(); }
  TGMESelectCombatUnits* picker() const { return picker_; }
  // Whether this combat's dice have been rolled (the roll button is spent until the next one).
  bool DiceRolled() const;
  TGMESelectForcePool* chooser() const { return chooser_; }

  // A new combat: the given units become the attackers, the picker lists nothing; the picking
  // buttons are enabled, the after-combat ones disabled.
  void ResetCombat(const DynamicArray<int>& units);
  // 'A' attackers, 'D' defenders, 'B' both: the side's grid, the map's marks and the sums.
  void RefreshSides(char side);
  void UpdateHighlights();
  void BuildHexColours();
  void ShowCombatStats();
  // After-combat "Remove" of the side ('A' or 'D').
  void RemoveSide(char side);
  // A game undo came back: the sides, the pick and the buttons show the combat as the undo left
  // it, without the pieces it took off the map; a combat whose entry was undone is ready to be
  // rolled again.
  void ShowAfterUndo();

  void btnAddAtkClick();
  void btnAddDefClick();
  void btnXAtkClick();
  void btnXDefClick();
  void btnDiceClick();
  void btnAtkFlpClick();
  void btnDefFlpClick();
  void btnAtkRemClick();
  void btnDefRemClick();
  void gridAtkDrawCell();
  void gridDefDrawCell();
  void btnHelpClick();
  // The panel was closed or replaced: the picker goes away.
  void FormClose();

  DynamicArray<hexClr_struct> hexColours{hexClr_struct{}};
  int attackPressedRow = -1;
  int attackPressedColumn = -1;
  bool attackDragging = false;
  bool attackMoved = false;
  int defendPressedRow = -1;
  int defendPressedColumn = -1;
  bool defendDragging = false;
  bool defendMoved = false;
  const int cellSize = 55;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  struct GridDrag {
    int& row;
    int& column;
    bool& dragging;
    bool& moved;
  };
  void DrawSide(QTableWidget* grid, const DynamicArray<int>& side);
  void SideMouseDown(char side, int row, int column);
  void SideMouseMove(char side, int row, int column);
  void SideMouseUp(char side, int row, int column);
  GridDrag DragOf(char side);
  void SetAfterCombatButtons(char side, bool on);
  void SetPickingButtons(bool on);
  // Before the entry the picking buttons and the roll; after it the after-combat buttons of
  // each side that still has units.
  void ShowCombatButtons();
  // After-combat "Flip" of the side's picked units; the status line names the pieces that have
  // no flip side, which stay as they are.
  void FlipPicked(char side);
  void ShowAfterCombatPrompt();

  std::unique_ptr<Ui::TDsnPnl_Combat> ui;
  TMainForm& main_;
  TGMESelectCombatUnits* picker_ = nullptr;
  TGMESelectForcePool* chooser_ = nullptr;
  TGenericHelpForm* helpForm = nullptr;
  QImage unitCellImage;
  bool dragCursor_ = false;
};
