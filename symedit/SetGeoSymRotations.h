#pragma once
// "Set Geomorphic Rotation Symbols": the rotation-twin table of the map's terrain set. The user
// views each symbol's flipped, mirrored and both twins, assigns existing symbols as twins,
// clears them, or has twins created by copying and turning a symbol's picture, one at a time
// or for every checked symbol. The table is written to the ".alt" file when the dialog closes.
#include <QDialog>
#include <memory>

namespace Ui {
class TSetGeoSymRotations;
}

class TSetGeoSymRotations : public QDialog {
  Q_OBJECT
 public:
  explicit TSetGeoSymRotations(QWidget* owner = nullptr);
  ~TSetGeoSymRotations() override;
  Ui::TSetGeoSymRotations* form() const { return ui.get(); }

  int GridLevel = 0;
  int ChosenSymbol = -1;    // in the list
  int SelectedSymbol = -1;  // in the grid
  int SelectedKind = -1;    // 0 "Normal", 1 flipped, 2 mirrored, 3 both; -1 the name column

  void FormCreate();
  void FillGrid();
  void FillSymbolList();
  void SetGridLevel(int level);
  // A grid cell: row = symbol, column 0 name, 1 normal, 2..4 the twin kinds.
  void DrawGridSelectCell(int row, int column);
  void SymLstClick();
  void Button2Click();  // Set As
  void Button3Click();  // Create
  void Button4Click();  // Clear
  void Button5Click();  // Find Next
  void DoAllCheckedClick();
  void CheckBox4Click();
  void FindEditChange();
  void QZmPClick();
  void QZmMClick();
  void done(int result) override;

 private:
  void ShowChosenSymbol();
  void SelectListSymbol(int symbol);
  std::unique_ptr<Ui::TSetGeoSymRotations> ui;
  bool filling_ = false;
};
