#pragma once
// "Players": the game's players, one at a time: name, password, picture, game-master rights,
// fog of war with search range and line of sight, the symbol shown for hidden units, the replay
// delay, and the player's allies. The combo offers the players the person logged on may edit:
// every player for a game master, else their own record. The password box shows the player's
// password masked; it is scrambled and stored again only when one was typed. Each
// change is one undo step: the picture, fog, hidden-unit and line-of-sight choices when they
// are made, the boxes when the player is stored (on a change of player, "Add Player", "Done");
// opened by the Players command, the editor's whole run is one step. In the Game Play view the
// settings of each player changed are recorded for the replay when that player is left or at
// "Done".
#include "ArrayHelpers.h"

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class TGenericHelpForm;
struct players_struct;
namespace Ui {
class TGme_EditPlayerForm;
}

class TGme_EditPlayerForm : public QDialog {
  Q_OBJECT
 public:
  explicit TGme_EditPlayerForm(QWidget* owner);
  ~TGme_EditPlayerForm() override;
  Ui::TGme_EditPlayerForm* form() const { return ui.get(); }

  void FormActivate();
  void cmboPlrChange();
  void btnAddPlrClick();
  void btnDelPlrClick();
  void btnDneClick();
  void btnAlliancesClick();
  void btnHelpClick();
  void imgPicClick();
  void imgPicMouseDown();
  void imgSymClick();
  void imgSymMouseDown();
  void cbUseHiddenClick();
  void rbUseHiddenSymbolsClick();
  void cbUseLOSClick();

  void RefreshPlayers();
  void FillPlayerCombo();
  void ShowPlayer(int row);
  void StorePlayer(int player);
  void EnablePlayerFields(bool on);
  void DrawHiddenUnitSymbol();
  void ShowPlayerPicture(const QString& path);
  QString ChoosePlayerPicture();
  void FillAlliesList();
  void RecordChangesIfAny();

  DynamicArray<int> PlayerList;
  int CurrentPlayer = -1;
  // 0 player added, 1 name, 2 password, 3 fog of war or search range, 4 hidden-unit symbol,
  // 5 picture, 6 replay delay.
  std::array<int, 10> ChangeFlags{};
  QImage HiddenSymbolImage;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // One undo step changing the current player's record at once; `edit` answers whether it
  // changed anything.
  void ChangeCurrentPlayer(const std::function<bool(players_struct&)>& edit);
  bool MayEditCurrent() const;

  std::unique_ptr<Ui::TGme_EditPlayerForm> ui;
  QPointer<TGenericHelpForm> helpForm;
  bool filling = false;
  bool passwordTyped = false;
  // The boxes' values are stored only once changed: a stored value outside a box's range (a
  // replay delay of -1) is kept while nobody touches it.
  bool rangeEdited = false;
  bool delayEdited = false;
};
