#pragma once
// The elevation panel (design modes 10, set the elevation of the clicked hex or paint by
// dragging, and 11, flood-fill an enclosed area): chooses the current elevation, switches
// between the two tools, scales every elevation of the active layer by a percentage and sets
// the colour of the elevation numbers.
#include <QWidget>
#include <memory>

namespace Ui {
class TDsnPnl_Elevation;
}
class TGenericHelpForm;
class TMainForm;

class TDsnPnl_Elevation : public QWidget {
 public:
  explicit TDsnPnl_Elevation(TMainForm& main);
  ~TDsnPnl_Elevation() override;
  Ui::TDsnPnl_Elevation* form() const { return ui.get(); }

  // 1: fill tool (mode 11), anything else: set tool (mode 10).
  void SetFillMode(int mode);
  // Every elevation e of the active layer becomes ceiling(e x percentage / 100), the factor
  // held in single precision; nothing for a percentage that is not an integer.
  void btnAdjElevClick();
  // Steps the elevation box down (-1) or up (+1), as the keys "1" and "2" do in mode 10.
  void StepElevation(int step);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Edit1Change();
  void imgFntClrClick();
  void ShowFontColour();

  std::unique_ptr<Ui::TDsnPnl_Elevation> ui;
  TMainForm& main_;
  TGenericHelpForm* help_ = nullptr;
};

// ceiling(value x factor) with the factor percentage x 0.01 in single precision, as the
// adjustment computes it.
int AdjustedElevation(int value, int percentage);
