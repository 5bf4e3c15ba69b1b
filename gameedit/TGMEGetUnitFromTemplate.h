#pragma once
// "Unit Templates": picks one of the game's unit templates, and how many units (1 to 300) to
// make from it. The answer is the template's unit index + 1, or -1 when no row was clicked or
// the dialog was cancelled; the caller reads the count from udCreate and makes the units.
#include "ArrayHelpers.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TGMEGetUnitFromTemplate;
}

class TGMEGetUnitFromTemplate : public QDialog {
  Q_OBJECT
 public:
  explicit TGMEGetUnitFromTemplate(QWidget* owner = nullptr);
  ~TGMEGetUnitFromTemplate() override;
  Ui::TGMEGetUnitFromTemplate* form() const { return ui.get(); }

  void FormActivate();
  void DrawGridClick(int row);
  void mdeBtnClick();
  void btnCloseClick();

  DynamicArray<int> TemplateRows;
  DynamicArray<int> FlipTargets;
  int PickedRow = -1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<Ui::TGMEGetUnitFromTemplate> ui;
};
