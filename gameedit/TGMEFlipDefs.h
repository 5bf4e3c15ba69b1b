#pragma once
// "Flip Definitions": for every unit template, the template it turns into when a piece of it
// is flipped. Pieces take their flip target from the template they are made from, so a
// definition reaches the pieces made afterwards. Each definition set or cleared is one undo
// step; in the Game Play view the first change of a showing leaves the log's one "flip
// definitions changed" entry, inside that step, so that undoing it takes the entry back too.
// Only those who may edit the game's templates change anything here.
#include "ArrayHelpers.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class TGenericHelpForm;
namespace Ui {
class TGMEFlipDefs;
}

class TGMEFlipDefs : public QDialog {
  Q_OBJECT
 public:
  explicit TGMEFlipDefs(QWidget* owner = nullptr);
  ~TGMEFlipDefs() override;
  Ui::TGMEFlipDefs* form() const { return ui.get(); }

  // Lists the templates again in both grids; no definition row is picked.
  void FormActivate();
  // A click in "Flips To:" on row `row` (1 for the first template) while a definition row is
  // picked makes that row's template flip to the clicked one.
  void tmplateGrdClick(int row);
  void btnRemDefClick();
  void btnOkClick();
  void btnHelpClick();
  // The template of the picked definition row (its position in TemplateRows), -1 for none.
  int PickedDefinition() const;

  DynamicArray<int> TemplateRows;  // every template, in index order
  DynamicArray<int> FlipTargets;   // each one's flip target, -1 none
  bool FlipsChanged = false;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FillGrids();
  void ShowDefinitionRow(int position);
  void SetFlipTarget(int position, int target);

  std::unique_ptr<Ui::TGMEFlipDefs> ui;
  QPointer<TGenericHelpForm> helpForm;
};
