#pragma once
// "Action Values": the game's action value definitions, the numbers or texts every unit may
// carry. Each has a name, a type (numeric or text) and the side of a combat that shows it.
// Definitions are never removed, so the indices unit values hold stay valid. The shown
// definition is stored before another is shown, before "New" and at "Ok", as one undo step
// when anything changed.
#include <QDialog>
#include <memory>

namespace Ui {
class TGMEUnitStats;
}

class TGMEUnitStats : public QDialog {
  Q_OBJECT
 public:
  explicit TGMEUnitStats(QWidget* owner = nullptr);
  ~TGMEUnitStats() override;
  Ui::TGMEUnitStats* form() const { return ui.get(); }

  void FormActivate();
  void FillStatsCombo();
  void ShowDefinition(int definition);
  void StoreDefinition(int definition);
  void cbStatsChange();
  void btnNewClick();
  void btnOkClick();

  int ShownDefinition = -1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<Ui::TGMEUnitStats> ui;
  bool filling = false;
};
