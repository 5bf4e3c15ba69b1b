#pragma once
// "Defragment Symbol Set": packs every cell of the edited set anew, at most a chosen number of
// cells a row, so the sheets lose the gaps and the cells of deleted symbols; then saves the
// set with its sheets. Shows the projected size of the last level's sheet first.
#include <QDialog>
#include <QSize>
#include <memory>

namespace Ui {
class TDefragSyms;
}

class TDefragSyms : public QDialog {
  Q_OBJECT
 public:
  explicit TDefragSyms(QWidget* owner = nullptr);
  ~TDefragSyms() override;
  Ui::TDefragSyms* form() const { return ui.get(); }

  int CellsPerRow = 50;
  QSize TerrainProjection, UnitProjection;

  void FormActivate();
  void Z1EBChange();
  void Button1Click();
  void Button2Click();
  void ProjectSheetSizes(int perRow);
  void ShowProjection();
  // Rebuilds and saves the set: the writer's result, 0 when there is no set.
  int DefragmentSet(int perRow);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<Ui::TDefragSyms> ui;
  bool activated_ = false;
  bool updating_ = false;
};
