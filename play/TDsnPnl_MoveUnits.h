#pragma once
// The structured movement panel (design mode 34): the pieces of the location the movement
// started on, three to a row, framed in yellow while picked to move; "Select All"; the
// adjacent-only option; and the player's unit pools, a click on one sending the picked pieces
// there. Clicks on the map move the picked pieces (StructuredMovement.h).
#include "ArrayHelpers.h"

#include <QImage>
#include <QWidget>
#include <memory>

namespace Ui {
class TDsnPnl_MoveUnits;
}
class TGenericHelpForm;
class TGMELocSelUnits;
class TMainForm;

class TDsnPnl_MoveUnits : public QWidget {
 public:
  explicit TDsnPnl_MoveUnits(TMainForm& main);
  ~TDsnPnl_MoveUnits() override;
  Ui::TDsnPnl_MoveUnits* form() const { return ui.get(); }
  TGMELocSelUnits* locationPopup() const { return locationPopup_; }

  // Sets the panel up for a movement starting on the location: the pools the logged-on player
  // may see, the adjacent-only box from the movement, the pieces there, all of them picked.
  void Prepare(int location);
  // The group took a step or an undo put it back one. "Loc: " names where the group stands:
  // the movement's current location while it is under way, else the start. "Select All" no
  // longer counts as pressed right before.
  void GroupMoved();
  // Repaints the unit grid (the pick shown by the frames).
  void gridMveDrawCell();
  void DrawGridDrawCell();
  void gridMveMouseDown(int row, int column);
  // A double click on a cell picks its piece, whatever its first press did.
  void gridMveDoubleClick(int row, int column);
  // "Select All" picks every piece listed, also when they are all picked already (as the panel
  // opens); pressed again right after, it clears the pick.
  void btnSelAllClick();
  void cbCellByCellClick();
  void DrawGridClick(int row);
  void btnHelpClick();
  // The panel was closed: the movement ends (DesignMode 0, nothing picked, the pop-up away).
  void FormClose();
  // Closes the panel as its close box does: the mode ends, then the movement.
  void ClosePanel();

  int startLocation = -1;
  DynamicArray<int> moveUnits;
  DynamicArray<int> visiblePools;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::unique_ptr<Ui::TDsnPnl_MoveUnits> ui;
  TMainForm& main_;
  TGMELocSelUnits* locationPopup_ = nullptr;
  TGenericHelpForm* helpForm = nullptr;
  bool pickedBySelectAll_ = false;  // the pick is what the last "Select All" made
  QImage unitCellImage;
  QImage poolIcon;
};
