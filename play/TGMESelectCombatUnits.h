#pragma once
// The combat unit picker: a small window over the map listing the units at one location that the
// player may see. While attackers (design mode 35) or defenders (36) are chosen, every unit shown
// joins that side; a click takes one off (black) or back on (green for attackers, red for
// defenders); units of the other side are grey and cannot be picked. Made once and kept.
#include "ArrayHelpers.h"

#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>

namespace Ui {
class TGMESelectCombatUnits;
}

class TGMESelectCombatUnits : public QDialog {
 public:
  explicit TGMESelectCombatUnits(QWidget* owner);
  ~TGMESelectCombatUnits() override;
  Ui::TGMESelectCombatUnits* form() const { return ui.get(); }

  // Fills the picker from the location; its units join the side being chosen.
  void ShowLocation(int location);
  // Lists nothing: a new combat (or another player at the machine) starts with none of the last
  // one's units.
  void Empty();
  void DrawGridDrawCell();
  void DrawGridClick(int row, int column);
  void btnCloseClick();

  // A side changed here ('A' or 'D'): the panel shows it.
  std::function<void(char side)> sideChanged;
  // "Done" in mode 35 or 36: the next step of the selection.
  std::function<void(int step)> done;

  int pickerLocation = -1;
  DynamicArray<int> pickerUnits;
  DynamicArray<int> pickerStates;  // 1 on the side being chosen, 0 not, -1 on the other side

 private:
  std::unique_ptr<Ui::TGMESelectCombatUnits> ui;
  QImage unitCellImage;
  bool placed_ = false;
};
