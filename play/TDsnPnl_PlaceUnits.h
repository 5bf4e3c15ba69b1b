#pragma once
// The Place Units panel (design mode 30): the logged-on player picks one of the unit pools he
// may see, then units of it (three to a row); a click on the map places the picked units
// (GameVals.panelSelection) on the hex.
#include "ArrayHelpers.h"

#include <QImage>
#include <QWidget>
#include <memory>

namespace Ui {
class TDsnPnl_PlaceUnits;
}
class TGenericHelpForm;
class TMainForm;

class TDsnPnl_PlaceUnits : public QWidget {
 public:
  explicit TDsnPnl_PlaceUnits(TMainForm& main);
  ~TDsnPnl_PlaceUnits() override;
  Ui::TDsnPnl_PlaceUnits* form() const { return ui.get(); }

  // Sets the panel up for the logged-on player (each time mode 30 starts): his pools, and the
  // units of the pool chosen last time.
  void Prepare();
  // Fills the unit grid from the chosen pool, with nothing picked.
  void ShowPoolUnits();
  // Another player takes the seat: no pool of the last player's listed or chosen, no unit
  // listed or picked (the next Prepare starts from the first pool).
  void ForgetChoices();
  void DrawGridClick(int row);
  // "Select All" picks every unit of the pool shown, however the pool came to be shown (a click
  // on its row picks them all already); pressed again right after, it clears the pick.
  void btnSelAllClick();
  // A left press on the unit grid's cell toggles its unit in the pick.
  void gridPlcMouseDown(int column, int row);
  void btnHelpClick();

  const DynamicArray<int>& VisiblePools() const { return visiblePools; }
  const DynamicArray<int>& PoolUnits() const { return poolUnits; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PaintPoolCell(QPainter& painter, const QRect& cell, int column, int row);
  void PaintUnitCell(QPainter& painter, const QRect& cell, int column, int row);

  std::unique_ptr<Ui::TDsnPnl_PlaceUnits> ui;
  TMainForm& main_;
  DynamicArray<int> visiblePools;  // row r of the pool grid shows pool visiblePools[r]
  DynamicArray<int> poolUnits;     // cell (c, r) of the unit grid shows poolUnits[c + 3 r]
  int poolRow_ = 0;                // the chosen pool's row, kept between uses
  bool pickedBySelectAll_ = false;  // the pick is what the last "Select All" made
  QImage unitCellImage;
  QImage poolIcon;  // kept when a pool's icon cannot be found
  TGenericHelpForm* helpForm = nullptr;
};

extern TDsnPnl_PlaceUnits* DsnPnl_PlaceUnits;
