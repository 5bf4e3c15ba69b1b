#pragma once
// The remove-items panel (design modes 101 symbols, 102 hex lines, 103 hex sides, 105 text):
// chooses the layers a click or "Clear All" clears: the active layer, the shown layers of the
// kind (and the active one), or every layer of the kind.
#include <QWidget>
#include <memory>

namespace Ui {
class TDsnPnl_XItems;
}
class TMainForm;

class TDsnPnl_XItems : public QWidget {
 public:
  explicit TDsnPnl_XItems(TMainForm& main);
  ~TDsnPnl_XItems() override;
  Ui::TDsnPnl_XItems* form() const { return ui.get(); }
  // 1 active layer, 2 shown layers, 3 all layers.
  int Scope() const;
  // Clears the mode's kind from every hex after a confirmation; one undo step.
  void MM_XALLClick();

 private:
  std::unique_ptr<Ui::TDsnPnl_XItems> ui;
  TMainForm& main_;
};

// The item kind that ClearLocation takes for a remove-items mode (0 for none) and the word the
// question uses for it.
int ClearKindOfMode(int mode);
QString ClearWordOfMode(int mode);
