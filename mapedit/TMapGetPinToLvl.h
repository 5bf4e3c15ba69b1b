#pragma once
// "Pin To Level": the symbol-set zoom level a new object layer is pinned to. Closes with the
// chosen level + 1 ("OK", so 1 is the first level) or -1 ("CANCEL").
#include <QDialog>
#include <memory>

namespace Ui {
class TMapGetPinToLvl;
}

class TMapGetPinToLvl : public QDialog {
  Q_OBJECT
 public:
  explicit TMapGetPinToLvl(QWidget* owner);
  ~TMapGetPinToLvl() override;
  Ui::TMapGetPinToLvl* form() const { return ui.get(); }
  int chosenLevel() const { return chosen; }

  void QZmPClick();
  void QZmMClick();

 private:
  void ShowLevel();

  std::unique_ptr<Ui::TMapGetPinToLvl> ui;
  int highest = 0;
  int chosen = 0;
};
