#pragma once
// "Adjust Zoom Levels": lists the edited set's levels with the cell size of its first symbol;
// resizes one level (in place or into a new level) with every symbol resampled, or removes a
// level. The set changes in memory; the user saves it from the symbol editor.
#include "ArrayHelpers.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TReSizeSyms;
}

class TReSizeSyms : public QDialog {
  Q_OBJECT
 public:
  explicit TReSizeSyms(QWidget* owner = nullptr);
  ~TReSizeSyms() override;
  Ui::TReSizeSyms* form() const { return ui.get(); }

  // Redraws the map (the symbol editor installs it).
  std::function<void()> redrawMap;
  DynamicArray<int> Widths, Heights;

  void FormActivate();
  void LevelBoxClick();
  void btnReSzeClick();
  void btnXLvlClick();
  void meWdChange();
  void btnOkClick();
  void FillLevelList(int select = 0);
  void ShowNewSize();
  void ResizeSelectedLevel();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int SetType() const;
  // The display level follows the changed own levels, then the map is drawn again.
  void RedrawAfterChange();
  std::unique_ptr<Ui::TReSizeSyms> ui;
  bool activated_ = false;
  bool updating_ = false;
};
