#pragma once
// "Create/Edit Game Pieces": the game's pieces and unit templates, one record at a time: its
// identifier, type text, owner, main and hidden symbol, facing, search range and action values.
// Pieces are made from scratch (and then tied to a template of their owner, symbol and
// description, made when there is none) or as copies of the selected record; in Templates mode
// the same buttons make templates, and "Update Units" hands a template's data to every piece
// derived from it. Each change is one undo step, taken when it is made; typing into one box of
// one record is one step until another control or record is used. In the Game Play view each
// step also leaves its replay entry (a record added, adjusted or deleted, pieces updated from a
// template), so that undoing the step takes the entry back too. The editor answers 1 when it
// changed the game, -1 when it did not.
#include "ArrayHelpers.h"
#include "GameAction.h"
#include "GameRecords.h"
#include "SeededActionValues.h"

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <functional>
#include <memory>

class QLineEdit;
class TGenericHelpForm;
class TGMEFlipDefs;
class TGMEGetUnitFromTemplate;
class TGMEUnitStats;
namespace Ui {
class TGMEUnits;
}

class TGMEUnits : public QDialog {
  Q_OBJECT
 public:
  explicit TGMEUnits(QWidget* owner = nullptr);
  ~TGMEUnits() override;
  Ui::TGMEUnits* form() const { return ui.get(); }

  // Readies the editor for one use: the unit to show first, and the location or pool the
  // editor is opened for (each -1 for none).
  void Prepare(int unit, int location, int pool);

  void BuildUnitList(int location, int pool, int preselect);
  void SelectUnitRow(int unit);
  void ShowUnit(int unit);
  void ShowUnitSymbols();
  void EnableUnitEditing(bool on);
  void ShowActionValue(int row);
  void FillActionCombo();
  void LinkUnitToTemplate();
  void CommitUnitChanges();

  void tmplateGrdClick(int row);
  void gmePlrComboChange();
  void untPlrComboChange();
  void edtIDChange();
  void edtTypChange();
  void facingUDClick();
  void srchRngUDClick();
  void untImgClick();
  void Image2Click();
  void Image2MouseDown();
  void actComboChange();
  void btnAddStatClick();
  void lbActionsClick(int row);
  void edtActValChange();
  void btnAVRemClick();
  void btnNewUnitClick();
  void btnCpyUntClick();
  void btnCreateFromTemplateClick();
  void btnEdtGmeStatsClick();
  void btnFlipDefsClick();
  void rbUnitsClick();
  void rbTemplatesClick();
  void btnUpdateUnitsClick();
  void btnUntRemClick();
  void btnOkClick();
  void btnHelpClick();

  // The small dialogs the editor opens, made with it and kept as long.
  TGMEUnitStats* UnitStats = nullptr;
  TGMEGetUnitFromTemplate* TemplatePicker = nullptr;
  TGMEFlipDefs* FlipDefs = nullptr;

  int CurrentUnit = -1;
  int LocationFilter = -1;
  int PoolFilter = -1;
  DynamicArray<int> PlayerChoices;
  DynamicArray<int> UnitRows;
  units_struct UnitBefore;
  bool Changed = false;
  QImage MainPicture;
  QImage HiddenPicture;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool templatesMode() const;
  // One undo step changing the current record; `edit` answers whether it changed anything.
  // Steps with the same merge key follow one another into the first one (typing in one box).
  void ChangeCurrentUnit(const QString& mergeKey, const std::function<bool(units_struct&)>& edit);
  // A new record made by `make` (its index), as one undo step; `record` gets that index and
  // leaves the step's replay entries.
  int CreateRecord(const QString& caption, const std::function<int()>& make,
                   const std::function<void(int made)>& record = {});
  void RefreshGridTexts();
  // PerformGameAction; the first step after the defaults were made by Prepare makes them too.
  bool PerformUnitAction(game_action_struct action);
  // Selects a row of the record list (none for -1) without taking it as the user's pick.
  void SelectGridRow(int row);
  // The record's row shows its description again (its identifier or type text changed).
  void RefreshRowText(int unit);
  // Lists again with a record just made current, shown even when the filters leave it out.
  void ShowNewRecord(int unit);
  // The box's text, cut to what the game file stores; the user is told when it was cut.
  QString StorableText(QLineEdit* box);

  std::unique_ptr<Ui::TGMEUnits> ui;
  QPointer<TGenericHelpForm> helpForm;
  bool filling = false;
  int selectedValue = -1;
  // The piece made from scratch that LinkUnitToTemplate ties to a template.
  int pendingLinkUnit = -1;
  QString lastMergeKey;
  // The replay entry of the step typing merges into, -1 for none: it keeps the record as the
  // typing leaves it.
  int mergedReplayEntry = -1;
  // The default action values Prepare made, waiting for this use's first step.
  SeededActionValues seededDefaults;
};
