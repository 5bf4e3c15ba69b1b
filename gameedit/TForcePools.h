#pragma once
// "Groups": the force pool editor. Shows the unit pools the player logged on may see, the
// pieces of the chosen pool and every visible piece with a player filter; creates, names and
// removes pools, gives them owners and icons, and moves pieces into, out of and between pools.
// Changes go into the game at once; each is recorded in the replay log (in the Game Play view)
// when the editor moves on to another pool, makes or removes one, moves pieces, or closes; the
// "Pieces Always Hidden" flag is kept but not recorded. Once the game has started a player
// changes only their own pools and moves only their own pieces (a game master everything).
#include "ArrayHelpers.h"

#include <QDialog>
#include <array>
#include <memory>

class QListWidget;
class TGMEUnits;
class TMainForm;
namespace Ui {
class TForcePools;
}

class TForcePools : public QDialog {
  Q_OBJECT
 public:
  // `unitEditor` serves "Create New" and the right-click on a unit (null: those do nothing).
  TForcePools(QWidget* owner, TGMEUnits* unitEditor);
  ~TForcePools() override;
  Ui::TForcePools* form() const { return ui.get(); }

  void FormActivate();
  void lbPoolsClick();
  void btnFPNewClick();
  void btnFPRemClick();
  void edtPoolNamChange();
  // Enter in the name box: the name is finished and the window stays open.
  void edtPoolNamDone();
  void cbPoolPlrClick();
  void cbHiddenPoolsClick();
  void cmboActionsChange();
  void Image1Click();
  void btnAddToPoolClick();
  void btnActionClick();
  void btnSelAllClick();
  void btnClearAllClick();
  void btnNewUnitsClick();
  void UnitListRightClick();
  void gmePlrComboChange();
  void btnDoneClick();

  int SelectedPool = -1;
  DynamicArray<int> ShownPools;    // per row of lbPools
  DynamicArray<int> ShownMembers;  // per row of lbPoolUnits
  DynamicArray<int> ShownUnits;    // per row of lbAllUnits
  DynamicArray<int> ShownPlayers;  // per entry of both player boxes
  DynamicArray<int> ActionPools;   // per "Transfer to " entry of the action box, after "Remove "
  std::array<int, 10> PendingFlags{};
  // Whether anything in the game changed while the editor was open.
  bool Changed = false;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillPoolList();
  void FillAllUnits();
  void ShowPoolRow(int row);
  void FillPoolUnits();
  void FillActions();
  void DrawIcon();
  void EnablePoolControls(bool on);
  void FillPlayerBox(class QComboBox* box);
  // Records the pending flags for the pool (when any is set), then clears them.
  void RecordPending(int pool, int secondPool, const DynamicArray<int>& units);
  bool AnyPending() const;
  int ChosenPool() const;  // the pool of lbPools' chosen row, -1 none
  DynamicArray<int> CheckedUnits(QListWidget* list, const DynamicArray<int>& rows, bool uncheck);

  std::unique_ptr<Ui::TForcePools> ui;
  TGMEUnits* unitEditor;
  bool filling = false;
};

// Shows the editor modally as one undo step "Force Pool Actions"; the step is dropped again
// when the editor changed nothing.
void RunForcePoolEditor(QWidget* owner, TGMEUnits* unitEditor);
