#pragma once
// "Game Dashboard": the hub a game is put together from on a map. It picks the map, adds the
// unit and card symbol sets, opens the game-creation editors, counts players, pieces, cards
// and pools, says in one line what to do next, and in create mode asks for the game file and
// writes it. It keeps no game data of its own: its face is rebuilt from the game globals each
// time it becomes active, which includes every return from an editor it opened.
#include "ArrayHelpers.h"

#include <QDialog>
#include <QPointer>
#include <memory>
#include <vector>

class QPushButton;
class TGenericHelpForm;
class TGMEUnits;
class TMainForm;
namespace Ui {
class TGMECreateNew;
}

class TGMECreateNew : public QDialog {
  Q_OBJECT
 public:
  // Create mode titles the dashboard "Create New Game" and offers "Ok" to write the game;
  // edit mode titles it with the open game's file name and has no "Ok". "Units" opens the unit
  // editor the main window keeps.
  TGMECreateNew(TMainForm& owner, bool createMode, TGMEUnits& unitEditor);
  ~TGMECreateNew() override;
  Ui::TGMECreateNew* form() const { return ui.get(); }

  void FormActivate();
  void Refresh();
  void btnSetMapClick();
  void btnAddUntSetClick();
  void btnAddCrdSetClick();
  void lbUntSetsClick();
  void btnRemUntSetClick();
  void btnPlayersClick();
  void btnAddUnitsClick();
  void btnAddAllianceClick();
  void btnAddCardsClick();
  void btnAddPagesClick();
  void btnLOSClick();
  void btnFacingsClick();
  void btnTurnNamesClick();
  void btnAddPoolsClick();
  void btnCreateGameClick();
  void btnDoneClick();
  void btnHelpClick();

  const bool CreateMode;
  DynamicArray<int> UnitSetRows;  // per row of lbUntSets, its index in UnitSymbolSets
  DynamicArray<int> CardSetRows;  // per row of lbCrdSets, its index in UnitSymbolSets

 protected:
  bool event(QEvent* event) override;

 private:
  void AddSet(int kind);

  TMainForm& mainForm;
  TGMEUnits& unitEditor;
  std::unique_ptr<Ui::TGMECreateNew> ui;
  QPointer<TGenericHelpForm> helpForm;
};

// What the dashboard's refresh enables, from the game globals alone.
struct dashboard_enabling_struct {
  bool players = false, units = false, cards = false, pools = false, alliances = false;
  bool facings = false, addSets = false, terrainEffects = false, createGame = false;
  bool setMap = false;
};
dashboard_enabling_struct DashboardEnabling();
