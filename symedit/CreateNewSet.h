#pragma once
// "Create New Symbol Set": the grid type and the zoom levels (one cell size each) of a new
// terrain set, with a preview of the cell. OK drops every loaded set and creates the new one.
#include "ArrayHelpers.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TCreateNewSet;
}

class TCreateNewSet : public QDialog {
  Q_OBJECT
 public:
  explicit TCreateNewSet(QWidget* owner = nullptr);
  ~TCreateNewSet() override;
  Ui::TCreateNewSet* form() const { return ui.get(); }

  DynamicArray<int> CellSizes;
  int GridType = 1;
  int SelectedLevel = 0;

  void FormActivate();
  void ResetLevels();
  void FillLevelList();
  void SelectLevel(int level);
  void DrawPreview(int level);
  void LevelBoxClick(int row);
  void SetGridType(int gridType);
  void Z1EBChange();
  void btnAddClick();
  void btnDelClick();
  void OKBtnClick();
  QString LevelLine(int level) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<Ui::TCreateNewSet> ui;
  bool updating_ = false;
  bool activated_ = false;
};
