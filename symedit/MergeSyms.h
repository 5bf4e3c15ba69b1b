#pragma once
// "Merge Symbol Sets": appends every symbol of another set file to the set the symbol editor
// is working on. The set changes in memory only; the editor saves it once the dialog closes.
#include "SymbolSetModel.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TMergeSyms;
}

class TMergeSyms : public QDialog {
  Q_OBJECT
 public:
  explicit TMergeSyms(QWidget* owner = nullptr);
  ~TMergeSyms() override;
  Ui::TMergeSyms* form() const { return ui.get(); }

  void FormActivate();
  void GetSetClick();
  void MergeClick();
  void XBtnClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<Ui::TMergeSyms> ui;
  QString otherPath_;
  symbol_data other_;
  bool activated_ = false;
};
