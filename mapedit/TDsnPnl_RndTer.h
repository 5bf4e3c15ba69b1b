#pragma once
// The random-terrain panel (design mode 20): replaces placed symbols by random variants of the
// same name, in the active, the shown or all symbol layers, for every symbol or the one picked
// on the map.
#include <QWidget>
#include <memory>

namespace Ui {
class TDsnPnl_RndTer;
}
class TMainForm;

class TDsnPnl_RndTer : public QWidget {
 public:
  explicit TDsnPnl_RndTer(TMainForm& main);
  ~TDsnPnl_RndTer() override;
  Ui::TDsnPnl_RndTer* form() const { return ui.get(); }
  // A map click in mode 20: the next symbol of the hex becomes current and names the button.
  void PickSymbolAtHex(int hex);
  void RndmMapClick();

 private:
  std::unique_ptr<Ui::TDsnPnl_RndTer> ui;
  TMainForm& main_;
};
