#pragma once
// "Unit Sym Game Views": the named game views of the current unit or card set. Views are
// added, renamed and removed; for each symbol and view the user sets the symbol shown in its
// place (or none) and whether it can rotate. The set changes in memory; the user saves it from
// the symbol editor.
#include <QDialog>
#include <memory>

namespace Ui {
class TJUXAltSyms;
}
struct symbol_data;

class TJUXAltSyms : public QDialog {
  Q_OBJECT
 public:
  TJUXAltSyms(QWidget* owner, int setKind);
  ~TJUXAltSyms() override;
  Ui::TJUXAltSyms* form() const { return ui.get(); }

  int SetKind = 2;
  int GridLevel = 0;
  int ChosenSymbol = -1;
  int SelectedSymbol = -1;
  int SelectedView = -1;
  int PendingAction = 0;  // 1 add, 2 rename, 3 remove

  void FormCreate();
  void FillGrid();
  void FillSymbolList();
  // A grid cell: row = symbol, column 0 name, 1 the symbol, 2 + v view v.
  void DrawGridSelectCell(int row, int column);
  void SymLstClick();
  void StoreCanRotate();
  void btn_SetViewSymClick();
  void btn_XViewSymClick();
  void btn_AddViewClick();
  void btn_NameViewClick();
  void btn_XViewClick();
  void OpenInputPanel(int action);
  void btn_NewAcceptClick();
  void btn_NewCancelClick();
  void CheckBox4Click();
  void FindEditChange();
  void QZmPClick();
  void QZmMClick();
  void Button1Click();
  void done(int result) override;

 private:
  symbol_data* Set() const;
  void CloseInputPanel();
  std::unique_ptr<Ui::TJUXAltSyms> ui;
  bool filling_ = false;
};
