#pragma once
// "Set Symbol Size": the width and height of unit and card symbols at every level, chosen
// against the terrain cell of the same level. Mode 0 adds a symbol of those sizes to the
// current unit set (result: its index + 1); mode 1 makes a new unit set with them (result 1).
// Cancel, or OK with no levels, gives -1.
#include "ArrayHelpers.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TUnitSymSize;
}

class TUnitSymSize : public QDialog {
  Q_OBJECT
 public:
  explicit TUnitSymSize(QWidget* owner = nullptr);
  ~TUnitSymSize() override;
  Ui::TUnitSymSize* form() const { return ui.get(); }

  int Mode = 0;
  DynamicArray<int> Widths;
  DynamicArray<int> Heights;
  int SelectedLevel = 0;

  void FormActivate();
  void LoadSizes();
  bool LoadSizesFromUnitSet();
  bool LoadSizesFromTerrainSet();
  void FillLevelList();
  void ShowLevel(int level);
  void DrawPreview(int level);
  void LevelBoxClick(int row);
  void Z1EBChange();
  void Z2EBChange();
  void btnAddClick();
  void btnDelClick();
  void OKBtnClick();
  void CancelBtnClick();
  QString LevelLine(int level) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<Ui::TUnitSymSize> ui;
  bool busy_ = false;
  bool activated_ = false;
};
