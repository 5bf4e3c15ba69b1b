#pragma once
// "Action Values": the game's action value definitions, the numbers or texts every unit may
// carry. Each has a name, a type (numeric or text) and the side of a combat that shows it.
// Definitions are never removed, so the indices unit values hold stay valid. The shown
// definition is stored before another is shown, before "New" and at "Ok", as one undo step
// when the user changed it in the dialog. A game without definitions gets the defaults on
// opening, in the first step its user takes: opened and closed without a change, the dialog
// leaves no step.
#include "SeededActionValues.h"

#include <QDialog>
#include <functional>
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
  // Defaults made for a game without definitions, waiting for a step; the unit editor hands
  // over its own and takes them back, a use of its own forgets them first.
  SeededActionValues& WaitingDefaults() { return seededDefaults; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // One undo step "caption" for the change (none when it changes nothing).
  bool DefinitionsAction(const QString& caption, const std::function<bool()>& change);

  std::unique_ptr<Ui::TGMEUnitStats> ui;
  bool filling = false;
  SeededActionValues seededDefaults;
  // The fields as the shown definition put them: a store with the fields so leaves it alone.
  struct ShownFields {
    QString name;
    bool numeric = true;
    char display = 'X';
    bool operator==(const ShownFields&) const = default;
  };
  ShownFields shownFields;
  ShownFields FieldsNow() const;
};
